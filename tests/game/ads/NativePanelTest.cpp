// The native-ad panel: requests on enable and on hide, keeps the latest ad, and puts it on the
// panel in the per-frame step while it is wanted.
#include "engine/core/TypeBuilder.h"
#include "engine/services/NativeAd.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/ads/NativeAdsScript.h"
#include "tests/game/ads/AdsWorld.h"

namespace stripes::test {
namespace {

// Drives the native-ad panel with a simulated client that hands out the given creatives in order,
// one for each request. Building the panel already sends the first request, and its answer takes
// 0.5 s, so six frames of 0.1 s are enough for an ad to arrive and be shown. Tests set the wanted
// flag or call the script, step frames, then read the panel's parts and the request count. Hiding
// clears the flag and sends another request, so a test that wants the next ad shown has to set the
// flag again.
const NativeAdCreative kFirst{"First headline", "First body", "Install", 1};
const NativeAdCreative kSecond{"Second headline", "Second body", "Play now", 2};
const NativeAdCreative kThird{"Third headline", "Third body", "Open", 1};
// The creative with 0 as its last value is the one that arrives without a picture.
const NativeAdCreative kPlain{"Plain headline", "Words only", "Go", 0};

// The fixture holds the panel's parts itself, so the tests name them directly.
class NativePanel : public AdsWorld, protected NativePanelParts {
  protected:
    void build(std::vector<NativeAdCreative> creatives = {kFirst, kSecond, kThird}) {
        // Keeps a client the test has already made, such as the one that never fills in
        // AFailedRequestIsLoggedAndNotRetried.
        if (!native)
            makeNative();
        // Has to come before the parts are built, because enabling the script sends a request
        // straight away.
        native->setCreatives(std::move(creatives));
        // The cast limits the assignment to the parts base of the fixture, so the inherited names
        // such as panel and script refer to the new objects. It happens here and not in the
        // constructor because SetUp must have registered the types first.
        static_cast<NativePanelParts&>(*this) = NativePanelParts(world);
    }
    // Hides the base version, whose default step is 0.02 s, so that frame counts in these tests
    // read as tenths of a second.
    void frames(int n) { AdsWorld::frames(n, 0.1f); }
    bool shown() const { return panel->activeSelf(); }
};

TEST_F(NativePanel, AnAdIsPutOnThePanelWithEveryPart) {
    // Opened before build, which is what sends the request logged first.
    LogCapture log;
    build();
    script->isNativeWanttoShow = true;
    frames(6);
    ASSERT_TRUE(shown());
    EXPECT_EQ(headline->text, "First headline");
    EXPECT_EQ(bodyText->text, "First body");
    EXPECT_EQ(action->text, "Install");
    ASSERT_TRUE(image->texture);
    EXPECT_TRUE(image->texture->hasPixels());
    ASSERT_TRUE(logo->texture);
    // The logo gets a picture of its own, not the main image again.
    EXPECT_NE(logo->texture, image->texture);
    EXPECT_THAT(log.texts(),
                ::testing::ElementsAre("Request AD", "Unified native ad loaded.", "Ad Load"));
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.lines()[1].level, LogLevel::Info);
    EXPECT_EQ(log.lines()[2].level, LogLevel::Warning);
    // The per-frame step keeps running with the flag set, but an ad already on the panel is not
    // put there again.
    frames(10);
    EXPECT_EQ(log.count("Ad Load"), 1);  // put on the panel once
}

TEST_F(NativePanel, TheAdTakesTapsOnTheLogoAndTheButton) {
    build();
    script->isNativeWanttoShow = true;
    frames(6);
    ASSERT_TRUE(shown());
    const auto onLogo = native->adRegisteredOn(logo->object());
    ASSERT_TRUE(onLogo);
    EXPECT_EQ(onLogo->headline(), "First headline");
    EXPECT_EQ(logo->texture, onLogo->adChoicesLogoTexture());
    EXPECT_EQ(native->adRegisteredOn(*button), onLogo);  // the parent of the action text
    // Only the button object itself is registered, not the text inside it or the panel around it.
    EXPECT_EQ(native->adRegisteredOn(action->object()), nullptr);
    EXPECT_EQ(native->adRegisteredOn(*panel), nullptr);
}

TEST_F(NativePanel, WantedBeforeAnyAdShowsNothingUntilTheFirstLoads) {
    build();
    script->isNativeWanttoShow = true;
    frames(4);  // 0.4 s of 0.5
    EXPECT_FALSE(shown());
    EXPECT_TRUE(headline->text.empty());
    frames(2);
    EXPECT_TRUE(shown());
    EXPECT_EQ(headline->text, "First headline");
}

TEST_F(NativePanel, AnAdLoadedWhileIdleShowsAtOnceWhenWantedWithoutANewRequest) {
    build();
    // The ad arrives halfway through this second and is kept, so the later wish to show it needs
    // one frame and no request.
    frames(10);
    EXPECT_FALSE(shown());
    EXPECT_EQ(native->requests(), 1);
    script->isNativeWanttoShow = true;
    frames(1);
    EXPECT_TRUE(shown());
    EXPECT_EQ(headline->text, "First headline");
    EXPECT_EQ(native->requests(), 1);
}

TEST_F(NativePanel, HideWhileIdleStillRequests) {
    build();
    frames(10);
    script->HideNativeAd();
    // One request from enabling and one from the hide, even though the panel was never on show.
    EXPECT_EQ(native->requests(), 2);
    EXPECT_FALSE(shown());
}

TEST_F(NativePanel, TwoQuickHidesShowTheAdThatLoadedLast) {
    build();
    script->isNativeWanttoShow = true;
    frames(6);
    ASSERT_EQ(headline->text, "First headline");
    script->HideNativeAd();
    script->HideNativeAd();
    EXPECT_EQ(native->requests(), 3);
    // No frame has run since the hides: HideNativeAd takes effect at once, while clearing the flag
    // alone waits for the next frame.
    EXPECT_FALSE(shown());
    // The second and third ads both arrive in this second. Only the latest is kept, so the second
    // is never shown.
    frames(10);  // both load while the panel is not wanted
    EXPECT_FALSE(shown());
    script->isNativeWanttoShow = true;
    frames(1);
    EXPECT_TRUE(shown());
    EXPECT_EQ(headline->text, "Third headline");
}

TEST_F(NativePanel, ClearingTheFlagHidesNextFrameWithoutARequest) {
    build();
    script->isNativeWanttoShow = true;
    frames(6);
    ASSERT_TRUE(shown());
    script->isNativeWanttoShow = false;
    frames(1);
    EXPECT_FALSE(shown());
    EXPECT_EQ(native->requests(), 1);
    // Wanted again with no fresh ad: the panel keeps its state (hidden) until one loads.
    script->isNativeWanttoShow = true;
    // The first ad was used up when it went on the panel, so wanting it again does not bring it
    // back.
    frames(5);
    EXPECT_FALSE(shown());
    script->RequestNativeAd();
    frames(6);
    EXPECT_TRUE(shown());
    EXPECT_EQ(headline->text, "Second headline");
}

TEST_F(NativePanel, AFreshAdReplacesTheShownOneNextFrame) {
    build();
    script->isNativeWanttoShow = true;
    frames(6);
    // Asks without hiding, so the flag stays set and the panel remains up while the new ad
    // replaces the old.
    script->RequestNativeAd();
    frames(6);
    EXPECT_TRUE(shown());
    EXPECT_EQ(headline->text, "Second headline");
    EXPECT_EQ(action->text, "Play now");
}

TEST_F(NativePanel, AnAdWithoutPicturesHidesTheImageAndShowsTheRest) {
    // An ad with a picture goes first, so the image is known to be enabled before the plain one
    // has to switch it off.
    build({kFirst, kPlain});
    script->isNativeWanttoShow = true;
    frames(6);
    ASSERT_TRUE(image->texture);
    EXPECT_TRUE(image->enabled());
    script->HideNativeAd();
    frames(6);
    script->isNativeWanttoShow = true;
    frames(1);
    EXPECT_TRUE(shown());
    EXPECT_EQ(image->texture, nullptr);
    EXPECT_FALSE(image->enabled()) << "no empty box where the picture would be";
    EXPECT_EQ(headline->text, "Plain headline");
    EXPECT_EQ(bodyText->text, "Words only");
    EXPECT_EQ(action->text, "Go");
    EXPECT_TRUE(logo->texture);
}

TEST_F(NativePanel, AFailedRequestIsLoggedAndNotRetried) {
    // Made before build, which would otherwise supply a client that does fill.
    makeNative(nativeConditions(0.0));
    LogCapture log;
    build();
    script->isNativeWanttoShow = true;
    // Two seconds, four times the usual load time, leave room for a retry to be counted.
    frames(20);
    EXPECT_FALSE(shown());
    EXPECT_TRUE(log.contains("Native ad failed to load: No fill (code 3)"));
    EXPECT_EQ(native->requests(), 1);
}

TEST_F(NativePanel, AnAdArrivingAfterThePanelIsGoneIsDropped) {
    LogCapture log;
    build();
    // The request sent by build is still open at this point. The script and the panel are separate
    // objects, so each is destroyed.
    world.destroy(script->object());
    world.destroy(*panel);
    frames(10);
    EXPECT_EQ(native->pending(), 0u) << "the request was answered";
    EXPECT_EQ(log.count("Unified native ad loaded."), 0) << "and nobody took the ad";
}

TEST_F(NativePanel, WithoutANativeAdClientThePanelStaysHidden) {
    LogCapture log;
    // Put together by hand because build would create a client. Only the panel reference is wired;
    // the picture and text fields are left unset.
    Object& holder = world.create("NativeAds");
    Object& panelObject = world.create("NativePanel");
    auto& lone = holder.add<NativeAdsScript>();
    lone.NativeAdObj = panelObject.ref();
    world.awaken(panelObject);
    world.awaken(holder);
    lone.isNativeWanttoShow = true;
    frames(5);
    lone.HideNativeAd();
    frames(1);
    EXPECT_FALSE(panelObject.activeSelf());
    // One from enabling and one from the hide: the script logs the request even with no client to
    // receive it.
    EXPECT_EQ(log.count("Request AD"), 2);
}

TEST_F(NativePanel, ReachableByNameAndWiredFromSceneData) {
    build();
    script->isNativeWanttoShow = true;
    script->call("HideNativeAd");
    EXPECT_FALSE(script->isNativeWanttoShow);
    const TypeInfo* info = TypeRegistry::global().find("NativeAdsScript");
    // A fatal check, since info is dereferenced in the loop.
    ASSERT_TRUE(info);
    // Fields are looked up by exactly these spellings, so a name changed in the registration would
    // no longer match scene data that uses it.
    for (const char* field : {"body", "adchoiceImage", "Headlilne", "BodyText", "actionText",
                              "NativeAdObj", "isNativeWanttoShow"}) {
        EXPECT_TRUE(info->fields.count(field)) << field;
    }
}

}  // namespace
}  // namespace stripes::test
