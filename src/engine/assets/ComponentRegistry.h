/*
 * Lets component types declare, in C++, the names under which scene and template files create them
 * and set their fields. The registration macro runs a ComponentType during static initialisation,
 * which fills a TypeInfo with a factory and one setter per field name. A setter made by Field
 * hands the JSON value to the FieldCodec picked by the member's type, which calls a fieldio
 * reader, recurses for lists, or queues a reference for later. The loader then finds the TypeInfo
 * by name, creates the component and runs the setters.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/FieldContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {

class Component;
class GameObject;
using Json = nlohmann::ordered_json;

// Plain readers for field values; each fails through the context with the field's name.
namespace fieldio {
bool ReadBool(const Json& v, const FieldContext& ctx);
int ReadInt(const Json& v, const FieldContext& ctx);
long long ReadLong(const Json& v, const FieldContext& ctx);
float ReadFloat(const Json& v, const FieldContext& ctx);
double ReadDouble(const Json& v, const FieldContext& ctx);
std::string ReadString(const Json& v, const FieldContext& ctx);
Vec2 ReadVec2(const Json& v, const FieldContext& ctx);
Vec3 ReadVec3(const Json& v, const FieldContext& ctx);
Color ReadColor(const Json& v, const FieldContext& ctx);  // "#RRGGBB[AA]" or [r, g, b, a]
int ReadEnum(const Json& v, const FieldContext& ctx,
             const std::vector<std::pair<std::string, int>>& names);
// ArraySize and ArrayItem let the templates below walk a list, though this header sees only a
// forward declaration of the JSON type.
size_t ArraySize(const Json& v, const FieldContext& ctx);
const Json& ArrayItem(const Json& v, size_t index);
FieldContext Item(const FieldContext& ctx, size_t index);
}  // namespace fieldio

// How a member type is read from a scene file. Specialised for the supported types.
template <class M>
struct FieldCodec;

// The member is assigned only after the reader returns, so a failed read leaves its old value.
#define ENGINE_SIMPLE_CODEC(Type, Reader)                                   \
    template <>                                                             \
    struct FieldCodec<Type> {                                               \
        static void Read(Type& out, const Json& v, const FieldContext& c) { \
            out = fieldio::Reader(v, c);                                    \
        }                                                                   \
    };
ENGINE_SIMPLE_CODEC(bool, ReadBool)
ENGINE_SIMPLE_CODEC(int, ReadInt)
ENGINE_SIMPLE_CODEC(long long, ReadLong)
ENGINE_SIMPLE_CODEC(float, ReadFloat)
ENGINE_SIMPLE_CODEC(double, ReadDouble)
ENGINE_SIMPLE_CODEC(std::string, ReadString)
ENGINE_SIMPLE_CODEC(Vec2, ReadVec2)
ENGINE_SIMPLE_CODEC(Vec3, ReadVec3)
ENGINE_SIMPLE_CODEC(Color, ReadColor)
#undef ENGINE_SIMPLE_CODEC

template <class T>
struct FieldCodec<std::vector<T>> {
    // The list replaces what the component's constructor put there: three default entries and a
    // JSON list of two leave two fresh ones. The vector gets its full size before an element is
    // read, because a reference codec keeps the address of its element until references resolve;
    // growing the vector in between would leave that address dangling.
    static void Read(std::vector<T>& out, const Json& v, const FieldContext& c) {
        const size_t n = fieldio::ArraySize(v, c);
        out.clear();
        out.resize(n);
        for (size_t i = 0; i < n; ++i) {
            FieldCodec<T>::Read(out[i], fieldio::ArrayItem(v, i), fieldio::Item(c, i));
        }
    }
};

// References are object paths; a component reference takes that type from the object.
template <class T>
struct FieldCodec<Ref<T>> {
    // Only queues the path, since the target may not be built yet. `out` is captured by reference,
    // so the component must stay alive, and the member in place, until the queued assignments run.
    static void Read(Ref<T>& out, const Json& v, const FieldContext& c) {
        const std::string path = fieldio::ReadString(v, c);
        out = nullptr;
        if (path.empty())
            return;
        // The context is captured by copy, because the caller's one ends with the setter call.
        c.ResolveLater(path, [&out, c, path](GameObject* object) {
            if constexpr (std::is_same_v<T, GameObject>) {
                out = object;
            } else {
                // A target without the wanted component is an error in the file, not a null
                // reference.
                T* component = object->template GetComponent<T>();
                if (component == nullptr)
                    c.Fail("object '" + path + "' has no such component");
                out = component;
            }
        });
    }
};

class ComponentRegistry {
  public:
    using Setter = std::function<void(Component&, const Json&, const FieldContext&)>;
    // Build plans keep raw pointers to a TypeInfo and to its setters, so neither may be erased
    // while a plan lives.
    struct TypeInfo {
        std::string name;
        std::function<std::shared_ptr<Component>()> create;
        std::map<std::string, Setter, std::less<>> fields;
    };

    static TypeInfo& Add(const std::string& name,
                         std::function<std::shared_ptr<Component>()> create);
    static const TypeInfo* Find(std::string_view name);
};

// Declares a component type and its fields for scene and template files:
//   REGISTER_COMPONENT(Spinner) { type.Field("speed", &Spinner::speed); }
template <class T>
class ComponentType {
  public:
    // T must derive from Component and be default constructible. The entry exists from here on;
    // the calls below add to its fields.
    explicit ComponentType(const std::string& name)
        : info_(ComponentRegistry::Add(name, [] { return std::make_shared<T>(); })) {}

    // Owner is deduced apart from T because `&T::member` has the base class's type when the member
    // is inherited. A member type without a FieldCodec does not compile. The cast to T is
    // unchecked and relies on a setter being run only on components made by the same entry's
    // factory.
    template <class M, class Owner>
    ComponentType& Field(const std::string& name, M Owner::*member) {
        info_.fields[name] = [member](Component& c, const Json& v, const FieldContext& ctx) {
            FieldCodec<M>::Read(static_cast<T&>(c).*member, v, ctx);
        };
        return *this;
    }
    // Enumerations accept the value's name or its number.
    template <class E, class Owner>
    ComponentType& Enum(const std::string& name, E Owner::*member,
                        std::vector<std::pair<std::string, int>> names) {
        // `names` is copied into the setter, which outlives the registration call.
        info_.fields[name] = [member, names](Component& c, const Json& v, const FieldContext& ctx) {
            static_cast<T&>(c).*member = static_cast<E>(fieldio::ReadEnum(v, ctx, names));
        };
        return *this;
    }
    // For fields that do not map onto one member: `set` reads the JSON itself and reports problems
    // through the context.
    ComponentType& Custom(const std::string& name,
                          std::function<void(T&, const Json&, const FieldContext&)> set) {
        info_.fields[name] = [set](Component& c, const Json& v, const FieldContext& ctx) {
            set(static_cast<T&>(c), v, ctx);
        };
        return *this;
    }

  private:
    ComponentRegistry::TypeInfo& info_;
};

// Declares the field function, calls it from a static initialiser, then opens its definition, so
// the braces after the macro become its body. Ident is pasted into the function and variable names
// and must be unique within a source file; Name is the text used in JSON.
#define ENGINE_REGISTER_COMPONENT_AS(T, Ident, Name)                      \
    static void RegisterFields_##Ident(::engine::ComponentType<T>& type); \
    [[maybe_unused]] static const bool kRegistered_##Ident = [] {         \
        ::engine::ComponentType<T> type(Name);                            \
        RegisterFields_##Ident(type);                                     \
        return true;                                                      \
    }();                                                                  \
    static void RegisterFields_##Ident([[maybe_unused]] ::engine::ComponentType<T>& type)

// T is pasted into identifiers here, so it must be unqualified; a type written with `::` needs the
// macro above.
#define REGISTER_COMPONENT(T) ENGINE_REGISTER_COMPONENT_AS(T, T, #T)

}  // namespace engine
