#pragma once
// A shared handle to a sound, for the many headers that only hold one; AudioClip.h has the
// clip itself.
#include <memory>

namespace stripes {

struct AudioClip;

// Clips are shared by every source that plays them.
using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace stripes
