#pragma once
// One tile of Detour data in Detour's own allocation, handed to a dtNavMesh that then owns it.
#include <memory>

#include <recastnavigation/DetourAlloc.h>

namespace stripes {

struct DetourTile {
    struct Free {
        void operator()(unsigned char* data) const { dtFree(data); }
    };
    std::unique_ptr<unsigned char, Free> data;
    int size = 0;
};

}  // namespace stripes
