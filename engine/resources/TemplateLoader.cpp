/*
 * Turns template JSON into a tree of prototype objects in three passes. Resolve first expands
 * "extends" on the JSON itself, merging overrides into base templates, so the later passes see one
 * plain tree. BuildObject then creates the objects, attaches their components and lists them, and
 * ReadFields fills the component fields from that list. The passes share one Builder, which keeps
 * the first error, and must run in this order on a document that stays alive to the end. A failure
 * in one of them destroys the partial tree and gives null.
 */
#include "engine/resources/TemplateLoader.h"
#include "engine/core/Clone.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/serial/JsonValue.h"
#include "engine/serial/Number.h"
#include <algorithm>
#include <exception>
#include <map>

namespace engine {
namespace {

// Limit for the length of Builder::stack, which already holds the template being built. With sizes
// 1 to 32 another base may be entered, so 32 nested bases load and the 33rd fails.
constexpr int kMaxExtendsDepth = 32;

// "Weapons/Pistol" gives "Pistol"; a path without a slash comes back whole.
std::string LastPart(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ---------------------------------------------------------------- extends: merging JSON

void MergeValue(JsonValue& base, const JsonValue& over) {
    // Two objects merge key by key: {"x": 1, "y": 2} with {"y": 5} on top gives {"x": 1, "y": 5}.
    // Any other pairing, lists and null included, replaces the base value whole.
    if (base.IsObject() && over.IsObject()) {
        for (size_t i = 0; i < over.size(); ++i) {
            const std::string& k = over.Keys()[i];
            if (JsonValue* b = base.Find(k)) MergeValue(*b, over.Items()[i]);
            else base.Add(k, over.Items()[i]);
        }
    } else {
        base = over;
    }
}

// Declared early because MergeList and MergeNode call each other for nested children.
void MergeNode(JsonValue& base, const JsonValue& over);

// Matches list entries by an identifying key (component "type", child "name") and occurrence.
void MergeList(JsonValue& base, const JsonValue& over, const char* idKey, bool nodes) {
    // Only entries the base had at the start can be matched; those pushed below are additions, not
    // targets.
    const size_t originalSize = base.size();
    // Counts how often each id has come up in the overriding list so far.
    std::map<std::string, int> seen;
    for (const JsonValue& o : over.Items()) {
        const JsonValue* id = o.IsObject() ? o.Find(idKey) : nullptr;
        // An entry without a usable id is appended as it is; a later pass reports what is wrong
        // with it.
        if (!id || !id->IsString()) {
            base.Push(o);
            continue;
        }
        // The post-increment yields 0 for the first entry with this id, 1 for the second, and so
        // on.
        int wanted = seen[id->Text()]++;
        JsonValue* match = nullptr;
        for (size_t i = 0, n = 0; i < originalSize; ++i) {
            JsonValue& b = base.Items()[i];
            const JsonValue* bid = b.IsObject() ? b.Find(idKey) : nullptr;
            // The && order matters: n advances only for base entries with the same id. With base
            // types Gun, Light, Gun, the second overriding Gun has wanted = 1; index 0 is passed
            // with n = 0, Light does not count, and index 2 matches.
            if (bid && bid->IsString() && bid->Text() == id->Text() && static_cast<int>(n++) == wanted) {
                match = &b;
                break;
            }
        }
        // The match pointer is looked up afresh for each entry, so a push that moves the list's
        // storage cannot leave a stale one in use.
        if (!match) base.Push(o);
        else if (nodes) MergeNode(*match, o);
        else MergeValue(*match, o);
    }
}

// Merges one object description into another. It differs from MergeValue only in its two special
// lists, "components" and "children", and so is used for template objects, while component bodies
// go through MergeValue.
void MergeNode(JsonValue& base, const JsonValue& over) {
    if (!base.IsObject() || !over.IsObject()) {
        base = over;
        return;
    }
    for (size_t i = 0; i < over.size(); ++i) {
        const std::string& k = over.Keys()[i];
        const JsonValue& v = over.Items()[i];
        JsonValue* b = base.Find(k);
        // Both sides must be lists to be matched entry by entry. Otherwise MergeValue replaces the
        // base value, and a wrong kind is then reported when the object is built.
        if (b && b->IsArray() && v.IsArray() && (k == "components" || k == "children"))
            MergeList(*b, v, k == "components" ? "type" : "name", k == "children");
        else if (b) MergeValue(*b, v);
        else base.Add(k, v);
    }
}

// ---------------------------------------------------------------- building

struct ComponentEntry {
    // Points into the document that Build holds, so the tree must not be changed or moved between
    // BuildObject and ReadFields.
    const JsonValue* json;
    // Not owned here: the component was handed over to its object by AttachComponent.
    Component* component;
    const ComponentType* type;
    // Slash path of the object for messages, such as "Pistol/Barrel".
    std::string where;
};

// State of a single Build call. Its steps return false on failure, after the reason has been
// stored through Fail.
class Builder {
public:
    explicit Builder(std::string path) : resourcePath(std::move(path)) { stack.push_back(resourcePath); }

    std::string resourcePath;
    // Template paths being expanded now, outermost first. Used to detect loops and to limit
    // nesting.
    std::vector<std::string> stack;
    std::string error;

    // Keeps the first message, since later ones tend to be consequences of it. Returns false so
    // that callers can write "return Fail(...)".
    bool Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }

    // Reads the base as JSON rather than asking for its built prototype, because overrides are
    // merged before any object exists.
    bool LoadBase(const std::string& path, JsonValue& out, const std::string& where) {
        std::string file = Resources::FindFile(typeid(GameObject), path);
        if (file.empty()) return Fail("object \"" + where + "\": extends \"" + path + "\", which is not a template");
        std::string text;
        if (!Files::ReadText(file, text)) return Fail("object \"" + where + "\": cannot read " + file);
        std::string parseError;
        auto doc = JsonValue::Parse(text, &parseError);
        if (!doc) return Fail(file + " is not valid JSON (" + parseError + ")");
        out = std::move(*doc);
        return true;
    }

    // Also used for messages before the name has been checked, so a name of the wrong kind falls
    // back here and is rejected later by BuildObject.
    static std::string NameOf(const JsonValue& node, const std::string& fallback) {
        const JsonValue* n = node.IsObject() ? node.Find("name") : nullptr;
        return n && n->IsString() ? n->Text() : fallback;
    }

    // Replaces every "extends" in the tree by the merged result.
    bool Resolve(JsonValue& node, const std::string& where) {
        if (!node.IsObject())
            return Fail("object \"" + where + "\": expected an object, found " + JsonValue::KindName(node.kind()));
        if (const JsonValue* ext = node.Find("extends")) {
            if (!ext->IsString() || ext->Text().empty())
                return Fail("object \"" + where + "\": \"extends\" must name a template");
            std::string basePath = ext->Text();
            // Paths are compared as text. If A extends B and B extends A, the stack is A, B when A
            // comes up again, and the message shows "A -> B -> A".
            if (std::find(stack.begin(), stack.end(), basePath) != stack.end()) {
                std::string chain;
                for (auto& s : stack) chain += s + " -> ";
                return Fail("object \"" + where + "\": extends makes a loop (" + chain + basePath + ")");
            }
            if (stack.size() > kMaxExtendsDepth) return Fail("object \"" + where + "\": extends nests too deeply");
            JsonValue base;
            if (!LoadBase(basePath, base, where)) return false;
            // The base is resolved completely before the merge, with its path on the stack only
            // for that time. Two sibling children may therefore extend the same template without
            // counting as a loop.
            stack.push_back(basePath);
            bool ok = Resolve(base, where);
            stack.pop_back();
            if (!ok) return false;
            JsonValue over = node;
            // Without this the merged node would carry the key again, and BuildObject would reject
            // it as unknown.
            over.Remove("extends");
            MergeNode(base, over);
            node = std::move(base);
        }
        // Runs after the merge, so an "extends" that an override put on a child is expanded too.
        // That child's merged keys, including those from the base, then lie on top of the template
        // it names.
        if (JsonValue* kids = node.Find("children"); kids && kids->IsArray())
            for (auto& child : kids->Items())
                if (!Resolve(child, where + "/" + NameOf(child, "GameObject"))) return false;
        return true;
    }

    // The caller puts the defaults in out, and members missing from the JSON keep them. The scope
    // makes a message name the full key, such as "position.x".
    bool ReadVec3(const JsonValue& v, Vec3& out, const std::string& where, const char* key) {
        FieldReadContext ctx;
        ctx.rejectUnknownKeys = true;
        FieldReadContext::Scope s(ctx, key);
        if (!FieldCodec<Vec3>::Read(v, out, ctx)) return Fail("object \"" + where + "\": " + ctx.error());
        return true;
    }

    bool BuildObject(const JsonValue& node, GameObject* parent, const std::string& parentWhere,
                     const std::string& defaultName, GameObject*& out) {
        // "extends" is absent on purpose: Resolve has removed it from every node by now.
        static const std::string_view known[] = {"name",  "active",     "layer",   "tag",     "position",
                                                 "rotation", "scale", "components", "children"};
        std::string name = NameOf(node, defaultName);
        std::string where = parentWhere.empty() ? name : parentWhere + "/" + name;
        if (const JsonValue* n = node.Find("name"); n && !n->IsString())
            return Fail("object \"" + where + "\": \"name\" must be a string");
        GameObject* g = CreatePrototype(name, parent);
        // Set before anything can fail or throw, so Build can destroy a half-built tree through
        // its root.
        out = g;
        for (auto& key : node.Keys())
            if (std::find(std::begin(known), std::end(known), key) == std::end(known))
                return Fail("object \"" + where + "\": unknown key \"" + key + "\"");

        if (const JsonValue* a = node.Find("active")) {
            if (!a->IsBool()) return Fail("object \"" + where + "\": \"active\" must be true or false");
            CloneAccess::SetActiveSelfRaw(*g, a->BoolValue());
        }
        if (const JsonValue* l = node.Find("layer")) {
            // -1 means no layer was found; each failed lookup below leaves it so.
            int layer = -1;
            if (l->IsString()) {
                // An empty text never matches, even if a layer slot has an empty name. If two
                // layers share a name, the higher index wins because the loop runs on.
                for (int i = 0; i < Layers::kCount; ++i)
                    if (!l->Text().empty() && Layers::LayerToName(i) == l->Text()) layer = i;
            } else if (l->IsNumber()) {
                if (auto n = ParseInt(l->Text()); n && *n >= 0 && *n < Layers::kCount) layer = *n;
            }
            if (layer < 0)
                return Fail("object \"" + where + "\": unknown layer " + (l->IsString() ? "\"" + l->Text() + "\"" : l->Dump()));
            CloneAccess::SetLayerRaw(*g, layer);
        }
        if (const JsonValue* t = node.Find("tag")) {
            if (!t->IsString() || !Tags::IsKnown(t->Text()))
                return Fail("object \"" + where + "\": unknown tag " + t->Dump());
            CloneAccess::SetTagRaw(*g, t->Text());
        }
        if (const JsonValue* p = node.Find("position")) {
            Vec3 pos{0, 0, 0};
            if (!ReadVec3(*p, pos, where, "position")) return false;
            g->transform()->SetLocalPosition(pos);
        }
        if (const JsonValue* r = node.Find("rotation")) {
            Vec3 euler{0, 0, 0};
            // A bare number is the z angle: 90 sets the Euler angles (0, 0, 90).
            if (r->IsNumber()) {
                auto z = ParseFloat(r->Text());
                if (!z) return Fail("object \"" + where + "\": key \"rotation\": value " + r->Text() + " does not fit a float");
                euler.z = *z;
            } else if (!ReadVec3(*r, euler, where, "rotation")) {
                return false;
            }
            g->transform()->SetLocalEulerAngles(euler);
        }
        if (const JsonValue* s = node.Find("scale")) {
            Vec3 scale{1, 1, 1};
            if (!ReadVec3(*s, scale, where, "scale")) return false;
            g->transform()->SetLocalScale(scale);
        }
        if (const JsonValue* comps = node.Find("components")) {
            if (!comps->IsArray()) return Fail("object \"" + where + "\": \"components\" must be a list");
            for (const JsonValue& c : comps->Items()) {
                const JsonValue* type = c.IsObject() ? c.Find("type") : nullptr;
                if (!type || !type->IsString())
                    return Fail("object \"" + where + "\": every component needs a \"type\" name");
                // Checked before the registry lookup so the author is told which keys to use
                // instead.
                if (type->Text() == "Transform")
                    return Fail("object \"" + where + "\": the Transform is set with position, rotation and scale");
                const ComponentType* ct = ComponentRegistry::Find(type->Text());
                if (!ct) return Fail("object \"" + where + "\": unknown component type \"" + type->Text() + "\"");
                std::unique_ptr<Component> made = ct->create();
                // Ownership passes to the object here; only the raw pointer is kept for the list.
                Component* raw = g->AttachComponent(std::move(made));
                if (!raw) return Fail("object \"" + where + "\": component " + ct->name + " could not be added");
                if (const JsonValue* en = c.Find("enabled")) {
                    if (!en->IsBool())
                        return Fail("object \"" + where + "\", component " + ct->name + ": \"enabled\" must be true or false");
                    raw->SetEnabled(en->BoolValue());
                }
                // Fields are not read yet, because a reference may name an object that comes later
                // in the tree.
                entries.push_back({&c, raw, ct, where});
            }
        }
        if (const JsonValue* kids = node.Find("children")) {
            if (!kids->IsArray()) return Fail("object \"" + where + "\": \"children\" must be a list");
            for (const JsonValue& child : kids->Items()) {
                if (!child.IsObject())
                    return Fail("object \"" + where + "\": every child must be an object, found " +
                                JsonValue::KindName(child.kind()));
                GameObject* made = nullptr;
                // The child is created under g, so on failure it is cleaned up through the root
                // and made needs no handling here.
                if (!BuildObject(child, g, where, "GameObject", made)) return false;
            }
        }
        return true;
    }

    // Fields are read once the whole tree exists, so "@Child/Path" can name any object in it.
    bool ReadFields(GameObject* root) {
        // Reaches the field readers through ctx.user and gives them the root and file for
        // resolving references. It must outlive the loop.
        TemplateReadContext tctx;
        tctx.root = root;
        tctx.file = resourcePath;
        for (auto& e : entries) {
            FieldReadContext ctx;
            ctx.user = &tctx;
            ctx.rejectUnknownKeys = true;
            // toOwner turns the Component pointer into the address the field list works on. "type"
            // and "enabled" were handled by BuildObject, so they are exempt from the unknown key
            // check.
            if (!e.type->fields->Read(*e.json, e.type->toOwner(e.component), ctx, {"type", "enabled"}))
                return Fail("object \"" + e.where + "\", component " + e.type->name + ": " + ctx.error());
        }
        return true;
    }

    std::vector<ComponentEntry> entries;
};

// Deleter of the pointer Build returns, run when its last owner lets go.
void DeletePrototype(GameObject* g) { DestroyPrototype(g); }

}  // namespace

std::shared_ptr<GameObject> TemplateLoader::Build(std::string_view text, const std::string& resourcePath,
                                                  std::string* error) {
    Builder b(resourcePath);
    GameObject* root = nullptr;
    bool ok = false;
    // Component constructors and setters run in here, so an exception is turned into an ordinary
    // load failure and the partial tree is still destroyed.
    try {
        std::string parseError;
        auto doc = JsonValue::Parse(text, &parseError);
        if (!doc) {
            b.Fail("not valid JSON (" + parseError + ")");
        } else if (b.Resolve(*doc, LastPart(resourcePath))) {
            // The && keeps ReadFields from running on an incomplete tree.
            ok = b.BuildObject(*doc, nullptr, "", LastPart(resourcePath), root) && b.ReadFields(root);
        }
    } catch (const std::exception& e) {
        b.Fail(std::string("a component threw while being set up: ") + e.what());
        ok = false;
    } catch (...) {
        b.Fail("a component threw while being set up");
        ok = false;
    }
    if (!ok) {
        if (root) DestroyPrototype(root);
        // Looked up only for the log line; text that was not loaded from a file is shown as its
        // path plus ".json".
        std::string file = Resources::FindFile(typeid(GameObject), resourcePath);
        Log::Error("Template \"" + resourcePath + "\" (" + (file.empty() ? resourcePath + ".json" : file) +
                   ") failed to load: " + b.error);
        if (error) *error = b.error;
        return nullptr;
    }
    return std::shared_ptr<GameObject>(root, &DeletePrototype);
}

void TemplateLoader::RegisterLoader() {
    Resources::RegisterLoader<GameObject>("template", {".json"}, [](const std::string& file, const std::string& path) {
        std::string text;
        // Gives null without a message from here; Build logs its own failures.
        if (!Files::ReadText(file, text)) return std::shared_ptr<GameObject>();
        return Build(text, path);
    });
}

}  // namespace engine
