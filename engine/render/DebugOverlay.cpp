/*
 * Draws an ImGui inspector over the game, showing frame times, the object tree, the selected
 * object and the stored preferences. draw records the frame time even while hidden, and creates
 * the ImGui backend at the first shown frame. While shown, the backend gets the window's events
 * before the game does, through the hook set in the constructor. A click in the tree sets
 * selected_, which selection reads later in the same frame, and edits made there act on the live
 * world at once.
 */
#include "engine/render/DebugOverlay.h"

#include <cxxabi.h>
#include <imgui.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/ImGuiBackend.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ModelRenderer.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace stripes {
namespace {

// The registered name of a component, or its C++ name for one the table does not list.
std::string componentName(const Component& c) {
    if (const TypeInfo* info = c.typeInfo())
        return info->name;
    int status = 0;
    // The returned buffer comes from malloc, or is null on failure; std::free below accepts both.
    char* name = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : typeid(c).name();
    std::free(name);
    const std::string prefix = "stripes::";
    // Searching back from position 0 can match only at the very start, so a prefix further inside
    // the name stays.
    if (out.rfind(prefix, 0) == 0)
        out.erase(0, prefix.size());
    return out;
}

}  // namespace

DebugOverlay::DebugOverlay(World& world, Window& window, GlslDialect dialect)
    : world_(world), window_(window), dialect_(dialect) {
    // The lambda keeps `this`, so the hook must not outlive the overlay. Until the first shown
    // frame imgui_ is null and events go on to the game.
    window_.setEventHook(
        [this](const SDL_Event& e) { return shown_ && imgui_ && imgui_->handle(e); });
}

DebugOverlay::~DebugOverlay() {
    // The window has to outlive the overlay, as it is still used here.
    window_.setEventHook(nullptr);
}

void DebugOverlay::draw(const FrameStats& stats, float frameSeconds) {
    // Stored before the shown_ test, so the graph already has a history when the overlay is
    // opened.
    times_[nextTime_] = frameSeconds * 1000.f;
    // Wraps round, so in a full ring nextTime_ is the slot of the oldest sample.
    nextTime_ = (nextTime_ + 1) % times_.size();
    if (!shown_)
        return;
    if (!imgui_)
        imgui_ = std::make_unique<ImGuiBackend>(window_, dialect_);
    imgui_->newFrame(frameSeconds);
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(420, 560), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.88f);
    if (ImGui::Begin("Inspector (F1)")) {
        if (ImGui::CollapsingHeader("Frame", ImGuiTreeNodeFlags_DefaultOpen))
            frameTimes(stats);
        if (ImGui::CollapsingHeader("Scene", ImGuiTreeNodeFlags_DefaultOpen))
            sceneTree();
        if (ImGui::CollapsingHeader("Selected", ImGuiTreeNodeFlags_DefaultOpen))
            selection();
        if (ImGui::CollapsingHeader("Preferences"))
            preferences();
    }
    // ImGui wants End after Begin even when Begin returned false for a collapsed window; EndChild
    // follows the same rule.
    ImGui::End();
    imgui_->render();
}

void DebugOverlay::frameTimes(const FrameStats& stats) {
    const float sum = std::accumulate(times_.begin(), times_.end(), 0.f);
    // Slots at 0 are not counted, so they do not pull the average down: three times adding up to
    // 48 ms give 16 ms, or 62.5 fps.
    const auto counted =
        float(std::count_if(times_.begin(), times_.end(), [](float t) { return t > 0.f; }));
    const float average = counted > 0.f ? sum / counted : 0.f;
    ImGui::Text("%.2f ms a frame (%.0f fps), render %.2f ms", double(average),
                average > 0.f ? double(1000.f / average) : 0.0, stats.cpuMilliseconds);
    // With nextTime_ as the offset the plot starts at the oldest sample and runs in time order.
    ImGui::PlotLines("##times", times_.data(), int(times_.size()), int(nextTime_), nullptr, 0.f,
                     50.f, ImVec2(0, 48));
    ImGui::Text("%d draws, %ld triangles, %d models, %d UI quads", stats.drawCalls, stats.triangles,
                stats.models, stats.uiQuads);
    ImGui::Text("time %.2f s, scale %.2f", world_.clock().time(),
                double(world_.clock().timeScale()));
}

void DebugOverlay::sceneTree() {
    ImGui::BeginChild("tree", ImVec2(0, 200), true);
    for (auto& root : world_.roots()) {
        if (!root->destroyed())
            node(*root);
    }
    ImGui::EndChild();
}

void DebugOverlay::node(Object& o) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (o.children().empty())
        flags |= ImGuiTreeNodeFlags_Leaf;
    if (selected_.get() == &o)
        flags |= ImGuiTreeNodeFlags_Selected;
    // The same test guards the pop below, and nothing in between changes the active state, so push
    // and pop stay matched.
    if (!o.activeInHierarchy())
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.55f, 0.55f, 1.f));
    // The object's address serves as the ImGui id, so objects of the same name open and close
    // separately.
    const bool open = ImGui::TreeNodeEx(&o, flags, "%s", o.name().c_str());
    if (!o.activeInHierarchy())
        ImGui::PopStyleColor();
    if (ImGui::IsItemClicked())
        selected_ = o.ref();
    // Only an open node was pushed on ImGui's stack, so TreePop belongs inside this branch.
    if (open) {
        for (auto& child : o.children()) {
            if (!child->destroyed())
                node(*child);
        }
        ImGui::TreePop();
    }
}

void DebugOverlay::selection() {
    Object* o = selected_.get();
    if (!o) {
        ImGui::TextDisabled("Click an object in the tree");
        return;
    }
    ImGui::Text("%s", o->path().c_str());
    ImGui::Text("tag %s, layer %d", o->tag().c_str(), o->layer());
    // ImGui edits a local copy and returns true only when it changed, so the setters here and
    // below run on an edit, not every frame.
    bool active = o->activeSelf();
    if (ImGui::Checkbox("active", &active))
        o->setActive(active);
    ImGui::SameLine();
    ImGui::TextDisabled(o->activeInHierarchy() ? "(in the hierarchy too)"
                                               : "(a parent is inactive)");
    Vec3 p = o->transform().position();
    // Writes three floats starting at p.x, which relies on x, y and z lying side by side.
    if (ImGui::DragFloat3("position", &p.x, 0.05f))
        o->transform().setPosition(p);
    ImGui::Text("components:");
    for (auto& c : o->components()) {
        bool on = c->enabled();
        // ImGui hides what follows ## but keeps it in the id, so the address tells two components
        // of one type apart.
        const std::string label =
            componentName(*c) + "##" + std::to_string(std::uintptr_t(c.get()));
        if (ImGui::Checkbox(label.c_str(), &on))
            c->setEnabled(on);
    }
}

void DebugOverlay::preferences() {
    const PreferencesStore* prefs = world_.service<PreferencesStore>();
    if (!prefs) {
        ImGui::TextDisabled("No preferences store in this run");
        return;
    }
    if (ImGui::BeginTable("prefs", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_Borders)) {
        for (const auto& [key, value] : prefs->all()) {
            ImGui::TableNextRow();
            ImGui::TableSetColumnIndex(0);
            ImGui::TextUnformatted(key.c_str());
            ImGui::TableSetColumnIndex(1);
            ImGui::Text("%d", value);
        }
        // Unlike End, EndTable may be called only when BeginTable returned true.
        ImGui::EndTable();
    }
}

}  // namespace stripes
