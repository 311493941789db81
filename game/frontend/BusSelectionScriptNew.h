#pragma once
// The tiger selection screen and shop: the arrows step through the four tigers on one body
// model, a locked tiger shows its lock, buy button and price, cash buys it, a rewarded video
// earns cash, and select stores the tiger and opens the level.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace stripes {

class Material;
class Object;
class Text;
class Texture;

class BusSelectionScriptNew : public Behaviour {
  public:
    static void describe(TypeBuilder<BusSelectionScriptNew>& type);

    Ref<Text> cashText;
    Ref<Object> BuyButton;
    Ref<Object> Locked;
    std::vector<int> busPrices;  // element n - 2 is the price of tiger n
    Ref<Text> BusPriceText;
    Ref<Object> BuyDialog;
    Ref<Object> NotEnoughCashDialog;
    Ref<Object> leftButton;
    Ref<Object> rightButton;
    Ref<Object> VideoButton;
    Ref<Object> mainBody;
    Ref<Object> Bus5, Bus6, Bus7, Bus8;
    Ref<Object> busInfo5, busInfo6, busInfo7, busInfo8;

  private:
    int currentBus = 1;

  public:
    std::shared_ptr<Material> dogbody;
    std::vector<std::shared_ptr<Texture>> dogTextures;  // element n - 1 for tiger n
    Ref<Object> Cam;

  private:
    bool allvehiclesUnlocked = false;
    int numberofBusesUnlocked = 0;

  public:
    void LeftButtonClicked();
    void RightButtonClicked();
    void BuyButtonClicked();
    void YesButtonClickedBuyDialog();
    void NoButtonClickedBuyDialog();
    void OkButtonNotEnoughCash();
    void ShowRewardedAd();
    // Pays the rewarded video's cash and refreshes the cash text.
    void RewardGive();
    void SelectButtonClicked();
    void BackButtonClicked();
    void nextButtonClicked();

  protected:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;

  private:
    void BusStatus(int busNumber);
    void HideLockedButtons();
    void ShowLockedButtons();
    void CheckAllBusesUnlocked();
    void CallNexttoGamePlay();
    void HideAllInfo();

    std::shared_ptr<Texture> textureOf(int busNumber) const;  // null when the scene lacks it
    std::string textureName(int busNumber) const;
    void showTexture(int busNumber);
    // The name and line of the tiger on show: the info panels follow the arrows, so no
    // tiger is shown under another's name.
    void showInfo(int busNumber);
    void logTextureShown();
    void setLockedButtons(bool shown);
    bool price(int busNumber, int& out) const;
    static bool unlocked(int busNumber);
};

}  // namespace stripes
