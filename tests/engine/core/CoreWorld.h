#pragma once
// A small world for the core tests: objects that carry a Recorder named after them, a
// shared journal, and frames of a chosen length.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"

namespace stripes::test {

class CoreWorld : public ::testing::Test {
  protected:
    CoreWorld() { Recorder::registerType(); }

    // An object (asleep when it is a root or under an asleep parent) with a Recorder
    // labelled with the object's name.
    Object& object(const std::string& name, Object* parent = nullptr) {
        Object& o = world.create(name, parent);
        recorder(o, name);
        return o;
    }
    Recorder& recorder(Object& o, const std::string& label) {
        return o.add<Recorder>(&journal, label);
    }
    static Recorder& rec(Object& o) { return *o.get<Recorder>(); }

    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i)
            world.frame(dt);
    }

    // Journal lines that start with "label.".
    std::vector<std::string> of(const std::string& label) const {
        std::vector<std::string> out;
        for (auto& line : journal) {
            if (line.rfind(label + ".", 0) == 0)
                out.push_back(line.substr(label.size() + 1));
        }
        return out;
    }
    int count(const std::string& line) const {
        return int(std::count(journal.begin(), journal.end(), line));
    }
    // Position of the first (or last) such line; -1 when absent.
    int first(const std::string& line) const {
        auto it = std::find(journal.begin(), journal.end(), line);
        return it == journal.end() ? -1 : int(it - journal.begin());
    }
    int last(const std::string& line) const {
        auto it = std::find(journal.rbegin(), journal.rend(), line);
        return it == journal.rend() ? -1 : int(journal.rend() - it) - 1;
    }
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(journal);
        return out;
    }

    Journal journal;
    World world;
};

}  // namespace stripes::test
