#pragma once
// `stripes prefs list | get KEY | set KEY VALUE`: looks at and edits the saved progress, for
// players resetting a value and for testers setting up a situation.
#include <string>
#include <vector>

namespace stripes {

// `args` are the words after "prefs"; `dataDir` holds the store (empty: the default one).
// Prints results to stdout, keys escaped. Returns 0; 1 when `get` names a key that was never
// written, the store cannot be read, or `set` could not put the value on disk; 2 for bad
// usage or a VALUE that is not a 32-bit integer. Each failure is one line on stderr.
int runPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir);

}  // namespace stripes
