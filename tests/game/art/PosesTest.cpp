// Motion: every clip the clip tables name moves its kind of model, looping clips join up,
// one-shots end where the next clip can take over, and nothing names a part that is missing.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "ArtWorld.h"
#include "engine/animation/ClipTable.h"
#include "game/art/ArtNames.h"

namespace stripes::test {
namespace {

// The clip tables each kind of model plays: the tigress plays the wild animals' table.
struct KindTables {
    const char* kind;
    std::vector<const char*> tables;
};
const KindTables kKinds[] = {
    {art::kind::feline, {"tiger", "animal"}},
    {art::kind::quadruped, {"animal"}},
    {art::kind::human, {"human"}},
};

ClipTable table(const char* name) {
    return ClipTable::load(assetsDir() / "animation" / (std::string(name) + ".json"), name);
}

std::vector<const Model*> modelsOfKind(const char* kind) {
    std::vector<const Model*> out;
    const ModelLibrary& lib = ArtWorld::shared().library;
    for (const std::string& name : lib.names()) {
        if (lib.find(name)->kind == kind)
            out.push_back(lib.find(name));
    }
    return out;
}

void collectParts(const std::vector<ModelPart>& parts, std::set<std::string>& out) {
    for (const ModelPart& p : parts) {
        out.insert(p.name);
        collectParts(p.children, out);
    }
}

bool samePartPose(const PartPose& a, const PartPose& b) {
    return glm::distance(a.offset, b.offset) < 1e-3f &&
           std::abs(glm::dot(a.rotation, b.rotation)) > 0.99995f &&
           glm::distance(a.scale, b.scale) < 1e-3f;
}

// Poses compare part by part; a part one pose leaves out stands at rest.
bool samePose(const Pose& a, const Pose& b, const Model& m) {
    std::set<std::string> parts;
    collectParts(m.parts, parts);
    const PartPose rest;
    for (const std::string& p : parts) {
        const PartPose* pa = a.find(p);
        const PartPose* pb = b.find(p);
        if (!samePartPose(pa ? *pa : rest, pb ? *pb : rest))
            return false;
    }
    return true;
}

void forEveryClip(const std::function<void(const Model&, const Clip&)>& check) {
    for (const KindTables& k : kKinds) {
        const std::vector<const Model*> models = modelsOfKind(k.kind);
        ASSERT_FALSE(models.empty()) << k.kind;
        for (const char* t : k.tables) {
            const ClipTable clips = table(t);
            for (const auto& [name, clip] : clips.clips()) {
                for (const Model* m : models)
                    check(*m, clip);
            }
        }
    }
}

size_t partsPosed(const Pose& pose, const Model& m) {
    std::set<std::string> parts;
    collectParts(m.parts, parts);
    size_t n = 0;
    for (const std::string& p : parts)
        n += pose.find(p) ? 1 : 0;
    return n;
}

const ModelLibrary& library() {
    return ArtWorld::shared().library;
}

TEST(Poses, EveryClipOfTheTablesMovesItsKindOfModel) {
    forEveryClip([](const Model& m, const Clip& clip) {
        for (float t : {0.f, 0.3f, 0.5f, 0.8f, 1.f}) {
            const Pose pose = library().posed(m, clip.name, t);
            EXPECT_FALSE(pose.empty()) << m.name << " " << clip.name << " at " << t;
            // A pose that names a part the model lacks moves nothing there: a typo.
            EXPECT_EQ(partsPosed(pose, m), pose.size()) << m.name << " " << clip.name;
        }
        // And over the clip the model really moves.
        bool moves = false;
        for (float t : {0.1f, 0.3f, 0.5f, 0.7f})
            moves = moves || !samePose(library().posed(m, clip.name, t), Pose(), m);
        EXPECT_TRUE(moves) << m.name << " " << clip.name;
    });
}

TEST(Poses, LoopingClipsJoinUpAndOneShotsEndAtRestOrLying) {
    forEveryClip([](const Model& m, const Clip& clip) {
        const Pose start = library().posed(m, clip.name, 0.f);
        const Pose end = library().posed(m, clip.name, 1.f);
        if (clip.loop) {
            EXPECT_TRUE(samePose(start, end, m)) << m.name << " " << clip.name << " jumps";
        } else if (clip.name != "Death") {
            // Hits, jumps, attacks and calls hand back to the walk or idle without a snap.
            EXPECT_TRUE(samePose(start, Pose(), m)) << m.name << " " << clip.name;
            EXPECT_TRUE(samePose(end, Pose(), m)) << m.name << " " << clip.name;
        }
    });
}

TEST(Poses, WalkingAndRunningMoveTheLegsInTurn) {
    for (const char* model : {"tiger", "tigress", "deer", "boar", "buffalo", "hunter"}) {
        const Model& m = *library().find(model);
        for (const char* clip : {"Walk", "Run"}) {
            // A quarter stride on, and half a stride on (each side's step mirrored).
            const Pose a = library().posed(m, clip, 0.f);
            const Pose b = library().posed(m, clip, 0.25f);
            const Pose c = library().posed(m, clip, 0.75f);
            EXPECT_FALSE(samePose(a, b, m)) << model << " " << clip;
            EXPECT_FALSE(samePose(b, c, m)) << model << " " << clip;
        }
    }
}

TEST(Poses, TheDeadLieOnTheGround) {
    for (const char* model : {"tiger", "deer", "buffalo", "hunter", "villager"}) {
        const Model& m = *library().find(model);
        const Pose dead = library().posed(m, "Death", 1.f);
        const PartPose* body = dead.find(art::part::body);
        ASSERT_NE(body, nullptr) << model;
        const float restY = m.parts.front().position.y;
        // The body's pivot comes down at least half way to the ground, turned most of the
        // way over.
        EXPECT_LT(restY + body->offset.y, 0.5f * restY) << model;
        EXPECT_GT(restY + body->offset.y, 0.05f) << model;
        EXPECT_LT(std::abs(glm::dot(body->rotation, identityRotation())), 0.8f) << model;
    }
}

TEST(Poses, ClipNamesMatchWhateverTheirCaseOrSeparators) {
    const Model& tiger = *library().find("tiger");
    const Pose a = library().posed(tiger, "JumpAttack", 0.5f);
    for (const char* other : {"jumpattack", "jump_attack", "Jump Attack", "JUMPATTACK"})
        EXPECT_TRUE(samePose(a, library().posed(tiger, other, 0.5f), tiger)) << other;
}

TEST(Poses, AnUnknownClipShowsTheRestPose) {
    for (const char* model : {"tiger", "deer", "hunter"}) {
        const Model& m = *library().find(model);
        EXPECT_TRUE(library().posed(m, "Cartwheel", 0.4f).empty()) << model;
        EXPECT_TRUE(library().posed(m, "", 0.4f).empty()) << model;
    }
}

TEST(Poses, TheTigerLeapsForwardInTheJumpAttackAndSinksWhenSwimming) {
    const Model& tiger = *library().find("tiger");
    const Pose leaping = library().posed(tiger, "JumpAttack", 0.47f);
    const PartPose* leap = leaping.find(art::part::body);
    ASSERT_NE(leap, nullptr);
    EXPECT_GT(leap->offset.z, 0.2f);
    EXPECT_GT(leap->offset.y, 0.1f);
    const Pose swimming = library().posed(tiger, "Swim", 0.3f);
    const PartPose* swim = swimming.find(art::part::body);
    ASSERT_NE(swim, nullptr);
    EXPECT_LT(swim->offset.y, -0.2f);
    const Pose crouching = library().posed(tiger, "Crouch", 0.3f);
    const PartPose* crouch = crouching.find(art::part::body);
    ASSERT_NE(crouch, nullptr);
    EXPECT_LT(crouch->offset.y, -0.1f);
}

}  // namespace
}  // namespace stripes::test
