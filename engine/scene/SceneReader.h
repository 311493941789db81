#pragma once
// Builds objects from scene data (scene files and templates share one format):
//
//   { "name": "Tiger", "tag": "Player", "layer": 0, "active": true,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "AudioSource", "loop": true } ],
//     "children": [ ... ] }
//
// Position, rotation (Euler degrees) and scale are relative to the parent. A component entry
// names a registered type and sets its fields; "enabled": false disables it. Every error
// stops the load with one message naming the file, the object path and the field.
#include <string>
#include <vector>

#include "engine/core/LoadContext.h"

namespace stripes {

class Object;
class World;

class SceneReader {
  public:
    // Builds the given object descriptions as roots (asleep), resolves their references,
    // checks every name they send (SentName.h) and returns them. On error nothing is left
    // behind.
    static std::vector<Object*> build(World& world, const Json& objects, const std::string& file);

  private:
    static Object& buildObject(World& world, const Json& desc, Object* parent, LoadContext& ctx);
    static void buildComponent(Object& object, const Json& desc, LoadContext& ctx);
};

}  // namespace stripes
