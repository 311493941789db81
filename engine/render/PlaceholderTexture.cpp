/*
 * Turns a name into a colour and a checkered image of that colour. The name is hashed, separate
 * stretches of the hash choose hue, saturation and value, and the pixels are shades of the result,
 * so nothing is stored and equal names match on every run.
 */
#include "engine/render/PlaceholderTexture.h"

#include <cmath>

namespace stripes {
namespace {

std::uint32_t fnv1a(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (char c : s) {
        // Through unsigned char, so bytes above 127 hash alike whether or not the platform's char
        // is signed.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

Color fromHsv(float hue, float saturation, float value) {
    const float c = value * saturation;
    const float h = std::fmod(hue / 60.f, 6.f);
    // The second strongest channel, rising and falling across each pair of sectors: hue 90 gives h
    // = 1.5 and x = c / 2, so red is half of green before m is added.
    const float x = c * (1.f - std::fabs(std::fmod(h, 2.f) - 1.f));
    float r = 0, g = 0, b = 0;
    switch (int(h)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    const float m = value - c;
    return {r + m, g + m, b + m, 1.f};
}

std::uint8_t byte(float v) {
    return std::uint8_t(std::lround(std::fmin(std::fmax(v, 0.f), 1.f) * 255.f));
}

}  // namespace

Color placeholderColor(std::string_view name) {
    const std::uint32_t h = fnv1a(name);
    const float hue = float(h % 360u);
    // From 0.35 to 0.64, and the value below from 0.70 to 0.94: never grey, dark or glaring.
    const float saturation = 0.35f + float((h >> 9) % 30u) / 100.f;
    const float value = 0.7f + float((h >> 17) % 25u) / 100.f;
    return fromHsv(hue, saturation, value);
}

std::vector<std::uint8_t> placeholderPixels(std::string_view name, int size) {
    const Color base = placeholderColor(name);
    std::vector<std::uint8_t> out(size_t(size) * size_t(size) * 4);
    // Size 64 gives tiles of 8 pixels; below 8 the division gives 0, which would then be divided
    // by, hence the floor of 1.
    const int tile = std::max(size / 8, 1);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool odd = ((x / tile) + (y / tile)) % 2 == 1;
            const float shade = odd ? 0.92f : 1.f;
            std::uint8_t* p = &out[(size_t(y) * size_t(size) + size_t(x)) * 4];
            p[0] = byte(base.r * shade);
            p[1] = byte(base.g * shade);
            p[2] = byte(base.b * shade);
            p[3] = 255;
        }
    }
    return out;
}

}  // namespace stripes
