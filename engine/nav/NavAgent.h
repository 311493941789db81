#pragma once
// Walks its object over the navigation mesh towards a destination. The path is planned at
// once when the destination is set, so its remaining length is known in that same frame;
// the NavigationSystem moves the object along it every frame by game time.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace stripes {

class NavigationSystem;

class NavAgent : public Component {
  public:
    static void describe(TypeBuilder<NavAgent>& type);

    // Scene data.
    float speed = 3.5f;           // units per second
    float acceleration = 8.0f;    // units per second squared
    float angularSpeed = 120.0f;  // degrees per second, turning to face the way it walks
    float radius = 0.5f;          // informative: the mesh is baked for NavBakeSettings::agentRadius
    float stoppingDistance = 0.0f;  // arrives this far short of the destination
    bool autoBraking = true;        // slows down before arriving instead of stopping dead

    // Plans a path from where the object stands. False, and nothing changes, when the agent
    // is disabled, there is no navigation mesh, or either end is off the mesh.
    bool setDestination(const Vec3& destination);
    // Length of the path still to walk, measured across the ground (climbs left out); 0 when
    // arrived or without a path.
    float remainingDistance() const;
    bool hasPath() const { return hasPath_; }
    // The destination on the mesh (the requested point moved onto the mesh).
    const Vec3& destination() const { return destination_; }
    const Vec3& velocity() const { return velocity_; }

    // A stopped agent keeps its path (and takes new destinations) but does not move until
    // set going again. Ignored while disabled.
    bool isStopped() const { return stopped_; }
    void setStopped(bool stopped);
    void stop() { setStopped(true); }

  protected:
    void onDisable() override;

  private:
    friend class NavigationSystem;
    void clearPath();

    // Path state, kept by the NavigationSystem.
    std::vector<Vec3> corners_;      // the straight path ahead, destination last
    std::vector<float> tailLength_;  // ground length from corner i to the destination
    size_t nextCorner_ = 0;
    std::uint64_t polygon_ = 0;  // the mesh polygon the agent stands on
    Vec3 meshPosition_{0.f};     // where the agent stands on the mesh
    Vec3 placedAt_{0.f};         // where the system last put the object
    bool cutShort_ = false;      // the search ran out before reaching the destination
    const NavigationSystem* trackedBy_ = nullptr;

    Vec3 requested_{0.f};  // the destination as asked for
    Vec3 destination_{0.f};
    Vec3 velocity_{0.f};
    float currentSpeed_ = 0.f;
    bool hasPath_ = false;
    bool stopped_ = false;
};

}  // namespace stripes
