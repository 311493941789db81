#pragma once
// The count towards the level's goal on the HUD, e.g. "Deer 1 / 2": the kills on a hunting
// level, the meat gathered on a level that ends at home. A level without such a goal (the
// partner, the bone hunt with its own counter) hides the panel.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace stripes {

class Text;

class GoalProgress : public Behaviour {
  public:
    static void describe(TypeBuilder<GoalProgress>& type);

    Ref<Text> label;
    std::vector<std::string> goalNames;  // element N - 1 for level N; empty: no counter
    std::vector<int> goalCounts;         // how many make the goal, per level
    std::vector<int> meatLevels;         // levels whose goal is meat carried, not kills

    const std::string& shownText() const { return shown_; }

  protected:
    void onStart() override;
    void onFrame() override;

  private:
    int count() const;

    int level_ = 1;
    bool hasGoal_ = false;
    std::string shown_;
};

}  // namespace stripes
