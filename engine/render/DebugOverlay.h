#pragma once
// The inspector over the game (F1): the scene tree, the chosen object's name, tag, layer,
// activation, place and components, the saved preferences, and what frames cost.
#include <array>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/FrameStats.h"
#include "engine/render/ShaderSources.h"

namespace stripes {

class Component;
class ImGuiBackend;
class Object;
class Window;
class World;

class DebugOverlay {
  public:
    DebugOverlay(World& world, Window& window, GlslDialect dialect);
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    bool shown() const { return shown_; }
    void show(bool on) { shown_ = on; }

    // Builds and draws the inspector onto the bound framebuffer (nothing while hidden).
    void draw(const FrameStats& stats, float frameSeconds);

  private:
    void sceneTree();
    void node(Object& object);
    void selection();
    void details(Component& component);
    void preferences();
    void frameTimes(const FrameStats& stats);

    World& world_;
    Window& window_;
    GlslDialect dialect_;
    std::unique_ptr<ImGuiBackend> imgui_;  // made when first shown: most runs never show it
    bool shown_ = false;
    Ref<Object> selected_;
    std::array<float, 120> times_{};
    size_t nextTime_ = 0;
};

}  // namespace stripes
