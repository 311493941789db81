#pragma once
// Animation events reach operations by name: every behaviour of the playing object whose type
// has an operation of that name receives the call.
#include <string>
#include <string_view>

namespace stripes {

class Object;
struct Clip;
class ClipTable;

// Calls `operation` on the behaviours of `object` that have it; returns how many it reached.
// Stops early if a call destroys the object.
int sendAnimationEvent(Object& object, std::string_view operation);

// Whether some behaviour of `object` has an operation of this name.
bool reachesOperation(const Object& object, std::string_view operation);

// Checks a built hierarchy: every event of every clip that an AnimationPlayer or Animator
// under `root` can play must reach an operation of its object, and a player's defaultClip
// must be in its table. Scene data is only complete once every component of an object has
// been read, so this runs on the built scene rather than field by field: the scene tests call
// it on every scene and template. A problem is a SceneError naming `file`, the object and
// the clip. At run time the same fault logs one warning per event name instead.
void validateAnimation(Object& root, const std::string& file);

}  // namespace stripes
