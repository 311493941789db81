/*
 * Passes a load to the client and each answer to the handler set at that moment; without one the
 * answer is dropped.
 */
#include "engine/services/NativeAdLoader.h"

#include "engine/services/NativeAdClient.h"

namespace stripes {

NativeAdLoader::NativeAdLoader(NativeAdClient& client, std::string unitId)
    : client_(client), unitId_(std::move(unitId)) {
}

void NativeAdLoader::load() {
    // The loader must be owned by a shared_ptr, otherwise shared_from_this throws.
    client_.request(shared_from_this());
}

void NativeAdLoader::loaded(std::shared_ptr<NativeAd> ad) {
    if (loaded_)
        loaded_(std::move(ad));
}

void NativeAdLoader::failed(const std::string& message) {
    if (failed_)
        failed_(message);
}

}  // namespace stripes
