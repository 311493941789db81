#pragma once
// The gameplay helpers' module: in the late work of every frame it moves the follow cameras
// and the minimap centres; it lists the minimap markers for the renderer and the volumes the
// cameras keep out of. Components join
// it while they are enabled and active; components in a world without it keep their state
// and do nothing on their own.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace stripes {

class FollowCamera;
class Minimap;
class MinimapMarker;
class ViewBlocker;
class World;

// A visible marker and where it is in the world.
struct MarkerPlace {
    const MinimapMarker* marker = nullptr;
    Vec3 position{0.f};
};

class GameplaySystem : public System {
  public:
    explicit GameplaySystem(World& world);
    ~GameplaySystem() override;
    GameplaySystem(const GameplaySystem&) = delete;
    GameplaySystem& operator=(const GameplaySystem&) = delete;

    // The world's gameplay module; null when it has none.
    static GameplaySystem* of(World& world);

    // The first follow camera that is enabled; null when none is.
    FollowCamera* camera() const;

    // Every visible marker, in the order the markers joined.
    std::vector<MarkerPlace> markers() const;

    // How far a ball of radius `ball` goes from `from` toward `to` before it meets a view
    // blocker; none when it gets there.
    std::optional<float> blockedView(Vec3 from, Vec3 to, float ball) const;

    void lateFrame(World& world) override;

    // Called by the components from their enable and disable hooks.
    void add(FollowCamera& camera);
    void remove(FollowCamera& camera);
    void add(MinimapMarker& marker);
    void remove(MinimapMarker& marker);
    void add(Minimap& map);
    void remove(Minimap& map);
    void add(ViewBlocker& blocker);
    void remove(ViewBlocker& blocker);

  private:
    World& world_;
    std::vector<Ref<FollowCamera>> cameras_;
    std::vector<Ref<MinimapMarker>> markers_;
    std::vector<Ref<Minimap>> maps_;
    std::vector<Ref<ViewBlocker>> blockers_;
};

}  // namespace stripes
