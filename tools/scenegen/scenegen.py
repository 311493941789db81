#!/usr/bin/env python3
"""scenegen [--assets DIR] [--navbake PATH] [--check]

Writes the game's four scenes (scenes/*.json, with build.json), the gameplay world's
height field (terrain/Gameplay.json) and the dialogs' dimming clips (animation/dim.json)
under the assets folder. Only files whose text changed are written. With --navbake, the
navigation mesh of the gameplay scene is baked again (the game refuses a mesh baked from
another version of its scene). With --check nothing is written; the exit status is 1 when a
file is out of date.

The scenes are large and regular, so they are made here; edit this generator, not its output.
Standard library only."""

import argparse
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # leave no caches beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import jsonout  # noqa: E402
import menus  # noqa: E402
import nodes  # noqa: E402
import terrain  # noqa: E402
import ui  # noqa: E402
from gameplay import gameplay  # noqa: E402

BUILD_ORDER = ["MainMenu", "LevelSelection", "BusSelection", "Gameplay"]
BAKED = ["Gameplay"]  # scenes with characters walking on a navigation mesh


def outputs():
    ground = terrain.Ground()
    scenes = {
        "MainMenu": menus.main_menu(),
        "LevelSelection": menus.level_selection(),
        "BusSelection": menus.tiger_selection(),
        "Gameplay": gameplay(ground),
    }
    files = {"scenes/build.json": jsonout.dumps({"scenes": BUILD_ORDER}),
             "animation/dim.json": jsonout.dumps(ui.dim_clips())}
    for name, data in scenes.items():
        nodes.check_unique_names(data["objects"], name)
        files[f"scenes/{name}.json"] = jsonout.dumps(data)
    header, heights = ground.asset()
    files["terrain/Gameplay.json"] = jsonout.dumps_numbers(header, "heights", heights,
                                                           terrain.RESOLUTION)
    return files


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=os.path.join(here, "..", "..", "assets"))
    parser.add_argument("--navbake", help="the navbake tool, to bake changed scenes' meshes")
    parser.add_argument("--check", action="store_true", help="only report stale files")
    args = parser.parse_args()

    stale = []
    for relative, text in outputs().items():
        path = os.path.join(args.assets, relative)
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old == text:
            continue
        stale.append(relative)
        if not args.check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            print(f"scenegen: wrote {relative}")
    if args.check:
        for relative in stale:
            print(f"scenegen: {relative} is out of date", file=sys.stderr)
        return 1 if stale else 0

    if args.navbake:
        # Baking is quick and gives the same mesh for the same scene, so every mesh is baked
        # again: one left stale by an earlier run without --navbake is caught too.
        for name in BAKED:
            scene = os.path.join(args.assets, "scenes", f"{name}.json")
            mesh = os.path.join(args.assets, "nav", f"{name}.navmesh")
            os.makedirs(os.path.dirname(mesh), exist_ok=True)
            subprocess.run([args.navbake, scene, mesh, "--assets", args.assets], check=True)
    elif any(f"scenes/{name}.json" in stale for name in BAKED):
        print("scenegen: the gameplay scene changed; bake its navigation mesh again "
              "(--navbake PATH)", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
