// A run makes only the art it uses: a headless one, nobody seeing or hearing it, paints no
// picture and makes no sound, though its clips keep the lengths its timing follows.
#include <gtest/gtest.h>

#include "app/Runtime.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/UiAssets.h"
#include "tests/support/ScratchDir.h"

namespace stripes {
namespace {

TEST(StartUp, AHeadlessRunPaintsNoPictureAndMakesNoSound) {
    const test::ScratchDir scratch("start-up");
    Options options;
    options.dataDir = (scratch / "data").string();
    options.assetsDir = STRIPES_SOURCE_DIR "/assets";
    options.headless = true;
    Runtime runtime(options);
    runtime.start();
    for (int i = 0; i < 10; ++i)
        runtime.frame();

    const UiAssets* ui = runtime.world().service<UiAssets>();
    ASSERT_TRUE(ui);
    ASSERT_FALSE(ui->textureNames().empty());
    for (const std::string& name : ui->textureNames()) {
        EXPECT_TRUE(ui->texture(name)->hasPixels()) << name;
        EXPECT_FALSE(ui->texture(name)->painted()) << name;
    }
    AudioSystem* audio = runtime.world().service<AudioSystem>();
    ASSERT_TRUE(audio);
    ASSERT_FALSE(audio->clips().all().empty());
    for (const auto& [name, clip] : audio->clips().all()) {
        EXPECT_GT(clip->length, 0.0) << name;
        EXPECT_TRUE(clip->samples.empty()) << name;
    }
}

}  // namespace
}  // namespace stripes
