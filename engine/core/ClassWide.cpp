/*
 * Holds the reset functions and runs them in the order they were added.
 */
#include "engine/core/ClassWide.h"

namespace stripes {
namespace {
std::vector<std::function<void()>>& resets() {
    // Built on first use, so static values in other source files can register during start-up in
    // any order.
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

void ClassWideValues::add(std::function<void()> reset) {
    resets().push_back(std::move(reset));
}

void ClassWideValues::resetAll() {
    for (auto& r : resets())
        r();
}

}  // namespace stripes
