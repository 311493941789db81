/*
 * Turns a UTF-8 string into placed glyph quads for a box on the screen. The text is decoded to
 * code points, split at newlines into paragraphs, and each paragraph is wrapped at spaces into
 * lines measured in the atlas's baked pixels. Only then are the lines aligned and scaled to the
 * asked size, since the block's height depends on how many there are. Nothing is clipped or
 * shrunk, so long text can run past the box.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <string>

namespace stripes {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Line {
    std::u32string text;
    float width = 0;  // baked pixels
};

// Must add advances and kerning exactly as the pen in layoutText does, or centred and
// right-aligned lines would sit off their place.
float advanceOf(const FontAtlas& atlas, FontFace face, std::u32string_view text) {
    float w = 0;
    const Glyph* previous = nullptr;
    for (char32_t c : text) {
        const Glyph& g = atlas.glyph(face, c);
        if (previous)
            w += atlas.kerning(face, *previous, g);
        w += g.advance;
        previous = &g;
    }
    return w;
}

// Breaks a paragraph into lines no wider than `maxWidth` (baked pixels) where it can.
void wrap(const FontAtlas& atlas, FontFace face, std::u32string_view paragraph, float maxWidth,
          std::vector<Line>& out) {
    Line line;
    bool first = true;
    size_t at = 0;
    // With <=, an empty paragraph still passes once and gives one empty line, so blank lines keep
    // their height.
    while (at <= paragraph.size()) {
        size_t end = paragraph.find(U' ', at);
        if (end == std::u32string_view::npos)
            end = paragraph.size();
        const std::u32string word(paragraph.substr(at, end - at));
        std::u32string candidate = first ? word : line.text + U" " + word;
        // The whole candidate is measured again because kerning also acts across the joining
        // space.
        const float width = advanceOf(atlas, face, candidate);
        // A line's first word is taken whatever its width, so a word wider than the box overflows
        // on a line of its own instead of being split. The space at a break is dropped.
        if (!first && width > maxWidth) {
            out.push_back(line);
            line.text = word;
            line.width = advanceOf(atlas, face, word);
        } else {
            line.text = std::move(candidate);
            line.width = width;
        }
        first = false;
        at = end + 1;
    }
    out.push_back(line);
}

}  // namespace

// Each byte that cannot start a complete sequence becomes one replacement character and decoding
// resumes at the next byte, so a cut-off E2 82 gives two. For C3 A9 the lead leaves 3, and (3 <<
// 6) | 0x29 is U+00E9.
std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        char32_t cp = c;
        if (c >= 0x80) {
            if ((c & 0xE0) == 0xC0) {
                extra = 1;
                cp = c & 0x1F;
            } else if ((c & 0xF0) == 0xE0) {
                extra = 2;
                cp = c & 0x0F;
            } else if ((c & 0xF8) == 0xF0) {
                extra = 3;
                cp = c & 0x07;
            } else {
                // An extra this large always fails the bounds test below.
                extra = s.size();  // a stray continuation byte: broken
            }
        }
        bool ok = i + extra < s.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

TextBlock layoutText(const FontAtlas& atlas, FontFace face, std::string_view utf8, float pixelSize,
                     const ScreenRect& box, TextAlignment alignment) {
    TextBlock block;
    if (pixelSize <= 0.f)
        return block;
    const float scale = pixelSize / FontAtlas::kBakePixels;
    const FaceMetrics& m = atlas.metrics(face);
    // The box is brought into baked pixels to match the measured widths: at half the baked size, a
    // 100 pixel box holds 200.
    const float maxWidth = std::max(box.size().x, 0.f) / scale;

    std::vector<Line> lines;
    const std::u32string text = decodeUtf8(utf8);
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find(U'\n', at);
        if (end == std::u32string::npos)
            end = text.size();
        wrap(atlas, face, std::u32string_view(text).substr(at, end - at), maxWidth, lines);
        at = end + 1;
    }
    block.lines = int(lines.size());

    const int a = int(alignment);
    // Relies on the enum running row by row from the upper left: 5 gives column 2 and row 1,
    // middle right.
    const int column = a % 3;  // 0 left, 1 centre, 2 right
    const int row = a / 3;     // 0 upper, 1 middle, 2 lower
    const float lineHeight = m.lineHeight * scale;
    // There is at least one line even for empty text, so the subtraction cannot wrap round.
    const float blockHeight = lineHeight * float(lines.size() - 1) + (m.ascent + m.descent) * scale;
    float top = box.max.y;
    if (row == 1)
        top = box.centre().y + blockHeight * 0.5f;
    else if (row == 2)
        top = box.min.y + blockHeight;

    bool anyInk = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const float baseline = top - m.ascent * scale - lineHeight * float(i);
        const float width = lines[i].width * scale;
        float pen = box.min.x;
        if (column == 1)
            pen = box.centre().x - width * 0.5f;
        else if (column == 2)
            pen = box.max.x - width;
        // Reset for each line, so no kerning reaches across a break.
        const Glyph* previous = nullptr;
        for (char32_t c : lines[i].text) {
            const Glyph& g = atlas.glyph(face, c);
            if (previous)
                pen += atlas.kerning(face, *previous, g) * scale;
            previous = &g;
            // Glyphs without width, such as a space, get no quad but still move the pen.
            if (g.x1 > g.x0) {
                GlyphQuad q;
                // Screen y grows upwards and glyph offsets downwards, so y1 gives the lower edge.
                q.rect.min = Vec2(pen + g.x0 * scale, baseline - g.y1 * scale);
                q.rect.max = Vec2(pen + g.x1 * scale, baseline - g.y0 * scale);
                q.u0 = g.u0;
                q.v0 = g.v0;
                q.u1 = g.u1;
                q.v1 = g.v1;
                block.glyphs.push_back(q);
                // The padding is no ink: shrink the box by it for the ink bounds.
                const float pad = float(FontAtlas::kPadding) * scale;
                const Vec2 inkMin = q.rect.min + pad;
                const Vec2 inkMax = q.rect.max - pad;
                if (!anyInk) {
                    block.ink = {inkMin, inkMax};
                    anyInk = true;
                } else {
                    block.ink.min = glm::min(block.ink.min, inkMin);
                    block.ink.max = glm::max(block.ink.max, inkMax);
                }
            }
            pen += g.advance * scale;
        }
    }
    return block;
}

}  // namespace stripes
