// Scripts of play: any text as a script file, read and checked as --script does.
#include "app/drive/Script.h"
#include "fuzz/FuzzScratch.h"

using namespace stripes;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::scratch() / "fuzz.script";
    fuzz::writeFile(file, fuzz::text(data, size));
    std::string error;
    Script::readFile(file.string(), error);
    return 0;
}
