/*
 * Finds objects by path and builds the error text of a load. References wait in a list until
 * resolveAll looks them up, so a field may name an object that is created after it.
 */
#include "engine/core/LoadContext.h"

#include "engine/core/Object.h"

namespace stripes {

void LoadContext::fail(const std::string& what) const {
    std::string msg = file_;
    if (!objectPath_.empty())
        msg += ": object \"" + objectPath_ + "\"";
    if (!field_.empty())
        msg += ": field \"" + field_ + "\"";
    throw SceneError(msg + ": " + what);
}

Object* LoadContext::find(const std::string& path) const {
    size_t start = 0;
    size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    Object* at = nullptr;
    for (Object* r : roots_) {
        if (r->name() == first) {
            at = r;
            break;
        }
    }
    // For "HUD/Controls", first is "HUD" and slash is 3; the loop then looks up "Controls" from
    // index 4, and finding no further slash ends it.
    while (at && slash != std::string::npos) {
        start = slash + 1;
        slash = path.find('/', start);
        at = at->findChild(path.substr(start, slash == std::string::npos ? slash : slash - start));
    }
    return at;
}

void LoadContext::deferObject(std::string path, std::function<void(Object&)> assign) {
    fixups_.push_back({std::move(path), objectPath_, field_, std::move(assign)});
}

void LoadContext::resolveAll() {
    for (auto& f : fixups_) {
        // Goes back to where the reference was read, so that fail names that field and not the
        // last one loaded.
        at(f.objectPath, f.field);
        Object* target = find(f.path);
        if (!target)
            fail("no object at path \"" + f.path + "\"");
        f.assign(*target);
    }
    fixups_.clear();
}

}  // namespace stripes
