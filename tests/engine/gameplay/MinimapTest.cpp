// Minimap markers hidden and shown, and the minimap display centred on its target.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/gameplay/GameplaySystem.h"
#include "engine/gameplay/Minimap.h"
#include "engine/gameplay/MinimapMarker.h"

namespace stripes::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MinimapTest : public ::testing::Test {
  protected:
    // An awake object with a marker at `at`.
    MinimapMarker& marked(const std::string& name, Vec3 at) {
        Object& o = world.create(name);
        o.transform().setPosition(at);
        auto& m = o.add<MinimapMarker>();
        world.awaken(o);
        return m;
    }
    // Names of the markers the module lists, in order.
    std::vector<std::string> listed() const {
        std::vector<std::string> out;
        for (const MarkerPlace& p : gameplay.markers())
            out.push_back(p.marker->object().name());
        return out;
    }

    World world;
    GameplaySystem gameplay{world};
};

TEST_F(MinimapTest, AHiddenMarkerLeavesTheMapUntilEnabled) {
    MinimapMarker& bear = marked("Bear", Vec3(1.f, 0.f, 2.f));
    marked("Deer", Vec3(3.f, 0.f, 4.f));
    EXPECT_THAT(listed(), ElementsAre("Bear", "Deer"));

    bear.hide();
    EXPECT_FALSE(bear.visible());
    EXPECT_THAT(listed(), ElementsAre("Deer"));

    bear.enable();
    EXPECT_TRUE(bear.visible());
    EXPECT_THAT(listed(), ElementsAre("Bear", "Deer"));
    EXPECT_EQ(gameplay.markers().front().position, Vec3(1.f, 0.f, 2.f));
}

TEST_F(MinimapTest, AMarkerShowsOnlyWhileItsObjectIsActive) {
    // A bone: hidden with its object at load, then shown and its marker enabled.
    MinimapMarker& bone = marked("Bone", Vec3(0.f));
    bone.object().setActive(false);
    EXPECT_FALSE(bone.visible());
    EXPECT_THAT(listed(), IsEmpty());
    bone.enable();
    EXPECT_THAT(listed(), IsEmpty()) << "enable does not show an inactive object";
    bone.object().setActive(true);
    EXPECT_THAT(listed(), ElementsAre("Bone"));

    // Picked up: marker hidden; reactivating the object does not bring it back.
    bone.hide();
    bone.object().setActive(false);
    bone.object().setActive(true);
    EXPECT_THAT(listed(), IsEmpty());
}

TEST_F(MinimapTest, ARemovedCharacterLeavesTheMap) {
    MinimapMarker& deer = marked("Deer", Vec3(0.f));
    deer.hide();
    world.destroy(deer.object());
    EXPECT_THAT(listed(), IsEmpty());
    marked("Bear", Vec3(0.f));
    world.destroy(*world.findActive("Bear"));  // destroyed before its hooks have run
    EXPECT_THAT(listed(), IsEmpty());
    world.frame(0.02f);
    EXPECT_THAT(listed(), IsEmpty());
}

TEST_F(MinimapTest, MarkersMadeBeforeTheModuleJoinIt) {
    World other;
    Object& o = other.create("Bear");
    o.add<MinimapMarker>();
    other.awaken(o);
    GameplaySystem late{other};
    ASSERT_EQ(late.markers().size(), 1u);
    EXPECT_EQ(late.markers()[0].marker, o.get<MinimapMarker>());
}

TEST_F(MinimapTest, TheMapFollowsItsTargetAndShowsMarkersInRange) {
    Object& tiger = world.create("Tiger");
    world.awaken(tiger);
    Object& display = world.create("MiniMap");
    auto& map = display.add<Minimap>();
    map.range = 10.f;
    map.setTarget(&tiger);
    world.awaken(display);

    marked("Near", Vec3(25.f, 3.f, 4.f));
    marked("Far", Vec3(40.f, 0.f, 0.f));
    tiger.transform().setPosition(Vec3(20.f, 0.f, 0.f));
    world.frame(0.02f);
    EXPECT_EQ(map.center(), Vec3(20.f, 0.f, 0.f));
    auto blips = map.markers();
    ASSERT_EQ(blips.size(), 1u);
    EXPECT_EQ(blips[0].marker->object().name(), "Near");
    EXPECT_EQ(blips[0].position, Vec3(25.f, 3.f, 4.f));
    EXPECT_FLOAT_EQ(blips[0].offset.x, 0.5f);
    EXPECT_FLOAT_EQ(blips[0].offset.y, 0.4f);

    world.destroy(tiger);  // the map stays where it was
    world.frame(0.02f);
    EXPECT_EQ(map.center(), Vec3(20.f, 0.f, 0.f));
}

}  // namespace
}  // namespace stripes::test
