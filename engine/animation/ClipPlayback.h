#pragma once
// The clock of one playing clip, shared by the animation player and the animator: which
// clip, how far into it, and which of its events a step of time passes.
//
// Each pass through a clip covers [0, length] once: an event fires in the step whose time
// reaches it (within a microsecond, so float frame times land where they should), and once
// per pass; a looping clip fires its events on every pass. A clip that does not loop stops
// at its end and stays there (its last pose) with isPlaying() false.
#include <functional>
#include <string>

#include "engine/animation/ClipTable.h"

namespace stripes {

class ClipPlayback {
  public:
    using EventSink = std::function<void(const ClipEvent&)>;

    // Starts `clip` from its beginning, unless it is the clip that is playing: then it goes on
    // from where it is.
    void play(const Clip& clip);
    // Without a table only the name is kept: playing, at time 0, never advancing.
    void playUnlisted(const std::string& name);
    void stop();

    bool isPlaying() const { return playing_; }
    bool isPlaying(std::string_view name) const { return playing_ && current_ == name; }
    const std::string& current() const { return current_; }  // empty before the first play
    const Clip* clip() const { return clip_; }
    double time() const { return time_; }
    // How far into the current pass, 0 to 1.
    float normalizedTime() const;

    // Moves on by `dt` seconds, calling `sink` for every event passed, in order. The sink
    // may play or stop; the step then ends where it had got to.
    void advance(double dt, const EventSink& sink);

  private:
    void fireWindow(double from, double to, bool fromStart, const EventSink& sink,
                    unsigned generation);

    const Clip* clip_ = nullptr;
    std::string current_;
    double time_ = 0.0;
    bool playing_ = false;
    bool fresh_ = false;       // the pass has just begun: events at time 0 are still due
    unsigned generation_ = 0;  // changes with every play and stop
};

}  // namespace stripes
