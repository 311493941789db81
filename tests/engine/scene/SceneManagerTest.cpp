/*
 * Checks how scene and template JSON becomes live objects in a World. A load runs at once with
 * loadNow or at the end of a frame with loadScene, and prepare can read the file beforehand on a
 * worker thread. Each test writes its JSON under a scratch folder, builds a World and then a
 * SceneManager over it, loads, and looks at what the world holds. The component types used in the
 * JSON have to be registered first, because scene data names them by text. The journal, the type
 * registry and the bundle cache are global, so tests clear the journal and compare bundle counts
 * by difference.
 */
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "tests/support/ScratchDir.h"

namespace stripes {

// An asset that scene fields name by a word: made by whoever asks first, shared while in use,
// and noting on which thread it was made (so a test sees the read ahead do it).
struct Bundle {
    std::string name;
    std::thread::id madeOn;
};

namespace {
// Guards the map and the counter, since bundle() is called from the read ahead's worker as well as
// from the thread that builds a scene.
std::mutex g_bundlesLock;
// The entries are weak, so the cache keeps no bundle alive: once its last user lets go, the next
// request for that name makes a new one and counts it again.
std::map<std::string, std::weak_ptr<const Bundle>> g_bundles;
int g_bundlesMade = 0;

std::shared_ptr<const Bundle> bundle(const std::string& name) {
    std::lock_guard lock(g_bundlesLock);
    // For a name not seen before, operator[] adds an empty entry. Its lock() gives null just as an
    // expired entry does, so both cases go on to make the bundle.
    if (auto b = g_bundles[name].lock())
        return b;
    ++g_bundlesMade;
    auto b = std::make_shared<const Bundle>(Bundle{name, std::this_thread::get_id()});
    g_bundles[name] = b;
    return b;
}
}  // namespace

// Lets a component field of this type be set from scene data. read fills the field, while
// readAhead makes the same bundle earlier and hands it back as an untyped owner. Because the cache
// is weak, that owner must be held until read asks for the name, or the bundle would be made a
// second time.
template <>
struct FieldCodec<std::shared_ptr<const Bundle>> {
    static void read(const Json& j, std::shared_ptr<const Bundle>& out, LoadContext& ctx) {
        if (!j.is_string())
            ctx.fail("expected a bundle name");
        out = bundle(j.get<std::string>());
    }
    static std::shared_ptr<const void> readAhead(const Json& j, const std::string&) {
        // A value of the wrong kind gives null here instead of an error. The failure is left to
        // read, which has a context to report through, so a file read ahead fails with the same
        // message as one read at its load.
        return j.is_string() ? bundle(j.get<std::string>()) : nullptr;
    }
};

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
    // Null in a plain Probe, so note() writes nothing; Journaled points it at g_journal.
    std::vector<std::string>* journal = nullptr;

    void onCreate() override { note("create"); }
    void onStart() override { note("start"); }
    // Writes entries such as "A:create", with the object's name first, so the order across several
    // objects can be checked in one list.
    void note(const std::string& what) {
        if (journal)
            journal->push_back(object().name() + ":" + what);
    }
    // Does nothing; it gives registerProbe a method to register as an op.
    void Ping() {}
};

// Global because Journaled is built without arguments and so cannot be handed a list. SetUp
// empties it, and a test that compares two runs must empty it between them.
std::vector<std::string> g_journal;

struct Journaled : Probe {
    // Set in the constructor so that the pointer is in place before onCreate runs.
    Journaled() { journal = &g_journal; }
};

struct Packed : Behaviour {
    std::shared_ptr<const Bundle> bundle;
};

// Runs before every test, so the same names are added to the one global registry again each time.
// The strings given here are the ones the scene texts use for "type" and for field keys, so a
// rename has to be made in both places.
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
    TypeRegistry::global().add<Packed>("Packed").field("bundle", &Packed::bundle);
}

// Gives each test two small scenes, A in First and B in Second, which it may overwrite before
// loading. Worlds and managers are local to the test bodies, so they are gone before the folder
// is.
class SceneFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        registerProbe();
        g_journal.clear();
        fs::create_directories(root_ / "scenes");
        fs::create_directories(root_ / "templates");
        // The position in this list is the build index: First is 0 and Second is 1.
        write("scenes/build.json", R"({"scenes": ["First", "Second"]})");
        write("scenes/First.json", R"({"objects": [{"name": "A"}]})");
        write("scenes/Second.json", R"({"objects": [{"name": "B"}]})");
    }
    void write(const std::string& rel, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be loaded straight away.
        std::ofstream(root_ / rel) << text;
    }
    // Loads the text as scene 0 in a world of its own and returns the error message, or an empty
    // string if the load went through. The text stays in First.json afterwards, which the test of
    // broken files read ahead relies on.
    std::string loadError(const std::string& sceneText) {
        write("scenes/First.json", sceneText);
        World world;
        SceneManager scenes(world, root_);
        try {
            scenes.loadNow(0);
        } catch (const SceneError& e) {
            // The world is new, so any root found here could only come from the load that failed.
            EXPECT_TRUE(world.roots().empty()) << "nothing is half loaded";
            return e.what();
        }
        return "";
    }

    const test::ScratchDir root_{"scene"};
};

TEST_F(SceneFiles, FieldsOfEveryKindAreSet) {
    // Holder refers to Other and Other/Child, which come later in the text, so references can only
    // be resolved once the objects of the whole scene exist. Layers 31 and 0 are the two ends of
    // the allowed range.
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
    // With a turn of 90 about the second axis, forward lies along +X. The distance is compared
    // with a tolerance because the rotated vector carries rounding.
    EXPECT_NEAR(glm::length(holder->transform().forward() - Vec3(1, 0, 0)), 0.f, 1e-5);
    EXPECT_EQ(holder->transform().localScale(), Vec3(2, 2, 2));
    auto* p = holder->get<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "hi");
    EXPECT_EQ(p->offset, Vec3(0, 1, 0));
    // Other is inactive, so its child is reached through the reference and not through findActive.
    ASSERT_TRUE(p->target);
    EXPECT_EQ(p->target->path(), "Other/Child");
    ASSERT_EQ(p->targets.size(), 2u);
    EXPECT_EQ(p->targets[0]->name(), "Other");
    EXPECT_EQ(p->names, (std::vector<std::string>{"a", "b"}));
    // Child has no "active" key of its own; it is off only because its parent is.
    EXPECT_FALSE(p->target->activeInHierarchy()) << "a child of an inactive object";
    EXPECT_EQ(p->target->parent()->layer(), 0);
    EXPECT_TRUE(p->enabled());
    // Holder carries two Probes. get returned the first in file order, and the one with "enabled":
    // false is the last of getAll.
    EXPECT_FALSE(holder->getAll<Probe>().back()->enabled());
}

TEST_F(SceneFiles, ErrorsNameFileObjectAndField) {
    // A broken scene and the pieces its message must contain. The pieces are looked for one by
    // one, so their order and the words around them are free.
    struct Case {
        std::string scene;
        std::vector<std::string> mentions;
    };
    // Nested objects are reported by path, as in "A/B", and one without a usable name as "?". Some
    // cases sit at a limit: layer 31 loads in the test above while 32 fails here, and 4294967296
    // is 2 to the power 32, which would turn into 0 if it were cut to 32 bits. 1e999 is too large
    // even for a double, so it already fails as the text is parsed. The last case nests 100 lists
    // against a limit of 64.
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
        // An empty message means the scene loaded, so there is nothing to search. The test stops
        // here and prints the text that should have failed.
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
    // The journal is read only after a frame, so this fixes the order across the two objects: both
    // creates come before either start, each in file order.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"A:create", "B:create", "A:start", "B:start"}));
}

TEST_F(SceneFiles, LoadsTakeEffectAtTheEndOfTheFrameAndNotify) {
    World world;
    SceneManager scenes(world, root_);
    std::vector<std::string> loaded;
    // The address of the test serves as the subscriber's key; unsubscribeLoaded takes the same
    // pointer.
    scenes.subscribeLoaded(this, [&](const SceneInfo& s) {
        loaded.push_back(s.name + "#" + std::to_string(s.buildIndex));
    });
    scenes.loadNow(0);
    EXPECT_EQ(loaded, (std::vector<std::string>{"First#0"}));

    // loadScene only records the request. A is still found and First is still active until frame()
    // makes the swap. The scene can be given by name, as here, or by build index, as below.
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
    // The three entries are First#0, Second#1 and First#0 again. The fourth load comes after
    // unsubscribing, so it adds none.
    EXPECT_EQ(loaded.size(), 3u);
}

TEST_F(SceneFiles, UnknownScenesAreRefused) {
    World world;
    SceneManager scenes(world, root_);
    scenes.loadNow(0);
    scenes.loadScene("second");  // names are case-sensitive
    scenes.loadScene(7);
    // The build list holds "Second" and the indexes 0 and 1, so neither request matches and
    // neither may be left waiting for the end of a frame.
    EXPECT_FALSE(scenes.loadPending());
}

TEST_F(SceneFiles, ObjectsKeptAcrossLoadsSurvive) {
    World world;
    SceneManager scenes(world, root_);
    scenes.loadNow(0);
    Object* a = world.findActive("A");
    world.keepAcrossLoads(*a);
    // The Ref can be tested after the load even if the object were gone; the raw pointer could
    // not.
    Ref<Object> kept = a->ref();
    scenes.loadScene(1);
    world.frame(0.016f);
    EXPECT_TRUE(kept);
    EXPECT_NE(world.findActive("B"), nullptr);
}

TEST_F(SceneFiles, TemplatesAreMadeAtAPlace) {
    // A template file holds a single "object" where a scene holds a list of "objects". The target
    // path starts at the template's own root, and must lead to the child of the instance just
    // made.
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
    // A name without a file gives null, while a file that is present but broken throws SceneError,
    // as the last case shows. A caller has to be ready for both.
    EXPECT_EQ(scenes.instantiate("NoSuchThing", Vec3(0), identityRotation()), nullptr);
    // From templates/ this path would lead to scenes/First.json, which exists, so the name itself
    // is what gets refused.
    EXPECT_FALSE(scenes.hasTemplate("../scenes/First")) << "templates come from templates/ only";
    EXPECT_EQ(scenes.instantiate("../scenes/First", Vec3(0), identityRotation()), nullptr);
    EXPECT_THROW(scenes.instantiate("Broken", Vec3(0), identityRotation()), SceneError);
    EXPECT_EQ(meat->scene(), world.activeScene()) << "a template instance belongs to the scene";
}

// Reading ahead: a loading screen has the next scene read on a worker thread; the load then
// only builds it, in the same frame and with the same result as a load that reads the file.

const char* const kRichScene = R"({"objects": [
    {"name": "A", "tag": "Player", "components": [
        {"type": "Journaled"}, {"type": "Probe", "count": 3, "label": "x", "target": "B/C"}],
     "children": [{"name": "A1", "active": false, "components": [{"type": "Journaled"}]}]},
    {"name": "B", "position": [1, 2, 3], "children": [
        {"name": "C", "layer": 4, "components": [
            {"type": "Journaled"}, {"type": "Probe", "targets": ["A", "B"], "enabled": false},
            {"type": "Packed", "bundle": "rocks"}]}]}]})";

// Waits for the worker (a guard against a hang, not a measure of speed).
void awaitReadAhead(const SceneManager& scenes, int buildIndex) {
    // Polls once a millisecond for up to 30 seconds. The steady clock is used because a change of
    // the system time does not move it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!scenes.prepared(buildIndex) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A fatal assertion in a helper returns only from the helper, so after a timeout the calling
    // test is marked as failed but carries on.
    ASSERT_TRUE(scenes.prepared(buildIndex)) << "the read ahead never finished";
}

// What a player or a behaviour could tell of a world: its objects in order with their
// state and components, what ran in which order, and the scene-loaded notifications.
std::vector<std::string> describe(World& world) {
    std::vector<std::string> lines;
    // A std::function lets the lambda call itself through the captured name. Each object is
    // written before its children, so the lines follow the order of the hierarchy.
    std::function<void(Object&)> visit = [&](Object& o) {
        std::string line = o.path() + " tag " + o.tag() + " layer " + std::to_string(o.layer()) +
                           (o.activeSelf() ? " on" : " off");
        const Vec3 p = o.transform().position();
        line +=
            " at " + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
        for (auto& c : o.components()) {
            // The name is looked up by the dynamic type, so a Journaled is listed under its own
            // name although it is also a Probe.
            line += " " + TypeRegistry::global().find(typeid(*c))->name;
            line += c->enabled() ? "" : "(off)";
            // The cast matches Journaled too. With its fields untouched it adds "[0  -]": a count
            // of 0, an empty label and no target.
            if (auto* probe = dynamic_cast<Probe*>(c.get())) {
                line += "[" + std::to_string(probe->count) + " " + probe->label + " " +
                        (probe->target ? probe->target->path() : "-");
                for (auto& t : probe->targets)
                    line += " " + t->path();
                line += "]";
            }
            if (auto* packed = dynamic_cast<Packed*>(c.get()))
                line += "[" + (packed->bundle ? packed->bundle->name : "-") + "]";
        }
        lines.push_back(line);
        for (auto& child : o.children())
            visit(*child);
    };
    for (auto& root : world.roots()) {
        // Roots marked as destroyed can still be in the list; they are skipped so that leftovers
        // of an earlier scene do not count as a difference.
        if (!root->destroyed())
            visit(*root);
    }
    // The journal is global and not tied to this world, so a caller must have cleared it before
    // the run being described.
    for (const std::string& j : g_journal)
        lines.push_back("ran " + j);
    return lines;
}

TEST_F(SceneFiles, AReadAheadSceneLoadsAsAReadOne) {
    write("scenes/Second.json", kRichScene);
    // Indexed by the loop's bool: 0 holds the run that reads the file at the load, 1 the run that
    // reads it ahead.
    std::vector<std::string> worlds[2];
    for (bool ahead : {false, true}) {
        g_journal.clear();
        World world;
        SceneManager scenes(world, root_);
        std::vector<std::string> loaded;
        scenes.subscribeLoaded(this, [&](const SceneInfo& s) { loaded.push_back(s.name); });
        scenes.loadNow(0);
        if (ahead) {
            scenes.prepare(1);
            awaitReadAhead(scenes, 1);
        }
        scenes.loadScene(1);
        world.frame(0.016f);
        EXPECT_EQ(scenes.activeScene().name, "Second") << "at the end of the frame that asked";
        EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Second"})) << "notified once";
        // The new objects are made at the end of the previous frame. One more frame lets their
        // starts reach the journal before the world is described.
        world.frame(0.016f);
        worlds[ahead] = describe(world);
    }
    EXPECT_EQ(worlds[true], worlds[false]);
    EXPECT_EQ(worlds[false].back(), "ran C:start") << "created, then started, in scene order";
}

TEST_F(SceneFiles, AReadAheadReadsTheAssetsFieldsNameOffTheMainThread) {
    write("scenes/Second.json", kRichScene);
    World world;
    SceneManager scenes(world, root_);
    scenes.loadNow(0);
    // The count runs over the whole process, so only the difference across this test means
    // anything.
    const int madeBefore = g_bundlesMade;
    scenes.prepare(1);
    awaitReadAhead(scenes, 1);
    // "rocks" sits on C, a child of B, so the read ahead has to go down into children to find it.
    EXPECT_EQ(g_bundlesMade, madeBefore + 1) << "the bundle of the nested object, read ahead";
    scenes.loadNow(1);
    // The load asks for the same name through read and finds the bundle in the cache, which
    // requires that what was read ahead is still held at that moment.
    EXPECT_EQ(g_bundlesMade, madeBefore + 1) << "the load finds it ready";
    const Packed* packed = world.findByPath("B/C")->get<Packed>();
    ASSERT_TRUE(packed && packed->bundle);
    // This thread runs loadNow, so a bundle made by the load itself would carry this thread's id.
    EXPECT_NE(packed->bundle->madeOn, std::this_thread::get_id());
}

TEST_F(SceneFiles, OnlyScenesOfTheBuildOrderAreReadAhead) {
    World world;
    SceneManager scenes(world, root_);
    // The valid indexes are 0 and 1, so -1 and 2 lie just outside on either side and 7 lies well
    // beyond.
    for (int index : {-1, 2, 7}) {
        scenes.prepare(index);
        EXPECT_FALSE(scenes.prepared(index)) << index;
    }
}

TEST_F(SceneFiles, AFileEditedAfterItsReadAheadIsReadAgain) {
    World world;
    SceneManager scenes(world, root_);
    scenes.loadNow(0);
    scenes.prepare(1);
    awaitReadAhead(scenes, 1);
    // Written once the worker has finished, so what it read is now out of date. The load must take
    // the file as it stands, with Edited and without B.
    write("scenes/Second.json", R"({"objects": [{"name": "Edited"}]})");
    scenes.loadNow(1);
    EXPECT_NE(world.findActive("Edited"), nullptr);
    EXPECT_EQ(world.findActive("B"), nullptr);

    // The loaded scene stays read for a reload, and an edit shows there too.
    write("scenes/Second.json", R"({"objects": [{"name": "Again"}]})");
    scenes.loadNow(1);
    EXPECT_NE(world.findActive("Again"), nullptr);
}

TEST_F(SceneFiles, ABrokenFileReadAheadFailsItsLoadAsAReadOneDoes) {
    // The texts fail at different points: parsing, an unknown type, no "objects" list, an asset
    // field of the wrong kind, and a component without a type. For the number given as a bundle,
    // readAhead returns null and the error comes from read.
    const std::string broken[] = {
        R"({"objects": [ {"name": "A"}, )",
        R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
        R"({"stuff": []})",
        R"({"objects": [{"name": "A", "components": [{"type": "Packed", "bundle": 7}]}]})",
        R"({"objects": [{"name": "A", "components": [{"bundle": "rocks"}]}]})",
    };
    for (const std::string& text : broken) {
        // A plain load supplies the expected message and leaves the same text in First.json, so
        // prepare(0) below reads the very file that has just failed.
        const std::string expected = loadError(text);
        ASSERT_FALSE(expected.empty()) << text;
        World world;
        SceneManager scenes(world, root_);
        write("scenes/Second.json", R"({"objects": [{"name": "B"}]})");
        // Puts B in the world first, so there is a scene whose survival can be checked after the
        // failed load.
        scenes.loadNow(1);
        scenes.prepare(0);
        // This wait ends only if prepared() also turns true for a file that cannot be loaded; the
        // error itself is held back until loadNow.
        awaitReadAhead(scenes, 0);
        try {
            scenes.loadNow(0);
            ADD_FAILURE() << "no error for " << text;
        } catch (const SceneError& e) {
            EXPECT_EQ(e.what(), expected);
        }
        EXPECT_NE(world.findActive("B"), nullptr) << "the scene that asked stays";
        EXPECT_EQ(world.roots().size(), 1u) << "nothing is half loaded";
    }
}

TEST_F(SceneFiles, ABadSceneAskedForDuringPlayIsAWarningAndPlayGoesOn) {
    write("scenes/Second.json",
          R"({"objects": [{"name": "B", "components": [{"type": "Nope"}]}]})");
    World world;
    SceneManager scenes(world, root_);
    int notified = 0;
    scenes.subscribeLoaded(this, [&](const SceneInfo&) { ++notified; });
    scenes.loadNow(0);
    for (bool ahead : {false, true}) {
        // Made anew in each pass, so the second pass cannot be satisfied by the warning of the
        // first.
        LogCapture log;
        if (ahead) {
            scenes.prepare(1);
            awaitReadAhead(scenes, 1);
        }
        scenes.loadScene(1);
        // The load runs inside frame(), where the code that asked can no longer catch anything, so
        // the error must end up in the log and not leave as an exception.
        world.frame(0.016f);
        EXPECT_TRUE(log.containsPart("Second.json: object \"B\"")) << ahead;
        EXPECT_TRUE(log.containsPart("unknown component type \"Nope\"; the scene was not loaded"));
        EXPECT_EQ(scenes.activeScene().name, "First");
        EXPECT_NE(world.findActive("A"), nullptr);
        // The one notification is from loading First; the two failed loads add none.
        EXPECT_EQ(notified, 1);
        EXPECT_FALSE(scenes.loadPending());
    }
}

// A scene large enough that its read is still under way when the next call comes.
std::string largeScene() {
    std::string text = R"({"objects": [)";
    // The names run from N0 to N7999, so finding N7999 later shows that the list was built to its
    // end. The comma is put before each entry except the first.
    for (int i = 0; i < 8000; ++i) {
        text += (i ? "," : "") + std::string(R"({"name": "N)") + std::to_string(i) +
                R"(", "position": [1, 2, 3], "components": [{"type": "Probe", "count": 1}]})";
    }
    return text + "]}";
}

TEST_F(SceneFiles, AnotherLoadDuringAReadAheadReplacesItCleanly) {
    write("scenes/Second.json", largeScene());
    World world;
    SceneManager scenes(world, root_);
    scenes.loadNow(0);
    scenes.prepare(1);
    // First is already loaded and is now changed, so the load below must show Other and not what
    // was read for the first load.
    write("scenes/First.json", R"({"objects": [{"name": "Other"}]})");
    scenes.loadScene(0);
    world.frame(0.016f);
    EXPECT_NE(world.findActive("Other"), nullptr);
    EXPECT_FALSE(scenes.prepared(1)) << "the read ahead of a scene not taken is dropped";
    // Dropping the read ahead must not spoil a later load: the scene is read again and comes out
    // whole.
    scenes.loadNow(1);
    EXPECT_NE(world.findActive("N7999"), nullptr);
}

TEST_F(SceneFiles, ALoadDuringItsReadAheadWaitsForIt) {
    write("scenes/Second.json", largeScene());
    World world;
    SceneManager scenes(world, root_);
    scenes.loadNow(0);
    scenes.prepare(1);
    // There is no wait between the two calls, so the worker may still be reading. The load has to
    // give the complete scene all the same.
    scenes.loadNow(1);
    EXPECT_NE(world.findActive("N7999"), nullptr);
}

TEST_F(SceneFiles, EndingDuringAReadAheadWaitsForItSafely) {
    write("scenes/Second.json", largeScene());
    // Repeated because the point the worker has reached when the manager goes differs from run to
    // run.
    for (int i = 0; i < 3; ++i) {
        World world;
        // Held by pointer so that the manager can be ended at a chosen moment, while the world it
        // refers to is still alive.
        auto scenes = std::make_unique<SceneManager>(world, root_);
        scenes->loadNow(0);
        scenes->prepare(1);
        scenes->prepare(0);  // queued behind it
        scenes.reset();      // the scene manager goes while the worker reads, then the world
    }
    // Getting here without a crash or a hang is the whole result.
    SUCCEED();
}

}  // namespace
}  // namespace stripes
