#include "engine/animation/ClipPlayback.h"

#include <algorithm>

namespace stripes {
namespace {
// Frame times are floats: 45 frames of 0.02 s land a hair short of 0.9 s.
constexpr double kSlack = 1e-6;
}  // namespace

void ClipPlayback::play(const Clip& clip) {
    if (playing_ && clip_ == &clip)
        return;
    clip_ = &clip;
    current_ = clip.name;
    time_ = 0.0;
    playing_ = true;
    fresh_ = true;
    ++generation_;
}

void ClipPlayback::playUnlisted(const std::string& name) {
    if (playing_ && current_ == name)
        return;
    clip_ = nullptr;
    current_ = name;
    time_ = 0.0;
    playing_ = true;
    fresh_ = false;
    ++generation_;
}

void ClipPlayback::stop() {
    playing_ = false;
    ++generation_;
}

float ClipPlayback::normalizedTime() const {
    if (!clip_)
        return 0.f;
    return float(std::clamp(time_ / clip_->length, 0.0, 1.0));
}

void ClipPlayback::advance(double dt, const EventSink& sink) {
    if (!playing_ || !clip_)
        return;
    const unsigned generation = generation_;
    double remaining = std::max(dt, 0.0);
    for (;;) {
        const double from = time_;
        const bool fromStart = fresh_;
        fresh_ = false;
        const double to = from + remaining;
        if (to + kSlack < clip_->length) {
            time_ = to;
            fireWindow(from, to, fromStart, sink, generation);
            return;
        }
        // This step reaches the end of the pass.
        time_ = clip_->length;
        fireWindow(from, clip_->length, fromStart, sink, generation);
        if (generation != generation_)
            return;
        if (!clip_->loop) {
            playing_ = false;
            return;
        }
        remaining = std::max(to - clip_->length, 0.0);
        time_ = 0.0;
        fresh_ = true;
    }
}

void ClipPlayback::fireWindow(double from, double to, bool fromStart, const EventSink& sink,
                              unsigned generation) {
    // Windows follow one another without gap or overlap: (from, to], widened by the slack at
    // both ends alike; the first window of a pass also takes in time 0.
    for (const ClipEvent& e : clip_->events) {
        const bool afterFrom = fromStart || e.time > from + kSlack;
        if (!afterFrom)
            continue;
        if (e.time > to + kSlack)
            break;
        sink(e);
        if (generation != generation_)
            return;
    }
}

}  // namespace stripes
