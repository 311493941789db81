#pragma once
// Names sent to an object: a button's operation, an animation event, a tween's completion.
// Every behaviour on the object whose type has an operation of that name receives it, so a
// name reaches whatever the object carries, the way scene data expects.
#include <string_view>

#include "engine/core/OpArg.h"

namespace stripes {

class Object;
struct OperationInfo;

// Calls the operation on every behaviour of `target` that has it, in component order, and
// returns how many it reached; stops early if a call destroys the object.
int send(Object& target, std::string_view name, const OpArg& arg = {});

// The operation `name` reaches on `target` (that of its first behaviour with one), or null.
const OperationInfo* reaches(const Object& target, std::string_view name);

}  // namespace stripes
