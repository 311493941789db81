#pragma once
// A loader for one native-ad unit. Every load() is one request; exactly one of the two
// handlers is called for it, on the main thread between frames. A loader stays alive until
// its requests are answered, even when its maker lets go of it.
#include <functional>
#include <memory>
#include <string>

#include "engine/services/NativeAd.h"

namespace stripes {

class NativeAdClient;

class NativeAdLoader : public std::enable_shared_from_this<NativeAdLoader> {
  public:
    using LoadedHandler = std::function<void(std::shared_ptr<NativeAd>)>;
    using FailedHandler = std::function<void(const std::string& message)>;

    NativeAdLoader(NativeAdClient& client, std::string unitId);

    const std::string& unitId() const { return unitId_; }
    void onLoaded(LoadedHandler handler) { loaded_ = std::move(handler); }
    void onFailed(FailedHandler handler) { failed_ = std::move(handler); }

    // A default request: no targeting, no extras.
    void load();

  private:
    friend class NativeAdClient;
    void loaded(std::shared_ptr<NativeAd> ad);
    void failed(const std::string& message);

    NativeAdClient& client_;
    std::string unitId_;
    LoadedHandler loaded_;
    FailedHandler failed_;
};

}  // namespace stripes
