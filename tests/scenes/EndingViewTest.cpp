// What the player sees: each scene that ends a level is framed by its own view, with all it
// shows inside the screen at both phone shapes and no scenery in the way; and in play the
// tiger stands about a fifth of the screen high under a horizon in the upper third, and its
// leap reads from the camera behind it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gameplay/MainCamera.h"
#include "engine/input/Input.h"
#include "engine/render/CameraView.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ModelRenderer.h"
#include "engine/store/Preferences.h"
#include "engine/ui/UiRect.h"
#include "game/player/ThirdPersonUserControl.h"
#include "tests/support/GameRun.h"

namespace stripes::test {
namespace {

struct Shape {
    int width, height;
    float aspect() const { return float(width) / float(height); }
};
constexpr Shape kShapes[] = {{1920, 1080}, {2340, 1080}};

// The corners of every part of a model, posed (or at rest for an empty pose), in the world.
void cornersOf(const std::vector<ModelPart>& parts, const Mat4& parent, const Pose& pose,
               std::vector<Vec3>& out) {
    for (const ModelPart& p : parts) {
        const Mat4 local = parent * partMatrix(p, pose.find(p.name));
        if (p.mesh) {
            const Vec3 lo = p.mesh->boundsMin(), hi = p.mesh->boundsMax();
            for (int i = 0; i < 8; ++i) {
                const Vec3 c(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
                out.push_back(Vec3(local * Vec4(c, 1.f)));
            }
        }
        cornersOf(p.children, local, pose, out);
    }
}

// What is drawn of an object and everything under it, as corners in the world; models that
// move are shown `clip` at `t` of its way (at rest without a clip).
std::vector<Vec3> drawnCorners(GameRun& game, Object& o, const std::string& clip = "",
                               float t = 0.f) {
    std::vector<Vec3> out;
    const ModelLibrary& models = *ModelLibrary::of(game.world());
    std::vector<Object*> stack{&o};
    while (!stack.empty()) {
        Object* at = stack.back();
        stack.pop_back();
        if (!at->activeInHierarchy())
            continue;
        if (auto* r = at->get<ModelRenderer>()) {
            std::vector<Vec3> local;
            if (const Model* m = models.find(r->model)) {
                const Pose pose = clip.empty() ? Pose() : models.posed(*m, clip, t);
                cornersOf(m->parts, Mat4(1.f), pose, local);
            }
            for (const Vec3& c : local)
                out.push_back(at->transform().transformPoint(c));
        }
        for (auto& c : at->children())
            stack.push_back(c.get());
    }
    return out;
}

CameraView mainView(GameRun& game, float aspect) {
    const Transform& eye = findMainCamera(game.world())->transform();
    return CameraView::perspective(eye.position(), eye.rotation(), aspect);
}

Vec3 onScreen(const CameraView& view, const Vec3& p) {
    const Vec4 clip = view.viewProj * Vec4(p, 1.f);
    return Vec3(clip) / clip.w;
}

// The bottom edge of the level-complete banner, which comes up over every ending, in the
// view's terms (-1 the bottom of the screen, 1 the top).
float bannerBottom(GameRun& game, const Shape& shape) {
    game.world().service<Input>()->setScreenSize(shape.width, shape.height);
    const ScreenRect r = game.at("Canvas/LevelCompleteImage").get<UiRect>()->screenRect();
    return r.min.y / float(shape.height) * 2.f - 1.f;
}

// Every subject fully on screen at both shapes, below the banner that comes up over it
// (its boxes may reach a tenth of their height under the banner's edge), and no tree, rock or
// hill between the camera and the middle of it.
void expectFramed(GameRun& game, const std::vector<std::string>& subjects) {
    const Vec3 eye = findMainCamera(game.world())->transform().position();
    for (const std::string& path : subjects) {
        SCOPED_TRACE(path);
        const std::vector<Vec3> corners = drawnCorners(game, game.at(path));
        ASSERT_FALSE(corners.empty()) << "nothing drawn";
        Vec3 lo(1e9f), hi(-1e9f);
        for (const Vec3& c : corners) {
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
        for (const Shape& shape : kShapes) {
            const CameraView view = mainView(game, shape.aspect());
            float top = -1e9f, bottom = 1e9f;
            for (const Vec3& c : corners) {
                const Vec3 s = onScreen(view, c);
                ASSERT_TRUE(std::abs(s.x) <= 1.f && std::abs(s.y) <= 1.f && s.z < 1.f)
                    << "outside the view at aspect " << shape.aspect();
                top = std::max(top, s.y);
                bottom = std::min(bottom, s.y);
            }
            EXPECT_LE(top, bannerBottom(game, shape) + 0.1f * (top - bottom))
                << "under the level-complete banner at " << shape.width << "x" << shape.height;
        }
        const Vec3 middle = (lo + hi) * 0.5f;
        for (Object* scenery : game.everyObject()) {
            const std::string p = scenery->path();
            const bool tree = p.rfind("Forest/", 0) == 0, rock = p.rfind("Rocks/", 0) == 0;
            if (!tree && !rock)
                continue;
            // Tree crowns spread about 2.5 m round the trunk; rocks are their colliders.
            const Vec3 at = scenery->transform().position();
            const Vec2 a(eye.x, eye.z), b(middle.x, middle.z), q(at.x, at.z);
            const float t = glm::clamp(glm::dot(q - a, b - a) / glm::dot(b - a, b - a), 0.f, 1.f);
            const float reach = tree ? 2.5f : 1.6f;
            EXPECT_GT(glm::distance(a + (b - a) * t, q), reach) << p << " stands in the way";
        }
    }
}

void walkUpTo(GameRun& game, const std::string& goalPath, const std::string& reached) {
    const Transform& goal = game.at(goalPath).transform();
    Object& tiger = game.at("Tiger");
    tiger.transform().setPosition(goal.position() + goal.forward() * 4.f + Vec3(0.f, 0.3f, 0.f));
    ASSERT_TRUE(game.runUntil(
        [&] {
            game.driver().steer(goal.position() - tiger.transform().position());
            return game.shown(reached);
        },
        5.f));
    game.driver().standStill();
    game.run(3.f);  // the camera eases to the scene's view
}

TEST(EndingViews, ThePartnerSceneFramesTheTigersAndTheCubs) {
    GameRun game;
    game.startLevel(2);
    const std::string at = "LevelObjectives/Level2/";
    walkUpTo(game, at + "Tigress/Partner", at + "PartnerEnding");
    expectFramed(game,
                 {"Tiger", at + "Tigress", at + "PartnerEnding/Cub1", at + "PartnerEnding/Cub2"});
}

TEST(EndingViews, EachHomeWithMeatFramesTheDenTheMeatAndTheTiger) {
    for (int level : {4, 7, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        GameRun game;
        game.startLevel(level);
        const std::string at = "LevelObjectives/Level" + std::to_string(level) + "/";
        game.at(at + "HomeGoal").setActive(true);  // as the third piece of meat does
        walkUpTo(game, at + "HomeGoal/House", at + "HomeWithMeat");
        expectFramed(game, {at + "HomeWithMeat/Den", at + "HomeWithMeat/MeatPile",
                            at + "HomeWithMeat/Tiger"});
    }
}

TEST(EndingViews, TheBoneHuntsEndFramesTheTigerItsFamilyAndTheNewHome) {
    for (int home = 1; home <= 3; ++home) {
        SCOPED_TRACE("home " + std::to_string(home));
        GameRun game;
        game.startLevel(3);
        Preferences::setInt("TotalBoneGet", 10 * home - 5);  // 5, 15, 25: homes 1, 2, 3
        auto* control = game.world().findObjectOfType<ThirdPersonUserControl>();
        control->BonesCountStatus();
        game.press("ActiveHouseEndingScenerio");  // the stats panel's Continue
        game.run(3.f);
        EXPECT_FALSE(game.shown("Canvas/BonesStats")) << "the stats panel hides the home";
        expectFramed(game, {"Tiger", "HouseActiveScene/Family", "HouseActiveScene/Cub",
                            "Homes/Home" + std::to_string(home)});
    }
}

TEST(PlayView, TheTigerStandsAFifthOfTheScreenHighUnderAHorizonInTheUpperThird) {
    GameRun game;
    game.startLevel(1);
    game.run(3.f);
    Object& tiger = game.at("Tiger");
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.aspect());
        const CameraView view = mainView(game, shape.aspect());
        float top = -1e9f, bottom = 1e9f;
        for (const Vec3& c : drawnCorners(game, tiger)) {
            const float y = onScreen(view, c).y;
            top = std::max(top, y);
            bottom = std::min(bottom, y);
        }
        // Of the screen's height; the parts' boxes stand a little taller than the drawn tiger
        // (0.23 here for about 0.2 drawn).
        const float height = (top - bottom) / 2.f;
        EXPECT_GT(height, 0.18f);
        EXPECT_LT(height, 0.27f);
        const Transform& eye = findMainCamera(game.world())->transform();
        Vec3 ahead = eye.forward();
        ahead = glm::normalize(Vec3(ahead.x, 0.f, ahead.z));
        const float horizon = onScreen(view, eye.position() + ahead * 500.f).y;
        EXPECT_GT(horizon, 1.f / 3.f) << "the horizon in the upper third";
        EXPECT_LT(horizon, 1.f) << "and on screen";
    }
}

// Seen from the follow camera behind it, the jump attack lifts the tiger clear of the ground
// and spreads its forepaws past its body, so the leap reads from where the player sees it.
TEST(PlayView, TheLeapReadsFromBehind) {
    GameRun game;
    game.startLevel(1);
    game.run(3.f);
    Object& tiger = game.at("Tiger");
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.aspect());
        const CameraView view = mainView(game, shape.aspect());
        struct Box {
            Vec2 lo{1e9f}, hi{-1e9f};
        };
        auto box = [&](const std::string& clip, float t) {
            Box b;
            for (const Vec3& c : drawnCorners(game, tiger, clip, t)) {
                const Vec2 p(onScreen(view, c));
                b.lo = glm::min(b.lo, p);
                b.hi = glm::max(b.hi, p);
            }
            return b;
        };
        const Box standing = box("", 0.f);
        const Vec2 size = standing.hi - standing.lo;
        float rise = 0.f, spread = 0.f;
        for (float t = 0.f; t <= 1.f; t += 0.02f) {
            const Box leap = box("JumpAttack", t);
            rise = std::max(rise, (leap.lo.y - standing.lo.y) / size.y);
            spread = std::max(spread, (leap.hi.x - leap.lo.x) / size.x);
        }
        EXPECT_GT(rise, 0.3f) << "of its height off the ground at the top of the leap";
        EXPECT_GT(spread, 1.3f) << "times as wide as it stands, paws out";
    }
}

}  // namespace
}  // namespace stripes::test
