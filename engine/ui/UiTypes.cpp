/*
 * Enters the UI component classes, LoadingBar among them, in the global type table, each under its
 * class name as text. A new component needs its header and a describe line here.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace stripes {

void registerUiTypes() {
    auto& types = TypeRegistry::global();
    types.describe<Canvas>("Canvas");
    types.describe<UiRect>("UiRect");
    types.describe<Text>("Text");
    types.describe<Image>("Image");
    types.describe<RawImage>("RawImage");
    types.describe<Button>("Button");
    types.describe<Joystick>("Joystick");
    types.describe<LoadingBar>("LoadingBar");
}

}  // namespace stripes
