/*
 * Reads texture and material fields by the name in scene data. Both codecs pass their own lookup
 * to one shared helper, which searches the UI asset library of the world being loaded.
 */
#include "engine/ui/UiAssetCodecs.h"

namespace stripes {
namespace {

template <class T, class Find>
void readNamed(const Json& j, std::shared_ptr<T>& out, LoadContext& ctx, const char* kind,
               Find&& find) {
    readByName(j, out, ctx, kind, [&](const std::string& name) {
        const UiAssets* library = ctx.world().service<UiAssets>();
        std::shared_ptr<T> found = library ? find(*library, name) : nullptr;
        // A world without a library is reported like an unknown name, for example: unknown texture
        // "logo".
        if (!found)
            ctx.fail(std::string("unknown ") + kind + " \"" + name + "\"");
        return found;
    });
}

}  // namespace

void FieldCodec<std::shared_ptr<Texture>>::read(const Json& j, std::shared_ptr<Texture>& out,
                                                LoadContext& ctx) {
    // The kind given here is also the word used in the error message.
    readNamed(j, out, ctx, "texture",
              [](const UiAssets& a, const std::string& n) { return a.texture(n); });
}

void FieldCodec<std::shared_ptr<Material>>::read(const Json& j, std::shared_ptr<Material>& out,
                                                 LoadContext& ctx) {
    readNamed(j, out, ctx, "material",
              [](const UiAssets& a, const std::string& n) { return a.material(n); });
}

}  // namespace stripes
