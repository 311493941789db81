#pragma once
// The shared libraries in this process, and a way to keep some of them for its whole life.
//
// SDL unloads the GL driver (and the X libraries) when the last window closes. The leak
// checker then finds the driver's own start-up allocations with their roots unmapped and
// reports them as leaks from an unknown module, and a next window would load and start the
// driver all over again. The game keeps one window for its life, so keeping what the window
// loaded costs nothing there.
#include <set>
#include <string>

namespace stripes {

// The path of every shared object loaded now (the program's own is empty).
std::set<std::string> loadedLibraries();

// Keeps every library loaded now that is not in `before` loaded until the process exits.
void keepLoadedSince(const std::set<std::string>& before);

}  // namespace stripes
