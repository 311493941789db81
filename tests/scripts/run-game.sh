#!/usr/bin/env bash
# Runs the game headless on a fresh data folder: run-game.sh STRIPES ARGS...
# A script may set up saved progress and the platform with header lines:
#   # pref KEY VALUE
#   # platform android
set -euo pipefail
game="$1"
shift
data="$(mktemp -d -t stripes-run-XXXXXX)"
trap 'rm -rf "$data"' EXIT

args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
    if [[ "${args[i]}" == "--script" ]]; then
        script="${args[i + 1]}"
        while read -r hash word key value; do
            [[ "$hash" == "#" ]] || continue
            case "$word" in
                pref) "$game" --data-dir "$data" prefs set "$key" "$value" >/dev/null ;;
                platform) args+=(--platform "$key") ;;
            esac
        done <"$script"
    fi
done
# Not exec: the shell stays to remove the data folder once the game has ended.
"$game" --headless --seed 7 --data-dir "$data" "${args[@]}"
