#pragma once
// The main menu: the play-mode and play buttons lead to level selection; the settings bar, the
// sound and music toggles, the rate dialog with the store page, more apps, and the exit dialog
// (also on the back key) with an interstitial.
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace stripes {

class Object;

class MainMenuScriptNew : public Behaviour {
  public:
    static void describe(TypeBuilder<MainMenuScriptNew>& type);

    Ref<Object> MainMenuButtons;
    Ref<Object> RateUsDialog;
    Ref<Object> ExitDialog;
    Ref<Object> settingbar;  // carries the "SettingsAnim" / "SettingAnimClosed" clips

    void PlayButtonClicked();
    void FreeModeClicked();
    void TimeTrialModeClicked();
    void ArcadeModeClicked();
    void ShowExitDialog();
    void QuitButtonClicked();
    void YesButtonClicked();
    void NoButtonClicked();
    void ShowRateDialog();
    void LikeButtonClicked();
    void LaterButtonClicked();
    void SettingButtonClicked();
    void SoundButtonClick();
    void MusicButtonClick();
    void MoreAppsButtonClicked();
    // The click, only while "Sound" is on; for code outside a menu object.
    static void PlayButtonClickSound();

  protected:
    void onStart() override;
    void onFrame() override;

  private:
    void chooseMode(int mode);
    void closeDialog(const Ref<Object>& dialog);
    // Flips a 0/1 setting and shows the pressed toggle's icon exactly when it is 1.
    int toggleWithIcon(std::string_view key);

    bool settingBar = false;
};

}  // namespace stripes
