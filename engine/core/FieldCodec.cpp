/*
 * Checks JSON values for kind and range, then converts them for the fields being loaded. A failed
 * check ends in LoadContext::fail, which throws, so each conversion runs on checked input and a
 * codec defined here leaves its out as it was. The codec templates in the header go through the
 * number, list and text readers here, which is why they can work with a JSON type that is only
 * named.
 */
#include "engine/core/FieldCodec.h"

#include "engine/core/JsonFile.h"

namespace stripes {

double saneNumber(const Json& j, LoadContext& ctx) {
    if (!j.is_number())
        ctx.fail("expected a number");
    const double v = j.get<double>();
    if (!isSaneNumber(v))
        ctx.fail(j.dump() + " is out of range (-1e6 to 1e6)");
    return v;
}

std::int64_t readSignedNumber(const Json& j, LoadContext& ctx, std::int64_t min, std::int64_t max) {
    if (!j.is_number_integer())
        ctx.fail("expected a whole number");
    // Whole numbers from 0 up are held as unsigned and compared that way, since 2^63 read as
    // signed would turn negative. With limits -128 to 127, 200 fails the first test and -129 the
    // second. The first test leaves min out, so it relies on min <= 0 <= max.
    const bool fits = j.is_number_unsigned()
                          ? j.get<std::uint64_t>() <= std::uint64_t(max)
                          : j.get<std::int64_t>() >= min && j.get<std::int64_t>() <= max;
    if (!fits)
        ctx.fail(j.dump() + " is out of range");
    return j.get<std::int64_t>();
}

std::uint64_t readUnsignedNumber(const Json& j, LoadContext& ctx, std::uint64_t max) {
    if (!j.is_number_integer())
        ctx.fail("expected a whole number");
    // The parser reads every whole number from 0 up as unsigned: the rest are negative.
    if (!j.is_number_unsigned() || j.get<std::uint64_t>() > max)
        ctx.fail(j.dump() + " is out of range");
    return j.get<std::uint64_t>();
}

std::int64_t readEnumNumber(const Json& j, LoadContext& ctx) {
    if (!j.is_number_integer())
        ctx.fail("expected a whole number");
    return j.get<std::int64_t>();
}

size_t readListSize(const Json& j, LoadContext& ctx) {
    if (!j.is_array())
        ctx.fail("expected a list");
    return j.size();
}

// i must be below the size of the list: [] on a const JSON array does no bounds check.
const Json& listItem(const Json& j, size_t i) {
    return j[i];
}

std::optional<std::string> readTextOrNull(const Json& j, LoadContext& ctx,
                                          const std::string& expected) {
    if (j.is_null())
        return std::nullopt;
    if (!j.is_string())
        ctx.fail(expected);
    return j.get<std::string>();
}

void FieldCodec<bool>::read(const Json& j, bool& out, LoadContext& ctx) {
    if (!j.is_boolean())
        ctx.fail("expected true or false");
    out = j.get<bool>();
}

void FieldCodec<std::string>::read(const Json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string())
        ctx.fail("expected a text");
    out = j.get<std::string>();
}

void FieldCodec<Vec3>::read(const Json& j, Vec3& out, LoadContext& ctx) {
    // The items are looked at only once j is known to be a list of three.
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() ||
        !j[2].is_number()) {
        ctx.fail("expected three numbers [x, y, z]");
    }
    out = Vec3(float(saneNumber(j[0], ctx)), float(saneNumber(j[1], ctx)),
               float(saneNumber(j[2], ctx)));
}

}  // namespace stripes
