/*
 * Runs the tiger shop around one piece of state, currentBus, the number of the tiger on show. The
 * arrow handlers change it and then refresh the lock, price, texture and info panel from it, while
 * buying and selecting act on whatever it holds. Cash, ownership and the chosen tiger live in
 * Preferences and are read again whenever needed, so the screen holds no copy that could go stale.
 * Leaving for the level takes two steps: selecting shows the loading image and prepares the next
 * screen, and a delayed call opens it.
 */
#include "game/frontend/BusSelectionScriptNew.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UiAssetCodecs.h"
#include "game/SceneLookup.h"
#include "game/ads/ISMediationManager.h"
#include "game/ads/NativeAdsScript.h"
#include "game/frontend/ClickSound.h"
#include "game/frontend/SceneWiring.h"
#include "game/frontend/ScreenLoad.h"
#include "game/progress/PrefKeys.h"
#include "game/progress/Progress.h"

namespace stripes {
namespace {

constexpr const char* kOwner = "BusSelectionScriptNew";
constexpr int kVideoReward = 500;
constexpr int kFirstTiger = Progress::kFirstTiger;
constexpr int kLastTiger = Progress::kLastTiger;

// Read from the store at each use; a missing entry counts as no cash.
int cash() {
    return Preferences::getInt(PrefKeys::UserCash, 0);
}

// A reference that points to nothing is skipped, so callers need no check of their own.
void setText(const Ref<Text>& text, std::string value) {
    if (Text* t = text.get())
        t->setText(std::move(value));
}

}  // namespace

// The first tiger is owned without any stored entry. For the others only the exact value 1 counts;
// a missing entry reads as 0, which is locked.
bool BusSelectionScriptNew::unlocked(int busNumber) {
    return busNumber == kFirstTiger ||
           Preferences::getInt(PrefKeys::busStatusKey(busNumber), 0) == 1;
}

// Returns false and leaves `out` untouched when the tiger has no price, so callers must check the
// result before using the cost.
bool BusSelectionScriptNew::price(int busNumber, int& out) const {
    // Prices start at tiger 2: tiger 2 reads element 0 and tiger 4 element 2, while tiger 1 gives
    // -1 and is refused. The sign is tested before the cast to size_t, which would turn -1 into a
    // huge number.
    const int index = busNumber - 2;
    if (index < 0 || size_t(index) >= busPrices.size()) {
        Log::warn(std::string(kOwner) + ": no price for tiger " + std::to_string(busNumber) +
                  " in busPrices");
        return false;
    }
    out = busPrices[size_t(index)];
    return true;
}

// --- opening the screen ---

void BusSelectionScriptNew::onCreate() {
    setText(cashText, " " + std::to_string(cash()));
}

void BusSelectionScriptNew::onStart() {
    SceneWiring::expect(bool(cashText), kOwner, "cashText");
    SceneWiring::expect(bool(BuyButton), kOwner, "BuyButton");
    SceneWiring::expect(bool(Locked), kOwner, "Locked");
    SceneWiring::expect(bool(BusPriceText), kOwner, "BusPriceText");
    SceneWiring::expect(bool(BuyDialog), kOwner, "BuyDialog");
    SceneWiring::expect(bool(NotEnoughCashDialog), kOwner, "NotEnoughCashDialog");
    SceneWiring::expect(bool(leftButton), kOwner, "leftButton");
    SceneWiring::expect(bool(rightButton), kOwner, "rightButton");
    SceneWiring::expect(bool(VideoButton), kOwner, "VideoButton");
    // One price fewer than there are tigers, because the first is never sold.
    SceneWiring::expect(busPrices.size() >= size_t(kLastTiger - 1), kOwner,
                        "busPrices (three prices)");
    SceneWiring::expect(bool(dogbody), kOwner, "dogbody");
    SceneWiring::expect(dogTextures.size() >= size_t(kLastTiger), kOwner,
                        "dogTextures (four textures)");

    // The screen opens on the first tiger, whichever one was selected earlier. The panel and
    // texture set below must agree with this number.
    currentBus = kFirstTiger;
    world().clock().setTimeScale(1.f);
    HideAllInfo();
    showTexture(currentBus);
}

// Despite its name this leaves one panel on: the first tiger's, to match currentBus in onStart.
void BusSelectionScriptNew::HideAllInfo() {
    for (const Ref<Object>* info : {&busInfo5, &busInfo6, &busInfo7, &busInfo8})
        SceneWiring::setActive(*info, false);
    SceneWiring::setActive(busInfo5, true);
}

void BusSelectionScriptNew::onFrame() {
    // The arrows are worked out from currentBus every frame, so the ends of the row need no
    // handling in the click methods.
    SceneWiring::setActive(leftButton, currentBus != kFirstTiger);
    SceneWiring::setActive(rightButton, currentBus != kLastTiger);
    const Application* app = Application::of(world());
    // Without an application service, or off a phone, the video button keeps whatever state it
    // already has.
    if (!app || !app->isPhone())
        return;
    bool offerVideo = false;
    // With every tiger owned there is nothing left to spend cash on, so the ad manager is not even
    // looked up.
    if (!allvehiclesUnlocked) {
        auto* ads = sceneLookup<ISMediationManager>(world());
        offerVideo = ads && ads->isRewardedVideoAvailable();
    }
    SceneWiring::setActive(VideoButton, offerVideo);
}

// --- stepping through the tigers ---

std::shared_ptr<Texture> BusSelectionScriptNew::textureOf(int busNumber) const {
    // Tiger 0 would wrap to the largest size_t here and fail the same bound test as a number that
    // is too high, so both give null.
    const size_t index = size_t(busNumber - 1);
    return index < dogTextures.size() ? dogTextures[index] : nullptr;
}

void BusSelectionScriptNew::showTexture(int busNumber) {
    // If the texture or the material is missing, the body keeps the texture it had.
    if (auto texture = textureOf(busNumber); texture && dogbody)
        dogbody->setMainTexture(std::move(texture));
}

void BusSelectionScriptNew::showInfo(int busNumber) {
    // The order ties each panel to a tiger number: entry 0 is the first tiger. Raising kLastTiger
    // without adding a panel would read past the end of this array.
    const Ref<Object>* panels[] = {&busInfo5, &busInfo6, &busInfo7, &busInfo8};
    for (int n = kFirstTiger; n <= kLastTiger; ++n)
        SceneWiring::setActive(*panels[n - kFirstTiger], n == busNumber);
}

std::string BusSelectionScriptNew::textureName(int busNumber) const {
    const auto texture = textureOf(busNumber);
    return texture ? texture->name() : std::string();
}

void BusSelectionScriptNew::logTextureShown() {
    Log::info("Current BUs At Right  Button  " + std::to_string(currentBus) +
              " Textures shown which number on this  " + textureName(currentBus));
}

void BusSelectionScriptNew::LeftButtonClicked() {
    ClickSound::play(world());
    // Wraps at the ends: from tiger 1 a step left goes to tiger 4, and RightButtonClicked mirrors
    // this from 4 to 1.
    currentBus = currentBus == kFirstTiger ? kLastTiger : currentBus - 1;
    Log::info("Current Bus Left : " + std::to_string(currentBus));
    BusStatus(currentBus);
    Log::info(std::to_string(currentBus - 1));
    showTexture(currentBus);
    showInfo(currentBus);
    logTextureShown();
}

void BusSelectionScriptNew::RightButtonClicked() {
    ClickSound::play(world());
    currentBus = currentBus == kLastTiger ? kFirstTiger : currentBus + 1;
    BusStatus(currentBus);
    Log::info("Current Bus Right : " + std::to_string(currentBus));
    showTexture(currentBus);
    showInfo(currentBus);
    logTextureShown();
}

// Updates the lock, buy button and price for one tiger. An owned tiger clears all three, and a
// locked one with a price shows all three.
void BusSelectionScriptNew::BusStatus(int busNumber) {
    Log::info("Bus Number After Button Click :: " + std::to_string(busNumber));
    if (unlocked(busNumber)) {
        SceneWiring::setActive(Locked, false);
        SceneWiring::setActive(BuyButton, false);
        setText(BusPriceText, "");
        return;
    }
    // Anything but 0 or 1 was not written by the game: leave the display as it is.
    if (Preferences::getInt(PrefKeys::busStatusKey(busNumber), 0) != 0)
        return;
    int cost = 0;
    // A locked tiger without a price returns before anything is switched, so no purchase is
    // offered with an empty or wrong cost.
    if (!price(busNumber, cost))
        return;
    SceneWiring::setActive(Locked, true);
    SceneWiring::setActive(BuyButton, true);
    setText(BusPriceText, std::to_string(cost) + "XP");
}

// --- buying ---

void BusSelectionScriptNew::setLockedButtons(bool shown) {
    for (const Ref<Object>* o : {&BuyButton, &Locked, &leftButton, &rightButton})
        SceneWiring::setActive(*o, shown);
}

void BusSelectionScriptNew::HideLockedButtons() {
    setLockedButtons(false);
}

void BusSelectionScriptNew::ShowLockedButtons() {
    setLockedButtons(true);
}

// Only opens a dialog; no cash moves until YesButtonClickedBuyDialog. SelectButtonClicked also
// comes here when the tiger on show is locked.
void BusSelectionScriptNew::BuyButtonClicked() {
    ClickSound::play(world());
    int cost = 0;
    if (!price(currentBus, cost))
        return;  // tiger 1, or a price the scene lacks: nothing to buy
    // Having exactly the price is enough: 500 cash against a cost of 500 opens the buy dialog, 499
    // the other one.
    SceneWiring::setActive(cash() < cost ? NotEnoughCashDialog : BuyDialog, true);
    HideLockedButtons();
}

void BusSelectionScriptNew::OkButtonNotEnoughCash() {
    ClickSound::play(world());
    SceneWiring::setActive(NotEnoughCashDialog, false);
    ShowLockedButtons();
}

void BusSelectionScriptNew::NoButtonClickedBuyDialog() {
    ClickSound::play(world());
    SceneWiring::setActive(BuyDialog, false);
    ShowLockedButtons();
}

// Completes the purchase. The price is looked up again because the dialog step stores nothing, and
// a missing price leaves both cash and ownership unchanged.
void BusSelectionScriptNew::YesButtonClickedBuyDialog() {
    ClickSound::play(world());
    int cost = 0;
    if (!price(currentBus, cost))
        return;
    setText(BusPriceText, "");
    SceneWiring::setActive(BuyDialog, false);
    // Only the arrows are switched back on. The lock and buy button were hidden when the dialog
    // opened and stay so, since the tiger is now owned.
    SceneWiring::setActive(leftButton, true);
    SceneWiring::setActive(rightButton, true);
    Preferences::setInt(PrefKeys::busStatusKey(currentBus), 1);
    // The dialog only opened when the cash sufficed; the guard keeps an edited store sane.
    const int left = Progress::addCashSaturating(cash(), -cost);
    // The cost was added as a negative amount: 700 cash and a price of 500 leave 200.
    Preferences::setInt(PrefKeys::UserCash, left);
    setText(cashText, std::to_string(left));
    // Must follow the write of this tiger's status above, or the recount would miss the tiger just
    // bought.
    CheckAllBusesUnlocked();
}

// Counts from zero on each call, so repeated calls do not add up. The flag is only ever set here,
// which is enough because nothing in this class locks a tiger again.
void BusSelectionScriptNew::CheckAllBusesUnlocked() {
    numberofBusesUnlocked = 0;
    for (int n = kFirstTiger; n <= kLastTiger; ++n) {
        if (unlocked(n)) {
            ++numberofBusesUnlocked;
            Log::info("yes Unlocked which bus " + std::to_string(n));
        } else {
            Log::info(std::to_string(Preferences::getInt(PrefKeys::busStatusKey(n), 0)));
        }
    }
    // Tigers are numbered from 1, so the last number is also how many there are: the free first
    // tiger plus three bought ones make 4.
    if (numberofBusesUnlocked == kLastTiger) {
        Log::info("All vehicles unlocked");
        allvehiclesUnlocked = true;
    }
}

// --- rewarded video ---

void BusSelectionScriptNew::ShowRewardedAd() {
    // Availability is asked again at the click, because the button's state dates from an earlier
    // frame. No cash is paid here; that is left to RewardGive.
    auto* ads = sceneLookup<ISMediationManager>(world());
    if (ads && ads->isRewardedVideoAvailable())
        ads->ShowRewardedVideo();
}

void BusSelectionScriptNew::RewardGive() {
    Log::info("The ad was successfully shown.");
    // A plain addition could overflow if the store already held a value near the int limit.
    const int total = Progress::addCashSaturating(cash(), kVideoReward);
    Preferences::setInt(PrefKeys::UserCash, total);
    setText(cashText, std::to_string(total));
}

// --- choosing and leaving ---

void BusSelectionScriptNew::SelectButtonClicked() {
    ClickSound::play(world());
    // A locked tiger is never stored as the selection: the click turns into a purchase attempt and
    // the method ends before any loading starts.
    if (!unlocked(currentBus)) {
        BuyButtonClicked();
        return;
    }
    Preferences::setInt(PrefKeys::SelectedBus, currentBus);
    Log::info("Current Bus :: " + std::to_string(Preferences::getInt(PrefKeys::SelectedBus, 0)));
    showTexture(currentBus);
    Log::info(textureName(currentBus));
    // The search covers active objects only, so "Loading" must itself be active with just its
    // Image disabled; enabling the image then makes it appear.
    Object* loadingImage = world().findActive("Loading");
    Image* image = loadingImage ? loadingImage->get<Image>() : nullptr;
    if (image)
        image->setEnabled(true);
    else
        Log::warn(std::string(kOwner) + ": no active \"Loading\" with an image");
    if (auto* ads = sceneLookup<ISMediationManager>(world()))
        ads->ShowInterstitial();
    if (auto* panel = sceneLookup<NativeAdsScript>(world()))
        panel->isNativeWanttoShow = true;
    // Leaves four seconds for the loading image and the ad before the screen changes. The +1
    // prepared on the next line must match the +1 that CallNexttoGamePlay opens.
    invoke<&BusSelectionScriptNew::CallNexttoGamePlay>(4.f);
    ScreenLoad::prepareRelative(world(), +1);
}

// Second half of SelectButtonClicked: it hides the native ad panel requested there before moving
// on to the next screen.
void BusSelectionScriptNew::CallNexttoGamePlay() {
    if (auto* ads = sceneLookup<ISMediationManager>(world()))
        ads->ShowInterstitial();
    if (auto* panel = sceneLookup<NativeAdsScript>(world()))
        panel->HideNativeAd();
    ScreenLoad::relative(world(), +1);
}

void BusSelectionScriptNew::BackButtonClicked() {
    ClickSound::play(world());
    ScreenLoad::relative(world(), -1);
}

void BusSelectionScriptNew::nextButtonClicked() {
}

void BusSelectionScriptNew::describe(TypeBuilder<BusSelectionScriptNew>& type) {
    // Each name is a string kept apart from its member pointer, so renaming a member does not
    // rename its entry. Private members can be listed because describe belongs to the class.
    type.field("cashText", &BusSelectionScriptNew::cashText)
        .field("BuyButton", &BusSelectionScriptNew::BuyButton)
        .field("Locked", &BusSelectionScriptNew::Locked)
        .field("busPrices", &BusSelectionScriptNew::busPrices)
        .field("BusPriceText", &BusSelectionScriptNew::BusPriceText)
        .field("BuyDialog", &BusSelectionScriptNew::BuyDialog)
        .field("NotEnoughCashDialog", &BusSelectionScriptNew::NotEnoughCashDialog)
        .field("leftButton", &BusSelectionScriptNew::leftButton)
        .field("rightButton", &BusSelectionScriptNew::rightButton)
        .field("VideoButton", &BusSelectionScriptNew::VideoButton)
        .field("mainBody", &BusSelectionScriptNew::mainBody)
        .field("Bus5", &BusSelectionScriptNew::Bus5)
        .field("Bus6", &BusSelectionScriptNew::Bus6)
        .field("Bus7", &BusSelectionScriptNew::Bus7)
        .field("Bus8", &BusSelectionScriptNew::Bus8)
        .field("busInfo5", &BusSelectionScriptNew::busInfo5)
        .field("busInfo6", &BusSelectionScriptNew::busInfo6)
        .field("busInfo7", &BusSelectionScriptNew::busInfo7)
        .field("busInfo8", &BusSelectionScriptNew::busInfo8)
        .field("dogbody", &BusSelectionScriptNew::dogbody)
        .field("dogTextures", &BusSelectionScriptNew::dogTextures)
        .field("Cam", &BusSelectionScriptNew::Cam)
        .op("LeftButtonClicked", &BusSelectionScriptNew::LeftButtonClicked)
        .op("RightButtonClicked", &BusSelectionScriptNew::RightButtonClicked)
        .op("BuyButtonClicked", &BusSelectionScriptNew::BuyButtonClicked)
        .op("YesButtonClickedBuyDialog", &BusSelectionScriptNew::YesButtonClickedBuyDialog)
        .op("NoButtonClickedBuyDialog", &BusSelectionScriptNew::NoButtonClickedBuyDialog)
        .op("OkButtonNotEnoughCash", &BusSelectionScriptNew::OkButtonNotEnoughCash)
        .op("ShowRewardedAd", &BusSelectionScriptNew::ShowRewardedAd)
        .op("RewardGive", &BusSelectionScriptNew::RewardGive)
        .op("SelectButtonClicked", &BusSelectionScriptNew::SelectButtonClicked)
        .op("CallNexttoGamePlay", &BusSelectionScriptNew::CallNexttoGamePlay)
        .op("BackButtonClicked", &BusSelectionScriptNew::BackButtonClicked)
        .op("nextButtonClicked", &BusSelectionScriptNew::nextButtonClicked);
}

}  // namespace stripes
