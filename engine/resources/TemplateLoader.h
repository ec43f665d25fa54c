#pragma once
// Templates: JSON files that describe one object tree. Loading one builds an inactive master
// copy (a prototype) that Instantiate copies.
//
// {
//   "name": "Pistol", "active": true, "layer": "Weapon", "tag": "Untagged",
//   "position": {"x": 0, "y": 0, "z": 0},     // local; missing members stay 0
//   "rotation": 90,                            // z degrees, or {"x","y","z"} Euler angles
//   "scale": {"x": -1, "y": 1},               // missing members stay 1
//   "components": [
//     {"type": "Rigidbody2D", "enabled": true, "bodyType": "Dynamic", "mass": 2},
//     {"type": "GunController", "muzzle": "@Barrel/Muzzle", "shotSound": "Sounds/Shot"}
//   ],
//   "children": [ {"name": "Barrel", "children": [ {"name": "Muzzle"} ]} ]
// }
//
// "extends": "Weapons/BaseGun" starts from another template (which may extend another) and
// applies this one on top:
// - plain keys (name, active, layer, tag) replace the base's; objects such as position or a
//   Vec2 field merge member by member; lists replace the base's list;
// - components are matched by type and order: the n-th "GunController" here overrides the
//   fields of the base's n-th "GunController"; components with no match are added at the end;
// - children are matched by name (the n-th child called "Barrel" with the base's n-th
//   "Barrel") and merged by these same rules; children with no match are added at the end.
// Any object in the tree may carry "extends" (a child built from another template).
//
// A template that names an unknown component type, field, layer, tag, object reference or
// asset does not load: the loader logs the file and the object, component and key at fault.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class TemplateLoader {
public:
    // Registers the loader of Resources::Load<GameObject> (".json").
    static void RegisterLoader();
    // Builds a prototype from template text. `resourcePath` names it in messages and its last
    // part is the default root name. Null (with one log line, and the reason in error) on failure.
    static std::shared_ptr<GameObject> Build(std::string_view text, const std::string& resourcePath,
                                             std::string* error = nullptr);
};

}  // namespace engine
