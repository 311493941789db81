#pragma once
// The one table of what scene data and names may reach: component types by name, the fields a
// scene file may set, and the operations reachable by name (delayed calls, routines started by
// name, button bindings, animation events, tween completion). Each class fills in its own
// entry in its static describe(TypeBuilder<Self>&) (TypeBuilder.h), and each module lists its
// classes in its registerXTypes(). This header is only the table, light enough for any caller.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/OpArg.h"
#include "engine/core/Routine.h"

namespace stripes {

using Json = nlohmann::json;

class Component;
class LoadContext;
template <class T>
class TypeBuilder;

struct OperationInfo {
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OpArg&)> call;
    std::any member;  // the member function itself, so code can find its entry by member
};

struct RoutineInfo {
    std::function<Routine(Component&, float)> start;
    std::any member;
};

// Reads, away from the main thread, the asset that a field's value names (a terrain), so that
// the load finds it ready: given the value and the assets folder, it returns what to keep
// alive until then. It never throws; a bad value is the load's to report.
using FieldReadAhead = std::function<std::shared_ptr<const void>(const Json&, const std::string&)>;

struct FieldInfo {
    std::function<void(Component&, const Json&, LoadContext&)> read;
    FieldReadAhead readAhead;  // empty for most fields
};

// Every field that reads ahead, by type name: a copy a worker thread may use.
using ReadAheadFields =
    std::map<std::string, std::vector<std::pair<std::string, FieldReadAhead>>, std::less<>>;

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

class TypeRegistry {
  public:
    static TypeRegistry& global();

    // Registers T under `name`; T is made by its default constructor. Registering the same
    // type twice returns the same entry, so modules may register from several entry points.
    // Defined in TypeBuilder.h.
    template <class T>
    TypeBuilder<T> add(const std::string& name);
    // Registers T under `name` with the entry its static T::describe fills in (a class
    // without one has no fields or operations). Defined in TypeBuilder.h.
    template <class T>
    void describe(const std::string& name);

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    ReadAheadFields readAheadFields() const;

  private:
    TypeInfo& entry(const std::string& name, std::type_index type);
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
};

}  // namespace stripes
