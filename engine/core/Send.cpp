/*
 * Walks an object's components in order and matches a name against the operation table of each
 * behaviour's type. Calling and merely looking up share that match, so a name that reaches finds
 * is one that send would call.
 */
#include "engine/core/Send.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace stripes {
namespace {

const OperationInfo* operationOf(const Component& c, std::string_view name) {
    // A component that is not a behaviour gets no names, whatever its type's entry lists.
    if (!dynamic_cast<const Behaviour*>(&c))
        return nullptr;
    const TypeInfo* info = c.typeInfo();
    return info ? info->operation(name) : nullptr;
}

}  // namespace

int send(Object& target, std::string_view name, const OpArg& arg) {
    // World::destroy clears this flag at once, so the components after the one that destroyed the
    // object are not called.
    const auto alive = target.token();
    int reached = 0;
    // By index: a call may add components to the object.
    for (size_t i = 0; i < target.components().size() && alive->alive; ++i) {
        Component& c = *target.components()[i];
        if (const OperationInfo* op = operationOf(c, name)) {
            op->call(c, arg);
            ++reached;
        }
    }
    return reached;
}

const OperationInfo* reaches(const Object& target, std::string_view name) {
    for (auto& c : target.components()) {
        if (const OperationInfo* op = operationOf(*c, name))
            return op;
    }
    return nullptr;
}

}  // namespace stripes
