#pragma once
// Gives each finger on the screen a small pointer id, from 1 up, for as long as it touches;
// a lifted finger's id is free for the next one.
#include <cstddef>
#include <cstdint>
#include <map>

namespace stripes {

class WindowTouchIds {
  public:
    // The id of this finger (a new one when it is new). `skipFirst` keeps id 1 for the mouse
    // acting as a finger in phone mode.
    int idFor(std::int64_t finger, bool skipFirst);
    void release(std::int64_t finger) { ids_.erase(finger); }
    std::size_t size() const { return ids_.size(); }

  private:
    std::map<std::int64_t, int> ids_;
};

}  // namespace stripes
