#pragma once
// What the last frame showed of the UI, graphic by graphic, in drawing order: for tests and
// tools that check a screen (is the HUD inside it, is the dialog's text on it).
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/ScreenRect.h"

namespace stripes {

class Object;

struct DrawnUi {
    enum class Kind { Image, RawImage, Text, Joystick, Minimap };
    Kind kind = Kind::Image;
    Ref<Object> object;
    // Screen pixels, y up. For a text, where its ink fell (its glyphs), not its rectangle.
    ScreenRect rect;
    std::string text;  // a text's string
};

}  // namespace stripes
