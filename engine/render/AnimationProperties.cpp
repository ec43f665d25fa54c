/*
 * Holds the table through which animation tracks read and write object properties by name. Write
 * finds an entry whose getter accepts the target, merges the new numbers into the current value
 * and passes the whole value to the setter. Sprites go by a separate route: the object's
 * SpriteRenderer first, then the registered sprite setters in turn. The table is plain shared
 * state without locking, so registering and writing must not overlap on different threads.
 */
#include "engine/render/AnimationProperties.h"
#include <algorithm>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

struct Entry {
    int id = 0;
    std::string name;
    int size = 1;
    AnimationProperties::Getter get;
    AnimationProperties::Setter set;
};

struct SpriteEntry {
    int id = 0;
    AnimationProperties::SpriteSetter set;
};

struct Registry {
    std::vector<Entry> entries;  // built-in ones first
    std::vector<SpriteEntry> spriteSetters;
    // One counter serves both lists, so an id names a single entry across them. It starts at 1
    // because 0 is what a failed registration returns.
    int nextId = 1;
};

// Fills the registry it is given instead of calling R(), which is still being initialised at that
// point. Each getter returns false when the object lacks the property, and its setter relies on
// having been preceded by a getter that returned true.
void AddBuiltIns(Registry& r) {
    auto add = [&r](const char* name, int size, AnimationProperties::Getter g, AnimationProperties::Setter s) {
        r.entries.push_back(Entry{r.nextId++, name, size, std::move(g), std::move(s)});
    };
    add("position", 2,
        [](GameObject& g, float* v) {
            Vec3 p = g.transform()->localPosition();
            v[0] = p.x;
            v[1] = p.y;
            return true;
        },
        [](GameObject& g, const float* v) {
            Transform* t = g.transform();
            Vec3 p = t->localPosition();
            // A track carries only x and y, so z is read back and kept; otherwise moving an object
            // would change its depth.
            t->SetLocalPosition(Vec3{v[0], v[1], p.z});
        });
    add("rotation", 1,
        [](GameObject& g, float* v) {
            v[0] = g.transform()->localEulerAngles().z;
            return true;
        },
        [](GameObject& g, const float* v) { g.transform()->SetLocalRotation(v[0]); });
    add("scale", 2,
        [](GameObject& g, float* v) {
            Vec3 s = g.transform()->localScale();
            v[0] = s.x;
            v[1] = s.y;
            return true;
        },
        [](GameObject& g, const float* v) {
            Transform* t = g.transform();
            t->SetLocalScale(Vec3{v[0], v[1], t->localScale().z});
        });
    add("color", 4,
        [](GameObject& g, float* v) {
            auto* sr = g.GetComponent<SpriteRenderer>();
            if (!sr) return false;
            Color c = sr->color();
            v[0] = c.r;
            v[1] = c.g;
            v[2] = c.b;
            v[3] = c.a;
            return true;
        },
        [](GameObject& g, const float* v) { g.GetComponent<SpriteRenderer>()->SetColor(Color(v[0], v[1], v[2], v[3])); });
    add("alpha", 1,
        [](GameObject& g, float* v) {
            auto* sr = g.GetComponent<SpriteRenderer>();
            if (!sr) return false;
            v[0] = sr->color().a;
            return true;
        },
        [](GameObject& g, const float* v) {
            // No null check is needed here, because Write calls the setter only after the getter
            // has found a SpriteRenderer on the same object.
            auto* sr = g.GetComponent<SpriteRenderer>();
            sr->SetColor(sr->color().WithAlpha(v[0]));
        });
}

// The built-in entries are added inside the initialiser, so they come first even when another
// module registers during static initialisation.
Registry& R() {
    static Registry r = [] {
        Registry init;
        AddBuiltIns(init);
        return init;
    }();
    return r;
}

}  // namespace

int AnimationProperties::Register(const std::string& name, int size, Getter get, Setter set) {
    if (name.empty() || size < 1 || size > 4 || !get || !set) {
        Log::Error("animation property \"" + name + "\" not registered: it needs a name, 1 to 4 floats, a getter and a setter");
        return 0;
    }
    auto& r = R();
    int id = r.nextId++;
    // A name that already exists is added again, not replaced. Write tries entries of one name in
    // order, so several kinds of object can share a property name.
    r.entries.push_back(Entry{id, name, size, std::move(get), std::move(set)});
    return id;
}

int AnimationProperties::RegisterSprite(SpriteSetter set) {
    if (!set) return 0;
    auto& r = R();
    int id = r.nextId++;
    r.spriteSetters.push_back(SpriteEntry{id, std::move(set)});
    return id;
}

void AnimationProperties::Unregister(int id) {
    // Ignores the 0 of a failed registration, so a caller can pass its stored id back unchecked.
    if (id <= 0) return;
    auto& r = R();
    std::erase_if(r.entries, [id](const Entry& e) { return e.id == id; });
    std::erase_if(r.spriteSetters, [id](const SpriteEntry& e) { return e.id == id; });
}

bool AnimationProperties::IsKnown(const std::string& name) { return SizeOf(name) > 0; }

// With several entries of one name the first one's size is returned; 0 means unknown, which
// IsKnown relies on.
int AnimationProperties::SizeOf(const std::string& name) {
    for (const auto& e : R().entries)
        if (e.name == name) return e.size;
    return 0;
}

bool AnimationProperties::Write(GameObject& target, const std::string& name, int component, const float* values,
                                int count) {
    auto& r = R();
    for (size_t i = 0; i < r.entries.size(); ++i) {
        Entry& e = r.entries[i];
        if (e.name != name) continue;
        float current[4] = {0, 0, 0, 0};
        // The getter doubles as the test whether this target has the property. If not, the search
        // goes on to the next entry of that name.
        if (!e.get(target, current)) continue;
        if (component >= 0) {
            if (component >= e.size) return false;
            // The other components keep the values just read: with a position of (3, 4), component
            // 1 and the value 7, the setter gets (3, 7).
            current[component] = values[0];
        } else {
            // Values beyond the entry's size are dropped, and when fewer are given the rest stay
            // as they were read.
            for (int k = 0; k < std::min(count, e.size); ++k) current[k] = values[k];
        }
        // Copy the setter: a setter that registers or removes properties must not pull the
        // entry out from under its own call.
        Setter set = e.set;
        set(target, current);
        return true;
    }
    return false;
}

bool AnimationProperties::WriteSprite(GameObject& target, const std::shared_ptr<Sprite>& sprite) {
    if (auto* sr = target.GetComponent<SpriteRenderer>()) {
        sr->SetSprite(sprite);
        return true;
    }
    // Works on a copy of the list, so a setter may register or remove sprite setters while it
    // runs. The first one that returns true ends the search.
    auto setters = R().spriteSetters;
    for (auto& s : setters)
        if (s.set(target, sprite)) return true;
    return false;
}

}  // namespace engine
