/*
 * Collects key and pointer events as they arrive and turns them into a snapshot that stays the
 * same for a whole frame. The feed functions write to keys_ and feedPointers_, where edges gather
 * until beginFrame copies them into frame_ and clears them. Key, button and pointer queries read
 * frame_, so an event shows up only after the next beginFrame. Buttons keep no state of their own:
 * each query works them out from their keys.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace stripes {

Input::Input(World& world) : world_(world) {
    // Each pair is negative key first, so A pulls to -1 and D to 1. Holding D and Right adds up to
    // 2, which VirtualAxis::step clamps to 1.
    axes_.emplace_back("Horizontal",
                       std::vector<AxisKeys>{{Key::A, Key::D}, {Key::Left, Key::Right}});
    axes_.emplace_back("Vertical", std::vector<AxisKeys>{{Key::S, Key::W}, {Key::Down, Key::Up}});
    buttons_.push_back({"Jump", {Key::Space}});
    feedPointers_.push_back({});  // the mouse is always known
    world_.addSystem(*this, SystemOrder::Input);
    world_.provide<Input>(*this);
}

Input::~Input() {
    world_.removeSystem(*this);
    world_.withdraw<Input>(*this);
}

// An edge is recorded only when the state changes, so repeated down events for a held key give one
// press. The flags are not cleared here: a down and an up between two frames leave both set.
void Input::feedKey(Key key, bool down) {
    const int i = int(key);
    if (i < 0 || i >= kKeyCount)
        return;
    KeyFeed& k = keys_[size_t(i)];
    if (down && !k.down)
        k.wentDown = true;
    if (!down && k.down)
        k.wentUp = true;
    k.down = down;
}

void Input::feedPointer(int id, Vec2 position, bool down) {
    auto it = std::find_if(feedPointers_.begin(), feedPointers_.end(),
                           [id](const PointerFeed& p) { return p.id == id; });
    if (it == feedPointers_.end()) {
        // A new pointer starts as not down, so a first event with `down` set still counts as an
        // edge below.
        feedPointers_.push_back({id, position});
        // push_back may have moved the vector's storage, so the old iterator cannot be used.
        it = feedPointers_.end() - 1;
    }
    PointerFeed& p = *it;
    p.position = position;
    if (down && !p.down)
        p.wentDown = true;
    if (!down && p.down)
        p.wentUp = true;
    p.down = down;
}

void Input::setScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::warn("Ignoring a screen size of " + std::to_string(width) + "x" +
                  std::to_string(height));
        return;
    }
    width_ = width;
    height_ = height;
}

// Going through feedKey records the releases, so the next frame reports them like real ones. Only
// the smoothed part of an axis is reset; a value set with setAxis stays in force.
void Input::releaseAll() {
    for (int i = 0; i < kKeyCount; ++i)
        feedKey(Key(i), false);
    for (PointerFeed& p : feedPointers_) {
        if (p.down)
            p.wentUp = true;
        p.down = false;
    }
    for (VirtualAxis& a : axes_)
        a.reset();
}

void Input::beginFrame(World& world) {
    for (size_t i = 0; i < keys_.size(); ++i) {
        KeyFeed& k = keys_[i];
        frame_.held[i] = k.down;
        frame_.pressed[i] = k.wentDown;
        frame_.released[i] = k.wentUp;
        // Edges are used up here; left set, they would be reported again in the next frame.
        k.wentDown = k.wentUp = false;
    }

    frame_.pointers.clear();
    for (PointerFeed& p : feedPointers_) {
        frame_.pointers.push_back({p.id, p.position, p.down, p.wentDown, p.wentUp});
        p.wentDown = p.wentUp = false;
    }
    // A lifted touch is reported once, with its up; the mouse stays for its position.
    std::erase_if(feedPointers_, [](const PointerFeed& p) { return !p.down && p.id != kMouse; });

    const float dt = world.clock().unscaledDeltaTime();
    // The axes read the snapshot filled above, so this must come after it. With a dt of 0.02 s a
    // held key adds 3 * 0.02 = 0.06 a frame and reaches 1 in 17 frames.
    for (VirtualAxis& a : axes_)
        a.step([this](Key k) { return held(k); }, dt);
}

// The range check makes Key::Count, or a number cast to Key, read as not held instead of indexing
// past the array.
bool Input::held(Key key) const {
    const int i = int(key);
    return i >= 0 && i < kKeyCount && frame_.held[size_t(i)];
}

bool Input::pressed(Key key) const {
    const int i = int(key);
    return i >= 0 && i < kKeyCount && frame_.pressed[size_t(i)];
}

bool Input::released(Key key) const {
    const int i = int(key);
    return i >= 0 && i < kKeyCount && frame_.released[size_t(i)];
}

// insert tells whether the text was new, which limits the log to one line per kind and name even
// when a query repeats every frame.
void Input::warnOnce(const std::string& what, std::string_view name) const {
    if (warned_.insert(what + std::string(name)).second) {
        Log::warn("Input " + what + " \"" + std::string(name) + "\" is not set up; it reads as " +
                  (what == "axis" ? "0" : "not pressed"));
    }
}

VirtualAxis* Input::findAxis(std::string_view name) {
    for (VirtualAxis& a : axes_) {
        if (a.name() == name)
            return &a;
    }
    return nullptr;
}

const VirtualAxis* Input::findAxis(std::string_view name) const {
    for (const VirtualAxis& a : axes_) {
        if (a.name() == name)
            return &a;
    }
    return nullptr;
}

float Input::axis(std::string_view name) const {
    if (const VirtualAxis* a = findAxis(name))
        return a->value();
    warnOnce("axis", name);
    return 0.f;
}

void Input::setAxis(std::string_view name, float value) {
    if (VirtualAxis* a = findAxis(name)) {
        // The override hides the keys but does not stop their smoothing, so clearAxis returns to
        // whatever the keys have reached by then.
        a->setOverride(value);
    } else {
        warnOnce("axis", name);
    }
}

void Input::clearAxis(std::string_view name) {
    if (VirtualAxis* a = findAxis(name))
        a->clearOverride();
}

// Logs an unknown name itself, unlike findAxis, whose callers decide; clearAxis stays silent.
const Input::VirtualButton* Input::findButton(std::string_view name) const {
    auto it = std::find_if(buttons_.begin(), buttons_.end(),
                           [name](const VirtualButton& b) { return b.name == name; });
    if (it != buttons_.end())
        return &*it;
    warnOnce("button", name);
    return nullptr;
}

bool Input::button(std::string_view name) const {
    const VirtualButton* b = findButton(name);
    return b && std::any_of(b->keys.begin(), b->keys.end(), [this](Key k) { return held(k); });
}

bool Input::buttonDown(std::string_view name) const {
    const VirtualButton* b = findButton(name);
    return b && std::any_of(b->keys.begin(), b->keys.end(), [this](Key k) { return pressed(k); });
}

bool Input::buttonUp(std::string_view name) const {
    const VirtualButton* b = findButton(name);
    return b && std::any_of(b->keys.begin(), b->keys.end(), [this](Key k) { return released(k); });
}

// The result points into frame_.pointers, which beginFrame refills, so it must not be kept across
// frames.
const Input::Pointer* Input::framePointer(int id) const {
    auto it = std::find_if(frame_.pointers.begin(), frame_.pointers.end(),
                           [id](const Pointer& p) { return p.id == id; });
    return it == frame_.pointers.end() ? nullptr : &*it;
}

bool Input::pointerDown(int id) const {
    const Pointer* p = framePointer(id);
    return p && p->down;
}

bool Input::pointerHeld(int id) const {
    const Pointer* p = framePointer(id);
    return p && p->held;
}

bool Input::pointerUp(int id) const {
    const Pointer* p = framePointer(id);
    return p && p->up;
}

Vec2 Input::pointerPosition(int id) const {
    if (const Pointer* p = framePointer(id))
        return p->position;
    // A pointer first fed after the last beginFrame is not in the snapshot yet; its fed position
    // is used instead.
    auto it = std::find_if(feedPointers_.begin(), feedPointers_.end(),
                           [id](const PointerFeed& p) { return p.id == id; });
    return it == feedPointers_.end() ? Vec2(0.f) : it->position;
}

}  // namespace stripes
