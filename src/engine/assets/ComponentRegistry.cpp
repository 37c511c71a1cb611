/*
 * Turns JSON field values into typed C++ values and keeps the table of component types that scene
 * files can name. A reader checks the shape of its value first and reports a mismatch through the
 * FieldContext, which throws SceneLoadError, so it either returns a usable value or does not
 * return. The number readers build on each other: int goes through long long, which goes through
 * double. Registration fills the type table and the loader queries it, both through one
 * function-local static.
 */
#include "engine/assets/ComponentRegistry.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "engine/assets/SceneLoadError.h"

namespace engine {

void FieldContext::Fail(const std::string& problem) const {
    throw SceneLoadError(where_ + ": " + problem);
}

namespace fieldio {

namespace {
std::string Shown(const Json& v) {
    std::string text = v.dump();
    // Cut to 37 bytes plus three dots, 40 in all, so a large list or object does not flood the
    // message.
    if (text.size() > 40)
        text = text.substr(0, 37) + "...";
    return text;
}
double ReadNumber(const Json& v, const FieldContext& ctx, const char* what) {
    if (!v.is_number())
        ctx.Fail(std::string("expected ") + what + ", got " + Shown(v));
    return v.get<double>();
}
}  // namespace

bool ReadBool(const Json& v, const FieldContext& ctx) {
    if (v.is_boolean())
        return v.get<bool>();
    // The numbers 0 and 1 pass as well; 2 fails, and so does 1.0, which JSON holds as a float.
    if (v.is_number_integer() && (v.get<int>() == 0 || v.get<int>() == 1))
        return v.get<int>() == 1;
    ctx.Fail("expected true or false, got " + Shown(v));
}

long long ReadLong(const Json& v, const FieldContext& ctx) {
    const double d = ReadNumber(v, ctx, "a whole number");
    // A float without a fraction counts as whole: 3.0 gives 3, 3.5 fails. The limit stays below
    // 2^53, up to which a double holds whole numbers exactly.
    if (d != std::floor(d) || std::fabs(d) > 9.0e15) {
        ctx.Fail("expected a whole number, got " + Shown(v));
    }
    return v.is_number_integer() ? v.get<long long>() : static_cast<long long>(d);
}

int ReadInt(const Json& v, const FieldContext& ctx) {
    const long long n = ReadLong(v, ctx);
    // Checked before the cast, which would change the value: 3000000000 passes ReadLong but fails
    // here.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
        ctx.Fail("number out of range: " + Shown(v));
    }
    return static_cast<int>(n);
}

float ReadFloat(const Json& v, const FieldContext& ctx) {
    return static_cast<float>(ReadNumber(v, ctx, "a number"));
}

double ReadDouble(const Json& v, const FieldContext& ctx) {
    return ReadNumber(v, ctx, "a number");
}

std::string ReadString(const Json& v, const FieldContext& ctx) {
    // null reads as an empty text, which the reference codec takes as "no object".
    if (v.is_null())
        return {};
    if (!v.is_string())
        ctx.Fail("expected a text, got " + Shown(v));
    return v.get<std::string>();
}

namespace {
// Callers may index below minN without a check; beyond that they must test the size.
std::vector<float> ReadFloats(const Json& v, const FieldContext& ctx, size_t minN, size_t maxN,
                              const char* what) {
    if (!v.is_array() || v.size() < minN || v.size() > maxN) {
        ctx.Fail(std::string("expected ") + what + ", got " + Shown(v));
    }
    std::vector<float> out;
    for (const auto& item : v)
        out.push_back(static_cast<float>(ReadNumber(item, ctx, what)));
    return out;
}
}  // namespace

Vec2 ReadVec2(const Json& v, const FieldContext& ctx) {
    auto f = ReadFloats(v, ctx, 2, 2, "[x, y]");
    return {f[0], f[1]};
}

Vec3 ReadVec3(const Json& v, const FieldContext& ctx) {
    auto f = ReadFloats(v, ctx, 2, 3, "[x, y, z]");
    return {f[0], f[1], f.size() > 2 ? f[2] : 0.0f};
}

Color ReadColor(const Json& v, const FieldContext& ctx) {
    if (v.is_string()) {
        Color c;
        if (!Color::FromHex(v.get<std::string>().c_str(), c)) {
            ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + Shown(v));
        }
        return c;
    }
    auto f = ReadFloats(v, ctx, 3, 4, "a colour [r, g, b, a]");
    return {f[0], f[1], f[2], f.size() > 3 ? f[3] : 1.0f};
}

int ReadEnum(const Json& v, const FieldContext& ctx,
             const std::vector<std::pair<std::string, int>>& names) {
    // A text must match a name exactly, case included. A number must be one of the listed values,
    // so the caller's cast yields only listed ones.
    if (v.is_string()) {
        const std::string text = v.get<std::string>();
        for (const auto& [name, value] : names) {
            if (name == text)
                return value;
        }
        ctx.Fail("unknown value " + Shown(v));
    }
    const int n = ReadInt(v, ctx);
    for (const auto& entry : names) {
        if (entry.second == n)
            return n;
    }
    ctx.Fail("unknown value " + Shown(v));
}

size_t ArraySize(const Json& v, const FieldContext& ctx) {
    if (!v.is_array())
        ctx.Fail("expected a list, got " + Shown(v));
    return v.size();
}

const Json& ArrayItem(const Json& v, size_t index) {
    return v.at(index);
}

// Direct failures carry the index, as in `field[2]`; a queued reference goes on under the outer
// field's name.
FieldContext Item(const FieldContext& ctx, size_t index) {
    return FieldContext(ctx.where() + "[" + std::to_string(index) + "]",
                        [ctx](const std::string& path, std::function<void(GameObject*)> assign,
                              const std::string&) { ctx.ResolveLater(path, std::move(assign)); });
}

}  // namespace fieldio

namespace {
// Function-local, because registrations run during static initialisation of other source files,
// possibly before this file's own statics.
std::map<std::string, ComponentRegistry::TypeInfo, std::less<>>& Types() {
    static std::map<std::string, ComponentRegistry::TypeInfo, std::less<>> types;
    return types;
}
}  // namespace

ComponentRegistry::TypeInfo& ComponentRegistry::Add(
    const std::string& name, std::function<std::shared_ptr<Component>()> create) {
    // A repeated name keeps its fields and gets the new factory. Map entries do not move, so the
    // returned reference stays valid as more types arrive.
    TypeInfo& info = Types()[name];
    info.name = name;
    info.create = std::move(create);
    return info;
}

const ComponentRegistry::TypeInfo* ComponentRegistry::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : &it->second;
}

}  // namespace engine
