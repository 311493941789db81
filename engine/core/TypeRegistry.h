#pragma once
// The one table of what scene data and names may reach: component types by name, the fields a
// scene file may set, and the operations reachable by name (delayed calls, routines started by
// name, button bindings, animation events, tween completion).
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>

#include "engine/core/FieldCodec.h"
#include "engine/core/Routine.h"

namespace stripes {

class Component;

// The optional argument of an operation reached by name.
using OpArg = std::variant<std::monostate, int, float, bool>;
enum class ArgKind { None, Int, Float, Bool };

struct OperationInfo {
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OpArg&)> call;
};

struct RoutineInfo {
    std::function<Routine(Component&, float)> start;
};

struct FieldInfo {
    std::function<void(Component&, const Json&, LoadContext&)> read;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::map<std::string, FieldInfo, std::less<>> fields;
    std::map<std::string, OperationInfo, std::less<>> operations;
    std::map<std::string, RoutineInfo, std::less<>> routines;

    const OperationInfo* operation(std::string_view name) const;
    const RoutineInfo* routine(std::string_view name) const;
};

// A name that the table does not hold, reached from code: a programming error.
class UnknownName : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& field(const std::string& name, M T::*member) {
        info_.fields[name].read = [member](Component& c, const Json& j, LoadContext& ctx) {
            FieldCodec<M>::read(j, static_cast<T&>(c).*member, ctx);
        };
        return *this;
    }
    TypeBuilder& op(const std::string& name, void (T::*fn)()) {
        info_.operations[name] = {ArgKind::None,
                                  [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); }};
        return *this;
    }
    TypeBuilder& op(const std::string& name, void (T::*fn)(int)) {
        info_.operations[name] = {ArgKind::Int, [fn](Component& c, const OpArg& a) {
                                      (static_cast<T&>(c).*fn)(argAs<int>(a));
                                  }};
        return *this;
    }
    TypeBuilder& op(const std::string& name, void (T::*fn)(float)) {
        info_.operations[name] = {ArgKind::Float, [fn](Component& c, const OpArg& a) {
                                      (static_cast<T&>(c).*fn)(argAs<float>(a));
                                  }};
        return *this;
    }
    TypeBuilder& op(const std::string& name, void (T::*fn)(bool)) {
        info_.operations[name] = {ArgKind::Bool, [fn](Component& c, const OpArg& a) {
                                      (static_cast<T&>(c).*fn)(argAs<bool>(a));
                                  }};
        return *this;
    }
    TypeBuilder& routine(const std::string& name, Routine (T::*fn)(float)) {
        info_.routines[name].start = [fn](Component& c, float a) {
            return (static_cast<T&>(c).*fn)(a);
        };
        return *this;
    }

  private:
    template <class A>
    static A argAs(const OpArg& a) {
        if (auto* v = std::get_if<A>(&a))
            return *v;
        if (auto* i = std::get_if<int>(&a))
            return A(*i);
        if (auto* f = std::get_if<float>(&a))
            return A(*f);
        if (auto* b = std::get_if<bool>(&a))
            return A(*b);
        return A{};
    }
    TypeInfo& info_;
};

class TypeRegistry {
  public:
    static TypeRegistry& global();

    // Registers T under `name`; T is made by its default constructor. Registering the same
    // type twice returns the same entry, so modules may register from several entry points.
    template <class T>
    TypeBuilder<T> add(const std::string& name) {
        TypeInfo& info = entry(name, typeid(T));
        info.create = [] { return std::make_unique<T>(); };
        return TypeBuilder<T>(info);
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;

  private:
    TypeInfo& entry(const std::string& name, std::type_index type);
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
};

}  // namespace stripes
