#pragma once
// The life of one level: the selected tiger shown, the start reported, pause, the completion
// and failure sequences with reward and unlocking, the dialogs' buttons, and relays from the
// HUD to the player controller.
#include <vector>

#include "engine/audio/AudioClipRef.h"
#include "engine/core/Behaviour.h"

namespace stripes {

class AudioSource;
class Image;
class Text;

class GameManager : public Behaviour {
  public:
    static void describe(TypeBuilder<GameManager>& type);

    Ref<Object> pauseDialog;
    Ref<Object> gamefailDialog;
    Ref<Object> gamecompleteDialog;

  private:
    int currentLevel = 0;
    int currentTiger = 0;

  public:
    Ref<Image> levelfailed;
    Ref<Image> levelComplete;
    AudioClipRef levelfailedSound;
    AudioClipRef levelCompleteSound;
    Ref<AudioSource> adSource;
    Ref<Text> rewardText;
    std::vector<Ref<Object>> tigers;

    void levelcompletebeforeAds();
    void levelfailbeforeAds();
    void CashUpdate();

    void OnPauseButtonClick();
    void OnResumeButtonClick();
    void OnRestartButtonClick();
    void OnMainMenuButtonClick();
    void OnNextButtonClick();

    void OkButtonSetup();
    void ActiveControlsDirect();
    void OnJump();
    void OnJumpAttack();

  protected:
    void onCreate() override;
    void onStart() override;

  private:
    void RemoveBanner();
    void AdsCalling();
    void GameComplete();
    void GameFailed();

    // A level ends once: the first ending entry of the scene's life wins.
    bool endingStarted(const char* entry);
    // The ending's image and sound, then the ads and, after 3.5 s, the dialog.
    template <auto Dialog>
    void beginEnding(const Ref<Image>& image, const AudioClipRef& sound);
    void showBannerAndWantNativeAd();

    bool levelEnding_ = false;
};

}  // namespace stripes
