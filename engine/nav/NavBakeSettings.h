#pragma once
// How a navigation mesh is cut from the walkable ground: the voxel grid and the one agent
// size that the mesh is baked for (every agent of the game shares it).

namespace stripes {

struct NavBakeSettings {
    float cellSize = 0.3f;    // horizontal voxel size
    float cellHeight = 0.2f;  // vertical voxel size
    float agentHeight = 2.0f;
    float agentRadius = 0.5f;  // walls and obstacles are kept this far from the mesh
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
    float regionMinSize = 8.0f;   // islands smaller than this (in cells, squared) are dropped
    float regionMergeSize = 20.0f;
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;
    float detailSampleDistance = 6.0f;  // in cells; 0 keeps only the polygon heights
    float detailSampleMaxError = 1.0f;  // in cell heights
    int tileSize = 128;                 // cells per tile side
};

}  // namespace stripes
