#pragma once
// Animation events reach operations by name (engine/core/Send.h): every behaviour of the
// playing object whose type has an operation of that name receives the call. Players and
// animators declare the events of their tables as names they send, so a scene is checked
// for them when it loads.
#include <string>
#include <vector>

namespace stripes {

class Object;
class ClipTable;
struct SentName;

// The events of every clip in `table`, as names sent to `object` from the component field
// `field`.
void addClipEvents(const Object& object, const ClipTable& table, const std::string& field,
                   std::vector<SentName>& out);

// Checks a built hierarchy: the defaultClip of every AnimationPlayer under `root` must be in
// its table. Scene data is only complete once every component of an object has been read, so
// this runs on the built scene rather than field by field: the scene tests call it on every
// scene and template. A problem is a SceneError naming `file`, the object and the clip.
void validateAnimation(Object& root, const std::string& file);

}  // namespace stripes
