#include "engine/animation/AnimationEvents.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace stripes {
namespace {

bool hasOperation(const Component& c, std::string_view operation) {
    if (!dynamic_cast<const Behaviour*>(&c))
        return false;
    const TypeInfo* info = c.typeInfo();
    return info && info->operation(operation);
}

void checkTable(Object& object, const ClipTable& table, LoadContext& ctx) {
    for (auto& [name, clip] : table.clips()) {
        for (const ClipEvent& e : clip.events) {
            if (!reachesOperation(object, e.call)) {
                ctx.fail("animation event \"" + e.call + "\" of clip \"" + name + "\" (table \"" +
                         table.name() + "\") reaches no operation of this object's behaviours");
            }
        }
    }
}

void checkObject(Object& object, LoadContext& ctx) {
    if (auto* player = object.get<AnimationPlayer>(); player && player->table()) {
        ctx.at(object.path(), "AnimationPlayer.table");
        checkTable(object, *player->table(), ctx);
        if (!player->defaultClip.empty() && !player->hasClip(player->defaultClip)) {
            ctx.atField("AnimationPlayer.defaultClip");
            ctx.fail("clip \"" + player->defaultClip + "\" is not in table \"" +
                     player->table()->name() + "\"");
        }
    }
    if (auto* animator = object.get<Animator>(); animator && animator->controller()) {
        ctx.at(object.path(), "Animator.controller");
        checkTable(object, *animator->controller()->table(), ctx);
    }
    for (auto& child : object.children())
        checkObject(*child, ctx);
}

}  // namespace

int sendAnimationEvent(Object& object, std::string_view operation) {
    const auto alive = object.token();
    int reached = 0;
    for (size_t i = 0; i < object.components().size() && alive->alive; ++i) {
        Component& c = *object.components()[i];
        if (!hasOperation(c, operation))
            continue;
        static_cast<Behaviour&>(c).call(operation);
        ++reached;
    }
    return reached;
}

bool reachesOperation(const Object& object, std::string_view operation) {
    for (auto& c : object.components()) {
        if (hasOperation(*c, operation))
            return true;
    }
    return false;
}

void validateAnimation(Object& root, const std::string& file) {
    LoadContext ctx(root.world(), file);
    checkObject(root, ctx);
}

}  // namespace stripes
