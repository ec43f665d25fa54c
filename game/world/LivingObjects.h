#pragma once
// The living things placed on the map (humans and living creatures), in placement order. Each
// entry keeps, beside the object, its ILiveObject and its HumanController as found when it was
// added, so the target searches that turrets, weapons and creatures run every frame walk the
// list without looking components up. An entry may refer to an object destroyed since; every
// walk treats it as absent.
//
//   livingObjects.push_back(human);
//   for (const auto& entry : livingObjects)
//       if (engine::GameObject* g = entry.object.Get()) ...
#include <cstddef>
#include <vector>
#include "game/ragdolls/ILiveObject.h"
#include "game/ragdolls/human/HumanController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Tumblewick {

class LivingObjects {
public:
    struct Entry {
        engine::Ref<engine::GameObject> object;
        engine::Ref<ILiveObject> live;
        engine::Ref<HumanController> human;
    };
    using const_iterator = std::vector<Entry>::const_iterator;

    // Appends the object (null is ignored).
    void push_back(engine::GameObject* object) {
        if (!object) return;
        entries_.push_back(Entry{engine::Ref<engine::GameObject>(object),
                                 engine::Ref<ILiveObject>(object->GetComponent<ILiveObject>()),
                                 engine::Ref<HumanController>(object->GetComponent<HumanController>())});
    }
    // Removes every entry of the object; true when there was one.
    bool Remove(const engine::GameObject* object) {
        const size_t before = entries_.size();
        std::erase_if(entries_, [&](const Entry& e) { return e.object.Get() == object; });
        return entries_.size() != before;
    }
    bool Contains(const engine::GameObject* object) const {
        for (const Entry& e : entries_)
            if (object && e.object.Get() == object) return true;
        return false;
    }
    void clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const Entry& operator[](size_t i) const { return entries_[i]; }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    void reserve(size_t n) { entries_.reserve(n); }

private:
    std::vector<Entry> entries_;
};

}  // namespace Tumblewick
