#pragma once
// A line or block of UI text; drawn by the renderer with the game's font.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace stripes {

// Where the text sits in its rectangle; the numbers are what scene data writes.
enum class TextAlignment {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Component {
  public:
    static void describe(TypeBuilder<Text>& type);

    std::string text;
    int fontSize = 14;
    Color color{0.f, 0.f, 0.f, 1.f};
    TextAlignment alignment = TextAlignment::UpperLeft;

    void setText(std::string value) { text = std::move(value); }
};

}  // namespace stripes
