#pragma once
// Start-up art is many independent pieces (each picture and each sound has its own seed), so
// they are made on several threads at once; the result does not depend on the order.
#include <cstddef>
#include <functional>

namespace stripes::art {

// Runs work(i) for every i in [0, count) on up to eight threads; returns when all are done.
void parallelFor(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace stripes::art
