#pragma once
// Plays clips by name from one clip table, sends their events to the behaviours of its
// object and moves what their tracks name on it (ClipTrack.h). Scene fields: "table" (a clip table
// name), "playAutomatically" (default true) and "defaultClip": when both are set, the default clip
// starts each time the player is enabled.
//
// The game trusts its scene data, so a name the table lacks is never fatal: it logs one
// warning per name and leaves whatever was playing as it is. Without an AnimationSystem (a
// test world) the player keeps its state but time does not move.
#include <set>
#include <string>
#include <string_view>

#include "engine/animation/Animated.h"
#include "engine/animation/ClipPlayback.h"
#include "engine/core/Component.h"

namespace stripes {

class AnimationPlayer : public Component, public Animated {
  public:
    static void describe(TypeBuilder<AnimationPlayer>& type);

    bool playAutomatically = true;
    std::string defaultClip;

    // A request for the clip that is playing leaves it playing from where it is; any other
    // clip starts from its beginning.
    void play(std::string_view name);
    void stop();
    bool isPlaying() const { return playback_.isPlaying(); }
    bool isPlaying(std::string_view name) const { return playback_.isPlaying(name); }
    bool hasClip(std::string_view name) const;
    // The clip last played (still named after a clip that stopped at its end).
    const std::string& currentClip() const { return playback_.current(); }
    double time() const { return playback_.time(); }
    float normalizedTime() const { return playback_.normalizedTime(); }

    const ClipTableRef& table() const { return table_; }
    void setTable(ClipTableRef table);

    void animate(double dt) override;
    void sentNames(std::vector<SentName>& out) const override;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    // Puts the clip's tracks at the pose of its current time (its last pose once it ended).
    void applyTracks();

    ClipTableRef table_;
    ClipPlayback playback_;
    // Names already reported.
    std::set<std::string, std::less<>> warnedClips_, warnedEvents_;
};

}  // namespace stripes
