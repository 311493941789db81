#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace stripes {
namespace {

namespace fs = std::filesystem;

// A behaviour with one field of each kind that scene data sets.
struct Probe : Behaviour {
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Vec3 offset{0};
    Ref<Object> target;
    std::vector<Ref<Object>> targets;
    std::vector<std::string> names;
    std::vector<std::string>* journal = nullptr;

    void onCreate() override { note("create"); }
    void onStart() override { note("start"); }
    void note(const std::string& what) {
        if (journal)
            journal->push_back(object().name() + ":" + what);
    }
    void Ping() {}
};

std::vector<std::string> g_journal;

struct Journaled : Probe {
    Journaled() { journal = &g_journal; }
};

void registerProbe() {
    TypeRegistry::global()
        .add<Probe>("Probe")
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("flag", &Probe::flag)
        .field("label", &Probe::label)
        .field("offset", &Probe::offset)
        .field("target", &Probe::target)
        .field("targets", &Probe::targets)
        .field("names", &Probe::names)
        .op("Ping", &Probe::Ping);
    TypeRegistry::global().add<Journaled>("Journaled");
}

class SceneFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        registerProbe();
        g_journal.clear();
        root_ =
            fs::temp_directory_path() /
            ("stripes-scene-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "scenes");
        fs::create_directories(root_ / "templates");
        write("scenes/build.json", R"({"scenes": ["First", "Second"]})");
        write("scenes/First.json", R"({"objects": [{"name": "A"}]})");
        write("scenes/Second.json", R"({"objects": [{"name": "B"}]})");
    }
    void TearDown() override { fs::remove_all(root_); }

    void write(const std::string& rel, const std::string& text) {
        std::ofstream(root_ / rel) << text;
    }
    std::string loadError(const std::string& sceneText) {
        write("scenes/First.json", sceneText);
        World world;
        SceneManager scenes(world, root_);
        try {
            scenes.loadNow(0);
        } catch (const SceneError& e) {
            EXPECT_TRUE(world.roots().empty()) << "nothing is half loaded";
            return e.what();
        }
        return "";
    }

    fs::path root_;
};

TEST_F(SceneFiles, FieldsOfEveryKindAreSet) {
    write("scenes/First.json", R"({"objects": [
        {"name": "Holder", "tag": "Player", "layer": 31, "position": [1, 2, 3],
         "rotation": [0, 90, 0], "scale": [2, 2, 2],
         "components": [{"type": "Probe", "count": 7, "speed": 2.5, "flag": true,
                         "label": "hi", "offset": [0, 1, 0], "target": "Other/Child",
                         "targets": ["Other", "Other/Child"], "names": ["a", "b"]},
                        {"type": "Probe", "enabled": false}]},
        {"name": "Other", "layer": 0, "active": false, "children": [{"name": "Child"}]}]})");
    World world;
    SceneManager scenes(world, root_);
    scenes.loadNow(0);
    Object* holder = world.findActive("Holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->tag(), "Player");
    EXPECT_EQ(holder->layer(), 31);
    EXPECT_EQ(holder->transform().position(), Vec3(1, 2, 3));
    EXPECT_NEAR(glm::length(holder->transform().forward() - Vec3(1, 0, 0)), 0.f, 1e-5);
    EXPECT_EQ(holder->transform().localScale(), Vec3(2, 2, 2));
    auto* p = holder->get<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "hi");
    EXPECT_EQ(p->offset, Vec3(0, 1, 0));
    ASSERT_TRUE(p->target);
    EXPECT_EQ(p->target->path(), "Other/Child");
    ASSERT_EQ(p->targets.size(), 2u);
    EXPECT_EQ(p->targets[0]->name(), "Other");
    EXPECT_EQ(p->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(p->target->activeInHierarchy()) << "a child of an inactive object";
    EXPECT_EQ(p->target->parent()->layer(), 0);
    EXPECT_TRUE(p->enabled());
    EXPECT_FALSE(holder->getAll<Probe>().back()->enabled());
}

TEST_F(SceneFiles, ErrorsNameFileObjectAndField) {
    struct Case {
        std::string scene;
        std::vector<std::string> mentions;
    };
    const Case cases[] = {
        {R"({"objects": [ {"name": "A"}, )", {"First.json", "not valid JSON"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         {"First.json", "\"A\"", "unknown component type \"Nope\""}},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "speeed": 1}]}]}]})",
         {"\"A/B\"", "Probe.speeed", "unknown field"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": "seven"}]}]})",
         {"\"A\"", "Probe.count", "whole number"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "Nowhere/X"}]}]})",
         {"\"A\"", "Probe.target", "Nowhere/X"}},
        {R"({"objects": [{"name": "A", "colour": 3}]})", {"\"A\"", "colour", "unknown object key"}},
        {R"({"objects": [{"name": "A", "layer": 32}]})",
         {"object \"A\": field \"layer\": a layer is 0 to 31"}},
        {R"({"objects": [{"name": "A", "layer": -1}]})", {"field \"layer\": a layer is 0 to 31"}},
        // Each object key named where its value is of the wrong kind.
        {R"({"objects": [3]})", {"object \"?\": an object must be a JSON object"}},
        {R"({"objects": [{"name": "A", "children": [{"tag": "x"}]}]})",
         {"object \"A/?\": an object needs a \"name\" text"}},
        {R"({"objects": [{"name": "A", "tag": 3}]})", {"object \"A\": field \"tag\""}},
        {R"({"objects": [{"name": "A", "layer": "top"}]})", {"object \"A\": field \"layer\""}},
        {R"({"objects": [{"name": "A", "position": 1}]})", {"object \"A\": field \"position\""}},
        {R"({"objects": [{"name": "A", "rotation": [0, 1]}]})",
         {"object \"A\": field \"rotation\""}},
        {R"({"objects": [{"name": "A", "scale": "big"}]})", {"object \"A\": field \"scale\""}},
        {R"({"objects": [{"name": "A", "components": {}}]})",
         {"object \"A\": field \"components\": expected a list"}},
        {R"({"objects": [{"name": "A", "children": 3}]})",
         {"object \"A\": field \"children\": expected a list"}},
        {R"({"objects": [{"name": "A", "active": 1}]})", {"object \"A\": field \"active\""}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 1}, {"count": 2}]}]})",
         {"object \"A\": field \"components\": a component needs a \"type\" text"}},
        {R"({"stuff": []})", {"First.json", "objects"}},
        // Numbers beyond what any field means, which only break the libraries they reach.
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 1e10}]}]})",
         {"\"A\"", "Probe.count", "whole number"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 4294967296}]}]})",
         {"\"A\"", "Probe.count", "4294967296 is out of range"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": -2e6}]}]})",
         {"\"A\"", "Probe.speed", "out of range"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "offset": [0, 1e300, 0]}]}]})",
         {"\"A\"", "Probe.offset", "out of range"}},
        {R"({"objects": [{"name": "A", "scale": [1e20, 1, 1]}]})",
         {"\"A\"", "scale", "out of range"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": 1e999}]}]})",
         {"First.json: field \"speed\": number overflow"}},
        {R"({"objects": [{"name": "A", "children": )" + std::string(100, '[') +
             std::string(100, ']') + "}]}",
         {"First.json: nested deeper than 64 levels"}},
    };
    for (const Case& c : cases) {
        const std::string error = loadError(c.scene);
        ASSERT_FALSE(error.empty()) << c.scene;
        for (const std::string& m : c.mentions) {
            EXPECT_NE(error.find(m), std::string::npos) << "'" << error << "' lacks " << m;
        }
    }
}

TEST_F(SceneFiles, EveryObjectIsCreatedBeforeAnyStarts) {
    write("scenes/First.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Journaled"}]},
        {"name": "B", "components": [{"type": "Journaled"}]}]})");
    World world;
    SceneManager scenes(world, root_);
    scenes.loadNow(0);
    world.frame(0.016f);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"A:create", "B:create", "A:start", "B:start"}));
}

TEST_F(SceneFiles, LoadsTakeEffectAtTheEndOfTheFrameAndNotify) {
    World world;
    SceneManager scenes(world, root_);
    std::vector<std::string> loaded;
    scenes.subscribeLoaded(this, [&](const SceneInfo& s) {
        loaded.push_back(s.name + "#" + std::to_string(s.buildIndex));
    });
    scenes.loadNow(0);
    EXPECT_EQ(loaded, (std::vector<std::string>{"First#0"}));

    scenes.loadScene("Second");
    EXPECT_NE(world.findActive("A"), nullptr) << "nothing changes before the frame ends";
    EXPECT_EQ(scenes.activeScene().name, "First");
    world.frame(0.016f);
    EXPECT_EQ(world.findActive("A"), nullptr);
    EXPECT_NE(world.findActive("B"), nullptr);
    EXPECT_EQ(scenes.activeScene().buildIndex, 1);
    EXPECT_EQ(loaded.back(), "Second#1");

    scenes.loadScene(0);
    world.frame(0.016f);
    EXPECT_EQ(scenes.activeScene().name, "First");
    scenes.unsubscribeLoaded(this);
    scenes.loadScene(1);
    world.frame(0.016f);
    EXPECT_EQ(loaded.size(), 3u);
}

TEST_F(SceneFiles, UnknownScenesAreRefused) {
    World world;
    SceneManager scenes(world, root_);
    scenes.loadNow(0);
    scenes.loadScene("second");  // names are case-sensitive
    scenes.loadScene(7);
    EXPECT_FALSE(scenes.loadPending());
}

TEST_F(SceneFiles, ObjectsKeptAcrossLoadsSurvive) {
    World world;
    SceneManager scenes(world, root_);
    scenes.loadNow(0);
    Object* a = world.findActive("A");
    world.keepAcrossLoads(*a);
    Ref<Object> kept = a->ref();
    scenes.loadScene(1);
    world.frame(0.016f);
    EXPECT_TRUE(kept);
    EXPECT_NE(world.findActive("B"), nullptr);
}

TEST_F(SceneFiles, TemplatesAreMadeAtAPlace) {
    write("templates/Meat.json", R"({"object": {"name": "Meat", "tag": "Meat",
        "children": [{"name": "Piece"}], "components": [{"type": "Probe", "target": "Meat/Piece"}]}})");
    write("templates/Broken.json",
          R"({"object": {"name": "X", "components": [{"type": "Nope"}]}})");
    World world;
    SceneManager scenes(world, root_);
    scenes.loadNow(0);
    Object* meat = scenes.instantiate("Meat", Vec3(4, 0, 2), identityRotation());
    ASSERT_NE(meat, nullptr);
    EXPECT_EQ(meat->transform().position(), Vec3(4, 0, 2));
    EXPECT_EQ(meat->get<Probe>()->target.get(), meat->child(0));
    EXPECT_EQ(scenes.instantiate("NoSuchThing", Vec3(0), identityRotation()), nullptr);
    EXPECT_FALSE(scenes.hasTemplate("../scenes/First")) << "templates come from templates/ only";
    EXPECT_EQ(scenes.instantiate("../scenes/First", Vec3(0), identityRotation()), nullptr);
    EXPECT_THROW(scenes.instantiate("Broken", Vec3(0), identityRotation()), SceneError);
    EXPECT_EQ(meat->scene(), world.activeScene()) << "a template instance belongs to the scene";
}

}  // namespace
}  // namespace stripes
