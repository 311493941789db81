#pragma once
// What the simulated native-ad network can serve: the texts of one ad and the size of its
// images. The pictures themselves are made in code when the ad is served.
#include <string>

namespace stripes {

struct NativeAdCreative {
    std::string headline;
    std::string body;
    std::string callToAction;
    int imageCount = 1;  // 0: an ad with no image
};

}  // namespace stripes
