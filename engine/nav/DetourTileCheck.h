#pragma once
// Detour trusts its tile data completely: an index out of range or a count larger than the
// tile is a crash inside the library. A mesh read from a file is checked here first.
#include <string>

struct dtNavMeshParams;

namespace stripes {

// What is wrong with the mesh parameters, or empty when Detour may have them.
std::string meshParamsProblem(const dtNavMeshParams& params);
// What is wrong with one tile of Detour data (its header, its counts against its size, every
// index and every coordinate), or empty when it is sound.
std::string tileProblem(const unsigned char* data, int size, const dtNavMeshParams& params);

}  // namespace stripes
