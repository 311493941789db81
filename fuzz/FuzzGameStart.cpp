// Linked into the targets that run the whole game: the game starts before the first input, as
// its start-up art takes longer under the sanitizers than the time one input is given.
#include "fuzz/FuzzGame.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    stripes::fuzz::game();
    return 0;
}
