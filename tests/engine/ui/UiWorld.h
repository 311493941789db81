#pragma once
// A small world for the UI tests: input, event system and tweens, a canvas, helpers that make
// rectangles and buttons, and a behaviour that notes the operations reaching it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TweenSystem.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTypes.h"

namespace stripes::test {

// Notes every operation that reaches it, with the name of the selected UI object at the time.
struct Receiver : Behaviour {
    std::vector<std::string>* journal = nullptr;

    void Clicked() { note("Clicked"); }
    void Chose(int n) { note("Chose " + std::to_string(n)); }
    void tweenComplete() { note("tweenComplete"); }

    static void registerType() {
        TypeRegistry::global()
            .add<Receiver>("TestReceiver")
            .op("Clicked", &Receiver::Clicked)
            .op("Chose", &Receiver::Chose)
            .op("tweenComplete", &Receiver::tweenComplete);
    }

  private:
    void note(const std::string& what) {
        const EventSystem* events = world().service<EventSystem>();
        const Object* selected = events ? events->selected() : nullptr;
        journal->push_back(what + (selected ? " after selecting " + selected->name() : ""));
    }
};

class UiWorld : public ::testing::Test {
  protected:
    UiWorld() {
        registerUiTypes();
        Receiver::registerType();
        canvasObject.add<Canvas>();
        world.awaken(canvasObject);
    }

    // A rectangle under `parent` (the canvas by default), centred on its anchor point.
    UiRect& rect(const std::string& name, Vec2 anchoredPosition, Vec2 size,
                 Object* parent = nullptr) {
        Object& o = world.create(name, parent ? parent : &canvasObject);
        UiRect& r = o.add<UiRect>();
        r.sizeDelta = size;
        r.setAnchoredPosition(anchoredPosition);
        return r;
    }
    Button& button(const std::string& name, Vec2 at, Vec2 size = {200, 100},
                   Object* parent = nullptr) {
        Object& o = rect(name, at, size, parent).object();
        return o.add<Button>();
    }
    Receiver& receiver(Object& o) {
        Receiver& r = o.add<Receiver>();
        r.journal = &journal;
        return r;
    }
    // Screen point of an anchored position on the default 1920x1080 canvas.
    static Vec2 screen(Vec2 anchored) { return anchored + Vec2(960, 540); }

    void frame(float dt = 0.02f) { world.frame(dt); }
    void tap(Vec2 at, int pointer = Input::kMouse) {
        input.feedPointer(pointer, at, true);
        frame();
        input.feedPointer(pointer, at, false);
        frame();
    }

    std::vector<std::string> journal;
    World world;
    Input input{world};
    EventSystem events{world};
    TweenSystem tweens{world};
    Object& canvasObject = world.create("Canvas");
};

}  // namespace stripes::test
