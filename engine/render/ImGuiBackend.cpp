/*
 * Connects Dear ImGui to SDL input and to GL. The constructor creates the context, its font
 * texture and one vertex array with streamed buffers. After that, handle() writes events into
 * ImGui's input state, newFrame() starts a frame from that state, and render() closes the frame
 * and draws its lists. The entry points select this object's context first, since ImGui works on
 * whichever one is current.
 */
#include "engine/render/ImGuiBackend.h"

#include <SDL.h>
#include <imgui.h>

#include <cstddef>
#include <filesystem>

#include "engine/platform/Window.h"
#include "engine/render/FontAtlas.h"

namespace stripes {

// The shader program is compiled in the initialiser list, so a GL context must already be current.
ImGuiBackend::ImGuiBackend(Window& window, GlslDialect dialect)
    : window_(window), program_(shaderSource("imgui"), dialect) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the inspector opens the same way every run
    io.BackendPlatformName = "stripes";
    io.BackendRendererName = "stripes-gl";
    const int keys[][2] = {
        {ImGuiKey_Tab, SDL_SCANCODE_TAB},
        {ImGuiKey_LeftArrow, SDL_SCANCODE_LEFT},
        {ImGuiKey_RightArrow, SDL_SCANCODE_RIGHT},
        {ImGuiKey_UpArrow, SDL_SCANCODE_UP},
        {ImGuiKey_DownArrow, SDL_SCANCODE_DOWN},
        {ImGuiKey_PageUp, SDL_SCANCODE_PAGEUP},
        {ImGuiKey_PageDown, SDL_SCANCODE_PAGEDOWN},
        {ImGuiKey_Home, SDL_SCANCODE_HOME},
        {ImGuiKey_End, SDL_SCANCODE_END},
        {ImGuiKey_Insert, SDL_SCANCODE_INSERT},
        {ImGuiKey_Delete, SDL_SCANCODE_DELETE},
        {ImGuiKey_Backspace, SDL_SCANCODE_BACKSPACE},
        {ImGuiKey_Space, SDL_SCANCODE_SPACE},
        {ImGuiKey_Enter, SDL_SCANCODE_RETURN},
        {ImGuiKey_Escape, SDL_SCANCODE_ESCAPE},
        {ImGuiKey_KeyPadEnter, SDL_SCANCODE_KP_ENTER},
        {ImGuiKey_A, SDL_SCANCODE_A},
        {ImGuiKey_C, SDL_SCANCODE_C},
        {ImGuiKey_V, SDL_SCANCODE_V},
        {ImGuiKey_X, SDL_SCANCODE_X},
        {ImGuiKey_Y, SDL_SCANCODE_Y},
        {ImGuiKey_Z, SDL_SCANCODE_Z},
    };
    // Tells ImGui which slot of KeysDown stands for each of its keys. The slots are SDL scancodes,
    // the same numbers handle() uses to record presses.
    for (const auto& k : keys)
        io.KeyMap[k[0]] = k[1];

    // Without the font file the inspector still opens, using the font built into ImGui.
    if (std::filesystem::exists(FontAtlas::regularFile()))
        io.Fonts->AddFontFromFileTTF(FontAtlas::regularFile().c_str(), 15.f);
    else
        io.Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // This call builds the font atlas, which ImGui needs before its first frame. The pixels remain
    // the atlas's property and are not freed here.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The GL texture name travels as ImGui's opaque texture id and comes back in each draw
    // command, where render() binds it.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(std::uintptr_t(fontTexture_)));

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    // Bound while the vertex array is, so the array remembers it and render() can refill the index
    // buffer without binding it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    const GLsizei stride = sizeof(ImDrawVert);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // Four colour bytes, normalised so that 0 to 255 reaches the shader as 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
}

ImGuiBackend::~ImGuiBackend() {
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteTextures(1, &fontTexture_);
    ImGui::DestroyContext(context_);
}

bool ImGuiBackend::handle(const SDL_Event& e) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_.sdlWindow(), &windowW, &windowH);
    // SDL reports the mouse in window coordinates, while newFrame() lays out in the units of
    // window_.width(). With a window 800 wide and a width() of 1600, x = 100 becomes 200. An empty
    // window falls back to a factor of 1 instead of dividing by zero.
    const float sx = windowW > 0 ? float(window_.width()) / float(windowW) : 1.f;
    const float sy = windowH > 0 ? float(window_.height()) / float(windowH) : 1.f;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            io.MousePos = ImVec2(float(e.motion.x) * sx, float(e.motion.y) * sy);
            return io.WantCaptureMouse;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Other buttons give -1: they change no button state, but the position is still
            // updated.
            const int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                          : e.button.button == SDL_BUTTON_RIGHT  ? 1
                          : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                 : -1;
            if (b >= 0)
                io.MouseDown[b] = e.type == SDL_MOUSEBUTTONDOWN;
            io.MousePos = ImVec2(float(e.button.x) * sx, float(e.button.y) * sy);
            return io.WantCaptureMouse;
        }
        case SDL_MOUSEWHEEL:
            // Added up, because several wheel events can arrive before the next frame consumes
            // them.
            io.MouseWheel += float(e.wheel.y);
            io.MouseWheelH += float(e.wheel.x);
            return io.WantCaptureMouse;
        case SDL_TEXTINPUT:
            io.AddInputCharactersUTF8(e.text.text);
            return io.WantCaptureKeyboard;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int code = e.key.keysym.scancode;
            // Scancodes beyond the array are ignored rather than written past its end.
            if (code >= 0 && code < int(IM_ARRAYSIZE(io.KeysDown)))
                io.KeysDown[code] = e.type == SDL_KEYDOWN;
            const SDL_Keymod mod = SDL_GetModState();
            io.KeyShift = (mod & KMOD_SHIFT) != 0;
            io.KeyCtrl = (mod & KMOD_CTRL) != 0;
            io.KeyAlt = (mod & KMOD_ALT) != 0;
            // The overlay's own toggle always reaches the game.
            return io.WantCaptureKeyboard && e.key.keysym.sym != SDLK_F1;
        }
        default:
            return false;
    }
}

// Must come before any widget is built, and be paired with render(), which ends the frame.
void ImGuiBackend::newFrame(float seconds) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(window_.width()), float(window_.height()));
    // The display size is already given at full resolution, so clip rectangles need no further
    // scaling in render().
    io.DisplayFramebufferScale = ImVec2(1.f, 1.f);
    // ImGui requires time to move forward, so a zero or negative step counts as a sixtieth of a
    // second.
    io.DeltaTime = seconds > 0.f ? seconds : 1.f / 60.f;
    ImGui::NewFrame();
}

void ImGuiBackend::render() {
    ImGui::SetCurrentContext(context_);
    ImGui::Render();
    const ImDrawData* data = ImGui::GetDrawData();
    // With nothing to draw, it returns before touching any GL state.
    if (!data || data->CmdListsCount == 0)
        return;
    // The projection below maps the display's left edge l to -1 and l + w to 1, and its top t to 1
    // and t + h to -1. With l = 0 and w = 1280, x = 1280 gives 2 - 1 = 1.
    const float w = data->DisplaySize.x, h = data->DisplaySize.y;
    const float l = data->DisplayPos.x, t = data->DisplayPos.y;
    // Pixels to clip space, y down as ImGui lays out.
    const Mat4 projection(Vec4(2.f / w, 0.f, 0.f, 0.f), Vec4(0.f, -2.f / h, 0.f, 0.f),
                          Vec4(0.f, 0.f, -1.f, 0.f),
                          Vec4(-(2.f * l + w) / w, (2.f * t + h) / h, 0.f, 1.f));
    // Blending and the scissor test are switched off again at the end, but culling and depth
    // testing stay off, so a later pass that needs them must enable them.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    program_.use();
    program_.set("uProjection", projection);
    program_.set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        // The vertex array does not hold this binding, so it is made explicitly before the upload.
        // The attribute pointers already refer to this buffer and stay valid when it is refilled.
        glBindBuffer(GL_ARRAY_BUFFER, vertices_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list->VtxBuffer.Size * sizeof(ImDrawVert)),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list->IdxBuffer.Size * sizeof(ImDrawIdx)),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            // Commands carrying a callback hold no triangles for this renderer, so they are passed
            // over and the callback is not run.
            if (cmd.UserCallback)
                continue;
            const ImVec4 c = cmd.ClipRect;
            // An empty rectangle shows nothing, and a negative size would be a GL error.
            if (c.z <= c.x || c.w <= c.y)
                continue;
            // GL measures the scissor box from the bottom. With h = 720 and t = 0, a clip from y =
            // 100 to 300 starts at 720 - 300 = 420 and is 200 high.
            glScissor(GLint(c.x - l), GLint(h - (c.w - t)), GLsizei(c.z - c.x), GLsizei(c.w - c.y));
            glBindTexture(GL_TEXTURE_2D, GLuint(reinterpret_cast<std::uintptr_t>(cmd.TextureId)));
            // IdxOffset counts indices, while GL expects a byte offset into the bound index
            // buffer.
            glDrawElements(GL_TRIANGLES, GLsizei(cmd.ElemCount), indexType,
                           reinterpret_cast<const void*>(cmd.IdxOffset * sizeof(ImDrawIdx)));
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace stripes
