#pragma once
// Dear ImGui on our window: SDL events in, draw lists out through a small GL renderer of our
// own (the library ships none for our loader). Uses 16-bit indices without vertex offsets,
// which GLES 3.0 can draw too.

#include "engine/render/Gl.h"
#include "engine/render/GlProgram.h"

union SDL_Event;
struct ImGuiContext;

namespace stripes {

class Window;

class ImGuiBackend {
  public:
    ImGuiBackend(Window& window, GlslDialect dialect);
    ~ImGuiBackend();
    ImGuiBackend(const ImGuiBackend&) = delete;
    ImGuiBackend& operator=(const ImGuiBackend&) = delete;

    // Feeds an event to ImGui; true when ImGui wants it for itself (typing in a field,
    // dragging a window), so the game should not see it.
    bool handle(const SDL_Event& event);
    void newFrame(float seconds);
    // Draws what was built since newFrame onto the bound framebuffer.
    void render();

  private:
    Window& window_;
    ImGuiContext* context_ = nullptr;
    GlProgram program_;
    GLuint fontTexture_ = 0;
    GLuint vao_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
};

}  // namespace stripes
