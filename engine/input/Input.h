#pragma once
// The input state of one frame: keys, the virtual axes and buttons, pointers and touches, and
// the screen size.
//
// The platform (and scripts) feed events between frames with feedKey/feedPointer; the edges
// (pressed, released, pointer down and up) are computed in beginFrame, step 1 of the frame,
// and hold for the whole frame, fixed steps included. A key that goes down and up between two
// frames still counts as pressed (and released) in the next frame.
//
// Screen positions are in pixels with the origin at the bottom-left corner and y up, as the
// UI lays itself out; a back end whose events count y downward flips them before feeding.
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/input/Key.h"
#include "engine/input/VirtualAxis.h"

namespace stripes {

class World;

class Input : public System {
  public:
    // The mouse is pointer 0; back ends give touches ids from 1 up.
    static constexpr int kMouse = 0;
    // Until the platform says otherwise: a landscape phone-sized screen.
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;

    struct Pointer {
        int id = kMouse;
        Vec2 position{0.f};
        bool held = false;  // down now
        bool down = false;  // went down this frame
        bool up = false;    // went up this frame
    };

    explicit Input(World& world);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // --- Feeding, by the platform and scripts, between frames ---------------------------
    void feedKey(Key key, bool down);
    // A pointer moved, went down or went up at `position` (screen pixels).
    void feedPointer(int id, Vec2 position, bool down);
    void setScreenSize(int width, int height);
    // Focus lost: every key and pointer goes up, the axes rest.
    void releaseAll();

    // --- Keys ----------------------------------------------------------------------------
    bool held(Key key) const;
    bool pressed(Key key) const;   // went down this frame
    bool released(Key key) const;  // went up this frame
    // The back key (Escape; the Android back button arrives as Escape).
    bool backPressed() const { return pressed(Key::Escape); }

    // --- Virtual axes and buttons ----------------------------------------------------------
    // "Horizontal" (A/D, Left/Right) and "Vertical" (S/W, Down/Up), -1..1, smoothed. An
    // unknown axis reads 0 and is logged once.
    float axis(std::string_view name) const;
    // Sets an axis directly (clamped to -1..1), bypassing the keys until clearAxis.
    void setAxis(std::string_view name, float value);
    void clearAxis(std::string_view name);
    // "Jump" (Space). An unknown button reads false and is logged once.
    bool button(std::string_view name) const;      // held
    bool buttonDown(std::string_view name) const;  // went down this frame
    bool buttonUp(std::string_view name) const;    // went up this frame

    // --- Pointers and touches --------------------------------------------------------------
    // This frame's pointers: the ones down, the ones that went up this frame, and the mouse.
    const std::vector<Pointer>& pointers() const { return frame_.pointers; }
    bool pointerDown(int id = kMouse) const;
    bool pointerHeld(int id = kMouse) const;
    bool pointerUp(int id = kMouse) const;
    // Where the pointer is (or was last); (0, 0) for a pointer never seen.
    Vec2 pointerPosition(int id = kMouse) const;

    Vec2 screenSize() const { return Vec2(float(width_), float(height_)); }
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    void beginFrame(World& world) override;

  private:
    struct KeyFeed {
        bool down = false;
        bool wentDown = false;
        bool wentUp = false;
    };
    struct PointerFeed {
        int id = kMouse;
        Vec2 position{0.f};
        bool down = false;
        bool wentDown = false;
        bool wentUp = false;
    };
    struct VirtualButton {
        std::string name;
        std::vector<Key> keys;
    };
    struct Frame {
        std::array<bool, kKeyCount> held{};
        std::array<bool, kKeyCount> pressed{};
        std::array<bool, kKeyCount> released{};
        std::vector<Pointer> pointers;
    };

    VirtualAxis* findAxis(std::string_view name);
    const VirtualAxis* findAxis(std::string_view name) const;
    const VirtualButton* findButton(std::string_view name) const;
    const Pointer* framePointer(int id) const;
    void warnOnce(const std::string& what, std::string_view name) const;

    World& world_;
    std::array<KeyFeed, kKeyCount> keys_{};
    std::vector<PointerFeed> feedPointers_;
    Frame frame_;
    std::vector<VirtualAxis> axes_;
    std::vector<VirtualButton> buttons_;
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace stripes
