#pragma once
// The shared field registry. A record or component declares its ordered, typed fields once;
// the JSON and XML readers and writers, the template loader and the object cloner all walk
// the same list.
//
//   struct DataColliderSave {
//       ColliderShape type = ColliderShape::Box;
//       Color colorCollider;
//       float para1 = 0, para2 = 0;
//       TW_FIELDS(DataColliderSave, type, colorCollider, para1, para2)
//   };
//   struct DataMobShotGun : DataMobFile {
//       float scaleTexture = 1;
//       TW_FIELDS_DERIVED(DataMobShotGun, DataMobFile, scaleTexture)   // base fields come first
//   };
//
// Hand-written form, for renamed keys or getter/setter properties:
//   static void DescribeFields(engine::FieldBuilder<Body>& f) {
//       f.Inherit<Component>();                       // only when the base describes fields
//       f.Add("mass", &Body::mass);
//       f.Property("gravityScale", &Body::gravityScale, &Body::SetGravityScale);
//   }
//
// New value types plug in with their own engine::FieldCodec<V> (one per value type)
// holding three static functions:
//   static void Write(const V& v, JsonValue& out, FieldWriteContext& ctx);
//   static bool Read(const JsonValue& in, V& v, FieldReadContext& ctx);   // false after ctx.Fail(...)
//   static void Copy(const V& src, V& dst, FieldCopyContext& ctx);
// Each context carries a FieldContext* (`user`) that the caller may subclass, e.g. the
// template loader's object lookup and the cloner's source-to-copy map.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>
#include "engine/core/Math.h"
#include "engine/serial/Enum.h"
#include "engine/serial/ForEach.h"
#include "engine/serial/JsonValue.h"

namespace engine {

// Base for the caller's own state, handed through every codec call.
class FieldContext {
public:
    virtual ~FieldContext() = default;
};

class FieldWriteContext {
public:
    FieldContext* user = nullptr;
};

class FieldCopyContext {
public:
    FieldContext* user = nullptr;
};

class FieldReadContext {
public:
    FieldContext* user = nullptr;
    // Values come from XML: scalars arrive as text, lists as <item> members, empty
    // elements stand for empty lists and records.
    bool fromXml = false;
    // Keys that name no field fail the read (templates) instead of being skipped (records).
    bool rejectUnknownKeys = false;

    // Where the value being read sits: "parts[2].colliders[0].para1".
    const std::string& path() const { return path_; }
    bool failed() const { return !error_.empty(); }
    // 'key "parts[2].para1": expected a number, found a string' (no key part at the top).
    const std::string& error() const { return error_; }
    // Records the first error, at the current path, and returns false.
    bool Fail(std::string_view message);

    // Enters a member or an element for the life of the scope.
    class Scope {
    public:
        Scope(FieldReadContext& ctx, std::string_view key);
        Scope(FieldReadContext& ctx, size_t index);
        ~Scope() { ctx_.path_.resize(size_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FieldReadContext& ctx_;
        size_t size_;
    };

    // Typed access for codecs. Each fails naming the path when the value has the wrong kind.
    bool ExpectNumberText(const JsonValue& v, std::string_view& text);
    bool ExpectBool(const JsonValue& v, bool& out);
    // Null reads as the empty string.
    bool ExpectString(const JsonValue& v, std::string& out);
    // Null reads as no elements.
    bool ExpectArray(const JsonValue& v, std::vector<const JsonValue*>& items);
    // Null reads as an object with no members (everything keeps its default).
    bool ExpectObject(const JsonValue& v, const JsonValue*& obj);
    // With rejectUnknownKeys: fails on the first member whose key is not listed.
    bool CheckKeys(const JsonValue& obj, std::initializer_list<std::string_view> known);
    // Fails with "expected <what>, found <kind of v>".
    bool FailKind(const JsonValue& v, std::string_view what);

    // Whole-number and float reads with range checks (used by the number codecs).
    bool ReadSigned(const JsonValue& v, int64_t lo, int64_t hi, int64_t& out);
    bool ReadUnsigned(const JsonValue& v, uint64_t hi, uint64_t& out);
    bool ReadFloat(const JsonValue& v, float& out);
    bool ReadDouble(const JsonValue& v, double& out);

private:
    std::string path_;
    std::string error_;
};

// Value codecs. The primary template is left undefined: a field of an unsupported type is a
// compile error that names FieldCodec<TheType>.
template <typename V, typename Enable = void>
struct FieldCodec;

// ---------------------------------------------------------------------------------------------
// Field descriptions

// One field of a registered type. `owner` always points at an object of the registered type.
class FieldInfo {
public:
    explicit FieldInfo(std::string name) : name_(std::move(name)) {}
    virtual ~FieldInfo() = default;
    FieldInfo(const FieldInfo&) = delete;
    FieldInfo& operator=(const FieldInfo&) = delete;

    const std::string& name() const { return name_; }
    // The C++ type of the value.
    virtual std::type_index valueType() const = 0;
    virtual void Write(const void* owner, JsonValue& out, FieldWriteContext& ctx) const = 0;
    virtual bool Read(const JsonValue& in, void* owner, FieldReadContext& ctx) const = 0;
    virtual void Copy(const void* src, void* dst, FieldCopyContext& ctx) const = 0;
    // Address of the stored value for a plain member field; null for a property.
    virtual void* ValueAddress(void* owner) const = 0;

    // Typed access to a plain member field; null when the type does not match or it is a property.
    template <typename V>
    V* Get(void* owner) const {
        return valueType() == std::type_index(typeid(V)) ? static_cast<V*>(ValueAddress(owner)) : nullptr;
    }

private:
    std::string name_;
};

// The ordered fields of one type.
class FieldList {
public:
    FieldList() : ownerType_(typeid(void)) {}
    FieldList(std::string typeName, std::type_index ownerType, std::vector<std::unique_ptr<FieldInfo>> fields);
    FieldList(FieldList&&) = default;
    FieldList& operator=(FieldList&&) = default;

    const std::string& typeName() const { return typeName_; }
    std::type_index ownerType() const { return ownerType_; }
    size_t size() const { return fields_.size(); }
    bool empty() const { return fields_.empty(); }
    const FieldInfo& operator[](size_t i) const { return *fields_[i]; }
    const FieldInfo* Find(std::string_view name) const;

    // Makes `out` an object holding every field, in declaration order.
    void Write(const void* owner, JsonValue& out, FieldWriteContext& ctx) const;
    // Reads the fields present in an object, in declaration order. Missing keys keep their
    // values; unknown keys are skipped unless ctx.rejectUnknownKeys (keys in `skipKeys` are
    // always allowed: the caller reads them itself).
    bool Read(const JsonValue& in, void* owner, FieldReadContext& ctx,
              std::initializer_list<std::string_view> skipKeys = {}) const;
    void Copy(const void* src, void* dst, FieldCopyContext& ctx) const;

private:
    std::string typeName_;
    std::type_index ownerType_;
    std::vector<std::unique_ptr<FieldInfo>> fields_;
};

template <typename T>
class FieldBuilder;

namespace detail {
std::string ShortTypeName(const std::type_info& type);
void ReportDuplicateField(const std::string& typeName, const std::string& field);

template <typename F>
struct DescribeArg {};
template <typename B>
struct DescribeArg<void (*)(FieldBuilder<B>&)> {
    using type = B;
};

template <typename Owner, typename V>
class MemberField final : public FieldInfo {
public:
    MemberField(std::string name, V Owner::*member) : FieldInfo(std::move(name)), member_(member) {}
    std::type_index valueType() const override { return typeid(V); }
    void Write(const void* owner, JsonValue& out, FieldWriteContext& ctx) const override {
        FieldCodec<V>::Write(static_cast<const Owner*>(owner)->*member_, out, ctx);
    }
    bool Read(const JsonValue& in, void* owner, FieldReadContext& ctx) const override {
        return FieldCodec<V>::Read(in, static_cast<Owner*>(owner)->*member_, ctx);
    }
    void Copy(const void* src, void* dst, FieldCopyContext& ctx) const override {
        FieldCodec<V>::Copy(static_cast<const Owner*>(src)->*member_, static_cast<Owner*>(dst)->*member_, ctx);
    }
    void* ValueAddress(void* owner) const override { return &(static_cast<Owner*>(owner)->*member_); }

private:
    V Owner::*member_;
};

template <typename Owner, typename V, typename Getter, typename Setter>
class PropertyField final : public FieldInfo {
public:
    PropertyField(std::string name, Getter g, Setter s) : FieldInfo(std::move(name)), get_(g), set_(s) {}
    std::type_index valueType() const override { return typeid(V); }
    void Write(const void* owner, JsonValue& out, FieldWriteContext& ctx) const override {
        const V value = std::invoke(get_, *static_cast<const Owner*>(owner));
        FieldCodec<V>::Write(value, out, ctx);
    }
    bool Read(const JsonValue& in, void* owner, FieldReadContext& ctx) const override {
        Owner& o = *static_cast<Owner*>(owner);
        V value = std::invoke(get_, std::as_const(o));
        if (!FieldCodec<V>::Read(in, value, ctx)) return false;
        std::invoke(set_, o, std::move(value));
        return true;
    }
    void Copy(const void* src, void* dst, FieldCopyContext& ctx) const override {
        Owner& d = *static_cast<Owner*>(dst);
        V value = std::invoke(get_, std::as_const(d));
        FieldCodec<V>::Copy(std::invoke(get_, *static_cast<const Owner*>(src)), value, ctx);
        std::invoke(set_, d, std::move(value));
    }
    void* ValueAddress(void*) const override { return nullptr; }

private:
    Getter get_;
    Setter set_;
};

// A base class's field seen through the derived type (adjusts the object pointer).
template <typename Derived, typename Base>
class BaseField final : public FieldInfo {
public:
    explicit BaseField(const FieldInfo& inner) : FieldInfo(inner.name()), inner_(inner) {}
    std::type_index valueType() const override { return inner_.valueType(); }
    void Write(const void* owner, JsonValue& out, FieldWriteContext& ctx) const override {
        inner_.Write(Up(owner), out, ctx);
    }
    bool Read(const JsonValue& in, void* owner, FieldReadContext& ctx) const override {
        return inner_.Read(in, Up(owner), ctx);
    }
    void Copy(const void* src, void* dst, FieldCopyContext& ctx) const override {
        inner_.Copy(Up(src), Up(dst), ctx);
    }
    void* ValueAddress(void* owner) const override { return inner_.ValueAddress(Up(owner)); }

private:
    static const void* Up(const void* p) { return static_cast<const Base*>(static_cast<const Derived*>(p)); }
    static void* Up(void* p) { return static_cast<Base*>(static_cast<Derived*>(p)); }
    const FieldInfo& inner_;
};
}  // namespace detail

// T declares its own fields: static void DescribeFields(FieldBuilder<T>&).
template <typename T>
concept DescribesFields = requires(FieldBuilder<T>& b) { T::DescribeFields(b); };

// T has no description of its own but a base class has one (T then has the base's fields).
template <typename T>
concept InheritsFields = !DescribesFields<T> && requires {
    typename detail::DescribeArg<decltype(&T::DescribeFields)>::type;
} && std::is_base_of_v<typename detail::DescribeArg<decltype(&T::DescribeFields)>::type, T>;

template <typename T>
concept HasFieldList = DescribesFields<T> || InheritsFields<T>;

// The field list of T, built once on first use. A type with no description has no fields.
template <typename T>
const FieldList& FieldsOf();

template <typename T>
class FieldBuilder {
public:
    using Owner = T;

    FieldBuilder& TypeName(std::string name) {
        typeName_ = std::move(name);
        return *this;
    }
    // A data member of T or of one of its bases.
    template <typename V, typename C>
    FieldBuilder& Add(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the type or a base of it");
        V T::*m = member;
        return Push(std::make_unique<detail::MemberField<T, V>>(std::move(name), m));
    }
    // A value read through a getter and written through a setter: member functions
    // (V (T::*)() const, void (T::*)(V)) or callables taking (const T&) and (T&, V).
    template <typename Getter, typename Setter>
    FieldBuilder& Property(std::string name, Getter getter, Setter setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        return Push(std::make_unique<detail::PropertyField<T, V, Getter, Setter>>(std::move(name), getter, setter));
    }
    // Appends every field of a base class (call it first so base fields lead).
    template <typename B>
    FieldBuilder& Inherit() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Inherit needs a base class");
        const FieldList& base = FieldsOf<B>();
        for (size_t i = 0; i < base.size(); ++i)
            Push(std::make_unique<detail::BaseField<T, B>>(base[i]));
        return *this;
    }

    FieldList Build() && {
        if (typeName_.empty()) typeName_ = detail::ShortTypeName(typeid(T));
        return FieldList(std::move(typeName_), typeid(T), std::move(fields_));
    }

private:
    FieldBuilder& Push(std::unique_ptr<FieldInfo> f) {
        for (auto& existing : fields_)
            if (existing->name() == f->name()) {
                detail::ReportDuplicateField(typeName_.empty() ? detail::ShortTypeName(typeid(T)) : typeName_, f->name());
                return *this;
            }
        fields_.push_back(std::move(f));
        return *this;
    }
    std::string typeName_;
    std::vector<std::unique_ptr<FieldInfo>> fields_;
};

template <typename T>
const FieldList& FieldsOf() {
    static const FieldList list = [] {
        FieldBuilder<T> b;
        if constexpr (DescribesFields<T>) {
            T::DescribeFields(b);
        } else if constexpr (InheritsFields<T>) {
            b.template Inherit<typename detail::DescribeArg<decltype(&T::DescribeFields)>::type>();
        }
        return std::move(b).Build();
    }();
    return list;
}

// ---------------------------------------------------------------------------------------------
// Codecs for the built-in value types

template <>
struct FieldCodec<bool> {
    static void Write(const bool& v, JsonValue& out, FieldWriteContext&) { out = JsonValue::MakeBool(v); }
    static bool Read(const JsonValue& in, bool& v, FieldReadContext& ctx) { return ctx.ExpectBool(in, v); }
    static void Copy(const bool& s, bool& d, FieldCopyContext&) { d = s; }
};

template <typename V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static void Write(const V& v, JsonValue& out, FieldWriteContext&) {
        if constexpr (std::is_signed_v<V>) out = JsonValue::MakeInt(static_cast<int64_t>(v));
        else out = JsonValue::MakeNumber(std::to_string(static_cast<uint64_t>(v)));
    }
    static bool Read(const JsonValue& in, V& v, FieldReadContext& ctx) {
        if constexpr (std::is_signed_v<V>) {
            int64_t x;
            if (!ctx.ReadSigned(in, std::numeric_limits<V>::min(), std::numeric_limits<V>::max(), x)) return false;
            v = static_cast<V>(x);
        } else {
            uint64_t x;
            if (!ctx.ReadUnsigned(in, std::numeric_limits<V>::max(), x)) return false;
            v = static_cast<V>(x);
        }
        return true;
    }
    static void Copy(const V& s, V& d, FieldCopyContext&) { d = s; }
};

template <>
struct FieldCodec<float> {
    static void Write(const float& v, JsonValue& out, FieldWriteContext&) { out = JsonValue::MakeFloat(v); }
    static bool Read(const JsonValue& in, float& v, FieldReadContext& ctx) { return ctx.ReadFloat(in, v); }
    static void Copy(const float& s, float& d, FieldCopyContext&) { d = s; }
};

template <>
struct FieldCodec<double> {
    static void Write(const double& v, JsonValue& out, FieldWriteContext&) { out = JsonValue::MakeDouble(v); }
    static bool Read(const JsonValue& in, double& v, FieldReadContext& ctx) { return ctx.ReadDouble(in, v); }
    static void Copy(const double& s, double& d, FieldCopyContext&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
    static void Write(const std::string& v, JsonValue& out, FieldWriteContext&) { out = JsonValue::MakeString(v); }
    static bool Read(const JsonValue& in, std::string& v, FieldReadContext& ctx) { return ctx.ExpectString(in, v); }
    static void Copy(const std::string& s, std::string& d, FieldCopyContext&) { d = s; }
};

namespace detail {
// Enum text: a member name (any case) or number text, when the enum has a name table.
bool ReadEnumText(FieldReadContext& ctx, const EnumInfo* info, std::string_view text, int64_t lo, int64_t hi,
                  int64_t& out);
}

// Enumerations are written as their integer value and read from a number, or from a member
// name (any case) or number text when the enum has a name table.
template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using U = std::underlying_type_t<E>;
    static void Write(const E& v, JsonValue& out, FieldWriteContext& ctx) {
        U u = static_cast<U>(v);
        FieldCodec<U>::Write(u, out, ctx);
    }
    static bool Read(const JsonValue& in, E& v, FieldReadContext& ctx) {
        constexpr int64_t lo = static_cast<int64_t>(std::numeric_limits<U>::min());
        constexpr int64_t hi =
            static_cast<uint64_t>(std::numeric_limits<U>::max()) > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                ? std::numeric_limits<int64_t>::max()
                : static_cast<int64_t>(std::numeric_limits<U>::max());
        if (in.IsString()) {
            const EnumInfo* info = nullptr;
            if constexpr (NamedEnum<E>) info = &EnumInfoOf<E>();
            int64_t x;
            if (!detail::ReadEnumText(ctx, info, in.Text(), lo, hi, x)) return false;
            v = static_cast<E>(static_cast<U>(x));
            return true;
        }
        U u{};
        if (!FieldCodec<U>::Read(in, u, ctx)) return false;
        v = static_cast<E>(u);
        return true;
    }
    static void Copy(const E& s, E& d, FieldCopyContext&) { d = s; }
};

namespace detail {
// Reads one float member of a small vector-like object.
bool ReadFloatMember(const JsonValue& obj, std::string_view key, float& out, FieldReadContext& ctx);
}

template <>
struct FieldCodec<Vec2> {
    static void Write(const Vec2& v, JsonValue& out, FieldWriteContext&);
    static bool Read(const JsonValue& in, Vec2& v, FieldReadContext& ctx);
    static void Copy(const Vec2& s, Vec2& d, FieldCopyContext&) { d = s; }
};
template <>
struct FieldCodec<Vec3> {
    static void Write(const Vec3& v, JsonValue& out, FieldWriteContext&);
    static bool Read(const JsonValue& in, Vec3& v, FieldReadContext& ctx);
    static void Copy(const Vec3& s, Vec3& d, FieldCopyContext&) { d = s; }
};
template <>
struct FieldCodec<Color> {
    static void Write(const Color& v, JsonValue& out, FieldWriteContext&);
    static bool Read(const JsonValue& in, Color& v, FieldReadContext& ctx);
    static void Copy(const Color& s, Color& d, FieldCopyContext&) { d = s; }
};

namespace detail {
// Values copied by plain assignment inside lists (no per-element remapping needed).
template <typename T>
inline constexpr bool kPlainValue = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, Vec2> ||
                                    std::is_same_v<T, Vec3> || std::is_same_v<T, Color> ||
                                    std::is_same_v<T, std::string>;
}

// Lists: JSON arrays. Byte arrays (std::vector<uint8_t>) are arrays of integers 0-255.
template <typename T>
struct FieldCodec<std::vector<T>> {
    static void Write(const std::vector<T>& v, JsonValue& out, FieldWriteContext& ctx) {
        out = JsonValue::MakeArray();
        out.Items().reserve(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            JsonValue item;
            if constexpr (std::is_same_v<T, bool>) {
                bool b = v[i];
                FieldCodec<bool>::Write(b, item, ctx);
            } else {
                FieldCodec<T>::Write(v[i], item, ctx);
            }
            out.Push(std::move(item));
        }
    }
    static bool Read(const JsonValue& in, std::vector<T>& v, FieldReadContext& ctx) {
        std::vector<const JsonValue*> items;
        if (!ctx.ExpectArray(in, items)) return false;
        std::vector<T> result;
        result.reserve(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            FieldReadContext::Scope scope(ctx, i);
            T element{};
            if (!FieldCodec<T>::Read(*items[i], element, ctx)) return false;
            result.push_back(std::move(element));
        }
        v = std::move(result);
        return true;
    }
    static void Copy(const std::vector<T>& s, std::vector<T>& d, FieldCopyContext& ctx) {
        if constexpr (detail::kPlainValue<T>) {
            d = s;
        } else {
            std::vector<T> result(s.size());
            for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(s[i], result[i], ctx);
            d = std::move(result);
        }
    }
};

// Nested records: JSON objects with the record's fields.
template <typename R>
struct FieldCodec<R, std::enable_if_t<HasFieldList<R>>> {
    static void Write(const R& v, JsonValue& out, FieldWriteContext& ctx) { FieldsOf<R>().Write(&v, out, ctx); }
    static bool Read(const JsonValue& in, R& v, FieldReadContext& ctx) { return FieldsOf<R>().Read(in, &v, ctx); }
    static void Copy(const R& s, R& d, FieldCopyContext& ctx) { FieldsOf<R>().Copy(&s, &d, ctx); }
};

}  // namespace engine

// In-class field declarations (they may name private members).
#define TW_FIELD_ADD_(Type, member) f.Add(#member, &Type::member);

#define TW_FIELDS(Type, ...)                                            \
    static void DescribeFields(::engine::FieldBuilder<Type>& f) {       \
        f.TypeName(#Type);                                              \
        TW_FOR_EACH_ARG(TW_FIELD_ADD_, Type, __VA_ARGS__)               \
    }

#define TW_FIELDS_DERIVED(Type, BaseType, ...)                          \
    static void DescribeFields(::engine::FieldBuilder<Type>& f) {       \
        f.TypeName(#Type);                                              \
        f.template Inherit<BaseType>();                                 \
        TW_FOR_EACH_ARG(TW_FIELD_ADD_, Type, __VA_ARGS__)               \
    }
