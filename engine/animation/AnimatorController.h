#pragma once
// What an animator plays: the locomotion clips chosen from the parameters the character
// motor sets every step, and the named triggers that take over from them. Data, one file each:
//
//   assets/animation/<controller>.json
//   { "table": "tiger",
//     "locomotion": { "Idle": "Idle", "Walk": "Walk", "Run": "Run",
//                     "Crouch": "Crouch", "Jump": "Jump",
//                     "walkAbove": 0.1, "runAbove": 0.6 },
//     "triggers": { "JumpAttack": { "clip": "JumpAttack" },
//                   "Swimming":   { "clip": "Swim", "hold": true } } }
//
// Choice, highest first:
//  1. a one-shot trigger (the default kind): plays its clip once, is consumed when the clip
//     starts, and the animator goes back to what 2 and 3 choose when it ends. A one-shot set
//     while another plays waits for it, so every one-shot's end events fire; two set at
//     once play one after the other, in name order.
//  2. a held trigger ("hold": true): its clip plays for as long as the trigger is set; only
//     resetTrigger clears it.
//  3. locomotion: "Jump" while "OnGround" is false, "Crouch" while "Crouch" is true, else by
//     |"Forward"|: "Run" from runAbove, "Walk" from walkAbove, "Idle" below. "Idle" is
//     required; a missing "Walk" or "Run" falls back on the slower clip, and without "Crouch"
//     or "Jump" the forward rule applies. "Turn" chooses nothing; it is there for the pose.
//
// Every clip named must be in the table, and a one-shot's clip must not loop: both are load
// errors naming the controller's file.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/ClipTable.h"

namespace stripes {

struct Locomotion {
    std::string idle, walk, run, crouch, jump;  // clip names; crouch and jump may be empty
    float walkAbove = 0.1f;
    float runAbove = 0.6f;
};

struct AnimatorTrigger {
    std::string clip;
    bool hold = false;
};

class AnimatorController {
  public:
    using TableLookup = std::function<ClipTableRef(const std::string& name)>;

    // Reads a controller; `tables` finds the clip table it names. Errors are a SceneError
    // naming `file`.
    static AnimatorController parse(const Json& data, std::string name, const std::string& file,
                                    const TableLookup& tables);
    static AnimatorController load(const std::filesystem::path& file, std::string name,
                                   const TableLookup& tables);

    const std::string& name() const { return name_; }
    const ClipTableRef& table() const { return table_; }
    const Locomotion& locomotion() const { return locomotion_; }
    const AnimatorTrigger* trigger(std::string_view name) const;
    const std::map<std::string, AnimatorTrigger, std::less<>>& triggers() const {
        return triggers_;
    }

  private:
    std::string name_;
    ClipTableRef table_;
    Locomotion locomotion_;
    std::map<std::string, AnimatorTrigger, std::less<>> triggers_;
};

using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

}  // namespace stripes
