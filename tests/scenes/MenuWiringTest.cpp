// The menus as a player meets them: the two managers made once by the first scene and kept,
// the toggles' icons, the privacy notice, the level buttons with their locks, and the shop's
// prices, textures and dialogs, all the way into the level with the tiger bought.
#include <gtest/gtest.h>

#include "engine/animation/AnimationPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "game/ads/ISMediationManager.h"
#include "game/frontend/BusSelectionScriptNew.h"
#include "game/frontend/SoundManager.h"
#include "tests/support/GameRun.h"

namespace stripes::test {
namespace {

// Starting from the main menu makes both managers. The loop then passes through each scene and
// ends on MainMenu again, the scene that made them, so a second copy created on returning there
// would show as a count of 2.
TEST(Managers, AreMadeByTheFirstSceneAndSurviveEveryLoadOnceEach) {
    GameRun game;
    game.loadThroughMenu("MainMenu");
    for (const char* scene : {"LevelSelection", "BusSelection", "Gameplay", "MainMenu"}) {
        // Scenes are loaded directly here, so no tiger is ever picked in the shop, which is where
        // a choice is stored. The value is set by hand before Gameplay loads.
        Preferences::setInt("SelectedBus", 1);
        game.load(scene);
        game.run(0.5f);
        EXPECT_EQ(game.every<ISMediationManager>().size(), 1u) << scene;
        ASSERT_EQ(game.every<SoundManager>().size(), 1u) << scene;
        auto* ads = game.world().findObjectOfType<ISMediationManager>();
        ASSERT_TRUE(ads->loadingObj) << scene;
        EXPECT_NE(&*ads->loadingObj, &ads->object()) << "the overlay is not the manager itself";
        // Being a child of the manager is what carries the overlay through a scene load together
        // with it.
        EXPECT_EQ(ads->loadingObj->parent(), &ads->object()) << "the overlay goes along";
        EXPECT_FALSE(ads->loadingObj->activeSelf()) << scene;
        auto* music = SoundManager::Instance();
        ASSERT_TRUE(music && music->MM && music->GP);
        // One source plays in the menus and the other in Gameplay, so a single flag drives both
        // checks. Looping is checked only on the source that should be heard.
        const bool play = std::string(scene) == "Gameplay";
        EXPECT_EQ(music->MM->isPlaying(), !play) << scene;
        EXPECT_EQ(music->GP->isPlaying(), play) << scene;
        EXPECT_TRUE(play ? music->GP->loop() : music->MM->loop()) << scene;
    }
}

TEST(MainMenu, TogglesShowTheirIconAndTheNoticeComesOnce) {
    GameRun game;
    game.loadThroughMenu("MainMenu");
    const std::string bar = "Canvas/MainMenuButtons/SettingBar/";
    game.press("SettingButtonClicked");
    // The path ends in a slash to suit the child paths below; dropping that last character gives
    // the bar itself, whose clip is checked.
    EXPECT_EQ(game.at(bar.substr(0, bar.size() - 1)).get<AnimationPlayer>()->currentClip(),
              "SettingsAnim");
    game.press("SoundButtonClick");
    EXPECT_EQ(Preferences::getInt("Sound"), 1);
    EXPECT_TRUE(game.shown(bar + "SoundButton/Icon"));
    game.press("MusicButtonClick");
    EXPECT_EQ(Preferences::getInt("Music"), 1);
    EXPECT_TRUE(game.shown(bar + "MusicButton/Icon"));

    // The notice need not be up at once, so it is awaited for up to 2 s. The test stops here if it
    // never shows, since the accept press depends on it.
    ASSERT_TRUE(game.runUntil([&] { return game.shown("Canvas/PrivacyNotice/NoticePanel"); }, 2.f));
    game.press("AcceptButtonClick");
    EXPECT_FALSE(game.shown("Canvas/PrivacyNotice/NoticePanel"));
    game.press("QuitButtonClicked");
    EXPECT_TRUE(game.shown("Canvas/ExitDialog"));
    // The exit dialog replaces the main buttons rather than lying over them.
    EXPECT_FALSE(game.shown("Canvas/MainMenuButtons"));
    game.press("NoButtonClicked");
    game.press("ShowRateDialog");
    EXPECT_TRUE(game.shown("Canvas/RateUsDialog"));
    game.press("LaterButtonClicked");
    game.press("PlayButtonClicked");
    EXPECT_EQ(game.activeScene(), "LevelSelection");
}

TEST(LevelSelection, LocksTheLevelsNotYetReachedAndOpensTheChosenOne) {
    GameRun game;
    game.load("MainMenu");
    Preferences::setInt("totalLevels", 3);
    game.load("LevelSelection");
    game.frame();
    // With three levels reached, i = 0 to 2 (levels 1 to 3) must have the lock, the button's
    // second child, switched off, and i = 3 to 9 must have it on.
    for (int i = 0; i < 10; ++i) {
        Object& button = game.at("Canvas/Levels/Level" + std::to_string(i + 1));
        ASSERT_TRUE(button.child(1));
        EXPECT_EQ(button.child(1)->activeSelf(), i >= 3) << "level " << i + 1;
    }
    game.press("LevelButtonClicked", 4);  // locked: nothing but the click
    // The button's argument counts from zero while the stored level counts from one: 4 means level
    // 5, which must not be stored. The value stays at 3, the highest level open, and the next
    // press with 1 stores 2.
    EXPECT_EQ(Preferences::getInt("CurrentLevel"), 3);
    game.press("LevelButtonClicked", 1);
    EXPECT_EQ(Preferences::getInt("CurrentLevel"), 2);
    // The loading image is up as soon as the level is chosen; the scene change itself follows
    // later and is awaited.
    EXPECT_TRUE(game.at("Canvas/Loading").get<Image>()->enabled());
    ASSERT_TRUE(game.runUntil([&] { return game.activeScene() == "BusSelection"; }, 5.f));
}

TEST(TigerSelection, SellsTheNextTigerAndTakesItIntoTheLevel) {
    GameRun game;
    game.load("MainMenu");
    // Exactly the price of the second tiger: the purchase below succeeds and leaves 0, which the
    // refused purchase later on relies on.
    Preferences::setInt("UserCash", 1000);
    Preferences::setInt("CurrentLevel", 1);
    game.load("BusSelection");
    game.frame();
    auto* shop = game.world().findObjectOfType<BusSelectionScriptNew>();
    ASSERT_TRUE(shop);
    EXPECT_EQ(game.at("Canvas/CashPanel/CashText").get<Text>()->text, " 1000");
    EXPECT_EQ(shop->dogbody->mainTexture()->name(), "TigerClassic");
    game.press("RightButtonClicked");
    EXPECT_EQ(game.at("Canvas/PriceText").get<Text>()->text, "1000XP");
    EXPECT_TRUE(game.shown("Canvas/Locked"));
    EXPECT_EQ(shop->dogbody->mainTexture()->name(), "TigerWhite");
    game.press("SelectButtonClicked");  // locked: the buy flow instead
    ASSERT_TRUE(game.shown("Canvas/BuyDialog"));
    game.press("YesButtonClickedBuyDialog");
    EXPECT_EQ(Preferences::getInt("Bus2Status"), 1);
    EXPECT_EQ(Preferences::getInt("UserCash"), 0);
    // Steps on from the second tiger to the third and then the fourth, so the shop stands at the
    // fourth when the loop ends.
    for (int tiger : {3, 4}) {
        game.press("RightButtonClicked");
        EXPECT_FALSE(game.at("Canvas/PriceText").get<Text>()->text.empty()) << tiger;
    }
    game.press("BuyButtonClicked");
    EXPECT_TRUE(game.shown("Canvas/NotEnoughCashDialog"));
    game.press("OkButtonNotEnoughCash");
    // Two steps back, from the fourth tiger to the second, the one just bought. Select now stores
    // it instead of opening the buy dialog.
    game.press("LeftButtonClicked");
    game.press("LeftButtonClicked");
    game.press("SelectButtonClicked");
    EXPECT_EQ(Preferences::getInt("SelectedBus"), 2);
    ASSERT_TRUE(game.runUntil([&] { return game.activeScene() == "Gameplay"; }, 5.f));
    game.frame();
    EXPECT_TRUE(game.shown("Tiger/TigerWhite"));
    EXPECT_FALSE(game.shown("Tiger/TigerClassic"));
}

}  // namespace
}  // namespace stripes::test
