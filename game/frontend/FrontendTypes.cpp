#include "game/frontend/FrontendTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAssetCodecs.h"
#include "game/frontend/BusSelectionScriptNew.h"
#include "game/frontend/LevelSelectionScript.h"
#include "game/frontend/MainMenuScriptNew.h"
#include "game/frontend/PrivacyPolicyHandlerScript.h"
#include "game/frontend/SoundManager.h"
#include "game/frontend/tweens.h"

namespace stripes {

void registerFrontendTypes() {
    using M = MainMenuScriptNew;
    TypeRegistry::global()
        .add<M>("MainMenuScriptNew")
        .field("MainMenuButtons", &M::MainMenuButtons)
        .field("RateUsDialog", &M::RateUsDialog)
        .field("ExitDialog", &M::ExitDialog)
        .field("settingbar", &M::settingbar)
        .op("PlayButtonClicked", &M::PlayButtonClicked)
        .op("FreeModeClicked", &M::FreeModeClicked)
        .op("TimeTrialModeClicked", &M::TimeTrialModeClicked)
        .op("ArcadeModeClicked", &M::ArcadeModeClicked)
        .op("ShowExitDialog", &M::ShowExitDialog)
        .op("QuitButtonClicked", &M::QuitButtonClicked)
        .op("YesButtonClicked", &M::YesButtonClicked)
        .op("NoButtonClicked", &M::NoButtonClicked)
        .op("ShowRateDialog", &M::ShowRateDialog)
        .op("LikeButtonClicked", &M::LikeButtonClicked)
        .op("LaterButtonClicked", &M::LaterButtonClicked)
        .op("SettingButtonClicked", &M::SettingButtonClicked)
        .op("SoundButtonClick", &M::SoundButtonClick)
        .op("MusicButtonClick", &M::MusicButtonClick)
        .op("MoreAppsButtonClicked", &M::MoreAppsButtonClicked);

    using P = PrivacyPolicyHandlerScript;
    TypeRegistry::global()
        .add<P>("PrivacyPolicyHandlerScript")
        .op("ActiveDialogMain", &P::ActiveDialogMain)
        .op("AcceptButtonClick", &P::AcceptButtonClick)
        .op("PrivacyButtonClick", &P::PrivacyButtonClick);

    using L = LevelSelectionScript;
    TypeRegistry::global()
        .add<L>("LevelSelectionScript")
        .field("levelLoadDialog", &L::levelLoadDialog)
        .field("levelbackground", &L::levelbackground)
        .field("loading", &L::loading)
        .op("SetLevelsUnlocked", &L::SetLevelsUnlocked)
        .op("LevelButtonClicked", &L::LevelButtonClicked)
        .op("LevelLoad", &L::LevelLoad)
        .op("BackButtonClicked", &L::BackButtonClicked)
        .op("SelectButtonClicked", &L::SelectButtonClicked)
        .op("Back", &L::Back);

    using B = BusSelectionScriptNew;
    TypeRegistry::global()
        .add<B>("BusSelectionScriptNew")
        .field("cashText", &B::cashText)
        .field("BuyButton", &B::BuyButton)
        .field("Locked", &B::Locked)
        .field("busPrices", &B::busPrices)
        .field("BusPriceText", &B::BusPriceText)
        .field("BuyDialog", &B::BuyDialog)
        .field("NotEnoughCashDialog", &B::NotEnoughCashDialog)
        .field("leftButton", &B::leftButton)
        .field("rightButton", &B::rightButton)
        .field("VideoButton", &B::VideoButton)
        .field("mainBody", &B::mainBody)
        .field("Bus5", &B::Bus5)
        .field("Bus6", &B::Bus6)
        .field("Bus7", &B::Bus7)
        .field("Bus8", &B::Bus8)
        .field("busInfo5", &B::busInfo5)
        .field("busInfo6", &B::busInfo6)
        .field("busInfo7", &B::busInfo7)
        .field("busInfo8", &B::busInfo8)
        .field("dogbody", &B::dogbody)
        .field("dogTextures", &B::dogTextures)
        .field("Cam", &B::Cam)
        .op("LeftButtonClicked", &B::LeftButtonClicked)
        .op("RightButtonClicked", &B::RightButtonClicked)
        .op("BuyButtonClicked", &B::BuyButtonClicked)
        .op("YesButtonClickedBuyDialog", &B::YesButtonClickedBuyDialog)
        .op("NoButtonClickedBuyDialog", &B::NoButtonClickedBuyDialog)
        .op("OkButtonNotEnoughCash", &B::OkButtonNotEnoughCash)
        .op("ShowRewardedAd", &B::ShowRewardedAd)
        .op("RewardGive", &B::RewardGive)
        .op("SelectButtonClicked", &B::SelectButtonClicked)
        .op("CallNexttoGamePlay", &B::CallNexttoGamePlay)
        .op("BackButtonClicked", &B::BackButtonClicked)
        .op("nextButtonClicked", &B::nextButtonClicked);

    using S = SoundManager;
    TypeRegistry::global().add<S>("SoundManager").field("MM", &S::MM).field("GP", &S::GP);

    using T = tweens;
    TypeRegistry::global()
        .add<T>("tweens")
        .field("buttonTween", &T::buttonTween)
        .field("canDisableOnComplete", &T::canDisableOnComplete)
        .op("tweenComplete", &T::tweenComplete)
        .op("lateDisable", &T::lateDisable);
}

}  // namespace stripes
