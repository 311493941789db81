// Every screen of the game drawn in a real (hidden) window, on a 16:9 and a 19.5:9 phone
// shape: the picture is not blank and everything the UI drew lies on the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"

namespace stripes {
namespace {

struct Shape {
    int width, height;
};

class Screens : public ::testing::TestWithParam<Shape> {
  protected:
    void SetUp() override {
        Log::setStderr(false);
        data_ = std::filesystem::temp_directory_path() /
                ("stripes-screens-" + std::to_string(GetParam().width));
        std::filesystem::remove_all(data_);
        Options options;
        options.dataDir = data_.string();
        options.assetsDir = STRIPES_SOURCE_DIR "/assets";
        options.width = GetParam().width;
        options.height = GetParam().height;
        options.hiddenWindow = true;
        try {
            runtime_ = std::make_unique<Runtime>(options);
        } catch (const WindowError& e) {
            GTEST_SKIP() << "no display: " << e.what();
        }
        runtime_->start();
    }
    void TearDown() override {
        runtime_.reset();
        std::filesystem::remove_all(data_);
        Log::setStderr(true);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime_->frame();
    }
    // The drawn frame holds a picture, not one flat colour.
    void expectAPicture(const std::string& screen) {
        const Capture c = runtime_->renderer()->capture();
        ASSERT_EQ(c.width, GetParam().width) << screen;
        std::set<std::uint32_t> colours;
        for (size_t i = 0; i + 3 < c.rgba.size(); i += 4 * 97) {
            colours.insert(c.rgba[i] << 16 | c.rgba[i + 1] << 8 | c.rgba[i + 2]);
        }
        EXPECT_GT(colours.size(), 30u) << screen << " looks blank";
    }
    void expectUiOnScreen(const std::string& screen) {
        const float w = float(GetParam().width), h = float(GetParam().height);
        size_t drawn = 0;
        for (const DrawnUi& d : runtime_->renderer()->drawnUi()) {
            if (!d.object || d.rect.size().x <= 0.f)
                continue;
            ++drawn;
            // Full-screen backgrounds may overhang by design; a laid-out part may not.
            if (d.rect.size().x >= w && d.rect.size().y >= h)
                continue;
            EXPECT_GE(d.rect.min.x, -1.f) << screen << ": " << d.object->path();
            EXPECT_GE(d.rect.min.y, -1.f) << screen << ": " << d.object->path();
            EXPECT_LE(d.rect.max.x, w + 1.f) << screen << ": " << d.object->path();
            EXPECT_LE(d.rect.max.y, h + 1.f) << screen << ": " << d.object->path();
        }
        EXPECT_GT(drawn, 3u) << screen;
    }

    std::filesystem::path data_;
    std::unique_ptr<Runtime> runtime_;
};

TEST_P(Screens, EachScreenIsDrawnInsideTheScreen) {
    const char* names[] = {"main menu", "level selection", "tiger selection", "level"};
    for (int index = 0; index < 4; ++index) {
        runtime_->scenes().loadScene(index);
        frames(100);  // slides settle
        expectAPicture(names[index]);
        expectUiOnScreen(names[index]);
    }
    // The level in play: the objective confirmed, the HUD up.
    auto* events = runtime_->world().service<EventSystem>();
    Object* ok = runtime_->world().findByPath("Canvas/ObjectiveDialog/Panel/OkButton");
    ASSERT_TRUE(events && ok);
    events->press(*ok);
    frames(60);
    expectAPicture("play");
    expectUiOnScreen("play");
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, Screens,
                         ::testing::Values(Shape{1280, 720}, Shape{1560, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace stripes
