/*
 * Turns two font files into one single-channel atlas of distance fields and answers glyph, kerning
 * and metric queries from it. The constructor reads and bakes each face into its pending list,
 * packs the glyphs of both onto shared shelves, copies their pixels in, and only then files the
 * finished glyphs by codepoint. Each face keeps its font bytes afterwards, because kerning still
 * reads them. bakeAhead runs that same constructor behind a future.
 */
#include "engine/render/FontAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "engine/core/ParallelFor.h"

namespace stripes {
namespace {

constexpr int kPadding = FontAtlas::kPadding;
constexpr unsigned char kOnEdge = FontAtlas::kOnEdge;
// Field levels per baked pixel: 128 / 5 = 25.6. The value therefore falls from 128 on the outline
// to 0 just 5 pixels outside it, where the padding ends, and reaches its ceiling about 5 pixels
// inside.
constexpr float kDistanceScale = float(kOnEdge) / float(kPadding);

// Latin text as the game's texts and players' names need it.
std::vector<char32_t> bakedCharacters() {
    std::vector<char32_t> out;
    for (char32_t c = 32; c < 127; ++c)
        out.push_back(c);
    // The gap from 127 to 159 holds control characters, which have nothing to draw.
    for (char32_t c = 160; c < 256; ++c)
        out.push_back(c);
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC})
        out.push_back(c);
    return out;
}

std::vector<unsigned char> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the font " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One glyph's distance field, before it has a place in the atlas.
struct Baked {
    char32_t codepoint = 0;
    int width = 0, height = 0, xoff = 0, yoff = 0;
    std::vector<std::uint8_t> pixels;
    Glyph glyph;
};

// Reads the shared font and writes only its own result, so bake() can run many of these at once.
// The atlas coordinates stay zero here; the constructor fills them in after packing.
Baked bakeGlyph(const stbtt_fontinfo& info, float scale, char32_t c) {
    const int index = stbtt_FindGlyphIndex(&info, int(c));
    Baked b;
    b.codepoint = c;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    b.glyph.advance = float(advance) * scale;
    b.glyph.glyphIndex = index;
    unsigned char* sdf = stbtt_GetGlyphSDF(&info, scale, index, kPadding, kOnEdge, kDistanceScale,
                                           &b.width, &b.height, &b.xoff, &b.yoff);
    // A glyph without an outline, such as the space, yields no field: it keeps its advance, and
    // its box stays 0 by 0.
    if (sdf) {
        b.pixels.assign(sdf, sdf + b.width * b.height);
        stbtt_FreeSDF(sdf, nullptr);
        b.glyph.x0 = float(b.xoff);
        b.glyph.y0 = float(b.yoff);
        b.glyph.x1 = float(b.xoff + b.width);
        b.glyph.y1 = float(b.yoff + b.height);
    }
    return b;
}

}  // namespace

struct FontAtlas::Face {
    std::vector<unsigned char> data;
    // Points into data, so those bytes must stay in place and unchanged as long as the face is
    // used.
    stbtt_fontinfo info{};
    float scale = 1.f;
    FaceMetrics metrics;
    std::map<char32_t, Glyph> glyphs;
    // Baked glyphs waiting for a place in the atlas; empty once the constructor is done.
    std::vector<Baked> pending;
};

std::filesystem::path FontAtlas::regularFile() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::filesystem::path FontAtlas::boldFile() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

FontAtlas::FontAtlas(const std::filesystem::path& regular, const std::filesystem::path& bold) {
    const std::filesystem::path files[2] = {regular, bold};
    for (int i = 0; i < 2; ++i) {
        faces_[i] = std::make_unique<Face>();
        Face& f = *faces_[i];
        f.data = readFile(files[i]);
        if (!stbtt_InitFont(&f.info, f.data.data(), stbtt_GetFontOffsetForIndex(f.data.data(), 0)))
            throw std::runtime_error("not a font: " + files[i].string());
        bake(f);
    }

    // Shelves of glyphs, tallest first, so rows waste little height.
    std::vector<Baked*> all;
    // These pointers reach into the pending lists, which must not be resized until the glyphs are
    // copied out below.
    for (auto& f : faces_) {
        for (Baked& b : f->pending)
            all.push_back(&b);
    }
    // A stable sort keeps glyphs of equal height in face and codepoint order, so the same fonts
    // give the same layout.
    std::stable_sort(all.begin(), all.end(),
                     [](const Baked* a, const Baked* b) { return a->height > b->height; });
    struct Place {
        int x, y;
    };
    std::vector<Place> places(all.size());
    // One empty texel is kept around each glyph so that a filtered read at its edge does not pick
    // up a neighbour. A glyph 30 wide placed at x = 1 fills 1 to 30, and the next starts at 32.
    int x = 1, y = 1, shelf = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        if (x + all[i]->width + 1 > width_) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        places[i] = {x, y};
        x += all[i]->width + 1;
        shelf = std::max(shelf, all[i]->height);
    }
    // The height is the smallest power of two that holds the last shelf and its border: with y =
    // 300 and a shelf of 50, 351 rows are needed and 512 are made.
    height_ = 1;
    while (height_ < y + shelf + 1)
        height_ *= 2;
    pixels_.assign(size_t(width_) * size_t(height_), 0);

    for (size_t i = 0; i < all.size(); ++i) {
        Baked& b = *all[i];
        for (int row = 0; row < b.height; ++row) {
            std::copy_n(b.pixels.begin() + row * b.width, b.width,
                        pixels_.begin() + (places[i].y + row) * width_ + places[i].x);
        }
        b.glyph.u0 = float(places[i].x) / float(width_);
        b.glyph.v0 = float(places[i].y) / float(height_);
        b.glyph.u1 = float(places[i].x + b.width) / float(width_);
        b.glyph.v1 = float(places[i].y + b.height) / float(height_);
    }
    // Filed only now, because the coordinates were written to the pending entries just above.
    // Clearing the list also frees each glyph's own copy of its pixels.
    for (auto& f : faces_) {
        for (Baked& b : f->pending)
            f->glyphs[b.codepoint] = b.glyph;
        f->pending.clear();
    }
}

FontAtlas::~FontAtlas() = default;

std::future<std::unique_ptr<FontAtlas>> FontAtlas::bakeAhead(const std::filesystem::path& regular,
                                                             const std::filesystem::path& bold) {
    // The paths are captured by value, since the baking may run after the caller's arguments are
    // gone.
    auto bake = [regular, bold] { return std::make_unique<FontAtlas>(regular, bold); };
#ifndef __EMSCRIPTEN__
    try {
        // Destroying a future made this way waits for its thread, so dropping the result early
        // still costs the rest of the baking.
        return std::async(std::launch::async, bake);
    } catch (const std::system_error&) {
        // No thread to be had: baked when asked for, as in a browser.
    }
#endif
    return std::async(std::launch::deferred, bake);
}

// Fills the face's scale, metrics and pending list, but not its glyph map, whose entries need a
// place in the atlas first.
void FontAtlas::bake(Face& f) {
    f.scale = stbtt_ScaleForPixelHeight(&f.info, kBakePixels);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f.info, &ascent, &descent, &gap);
    f.metrics.ascent = float(ascent) * f.scale;
    // The font gives descent as a negative number: -480 units at a scale of 0.02 become 9.6
    // pixels.
    f.metrics.descent = float(-descent) * f.scale;
    f.metrics.lineHeight = float(ascent - descent + gap) * f.scale;

    // Glyphs are independent, and a distance field is slow to compute: bake them in parallel
    // so the first frame is not kept waiting.
    std::vector<char32_t> wanted;
    for (char32_t c : bakedCharacters()) {
        // Index 0 means the font lacks the character. '?' is kept regardless, because glyph()
        // falls back to it without a further check.
        if (stbtt_FindGlyphIndex(&f.info, int(c)) != 0 || c == U'?')
            wanted.push_back(c);
    }
    // Sized beforehand so that each parallel call writes its own element and nothing reallocates
    // under the others.
    f.pending.resize(wanted.size());
    parallelFor(wanted.size(),
                [&](std::size_t i) { f.pending[i] = bakeGlyph(f.info, f.scale, wanted[i]); });
}

const Glyph& FontAtlas::glyph(FontFace face, char32_t codepoint) const {
    const Face& f = *faces_[int(face)];
    auto it = f.glyphs.find(codepoint);
    if (it == f.glyphs.end())
        it = f.glyphs.find(U'?');
    return it->second;
}

// Both glyphs must come from this same face, as their indices mean nothing in another font.
float FontAtlas::kerning(FontFace face, const Glyph& left, const Glyph& right) const {
    const Face& f = *faces_[int(face)];
    return float(stbtt_GetGlyphKernAdvance(&f.info, left.glyphIndex, right.glyphIndex)) * f.scale;
}

const FaceMetrics& FontAtlas::metrics(FontFace face) const {
    return faces_[int(face)]->metrics;
}

}  // namespace stripes
