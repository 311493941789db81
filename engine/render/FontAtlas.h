#pragma once
// The game's two faces (DejaVu Sans and DejaVu Sans Bold) baked once into one signed
// distance field atlas: one channel, 128 on a glyph's outline, rising inside. A distance
// field stays sharp at every size the UI scales text to, from one small atlas.
//
// CPU only: the renderer uploads pixels() as a one-channel texture (row 0 at v = 0), without
// smaller levels: text reads the field at full size.
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <vector>

namespace stripes {

enum class FontFace { Regular = 0, Bold = 1 };

struct Glyph {
    // The glyph's box around the pen on the baseline, in baked pixels, y down (as the font
    // draws it): left, top, right, bottom.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float advance = 0;  // baked pixels
    // Where it sits in the atlas, 0..1, (u0, v0) at its top-left.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int glyphIndex = 0;  // the font's own index, for kerning
};

struct FaceMetrics {
    float ascent = 0;      // baked pixels above the baseline
    float descent = 0;     // below (positive)
    float lineHeight = 0;  // baseline to baseline
};

class FontAtlas {
  public:
    // The size glyphs are baked at; text at other sizes scales by size / kBakePixels.
    static constexpr float kBakePixels = 40.f;
    // How far the distance field reaches past the outline, in baked pixels: the padding
    // around every glyph's box.
    static constexpr int kPadding = 5;
    // The field's value on the outline (of 255), and so how many baked pixels of distance
    // one unit of the field (0..1) spans.
    static constexpr int kOnEdge = 128;
    static constexpr float kTexelsPerUnit = 255.f * float(kPadding) / float(kOnEdge);

    // The default files: /usr/share/fonts/truetype/dejavu/DejaVuSans{,-Bold}.ttf.
    static std::filesystem::path regularFile();
    static std::filesystem::path boldFile();

    // Bakes both faces; std::runtime_error naming the file that cannot be read.
    FontAtlas(const std::filesystem::path& regular, const std::filesystem::path& bold);
    // Bakes on a thread of its own, so the caller goes on meanwhile (the window opens while
    // the glyphs are baked); without threads, when the atlas is asked for. get() throws what
    // the baking threw.
    static std::future<std::unique_ptr<FontAtlas>> bakeAhead(
        const std::filesystem::path& regular = regularFile(),
        const std::filesystem::path& bold = boldFile());
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // The glyph for a character; characters the atlas lacks show as '?'.
    const Glyph& glyph(FontFace face, char32_t codepoint) const;
    // Extra advance between two glyphs (negative closes them up), in baked pixels.
    float kerning(FontFace face, const Glyph& left, const Glyph& right) const;
    const FaceMetrics& metrics(FontFace face) const;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Frees the pixels once they are on the GPU; the glyphs stay.
    void dropPixels() { pixels_ = {}; }

  private:
    struct Face;
    void bake(Face& face);

    std::unique_ptr<Face> faces_[2];
    int width_ = 1024;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace stripes
