/*
 * Plays the game through its own inputs. A press goes from a path or an operation to a button on
 * screen and then to EventSystem; movement goes from a world direction through stickToward to the
 * joystick on a phone, or to two axes elsewhere. The longer actions are coroutines that count time
 * with frameSeconds and build on each other: gather uses reach, reach uses walkTo, and walkTo and
 * hunt steer anew each frame. Both call standStill when they finish or time out. Strings and
 * objects passed by reference are not copied into a task, so they must live as long as it needs
 * them.
 */
#include "app/drive/Driver.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/World.h"
#include "engine/gameplay/MainCamera.h"
#include "engine/input/Input.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Application.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/AdScreen.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiRect.h"
#include "game/npc/AnimalAIUpdated.h"
#include "game/npc/HumanAI.h"
#include "game/player/ThirdPersonUserControl.h"

namespace stripes {
namespace {

// The failure text in expectLog spells out the same 10 s, so the two change together.
constexpr float kExpectSeconds = 10.f;

// The places of an object and its parents among their siblings, root first: two of these
// compare in hierarchy order.
std::vector<size_t> placeInHierarchy(const World& world, const Object& object) {
    std::vector<size_t> place;
    for (const Object* at = &object; at; at = at->parent()) {
        const auto& siblings = at->parent() ? at->parent()->children() : world.roots();
        for (size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i].get() == at)
                place.push_back(i);
        }
    }
    // Collected from the object upward, so it is turned round to let the topmost difference
    // decide. A parent is a prefix of its children and sorts before them: {0, 2} < {0, 2, 1} <
    // {1}.
    std::reverse(place.begin(), place.end());
    return place;
}

// Game time of this frame; wall time while the game is paused, so waits still end.
float frameSeconds(World& world) {
    const Clock& c = world.clock();
    return c.timeScale() > 0.f ? c.deltaTime() : c.unscaledDeltaTime();
}

// The ground direction at length 1. Anything shorter than 1e-5 becomes zero instead of being
// divided by almost nothing, which is how a zero direction reaches the stick as zero.
Vec3 flat(Vec3 v) {
    v.y = 0.f;
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec3(0.f);
}

// Hits a character has taken so far; a charge that lands shows here.
int hitsTaken(Object& character) {
    if (auto* animal = character.get<AnimalAIUpdated>())
        return animal->animalHitcount;
    if (auto* human = character.get<HumanAI>())
        return human->animalHitcount;
    // A character with neither component stays at 0, so hunt then sees a charge end only when the
    // attack itself ends.
    return 0;
}

std::string place(const Vec3& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", p.x, p.z);
    return text;
}

// How far in front of a goal the tiger lines up before it walks up to it.
constexpr float kApproach = 2.5f;

}  // namespace

Driver::Driver(World& world) : world_(world) {
}

Driver::~Driver() = default;

DriveTask Driver::wait(float seconds) {
    float elapsed = 0.f;
    // The small allowance keeps float rounding from costing an extra frame: 0.99995 s counts as 1
    // s. A wait of zero or less returns without waiting for a frame.
    while (elapsed + 1e-4f < seconds) {
        co_await nextFrame();
        elapsed += frameSeconds(world_);
    }
}

DriveTask Driver::frames(int count) {
    for (int i = 0; i < count; ++i)
        co_await nextFrame();
}

Object& Driver::objectAt(const std::string& path) {
    Object* o = world_.findByPath(path);
    if (!o)
        throw DriveFailure("no object at " + path);
    return *o;
}

bool Driver::clickable(const std::string& path) {
    Object* o = world_.findByPath(path);
    return o && clickable(*o);
}

bool Driver::clickable(Object& object) {
    Object* o = &object;
    if (!o->activeInHierarchy())
        return false;
    auto* button = o->get<Button>();
    if (!button || !button->interactable)
        return false;
    if (auto* rect = o->get<UiRect>()) {
        const Input* input = world_.service<Input>();
        // Without an Input service a 1920 x 1080 screen is assumed.
        const Vec2 screen = input ? input->screenSize() : Vec2(1920, 1080);
        const ScreenRect r = rect->screenRect();
        // Only a button wholly outside is refused; one that shows in part still counts. On a
        // screen 1920 wide, a rectangle from x = 1900 to 2000 passes and one that starts at 1920
        // does not.
        if (r.max.x <= 0 || r.max.y <= 0 || r.min.x >= screen.x || r.min.y >= screen.y) {
            return false;
        }
        // Folded away (a closed bar's buttons): nothing there to touch.
        if (r.size().x < 1.f || r.size().y < 1.f)
            return false;
    }
    return true;
}

// The checks run from the general to the particular so that the message names the first cause; the
// press itself can still be turned down after all of them.
void Driver::click(const std::string& path) {
    Object& o = objectAt(path);
    if (!o.activeInHierarchy())
        throw DriveFailure("the button at " + path + " is not active");
    if (!o.get<Button>())
        throw DriveFailure(path + " is not a button");
    if (!clickable(path))
        throw DriveFailure("the button at " + path + " is not visible");
    EventSystem* events = world_.service<EventSystem>();
    if (!events || !events->press(o)) {
        throw DriveFailure("the button at " + path + " did not take the press");
    }
}

void Driver::key(const std::string& name, bool down) {
    auto k = keyFromName(name);
    if (!k)
        throw DriveFailure("no key named " + name);
    if (Input* input = world_.service<Input>())
        input->feedKey(*k, down);
}

DriveTask Driver::tap(const std::string& name) {
    key(name, true);
    // The key stays down across one frame, so that frame can see it held before the release is
    // fed.
    co_await nextFrame();
    key(name, false);
}

void Driver::axis(const std::string& name, float value) {
    if (Input* input = world_.service<Input>())
        input->setAxis(name, value);
}

void Driver::screenshot(const std::string& file) {
    if (!screenshotHook)
        throw DriveFailure("screenshots need a window (run without --headless)");
    if (!screenshotHook(file))
        throw DriveFailure("could not write the screenshot " + file);
}

ThirdPersonUserControl* Driver::tiger() {
    return world_.findObjectOfType<ThirdPersonUserControl>();
}

bool Driver::phoneControls() const {
    const Application* app = Application::of(world_);
    return app && app->isPhone();
}

// Fails without a joystick, while standStill passes over a missing one.
void Driver::stick(float x, float y) {
    ThirdPersonUserControl* t = tiger();
    if (!t || !t->joystick)
        throw DriveFailure("no on-screen joystick in this scene");
    t->joystick->setInput(Vec2(x, y));
}

Object* Driver::adCloseButton() {
    const AdNetwork* ads = AdNetwork::of(world_);
    const AdScreen* screen = world_.service<AdScreen>();
    if (!ads || !screen)
        return nullptr;
    Object* up = nullptr;
    if (ads->interstitialShowing())
        up = screen->interstitial();
    // Tested second, so a rewarded video that may be closed wins over an interstitial showing at
    // the same time. While its countdown runs it does not count.
    if (ads->rewardedShowing() && ads->rewardedSecondsLeft() <= 0.f)
        up = screen->rewardedVideo();
    Object* close = up ? up->findChild("Close") : nullptr;
    return close && close->activeInHierarchy() ? close : nullptr;
}

// Does nothing when no ad can be closed yet, so it can be called again and again while waiting.
void Driver::closeAds() {
    EventSystem* events = world_.service<EventSystem>();
    if (Object* close = adCloseButton(); close && events)
        events->press(*close);
}

// A missing tiger, joystick or Input is passed over without a throw, so calling this just before
// throwing a failure does not replace that failure.
void Driver::standStill() {
    if (phoneControls()) {
        if (ThirdPersonUserControl* t = tiger(); t && t->joystick)
            t->joystick->setInput(Vec2(0.f));
    } else if (Input* input = world_.service<Input>()) {
        input->clearAxis("Horizontal");
        input->clearAxis("Vertical");
    }
}

Vec2 Driver::stickToward(const Vec3& direction) {
    const Vec3 d = flat(direction);
    // World axes stand in when the scene has no main camera.
    Vec3 forward(0, 0, 1), right(1, 0, 0);
    if (Object* cam = findMainCamera(world_)) {
        forward = flat(cam->transform().forward());
        right = flat(cam->transform().right());
    }
    // The controller moves by v x forward + h x right: solve that for the direction.
    float h = glm::dot(d, right), v = glm::dot(d, forward);
    // Scales the larger part to full travel and keeps the ratio. With the camera looking along +z,
    // the direction (3, 0, 4) flattens to (0.6, 0, 0.8) and gives the stick (0.75, 1). A zero
    // direction skips the division and stays zero.
    const float biggest = std::max(std::abs(h), std::abs(v));
    if (biggest > 1e-4f) {
        h /= biggest;
        v /= biggest;
    }
    return {h, v};
}

void Driver::steer(const Vec3& direction) {
    const Vec2 hv = stickToward(direction);
    if (phoneControls()) {
        stick(hv.x, hv.y);
    } else {
        axis("Horizontal", hv.x);
        axis("Vertical", hv.y);
    }
}

// Follows a path corner by corner, steering again each frame because the camera may have turned.
// `arrived` is taken by value since the task keeps calling it after it has been suspended.
DriveTask Driver::walkTo(float x, float z, float within, float timeout,
                         std::function<bool()> arrived) {
    ThirdPersonUserControl* t = tiger();
    if (!t)
        throw DriveFailure("no tiger in this scene");
    Ref<Object> body = t->objectRef();
    const Vec3 goal(x, body->transform().position().y, z);
    std::vector<Vec3> corners;
    size_t next = 0;
    // The huge start value makes the first pass plan a path at once.
    float sincePlan = 1e9f, elapsed = 0.f;
    while (true) {
        if (!body)
            throw DriveFailure("the tiger went away while walking");
        const Vec3 at = body->transform().position();
        // Height is left out, so a slope does not keep the tiger from arriving. This comes before
        // the timeout check, so an arrival on the last frame still counts.
        if (glm::length(Vec3(goal.x - at.x, 0, goal.z - at.z)) <= within || (arrived && arrived()))
            break;
        if (elapsed > timeout) {
            standStill();
            throw DriveFailure("the tiger did not reach " + place(goal) + " in " +
                               std::to_string(int(timeout)) + " s; it stands at " + place(at));
        }
        // Plans again every 2 s from where the tiger now stands, in case it was pushed off the old
        // path. Without a path it heads straight for the goal, so `corners` is never empty below.
        if (sincePlan > 2.f) {
            const NavigationSystem* nav = world_.service<NavigationSystem>();
            corners = nav ? nav->findPath(at, goal) : std::vector<Vec3>{};
            if (corners.empty())
                corners.push_back(goal);
            next = 0;
            sincePlan = 0.f;
        }
        // Passes over corners closer than 0.8 but never the last one, which keeps `next` a valid
        // index. With corners 0.5 and 3 away, it heads for the second.
        while (next + 1 < corners.size() &&
               glm::length(Vec3(corners[next].x - at.x, 0, corners[next].z - at.z)) < 0.8f) {
            ++next;
        }
        steer(corners[next] - at);
        co_await nextFrame();
        sincePlan += frameSeconds(world_);
        elapsed += frameSeconds(world_);
    }
    standStill();
}

Object* Driver::buttonFor(const std::string& operation, std::optional<int> argument) {
    const EventSystem* events = world_.service<EventSystem>();
    if (!events)
        return nullptr;
    // The first in hierarchy order when several would do, as a walk over the scene finds.
    Object* found = nullptr;
    for (const Ref<Button>& ref : events->buttons()) {
        Button* b = ref.get();
        // Without an argument, a button with any argument matches.
        if (!b || b->operation != operation || (argument && b->argument != argument))
            continue;
        Object& o = b->object();
        // clickable and the press work on the object, and clickable looks at the Button that get
        // returns; another Button on the same object would be judged by the wrong one.
        if (o.get<Button>() != b || !clickable(o))
            continue;
        if (!found || placeInHierarchy(world_, o) < placeInHierarchy(world_, *found))
            found = &o;
    }
    return found;
}

void Driver::press(const std::string& operation, std::optional<int> argument) {
    Object* button = buttonFor(operation, argument);
    if (!button)
        throw DriveFailure("no button for " + operation + " is on screen");
    EventSystem* events = world_.service<EventSystem>();
    if (!events || !events->press(*button)) {
        throw DriveFailure("the button for " + operation + " took no press");
    }
}

// The condition is tested before the first wait, so one that already holds costs no frame, and
// before the timeout, so success on the last frame counts. Both `done` and `what` are copies,
// which keeps them alive while the task is suspended.
DriveTask Driver::until(std::function<bool()> done, float timeout, std::string what) {
    float elapsed = 0.f;
    while (!done()) {
        if (elapsed > timeout)
            throw DriveFailure(what);
        co_await nextFrame();
        elapsed += frameSeconds(world_);
    }
}

void Driver::attack() {
    press("OnJumpAttack");
}

// Distance here includes height. Of two equally near objects the first one visited stays, and the
// result is null when no active object has the tag.
Object* Driver::nearest(const std::string& tag) {
    ThirdPersonUserControl* t = tiger();
    const Vec3 from = t ? t->transform().position() : Vec3(0.f);
    Object* best = nullptr;
    float bestDistance = 1e30f;
    world_.forEachActive([&](Object& o) {
        if (!o.hasTag(tag))
            return;
        const float d = glm::distance(o.transform().position(), from);
        if (d < bestDistance) {
            bestDistance = d;
            best = &o;
        }
    });
    return best;
}

DriveTask Driver::reach(Object& trigger, float timeout) {
    Ref<Object> goal = trigger.ref();
    ThirdPersonUserControl* t = tiger();
    Ref<Object> body = t ? t->objectRef() : Ref<Object>();
    // Holds once the goal or the tiger is gone or inactive, or once the tiger's body is kinematic.
    // It captures this task's locals by reference, which stay alive while the task awaits walkTo.
    auto taken = [&] {
        if (!goal || !goal->activeInHierarchy() || !body || !body->activeInHierarchy())
            return true;
        const RigidBody* rb = body->get<RigidBody>();
        return rb && rb->isKinematic();
    };
    // Round to its front first (a den is entered by its door), then straight at it.
    const Vec3 at = trigger.transform().position();
    // Both positions are copied before the first wait, because the goal may vanish on the way. A
    // goal at (10, 0, 0) that faces +z is approached from (10, 0, 2.5).
    const Vec3 front = at + trigger.transform().forward() * kApproach;
    co_await walkTo(front.x, front.z, 0.8f, timeout, taken);
    // Each leg gets the full timeout, so the default of 90 s allows up to 180 s. If the goal is
    // picked up on the first leg, this one ends at its first check.
    co_await walkTo(at.x, at.z, 0.4f, timeout, taken);
}

DriveTask Driver::gather(const std::string& tag, float timeout) {
    Object* target = nearest(tag);
    if (!target)
        throw DriveFailure("nothing tagged " + tag + " is out");
    Ref<Object> thing = target->ref();
    const Vec3 at = target->transform().position();
    co_await reach(*target, timeout);
    // Arriving is not enough, since walkTo also ends by distance alone: the object must be gone or
    // inactive. `at` was saved earlier so that the message gives the place first aimed for.
    if (thing && thing->activeInHierarchy())
        throw DriveFailure("the " + tag + " at " + place(at) + " was not picked up");
}

DriveTask Driver::hunt(const std::string& tag, float timeout) {
    ThirdPersonUserControl* t = tiger();
    if (!t)
        throw DriveFailure("no tiger in this scene");
    Ref<Object> body = t->objectRef();
    Object* found = nearest(tag);
    Ref<Object> prey = found ? found->ref() : Ref<Object>();
    if (!prey)
        throw DriveFailure("nothing tagged " + tag + " is alive here");
    // Charge with an attack until it lands or ends, then back off a little so that the next
    // charge makes a fresh contact.
    float elapsed = 0.f, retreat = 0.f;
    int hitsBefore = hitsTaken(*prey);
    bool charging = false;
    // Losing the tag counts as death, as does the object's disappearance.
    while (prey && prey->hasTag(tag)) {
        if (!body)
            throw DriveFailure("the tiger went away while hunting");
        if (elapsed > timeout) {
            standStill();
            throw DriveFailure("the " + tag + " at " + place(prey->transform().position()) +
                               " still lives after " + std::to_string(int(timeout)) + " s");
        }
        // Always after the nearest one, so that an attack never lands on another by chance.
        if (Object* closest = nearest(tag); !charging && closest && closest != prey.get()) {
            prey = closest->ref();
            hitsBefore = hitsTaken(*prey);
        }
        const Vec3 to = prey->transform().position() - body->transform().position();
        const float distance = glm::length(Vec3(to.x, 0, to.z));
        ThirdPersonUserControl* controller = tiger();
        const bool attacking = controller && controller->attackstarted;
        // A charge is over when the hit count moves or the attack is no longer on; one whose
        // attack has not begun by the next frame is dropped too. Then the tiger backs off for 0.5
        // s, which is two frames of 0.25 s.
        if (charging && (hitsTaken(*prey) != hitsBefore || !attacking)) {
            charging = false;
            hitsBefore = hitsTaken(*prey);
            retreat = 0.5f;
        }
        if (retreat > 0.f) {
            steer(-to);
            retreat -= frameSeconds(world_);
        } else if (distance > 6.f) {
            const NavigationSystem* nav = world_.service<NavigationSystem>();
            auto corners =
                nav ? nav->findPath(body->transform().position(), prey->transform().position())
                    : std::vector<Vec3>{};
            steer(corners.empty() ? to : corners.front() - body->transform().position());
        } else {
            steer(to);
            if (!charging && !attacking && distance < 4.f) {
                attack();
                charging = true;
            }
        }
        co_await nextFrame();
        elapsed += frameSeconds(world_);
    }
    standStill();
}

// logMark_ is the index after the last matched line, so expects must come in the order of the log.
// With lines A, B, C, expecting B moves the mark to 2, and a later expect for A searches only from
// C on.
DriveTask Driver::expectLog(const std::string& text) {
    float elapsed = 0.f;
    while (true) {
        const auto& lines = log_.lines();
        for (size_t i = logMark_; i < lines.size(); ++i) {
            if (lines[i].text.find(text) != std::string::npos) {
                logMark_ = i + 1;
                co_return;
            }
        }
        if (elapsed >= kExpectSeconds) {
            std::string seen = lines.size() > logMark_ ? lines.back().text : "(no lines)";
            // A failed expect uses up all lines seen so far, so a later one starts with new lines.
            logMark_ = lines.size();
            throw DriveFailure("no log line with \"" + text + "\" in 10 s; the last line was \"" +
                               seen + "\"");
        }
        co_await nextFrame();
        elapsed += frameSeconds(world_);
    }
}

void Driver::expectPref(const std::string& key, int value) {
    // A missing key reads as the default 0, so expecting 0 also passes for a key that was not
    // stored.
    const int stored = Preferences::getInt(key, 0);
    if (stored != value) {
        throw DriveFailure("\"" + key + "\" holds " + std::to_string(stored) + ", not " +
                           std::to_string(value));
    }
}

void Driver::expectActive(const std::string& path) {
    Object& o = objectAt(path);
    if (!o.activeInHierarchy())
        throw DriveFailure(path + " is not active");
}

}  // namespace stripes
