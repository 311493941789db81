/*
 * Builds a fixed world for the render benchmarks; nothing in it is random, so the layout is the
 * same on each run. The two procedural models and the walk poser go into the world's ModelLibrary
 * first, and the renderers placed later refer to them by name. The terrain follows, because the
 * lake, trees, characters and camera take their height from it. Each root object is filled in
 * completely before it is awakened. The HUD comes last, and only when there is a character for its
 * minimap to follow.
 */
#include "BenchScene.h"

#include <cmath>

#include "engine/gameplay/Minimap.h"
#include "engine/gameplay/MinimapMarker.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/WaterSurface.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace stripes::bench {
namespace {

constexpr float kPi = 3.14159265f;

// A closed cylinder (or a cone when the top is 0) of `sides` faces, standing on the origin.
Mesh cylinder(float bottom, float top, float height, int sides) {
    Mesh m;
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2.f * kPi * float(i) / float(sides);
        const float a1 = 2.f * kPi * float(i + 1) / float(sides);
        const Vec3 d0(std::cos(a0), 0.f, std::sin(a0)), d1(std::cos(a1), 0.f, std::sin(a1));
        const Vec3 p[4] = {d0 * bottom, d1 * bottom, d1 * top + Vec3(0, height, 0),
                           d0 * top + Vec3(0, height, 0)};
        // Crossing the edge up the side with the edge along the base makes the normal point
        // outwards. The base edge must have some length, so bottom has to be above 0; top may be
        // 0.
        const Vec3 n = glm::normalize(glm::cross(p[3] - p[0], p[1] - p[0]));
        // Faces share no vertices, which keeps each one flat shaded: 8 sides give 32 vertices and
        // 48 indices.
        const auto base = std::uint32_t(m.positions.size());
        for (const Vec3& q : p) {
            m.positions.push_back(q);
            m.normals.push_back(n);
        }
        // Both triangles wind counter-clockwise seen from outside, in agreement with the normal.
        // With top at 0, corners 2 and 3 coincide and the triangle 0, 3, 2 has no area.
        for (std::uint32_t k : {0u, 2u, 1u, 0u, 3u, 2u})
            m.indices.push_back(base + k);
    }
    return m;
}

constexpr float kFarTree = 60.f;

Model tree(bool far) {
    auto mesh = [](float bottom, float top, float height, int sides) {
        return std::make_shared<const Mesh>(cylinder(bottom, top, height, sides));
    };
    Model m;
    m.name = "tree";
    ModelPart trunk;
    trunk.name = "trunk";
    trunk.mesh = mesh(0.25f, 0.18f, 3.f, 8);
    if (far) {
        // Radii and height stay those of the near mesh, so only the roundness changes at the
        // switch. Together with the crowns, the index lists drop from 76 triangles to 38.
        trunk.farMesh = mesh(0.25f, 0.18f, 3.f, 4);
        trunk.farDistance = kFarTree;
    }
    trunk.color = Color{0.45f, 0.3f, 0.18f, 1.f};
    m.parts.push_back(trunk);
    for (int i = 0; i < 3; ++i) {
        ModelPart crown;
        crown.name = "crown" + std::to_string(i);
        crown.mesh = mesh(1.8f - 0.4f * float(i), 0.f, 2.2f, 10);
        if (far) {
            crown.farMesh = mesh(1.8f - 0.4f * float(i), 0.f, 2.2f, 5);
            crown.farDistance = kFarTree;
        }
        // The bases sit at 2.0, 3.2 and 4.4 and each cone is 2.2 tall, so its tip reaches 1.0 into
        // the next one. The trunk ends at 3.0, inside the lowest cone.
        crown.position = Vec3(0.f, 2.f + 1.2f * float(i), 0.f);
        crown.texture = "leaves";
        crown.color = Color{0.25f, 0.55f, 0.22f, 1.f};
        m.parts.push_back(crown);
    }
    return m;
}

Model animal() {
    Model m;
    m.name = "animal";
    // Has to equal the name that buildBenchScene passes to setPoser, or the walk is not tied to
    // this model.
    m.kind = "quadruped";
    auto box = [](Vec3 size) { return std::make_shared<const Mesh>(boxMesh(size)); };
    ModelPart body;
    body.name = "body";
    body.mesh = box(Vec3(0.6f, 0.5f, 1.4f));
    body.position = Vec3(0.f, 0.8f, 0.f);
    body.texture = "fur";
    ModelPart head;
    head.name = "head";
    head.mesh = box(Vec3(0.4f, 0.4f, 0.5f));
    head.position = Vec3(0.f, 0.3f, 0.8f);
    head.texture = "fur";
    body.children.push_back(head);
    for (int i = 0; i < 4; ++i) {
        ModelPart leg;
        leg.name = "leg" + std::to_string(i);
        leg.mesh = box(Vec3(0.15f, 0.6f, 0.15f));
        // Odd legs stand at +x and even ones at -x; 0 and 1 are at the head's end. The offsets are
        // relative to the body, whose children the legs are.
        leg.position = Vec3(i % 2 ? 0.22f : -0.22f, -0.4f, i < 2 ? 0.5f : -0.5f);
        leg.texture = "fur";
        body.children.push_back(leg);
    }
    ModelPart tail;
    tail.name = "tail";
    tail.mesh = box(Vec3(0.08f, 0.08f, 0.6f));
    tail.position = Vec3(0.f, 0.1f, -0.9f);
    body.children.push_back(tail);
    m.parts.push_back(body);
    return m;
}

Pose walking(const Model&, const std::string&, float t) {
    Pose p;
    for (int i = 0; i < 4; ++i) {
        PartPose leg;
        // One stride takes 1 unit of t, and odd legs run half a stride apart from even ones. At t
        // = 0.25 legs 0 and 2 are at +0.6 radians and legs 1 and 3 at -0.6.
        const float swing = std::sin((t + (i % 2 ? 0.5f : 0.f)) * 2.f * kPi) * 0.6f;
        leg.rotation = glm::angleAxis(swing, Vec3(1.f, 0.f, 0.f));
        // These names must match the leg parts made in animal().
        p.set("leg" + std::to_string(i), leg);
    }
    return p;
}

Object& uiRect(World& world, Object& parent, const char* name, Vec2 anchor, Vec2 position,
               Vec2 size) {
    Object& o = world.create(name, &parent);
    UiRect& r = o.add<UiRect>();
    // Using one point for both anchors and the pivot pins that point of the rectangle to the same
    // point of its parent. Offsets from a right or top edge are therefore negative to go inwards:
    // {1, 1} with {-30, -30} leaves a 30-unit margin at the top right corner.
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return o;
}

void hud(World& world, Object& player) {
    Object& canvas = world.create("Canvas");
    canvas.add<Canvas>();
    auto text = [&](Object& o, const char* s, int size) {
        Text& t = o.add<Text>();
        t.text = s;
        t.fontSize = size;
        t.color = Color{1.f, 1.f, 1.f, 1.f};
        t.alignment = TextAlignment::MiddleCenter;
    };
    Object& stick = uiRect(world, canvas, "Joystick", {0.f, 0.f}, {80, 80}, {380, 380});
    stick.add<Joystick>();
    Object& ring = uiRect(world, stick, "Background", {0.5f, 0.5f}, {0, 0}, {380, 380});
    ring.add<Image>().color = Color{1.f, 1.f, 1.f, 0.8f};
    uiRect(world, ring, "Handle", {0.5f, 0.5f}, {0, 0}, {150, 150}).add<Image>();
    Object& attack = uiRect(world, canvas, "Attack", {1.f, 0.f}, {-80, 80}, {240, 240});
    attack.add<Image>().sprite = std::make_shared<Texture>("AttackButton");
    attack.add<Button>();
    Object& pause = uiRect(world, canvas, "Pause", {1.f, 1.f}, {-30, -30}, {120, 120});
    pause.add<Image>().sprite = std::make_shared<Texture>("PauseButton");
    pause.add<Button>();
    Object& time = uiRect(world, canvas, "Time", {0.5f, 1.f}, {0, -30}, {400, 90});
    text(time, "01:59", 64);
    Object& cash = uiRect(world, canvas, "Cash", {0.f, 1.f}, {30, -30}, {360, 90});
    cash.add<Image>().color = Color{0.f, 0.f, 0.f, 0.5f};
    text(uiRect(world, cash, "Amount", {0.5f, 0.5f}, {0, 0}, {360, 90}), "Cash 1500", 44);
    Object& objective = uiRect(world, canvas, "Objective", {0.5f, 0.f}, {0, 30}, {1000, 100});
    text(objective, "Hunt two wild animals", 40);
    Object& map = uiRect(world, canvas, "MiniMap", {1.f, 1.f}, {-30, -180}, {320, 320});
    Minimap& minimap = map.add<Minimap>();
    minimap.range = 60.f;
    minimap.setTarget(&player);
    world.awaken(canvas);
}

}  // namespace

void buildBenchScene(World& world, BenchCounts counts) {
    ModelLibrary& library = *ModelLibrary::of(world);
    library.add(tree(counts.farTrees));
    library.add(animal());
    library.setPoser("quadruped", walking);

    const int n = 129;
    Terrain t;
    t.resolution = n;
    t.size = Vec2(200.f);
    t.height = 16.f;
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            // Dividing by n - 1 makes the last sample land exactly on 1, so the 129 samples span
            // 128 cells of 200 / 128 = 1.5625 units. The heights stay between 0.05 and 0.55.
            const float fx = float(x) / float(n - 1), fz = float(z) / float(n - 1);
            t.heights.push_back(0.3f + 0.15f * std::sin(fx * 9.f) * std::cos(fz * 7.f) +
                                0.1f * std::sin((fx + fz) * 23.f));
        }
    }
    auto terrain = Terrain::make(t, "bench ground");
    Object& ground = world.create("Terrain");
    ground.transform().setPosition(Vec3(-100.f, 0.f, -100.f));
    ground.add<TerrainCollider>().terrain = terrain;
    world.awaken(ground);
    // Terrain coordinates start at its corner, which stands at -100, -100 in the world, so the
    // lake's (20, 30) is looked up at (120, 130). The ground object's y is 0, so the result needs
    // no further shift.
    auto groundAt = [&](float x, float z) { return terrain->heightAt(x + 100.f, z + 100.f); };

    Object& lake = world.create("Lake");
    lake.transform().setPosition(Vec3(20.f, groundAt(20.f, 30.f) + 0.3f, 30.f));
    WaterSurface& water = lake.add<WaterSurface>();
    water.extent = Vec2(30.f, 24.f);
    water.level = 0.5f;
    world.awaken(lake);

    // Trees on a jittered grid, characters in a ring ahead of the camera.
    for (int i = 0; i < counts.trees; ++i) {
        // Both multipliers share no factor with 180, so the first 180 trees all differ in z. Tree
        // 180 repeats the z of tree 0, and only the small second term, 2 against 0, keeps them
        // apart. x stays within -90 to 95, inside the terrain.
        const float x = -90.f + float((i * 37) % 180) + float((i * 13) % 7);
        const float z = -90.f + float((i * 71) % 180);
        Object& o = world.create("Tree" + std::to_string(i));
        o.transform().setPosition(Vec3(x, groundAt(x, z), z));
        o.add<ModelRenderer>().model = "tree";
        o.add<MinimapMarker>().color = Vec3(0.1f, 0.4f, 0.1f);
        world.awaken(o);
    }
    Object* player = nullptr;
    for (int i = 0; i < counts.characters; ++i) {
        const float a = 2.f * kPi * float(i) / float(std::max(counts.characters, 1));
        // The ring has radius 12 around (0, 20), so z runs from 8 to 32; 20 characters stand 18
        // degrees apart.
        const float x = std::cos(a) * 12.f, z = 20.f + std::sin(a) * 12.f;
        Object& o = world.create("Animal" + std::to_string(i));
        o.transform().setPosition(Vec3(x, groundAt(x, z), z));
        o.transform().setRotation(eulerDegrees(Vec3(0.f, glm::degrees(a), 0.f)));
        o.add<ModelRenderer>().model = "animal";
        o.add<MinimapMarker>().color = Vec3(0.9f, 0.2f, 0.1f);
        world.awaken(o);
        if (!player)
            player = &o;
    }

    Object& camera = world.create("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition(Vec3(0.f, groundAt(0.f, 0.f) + 6.f, -4.f));
    camera.transform().setRotation(eulerDegrees(Vec3(15.f, 0.f, 0.f)));
    world.awaken(camera);
    if (player)
        hud(world, *player);
}

}  // namespace stripes::bench
