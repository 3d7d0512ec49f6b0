#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneValue.h"

namespace engine {

// A value of a scene file, as the codecs read it (scene files are JSON).
using Json = SceneValue;

// How a scene file's value becomes a field of type T. Each specialisation has
//   static std::string kind();                                  what the file must hold
//   static void read(const Json&, T&, ReadContext&);            throws FieldError when wrong
// Supported: bool, int, float, std::string, Vec2, Vec3, Vec4, Color, Quat (Euler degrees),
// enums (their integer value), Ref<Object> and Ref<Component type> (an id, or null),
// std::vector of any of these, records (plain structs with a static describe(RecordBuilder&)),
// and Event (a list of method bindings).
template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
[[noreturn]] void wrongType(const std::string& expected, const Json& value);
float finiteNumber(const Json& value);
template <std::size_t N>
void readFloats(const Json& value, float* out, const char* kind) {
  if (!value.isArray() || value.size() != N) wrongType(kind, value);
  for (std::size_t i = 0; i < N; ++i) out[i] = finiteNumber(value[i]);
}
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static std::string kind() { return "a boolean"; }
  static void read(const Json& value, bool& out, ReadContext&);
};

template <>
struct FieldCodec<int> {
  static std::string kind() { return "an integer"; }
  static void read(const Json& value, int& out, ReadContext&);
};

template <>
struct FieldCodec<float> {
  static std::string kind() { return "a number"; }
  static void read(const Json& value, float& out, ReadContext&) { out = detail::finiteNumber(value); }
};

template <>
struct FieldCodec<std::string> {
  static std::string kind() { return "a string"; }
  static void read(const Json& value, std::string& out, ReadContext&);
};

template <>
struct FieldCodec<Vec2> {
  static std::string kind() { return "an array of 2 numbers"; }
  static void read(const Json& value, Vec2& out, ReadContext&) { detail::readFloats<2>(value, &out.x, "an array of 2 numbers"); }
};

template <>
struct FieldCodec<Vec3> {
  static std::string kind() { return "an array of 3 numbers"; }
  static void read(const Json& value, Vec3& out, ReadContext&) { detail::readFloats<3>(value, &out.x, "an array of 3 numbers"); }
};

template <>
struct FieldCodec<Vec4> {
  static std::string kind() { return "an array of 4 numbers"; }
  static void read(const Json& value, Vec4& out, ReadContext&) { detail::readFloats<4>(value, &out.x, "an array of 4 numbers"); }
};

// [r, g, b] or [r, g, b, a], each 0..1.
template <>
struct FieldCodec<Color> {
  static std::string kind() { return "a colour [r, g, b] or [r, g, b, a]"; }
  static void read(const Json& value, Color& out, ReadContext&);
};

// Euler angles in degrees [pitch, yaw, roll].
template <>
struct FieldCodec<Quat> {
  static std::string kind() { return "Euler angles [x, y, z] in degrees"; }
  static void read(const Json& value, Quat& out, ReadContext&);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string kind() { return "an integer (enumeration value)"; }
  static void read(const Json& value, E& out, ReadContext& context) {
    int number = 0;
    FieldCodec<int>::read(value, number, context);
    out = static_cast<E>(number);
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string kind() { return "an array of " + FieldCodec<T>::kind(); }
  static void read(const Json& value, std::vector<T>& out, ReadContext& context) {
    if (!value.isArray()) detail::wrongType(kind(), value);
    std::vector<T> items(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      ReadContext::PathScope scope(context, std::to_string(i));
      FieldCodec<T>::read(value[i], items[i], context);
    }
    out = std::move(items);
  }
};

// An object: its id, or null for none.
template <>
struct FieldCodec<Ref<Object>> {
  static std::string kind() { return "an object id or null"; }
  static void read(const Json& value, Ref<Object>& out, ReadContext& context);
};

// A component: the id of a component of that type, or the id of an object that has one
// (its first), or null for none.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static std::string kind() { return "a component id, an object id or null"; }
  static void read(const Json& value, Ref<T>& out, ReadContext& context) {
    if (value.isNull()) {
      out.reset();
      return;
    }
    if (!value.isString()) detail::wrongType(kind(), value);
    const std::string id = value.string();
    const SceneTarget& target = context.target(id);
    if (target.isObject()) {
      for (std::size_t i = 0; i < target.objectComponentTypes.size(); ++i) {
        if (dynamic_cast<const T*>(prototypeOf(*target.objectComponentTypes[i])) != nullptr) {
          if (context.applying()) {
            std::size_t seen = 0;
            for (const auto& component : target.object->components()) {
              if (seen++ == i) out = Ref<T>(dynamic_cast<T*>(component.get()));
            }
          }
          return;
        }
      }
      throw FieldError("object \"" + id + "\" has no component of the type this field takes");
    }
    if (dynamic_cast<const T*>(prototypeOf(*target.componentType)) == nullptr) {
      throw FieldError("id \"" + id + "\" names a " + nameOf(*target.componentType) +
                       ", which is not of the type this field takes");
    }
    if (context.applying()) out = Ref<T>(dynamic_cast<T*>(target.component));
  }
};

// Declares the fields of a plain record (a struct held by a component, like a per-level
// setting). The record has  static void describe(engine::RecordBuilder<Self>& record);
template <class R>
class RecordBuilder {
 public:
  struct Field {
    std::string name;
    std::function<void(R&, const Json&, ReadContext&)> read;
  };

  template <class Member>
  RecordBuilder& field(std::string name, Member R::*member) {
    fields_.push_back(Field{std::move(name), [member](R& record, const Json& value, ReadContext& context) {
                              FieldCodec<Member>::read(value, record.*member, context);
                            }});
    return *this;
  }
  [[nodiscard]] const std::vector<Field>& fields() const { return fields_; }

 private:
  std::vector<Field> fields_;
};

template <class R>
struct FieldCodec<R, std::enable_if_t<requires(RecordBuilder<R>& builder) { R::describe(builder); }>> {
  static std::string kind() { return "an object of named fields"; }
  static void read(const Json& value, R& out, ReadContext& context) {
    if (!value.isObject()) detail::wrongType(kind(), value);
    const auto& fields = table().fields();
    for (const auto& entry : value.items()) {
      const std::string& name = entry.first;
      const Json& item = entry.second;
      auto field = std::find_if(fields.begin(), fields.end(), [&](const auto& candidate) { return candidate.name == name; });
      ReadContext::PathScope scope(context, name);
      if (field == fields.end()) throw FieldError("unknown field \"" + name + "\"");
      field->read(out, item, context);
    }
  }
  static const RecordBuilder<R>& table() {
    static const RecordBuilder<R> builder = [] {
      RecordBuilder<R> described;
      R::describe(described);
      return described;
    }();
    return builder;
  }
};

}  // namespace engine
