// Clips that move what they name: keys read from a table, values between and beyond them,
// and a player putting them on its object's rectangle, scale and colour.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/JsonFile.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/animation/AnimationWorld.h"
#include "tests/support/LoadError.h"

namespace stripes::test {
namespace {

using ::testing::HasSubstr;

// Checks clip tracks in two stages: first as data, by parsing JSON into a ClipTable and sampling
// its tracks directly, then in play, where an AnimationPlayer puts the sampled values on its
// object's rectangle, scale and colours. slideTable supplies both stages, so changing a key there
// shifts the expected numbers in the sampling test and in the TrackedPlayer tests together. Faulty
// track data must fail during parsing, with a message naming the file and the clip.
ClipTable slideTable() {
    return ClipTable::parse(Json::parse(R"({ "clips": {
        "Open": { "length": 0.4, "tracks": {
            "anchoredPosition": [[0, 0, -200], [0.4, 0, 100]],
            "scale": [[0, 1, 0, 1], [0.4, 1, 1, 1]],
            "alpha": [[0, 0], [0.2, 1]] } },
        "Close": { "length": 0.4, "tracks": { "alpha": [[0.1, 1], [0.4, 0]] } } } })"),
                            "bar", "bar.json");
}

// The position track runs from -200 to 100 over 0.4 s. At 0.2 s the fraction is one half, which a
// symmetric ease leaves at one half, so the value is -200 + 300 * 0.5 = -50. That sample cannot
// tell easing from a straight line; the one at 0.05 s does.
TEST(ClipTrackData, ValuesEaseBetweenKeysAndHoldBeyondThem) {
    const ClipTable t = slideTable();
    const std::vector<ClipTrack>& tracks = t.find("Open")->tracks;
    ASSERT_EQ(tracks.size(), 3u);
    const ClipTrack* position = nullptr;
    // Looked up by property, so the test does not depend on the order in which parsing stores the
    // tracks.
    for (const ClipTrack& track : tracks) {
        if (track.property == TrackProperty::AnchoredPosition)
            position = &track;
    }
    ASSERT_TRUE(position);
    EXPECT_FLOAT_EQ(position->sample(-1.0).y, -200.f) << "before the first key";
    EXPECT_FLOAT_EQ(position->sample(0.0).y, -200.f);
    EXPECT_FLOAT_EQ(position->sample(0.2).y, -50.f) << "half way, eased symmetrically";
    // 0.05 s of 0.4 s is a fraction of 0.125, where a straight line gives -162.5; an eased start
    // must still lie below that.
    EXPECT_LT(position->sample(0.05).y, -200.f + 300.f * 0.125f) << "slow off the first key";
    EXPECT_FLOAT_EQ(position->sample(0.4).y, 100.f);
    EXPECT_FLOAT_EQ(position->sample(9.0).y, 100.f) << "after the last key";
}

// Equal times are legal, although times that go back are refused. At exactly 0.2 s the later of
// the two keys wins, so the value jumps from 0 to 1. Interpolating across the zero-length span
// between them would divide by zero.
TEST(ClipTrackData, TwoKeysAtOneTimeMakeAStep) {
    const ClipTable t = ClipTable::parse(Json::parse(R"({ "clips": { "Blink": { "length": 0.4,
        "tracks": { "alpha": [[0, 0], [0.2, 0], [0.2, 1]] } } } })"),
                                         "blink", "blink.json");
    const ClipTrack& alpha = t.find("Blink")->tracks.front();
    EXPECT_FLOAT_EQ(alpha.sample(0.1).x, 0.f);
    EXPECT_FLOAT_EQ(alpha.sample(0.2).x, 1.f);
    EXPECT_FLOAT_EQ(alpha.sample(0.3).x, 1.f);
}

// `tracks` is spliced in as raw JSON, so it need not be an object; `message` is a fragment of the
// expected error.
struct BadTrack {
    const char* name;
    const char* tracks;
    const char* message;
};

class BadClipTrack : public ::testing::TestWithParam<BadTrack> {};

TEST_P(BadClipTrack, IsAnErrorNamingTheClipAndTheFault) {
    // The closing braces end the clip, the clips map and the file, so every row gives well-formed
    // JSON and the error has to come from ClipTable::parse, not from Json::parse.
    const std::string json = std::string(R"({ "clips": { "Open": { "length": 0.4, "tracks": )") +
                             GetParam().tracks + "} } }";
    const std::string error =
        loadError([&] { ClipTable::parse(Json::parse(json), "bar", "animation/bar.json"); });
    EXPECT_THAT(error, HasSubstr("animation/bar.json: clip \"Open\": tracks: "));
    EXPECT_THAT(error, HasSubstr(GetParam().message));
}

// The clip is 0.4 s long: 0.5 and -0.1 fall outside it, while 0.3 followed by 0.1 are both inside,
// which leaves their order as the fault. Row names become part of the test names, so they must be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadClipTrack,
    ::testing::Values(
        BadTrack{"not_a_map", R"([1, 2])", "maps a property to its keys"},
        BadTrack{"unknown_property", R"({ "colour": [[0, 1]] })", "unknown property \"colour\""},
        BadTrack{"no_keys", R"({ "alpha": [] })", "alpha: needs a list of at least one key"},
        BadTrack{"too_few_numbers", R"({ "anchoredPosition": [[0, 5]] })",
                 "anchoredPosition: a key is [time, then 2 numbers]"},
        BadTrack{"too_many_numbers", R"({ "alpha": [[0, 1, 2]] })",
                 "alpha: a key is [time, then 1 number]"},
        BadTrack{"not_numbers", R"({ "alpha": [[0, "1"]] })", "a key is [time"},
        BadTrack{"after_the_end", R"({ "alpha": [[0.5, 1]] })", "time 0.5 is outside the clip"},
        BadTrack{"before_the_start", R"({ "alpha": [[-0.1, 1]] })", "is outside the clip"},
        BadTrack{"out_of_order", R"({ "alpha": [[0.3, 1], [0.1, 0]] })",
                 "keys must be in time order"}),
    [](const auto& info) { return info.param.name; });

class TrackedPlayer : public AnimationWorld {
  protected:
    // The table is added before it is looked up as "bar", the name given to parse, and the
    // components are in place before the object is awakened.
    TrackedPlayer() {
        animation.addTable(slideTable());
        Object& o = world.create("bar");
        rect = &o.add<UiRect>();
        image = &o.add<Image>();
        text = &o.add<Text>();
        p = &o.add<AnimationPlayer>();
        p->setTable(animation.table("bar"));
        world.awaken(o);
    }
    UiRect* rect = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    AnimationPlayer* p = nullptr;
};

TEST_F(TrackedPlayer, MovesTheRectangleScaleAndAlphaItNamesAndKeepsTheEndPose) {
    p->play("Open");
    frames(1);
    // After one 0.02 s frame a straight line would stand at -185 with a scale of 0.05, so both
    // bounds also require the slow start.
    EXPECT_LT(rect->anchoredPosition.y, -190.f);
    EXPECT_LT(rect->transform().localScale().y, 0.05f);
    frames(9);  // 0.2 s in
    EXPECT_NEAR(rect->anchoredPosition.y, -50.f, 1.f);
    EXPECT_NEAR(rect->transform().localScale().y, 0.5f, 0.01f);
    EXPECT_NEAR(image->color.a, 1.f, 1e-3);
    EXPECT_NEAR(text->color.a, 1.f, 1e-3) << "a text fades with its image";
    // Forty frames make 0.8 s, twice the clip's length, so the exact comparisons need the pose of
    // the last keys, not that of the last frame before the end.
    frames(30);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 100.f);
    EXPECT_FLOAT_EQ(rect->transform().localScale().y, 1.f);
    EXPECT_FLOAT_EQ(rect->transform().localScale().x, 1.f);
}

// "Close" has an alpha track alone, so 0.6 s of play brings alpha to 0 and leaves the rest. A
// player that wrote defaults for missing tracks would lose the position set here.
TEST_F(TrackedPlayer, LeavesAloneWhatTheClipDoesNotName) {
    rect->setAnchoredPosition(Vec2(30.f, 40.f));
    p->play("Close");
    frames(30);
    EXPECT_FLOAT_EQ(image->color.a, 0.f);
    EXPECT_EQ(rect->anchoredPosition, Vec2(30.f, 40.f));
    EXPECT_EQ(rect->transform().localScale(), Vec3(1.f));
}

}  // namespace
}  // namespace stripes::test
