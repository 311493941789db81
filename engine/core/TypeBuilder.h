#pragma once
// Fills in a class's entry of the type table. Each class does so beside itself, in its own
// .cpp:
//
//   void Tiger::describe(TypeBuilder<Tiger>& type) {
//       type.field("speed", &Tiger::speed).op("Roar", &Tiger::Roar);
//   }
//
// A field's value is read from scene data by its FieldCodec, so the .cpp includes the codecs
// of the kinds its fields hold (the engine modules' *Codecs.h). A codec whose values name a
// large asset may also offer `static std::shared_ptr<const void> readAhead(const Json&, const
// std::string& assetsRoot)`, which scenes read ahead call on a worker thread.
#include <string>
#include <type_traits>

#include "engine/core/FieldCodec.h"
#include "engine/core/TypeRegistry.h"

namespace stripes {

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A field of T or of one of its bases.
    template <class M, class C>
    requires std::is_base_of_v<C, T> TypeBuilder& field(const std::string& name, M C::*member) {
        FieldInfo& field = info_.fields[name];
        field.read = [member](Component& c, const Json& j, LoadContext& ctx) {
            FieldCodec<M>::read(j, static_cast<T&>(c).*member, ctx);
        };
        if constexpr (requires(const Json& j, const std::string& root) {
                          FieldCodec<M>::readAhead(j, root);
                      }) {
            field.readAhead = &FieldCodec<M>::readAhead;
        }
        return *this;
    }

    // An operation reached by name: no argument, or one whole number, number or flag.
    template <class C, class... A>
    requires std::is_base_of_v<C, T> TypeBuilder& op(const std::string& name, void (C::*fn)(A...)) {
        static_assert(sizeof...(A) <= 1, "an operation takes at most one argument");
        OperationInfo& op = info_.operations[name];
        op.arg = argKind<A...>();
        op.call = [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(argAs<A>(a)...); };
        op.member = fn;
        return *this;
    }

    template <class C>
    requires std::is_base_of_v<C, T> TypeBuilder& routine(const std::string& name,
                                                          Routine (C::*fn)(float)) {
        RoutineInfo& r = info_.routines[name];
        r.start = [fn](Component& c, float a) { return (static_cast<T&>(c).*fn)(a); };
        r.member = fn;
        return *this;
    }

  private:
    template <class... A>
    static constexpr ArgKind argKind() {
        if constexpr (sizeof...(A) == 0)
            return ArgKind::None;
        else
            return kindOf<std::remove_cvref_t<A>...>();
    }
    template <class A>
    static constexpr ArgKind kindOf() {
        static_assert(std::is_same_v<A, int> || std::is_same_v<A, float> || std::is_same_v<A, bool>,
                      "an operation's argument is an int, a float or a bool");
        return std::is_same_v<A, int>     ? ArgKind::Int
               : std::is_same_v<A, float> ? ArgKind::Float
                                          : ArgKind::Bool;
    }

    template <class A>
    static std::remove_cvref_t<A> argAs(const OpArg& a) {
        using R = std::remove_cvref_t<A>;
        if (auto* v = std::get_if<R>(&a))
            return *v;
        if (auto* i = std::get_if<int>(&a))
            return R(*i);
        if (auto* f = std::get_if<float>(&a))
            return R(*f);
        if (auto* b = std::get_if<bool>(&a))
            return R(*b);
        return R{};
    }
    TypeInfo& info_;
};

template <class T>
TypeBuilder<T> TypeRegistry::add(const std::string& name) {
    TypeInfo& info = entry(name, typeid(T));
    info.create = [] { return std::make_unique<T>(); };
    return TypeBuilder<T>(info);
}

template <class T>
void TypeRegistry::describe(const std::string& name) {
    TypeBuilder<T> type = add<T>(name);
    if constexpr (requires { T::describe(type); })
        T::describe(type);
}

}  // namespace stripes
