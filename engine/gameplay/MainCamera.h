#pragma once
// The main camera is the object tagged "MainCamera".
namespace stripes {

class Object;
class World;

// The first active object tagged "MainCamera" in the loaded scenes, in hierarchy order; null
// when there is none.
Object* findMainCamera(World& world);

}  // namespace stripes
