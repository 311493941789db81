/*
 * Hands each new finger the lowest free id.
 */
#include "engine/platform/WindowTouchIds.h"

#include <set>

namespace stripes {

int WindowTouchIds::idFor(std::int64_t finger, bool skipFirst) {
    if (auto it = ids_.find(finger); it != ids_.end())
        return it->second;
    std::set<int> used;
    for (const auto& [f, id] : ids_)
        used.insert(id);
    int id = skipFirst ? 2 : 1;
    // With 1 and 3 taken, a new finger gets 2.
    while (used.count(id))
        ++id;
    ids_[finger] = id;
    return id;
}

}  // namespace stripes
