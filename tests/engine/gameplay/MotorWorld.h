#pragma once
// A small world for the motor tests: a physics world with a flat floor (its top at y = 0)
// and a tiger made in code, a capsule body with an animator, the motor and a Driver that
// hands the motor its move once per physics step, as the player controller does.
#include <gtest/gtest.h>

#include <optional>

#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/gameplay/CharacterMotor.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace stripes::test {

class Driver : public Behaviour {
  public:
    Vec3 move{0.f};
    bool crouch = false;
    bool jump = false;
    std::optional<float> water;  // the surface of the water it stands in

  protected:
    void onPhysicsStep() override {
        CharacterMotor& motor = *object().get<CharacterMotor>();
        if (water)
            motor.setWaterSurface(*water);
        motor.Move(move, crouch, jump);
    }
};

class MotorWorld : public ::testing::Test {
  protected:
    MotorWorld() { box("Floor", Vec3(0.f, -0.5f, 0.f), Vec3(200.f, 1.f, 200.f)); }

    // A static box, awake.
    Object& box(const std::string& name, Vec3 center, Vec3 size) {
        Object& o = world.create(name);
        o.transform().setPosition(center);
        o.add<BoxCollider>().size = size;
        world.awaken(o);
        return o;
    }

    // The tiger standing with its feet at `feet`, facing +Z: a 2-unit capsule.
    Object& tiger(Vec3 feet = Vec3(0.f), bool held = false) {
        Object& o = world.create("Tiger");
        o.transform().setPosition(feet);
        auto& body = o.add<RigidBody>();
        body.freezeRotation = true;
        body.setKinematic(held);
        auto& capsule = o.add<CapsuleCollider>();
        capsule.center = Vec3(0.f, 1.f, 0.f);
        capsule.radius = 0.5f;
        capsule.height = 2.f;
        o.add<Animator>();
        o.add<CharacterMotor>();
        o.add<Driver>();
        world.awaken(o);
        return o;
    }

    static CharacterMotor& motor(Object& o) { return *o.get<CharacterMotor>(); }
    static Driver& driver(Object& o) { return *o.get<Driver>(); }
    static Animator& animator(Object& o) { return *o.get<Animator>(); }
    static RigidBody& body(Object& o) { return *o.get<RigidBody>(); }

    // One frame, one physics step each.
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(0.02f);
    }

    // Heading in degrees, 0 facing +Z, 90 facing +X.
    static float yawDegrees(Object& o) {
        const Vec3 f = o.transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }

    World world;
    PhysicsWorld physics{world};
};

}  // namespace stripes::test
