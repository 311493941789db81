#pragma once
// How a field's value is read from scene data. Engine modules add codecs for their own
// asset kinds by specialising FieldCodec.
//
// A codec's reading is compiled once, in its module's .cpp (the basic kinds in
// FieldCodec.cpp): a class's table only needs to know that the codec exists, so this header
// names the JSON type without pulling in the JSON library.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/LoadContext.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace stripes {

template <class T, class Enable = void>
struct FieldCodec;

// A number of data within the bounds above; otherwise the load fails naming the field.
double saneNumber(const Json& j, LoadContext& ctx);
// A whole number that fits between min and max; otherwise the load fails naming the field.
std::int64_t readSignedNumber(const Json& j, LoadContext& ctx, std::int64_t min, std::int64_t max);
std::uint64_t readUnsignedNumber(const Json& j, LoadContext& ctx, std::uint64_t max);
// Any whole number, as an enum's value.
std::int64_t readEnumNumber(const Json& j, LoadContext& ctx);
// The length of a list, and one of its items.
size_t readListSize(const Json& j, LoadContext& ctx);
const Json& listItem(const Json& j, size_t i);
// A text (an object's path, an asset's name), or none for null; otherwise the load fails
// with `expected`.
std::optional<std::string> readTextOrNull(const Json& j, LoadContext& ctx,
                                          const std::string& expected);

template <>
struct FieldCodec<bool> {
    static void read(const Json& j, bool& out, LoadContext& ctx);
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void read(const Json& j, T& out, LoadContext& ctx) {
        using Limits = std::numeric_limits<T>;
        if constexpr (std::is_signed_v<T>)
            out = T(readSignedNumber(j, ctx, Limits::min(), Limits::max()));
        else
            out = T(readUnsignedNumber(j, ctx, Limits::max()));
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void read(const Json& j, T& out, LoadContext& ctx) {
        out = static_cast<T>(std::underlying_type_t<T>(readEnumNumber(j, ctx)));
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void read(const Json& j, T& out, LoadContext& ctx) { out = T(saneNumber(j, ctx)); }
};

template <>
struct FieldCodec<std::string> {
    static void read(const Json& j, std::string& out, LoadContext& ctx);
};

template <>
struct FieldCodec<Vec3> {
    static void read(const Json& j, Vec3& out, LoadContext& ctx);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
        const size_t n = readListSize(j, ctx);
        out.clear();
        out.resize(n);
        for (size_t i = 0; i < n; ++i)
            FieldCodec<T>::read(listItem(j, i), out[i], ctx);
    }
};

// An object reference is a path from the scene's roots: "HUD/Controls".
template <>
struct FieldCodec<Ref<Object>> {
    static void read(const Json& j, Ref<Object>& out, LoadContext& ctx) {
        std::optional<std::string> path = readTextOrNull(j, ctx, "expected an object path");
        if (!path) {
            out.reset();
            return;
        }
        ctx.deferObject(std::move(*path), [&out](Object& o) { out = o.ref(); });
    }
};

// A component reference is the path of the object that carries it.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void read(const Json& j, Ref<T>& out, LoadContext& ctx) {
        std::optional<std::string> path = readTextOrNull(j, ctx, "expected an object path");
        if (!path) {
            out.reset();
            return;
        }
        ctx.deferObject(std::move(*path), [&out, &ctx](Object& o) {
            T* c = o.get<T>();
            if (!c)
                ctx.fail("object \"" + o.path() + "\" has no such component");
            out = c->refAs(c);
        });
    }
};

// An asset field is its name: null clears it; a name is handed to `find`, which returns the
// asset or fails the load with the module's own message.
template <class Asset, class Find>
void readByName(const Json& j, Asset& out, LoadContext& ctx, const char* kind, Find&& find) {
    const std::optional<std::string> name =
        readTextOrNull(j, ctx, std::string("expected a ") + kind + " name");
    if (!name) {
        out.reset();
        return;
    }
    out = find(*name);
}

}  // namespace stripes
