#pragma once
// Registers the navigation components that scene data may name.

namespace stripes {

void registerNavTypes();

}  // namespace stripes
