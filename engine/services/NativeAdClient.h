#pragma once
// The native-ad client: loaders per unit id, served by a simulated network in-process.
//
// A System and a service; it advances its network in beginFrame with the frame's unscaled
// time and answers requests there. A filled request serves one of its creatives (picked by
// the seeded network) with pictures made in code; an unfilled one fails with the configured
// code and description, and a unit id that is not well formed fails every request.
//
// Settings: the network conditions under the prefix "Native" (see NetworkConditions).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/services/NativeAdCreative.h"
#include "engine/services/NativeAdLoader.h"
#include "engine/services/NetworkConditions.h"
#include "engine/services/SimulatedNetwork.h"

namespace stripes {

class Object;
class World;

class NativeAdClient : public System {
  public:
    NativeAdClient(World& world, NetworkConditions conditions = {});
    ~NativeAdClient() override;
    NativeAdClient(const NativeAdClient&) = delete;
    NativeAdClient& operator=(const NativeAdClient&) = delete;

    // Null in a world without one.
    static NativeAdClient* of(World& world);

    std::shared_ptr<NativeAdLoader> createLoader(const std::string& unitId);

    // What filled requests serve; never empty (an empty list keeps the current one).
    void setCreatives(std::vector<NativeAdCreative> creatives);
    const std::vector<NativeAdCreative>& creatives() const { return creatives_; }

    // The latest served ad, still held by someone, that registered `object` as its
    // ad-choices logo or call-to-action; null when none. A tap on that object is the ad's.
    std::shared_ptr<NativeAd> adRegisteredOn(const Object& object) const;

    int requests() const { return requests_; }
    size_t pending() const { return network_.pending(); }

    void beginFrame(World& world) override;

  private:
    friend class NativeAdLoader;
    void request(std::shared_ptr<NativeAdLoader> loader);
    std::shared_ptr<NativeAd> makeAd();

    World& world_;
    SimulatedNetwork network_;
    std::vector<NativeAdCreative> creatives_;
    std::vector<std::weak_ptr<NativeAd>> served_;
    int requests_ = 0;
    int servedCount_ = 0;
};

}  // namespace stripes
