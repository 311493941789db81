#pragma once
// The message a load gives when it fails, or "(loaded)" when it does not: tests compare the
// message of a bad file with what it should name.
#include <functional>
#include <string>

#include "engine/core/LoadContext.h"

namespace stripes::test {

inline std::string loadError(const std::function<void()>& load) {
    try {
        load();
    } catch (const SceneError& e) {
        return e.what();
    }
    return "(loaded)";
}

}  // namespace stripes::test
