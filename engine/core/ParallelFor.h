#pragma once
// Start-up work made of many independent pieces (pictures, sounds, glyphs) runs on several
// threads at once; the result does not depend on the order.
#include <cstddef>
#include <functional>

namespace stripes {

// Runs work(i) for every i in [0, count) on up to eight threads; returns when all are done.
// Where threads cannot be had (a browser page without cross-origin isolation), on this one.
// The first exception a piece throws stops the rest and is thrown again here.
void parallelFor(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace stripes
