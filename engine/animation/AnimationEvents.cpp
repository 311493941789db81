/*
 * Walks clip tables and built objects to list the names that events send and to find default clips
 * that don't exist.
 */
#include "engine/animation/AnimationEvents.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/ClipTable.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Object.h"
#include "engine/core/SentName.h"

namespace stripes {
namespace {

void checkObject(Object& object, LoadContext& ctx) {
    // A player without a table is passed over, since there is nothing to check its defaultClip
    // against. An empty defaultClip counts as none.
    if (auto* player = object.get<AnimationPlayer>(); player && player->table()) {
        if (!player->defaultClip.empty() && !player->hasClip(player->defaultClip)) {
            // The place has to be set before fail, which builds its message from it and ends the
            // walk at the first problem.
            ctx.at(object.path(), "AnimationPlayer.defaultClip");
            ctx.fail("clip \"" + player->defaultClip + "\" is not in table \"" +
                     player->table()->name() + "\"");
        }
    }
    for (auto& child : object.children())
        checkObject(*child, ctx);
}

}  // namespace

void addClipEvents(const Object& object, const ClipTable& table, const std::string& field,
                   std::vector<SentName>& out) {
    for (auto& [name, clip] : table.clips()) {
        for (const ClipEvent& e : clip.events) {
            // An operation named by several events is listed once for each, so a message can point
            // to the exact clip.
            out.push_back({&object, e.call, field,
                           "animation event \"" + e.call + "\" of clip \"" + name + "\" (table \"" +
                               table.name() + "\")",
                           std::nullopt});
        }
    }
}

void validateAnimation(Object& root, const std::string& file) {
    LoadContext ctx(root.world(), file);
    checkObject(root, ctx);
}

}  // namespace stripes
