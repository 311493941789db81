#include "engine/render/TextureCache.h"

#include "engine/render/FontAtlas.h"
#include "engine/render/PlaceholderTexture.h"

#include <algorithm>
#include <cstring>

namespace stripes {
namespace {

constexpr int kPlaceholderSize = 32;
constexpr GLenum kTextureMaxAnisotropy = 0x84FE;  // from the anisotropic filtering extension
constexpr GLenum kMaxTextureMaxAnisotropy = 0x84FF;
constexpr float kUiAnisotropy = 16.f;

// The most anisotropic filtering the driver offers; 1 (none) without the extension.
float driverAnisotropy() {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
        if (name && (std::strcmp(name, "GL_EXT_texture_filter_anisotropic") == 0 ||
                     std::strcmp(name, "GL_ARB_texture_filter_anisotropic") == 0)) {
            float most = 1.f;
            glGetFloatv(kMaxTextureMaxAnisotropy, &most);
            return std::max(most, 1.f);
        }
    }
    return 1.f;
}

GLuint makeSampler(GLint wrap, float anisotropy, GLint minFilter = GL_LINEAR_MIPMAP_LINEAR) {
    GLuint s = 0;
    glGenSamplers(1, &s);
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, minFilter);
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
    if (anisotropy > 1.f)
        glSamplerParameterf(s, kTextureMaxAnisotropy, anisotropy);
    return s;
}

GLint insideFormat(int channels) {
    return channels == 1 ? GL_R8 : GL_RGBA8;
}

GLenum givenFormat(int channels) {
    return channels == 1 ? GL_RED : GL_RGBA;
}

// A new texture, left bound, with the pixels as its full-size level.
GLuint uploadBase(int width, int height, int channels, const Texture::Pixels& pixels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, insideFormat(channels), width, height, 0, givenFormat(channels),
                 GL_UNSIGNED_BYTE, pixels.data());
    return id;
}

}  // namespace

GLuint uploadLevels(int width, int height, int channels, const Texture::Pixels& pixels,
                    const std::vector<Texture::Pixels>& halvings) {
    const GLuint id = uploadBase(width, height, channels, pixels);
    // Painted pictures bring theirs, made beside the painting; pixels that were set (an ad's
    // picture) get theirs here. Never by GL: a software GL spends longer working out a large
    // picture's levels than drawing a frame, and the first time for each kind of picture far
    // longer (~0.1 s).
    std::vector<Texture::Pixels> made;
    if (halvings.empty())
        made = Texture::halve(width, height, pixels, channels);
    const std::vector<Texture::Pixels>& levels = halvings.empty() ? made : halvings;
    for (size_t level = 0; level < levels.size(); ++level) {
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        glTexImage2D(GL_TEXTURE_2D, GLint(level + 1), insideFormat(channels), width, height, 0,
                     givenFormat(channels), GL_UNSIGNED_BYTE, levels[level].data());
    }
    return id;
}

GLuint uploadRgba(int width, int height, const Texture::Pixels& rgba,
                  const std::vector<Texture::Pixels>& halvings) {
    return uploadLevels(width, height, 4, rgba, halvings);
}

GLuint uploadAtlas(FontAtlas& atlas) {
    const GLuint id = uploadBase(atlas.width(), atlas.height(), 1, atlas.pixels());
    // Text reads the field at full size only: halved, a distance field averages thin strokes
    // and dots below their outline, and small text loses them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    atlas.dropPixels();
    return id;
}

TextureCache::TextureCache() {
    white_ = uploadRgba(1, 1, Texture::Pixels{255, 255, 255, 255});
    worldSampler_ = makeSampler(GL_REPEAT, 1.f);
    // A picture squeezed one way only (a nine-slice image's flat middle) is filtered along
    // that way alone; a plain mipmap would blur it both ways and smear its rims into it.
    uiSampler_ = makeSampler(GL_CLAMP_TO_EDGE, std::min(kUiAnisotropy, driverAnisotropy()));
    fieldSampler_ = makeSampler(GL_CLAMP_TO_EDGE, 1.f, GL_LINEAR);
}

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_)
        glDeleteTextures(1, &e.id);
    for (auto& [name, id] : placeholders_)
        glDeleteTextures(1, &id);
    glDeleteTextures(1, &white_);
    glDeleteSamplers(1, &worldSampler_);
    glDeleteSamplers(1, &uiSampler_);
    glDeleteSamplers(1, &fieldSampler_);
}

GLuint TextureCache::placeholder(const std::string& name) {
    auto it = placeholders_.find(name);
    if (it == placeholders_.end()) {
        const auto pixels = placeholderPixels(name, kPlaceholderSize);
        it = placeholders_.emplace(name, uploadRgba(kPlaceholderSize, kPlaceholderSize, pixels))
                 .first;
    }
    return it->second;
}

GLuint TextureCache::get(const std::shared_ptr<Texture>& texture) {
    if (!texture)
        return white_;
    const std::shared_ptr<const Texture::Pixels> pixels = texture->sharedPixels();
    if (!pixels)
        return placeholder(texture->name());
    auto it = entries_.find(pixels.get());
    if (it != entries_.end() && it->second.pixels.lock() == pixels)
        return it->second.id;
    // Bytes another renderer took to its GPU are gone for this one.
    if (pixels->empty())
        return placeholder(texture->name());
    dropUnused();
    const GLuint id = uploadRgba(texture->width(), texture->height(), *pixels, texture->halvings());
    entries_[pixels.get()] = Entry{pixels, id};
    texture->dropBytes();
    return id;
}

void TextureCache::dropUnused() {
    std::erase_if(entries_, [](const auto& entry) {
        if (!entry.second.pixels.expired())
            return false;
        glDeleteTextures(1, &entry.second.id);
        return true;
    });
}

}  // namespace stripes
