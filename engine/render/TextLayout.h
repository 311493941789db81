#pragma once
// Lays a UI text out in its rectangle: words wrap at the rectangle's width (a word longer
// than a line stays whole), "\n" breaks a line, and the block sits in the rectangle by its
// alignment. Text may run out of the rectangle at the bottom or top, as it does on a phone.
#include <string_view>
#include <vector>

#include "engine/render/FontAtlas.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Text.h"

namespace stripes {

struct GlyphQuad {
    ScreenRect rect;  // screen pixels, y up
    float u0, v0, u1, v1;
};

struct TextBlock {
    std::vector<GlyphQuad> glyphs;
    // Where ink falls (the glyphs' boxes without their distance padding); empty for blank
    // text.
    ScreenRect ink;
    int lines = 0;
};

// `pixelSize` is the font size in screen pixels (the Text's size times the canvas scale).
TextBlock layoutText(const FontAtlas& atlas, FontFace face, std::string_view utf8, float pixelSize,
                     const ScreenRect& box, TextAlignment alignment);

// The characters of UTF-8 text; a broken sequence reads as U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);

}  // namespace stripes
