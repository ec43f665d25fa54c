// What a human wears, the seat it sits on, its side, its saved values and mob records.
#include <cmath>
#include "game/core/assets/SpriteMgr.h"
#include "game/core/data/DataMobHuman.h"
#include "game/core/utils/GameLayers.h"
#include "game/objects/base/BaseObjectController.h"
#include "game/ragdolls/IAccessory.h"
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "game/ragdolls/human/HumanController.h"
#include "game/ragdolls/human/HumanInternal.h"
#include "game/tools/ParachuteController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/serial/Enum.h"
#include "engine/serial/Number.h"

namespace Tumblewick {

using namespace HumanDetail;

namespace {

// The seat joint breaks at this many times the character's mass.
constexpr float kSeatBreakPerMass = 400;
// The number of saved values.
constexpr size_t kParasCount = 3;
// The side follows the three values, then the head's own values (the root object is also the head
// part, and one record keeps one list).
constexpr size_t kParasWithSide = kParasCount + 1;

}  // namespace

// ------------------------------------------------------------------ accessories

bool HumanController::ApplyAccessories(engine::GameObject* accessory, engine::GameObject* bodyPart,
                                       engine::Vec2 offset) {
    // A body part carries one accessory at a time. False means that nothing was changed on the
    // accessory: an argument was null or the part already has a live one.
    if (!accessory || !bodyPart) return false;
    const engine::Ref<engine::GameObject> key(bodyPart);
    // An entry whose accessory has been destroyed still has its key but an empty reference;
    // removing it frees the part for a new accessory.
    if (dictAccessoriesBody.ContainsKey(key) && !dictAccessoriesBody[key]) dictAccessoriesBody.Remove(key);
    if (dictAccessoriesBody.ContainsKey(key)) return false;
    if (auto* sprite = accessory->GetComponent<engine::SpriteRenderer>())
        if (auto* partSprite = bodyPart->GetComponent<engine::SpriteRenderer>()) {
            sprite->SetSortingLayer(partSprite->sortingLayer());
            // Two above the part leaves room for a clothes piece, which BaseClothes puts one
            // above: part 5, clothes 6, accessory 7.
            sprite->SetSortingOrder(partSprite->sortingOrder() + 2);
        }
    if (GameplayMgr* world = World()) {
        // Runs only after the checks, so a refused accessory does not interrupt what the player is
        // holding, and before the accessory loses its body.
        world->ForceDropObject();
        if (world->screen.hideMenuAction) world->screen.hideMenuAction();
        if (world->screen.hideAllMenuControll) world->screen.hideAllMenuControll();
    }
    accessory->SetLayerRecursively(gameObject()->layer());
    dictAccessoriesBody.Set(key, engine::Ref<engine::GameObject>(accessory));
    if (auto* body = accessory->GetComponent<engine::Rigidbody2D>()) {
        // Disabled first so that it stops simulating now rather than when the destruction takes
        // effect. Without a body the accessory simply follows the part as its child.
        body->SetEnabled(false);
        engine::Destroy(body);
    }
    accessory->SetParent(bodyPart, false);
    engine::Transform* t = accessory->transform();
    // Set after SetParent, so these values and the offset are in the body part's space: the offset
    // turns and scales with the part.
    t->SetLocalScale(engine::Vec3{1, 1, 1});
    t->SetLocalRotation(0);
    t->SetLocalPosition(engine::Vec3{offset.x, offset.y, 0});
    return true;
}

bool HumanController::PickAccessoryNearest(float radius) {
    engine::Transform* lower = trLowerBody.Get();
    if (!lower) return false;
    const auto nearest = NearestInReach(gameObject(), lower->position().xy(), transform()->position().xy(), radius,
                                        [](const engine::RaycastHit2D&, engine::GameObject* object) {
                                            // Objects without an IAccessory yield null here, which
                                            // keeps them from being the result.
                                            return object->GetComponent<IAccessory>();
                                        });
    IAccessory* best = nearest.found;
    engine::GameObject* bestObject = nearest.object;
    if (!best) return false;
    const BodyPartType kind = best->TargetBodyPartApply();
    // Looks for the first part of the wanted kind without a live accessory: if the front hand is
    // taken, the loop goes on to the back hand. When all of them are taken the method returns
    // false and does not try the next nearest accessory.
    for (auto& ref : bodyParts) {
        BaseBodyPartController* part = ref.Get();
        if (!part || part->bodyType != kind) continue;
        const engine::Ref<engine::GameObject> key(part->gameObject());
        if (dictAccessoriesBody.ContainsKey(key) && dictAccessoriesBody[key]) continue;
        best->ApplyAccessoryToHuman(bestObject, part->gameObject());
        return true;
    }
    return false;
}

void HumanController::CheckActiveParachute() {
    if (_isOnGround) {
        // On the ground the parachute is shut on every call, with no delay.
        if (ParachuteController* parachute = FirstAccessoryWith<ParachuteController>()) parachute->Deactive();
        return;
    }
    // In the air the last state change must be more than kParachuteDelay ago, so a short hop opens
    // nothing. The time test comes before the accessory lookup, which it spares in that case.
    if (static_cast<float>(engine::Time::time()) - lastTimeChangeState <= kParachuteDelay) return;
    ParachuteController* parachute = FirstAccessoryWith<ParachuteController>();
    // Being held by the player only prevents opening; a parachute that is already open is not
    // closed here.
    if (parachute && !_isOnGround && !isPlayerHolding) parachute->Active();
}

// ------------------------------------------------------------------ seats

void HumanController::ApplyToChair(engine::Rigidbody2D* seat, engine::Transform* seatPoint, float scale) {
    // The flag makes a second call do nothing while the human is seated, so it gets neither
    // another joint nor another change of scale.
    if (isConnectedChair || !seat || !seatPoint) return;
    KillStandLoops();
    const float headDefault = DefaultForce(BodyPartType::Head);
    // The head and both feet lose their constant force, then the head alone gets a reduced one
    // back: a third of its default while the human is moved, half once it is seated. A default of
    // 30 gives 10, then 15.
    for (PartKey key : {kHead, kFootFront, kFootBack}) ClearConstantForce(GetConstantForce(key));
    if (engine::ConstantForce2D* head = GetConstantForce(kHead)) head->SetForce({0, headDefault / 3});
    isConnectedChair = true;
    // The seat's world scale times the given factor: a seat at 1.5 with factor 0.8 makes the human
    // 1.2.
    transform()->SetLocalScale(seat->transform()->lossyScale() * scale);
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        // The same pose is written to the body and to the transform, so physics and scene agree
        // before the joint is made.
        body->SetRotation(seat->rotation());
        body->SetPosition(seatPoint->position().xy());
    }
    transform()->SetRotation(seat->rotation());
    transform()->SetPosition(seatPoint->position().xy());
    if (engine::Transform* lower = GetPart(kLowerBody)) {
        engine::Ref<engine::FixedJoint2D> joint = engine::Joint2D::Connect<engine::FixedJoint2D>(lower->gameObject(), seat);
        if (engine::FixedJoint2D* j = joint.Get()) {
            // Must be off before the connected anchor is set, or the engine would work out its own
            // and override it.
            j->SetAutoConfigureConnectedAnchor(false);
            j->SetAnchor({0, 0});
            // The connected anchor is in the seat body's space, so seatPoint has to be a direct
            // child of the seat for its local position to fit.
            j->SetConnectedAnchor(seatPoint->localPosition().xy());
            // Heavier characters get a stronger hold: a total mass of 5 gives a limit of 2000,
            // used for both force and torque.
            const float limit = TotalMass(characterType) * kSeatBreakPerMass;
            j->SetBreakForce(limit);
            j->SetBreakTorque(limit);
        }
    }
    if (engine::ConstantForce2D* head = GetConstantForce(kHead)) head->SetForce({0, headDefault * 0.5f});
}

// ------------------------------------------------------------------ side

void HumanController::ChangeTeam(TeamType team) {
    // Stored before anything can return early, so the side holds even when no layer is found for
    // it.
    currentTeam = team;
    engine::GameObject* weapon = holdingWeapon.Get();
    engine::SpriteRenderer* flag = spriteTeamFlag.Get();
    if (team == TeamType::None) {
        if (flag) flag->gameObject()->SetActive(false);
        // Without a side the human goes back to initLayer, and a held weapon takes that same
        // layer.
        gameObject()->SetLayerRecursively(initLayer);
        if (weapon) weapon->SetLayerRecursively(initLayer);
        return;
    }
    if (flag) {
        // Without a sprite manager the flag keeps its present picture but is still shown below.
        if (GameMgr* game = Game(); game && game->spriteMgr) flag->SetSprite(game->spriteMgr->GetSprite(EnumKey(team)));
        flag->gameObject()->SetActive(true);
    }
    const size_t side = static_cast<size_t>(team);
    // The side's number is the index into the layer table, so it is checked against the table's
    // size before use; a side past the end keeps the current layers.
    if (side >= GameLayers::layerTeamHuman.size()) return;
    const int layer = GameLayers::layerTeamHuman[side];
    // A negative entry means that there is no layer for the side. The human and the weapon then
    // keep their layers, although the side and the flag have already changed.
    if (layer < 0) {
        engine::Log::Warning("ChangeTeam: the layer table has no layer for " + engine::ToString(team), gameObject());
        return;
    }
    // The same side layer holds the side's humans and their weapons.
    gameObject()->SetLayerRecursively(layer);
    // The weapon gets its own call, so it follows the side whether or not it hangs under the
    // human.
    if (weapon) weapon->SetLayerRecursively(layer);
}

// ------------------------------------------------------------------ saved values

std::optional<ParasList> HumanController::GetParasObject() {
    engine::GameObject* weapon = holdingWeapon.Get();
    ParasList list;
    list.emplace_back(isHoldWeapon);
    // An empty name still takes its place in the list, because SetParasObject reads by position: 0
    // the hold flag, 1 the weapon, 2 the dead flag, 3 the side, 4 onward the head's values.
    list.emplace_back(weapon ? weapon->name() : std::string());
    list.emplace_back(isDied);
    list.emplace_back(std::string(engine::ToString(currentTeam)));
    if (BaseBodyPartController* head = GetComponent<BaseBodyPartController>())
        if (std::optional<ParasList> own = head->GetParasObject()) list.insert(list.end(), own->begin(), own->end());
    return list;
}

// The human's own values are all parsed before any is applied, so a bad flag or side leaves the
// human untouched. Three values are enough; a fourth is the side, and any further ones go to the
// head: from a list of six, the head receives the last two.
void HumanController::SetParasObject(const std::vector<std::string>& paras, const ModelObjectData& record) {
    if (paras.size() < kParasCount) {
        engine::Log::Warning("Human " + gameObject()->name() + ": " + std::to_string(paras.size()) +
                                 " saved values where 3 are needed; none applied",
                             gameObject());
        return;
    }
    const std::optional<bool> hold = engine::ParseBool(paras[0]);
    const std::optional<bool> dead = engine::ParseBool(paras[2]);
    if (!hold || !dead) {
        engine::Log::Warning("Human " + gameObject()->name() + ": saved values \"" + paras[0] + "\", \"" + paras[2] +
                                 "\" are not True or False; none applied",
                             gameObject());
        return;
    }
    // Stays empty for a list of three values, and then the current side is left alone.
    std::optional<TeamType> team;
    if (paras.size() > kParasCount) {
        team = engine::ParseEnum<TeamType>(paras[kParasCount]);
        if (!team) {
            engine::Log::Warning("Human " + gameObject()->name() + ": saved side \"" + paras[kParasCount] +
                                     "\" is no side; none applied",
                                 gameObject());
            return;
        }
    }
    if (*hold) {
        engine::GameObject* weapon = nullptr;
        // The weapon is looked up by name, so it has to be in the map before the human's values
        // are applied. If it is not found or has no body, the rest of the values still apply.
        if (GameplayMgr* world = World()) weapon = world->GetObjectInMap(paras[1]);
        if (engine::Rigidbody2D* body = weapon ? weapon->GetComponent<engine::Rigidbody2D>() : nullptr)
            HoldWeapon(body);
        else
            engine::Log::Warning("Human " + gameObject()->name() + ": no map object \"" + paras[1] +
                                     "\" to hold; the human holds nothing",
                                 gameObject());
    }
    // Comes after the weapon is taken up, because ChangeTeam also moves the held weapon to the
    // side's layer.
    if (team) ChangeTeam(*team);
    if (*dead) Dead();
    // The head's values; the head part checks them itself and applies nothing from a bad list.
    if (paras.size() > kParasWithSide)
        if (BaseBodyPartController* head = GetComponent<BaseBodyPartController>())
            head->SetParasObject(std::vector<std::string>(paras.begin() + kParasWithSide, paras.end()), record);
}

// ------------------------------------------------------------------ mob records

void HumanController::ApplyMobData(std::shared_ptr<DataMobFile> record) {
    // A null record is ignored silently, while a record of another kind is logged; neither changes
    // the human.
    auto human = std::dynamic_pointer_cast<DataMobHuman>(record);
    if (!human) {
        if (record) engine::Log::Warning("ApplyMobData: the record is not a human's; nothing applied", gameObject());
        return;
    }
    for (const DataModPart& part : human->parts) {
        engine::Log::Info("ApplyMobData: part " + engine::ToString(part.bodyType) +
                              (part.isFront ? " front" : " back"),
                          gameObject());
        const PartKey key{part.bodyType, part.isFront};
        // A part the human does not know, or no longer has, is skipped, and the remaining parts
        // still get their data. The log line above is written for skipped parts too.
        if (!dictConstantForceParts.contains(key)) continue;
        if (BaseBodyPartController* target = GetBodyPart(key)) target->ApplyModData(part);
    }
}

}  // namespace Tumblewick
