// Contact and trigger callbacks reach every live behaviour of the object, and stop cleanly
// when a callback destroys either side.
#include <gtest/gtest.h>

#include "tests/engine/core/CoreWorld.h"

namespace stripes::test {
namespace {

using ::testing::ElementsAre;

// Pairs a World send function with the hook name a Recorder writes for it, so each test below runs
// once per kind of callback.
struct Kind {
    const char* hook;
    void (World::*send)(Object&, Object&);
};

const Kind kKinds[] = {{"collisionEnter", &World::sendCollisionEnter},
                       {"triggerEnter", &World::sendTriggerEnter},
                       {"triggerStay", &World::sendTriggerStay},
                       {"triggerExit", &World::sendTriggerExit}};

// CoreWorld is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class ContactDispatch : public CoreWorld, public ::testing::WithParamInterface<Kind> {
  protected:
    // The tiger carries two recorders and the volume one, to show both the reach and the order of
    // a dispatch. The frame gets the start hooks over with, and take() drops their lines, so a
    // test's journal begins empty.
    void SetUp() override {
        tiger = &object("tiger");
        recorder(*tiger, "tiger2");
        volume = &object("volume");
        world.awaken(*tiger);
        world.awaken(*volume);
        frames(1);
        take();
    }
    void send(Object& self, Object& other) { (world.*GetParam().send)(self, other); }
    std::string line(const std::string& label, const std::string& other) const {
        return label + "." + GetParam().hook + "(" + other + ")";
    }
    Object* tiger = nullptr;
    Object* volume = nullptr;
};

TEST_P(ContactDispatch, ReachesEveryLiveBehaviourOfTheObject) {
    send(*tiger, *volume);
    send(*volume, *tiger);
    EXPECT_THAT(journal, ElementsAre(line("tiger", "volume"), line("tiger2", "volume"),
                                     line("volume", "tiger")));
}

// Only the receiving side has to be active: the inactive volume gets nothing itself, yet the
// tiger's second recorder still hears of it. The take() drops what switching off wrote.
TEST_P(ContactDispatch, SkipsDisabledAndInactiveBehaviours) {
    tiger->getAll<Recorder>()[0]->setEnabled(false);
    volume->setActive(false);
    take();
    send(*tiger, *volume);
    send(*volume, *tiger);
    EXPECT_THAT(journal, ElementsAre(line("tiger2", "volume")));
}

TEST_P(ContactDispatch, DestroyingEitherSideInACallbackStopsThatPairsDispatch) {
    for (bool destroySelf : {true, false}) {
        SCOPED_TRACE(destroySelf ? "destroys its own object" : "destroys the other object");
        Object& a = object(destroySelf ? "a_self" : "a_other");
        recorder(a, "a2");
        Object& b = object("b");
        world.awaken(a);
        world.awaken(b);
        frames(1);
        take();
        Object* victim = destroySelf ? &a : &b;
        a.get<Recorder>()->actions[GetParam().hook] = [victim](Recorder& self) {
            self.world().destroy(*victim);
        };
        // Handles are taken before the dispatch because they, unlike the plain references, can
        // tell afterwards which side is gone.
        Ref<Object> aRef = a.ref();
        Ref<Object> bRef = b.ref();
        send(a, b);
        EXPECT_EQ(journal.size(), 1u) << "the second behaviour is not reached";
        EXPECT_FALSE(destroySelf ? aRef : bRef);
        // A later callback of the same physics step for the dead pair is dropped too.
        send(b, a);
        // Both directions are tried, so the dead object is once the receiver and once the other
        // side. Neither may add a line. Its memory is still there, since teardown waits for the
        // next frame.
        send(a, b);
        EXPECT_EQ(journal.size(), 1u);
        frames(1);
        EXPECT_EQ(count(std::string(destroySelf ? "a_self" : "b") + ".destroy"), 1);
        // The second round makes another "b" and counts its destroy line, so the survivor and its
        // journal lines must be gone before that.
        for (auto& survivor : {aRef, bRef}) {
            if (survivor)
                world.destroy(*survivor);
        }
        frames(1);
        take();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ContactDispatch, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.hook); });

}  // namespace
}  // namespace stripes::test
