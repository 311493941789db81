#pragma once
// How a field's value is read from scene data. Engine modules add codecs for their own
// asset kinds by specialising FieldCodec.
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/JsonFile.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace stripes {

template <class T, class Enable = void>
struct FieldCodec;

// A number of data within the bounds above; otherwise the load fails naming the field.
inline double saneNumber(const Json& j, LoadContext& ctx) {
    if (!j.is_number())
        ctx.fail("expected a number");
    const double v = j.get<double>();
    if (!isSaneNumber(v))
        ctx.fail(j.dump() + " is out of range (-1e6 to 1e6)");
    return v;
}

template <>
struct FieldCodec<bool> {
    static void read(const Json& j, bool& out, LoadContext& ctx) {
        if (!j.is_boolean())
            ctx.fail("expected true or false");
        out = j.get<bool>();
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool fits(const Json& j) {
        using Limits = std::numeric_limits<T>;
        if (j.is_number_unsigned())
            return j.get<std::uint64_t>() <= std::uint64_t(Limits::max());
        const auto v = j.get<std::int64_t>();
        return std::is_unsigned_v<T>
                   ? v >= 0
                   : v >= std::int64_t(Limits::min()) && v <= std::int64_t(Limits::max());
    }
    static void read(const Json& j, T& out, LoadContext& ctx) {
        if (!j.is_number_integer())
            ctx.fail("expected a whole number");
        if (!fits(j))
            ctx.fail(j.dump() + " is out of range");
        out = j.get<T>();
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void read(const Json& j, T& out, LoadContext& ctx) {
        if (!j.is_number_integer())
            ctx.fail("expected a whole number");
        out = static_cast<T>(j.get<std::underlying_type_t<T>>());
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void read(const Json& j, T& out, LoadContext& ctx) { out = T(saneNumber(j, ctx)); }
};

template <>
struct FieldCodec<std::string> {
    static void read(const Json& j, std::string& out, LoadContext& ctx) {
        if (!j.is_string())
            ctx.fail("expected a text");
        out = j.get<std::string>();
    }
};

template <>
struct FieldCodec<Vec3> {
    static void read(const Json& j, Vec3& out, LoadContext& ctx) {
        if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() ||
            !j[2].is_number()) {
            ctx.fail("expected three numbers [x, y, z]");
        }
        out = Vec3(float(saneNumber(j[0], ctx)), float(saneNumber(j[1], ctx)),
                   float(saneNumber(j[2], ctx)));
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array())
            ctx.fail("expected a list");
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            FieldCodec<T>::read(j[i], out[i], ctx);
    }
};

// An object reference is a path from the scene's roots: "HUD/Controls".
template <>
struct FieldCodec<Ref<Object>> {
    static void read(const Json& j, Ref<Object>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string())
            ctx.fail("expected an object path");
        ctx.deferObject(j.get<std::string>(), [&out](Object& o) { out = o.ref(); });
    }
};

// A component reference is the path of the object that carries it.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void read(const Json& j, Ref<T>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string())
            ctx.fail("expected an object path");
        ctx.deferObject(j.get<std::string>(), [&out, &ctx](Object& o) {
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
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string())
        ctx.fail(std::string("expected a ") + kind + " name");
    out = find(j.get<std::string>());
}

}  // namespace stripes
