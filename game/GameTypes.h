#pragma once
// Registers every behaviour of the game in the type table, so scene data can name them.
namespace stripes {

void registerGameTypes();

}  // namespace stripes
