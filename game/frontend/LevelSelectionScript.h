#pragma once
// Level selection: one button per level under the active object "Levels", each with its lock
// marker as child 1. The unlocked levels follow "totalLevels"; choosing one stores it, shows
// the loading image and ads, and opens tiger selection four seconds later.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace stripes {

class Image;
class Object;

class LevelSelectionScript : public Behaviour {
  public:
    static void describe(TypeBuilder<LevelSelectionScript>& type);

  private:
    std::vector<Ref<Object>> locks;
    int selectedLevel = 0;

  public:
    Ref<Object> levelLoadDialog;
    Ref<Object> levelbackground;
    Ref<Image> loading;

    void SetLevelsUnlocked();
    // `level` is the button's 0-based index: 0 is level 1.
    void LevelButtonClicked(int level);
    void BackButtonClicked();
    void SelectButtonClicked();
    void Back();

  protected:
    void onStart() override;

  private:
    void LevelLoad();
};

}  // namespace stripes
