// The type table and the reading of scene fields: good values land in the members, a wrong
// kind of value or a dangling path stops the load with a message naming file, object, field.
#include <gtest/gtest.h>

#include "engine/core/FieldCodec.h"
#include "engine/core/JsonFile.h"
#include "engine/core/TypeBuilder.h"
#include "tests/engine/core/CoreWorld.h"

namespace stripes::test {
namespace {

// Registers one behaviour under a name, finds it again by name and by class, and feeds JSON values
// to its members through the readers kept for its fields. The fixture builds a small tree of
// objects and a LoadContext; read() notes the field in the context, reads its value, and resolves
// references once the fields are done. The place noted in the context is what lets an error name
// the file, object and field. The registry is global and outlives a test, while the fixture
// registers anew for each one, so repeated registration has to be harmless.
enum class Mood { Calm = 0, Angry = 4 };

// The starting values differ from those the good-values test reads, so a value that did not land
// shows up.
class Tunable : public Behaviour {
  public:
    int count = 0;
    // One byte holds 0 to 255; 256 and -1 must be refused, not wrapped round to 0 and 255.
    std::uint8_t alpha = 0;
    float speed = 0;
    bool chase = false;
    std::string clip;
    Vec3 start{0.f};
    std::vector<int> levels;
    // Scenes give the number, so 4 means Angry; the text "Angry" is an error.
    Mood mood = Mood::Calm;
    Ref<Object> target;
    // The scene gives an object's path, and the reference takes that object's Recorder. An object
    // without one is an error.
    Ref<Recorder> partner;
};

// Ties a name in the scene text to a member pointer; the member's C++ type settles which JSON
// values the field accepts.
void registerTunable() {
    TypeRegistry::global()
        .add<Tunable>("Tunable")
        .field("count", &Tunable::count)
        .field("alpha", &Tunable::alpha)
        .field("speed", &Tunable::speed)
        .field("chase", &Tunable::chase)
        .field("clip", &Tunable::clip)
        .field("start", &Tunable::start)
        .field("levels", &Tunable::levels)
        .field("mood", &Tunable::mood)
        .field("target", &Tunable::target)
        .field("partner", &Tunable::partner);
}

class TypeTable : public CoreWorld {
  protected:
    TypeTable() {
        registerTunable();
        // The tree is Root with the Tunable, Root/Buddy with a Recorder, and Root/Buddy/Plain
        // without one, which serves the case of a missing component.
        Object& root = world.create("Root");
        thing = &root;
        tunable = &root.add<Tunable>();
        Object& buddy = object("Buddy", &root);
        world.create("Plain", &buddy);
        // Paths are looked up from the roots given to the context, so "Root/Buddy" needs this.
        ctx.addRoot(&root);
    }
    // Reads fields as a scene file would, then resolves the references.
    void read(const Json& fields) {
        const TypeInfo* info = TypeRegistry::global().find("Tunable");
        // A failed ASSERT leaves read() alone and the calling test goes on, so a failure here can
        // be followed by others.
        ASSERT_NE(info, nullptr);
        for (auto& [name, value] : fields.items()) {
            // Noted before the value is read, since the read may throw and its message takes the
            // names from here.
            ctx.at("Root", name);
            auto it = info->fields.find(name);
            ASSERT_NE(it, info->fields.end()) << name;
            it->second.read(*tunable, value, ctx);
        }
        // References wait until the fields are read, so a path error comes from this call rather
        // than from the reader.
        ctx.resolveAll();
    }
    // This file name opens the messages expected in BadFields.
    LoadContext ctx{world, "scenes/Level.json"};
    Object* thing = nullptr;
    Tunable* tunable = nullptr;
};

TEST_F(TypeTable, GoodValuesLandInTheMembers) {
    // 255 is the largest value alpha can hold, and the whole number 2 is accepted for a float.
    read(Json::parse(R"({"count": 3, "alpha": 255, "speed": 2, "chase": true, "clip": "run",
                         "start": [1, 2.5, -3], "levels": [1, 3], "mood": 4,
                         "target": "Root/Buddy/Plain", "partner": "Root/Buddy"})"));
    EXPECT_EQ(tunable->count, 3);
    EXPECT_EQ(tunable->alpha, 255);
    EXPECT_FLOAT_EQ(tunable->speed, 2.f);
    EXPECT_TRUE(tunable->chase);
    EXPECT_EQ(tunable->clip, "run");
    EXPECT_EQ(tunable->start, Vec3(1, 2.5f, -3));
    EXPECT_EQ(tunable->levels, (std::vector<int>{1, 3}));
    EXPECT_EQ(tunable->mood, Mood::Angry);
    EXPECT_EQ(tunable->target.get(), thing->findChild("Buddy")->findChild("Plain"));
    EXPECT_EQ(tunable->partner.get(), thing->findChild("Buddy")->get<Recorder>());
}

TEST_F(TypeTable, NullClearsAReference) {
    // Fills both references first; they start out empty, so without this the null would have
    // nothing to clear.
    read(Json::parse(R"({"target": "Root", "partner": "Root/Buddy"})"));
    read(Json::parse(R"({"target": null, "partner": null})"));
    EXPECT_FALSE(tunable->target);
    EXPECT_FALSE(tunable->partner);
}

struct BadField {
    const char* name;
    const char* json;
    // The whole text of the exception, compared exactly, so changing the wording of an error means
    // changing it here.
    const char* message;
};

class BadFields : public TypeTable, public ::testing::WithParamInterface<BadField> {};

TEST_P(BadFields, StopTheLoadNamingFileObjectAndField) {
    // Written out as a try block because the message is compared as well as the type. FAIL covers
    // a value that is accepted, and another type of exception escapes and fails the test.
    try {
        read(Json::parse(GetParam().json));
        FAIL() << "accepted";
    } catch (const SceneError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// Range is judged by the member's type: 3000000000 is whole but above the 2147483647 of a 32-bit
// int. A list is checked element by element, so one wrong element refuses it, with the message for
// its element type.
INSTANTIATE_TEST_SUITE_P(
    Values, BadFields,
    ::testing::Values(
        BadField{"fraction_for_a_whole_number", R"({"count": 2.5})",
                 R"(scenes/Level.json: object "Root": field "count": expected a whole number)"},
        BadField{"too_large_for_a_whole_number", R"({"count": 3000000000})",
                 R"(scenes/Level.json: object "Root": field "count": 3000000000 is out of range)"},
        BadField{"too_large_for_a_small_whole_number", R"({"alpha": 256})",
                 R"(scenes/Level.json: object "Root": field "alpha": 256 is out of range)"},
        BadField{"negative_for_an_unsigned_number", R"({"alpha": -1})",
                 R"(scenes/Level.json: object "Root": field "alpha": -1 is out of range)"},
        BadField{"text_for_a_number", R"({"speed": "fast"})",
                 R"(scenes/Level.json: object "Root": field "speed": expected a number)"},
        BadField{"number_for_a_flag", R"({"chase": 1})",
                 R"(scenes/Level.json: object "Root": field "chase": expected true or false)"},
        BadField{"number_for_a_text", R"({"clip": 3})",
                 R"(scenes/Level.json: object "Root": field "clip": expected a text)"},
        BadField{
            "two_numbers_for_a_place", R"({"start": [1, 2]})",
            R"(scenes/Level.json: object "Root": field "start": expected three numbers [x, y, z])"},
        BadField{
            "text_first_in_a_place", R"({"start": ["a", 2, 3]})",
            R"(scenes/Level.json: object "Root": field "start": expected three numbers [x, y, z])"},
        BadField{"bad_element_of_a_list", R"({"levels": [1, "two"]})",
                 R"(scenes/Level.json: object "Root": field "levels": expected a whole number)"},
        BadField{"single_value_for_a_list", R"({"levels": 1})",
                 R"(scenes/Level.json: object "Root": field "levels": expected a list)"},
        BadField{"text_for_an_enum", R"({"mood": "Angry"})",
                 R"(scenes/Level.json: object "Root": field "mood": expected a whole number)"},
        BadField{"number_for_a_path", R"({"target": 5})",
                 R"(scenes/Level.json: object "Root": field "target": expected an object path)"},
        // A dangling path is found once every object exists, and still names its own field.
        BadField{
            "dangling_path", R"({"target": "Root/Nobody", "count": 1})",
            R"(scenes/Level.json: object "Root": field "target": no object at path "Root/Nobody")"},
        BadField{
            "dangling_deeper_path", R"({"target": "Root/Buddy/Plain/Deeper"})",
            R"(scenes/Level.json: object "Root": field "target": no object at path "Root/Buddy/Plain/Deeper")"},
        BadField{
            "object_without_the_component", R"({"partner": "Root/Buddy/Plain"})",
            R"(scenes/Level.json: object "Root": field "partner": object "Root/Buddy/Plain" has no such component)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TypeTable, TypesAreFoundByNameAndByClassAndMade) {
    const TypeInfo* byName = TypeRegistry::global().find("Tunable");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(TypeRegistry::global().find(typeid(Tunable)), byName);
    EXPECT_EQ(tunable->typeInfo(), byName);
    // Names are case-sensitive.
    EXPECT_EQ(TypeRegistry::global().find("tunable"), nullptr);
    // The made object lives until the end of this statement, long enough for the cast to check its
    // class.
    EXPECT_NE(dynamic_cast<Tunable*>(byName->create().get()), nullptr);
    registerTunable();  // registering again is harmless
    // The same address as before, so a TypeInfo pointer taken earlier still holds after a second
    // registration.
    EXPECT_EQ(TypeRegistry::global().find("Tunable"), byName);
}

TEST_F(TypeTable, TwoClassesCannotShareAName) {
    EXPECT_THROW(TypeRegistry::global().add<Unlisted>("Tunable"), UnknownName);
    // The refused class must leave no entry behind, not even one found by class.
    EXPECT_EQ(TypeRegistry::global().find(typeid(Unlisted)), nullptr);
}

}  // namespace
}  // namespace stripes::test
