// The catalogue of textures by name, and how a name the art does not know finds its picture.
#include <functional>
#include <map>

#include "engine/render/ModelLibrary.h"
#include "engine/ui/UiAssets.h"
#include "game/art/Art.h"
#include "game/art/ArtNames.h"
#include "game/art/CreatureMotion.h"
#include "game/art/IconTextures.h"
#include "game/art/SurfaceTextures.h"

namespace stripes {
namespace {

using namespace art;

// Pairs a texture's name with the function that makes its picture. The function is stored here and
// called later, through the painter that registerTextures sets.
struct Painting {
    const char* name;
    std::function<Picture()> paint;
};

// Built on the first call and unchanged afterwards. The painters set by registerTextures refer to
// the functions inside this list, so its elements must stay in place for as long as a texture may
// still be painted. Each texture name used by hints() and tigerSkinFor, and "neutral" too, needs
// an entry here, because registerTextures looks them up with a call that throws when the name is
// missing.
const std::vector<Painting>& catalogue() {
    static const std::vector<Painting> all = {
        // The main menu's first: they are painted in this order ahead of need.
        {"backdrop", menuBackdrop},
        {"logo", logo},
        {"button_green",
         [] {
             return buttonFace({0.3f, 0.75f, 0.3f});
         }},
        {"button_orange",
         [] {
             return buttonFace({0.98f, 0.6f, 0.15f});
         }},
        {"button_red",
         [] {
             return buttonFace({0.88f, 0.25f, 0.2f});
         }},
        {"icon_settings", settingsIcon},
        {"icon_sound_on", [] { return soundIcon(true); }},
        {"icon_music_on", [] { return musicIcon(true); }},
        // Then the play's: the tiger, the ground and what stands on it; then the rest.
        {texture::tigerOrange, [] { return tigerFur(TigerSkin::Orange); }},
        {texture::tigerWhite, [] { return tigerFur(TigerSkin::White); }},
        {texture::tigerGolden, [] { return tigerFur(TigerSkin::Golden); }},
        {texture::tigerDark, [] { return tigerFur(TigerSkin::Dark); }},
        {texture::fur, plainFur},
        {texture::bark, bark},
        {texture::leaves, leaves},
        {texture::rock, rock},
        {texture::grass, grass},
        {texture::water, water},
        {texture::dirt, dirt},
        {texture::thatch, thatch},
        {texture::wood, wood},
        {texture::cloth, cloth},
        {texture::terrain, groundDetail},
        {"neutral", neutral},
        {"icon_lock", lockIcon},
        {"icon_sound_off", [] { return soundIcon(false); }},
        {"icon_music_off", [] { return musicIcon(false); }},
        {"icon_play", playIcon},
        {"icon_pause", pauseIcon},
        {"icon_coin", coinIcon},
        {"icon_bone", boneIcon},
        {"icon_meat", meatIcon},
        {"icon_arrow_left", [] { return arrowIcon(false); }},
        {"icon_arrow_right", [] { return arrowIcon(true); }},
        {"icon_home", homeIcon},
        {"icon_restart", restartIcon},
        {"icon_close", closeIcon},
        {"icon_attack", attackIcon},
        {"icon_video", videoIcon},
        {"icon_star", starIcon},
        {"button_blue",
         [] {
             return buttonFace({0.25f, 0.55f, 0.9f});
         }},
        {"button_grey",
         [] {
             return buttonFace({0.6f, 0.6f, 0.62f});
         }},
        {"panel", panel},
        {"icon_jump", jumpIcon},
        {"banner_complete", [] { return banner(true); }},
        {"banner_failed", [] { return banner(false); }},
        {"blood", bloodSplatter},
        {"minimap_frame", minimapFrame},
        // The minimap's markers name their icons directly.
        {"MarkerPlayer", [] { return minimapMark(Mark::Player); }},
        {"MarkerAnimal", [] { return minimapMark(Mark::Animal); }},
        {"MarkerHuman", [] { return minimapMark(Mark::Human); }},
        {"MarkerPartner", [] { return minimapMark(Mark::Partner); }},
        {"MarkerBone", [] { return minimapMark(Mark::Bone); }},
        {"MarkerHome", [] { return minimapMark(Mark::Home); }},
        {"joystick_base", joystickBase},
        {"joystick_knob", joystickKnob},
    };
    return all;
}

// Words in a name and the picture they stand for, first match first: the muted forms before
// the plain ones, "restart" before "start", "background" before "back".
struct Hint {
    // Matched as substrings of the folded name, so they must be written in the form clipKey
    // produces: "soundoff", not "SoundOff".
    std::vector<const char*> words;
    // Must be the name of a catalogue entry.
    const char* texture;
};

// Row order decides when several words fit. "SoundOffButton" contains "soundoff", "sound" and
// "button", and takes the muted speaker because that row comes first. Likewise the "knob" row
// stands before "joystick", and the coloured buttons before plain "button". A new row belongs
// above any row whose words its own words contain. Within a row the order makes no difference.
const std::vector<Hint>& hints() {
    static const std::vector<Hint> all = {
        {{"soundoff", "mute", "nosound"}, "icon_sound_off"},
        {{"musicoff", "nomusic"}, "icon_music_off"},
        {{"sound", "speaker", "volume"}, "icon_sound_on"},
        {{"music", "note"}, "icon_music_on"},
        {{"lock"}, "icon_lock"},
        {{"pause"}, "icon_pause"},
        {{"restart", "retry", "replay", "reload"}, "icon_restart"},
        {{"completebanner", "winbanner"}, "banner_complete"},
        {{"failedbanner", "failbanner", "losebanner"}, "banner_failed"},
        {{"play", "start"}, "icon_play"},
        {{"coin", "cash", "money"}, "icon_coin"},
        {{"bone"}, "icon_bone"},
        {{"meat", "food"}, "icon_meat"},
        {{"jump"}, "icon_jump"},
        {{"logo", "emblem"}, "logo"},
        {{"blood", "splat"}, "blood"},
        {{"minimap", "radar"}, "minimap_frame"},
        {{"background", "backdrop", "splash", "loading"}, "backdrop"},
        {{"panel", "dialog", "popup", "frame"}, "panel"},
        {{"home", "house", "menu"}, "icon_home"},
        {{"close", "cross", "exit", "quit"}, "icon_close"},
        {{"attack", "claw"}, "icon_attack"},
        {{"setting", "gear", "option"}, "icon_settings"},
        {{"video", "reward"}, "icon_video"},
        {{"star"}, "icon_star"},
        {{"knob", "thumb"}, "joystick_knob"},
        {{"joystick", "stickring"}, "joystick_base"},
        {{"left", "back", "prev"}, "icon_arrow_left"},
        {{"right", "next", "forward"}, "icon_arrow_right"},
        {{"redbutton"}, "button_red"},
        {{"bluebutton"}, "button_blue"},
        {{"orangebutton", "yellowbutton", "tile"}, "button_orange"},
        {{"greybutton", "graybutton"}, "button_grey"},
        {{"button", "btn"}, "button_green"},
        {{"water", "river", "lake", "sea"}, texture::water},
        {{"grass", "meadow"}, texture::grass},
        {{"ground", "terrain"}, texture::terrain},
        {{"rock", "stone", "cliff"}, texture::rock},
        {{"leaf", "leaves", "foliage", "bush"}, texture::leaves},
        {{"bark", "trunk", "tree", "log"}, texture::bark},
        {{"dirt", "mud", "sand", "soil", "path"}, texture::dirt},
        {{"thatch", "straw", "roof"}, texture::thatch},
        {{"wood", "plank"}, texture::wood},
        {{"cloth", "shirt"}, texture::cloth},
        {{"fur", "deer", "boar", "buffalo"}, texture::fur},
    };
    return all;
}

// The tiger skins: a colour word, or the shop's tiger number (1 to 4) after a body word.
const char* tigerSkinFor(const std::string& key) {
    // Any one of the three words is enough. From here on the function returns a skin and never
    // null, so such a name does not reach the hints at all.
    const bool tigerish = key.find("tiger") != std::string::npos ||
                          key.find("body") != std::string::npos ||
                          key.find("skin") != std::string::npos;
    if (!tigerish)
        return nullptr;
    // A colour word outranks a trailing number: a key such as "whitetiger3" gives the white skin,
    // although 3 alone would give the golden one.
    static const std::pair<const char*, const char*> colours[] = {{"white", texture::tigerWhite},
                                                                  {"gold", texture::tigerGolden},
                                                                  {"dark", texture::tigerDark},
                                                                  {"black", texture::tigerDark},
                                                                  {"orange", texture::tigerOrange}};
    for (const auto& [word, skin] : colours) {
        if (key.find(word) != std::string::npos)
            return skin;
    }
    // Indexed by the shop number less one: "TigerBody2" ends in '2', so the index is 1 and the
    // white skin is chosen.
    static const char* const numbered[] = {texture::tigerOrange, texture::tigerWhite,
                                           texture::tigerGolden, texture::tigerDark};
    const char last = key.empty() ? '\0' : key.back();
    // Only the last character counts. An ending outside 1 to 4, such as a letter or '5', falls
    // back to the orange skin.
    return last >= '1' && last <= '4' ? numbered[last - '1'] : texture::tigerOrange;
}

// Chooses a catalogue name for any texture name and never returns null: tiger skins are tried
// first, then the hints from top to bottom, then "neutral".
const char* pictureFor(const std::string& name) {
    const std::string key = clipKey(name);  // folded the same way as clip names
    if (const char* skin = tigerSkinFor(key))
        return skin;
    for (const Hint& hint : hints()) {
        for (const char* word : hint.words) {
            if (key.find(word) != std::string::npos)
                return hint.texture;
        }
    }
    return "neutral";
}

// The UI assets' texture of that name (so materials that name it see the pixels), or a new one.
std::shared_ptr<Texture> textureNamed(const std::string& name, UiAssets* ui) {
    // Reusing the object the UI assets already hold matters: a painter set on a separate texture
    // of the same name would leave theirs without a picture. With no UI assets, a new texture is
    // made each time.
    std::shared_ptr<Texture> t = ui ? ui->texture(name) : nullptr;
    if (!t) {
        t = std::make_shared<Texture>(name);
        if (ui)
            ui->add(t);
    }
    return t;
}

}  // namespace

// Works in two passes. The first gives each catalogue entry a texture with a painter and puts it
// in the library; the second goes through the UI assets' names and lends a catalogue picture to
// those still without pixels. The second relies on the first having filled byName. The result
// holds the catalogue's textures in catalogue order, without the UI textures that merely share a
// picture.
std::vector<std::shared_ptr<Texture>> registerTextures(ModelLibrary& library, UiAssets* ui) {
    // Each is painted the first time something needs its pixels, on whichever thread asks.
    std::vector<std::shared_ptr<Texture>> painted;
    // Lets the second pass find a texture by the name pictureFor returns.
    std::map<std::string, std::shared_ptr<Texture>> byName;
    for (const Painting& painting : catalogue()) {
        std::shared_ptr<Texture> t = textureNamed(painting.name, ui);
        // Captures a reference to the function in the static catalogue, not to anything local, so
        // it stays valid after this function returns. Nothing is painted at this point.
        t->setPainter([&paint = painting.paint] {
            const Picture picture = paint();
            return Texture::Painted{picture.width(), picture.height(), picture.rgba()};
        });
        library.addTexture(t);
        byName[painting.name] = t;
        // Comes last because the move empties t; the library and byName have taken it by then.
        painted.push_back(std::move(t));
    }
    // Without UI assets there are no further names to match, and the catalogue is already
    // registered.
    if (!ui)
        return painted;
    for (const std::string& name : ui->textureNames()) {
        std::shared_ptr<Texture> t = ui->texture(name);
        // A texture that already has pixels keeps them, whatever its name suggests.
        if (t->hasPixels())
            continue;
        // Shares the picture instead of painting another, so names such as "CoinIcon" and
        // "CashIcon" both show icon_coin. The lookup throws if pictureFor returns a name the
        // catalogue lacks.
        t->sharePixels(*byName.at(pictureFor(name)));
    }
    return painted;
}

}  // namespace stripes
