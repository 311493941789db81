// The model library the art code fills: models by name, poses by model kind, textures of
// its own before the UI's, and the ModelRenderer's choice of texture.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ModelRenderer.h"
#include "engine/ui/UiAssets.h"

namespace stripes {
namespace {

Model named(const char* name, const char* kind = "") {
    Model m;
    m.name = name;
    m.kind = kind;
    return m;
}

// The world comes first because the library is built on it; in reverse order, the library is then
// destroyed before its world.
class ModelLibraryTest : public ::testing::Test {
  protected:
    World world;
    ModelLibrary library{world};
};

TEST_F(ModelLibraryTest, ModelsAreFoundByNameAndReplacedByName) {
    library.add(named("tiger1"));
    // Same name, different radius: finding 0.9 afterwards shows that the second model took the
    // first one's place.
    Model again = named("tiger1");
    again.shadowRadius = 0.9f;
    library.add(again);
    library.add(named("deer"));
    ASSERT_NE(library.find("tiger1"), nullptr);
    EXPECT_FLOAT_EQ(library.find("tiger1")->shadowRadius, 0.9f);
    EXPECT_EQ(library.find("wolf"), nullptr);
    // Three additions leave two names, in alphabetical order and not in the order of adding.
    EXPECT_EQ(library.names(), (std::vector<std::string>{"deer", "tiger1"}));
    EXPECT_EQ(ModelLibrary::of(world), &library);
}

TEST_F(ModelLibraryTest, APoseComesFromTheHookOfTheModelsKind) {
    // This hook packs its three arguments into one offset so that each can be checked: time in x,
    // whether the clip is "run" in y, and the length of the model's name in z. For "deer" running
    // at 0.25 that is (0.25, 1, 4).
    library.setPoser("quadruped", [](const Model& m, const std::string& clip, float t) {
        Pose p;
        PartPose head;
        head.offset = Vec3(t, clip == "run" ? 1.f : 0.f, float(m.name.size()));
        p.set("head", head);
        return p;
    });
    library.add(named("deer", "quadruped"));
    library.add(named("rock"));
    library.add(named("man", "biped"));

    const Pose run = library.posed(*library.find("deer"), "run", 0.25f);
    ASSERT_NE(run.find("head"), nullptr);
    EXPECT_EQ(run.find("head")->offset, Vec3(0.25f, 1.f, 4.f));
    EXPECT_EQ(run.find("tail"), nullptr);
    // A model whose kind has no hook gets an empty pose and not an error, whether the kind is
    // blank or just not registered.
    EXPECT_TRUE(library.posed(*library.find("rock"), "run", 0.5f).empty()) << "no kind";
    EXPECT_TRUE(library.posed(*library.find("man"), "run", 0.5f).empty()) << "no hook yet";
    EXPECT_TRUE(library.hasPoser("quadruped"));
    EXPECT_FALSE(library.hasPoser("biped"));
}

TEST_F(ModelLibraryTest, SettingAPartTwiceKeepsTheLastPose) {
    Pose p;
    PartPose a, b;
    a.offset = Vec3(1.f);
    b.offset = Vec3(2.f);
    p.set("tail", a);
    p.set("tail", b);
    EXPECT_EQ(p.size(), 1u);
    EXPECT_EQ(p.find("tail")->offset, Vec3(2.f));
}

TEST_F(ModelLibraryTest, ItsOwnTexturesComeBeforeTheUisAndUnknownNamesAreNull) {
    UiAssets ui(world);
    ui.add(std::make_shared<Texture>("TigerBody1"));
    ui.add(std::make_shared<Texture>("bark"));
    // One RGBA pixel, under a name the UI also has. Textures are compared by pointer below, so the
    // equal names cannot hide which of the two was returned.
    auto painted = std::make_shared<Texture>("TigerBody1", 1, 1, std::vector<std::uint8_t>(4, 9));
    library.addTexture(painted);
    EXPECT_EQ(library.texture("TigerBody1"), painted);
    // The library has no "bark" of its own, so the lookup goes on to the UiAssets made on the same
    // world.
    EXPECT_EQ(library.texture("bark"), ui.texture("bark"));
    EXPECT_EQ(library.texture("fur"), nullptr);
}

TEST(ModelRendererTexture, TheMaterialWinsThenTheOverrideThenThePartsOwn) {
    auto material = std::make_shared<Material>("dogbody", std::make_shared<Texture>("TigerBody3"));
    struct Case {
        const char* what;
        std::shared_ptr<Material> material;
        const char* override;
        const char* part;
        const char* shown;
    };
    // A part with no texture name stays blank whatever else is set. Otherwise the material's
    // texture comes first, then the renderer's override, then the part's own name. A material that
    // holds no texture does not count, so the last case falls through the blank override to
    // "eyes".
    const Case cases[] = {
        {"the part's own", nullptr, "", "TigerBody1", "TigerBody1"},
        {"the override", nullptr, "TigerBody2", "TigerBody1", "TigerBody2"},
        {"the material's", material, "TigerBody2", "TigerBody1", "TigerBody3"},
        {"an untextured part stays so", material, "TigerBody2", "", ""},
        {"a material without a texture", std::make_shared<Material>("empty"), "", "eyes", "eyes"},
    };
    for (const Case& c : cases) {
        ModelRenderer r;
        r.material = c.material;
        r.texture = c.override;
        EXPECT_EQ(r.textureFor(c.part), c.shown) << c.what;
    }
}

}  // namespace
}  // namespace stripes
