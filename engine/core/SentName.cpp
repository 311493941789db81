/*
 * Gathers the names that an object's components declare, tests each against the operation it would
 * reach on its target, and reports a mismatch under the object's path and the field, before going
 * on to the children.
 */
#include "engine/core/SentName.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Object.h"
#include "engine/core/Send.h"
#include "engine/core/TypeRegistry.h"

namespace stripes {
namespace {

std::optional<std::string> problemWith(const SentName& s) {
    if (!s.target)
        return s.what + " has no target";
    const OperationInfo* op = reaches(*s.target, s.name);
    if (!op)
        return s.what + " reaches no operation of the behaviours on \"" + s.target->path() + "\"";
    // Only the presence of an argument is compared, not its kind: 3 given to an operation that
    // takes a float passes. Where two behaviours share the name, the first one's operation
    // decides.
    if (op->arg == ArgKind::None && s.argument)
        return s.what + " takes no argument, but is given " + std::to_string(*s.argument);
    if (op->arg != ArgKind::None && !s.argument)
        return s.what + " takes an argument, but is given none";
    return std::nullopt;
}

}  // namespace

void checkSentNames(const Object& root, LoadContext& ctx) {
    std::vector<SentName> sent;
    for (auto& c : root.components())
        c->sentNames(sent);
    for (const SentName& s : sent) {
        if (auto problem = problemWith(s)) {
            ctx.at(root.path(), s.field);
            ctx.fail(*problem);
        }
    }
    for (auto& child : root.children())
        checkSentNames(*child, ctx);
}

}  // namespace stripes
