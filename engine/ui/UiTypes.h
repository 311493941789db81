#pragma once
// Registers the UI components with the type table: Canvas, UiRect, Text, Image, RawImage,
// Button and Joystick.
namespace stripes {

void registerUiTypes();

}  // namespace stripes
