#include "engine/resources/ComponentRegistry.h"
#include "engine/core/Clone.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include <exception>
#include <map>

namespace engine {
namespace {

struct Registry {
    std::vector<std::unique_ptr<ComponentType>> types;
    std::map<std::string, const ComponentType*, std::less<>> byName;
    std::map<std::type_index, const ComponentType*> byType;
};
Registry& R() {
    static Registry* r = new Registry;
    return *r;
}

struct PendingCopy {
    const ComponentType* type;
    const Component* source;
    Component* copy;
};

GameObject* CopyObjects(const GameObject& src, GameObject* parent, CloneContext& ctx, std::vector<PendingCopy>& pending) {
    GameObject* g = CreatePrototype(src.name(), parent);
    CloneAccess::CopyObjectState(src, *g);
    ctx.map[&src] = g;
    ctx.map[src.transform()] = g->transform();
    for (auto& c : src.components()) {
        if (c.get() == src.transform()) continue;
        const ComponentType* type = ComponentRegistry::Of(*c);
        if (!type) {
            Log::Error("Instantiate: " + detail::ShortTypeName(typeid(*c)) +
                           " is not a registered component; the copy goes without it",
                       &src);
            continue;
        }
        std::unique_ptr<Component> made = type->create();
        CloneAccess::CopyComponentState(*c, *made);
        Component* raw = g->AttachComponent(std::move(made));
        if (!raw) continue;
        ctx.map[c.get()] = raw;
        pending.push_back({type, c.get(), raw});
    }
    for (GameObject* child : src.children()) CopyObjects(*child, g, ctx, pending);
    return g;
}

GameObject* CloneForInstantiate(const GameObject& source) { return ComponentRegistry::CloneTree(source); }

// Installed as soon as this file is linked in, and again at every boot.
[[maybe_unused]] const bool installedAtStart = (ComponentRegistry::Install(), true);

}  // namespace

bool ComponentRegistry::Add(ComponentType type) {
    Registry& r = R();
    if (r.byType.count(type.type)) return true;  // the same class registered again
    if (type.name.empty() || type.name == "Transform" || r.byName.count(type.name)) {
        Log::Error("Component name \"" + type.name + "\" cannot be registered: it is " +
                   (type.name.empty() ? "empty" : type.name == "Transform" ? "reserved" : "taken by another class"));
        return false;
    }
    auto owned = std::make_unique<ComponentType>(std::move(type));
    const ComponentType* p = owned.get();
    r.byName[p->name] = p;
    r.byType[p->type] = p;
    r.types.push_back(std::move(owned));
    return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto& m = R().byName;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    auto& m = R().byType;
    auto it = m.find(type);
    return it == m.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Of(const Component& c) { return Find(std::type_index(typeid(c))); }

std::vector<const ComponentType*> ComponentRegistry::All() {
    std::vector<const ComponentType*> out;
    for (auto& t : R().types) out.push_back(t.get());
    return out;
}

std::vector<GameObject*> ComponentRegistry::CloneTrees(const std::vector<const GameObject*>& sources) {
    std::vector<GameObject*> copies;
    try {
        CloneContext ctx;
        std::vector<PendingCopy> pending;
        for (const GameObject* s : sources) copies.push_back(s ? CopyObjects(*s, nullptr, ctx, pending) : nullptr);
        // Fields last, once every copy exists, so references inside the copy can be remapped.
        FieldCopyContext fc;
        fc.user = &ctx;
        for (auto& p : pending) p.type->fields->Copy(p.type->toOwnerConst(p.source), p.type->toOwner(p.copy), fc);
        return copies;
    } catch (const std::exception& e) {
        Log::Error(std::string("Instantiate failed while copying: ") + e.what());
    } catch (...) {
        Log::Error("Instantiate failed while copying");
    }
    for (GameObject* g : copies) DestroyPrototype(g);
    return std::vector<GameObject*>(sources.size(), nullptr);
}

GameObject* ComponentRegistry::CloneTree(const GameObject& source) { return CloneTrees({&source})[0]; }

void ComponentRegistry::Install() { SetCloneTreeFunction(&CloneForInstantiate); }

// ---------------------------------------------------------------------------------------------
// Reference and asset fields

namespace detail {

bool ResolveTemplatePath(FieldReadContext& ctx, const std::string& text, GameObject*& out) {
    auto* t = dynamic_cast<TemplateReadContext*>(ctx.user);
    if (!t || !t->root) return ctx.Fail("object references are only read from templates");
    if (text.empty() || text[0] != '@')
        return ctx.Fail("an object reference is written \"@Child/Path\", found \"" + text + "\"");
    std::string rest = text.substr(1);
    while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
    if (rest.empty() || rest == ".") {
        out = t->root;
        return true;
    }
    GameObject* cur = t->root;
    size_t start = 0;
    while (cur) {
        size_t slash = rest.find('/', start);
        std::string part = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty()) {
            cur = nullptr;
            break;
        }
        cur = cur->FindChild(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (!cur) return ctx.Fail("no object at \"" + text + "\"");
    out = cur;
    return true;
}

Object* MapCloned(FieldCopyContext& ctx, const Object* source) {
    auto* c = dynamic_cast<CloneContext*>(ctx.user);
    return c ? c->Find(source) : nullptr;
}

std::string RefPathText(const Object* target) {
    const GameObject* g = dynamic_cast<const GameObject*>(target);
    if (!g)
        if (auto* c = dynamic_cast<const Component*>(target)) g = c->gameObject();
    if (!g) return {};
    const GameObject* root = g;
    while (root->parent()) root = root->parent();
    return "@" + g->PathFrom(root);
}

std::shared_ptr<void> LoadAssetForField(FieldReadContext& ctx, std::type_index type, const std::string& path) {
    auto asset = Resources::LoadUntyped(type, path);
    if (!asset) {
        const Resources::Loader* l = Resources::FindLoader(type);
        ctx.Fail("no " + (l ? l->kind : std::string("asset")) + " \"" + path + "\"");
    }
    return asset;
}

std::string AssetPathText(const void* asset) { return Resources::PathOf(asset); }

}  // namespace detail

}  // namespace engine
