#pragma once
// Easing curves: the eased fraction of a move for the elapsed fraction t (0..1).
namespace stripes {

enum class Ease {
    Linear,
    // Starts by moving slightly away from the target, overshoots it near the end and settles
    // exactly on it.
    InOutBack,
};

float ease(Ease curve, float t);

}  // namespace stripes
