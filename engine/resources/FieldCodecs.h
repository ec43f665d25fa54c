#pragma once
// Field codecs for references between objects (Ref<T>) and for assets (std::shared_ptr<T>).
// In a template a reference is written "@Child/Path": the path of an object below the
// template's root ("@" alone is the root itself). A Ref to a component or interface takes the
// first matching component on that object. An asset is written as its resource path
// ("Sprites/Bullet", "Sounds/WallHit"); "" or null is no asset.
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"

namespace engine {

// Handed to the field readers while a template is built.
class TemplateReadContext : public FieldContext {
public:
    GameObject* root = nullptr;
    std::string file;
};

// Handed to the field copiers while a tree is cloned: source object -> its copy.
class CloneContext : public FieldContext {
public:
    std::unordered_map<const Object*, Object*> map;
    Object* Find(const Object* source) const {
        auto it = map.find(source);
        return it == map.end() ? nullptr : it->second;
    }
};

namespace detail {
// Finds the object a "@path" names inside the template being read; fails naming the key.
bool ResolveTemplatePath(FieldReadContext& ctx, const std::string& text, GameObject*& out);
// The copy of a source object when a clone is being made, else null.
Object* MapCloned(FieldCopyContext& ctx, const Object* source);
// "@path" of an object from the root of its own tree ("" for none).
std::string RefPathText(const Object* target);
// Loads an asset for a field; fails naming the key when there is none.
std::shared_ptr<void> LoadAssetForField(FieldReadContext& ctx, std::type_index type, const std::string& path);
std::string AssetPathText(const void* asset);

template <typename T>
T* ResolveOn(GameObject* g) {
    if constexpr (std::is_same_v<T, GameObject>) return g;
    else if constexpr (std::is_same_v<T, Transform>) return g->transform();
    else return g->GetComponent<T>();
}
}  // namespace detail

template <typename T>
struct FieldCodec<Ref<T>> {
    static void Write(const Ref<T>& v, JsonValue& out, FieldWriteContext&) {
        out = JsonValue::MakeString(detail::RefPathText(v.Weak().Get()));
    }
    static bool Read(const JsonValue& in, Ref<T>& v, FieldReadContext& ctx) {
        std::string text;
        if (!ctx.ExpectString(in, text)) return false;
        if (text.empty()) {
            v.Reset();
            return true;
        }
        GameObject* g = nullptr;
        if (!detail::ResolveTemplatePath(ctx, text, g)) return false;
        T* p = detail::ResolveOn<T>(g);
        if (!p) return ctx.Fail("the object at \"" + text + "\" has no " + detail::ShortTypeName(typeid(T)));
        v = Ref<T>(p);
        return true;
    }
    static void Copy(const Ref<T>& s, Ref<T>& d, FieldCopyContext& ctx) {
        const Object* src = s.Weak().Get();
        if (!src) {
            d.Reset();
            return;
        }
        if (Object* mapped = detail::MapCloned(ctx, src)) {
            d = Ref<T>(dynamic_cast<T*>(mapped));
            return;
        }
        d = s;
    }
};

template <typename T>
struct FieldCodec<std::shared_ptr<T>> {
    static void Write(const std::shared_ptr<T>& v, JsonValue& out, FieldWriteContext&) {
        out = JsonValue::MakeString(detail::AssetPathText(v.get()));
    }
    static bool Read(const JsonValue& in, std::shared_ptr<T>& v, FieldReadContext& ctx) {
        std::string path;
        if (!ctx.ExpectString(in, path)) return false;
        if (path.empty()) {
            v.reset();
            return true;
        }
        auto asset = detail::LoadAssetForField(ctx, typeid(T), path);
        if (!asset) return false;
        v = std::static_pointer_cast<T>(asset);
        return true;
    }
    static void Copy(const std::shared_ptr<T>& s, std::shared_ptr<T>& d, FieldCopyContext&) { d = s; }
};

}  // namespace engine
