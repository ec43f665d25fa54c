#pragma once
// Marks the objects whose direct children are saved with a map as part records of their own
// (humans, clothes and vehicles). It has no operations.

#include "game/objects/base/IParasObject.h"
#include "engine/core/GameObject.h"

namespace Tumblewick {

class ISaveChildObjects {
public:
    virtual ~ISaveChildObjects() = default;
};

// The saved values that stand for a whole catalogue object. An object may carry several
// components with values (a human's root is also its head part): the one that also keeps the
// object's children answers for the object; otherwise the first one.
inline IParasObject* ObjectParasOf(const engine::GameObject* object) {
    if (!object) return nullptr;
    IParasObject* first = nullptr;
    for (const auto& c : object->components()) {
        auto* paras = dynamic_cast<IParasObject*>(c.get());
        if (!paras) continue;
        if (dynamic_cast<ISaveChildObjects*>(c.get())) return paras;
        if (!first) first = paras;
    }
    return first;
}

}  // namespace Tumblewick
