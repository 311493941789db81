/*
 * Slides an object into place each time it is enabled. Enabling saves the local position,
 * displaces the object according to its kind and asks the tween system to move it to the target,
 * naming tweenComplete as the completion. That handler can then hide the object after a pause.
 * Disabling restores the saved position, so the next slide starts from the same layout.
 */
#include "game/frontend/tweens.h"

#include "engine/core/Log.h"
#include "engine/core/SentName.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/TweenSystem.h"

namespace stripes {
namespace {

constexpr float kSlideSeconds = 1.f;
// Must match the op name in describe, or the end of the slide finds no handler.
constexpr const char* kCompletion = "tweenComplete";
constexpr float kHideAfterSlide = 1.5f;

}  // namespace

void tweens::onEnable() {
    Transform& t = transform();
    startPos = t.localPosition();
    Vec3 target = startPos;
    switch (buttonTween) {
        case Tweenbuttons::inGameEndScroller:
            target = Vec3(0.f);
            break;
        case Tweenbuttons::slideToLeftSide:
            // With no rotation or scaling, an object placed at x 200 starts at x -800 and slides
            // back to 200.
            t.translateSelf(Vec3(-1000.f, 0.f, 0.f));
            break;
        case Tweenbuttons::slideToRightSide:
            t.translateSelf(Vec3(100.f, 0.f, 0.f));  // a short slide, by design
            break;
        case Tweenbuttons::bringToTop:
            t.translateSelf(Vec3(0.f, 1000.f, 0.f));
            break;
        case Tweenbuttons::bringToDown:
            t.translateSelf(Vec3(0.f, -1000.f, 0.f));
            break;
        default:
            return;  // an unknown kind only remembers where it was put
    }
    auto* slides = world().service<TweenSystem>();
    if (!slides) {
        Log::warn("tweens: no tween system; " + object().path() + " does not slide");
        // Jumps straight to the end position; no completion is requested on this path, so
        // canDisableOnComplete has no effect.
        t.setLocalPosition(target);
        return;
    }
    slides->moveLocal(object(), target, kSlideSeconds, Ease::InOutBack, kCompletion);
}

void tweens::onDisable() {
    transform().setLocalPosition(startPos);
}

void tweens::tweenComplete() {
    // The 1.5 seconds count from the end of the one-second slide, so the object hides about 2.5
    // seconds after it was enabled.
    if (canDisableOnComplete)
        invoke<&tweens::lateDisable>(kHideAfterSlide);
}

void tweens::lateDisable() {
    transform().setLocalPosition(startPos);
    object().setActive(false);
}

void tweens::sentNames(std::vector<SentName>& out) const {
    out.push_back({&object(), kCompletion, "tweens",
                   std::string("tween completion \"") + kCompletion + "\"", std::nullopt});
}

void tweens::describe(TypeBuilder<tweens>& type) {
    type.field("buttonTween", &tweens::buttonTween)
        .field("canDisableOnComplete", &tweens::canDisableOnComplete)
        .op("tweenComplete", &tweens::tweenComplete)
        .op("lateDisable", &tweens::lateDisable);
}

}  // namespace stripes
