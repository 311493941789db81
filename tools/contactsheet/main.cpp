// contactsheet OUT.png COLUMNS WIDTH FILE=CAPTION...
//
// Lays screenshots out on one sheet, COLUMNS to a row, each shrunk to WIDTH pixels across
// (an average of the pixels it covers) with its caption under it, so a reader sees every
// screen at a glance. Exit status 2 on bad arguments or an unreadable picture.
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Builds the whole sheet in memory and writes it once at the end. main checks the arguments, loads
// the font and sizes the sheet from the first picture's proportions. Each shot is then decoded,
// averaged down into its cell by placeShrunk and captioned by writeCaption just below. Both draw
// into the same Sheet, so its size must be set and its background filled before either runs. Any
// failure goes through fail, which ends the program before a sheet is written.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kGap = 16;
constexpr int kCaption = 34;
constexpr unsigned char kBackground[3] = {30, 30, 34};

struct Sheet {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // Rows are packed with no padding, three bytes to a pixel. There is no bounds check, so
    // callers keep x and y inside the sheet.
    unsigned char* at(int x, int y) { return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
};

struct Shot {
    std::string file, caption;
};

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "contactsheet: %s\n", message.c_str());
    std::exit(2);
}

// `source` (w x h, RGBA) shrunk into the sheet at (x0, y0), `outW` wide.
void placeShrunk(Sheet& sheet, const unsigned char* source, int w, int h, int x0, int y0, int outW,
                 int outH) {
    for (int y = 0; y < outH; ++y) {
        // Each output row covers a band of source rows: with h 1080 and outH 270, row 1 averages
        // rows 4 to 7. The max keeps at least one row in the band when the source is smaller than
        // the output, so n is never zero in the division below.
        const int sy0 = y * h / outH, sy1 = std::max(sy0 + 1, (y + 1) * h / outH);
        for (int x = 0; x < outW; ++x) {
            const int sx0 = x * w / outW, sx1 = std::max(sx0 + 1, (x + 1) * w / outW);
            unsigned sum[3] = {0, 0, 0}, n = 0;
            for (int sy = sy0; sy < sy1; ++sy) {
                for (int sx = sx0; sx < sx1; ++sx, ++n) {
                    // Four bytes a pixel in the source, but only the first three are summed; alpha
                    // is ignored.
                    const unsigned char* p = source + (size_t(sy) * size_t(w) + size_t(sx)) * 4;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += p[c];
                }
            }
            unsigned char* out = sheet.at(x0 + x, y0 + y);
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<unsigned char>(sum[c] / n);
        }
    }
}

void writeCaption(Sheet& sheet, const stbtt_fontinfo& font, const std::string& text, int x0, int y0,
                  int width) {
    const float scale = stbtt_ScaleForPixelHeight(&font, 22.f);
    int ascent = 0;
    stbtt_GetFontVMetrics(&font, &ascent, nullptr, nullptr);
    auto advanceOf = [&](unsigned char c) {
        int advance = 0;
        stbtt_GetCodepointHMetrics(&font, c, &advance, nullptr);
        return float(advance) * scale;
    };
    // The first pass only measures the text, so that the second can start it centred. Text wider
    // than `width` starts at x0.
    float pen = 0.f;
    for (unsigned char c : text)  // captions are plain ASCII
        pen += advanceOf(c);
    float x = float(x0) + std::max(0.f, (float(width) - pen) * 0.5f);
    const int baseline = y0 + 6 + int(float(ascent) * scale);
    for (unsigned char c : text) {
        int gw = 0, gh = 0, ox = 0, oy = 0;
        unsigned char* glyph = stbtt_GetCodepointBitmap(&font, 0, scale, c, &gw, &gh, &ox, &oy);
        for (int gy = 0; gy < gh; ++gy) {
            for (int gx = 0; gx < gw; ++gx) {
                const int px = int(x) + ox + gx, py = baseline + oy + gy;
                // Glyphs can reach past the sheet, and Sheet::at does not check, so such pixels
                // are dropped here.
                if (px < 0 || py < 0 || px >= sheet.width || py >= sheet.height)
                    continue;
                unsigned char* out = sheet.at(px, py);
                const unsigned a = glyph[gy * gw + gx];
                // Blends towards a light grey of 235 by the glyph's coverage: over a background of
                // 30, coverage 128 gives 132.
                for (int ch = 0; ch < 3; ++ch)
                    out[ch] = static_cast<unsigned char>((out[ch] * (255 - a) + 235 * a) / 255);
            }
        }
        stbtt_FreeBitmap(glyph, nullptr);
        x += advanceOf(c);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5)
        fail("usage: contactsheet OUT.png COLUMNS WIDTH FILE=CAPTION...");
    const std::string out = argv[1];
    const int columns = std::atoi(argv[2]), thumbW = std::atoi(argv[3]);
    // atoi gives 0 for text that is not a number, so that is refused here too.
    if (columns < 1 || thumbW < 16)
        fail("COLUMNS must be at least 1 and WIDTH at least 16");
    std::vector<Shot> shots;
    for (int i = 4; i < argc; ++i) {
        const std::string arg = argv[i];
        const size_t eq = arg.find('=');
        // Splits at the first '=', so "a.png=x=y" is file "a.png" with caption "x=y". Without one,
        // the whole argument is the file and the caption is empty.
        shots.push_back({arg.substr(0, eq), eq == std::string::npos ? "" : arg.substr(eq + 1)});
    }

    std::ifstream fontFile(kFont, std::ios::binary);
    // The font info points into these bytes rather than copying them, so they must outlive every
    // writeCaption call.
    const std::vector<unsigned char> fontData((std::istreambuf_iterator<char>(fontFile)), {});
    stbtt_fontinfo font{};
    if (fontData.empty() || !stbtt_InitFont(&font, fontData.data(), 0))
        fail(std::string("cannot read the font ") + kFont);

    // Every shot is shrunk to the first one's shape.
    int w0 = 0, h0 = 0, n0 = 0;
    if (!stbi_info(shots[0].file.c_str(), &w0, &h0, &n0))
        fail("cannot read " + shots[0].file);
    const int thumbH = thumbW * h0 / w0;
    // Rounds up so a part-filled last row gets its space: 7 shots in 3 columns make 3 rows.
    const int rows = (int(shots.size()) + columns - 1) / columns;
    Sheet sheet;
    sheet.width = kGap + columns * (thumbW + kGap);
    sheet.height = kGap + rows * (thumbH + kCaption + kGap);
    sheet.rgb.resize(size_t(sheet.width) * size_t(sheet.height) * 3);
    for (size_t i = 0; i < sheet.rgb.size(); ++i)
        sheet.rgb[i] = kBackground[i % 3];

    for (size_t i = 0; i < shots.size(); ++i) {
        int w = 0, h = 0, n = 0;
        // The final 4 asks for RGBA whatever the file holds, which is the layout placeShrunk
        // reads.
        unsigned char* pixels = stbi_load(shots[i].file.c_str(), &w, &h, &n, 4);
        if (!pixels)
            fail("cannot read " + shots[i].file);
        // Cells fill left to right, then down: with 3 columns, shot 4 lands in column 1 of row 1,
        // both counted from 0.
        const int x0 = kGap + int(i % size_t(columns)) * (thumbW + kGap);
        const int y0 = kGap + int(i / size_t(columns)) * (thumbH + kCaption + kGap);
        placeShrunk(sheet, pixels, w, h, x0, y0, thumbW, thumbH);
        stbi_image_free(pixels);
        writeCaption(sheet, font, shots[i].caption, x0, y0 + thumbH, thumbW);
    }
    if (!stbi_write_png(out.c_str(), sheet.width, sheet.height, 3, sheet.rgb.data(),
                        sheet.width * 3))
        fail("cannot write " + out);
    return 0;
}
