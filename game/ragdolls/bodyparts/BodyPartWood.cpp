/*
 * Turns blows, saw cuts, acid and torn joints into health loss, painted wounds and the human's
 * death, and chars wooden parts texel by texel. The HardParts functions hold the steps and read
 * their numbers from a HardPartRules table, so an override mostly hands over itself and its table.
 * They call back into the part's virtual methods, so a family's own TakeDamage or StartBurn still
 * runs. Burning belongs to the wood class: StartBurn, StopBurn and the burn routine share
 * isBurning, corouBurn and currentStageBurn.
 */
#include "game/ragdolls/bodyparts/BodyPartWood.h"
#include <algorithm>
#include "game/core/utils/GameUtils.h"
#include "game/objects/base/IObjectItem.h"
#include "game/ragdolls/bodyparts/BodyPartNames.h"
#include "game/ragdolls/clothes/ClothesPartController.h"
#include "game/ragdolls/human/HumanController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"

namespace Tumblewick {

// ------------------------------------------------------------------ shared steps

void HardParts::Contact(BaseBodyPartController& part, const HardPartRules& rules, const engine::Collision2D& collision) {
    const float impulse = GameUtils::GetCollisionImpulse(collision).Length();
    // A collision may carry no contact points, so the part's own position stands in as the place
    // of the wound.
    const engine::Vec2 point =
        collision.contactCount > 0 ? collision.GetContact(0).point : part.transform()->position().xy();
    // Both thresholds are strict. With wood's table an impulse of 60 gives 60 x 9 = 540 damage,
    // exactly 50 gives none, and 151 also kills the human outright.
    if (impulse > rules.damageImpulse) part.TakeDamage(impulse * rules.damageFactor, point, DamageType::Trigger);
    if (impulse > rules.deathImpulse)
        if (HumanController* human = part.humanController.Get()) human->Dead();
    if (!rules.lightsFromFire) return;
    // The null source marks fire that comes from outside the body, not from a neighbouring part.
    if (engine::GameObject* other = collision.gameObject.Get())
        if (IObjectItem* item = other->GetComponent<IObjectItem>(); item && item->IsFiring())
            part.StartBurn(static_cast<BaseBodyPartController*>(nullptr));
}

void HardParts::TakeDamage(BaseBodyPartController& part, float damage, engine::Vec2 point, DamageType type) {
    part.TakeDamageToHuman(damage, point, type);
}

void HardParts::JointBroken(BaseBodyPartController& part, engine::Joint2D& joint) {
    // Only the part's own hinge tears it off (a rope on the arm breaking does nothing).
    if (part.hingeJoint2d && &joint == static_cast<engine::Joint2D*>(part.hingeJoint2d.Get()))
        if (HumanController* human = part.humanController.Get()) human->Dead();
    // The qualified name bypasses virtual dispatch. A plain call would land in the override that
    // called this function and recurse without end.
    part.BaseBodyPartController::OnJointBroken(joint);
}

void HardParts::Saw(BaseBodyPartController& part, const HardPartRules& rules, float armorDamage, engine::Vec2 point) {
    // Armour with health left takes the whole cut and the part loses nothing. Missing or drained
    // armour lets the cut through to the part. The wound is painted in both cases.
    if (ClothesPartController* piece = part.armor.Get(); piece && piece->currentHealth > 0)
        piece->SetHealth(piece->currentHealth - armorDamage);
    else
        part.SetHealth(part.currentHealth - rules.sawPartDamage);
    // The integer Range leaves out its upper end, hence the + 1: wood's 3 and 5 give a radius of
    // 3, 4 or 5.
    part.ApplyEffectToTexture(point, engine::Rgba8{255, 0, 0, 30},
                              engine::Random::Range(rules.sawMinRadius, rules.sawMaxRadius + 1), 1);
}

int HardParts::BleedRadius(const HardPartRules& rules, int count) {
    // A count of 9 gives radius 5 with wood's limits of 2 and 5, and a count of 1 gives 2. With
    // halfCountRadius set, 9 gives 4 and the limits are not read.
    return rules.halfCountRadius ? count / 2 : std::clamp(count, rules.bleedMinRadius, rules.bleedMaxRadius);
}

void HardParts::Bleed(BaseBodyPartController& part, const HardPartRules& rules, engine::Vec2 point, int count,
                      float scale) {
    part.BaseBodyPartController::BleedingEffect(point, count, scale);
    // The wound grows more opaque with scale: 0 gives alpha 30, 0.5 gives 115 and 1 gives 200.
    const auto a = static_cast<uint8_t>(engine::Mathf::Lerp(30, 200, scale));
    part.ApplyEffectToTexture(point, engine::Rgba8{255, 0, 0, a}, BleedRadius(rules, count), 1);
}

void HardParts::InjectAcid(BaseBodyPartController& part, engine::Vec3 point, float deathDelay) {
    // A part whose picture is already gone has nothing to erode, so the acid neither starts an
    // infection nor sets the death timer.
    if (part.IsTextureEmpty()) return;
    const int id = BaseBodyPartController::NewSpreadIdentifier(part.sourceInjectAcids);
    // The callback runs later, when the part may have been destroyed, so it holds a Ref and tests
    // it instead of keeping the raw reference.
    engine::Ref<BaseBodyPartController> self(&part);
    part.StartErodeInfection(part.GetWorldPosInMatrix(point.xy()), id, [self] {
        if (BaseBodyPartController* p = self.Get())
            if (engine::Collider2D* c = p->defCollider2D.Get()) c->SetEnabled(false);
    });
    HumanController* human = part.humanController.Get();
    // Death runs on its own timer and does not wait for the erosion to end. A human already dead
    // gets no second call.
    if (human && !human->isDied) {
        engine::Ref<HumanController> ref(human);
        engine::Tweens::DelayedCall(deathDelay, [ref] {
            if (HumanController* h = ref.Get()) h->Dead();
        }, human->gameObject());
    }
}

// The list is a snapshot of the picture at the time of the call, and it is empty when the part has
// no texture. StartBurn uses it as a test, the burn routine as its work list.
std::vector<IntPoint> HardParts::OpaqueTexels(const BaseBodyPartController& part) {
    std::vector<IntPoint> out;
    if (const engine::Texture* texture = part.textureSprite.get())
        for (int x = 0; x < part.texWidth; ++x)
            for (int y = 0; y < part.texHeight; ++y)
                if (texture->GetPixel(x, y).a > 0) out.push_back({x, y});
    return out;
}

// ------------------------------------------------------------------ wood

void BodyPartWood::OnCreated() {
    BaseBodyPartController::OnCreated();
    // Later uses of this reference test it first, so a part without the flame child still chars
    // and loses health.
    goFireEffect = gameObject()->FindChild(BodyPartNames::kFire);
    materialType = MaterialType::Wood;
}

void BodyPartWood::OnContactBegin(const engine::Collision2D& collision) {
    BaseBodyPartController::OnContactBegin(collision);
    HardParts::Contact(*this, kRules, collision);
}

void BodyPartWood::OnJointBroken(engine::Joint2D& joint) { HardParts::JointBroken(*this, joint); }

void BodyPartWood::TakeDamage(float damage, engine::Vec2 point, DamageType type) {
    HardParts::TakeDamage(*this, damage, point, type);
}

void BodyPartWood::BleedingEffect(engine::Vec2 point, int count, float scale) {
    HardParts::Bleed(*this, kRules, point, count, scale);
}

void BodyPartWood::SawTrigger(engine::Vec2 point, engine::GameObject*) {
    HardParts::Saw(*this, kRules, kSawArmorDamage, point);
}

void BodyPartWood::StartBurn(BaseBodyPartController* source) {
    // This guard also ends the spread between neighbours: a part that is already alight refuses
    // fire handed back to it.
    if (isBurning || IsInWater()) return;
    isBurning = true;
    if (engine::GameObject* fire = goFireEffect.Get()) {
        // The end of an earlier burn may have shrunk the flame to nothing, so its full size is
        // restored before it is shown.
        fire->transform()->SetLocalScale(engine::Vec3{1, 1, 1});
        fire->SetActive(true);
    }
    // A picture with nothing left to char has no routine to run.
    if (!HardParts::OpaqueTexels(*this).empty()) corouBurn = StartCoroutine(CreateBurnRoutine());
    SetHealth(currentHealth - kBurnHealthCost);
    UnFreeze();
    SpreadToConnectedLater(kSpreadBurnDelay, source,
                           [](BaseBodyPartController& next, BaseBodyPartController* from) { next.StartBurn(from); });
}

void BodyPartWood::StopBurn() {
    if (!isBurning) return;
    // Texels already charred and currentStageBurn stay as they are, so a part relit after reaching
    // the black stage goes on in black.
    StopCoroutine(corouBurn);
    HideFireEffect();
    isBurning = false;
}

void BodyPartWood::HideFireEffect() {
    if (engine::GameObject* fire = goFireEffect.Get()) fire->SetActive(false);
}

void BodyPartWood::DisableCollider() {
    if (engine::Collider2D* c = defCollider2D.Get()) c->SetEnabled(false);
}

void BodyPartWood::InjectAcid(engine::Vec3 point) { HardParts::InjectAcid(*this, point, kAcidDeathDelay); }

engine::Routine BodyPartWood::CreateBurnRoutine() {
    std::vector<IntPoint> pixelColorMainTextures = HardParts::OpaqueTexels(*this);
    // The first list shrinks as texels are painted, while this copy stays whole to refill it for
    // the second stage.
    std::vector<IntPoint> pixelColorOrigin = pixelColorMainTextures;
    int cntPixelChange = 0;
    const float percentToNextStage = 0.8f;
    if (HumanController* human = humanController.Get()) human->Dead();
    // At least 1, so the division below stays defined if the picture has been emptied before the
    // routine lists its texels.
    const float total = static_cast<float>(std::max<size_t>(pixelColorOrigin.size(), 1));
    for (;;) {
        co_await engine::Seconds(engine::Random::Range(0.1f, 0.2f));
        // The texture is fetched again after each wait, because it may have gone in the meantime.
        engine::Texture* texture = textureSprite.get();
        if (!texture) co_return;
        const int stage = std::clamp(currentStageBurn, 0, 1);
        if (!pixelColorMainTextures.empty()) {
            const size_t index =
                static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pixelColorMainTextures.size())));
            const IntPoint p = pixelColorMainTextures[index];
            texture->SetPixel(p.x, p.y, colorBurnFrequency[static_cast<size_t>(stage)]);
            texture->Apply();
            ++cntPixelChange;
            // Removing the painted texel keeps it from being drawn twice in one stage, so each
            // round makes progress.
            pixelColorMainTextures.erase(pixelColorMainTextures.begin() + static_cast<std::ptrdiff_t>(index));
        }
        if (stage < 1) {
            // The grey stage ends once more than 80 percent is painted, the black one only when
            // the list is empty. With 10 texels, 8 / 10 is not enough and the ninth moves on; all
            // 10 then turn black, 19 rounds in total at 0.1 to 0.2 seconds each.
            if (static_cast<float>(cntPixelChange) / total > percentToNextStage) {
                ++currentStageBurn;
                cntPixelChange = 0;
                pixelColorMainTextures = pixelColorOrigin;
            }
            continue;
        }
        if (pixelColorMainTextures.empty()) {
            if (engine::GameObject* fire = goFireEffect.Get()) {
                engine::Ref<BodyPartWood> self(this);
                // The flame shrinks over half a second and is switched off only afterwards.
                // isBurning is left set here, so StartBurn keeps refusing until StopBurn clears
                // it.
                engine::Tweens::ScaleLocal(fire->transform(), engine::Vec3{0, 0, 1}, 0.5f)
                    .SetEase(engine::Ease::Linear)
                    .OnComplete([self] {
                        if (BodyPartWood* part = self.Get()) part->HideFireEffect();
                    });
            }
            pixelColorOrigin.clear();
            co_return;
        }
    }
}

TW_REGISTER_COMPONENT(BodyPartWood)

}  // namespace Tumblewick
