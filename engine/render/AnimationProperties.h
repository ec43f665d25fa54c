#pragma once
// Values that animation tracks can write, found by a track's property name.
//
// Built in: "position" (local x, y; z is kept), "rotation" (local z degrees), "scale" (local
// x, y; z is kept), and "color" (r, g, b, a) and "alpha" on a SpriteRenderer. Other modules
// add their own by name, for example the UI toolkit's anchored position:
//
//   AnimationProperties::Register("anchoredPosition", 2,
//       [](GameObject& g, float* v) {
//           auto* rt = g.GetComponent<RectTransform>();
//           if (!rt) return false;                       // not on this object: try the next one
//           Vec2 p = rt->anchoredPosition(); v[0] = p.x; v[1] = p.y; return true; },
//       [](GameObject& g, const float* v) { g.GetComponent<RectTransform>()->SetAnchoredPosition({v[0], v[1]}); });
//
// A name may be registered several times (the UI's image adds another "color"): the first
// registration whose getter accepts the object is used, built-in ones first. A track with a
// component suffix (".y") reads the current value through the getter, changes that component
// and writes the whole value back. Sprite tracks go to the object's SpriteRenderer, else to the
// first registered sprite setter that accepts the object.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Sprite;

class AnimationProperties {
public:
    // Reads the current value (size floats); false when the object does not have the property.
    using Getter = std::function<bool(GameObject& target, float* values)>;
    // Writes the value; only called after the getter accepted the object.
    using Setter = std::function<void(GameObject& target, const float* values)>;
    // Returns false when the object has nothing that shows a sprite.
    using SpriteSetter = std::function<bool(GameObject& target, const std::shared_ptr<Sprite>& sprite)>;

    // size is 1-4 floats. Returns an id for Unregister, or 0 (logged) for bad arguments.
    static int Register(const std::string& name, int size, Getter get, Setter set);
    static int RegisterSprite(SpriteSetter set);
    // Removes a registration; unknown ids are ignored.
    static void Unregister(int id);

    // Built-in or registered.
    static bool IsKnown(const std::string& name);
    // Floats of the property, or 0 when unknown (the first registration decides).
    static int SizeOf(const std::string& name);

    // Writes count floats (component -1) or one component (0-3) of the property onto target.
    // False when no registration of that name accepts the object.
    static bool Write(GameObject& target, const std::string& name, int component, const float* values, int count);
    // False when nothing on the object shows a sprite.
    static bool WriteSprite(GameObject& target, const std::shared_ptr<Sprite>& sprite);
};

}  // namespace engine
