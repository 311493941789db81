/*
 * Lists the shared objects loaded in this process and, given an earlier list, pins whatever has
 * appeared since; under Emscripten the list is empty and nothing is pinned.
 */
#include "engine/platform/LoadedLibraries.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <link.h>
#endif

namespace stripes {

std::set<std::string> loadedLibraries() {
    std::set<std::string> paths;
#ifndef __EMSCRIPTEN__
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            // Returning 0 keeps the walk going; another value would end it at this object.
            static_cast<std::set<std::string>*>(out)->insert(info->dlpi_name);
            return 0;
        },
        &paths);
#endif
    return paths;
}

void keepLoadedSince(const std::set<std::string>& before) {
#ifndef __EMSCRIPTEN__
    for (const std::string& path : loadedLibraries()) {
        // NOLOAD: only a library already here; NODELETE: a later dlclose leaves it mapped.
        if (!before.contains(path))
            dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
#else
    (void)before;
#endif
}

}  // namespace stripes
