#pragma once
// What the last frame cost: shown by the debug overlay, read by benchmarks.
namespace stripes {

struct FrameStats {
    double cpuMilliseconds = 0;  // building and submitting the frame
    int drawCalls = 0;
    long triangles = 0;
    int models = 0;  // models drawn (after culling)
    int uiQuads = 0;
};

}  // namespace stripes
