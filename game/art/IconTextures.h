#pragma once
// The pictures of the menus and the HUD: icons on a clear background, button faces, the
// dialog panel and the on-screen joystick.
#include "game/art/Picture.h"

namespace stripes::art {

// The menu backdrop's size: the widest phone screen the game lays out for (19.5:9).
constexpr int kBackdropWidth = 2340;
constexpr int kBackdropHeight = 1080;
// Panels and button faces are drawn in nine slices (their rims at a fixed size), from
// pictures of this size.
constexpr int kPanelSize = 256;

Picture lockIcon();
Picture soundIcon(bool on);
Picture musicIcon(bool on);
Picture playIcon();
Picture pauseIcon();
Picture coinIcon();
Picture boneIcon();
Picture meatIcon();
Picture arrowIcon(bool right);
Picture homeIcon();
Picture restartIcon();
Picture closeIcon();
Picture attackIcon();
Picture settingsIcon();
Picture videoIcon();
Picture starIcon();
Picture jumpIcon();
// The game's emblem: a tiger's face.
Picture logo();
// A banner across the end-of-level dialog: green with a star, or red with a cross.
Picture banner(bool completed);
Picture bloodSplatter();
// A rim round the disc of the minimap, clear inside so the map shows through.
Picture minimapFrame();

// Marks on the minimap, white so each marker's colour tints them.
enum class Mark { Player, Animal, Human, Partner, Bone, Home };
Picture minimapMark(Mark mark);
// A rounded button face of `colour`, lighter at the top, with a darker rim.
Picture buttonFace(Vec3 colour);
Picture panel();
// A jungle at dusk, for full-screen menu backgrounds.
Picture menuBackdrop();
Picture joystickBase();
Picture joystickKnob();

}  // namespace stripes::art
