/*
 * Binds an outfit's pieces by name, moves them from their own physics onto a human's body parts,
 * and saves or restores that state. OnCreated fills the two maps that the other methods read, so
 * it has to run first. ApplyToHuman is reached from a piece's contact and from SetParasObject on
 * loading; it raises isApplyToHuman before it touches a piece, empties the joint map and leaves in
 * dictPartClothes the pieces that found a body part. GetParasObject writes the flag and the
 * wearer's name.
 */
#include "game/ragdolls/clothes/BaseClothes.h"
#include <iterator>
#include "game/core/startup/GameMgr.h"
#include "game/core/utils/TransformExt.h"
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "game/ragdolls/clothes/ClothesPartController.h"
#include "game/ragdolls/human/HumanController.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/serial/Number.h"

namespace Tumblewick {
namespace {

GameplayMgr* World() {
    GameMgr* game = GameMgr::instance;
    return game ? game->gameplayMgr.Get() : nullptr;
}

// Out of the simulation at once; the component goes at the end of the frame.
void RemoveNow(engine::Component* c) {
    if (!c) return;
    c->SetEnabled(false);
    engine::Destroy(c);
}

}  // namespace

// A piece the template lacks gets no map entry, so the later loops need no list of what the outfit
// covers: with just "Head" and "ArmFront" present, dictPartClothes has two entries. At most one
// joint per piece is noted here; ApplyToHuman looks up the rest on the piece itself.
void BaseClothes::OnCreated() {
    // 1
    dictPartClothes.clear();
    defPartJoint2Ds.clear();
    // 2-3: only the pieces the template has.
    for (const ClothesPieceName& piece : ClothesNames::kPieces)
        if (engine::Transform* t = TransformExt::FindDeep(transform(), piece.name)) dictPartClothes[piece.key] = t;
    // 4
    for (const auto& [key, piece] : dictPartClothes)
        if (engine::Joint2D* joint = piece->gameObject()->GetComponent<engine::Joint2D>()) defPartJoint2Ds[key] = joint;
}

bool BaseClothes::IsHoldingPart() {
    for (const auto& [key, piece] : dictPartClothes) {
        // An entry outlives its piece when the piece is destroyed, so the reference can be empty
        // here.
        engine::Transform* t = piece.Get();
        if (!t) continue;
        if (ClothesPartController* c = t->gameObject()->GetComponent<ClothesPartController>())
            if (c->IsHolding()) return true;
    }
    return false;
}

// A second call returns at once, so several pieces touching the human in a row dress it once.
void BaseClothes::ApplyToHuman(HumanController* human) {
    // 1
    if (isApplyToHuman || !human) return;
    // 2
    targetApply = human->transform();
    // 3
    if (GameplayMgr* world = World()) {
        // The drop comes while the pieces still have their joints and bodies, which are removed
        // further down. The two menu callbacks are optional, hence the tests.
        world->ForceDropObject();
        if (world->screen.hideMenuAction) world->screen.hideMenuAction();
        if (world->screen.hideAllMenuControll) world->screen.hideAllMenuControll();
    }
    // 4
    isApplyToHuman = true;
    // The layer has to be set while the pieces are still children of this root; after step 6.5 a
    // recursive call from here would no longer reach them.
    TransformExt::SetLayerRecursively(transform(), human->gameObject()->layer());
    // 5
    for (auto& [key, joint] : defPartJoint2Ds) RemoveNow(joint.Get());
    // 6
    for (auto it = dictPartClothes.begin(); it != dictPartClothes.end();) {
        const ClothesPartKey key = it->first;
        engine::Transform* pieceTransform = it->second.Get();
        if (!pieceTransform) {
            // erase returns the next entry, so the loop header has no increment and only the path
            // that keeps a piece advances at the end.
            it = dictPartClothes.erase(it);
            continue;
        }
        engine::GameObject* piece = pieceTransform->gameObject();
        ClothesPartController* controller = piece->GetComponent<ClothesPartController>();
        // 6.2: the human may have lost that limb (torn off and gone): the piece is dropped.
        engine::Transform* partTransform = human->GetPart(key);
        BaseBodyPartController* part =
            partTransform ? partTransform->gameObject()->GetComponent<BaseBodyPartController>() : nullptr;
        if (!part || !controller) {
            engine::Log::Info(std::string("Dressing: the human has no ") + engine::ToString(key.bodyType) +
                                  (key.isFront ? " (front)" : " (back)") + " for the piece \"" + piece->name() +
                                  "\"; the piece is dropped",
                              human->gameObject());
            // Deactivating takes the piece out of play right away, without waiting for the
            // destruction.
            piece->SetActive(false);
            engine::Destroy(piece);
            it = dictPartClothes.erase(it);
            continue;
        }
        // 6.1
        controller->HideHighLight();
        if (engine::SpriteRenderer* own = piece->GetComponent<engine::SpriteRenderer>())
            if (engine::SpriteRenderer* partRenderer = part->GetComponent<engine::SpriteRenderer>()) {
                own->SetSortingLayer(partRenderer->sortingLayer());
                // One above the part: a part at order 5 puts its piece at 6.
                // HumanController::ApplyAccessories uses plus 2, so an accessory lies over the
                // clothes.
                own->SetSortingOrder(partRenderer->sortingOrder() + 1);
            }
        // 6.3
        part->ApplyArmor(controller, clothesType);
        // 6.4
        std::vector<engine::Joint2D*> joints = piece->GetComponents<engine::Joint2D>();
        // Catches joints beyond the one per piece in defPartJoint2Ds. Joints go before the body
        // they are attached to.
        for (auto j = joints.rbegin(); j != joints.rend(); ++j) RemoveNow(*j);
        if (engine::Rigidbody2D* body = piece->GetComponent<engine::Rigidbody2D>()) RemoveNow(body);
        // Keeps the controller from pointing at the body just destroyed.
        controller->mRigidbody2D = nullptr;
        // 6.5
        pieceTransform->SetParent(part->transform(), false);
        // With an identity local transform the piece takes its position, rotation and scale
        // entirely from the body part.
        pieceTransform->SetLocalScale(engine::Vec3{1, 1, 1});
        pieceTransform->SetLocalPosition(engine::Vec3{0, 0, 0});
        pieceTransform->SetLocalRotation(0);
        ++it;
    }
    // 7
    defPartJoint2Ds.clear();
}

std::optional<ParasList> BaseClothes::GetParasObject() {
    ParasList values{isApplyToHuman};
    if (isApplyToHuman)
        if (engine::Transform* target = targetApply.Get()) values.emplace_back(target->gameObject()->name());
    return values;
}

void BaseClothes::SetParasObject(const std::vector<std::string>& paras, const ModelObjectData&) {
    if (paras.empty()) {
        engine::Log::Error("An outfit's saved values are empty; it stays as it is", gameObject());
        return;
    }
    std::optional<bool> worn = engine::ParseBool(paras[0]);
    if (!worn) {
        engine::Log::Error("An outfit's saved worn flag \"" + paras[0] + "\" is not True or False; it stays as it is",
                           gameObject());
        return;
    }
    // Only the flag is written; the pieces and their joints stay as OnCreated found them.
    if (!*worn) {
        isApplyToHuman = false;
        return;
    }
    if (paras.size() < 2 || paras[1].empty()) {
        engine::Log::Error("A worn outfit's saved values name no wearer; it stays loose", gameObject());
        return;
    }
    GameplayMgr* world = World();
    // The wearer is found by name, so it must already be in the map when these values are applied.
    engine::GameObject* wearer = world ? world->GetObjectInMap(paras[1]) : nullptr;
    HumanController* human = wearer ? wearer->GetComponent<HumanController>() : nullptr;
    if (!human) {
        engine::Log::Error("A worn outfit's wearer \"" + paras[1] + "\" is no human of this map; it stays loose",
                           gameObject());
        return;
    }
    ApplyToHuman(human);
    isApplyToHuman = true;
}

TW_REGISTER_COMPONENT(BaseClothes)

}  // namespace Tumblewick
