/*
 * Checks how settings texts are validated before the ad services use them: the app key and native
 * ad unit id, then the network conditions read under a prefix. Tables of cases drive two
 * parameterised tests, where a null message means the value is accepted and any other text must
 * appear in the complaint. The two validators report differently: the first returns an optional
 * message, the second throws SceneError. Plain tests add the settings file itself, the defaults
 * and the length of the video.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/LoadContext.h"
#include "engine/platform/Settings.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/AdSettings.h"
#include "engine/services/NetworkConditions.h"

namespace stripes {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kGoodKey = "85460dcd";
// 11 characters of prefix, 16 digits, a slash and 10 digits make the 38 characters that the check
// asks for.
constexpr const char* kGoodUnit = "nat-ad-pub-4817203958164420/6093517248";

// A nullopt leaves the key out altogether, while an empty string sets it to nothing. The check
// answers the two with different messages, so the table needs both.
Settings adSettings(std::optional<std::string> appKey, std::optional<std::string> unitId) {
    Settings s;
    if (appKey)
        s.set("appKey", *appKey);
    if (unitId)
        s.set("NativeAdUnitId", *unitId);
    return s;
}

// --- appKey and NativeAdUnitId ---

struct AdSettingsCase {
    // Also becomes the test's name, so it must stay unique within the table after its punctuation
    // is replaced.
    const char* what;
    std::optional<std::string> appKey;
    std::optional<std::string> unitId;
    const char* message;  // null: sound
};

class AdSettingsCheck : public ::testing::TestWithParam<AdSettingsCase> {};

TEST_P(AdSettingsCheck, ReportsTheFirstBadValueWithoutShowingIt) {
    const AdSettingsCase& c = GetParam();
    const auto problem = checkAdSettings(adSettings(c.appKey, c.unitId));
    if (!c.message) {
        EXPECT_EQ(problem, std::nullopt);
        return;
    }
    // Has to be an ASSERT, since the lines below dereference the optional.
    ASSERT_TRUE(problem.has_value());
    EXPECT_THAT(*problem, HasSubstr(c.message));
    // Every string contains the empty string, so without this guard the "key empty" case would
    // fail for no reason.
    if (c.appKey && !c.appKey->empty()) {
        EXPECT_THAT(*problem, Not(HasSubstr(*c.appKey)));
    }
    // A short id such as "bad" could turn up in ordinary wording by chance, so the search is kept
    // for ids long enough to be telling.
    if (c.unitId && c.unitId->size() > 12) {
        EXPECT_THAT(*problem, Not(HasSubstr(*c.unitId)));
    }
}

const char* const kKeyMessage = "\"appKey\" must be 8 lowercase hexadecimal characters";
const char* const kUnitMessage =
    "\"NativeAdUnitId\" must be 38 characters: \"nat-ad-pub-\", 16 digits, \"/\" and 10 digits";

// Most cases break one rule and keep the rest, so each rule is tested by itself. "85460dc " is
// still 8 characters long, and the short publisher has 15 digits but 11 after the slash, which
// keeps the total at 38: a check of length alone would pass both. The last case has two bad values
// and expects the message for the key.
INSTANTIATE_TEST_SUITE_P(
    Table, AdSettingsCheck,
    ::testing::Values(
        AdSettingsCase{"both sound", kGoodKey, kGoodUnit, nullptr},
        AdSettingsCase{"key missing", std::nullopt, kGoodUnit, "\"appKey\" is missing"},
        AdSettingsCase{"key empty", "", kGoodUnit, kKeyMessage},
        AdSettingsCase{"key too short", "85460dc", kGoodUnit, kKeyMessage},
        AdSettingsCase{"key too long", "85460dcd0", kGoodUnit, kKeyMessage},
        AdSettingsCase{"key upper case", "85460DCD", kGoodUnit, kKeyMessage},
        AdSettingsCase{"key not hex", "85460dcg", kGoodUnit, kKeyMessage},
        AdSettingsCase{"key with space", "85460dc ", kGoodUnit, kKeyMessage},
        AdSettingsCase{"unit missing", kGoodKey, std::nullopt, "\"NativeAdUnitId\" is missing"},
        AdSettingsCase{"unit empty", kGoodKey, "", kUnitMessage},
        AdSettingsCase{"unit other prefix", kGoodKey, "xx-ad-pub-44817203958164420/6093517248",
                       kUnitMessage},
        AdSettingsCase{"unit short publisher", kGoodKey, "nat-ad-pub-481720395816442/60935172481",
                       kUnitMessage},
        AdSettingsCase{"unit letter in publisher", kGoodKey,
                       "nat-ad-pub-48172039581644a0/6093517248", kUnitMessage},
        AdSettingsCase{"unit without slash", kGoodKey, "nat-ad-pub-4817203958164420-6093517248",
                       kUnitMessage},
        AdSettingsCase{"unit letter in unit number", kGoodKey,
                       "nat-ad-pub-4817203958164420/609351724x", kUnitMessage},
        AdSettingsCase{"unit one longer", kGoodKey, "nat-ad-pub-4817203958164420/60935172480",
                       kUnitMessage},
        AdSettingsCase{"both bad: the key first", "bad", "bad", kKeyMessage}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in these names, so "key too short"
        // becomes "key_too_short".
        std::string name = info.param.what;
        for (char& ch : name) {
            // Passing a negative char to isalnum is undefined, hence the cast.
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        }
        return name;
    });

// The cases above register as Table/AdSettingsCheck, so this plain test can use the same suite
// name without a clash of fixtures. It fails when an edit to the settings file breaks either
// value.
TEST(AdSettingsCheck, TheShippedSettingsAreSound) {
    const Settings shipped =
        Settings::readFile(std::string(STRIPES_SOURCE_DIR) + "/assets/settings.json");
    EXPECT_EQ(checkAdSettings(shipped), std::nullopt);
}

// --- network conditions ---

struct ConditionCase {
    const char* key;
    const char* value;
    const char* message;  // null: accepted
};

class NetworkConditionsRead : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(NetworkConditionsRead, AcceptsSoundTextsAndNamesTheKeyOfABadOne) {
    const ConditionCase& c = GetParam();
    Settings s;
    s.set(c.key, c.value);
    if (!c.message) {
        EXPECT_NO_THROW(NetworkConditions::fromSettings(s, "Ad"));
        return;
    }
    try {
        NetworkConditions::fromSettings(s, "Ad");
        // Reached when nothing was thrown. An exception of another type is not caught below and
        // fails the test too.
        FAIL() << c.key << " = " << c.value << " was accepted";
    } catch (const SceneError& e) {
        // Looks for the quoted key followed by the rule, for example "AdFillRate" must be a number
        // from 0 to 1, so a player's log tells which setting to mend.
        EXPECT_THAT(e.what(), HasSubstr(std::string("\"") + c.key + "\" must be " + c.message));
    }
}

// Both ends of the fill rate, 0 and 1, are accepted. "0.5 " shows that the whole text has to be a
// number, and "nan" needs care because it compares false with both bounds. 99999999999 is whole
// but does not fit in 32 bits. A failure code may be negative, a seed may not.
INSTANTIATE_TEST_SUITE_P(
    Table, NetworkConditionsRead,
    ::testing::Values(ConditionCase{"AdFillRate", "0", nullptr},
                      ConditionCase{"AdFillRate", "0.35", nullptr},
                      ConditionCase{"AdFillRate", "1", nullptr},
                      ConditionCase{"AdFillRate", "1.5", "a number from 0 to 1"},
                      ConditionCase{"AdFillRate", "-0.1", "a number from 0 to 1"},
                      ConditionCase{"AdFillRate", "half", "a number from 0 to 1"},
                      ConditionCase{"AdFillRate", "0.5 ", "a number from 0 to 1"},
                      ConditionCase{"AdFillRate", "", "a number from 0 to 1"},
                      ConditionCase{"AdFillRate", "nan", "a number from 0 to 1"},
                      ConditionCase{"AdLatencySeconds", "0", nullptr},
                      ConditionCase{"AdLatencySeconds", "2.5", nullptr},
                      ConditionCase{"AdLatencySeconds", "-1", "a number of seconds"},
                      ConditionCase{"AdLatencySeconds", "1e9", "a number of seconds"},
                      ConditionCase{"AdFailureCode", "-3", nullptr},
                      ConditionCase{"AdFailureCode", "3.5", "a whole number"},
                      ConditionCase{"AdFailureCode", "99999999999", "a whole number"},
                      ConditionCase{"AdSeed", "42", nullptr},
                      ConditionCase{"AdSeed", "-1", "a whole number from 0 up"},
                      ConditionCase{"AdVideoSeconds", "soon", nullptr}));  // not a network key

TEST(NetworkConditionsRead, ReadsItsOwnPrefixAndKeepsDefaultsForAbsentKeys) {
    Settings s;
    s.set("NativeFillRate", "0.25");
    s.set("NativeLatencySeconds", "3");
    s.set("NativeFailureCode", "3");
    s.set("NativeFailureDescription", "No ad config.");
    s.set("NativeSeed", "11");
    // A decoy under the other prefix: if prefixes were mixed up, the fill rate below could read 0
    // in place of 0.25.
    s.set("AdFillRate", "0");
    const NetworkConditions native = NetworkConditions::fromSettings(s, "Native");
    EXPECT_DOUBLE_EQ(native.fillRate, 0.25);
    EXPECT_DOUBLE_EQ(native.latencySeconds, 3.0);
    EXPECT_EQ(native.failureCode, 3);
    EXPECT_EQ(native.failureDescription, "No ad config.");
    EXPECT_EQ(native.seed, 11u);

    // With no settings at all, the reader must fall back on its defaults and not throw.
    const NetworkConditions defaults = NetworkConditions::fromSettings(Settings{}, "Native");
    EXPECT_DOUBLE_EQ(defaults.fillRate, 1.0);
    EXPECT_DOUBLE_EQ(defaults.latencySeconds, 1.0);
    EXPECT_EQ(defaults.seed, 1u);
}

TEST(NetworkConditionsRead, VideoLengthBelongsToTheAdNetwork) {
    Settings s;
    s.set("AdVideoSeconds", "30");
    EXPECT_FLOAT_EQ(AdNetworkConfig::fromSettings(s).videoSeconds, 30.f);
    // Replaces the 30. The same text passes in the table above, where the key is not one that
    // NetworkConditions reads; here it is read and refused.
    s.set("AdVideoSeconds", "soon");
    EXPECT_THROW(AdNetworkConfig::fromSettings(s), SceneError);
}

}  // namespace
}  // namespace stripes
