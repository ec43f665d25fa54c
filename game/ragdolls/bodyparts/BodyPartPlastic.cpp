/*
 * Runs a body part of hard material that melts while it burns. Contacts, damage, bleeding, saws
 * and broken joints are handed to the shared HardParts functions, so the logic kept here is mostly
 * about fire. StartBurn shows the effects, starts the melt routine and passes the fire on to
 * connected parts after a delay. StopBurn ends the routine through the handle in corouBurn, and
 * isBurning keeps a second melt from starting beside the first.
 */
#include "game/ragdolls/bodyparts/BodyPartPlastic.h"
#include "game/ragdolls/bodyparts/BodyPartNames.h"
#include "game/ragdolls/human/HumanController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"

namespace Tumblewick {

void BodyPartPlastic::OnCreated() {
    BaseBodyPartController::OnCreated();
    goFireEffect = gameObject()->FindChild(BodyPartNames::kFire);
    goPlasticSmeltEffect = gameObject()->FindChild(BodyPartNames::kMolten);
    materialType = MaterialType::Plastic;
}

void BodyPartPlastic::OnContactBegin(const engine::Collision2D& collision) {
    BaseBodyPartController::OnContactBegin(collision);
    HardParts::Contact(*this, kRules, collision);
}

void BodyPartPlastic::OnJointBroken(engine::Joint2D& joint) { HardParts::JointBroken(*this, joint); }

void BodyPartPlastic::TakeDamage(float damage, engine::Vec2 point, DamageType type) {
    HardParts::TakeDamage(*this, damage, point, type);
}

void BodyPartPlastic::BleedingEffect(engine::Vec2 point, int count, float scale) {
    HardParts::Bleed(*this, kRules, point, count, scale);
}

void BodyPartPlastic::SawTrigger(engine::Vec2 point, engine::GameObject*) {
    HardParts::Saw(*this, kRules, kSawArmorDamage, point);
}

void BodyPartPlastic::StartBurn(BaseBodyPartController* source) {
    if (isBurning || IsInWater()) return;
    // Set before the fire spreads, so a neighbour that passes it back is turned away by the test
    // above.
    isBurning = true;
    if (engine::GameObject* fire = goFireEffect.Get()) fire->SetActive(true);
    if (engine::GameObject* molten = goPlasticSmeltEffect.Get()) molten->SetActive(true);
    // A picture with nothing left to melt has no routine to run.
    if (!HardParts::OpaqueTexels(*this).empty()) corouBurn = StartCoroutine(CreateBurnRoutine());
    SetHealth(currentHealth - kBurnHealthCost);
    UnFreeze();
    SpreadToConnectedLater(kSpreadBurnDelay, source,
                           [](BaseBodyPartController& next, BaseBodyPartController* from) { next.StartBurn(from); });
}

void BodyPartPlastic::StopBurn() {
    if (!isBurning) return;
    // Putting the fire out stops the melt too; the molten look stays.
    StopCoroutine(corouBurn);
    if (engine::GameObject* fire = goFireEffect.Get()) fire->SetActive(false);
    isBurning = false;
}

// Kills the human first, then erases one random texel after each wait. The list is taken once at
// the start, so a part that is lit again melts on from what is left. A list of 100 texels needs
// 100 waits of 0.2 to 0.35 seconds and costs 200 health.
engine::Routine BodyPartPlastic::CreateBurnRoutine() {
    if (HumanController* human = humanController.Get()) human->Dead();
    std::vector<IntPoint> pixelColorMainTextures = HardParts::OpaqueTexels(*this);
    for (;;) {
        co_await engine::Seconds(engine::Random::Range(kMeltMinWait, kMeltMaxWait));
        engine::Texture* texture = textureSprite.get();
        if (!texture || pixelColorMainTextures.empty()) co_return;
        SetHealth(currentHealth - kMeltHealthCost);
        const size_t index = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pixelColorMainTextures.size())));
        const IntPoint p = pixelColorMainTextures[index];
        texture->SetPixel(p.x, p.y, engine::Rgba8{0, 0, 0, 0});
        texture->Apply();
        pixelColorMainTextures.erase(pixelColorMainTextures.begin() + static_cast<std::ptrdiff_t>(index));
        if (pixelColorMainTextures.empty()) {
            gameObject()->SetActive(false);
            co_return;
        }
    }
}

TW_REGISTER_COMPONENT(BodyPartPlastic)

}  // namespace Tumblewick
