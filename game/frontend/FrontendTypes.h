#pragma once
// Registers the front end's behaviours (menus, shop, music, slides) in the type table.
namespace stripes {

void registerFrontendTypes();

}  // namespace stripes
