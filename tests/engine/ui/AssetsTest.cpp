// The texture and material library: names in scene data resolve to shared assets; unknown
// names and bad files fail the load with a message.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiAssetCodecs.h"
#include "engine/ui/UiAssets.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/ScratchDir.h"

namespace stripes::test {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// A behaviour with a material field, as the tiger selection screen has.
struct Body : Behaviour {
    std::shared_ptr<Material> dogbody;
    std::vector<std::shared_ptr<Texture>> dogTextures;
};

class Assets : public ::testing::Test {
  protected:
    // Runs for every test while the registry is global, so the same names are registered
    // repeatedly.
    Assets() {
        registerUiTypes();
        TypeRegistry::global()
            .add<Body>("TestBody")
            .field("dogbody", &Body::dogbody)
            .field("dogTextures", &Body::dogTextures);
        // An ofstream does not create directories, and write() does not check for failure, so the
        // folder must exist first.
        fs::create_directories(root / "ui");
    }

    void write(const std::string& name, const std::string& text) {
        // Opening truncates, so a second write to the same name replaces the file. The temporary
        // stream closes at the end of the statement, which puts the text on disk before load()
        // reads it.
        std::ofstream(root / "ui" / name) << text;
    }
    void writeGood() {
        write("textures.json", R"({"textures": ["TigerBody1", "TigerBody2", "Logo"]})");
        write("materials.json",
              R"({"materials": [{"name": "dogbody", "mainTexture": "TigerBody1"}]})");
    }
    // Sets a registered field from scene data, as the scene reader does.
    void set(Component& c, const std::string& type, const std::string& field, const Json& value) {
        // The context carries the file, object path and field that a SceneError message names.
        LoadContext ctx(world, "scenes/Test.json");
        ctx.at(c.object().path(), type + "." + field);
        // The type and field must already be registered: the result of find() is dereferenced
        // unchecked, and at() throws for an unknown field.
        TypeRegistry::global().find(type)->fields.at(field).read(c, value, ctx);
    }

    const ScratchDir root{"ui"};
    World world;
    // Takes the world by reference, so it must be declared after it.
    UiAssets library{world};
};

TEST_F(Assets, EveryoneWhoNamesAMaterialSharesItsMainTexture) {
    writeGood();
    library.load(root);
    Object& a = world.create("ScreenA");
    Object& b = world.create("ScreenB");
    Body& first = a.add<Body>();
    Body& second = b.add<Body>();
    set(first, "TestBody", "dogbody", "dogbody");
    set(second, "TestBody", "dogbody", "dogbody");
    set(first, "TestBody", "dogTextures", Json::array({"TigerBody1", "TigerBody2"}));
    // Compares pointers, not names: two equal copies of the material would fail here.
    ASSERT_EQ(first.dogbody, second.dogbody);
    EXPECT_EQ(first.dogbody->mainTexture()->name(), "TigerBody1");

    // Changed through one holder only; the second holder and the library must then both show
    // TigerBody2 in place of TigerBody1.
    first.dogbody->setMainTexture(first.dogTextures[1]);
    EXPECT_EQ(second.dogbody->mainTexture()->name(), "TigerBody2");
    EXPECT_EQ(library.material("dogbody")->mainTexture(), library.texture("TigerBody2"));
}

TEST_F(Assets, ImagesAndRawImagesNameTextures) {
    writeGood();
    library.load(root);
    Object& o = world.create("Panel");
    Image& image = o.add<Image>();
    RawImage& raw = o.add<RawImage>();
    set(image, "Image", "sprite", "Logo");
    set(raw, "RawImage", "texture", nullptr);
    EXPECT_EQ(image.sprite, library.texture("Logo"));
    // A null in the data is accepted as no texture, not reported as an unknown name.
    EXPECT_EQ(raw.texture, nullptr);
}

TEST_F(Assets, AnUnknownNameFailsTheLoadNamingFileObjectAndField) {
    writeGood();
    library.load(root);
    Object& o = world.create("Panel");
    Image& image = o.add<Image>();
    Body& body = o.add<Body>();
    // Caught by hand because the whole message is compared, which EXPECT_THROW cannot do. FAIL()
    // returns from the test without throwing, so the handler does not swallow it.
    try {
        set(image, "Image", "sprite", "TigerBody9");
        FAIL() << "loaded an unknown texture";
    } catch (const SceneError& e) {
        EXPECT_STREQ(e.what(),
                     "scenes/Test.json: object \"Panel\": field \"Image.sprite\": unknown texture "
                     "\"TigerBody9\"");
    }
    EXPECT_THROW(set(body, "TestBody", "dogbody", "catbody"), SceneError);
    // A number where a name belongs is refused as well.
    EXPECT_THROW(set(body, "TestBody", "dogbody", 3), SceneError);
}

struct BadFile {
    const char* file;
    const char* text;
    const char* message;
};

// Assets already derives from Test, so the parameter comes from WithParamInterface; TestWithParam
// would add a second Test base.
class BadFiles : public Assets, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFiles, FailWithAMessageNamingTheFile) {
    writeGood();
    // Replaces just one of the two good files, so the failure can be traced to it.
    write(GetParam().file, GetParam().text);
    try {
        library.load(root);
        FAIL() << "loaded a bad file";
    } catch (const SceneError& e) {
        EXPECT_THAT(e.what(), HasSubstr(GetParam().file));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
    }
}

// The cases go from broken syntax through wrong shapes to bad content. The material without a name
// also uses texture "A", which the good list lacks, yet the message expected is the one about the
// name.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadFiles,
    ::testing::Values(
        BadFile{"textures.json", "{\"textures\": [", "not valid JSON"},
        BadFile{"textures.json", "[\"TigerBody1\"]", "expected a list"},
        BadFile{"textures.json", "{\"textures\": [\"A\", 3]}", "expected texture names"},
        BadFile{"textures.json", "{\"textures\": [\"A\", \"A\"]}", "listed twice"},
        BadFile{"materials.json", "{\"materials\": [{\"mainTexture\": \"A\"}]}",
                "needs a \"name\""},
        BadFile{"materials.json", "{\"materials\": [{\"name\": \"m\", \"mainTexture\": \"Nope\"}]}",
                "unknown texture \"Nope\""}));

TEST_F(Assets, MissingListsMeanAnEmptyLibrary) {
    // Removes the folder the fixture made, so neither list exists when load() runs.
    fs::remove_all(root / "ui");
    EXPECT_NO_THROW(library.load(root));
    EXPECT_EQ(library.texture("TigerBody1"), nullptr);
}

TEST_F(Assets, TexturesMadeInCodeCarryTheirPixels) {
    // Pixels take four bytes each, so 2 x 1 needs exactly the 8 given.
    auto ad = std::make_shared<Texture>("ad-image", 2, 1, std::vector<std::uint8_t>(8, 255));
    EXPECT_TRUE(ad->hasPixels());
    EXPECT_EQ(ad->revision(), 1);
    // 2 x 2 would need 16 bytes but gets 8, so the call is refused and the old size stays.
    EXPECT_FALSE(ad->setPixels(2, 2, std::vector<std::uint8_t>(8, 0))) << "size mismatch";
    EXPECT_EQ(ad->width(), 2);
    EXPECT_EQ(ad->height(), 1);

    LogCapture log;
    // Three bytes cannot fill 4 x 4, which needs 64. The constructor does not throw: it logs one
    // line and leaves the texture without pixels.
    Texture broken("broken", 4, 4, {1, 2, 3});
    EXPECT_FALSE(broken.hasPixels());
    EXPECT_EQ(log.lines().size(), 1u);

    Object& o = world.create("AdBody");
    RawImage& raw = o.add<RawImage>();
    // This texture was never listed in the library; code can assign it directly, without a name
    // lookup.
    raw.setTexture(ad);
    EXPECT_EQ(raw.texture->name(), "ad-image");
}

}  // namespace
}  // namespace stripes::test
