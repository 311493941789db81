#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAssetCodecs.h"
#include "engine/ui/UiFieldCodecs.h"
#include "engine/ui/UiRect.h"

namespace stripes {

void registerUiTypes() {
    auto& types = TypeRegistry::global();
    types.add<Canvas>("Canvas")
        .field("referenceWidth", &Canvas::referenceWidth)
        .field("referenceHeight", &Canvas::referenceHeight)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder);
    types.add<UiRect>("UiRect")
        .field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("pivot", &UiRect::pivot)
        .field("anchoredPosition", &UiRect::anchoredPosition)
        .field("sizeDelta", &UiRect::sizeDelta);
    types.add<Text>("Text")
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment);
    types.add<Image>("Image")
        .field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("childrenFollow", &Image::childrenFollow);
    types.add<RawImage>("RawImage")
        .field("texture", &RawImage::texture)
        .field("color", &RawImage::color);
    types.add<Button>("Button")
        .field("target", &Button::target)
        .field("operation", &Button::operation)
        .field("argument", &Button::argument)
        .field("interactable", &Button::interactable)
        .field("deactivate", &Button::deactivate)
        .field("shortcut", &Button::shortcut);
    types.add<Joystick>("Joystick")
        .field("kind", &Joystick::kind)
        .field("handleRange", &Joystick::handleRange)
        .field("deadZone", &Joystick::deadZone);
    types.add<LoadingBar>("LoadingBar").field("seconds", &LoadingBar::seconds);
}

}  // namespace stripes
