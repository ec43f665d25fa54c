#pragma once
// The root of an outfit: one piece per covered body part as direct children (names in
// ClothesNames.h), each with a ClothesPartController. A loose outfit's pieces are held together
// by their template joints. When a held piece touches a body part the outfit covers, the whole
// outfit is put on that part's human: each piece loses its joints and its body, goes under the
// matching body part just above its picture and becomes the part's armour (by the slot's
// rules). Worn clothes never come off; a new piece for the same part replaces the old one.
//
// The root stays in the live world after dressing and is what the map saver saves: [worn] for
// a loose outfit, [worn, name of the wearer] for a worn one; loading puts it back on the human
// of that name.
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "game/objects/base/IParasObject.h"
#include "game/ragdolls/clothes/ClothesNames.h"
#include "game/ragdolls/clothes/ClothesSlot.h"
#include "game/world/ISaveChildObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
class Transform;
class Joint2D;
}  // namespace engine

namespace Tumblewick {

class HumanController;

// Its pieces are saved with a map as part records while they are its children (loose).
class BaseClothes : public engine::Component, public IParasObject, public ISaveChildObjects {
public:
    TW_COMPONENT(BaseClothes, clothesType)

    // --- fields, in declared order ---
    // How a body part takes the pieces (template setting).
    ClothesSlot clothesType = ClothesSlot::Armor;
    // The piece of each covered part key, in key order.
    std::map<ClothesPartKey, engine::Ref<engine::Transform>> dictPartClothes;
    // The joint of each piece as the template made it; emptied when the outfit is put on.
    std::map<ClothesPartKey, engine::Ref<engine::Joint2D>> defPartJoint2Ds;
    bool isApplyToHuman = false;
    // The human that wears the outfit.
    engine::Ref<engine::Transform> targetApply;

    // Builds the two maps from the pieces the template has.
    void OnCreated() override;

    // Puts the outfit on the human (nothing when it is worn already). A piece whose body part
    // the human no longer has (torn off and gone) is dropped, with a log line.
    virtual void ApplyToHuman(HumanController* human);
    // Worn clothes stay on: nothing.
    virtual void DropFromHuman() {}
    // Some piece of the outfit is held by the player's finger.
    bool IsHoldingPart();

    // --- IParasObject ---
    std::optional<ParasList> GetParasObject() override;
    // Refuses (an error line, nothing applied) a list that is empty, whose first text is not a
    // switch, or that is worn without a wearer's name or with a name no human in the map has.
    void SetParasObject(const std::vector<std::string>& paras, const ModelObjectData& record) override;
};

}  // namespace Tumblewick
