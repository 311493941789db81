#pragma once
// Class-wide (static) game values that live as long as the process. They register
// themselves so that a test can put every one back to its start value, as a new process would.
#include <functional>
#include <vector>

namespace stripes {

class ClassWideValues {
  public:
    static void resetAll();
    static void add(std::function<void()> reset);
};

template <class T>
class ClassWide {
  public:
    explicit ClassWide(T initial) : initial_(initial), value_(initial) {
        ClassWideValues::add([this] { value_ = initial_; });
    }
    ClassWide(const ClassWide&) = delete;
    ClassWide& operator=(const ClassWide&) = delete;

    operator T() const { return value_; }
    T get() const { return value_; }
    ClassWide& operator=(T v) {
        value_ = v;
        return *this;
    }
    T& ref() { return value_; }

  private:
    T initial_;
    T value_;
};

}  // namespace stripes
