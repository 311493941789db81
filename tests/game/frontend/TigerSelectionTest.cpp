// Tiger selection: the cash display, stepping through the tigers, the lock and price, buying,
// the rewarded video and its reward, selecting a tiger (with its two interstitials) and back.
#include <climits>

#include "engine/ui/Material.h"
#include "game/frontend/BusSelectionScriptNew.h"
#include "game/progress/PrefKeys.h"
#include "tests/game/frontend/FrontendWorld.h"

namespace stripes::test {
namespace {

// Plays through the tiger shop as a player would, with stepTo() and watchVideo() covering the
// longer moves. The state under test is spread over preferences (the cash, one status key per
// tiger and the selected tiger), the visible canvas objects and the texture of the body material.
// openShop() both starts the run and opens the scene, so preferences and scene data that shape the
// opening are set before it. Its platform argument matters to the video button, which follows the
// loading of a video on a phone but not on a desktop.
class TigerSelection : public FrontendWorld {
  protected:
    void openShop(PlatformKind platform = PlatformKind::Desktop) {
        start(platform);
        open(kBusSelection);
    }
    BusSelectionScriptNew& shop() { return *world.findObjectOfType<BusSelectionScriptNew>(); }
    // Read from the material asset and not from an object in the scene, so it shows what the
    // arrows did to the material itself.
    std::string bodyTexture() { return assets->material("dogbody")->mainTexture()->name(); }
    // Steps right (with frames between, as a player would) until tiger `n` is shown.
    void stepTo(int n) {
        // Counts from tiger 1, the one shown after opening, so it must not be called from
        // elsewhere: stepTo(3) presses Right twice, and after that another stepTo(3) would land
        // past tiger 3. Each press also adds a click.
        for (int shownTiger = 1; shownTiger < n; ++shownTiger) {
            press("Canvas/Right");
            frames(1);
        }
    }
    bool lockedLook() {
        return shown("Canvas/Locked") && shown("Canvas/Buy") && !text("Canvas/Price").empty();
    }
    bool videoOffered() { return shown("Canvas/Video"); }
    // Shows the video, lets it run to its end and closes it, as the player would.
    void watchVideo() {
        press("Canvas/Video");
        seconds(2.5f);
        // Playing to the end is not enough: the video must also be closed, and two more frames
        // pass before the tests look for the reward.
        network->closeRewardedVideo();
        frames(2);
    }
};

TEST_F(TigerSelection, FirstRunShowsNoCashAndTigerTwoLockedWithItsPrice) {
    LogCapture log;
    openShop();
    EXPECT_FALSE(log.containsPart("busPrices")) << "three prices are all it needs";
    EXPECT_EQ(text("Canvas/Cash"), " 0");
    EXPECT_EQ(bodyTexture(), "TigerBody1");
    EXPECT_FALSE(shown("Canvas/Left"));
    EXPECT_TRUE(shown("Canvas/Right"));
    EXPECT_TRUE(shown("Canvas/Info5"));
    EXPECT_FALSE(shown("Canvas/Info6"));

    press("Canvas/Right");
    EXPECT_TRUE(shown("Canvas/Locked"));
    EXPECT_TRUE(shown("Canvas/Buy"));
    EXPECT_EQ(text("Canvas/Price"), "1000XP");
    EXPECT_EQ(bodyTexture(), "TigerBody2");
    EXPECT_EQ(clicks(), 1);
}

TEST_F(TigerSelection, StoredCashShowsWithALeadingSpace) {
    setPref(PrefKeys::UserCash, 2500);
    openShop();
    EXPECT_EQ(text("Canvas/Cash"), " 2500");
}

TEST_F(TigerSelection, ArrowsHideAtTheEndsAndWrapWhenRunThereAnyway) {
    openShop();
    stepTo(4);
    EXPECT_EQ(bodyTexture(), "TigerBody4");
    EXPECT_TRUE(shown("Canvas/Left"));
    EXPECT_FALSE(shown("Canvas/Right"));

    // The right arrow is hidden at tiger 4, so the operation is called by name. It wraps from 4 to
    // 1, and the left one below from 1 to 4.
    shop().call("RightButtonClicked");  // past the last tiger
    frames(1);
    EXPECT_EQ(bodyTexture(), "TigerBody1");
    EXPECT_FALSE(shown("Canvas/Left"));
    EXPECT_FALSE(shown("Canvas/Locked")) << "tiger 1 is always free";
    EXPECT_EQ(text("Canvas/Price"), "");

    shop().call("LeftButtonClicked");  // before the first
    frames(1);
    EXPECT_EQ(bodyTexture(), "TigerBody4");
    // Tiger 1 has no price, so the list starts at tiger 2: the prices 1000, 2000 and 3000 belong
    // to tigers 2, 3 and 4.
    EXPECT_EQ(text("Canvas/Price"), "3000XP");
}

TEST_F(TigerSelection, EachTigerShowsItsOwnInfoPanelWhicheverWayTheArrowsGo) {
    openShop();
    const auto onlyInfoOf = [&](int tiger) {
        // Panel numbers run four ahead of the tigers: Info5 belongs to tiger 1 and Info8 to tiger
        // 4. All four are checked, so a panel left over from the previous tiger fails the test.
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(shown("Canvas/Info" + std::to_string(n + 4)), n == tiger) << tiger;
    };
    // Each arrow logs its lines in its own order, ending on the same line about the texture.
    const auto lines = [](bool left, int tiger) {
        const std::string n = std::to_string(tiger);
        const std::string status = "Bus Number After Button Click :: " + n;
        const std::string texture = "Current BUs At Right  Button  " + n +
                                    " Textures shown which number on this  TigerBody" + n;
        // The left arrow logs one line more, the number below the new tiger. Arriving at 3 from 4
        // gives the left line with 3, the status line with 3, a bare "2" and the texture line.
        if (left)
            return std::vector<std::string>{"Current Bus Left : " + n, status,
                                            std::to_string(tiger - 1), texture};
        return std::vector<std::string>{status, "Current Bus Right : " + n, texture};
    };
    onlyInfoOf(1);
    for (int tiger = 2; tiger <= 4; ++tiger) {
        // A new capture for each step keeps the exact comparison to the lines of that one press.
        LogCapture log;
        press("Canvas/Right");
        frames(1);
        onlyInfoOf(tiger);
        EXPECT_EQ(log.texts(), lines(false, tiger));
    }
    for (int tiger = 3; tiger >= 1; --tiger) {
        LogCapture log;
        press("Canvas/Left");
        frames(1);
        onlyInfoOf(tiger);
        EXPECT_EQ(log.texts(), lines(true, tiger));
    }
}

TEST_F(TigerSelection, ABoughtTigerShowsNoLockOrPrice) {
    setPref(PrefKeys::busStatusKey(3), 1);
    openShop();
    stepTo(3);
    EXPECT_FALSE(shown("Canvas/Locked"));
    EXPECT_FALSE(shown("Canvas/Buy"));
    EXPECT_EQ(text("Canvas/Price"), "");
}

TEST_F(TigerSelection, CashExactlyAtThePriceBuysTheTiger) {
    setPref(PrefKeys::UserCash, 2000);
    openShop();
    stepTo(3);
    press("Canvas/Buy");
    EXPECT_TRUE(shown("Canvas/BuyDialog"));
    // The lock and the buy button make way as soon as the dialog opens, before anything has been
    // paid.
    EXPECT_FALSE(shown("Canvas/Locked"));
    EXPECT_FALSE(shown("Canvas/Buy"));

    press("Canvas/BuyDialog/Yes");
    EXPECT_FALSE(shown("Canvas/BuyDialog"));
    EXPECT_EQ(pref(PrefKeys::busStatusKey(3)), 1);
    EXPECT_EQ(pref(PrefKeys::UserCash), 0);
    // The text is rewritten without the leading space that the opening gives it: " 2000" at first,
    // "0" after paying.
    EXPECT_EQ(text("Canvas/Cash"), "0");
    EXPECT_EQ(text("Canvas/Price"), "");
    EXPECT_FALSE(shown("Canvas/Locked"));
    // The neighbouring keys are checked because a slip of one between tiger number and price index
    // would mark the wrong tiger.
    EXPECT_FALSE(written(PrefKeys::busStatusKey(2)));
    EXPECT_FALSE(written(PrefKeys::busStatusKey(4)));
}

TEST_F(TigerSelection, CashOneBelowThePriceOpensTheNotEnoughCashDialog) {
    // One below the price of 2000; together with the test above this fixes the rule as cash at or
    // above the price.
    setPref(PrefKeys::UserCash, 1999);
    openShop();
    stepTo(3);
    press("Canvas/Buy");
    EXPECT_TRUE(shown("Canvas/NotEnoughCash"));
    EXPECT_FALSE(shown("Canvas/BuyDialog"));

    press("Canvas/NotEnoughCash/Ok");
    EXPECT_FALSE(shown("Canvas/NotEnoughCash"));
    EXPECT_TRUE(shown("Canvas/Buy"));
    EXPECT_TRUE(shown("Canvas/Locked"));
    EXPECT_TRUE(shown("Canvas/Left"));
    EXPECT_TRUE(shown("Canvas/Right"));
    EXPECT_EQ(pref(PrefKeys::UserCash), 1999);
    EXPECT_FALSE(written(PrefKeys::busStatusKey(4)));
}

TEST_F(TigerSelection, SayingNoToTheBuyDialogKeepsEverything) {
    setPref(PrefKeys::UserCash, 5000);
    openShop();
    stepTo(2);
    press("Canvas/Buy");
    press("Canvas/BuyDialog/No");
    EXPECT_FALSE(shown("Canvas/BuyDialog"));
    // Refusing brings back the lock, the buy button and the price, which had to give way to the
    // dialog.
    EXPECT_TRUE(lockedLook());
    EXPECT_EQ(pref(PrefKeys::UserCash), 5000);
    EXPECT_FALSE(written(PrefKeys::busStatusKey(2)));
}

// The two owned tigers are stored as bought before the visit; the remaining one is bought during
// the test.
struct LastLocked {
    int owned[2];
    int bought;
};

class BuyingTheLastLockedTiger : public TigerSelection,
                                 public ::testing::WithParamInterface<LastLocked> {};

TEST_P(BuyingTheLastLockedTiger, HidesTheVideoButtonForTheRestOfTheVisit) {
    for (int n : GetParam().owned)
        setPref(PrefKeys::busStatusKey(n), 1);
    setPref(PrefKeys::UserCash, 10000);
    openShop(PlatformKind::Android);
    seconds(1.f);
    // The button must be on offer first, or its absence after the purchase would show nothing.
    ASSERT_TRUE(videoOffered());

    stepTo(GetParam().bought);
    // Capturing starts after the stepping, so availability lines logged earlier in the visit do
    // not disturb the count of zero below.
    LogCapture log;
    press("Canvas/Buy");
    press("Canvas/BuyDialog/Yes");
    EXPECT_TRUE(log.contains("All vehicles unlocked"));
    frames(1);
    EXPECT_FALSE(videoOffered());
    seconds(3.f);
    EXPECT_FALSE(videoOffered());
    EXPECT_EQ(log.count("Rewarded Video Available : True"), 0) << "no longer asked";
}

// Each case leaves a different tiger for last, so the all-unlocked check cannot depend on the
// order of buying.
INSTANTIATE_TEST_SUITE_P(WhicheverItIs, BuyingTheLastLockedTiger,
                         ::testing::Values(LastLocked{{2, 3}, 4}, LastLocked{{3, 4}, 2},
                                           LastLocked{{2, 4}, 3}));

TEST_F(TigerSelection, BuyingWhileAnotherTigerIsLockedKeepsTheVideoAndALaterVisitOffersItAgain) {
    setPref(PrefKeys::UserCash, 10000);
    openShop(PlatformKind::Android);
    seconds(1.f);
    stepTo(2);
    LogCapture log;
    press("Canvas/Buy");
    press("Canvas/BuyDialog/Yes");
    frames(1);
    EXPECT_FALSE(log.contains("All vehicles unlocked"));
    EXPECT_TRUE(videoOffered());

    // The other two tigers become owned through the store and not through a purchase, so on the
    // next visit all are unlocked and yet the video is offered.
    setPref(PrefKeys::busStatusKey(3), 1);
    setPref(PrefKeys::busStatusKey(4), 1);
    open(kBusSelection);
    frames(1);
    EXPECT_TRUE(videoOffered()) << "the all-unlocked check runs only after a purchase";
}

TEST_F(TigerSelection, VideoButtonOnAPhoneShowsOnceAVideoHasLoaded) {
    openShop(PlatformKind::Android);
    EXPECT_FALSE(videoOffered()) << "no video has loaded yet";
    seconds(1.f);
    EXPECT_TRUE(videoOffered());
}

TEST_F(TigerSelection, VideoButtonOnADesktopKeepsTheScenesState) {
    openShop(PlatformKind::Desktop);
    // The same wait that brings up the button on a phone; here it stays hidden.
    seconds(1.f);
    EXPECT_FALSE(videoOffered());
}

TEST_F(TigerSelection, AWatchedVideoAddsFiveHundredWithoutTheLeadingSpace) {
    setPref(PrefKeys::UserCash, 300);
    openShop(PlatformKind::Android);
    seconds(1.f);
    LogCapture log;
    watchVideo();
    // 300 in the store plus the reward of 500.
    EXPECT_EQ(pref(PrefKeys::UserCash), 800);
    EXPECT_EQ(text("Canvas/Cash"), "800");
    EXPECT_TRUE(log.contains("The ad was successfully shown."));
}

TEST_F(TigerSelection, TheRewardNeverOverflowsTheCash) {
    // 100 below the limit, so the full 500 would pass it by 400. The sum has to be held at
    // INT_MAX, because signed overflow is undefined in C++.
    setPref(PrefKeys::UserCash, INT_MAX - 100);
    openShop();
    shop().RewardGive();
    EXPECT_EQ(pref(PrefKeys::UserCash), INT_MAX);
    EXPECT_EQ(text("Canvas/Cash"), std::to_string(INT_MAX));
}

// Tiger 1 needs no stored status to be free; any other tiger has to be marked as bought first.
struct FreeTiger {
    int tiger;
    bool bought;
};

class SelectingAFreeTiger : public TigerSelection,
                            public ::testing::WithParamInterface<FreeTiger> {};

TEST_P(SelectingAFreeTiger, StoresItAndOpensTheLevelAfterTwoInterstitials) {
    const int tiger = GetParam().tiger;
    if (GetParam().bought)
        setPref(PrefKeys::busStatusKey(tiger), 1);
    openShop();
    stepTo(tiger);
    LogCapture log;
    press("Canvas/Select");
    EXPECT_EQ(pref(PrefKeys::SelectedBus), tiger);
    EXPECT_TRUE(log.contains("Current Bus :: " + std::to_string(tiger)));
    EXPECT_TRUE(log.contains("TigerBody" + std::to_string(tiger))) << "the texture, logged";
    EXPECT_EQ(bodyTexture(), "TigerBody" + std::to_string(tiger));
    EXPECT_TRUE(at("Canvas/Loading").get<Image>()->enabled());
    EXPECT_TRUE(overlay().activeSelf()) << "the first interstitial, at once";
    EXPECT_TRUE(world.findObjectOfType<NativeAdsScript>()->isNativeWanttoShow);

    // At 3.9 seconds the first interstitial has gone and the shop is still open. At 4.1 the
    // four-second delay is over: the second interstitial is up and the level has opened beneath
    // it.
    seconds(3.9f);
    EXPECT_FALSE(overlay().activeSelf());
    EXPECT_EQ(screen(), "BusSelection");
    EXPECT_EQ(log.count("Request AD"), 0);
    seconds(0.2f);
    EXPECT_TRUE(overlay().activeSelf()) << "the second interstitial";
    EXPECT_EQ(log.count("Request AD"), 1) << "the native ad put away before the level";
    EXPECT_EQ(screen(), "Gameplay");
}

INSTANTIATE_TEST_SUITE_P(FirstOrBought, SelectingAFreeTiger,
                         ::testing::Values(FreeTiger{1, false}, FreeTiger{3, true}));

TEST_F(TigerSelection, SelectingALockedTigerStartsTheBuyFlowInstead) {
    setPref(PrefKeys::UserCash, 5000);
    openShop();
    stepTo(2);
    const int before = clicks();
    press("Canvas/Select");
    // One press gives two clicks here, because selecting a locked tiger goes on into the buy flow.
    EXPECT_EQ(clicks(), before + 2);
    EXPECT_TRUE(shown("Canvas/BuyDialog"));
    EXPECT_FALSE(written(PrefKeys::SelectedBus));
    // Past the four-second delay of a real selection, so no opening of the level is pending.
    seconds(5.f);
    EXPECT_EQ(screen(), "BusSelection");
}

TEST_F(TigerSelection, BackOpensLevelSelectionAndStoresNothing) {
    openShop();
    press("Canvas/Back");
    frames(1);
    EXPECT_EQ(screen(), "LevelSelection");
    EXPECT_FALSE(written(PrefKeys::SelectedBus));
    EXPECT_EQ(clicks(), 1);
}

TEST_F(TigerSelection, MissingPricesWarnAndBuyNothing) {
    writeScene("BusSelection", busSelectionScene("[1000, 2000]"));  // tiger 4 has none
    setPref(PrefKeys::UserCash, 5000);
    // Set up before openShop(), because the warning about the short price list comes with the
    // opening.
    LogCapture log;
    openShop();
    EXPECT_TRUE(log.containsPart("busPrices (three prices) is not wired"));
    stepTo(4);
    EXPECT_TRUE(log.containsPart("no price for tiger 4"));
    // Both handlers are called directly, the second with no dialog open, so each has to refuse by
    // itself. The cash of 5000 is above every price used in these tests, which leaves the missing
    // price as the reason for refusing.
    shop().BuyButtonClicked();
    shop().YesButtonClickedBuyDialog();
    EXPECT_FALSE(shown("Canvas/BuyDialog"));
    EXPECT_EQ(pref(PrefKeys::UserCash), 5000);
    EXPECT_FALSE(written(PrefKeys::busStatusKey(4)));
}

}  // namespace
}  // namespace stripes::test
