#pragma once
// The GPU copies of textures' pixels: uploaded on first use, once for every texture that
// shares them, and again when a texture gets new pixels; the bytes in memory go once uploaded.
// A copy goes when its pixels are gone (looked for whenever a new set arrives). A texture
// without pixels, or a name nobody has, draws as the placeholder of its name until pixels
// arrive.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Gl.h"
#include "engine/ui/Texture.h"

namespace stripes {

class FontAtlas;

class TextureCache {
  public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The GL texture for `texture` (its placeholder while it has no pixels).
    GLuint get(const std::shared_ptr<Texture>& texture);
    // The placeholder for a name.
    GLuint placeholder(const std::string& name);
    // One white pixel: what untextured things sample.
    GLuint white() const { return white_; }

    // Sampler objects: repeating with mipmaps for the world, clamped for the UI, and plain
    // bilinear for the font atlas, which text reads at full size only (an anisotropic filter
    // would still smear a shrunk glyph's field across its footprint).
    GLuint worldSampler() const { return worldSampler_; }
    GLuint uiSampler() const { return uiSampler_; }
    GLuint fieldSampler() const { return fieldSampler_; }

  private:
    struct Entry {
        std::weak_ptr<const Texture::Pixels> pixels;  // a dead one means the address may be reused
        GLuint id = 0;
    };

    // Frees the copies of pixels nobody holds any more.
    void dropUnused();

    GLuint white_ = 0;
    GLuint worldSampler_ = 0;
    GLuint uiSampler_ = 0;
    GLuint fieldSampler_ = 0;
    std::map<const Texture::Pixels*, Entry> entries_;
    std::map<std::string, GLuint, std::less<>> placeholders_;
};

// Uploads pixels of one channel (R8) or four (RGBA8), rows bottom to top, into a new texture
// with mipmaps: `halvings` when given (every smaller level, as Texture::halvings holds them),
// else worked out here.
GLuint uploadLevels(int width, int height, int channels, const Texture::Pixels& pixels,
                    const std::vector<Texture::Pixels>& halvings = {});
GLuint uploadRgba(int width, int height, const Texture::Pixels& rgba,
                  const std::vector<Texture::Pixels>& halvings = {});
// The font atlas as a one-channel texture of its full-size level only; its pixels go once
// uploaded.
GLuint uploadAtlas(FontAtlas& atlas);

}  // namespace stripes
