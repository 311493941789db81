// Data files edited by hand or by an attacker: each edit, made on a copy of the shipped
// assets, stops the game with one message naming the file, and the field where there is one,
// instead of crashing it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/GameRun.h"
#include "tests/support/LoadError.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TextFile.h"

namespace stripes::test {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// The first `from` in the file becomes `to`.
void replaceIn(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = readText(file);
    const size_t at = text.find(from);
    // Fails when the shipped file no longer holds the text, since the case would otherwise run on
    // unedited data. ASSERT returns from this helper only; the caller carries on.
    ASSERT_NE(at, std::string::npos) << from << " is not in " << file;
    writeText(file, text.replace(at, from.size(), to));
}

// Depth 2 with brackets gives "[[]]": balanced, with nothing in the middle, so depth is the only
// thing wrong with the result.
std::string nested(const std::string& open, const std::string& close, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

// One case of the suite. `apply` receives the root of the copied assets, and every string in
// `expected` must occur somewhere in the message.
struct Edit {
    std::string name;
    std::function<void(const fs::path& assets)> apply;
    std::string scene;                  // the scene loaded first
    std::vector<std::string> expected;  // in the message
};

class EditedAssets : public ::testing::TestWithParam<Edit> {
  protected:
    void SetUp() override {
        Log::setStderr(false);
        // Copies the whole asset tree for each case, so an edit reaches neither the shipped files
        // nor another case.
        fs::copy(assetsRoot(), root_ / "assets", fs::copy_options::recursive);
    }

    // Applies the edit before the Runtime exists. Construction and scene loading both happen
    // inside the callback, so an error from either one is the message returned. The inner call is
    // written test::loadError because this member hides the free function of the same name.
    std::string loadError() {
        const Edit& edit = GetParam();
        edit.apply(root_ / "assets");
        Options options;
        options.headless = true;
        options.assetsDir = (root_ / "assets").string();
        options.dataDir = (root_ / "data").string();
        return test::loadError([&] {
            Runtime runtime(options);
            auto& scenes = runtime.scenes();
            // The result of indexOf is dereferenced unchecked, so `scene` must still be in the
            // build order after the edit.
            scenes.loadNow(*scenes.buildOrder().indexOf(edit.scene));
        });
    }

    const ScratchDir root_{"edited"};
};

TEST_P(EditedAssets, StopTheLoadWithAMessageNamingFileAndField) {
    const std::string message = loadError();
    for (const std::string& part : GetParam().expected)
        EXPECT_THAT(message, HasSubstr(part));
}

// Well-formed JSON in which each round opens an object and an array, so 50000 rounds nest 100000
// levels deep against a limit of 64. Closing with "]}" undoes the two in reverse order.
const std::string kDeepChildren = [] {
    std::string text;
    for (int i = 0; i < 50000; ++i)
        text += R"({"name": "n", "children": [)";
    for (int i = 0; i < 50000; ++i)
        text += "]}";
    return text;
}();

// The lambda at the end turns Edit::name into the test's name, so names must be unique and use
// only characters gtest accepts there, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditedAssets,
    ::testing::Values(
        Edit{"HugeBox",
             [](const fs::path& a) {
                 // 1e20 is a finite number that parses normally, so it is the range check on the
                 // field that has to stop it.
                 replaceIn(a / "scenes" / "Gameplay.json", R"("size": [7.0, 1.85, 22.318])",
                           R"("size": [1e20, 1e20, 1e20])");
             },
             "Gameplay",
             {"Gameplay.json: object \"", "field \"BoxCollider.size\": 1e+20 is out of range"}},
        Edit{"EndlessSound",
             [](const fs::path& a) {
                 replaceIn(a / "audio" / "clips.json", R"("length": 0.15)", R"("length": 1e7)");
             },
             "MainMenu",
             {"clips.json: clip \"buttonclick\": the length must be above 0 s and at most 600"}},
        Edit{"SoundBeyondMemory",
             [](const fs::path& a) {
                 // 9.2e18 is just below the largest signed 64-bit integer, far beyond the 1e7 of
                 // the case above, and must meet the same limit of 600 s.
                 replaceIn(a / "audio" / "clips.json", R"("length": 0.15)", R"("length": 9.2e18)");
             },
             "MainMenu",
             {"clips.json: clip \"buttonclick\": the length must be above 0 s"}},
        Edit{"DeepScene",
             [](const fs::path& a) {
                 // Replaces the whole scene, whereas the terrain case below puts the nesting into
                 // one value of an otherwise shipped file.
                 writeText(a / "scenes" / "MainMenu.json",
                           R"({"objects": [)" + kDeepChildren + "]}");
             },
             "MainMenu",
             {"MainMenu.json: nested deeper than 64 levels"}},
        Edit{"DeepTextures",
             [](const fs::path& a) {
                 writeText(a / "ui" / "textures.json",
                           R"({"textures": )" + nested("[", "]", 200000) + "}");
             },
             "MainMenu",
             {"textures.json: nested deeper than 64 levels"}},
        Edit{"DeepTerrain",
             [](const fs::path& a) {
                 // The scene and the terrain data are both called Gameplay.json, so the case also
                 // expects "terrain" in the message to tell which is meant.
                 replaceIn(a / "terrain" / "Gameplay.json", R"("height": 16.0)",
                           R"("height": )" + nested("[", "]", 200000));
             },
             "Gameplay",
             {"terrain", "Gameplay.json: nested deeper than 64 levels"}},
        Edit{"NumberBeyondAnyType",
             [](const fs::path& a) {
                 // 1e999 is valid JSON syntax but exceeds the largest double, about 1.8e308, so it
                 // fails while the number is parsed, before any range check on the field.
                 replaceIn(a / "scenes" / "MainMenu.json", R"("referenceWidth": 1920)",
                           R"("referenceWidth": 1e999)");
             },
             "MainMenu",
             {"MainMenu.json: field \"referenceWidth\": number overflow parsing '1e999'"}},
        Edit{"UnknownAnimationEvent",
             [](const fs::path& a) {
                 // Drops one "t" from the event name. The edit is in the animation table, but the
                 // message is expected to name the scene and the object that uses it.
                 replaceIn(a / "animation" / "tiger.json", R"("call": "EndOfAttack")",
                           R"("call": "EndOfAtack")");
             },
             "Gameplay",
             {"Gameplay.json: object \"", "EndOfAtack", "reaches no operation"}},
        Edit{"SceneOutsideTheAssets",
             [](const fs::path& a) {
                 // Creates a real, well-formed scene beside the assets folder, still inside the
                 // scratch folder. The path "../../outside/evil" leads to it from `scenes`, so the
                 // refusal must come from the name and not from a missing file.
                 fs::create_directories(a / ".." / "outside");
                 writeText(a / ".." / "outside" / "evil.json", R"({"objects": []})");
                 replaceIn(a / "scenes" / "build.json", R"("MainMenu")", R"("../../outside/evil")");
             },
             "LevelSelection",
             {"build.json: field \"scenes\": \"../../outside/evil\" is not a scene name inside "
              "the assets folder"}}),
    [](const auto& info) { return info.param.name; });

// A template is checked when it is made, as a scene is when it loads: an animation event that
// none of its behaviours takes stops it there.
TEST(EditedTemplate, AnUnknownAnimationEventStopsItsMaking) {
    Log::setStderr(false);
    const ScratchDir root("template");
    fs::copy(assetsRoot(), root / "assets", fs::copy_options::recursive);
    // Puts a player with the tiger's animation table in front of Meat's own components. The comma
    // at the end of the replacement joins it to the component that follows.
    replaceIn(root / "assets" / "templates" / "Meat.json", R"("components": [)",
              R"("components": [ { "type": "AnimationPlayer", "table": "tiger" },)");
    Options options;
    options.headless = true;
    options.assetsDir = (root / "assets").string();
    options.dataDir = (root / "data").string();
    {
        Runtime runtime(options);
        // Loading the first scene stays outside the error callback: it must succeed despite the
        // edited template, so the message below can come only from instantiate.
        runtime.scenes().loadNow(0);
        const std::string message = test::loadError(
            [&] { runtime.scenes().instantiate("Meat", Vec3(0.f), identityRotation()); });
        EXPECT_THAT(message, HasSubstr("Meat.json: object \"Meat\""));
        EXPECT_THAT(message, HasSubstr("EndOfAttack"));
        EXPECT_THAT(message, HasSubstr("reaches no operation"));
    }
}

}  // namespace
}  // namespace stripes::test
