#pragma once
// The level clock: counts the level's time limit down on its text in minutes and seconds.
// Running out fails the level, except on level 3, where it ends the bone hunt.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassWide.h"

namespace stripes {

class Text;

class TimeTrialScript : public Behaviour {
  public:
    static void describe(TypeBuilder<TimeTrialScript>& type);

    std::vector<float> leveltime;
    static ClassWide<float> currenttime;

  private:
    Ref<Text> mytext;

  public:
    bool iscurrenttime = false;

  private:
    int currentLevel = 0;

  public:
    static ClassWide<bool> isTimeOver;

  private:
    int remainingTime = 0;

  public:
    void showgameover();
    void GetRemainingTime();

    // Whole seconds as "m : ss" (minutes unpadded).
    static std::string ToMinuteSeconds(float time);

  protected:
    void onStart() override;
    void onFrame() override;

  private:
    float limitForLevel() const;
};

}  // namespace stripes
