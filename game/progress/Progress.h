#pragma once
// Guards for stored values that the game uses as indices or adds to. The game never writes a
// value outside these ranges, but a store edited by hand (`stripes prefs set`) may hold one;
// these keep such a value from reaching an array.
namespace stripes {

class Progress {
  public:
    static constexpr int kFirstLevel = 1;
    static constexpr int kLastLevel = 10;
    static constexpr int kFirstTiger = 1;
    static constexpr int kLastTiger = 4;

    // "CurrentLevel" as an index: clamped into 1..10, with a warning when it was outside.
    static int levelForIndexing(int stored);
    // "SelectedBus" as an index: 1..4 as stored; anything else is tiger 1, with a warning.
    static int tigerForIndexing(int stored);
    // cash + amount, held within 0..INT32_MAX instead of overflowing or going negative.
    static int addCashSaturating(int cash, int amount);
};

}  // namespace stripes
