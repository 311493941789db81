/*
 * Drives a simulated native ad client through request, latency and answer, and checks what each
 * answer carries. A test makes the client with chosen network conditions, sends requests through
 * short-lived loaders and steps frames until the callbacks fill the journal and the list of ads.
 * Further tests cover the objects registered for taps, how long the client remembers an ad, and
 * whether a seed repeats its outcomes.
 */
#include "engine/services/NativeAdClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace stripes {
namespace {

using ::testing::ElementsAre;

constexpr const char* kUnit = "nat-ad-pub-4817203958164420/6093517248";

// By default every request is filled after 0.5 s, or five frames. The code and text here are what
// the failure tests expect to read back as "No fill (code 3)".
NetworkConditions conditions(double fill = 1.0, double latency = 0.5) {
    NetworkConditions c;
    c.fillRate = fill;
    c.latencySeconds = latency;
    c.failureCode = 3;
    c.failureDescription = "No fill";
    return c;
}

class NativeAdClientTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::setStderr(false); }
    void TearDown() override { Log::setStderr(true); }

    // Not part of SetUp because tests need different conditions; it has to run before request(),
    // which uses the client.
    void make(NetworkConditions c = conditions()) {
        client = std::make_unique<NativeAdClient>(world, c);
    }
    // Loads once with a loader nobody keeps; the answer is journalled.
    void request(const std::string& unit = kUnit) {
        // This local is the test's one hold on the loader and ends with the function, so the
        // client must keep the loader alive until a callback has run.
        auto loader = client->createLoader(unit);
        loader->onLoaded([this](std::shared_ptr<NativeAd> ad) {
            ads.push_back(ad);
            journal.push_back("loaded " + ad->headline());
        });
        loader->onFailed([this](const std::string& m) { journal.push_back("failed " + m); });
        loader->load();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(0.1f);
    }

    World world;
    std::unique_ptr<NativeAdClient> client;
    std::vector<std::shared_ptr<NativeAd>> ads;
    std::vector<std::string> journal;
};

TEST_F(NativeAdClientTest, ALoaderNobodyKeepsStillAnswersAfterTheLatency) {
    make();
    request();
    // Four frames are 0.4 s, short of the 0.5 s latency; two more reach 0.6 s, clear of any
    // rounding in the sum of 0.1f steps.
    frames(4);
    EXPECT_TRUE(journal.empty());
    frames(2);
    EXPECT_THAT(journal, ElementsAre("loaded Lakeside Puzzle Tours"));
    EXPECT_EQ(client->requests(), 1);
    EXPECT_EQ(client->pending(), 0u);
}

TEST_F(NativeAdClientTest, ALoadedAdCarriesTextsPicturesAndLogo) {
    make(conditions(1.0, 0.0));
    request();
    request();
    frames(1);
    ASSERT_EQ(ads.size(), 2u);
    // The second request gets a different creative from the first, so the built-in list is served
    // in turn.
    const NativeAd& second = *ads[1];
    EXPECT_EQ(second.headline(), "Cloud Kitchen Dash");
    EXPECT_EQ(second.body(), "Serve forty dishes before the lunch bell rings.");
    EXPECT_EQ(second.callToAction(), "Play now");
    ASSERT_EQ(second.imageTextures().size(), 2u);
    for (const auto& t : second.imageTextures()) {
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->hasPixels());
    }
    EXPECT_NE(second.imageTextures()[0]->name(), ads[0]->imageTextures()[0]->name());
    ASSERT_TRUE(second.adChoicesLogoTexture());
    EXPECT_TRUE(second.adChoicesLogoTexture()->hasPixels());
}

// Distinct colours among a texture's pixels, sampled: a picture, not a flat fill.
size_t colours(const Texture& t) {
    std::set<std::uint32_t> seen;
    const auto& p = t.pixels();
    // Pixels take four bytes, so the step of 28 looks at every seventh one: bytes 0, 28, 56 and so
    // on. Writing the bound as i + 3 keeps the read inside the buffer and also holds for an empty
    // one, where size() - 3 would wrap round. The fourth byte of a pixel is left out of the
    // colour.
    for (size_t i = 0; i + 3 < p.size(); i += 4 * 7)
        seen.insert(std::uint32_t(p[i]) << 16 | std::uint32_t(p[i + 1]) << 8 | p[i + 2]);
    return seen.size();
}

TEST_F(NativeAdClientTest, EveryAdServedByDefaultHasAPicture) {
    make(conditions(1.0, 0.0));
    for (int i = 0; i < 6; ++i)
        request();
    frames(1);
    ASSERT_EQ(ads.size(), 6u);
    for (const auto& ad : ads) {
        ASSERT_FALSE(ad->imageTextures().empty()) << ad->headline();
        // A flat fill would count as 1 colour.
        EXPECT_GT(colours(*ad->imageTextures().front()), 20u) << ad->headline();
    }
}

TEST_F(NativeAdClientTest, ServesAnAdWithoutPicturesWhenTheCreativeHasNone) {
    make(conditions(1.0, 0.0));
    // The 0 asks for no pictures. The logo is separate from them and is still expected.
    client->setCreatives({{"Plain", "Just words.", "Go", 0}});
    request();
    frames(1);
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_TRUE(ads[0]->imageTextures().empty());
    EXPECT_TRUE(ads[0]->adChoicesLogoTexture());
}

TEST_F(NativeAdClientTest, EmptyNetworkFailsEachRequestWithItsMessage) {
    make(conditions(0.0));
    request();
    request();
    frames(6);
    EXPECT_THAT(journal, ElementsAre("failed No fill (code 3)", "failed No fill (code 3)"));
}

TEST_F(NativeAdClientTest, AMalformedUnitIdFailsWithoutNamingIt) {
    make();
    request("my-unit");
    // One frame is 0.1 s, less than the 0.5 s latency, so a malformed id is refused without
    // waiting for the network. The exact match below also shows that the message leaves the id
    // out.
    frames(1);
    EXPECT_THAT(journal, ElementsAre("failed The ad unit id is not valid"));
}

TEST_F(NativeAdClientTest, RemembersThePanelObjectsRegisteredForTaps) {
    make(conditions(1.0, 0.0));
    request();
    frames(1);
    ASSERT_EQ(ads.size(), 1u);
    Object& logo = world.create("Logo");
    Object& button = world.create("Button");
    EXPECT_EQ(ads[0]->adChoicesLogoObject(), nullptr);
    ads[0]->registerAdChoicesLogoObject(logo);
    ads[0]->registerCallToActionObject(button);
    EXPECT_EQ(ads[0]->adChoicesLogoObject(), &logo);
    EXPECT_EQ(ads[0]->callToActionObject(), &button);
    EXPECT_EQ(client->adRegisteredOn(button), ads[0]);
    EXPECT_EQ(client->adRegisteredOn(logo), ads[0]);
    // The ad must not be left with a dangling pointer: once the object is destroyed, its getter
    // gives null.
    world.destroy(button);
    EXPECT_EQ(ads[0]->callToActionObject(), nullptr);
    // The logo object still exists, so the null below comes from the ad being gone. The client may
    // therefore remember registered ads but must not own them.
    ads.clear();  // nobody holds the ad any more
    EXPECT_EQ(client->adRegisteredOn(logo), nullptr);
}

TEST_F(NativeAdClientTest, TheSameSeedFillsTheSameRequests) {
    // Each run has its own world and client, so the seed is the one thing that differs between
    // runs. The result is a string of 24 letters, L for loaded and F for failed.
    auto run = [](std::uint64_t seed) {
        World w;
        NetworkConditions c = conditions(0.5, 0.0);
        c.seed = seed;
        NativeAdClient client(w, c);
        std::string outcomes;
        for (int i = 0; i < 24; ++i) {
            auto loader = client.createLoader(kUnit);
            loader->onLoaded([&](std::shared_ptr<NativeAd>) { outcomes += 'L'; });
            loader->onFailed([&](const std::string&) { outcomes += 'F'; });
            loader->load();
            // With no latency a frame answers the request just made, which keeps the letters in
            // request order.
            w.frame(0.02f);
        }
        return outcomes;
    };
    EXPECT_EQ(run(5), run(5));
    EXPECT_NE(run(5), run(6));
}

}  // namespace
}  // namespace stripes
