#pragma once
// The animation module: loads and caches clip tables and animator controllers by name, and
// in the late part of every frame moves every enabled AnimationPlayer and Animator on by the
// frame's game time (so a pause, time scale 0, holds every pose), firing clip events.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipTable.h"
#include "engine/core/System.h"

namespace stripes {

class Animated;
class World;

class AnimationSystem : public System {
  public:
    // `folder` holds the tables and controllers (assets/animation), <name>.json each.
    AnimationSystem(World& world, std::filesystem::path folder);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // Loaded on first use, then shared; a missing or bad file is a SceneError naming it.
    ClipTableRef table(const std::string& name);
    AnimatorControllerRef controller(const std::string& name);
    // A table made in code, found by its name from now on.
    void addTable(ClipTable table);

    // Called by players and animators while they are enabled.
    void add(Animated& animated);
    void remove(Animated& animated);

    void lateFrame(World& world) override;

  private:
    World& world_;
    std::filesystem::path folder_;
    std::map<std::string, ClipTableRef, std::less<>> tables_;
    std::map<std::string, AnimatorControllerRef, std::less<>> controllers_;
    std::vector<Animated*> animated_;  // null where one left during a frame
    bool hasGaps_ = false;
};

}  // namespace stripes
