/*
 * Gives a body part its wounds, blood, fire, ice, acid and revival, and handles its tearing off
 * when the hinge breaks. The effects meet in shared state: the texels of textureSprite, the part's
 * health, and the human, who is told to die when certain limits are crossed. Fire and ice exclude
 * each other, since StartBurn thaws the part and Freeze puts the fire out. Both spread to
 * connected parts after a delay, and isBurning and isFreeze turn away a spread that comes back.
 * OnCreated has to run first, as it finds the fire and bone children the later effects use.
 */
#include "game/ragdolls/bodyparts/BodyPartTomato.h"
#include <algorithm>
#include <cmath>
#include "game/core/assets/PrefabKey.h"
#include "game/core/assets/PrefabMgr.h"
#include "game/core/data/EnumKey.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/utils/GameUtils.h"
#include "game/objects/base/IObjectItem.h"
#include "game/ragdolls/bodyparts/BodyPartNames.h"
#include "game/ragdolls/clothes/ClothesPartController.h"
#include "game/ragdolls/human/HumanController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/FrictionJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

namespace Tumblewick {
namespace {

// Children that are body parts themselves are skipped together with all below them; otherwise an
// upper limb lacking its own effect would take the one of the limb under it. Gives null when
// nothing is found.
engine::GameObject* FindEffectChild(engine::GameObject* part, const char* name) {
    if (engine::GameObject* direct = part->FindChild(name)) return direct;
    // A part's own effect children come before those of the parts below it.
    for (engine::GameObject* child : part->children())
        if (!child->GetComponent<BaseBodyPartController>())
            if (engine::GameObject* deep = child->FindDescendant(name)) return deep;
    return nullptr;
}

engine::GameObject* Prefab(PrefabKey key) {
    GameMgr* game = GameMgr::instance;
    return game && game->prefabMgr ? game->prefabMgr->GetPrefab(EnumKey(key)) : nullptr;
}

engine::Rgba8 LerpRgba(engine::Rgba8 a, engine::Rgba8 b, float t) {
    auto mix = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

}  // namespace

void BodyPartTomato::OnCreated() {
    BaseBodyPartController::OnCreated();
    goFireEffect = FindEffectChild(gameObject(), BodyPartNames::kFire);
    if (engine::GameObject* bone = FindEffectChild(gameObject(), BodyPartNames::kBone))
        spriteBone = bone->GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* bone = spriteBone.Get(); bone && bone->sprite()) {
        // The pivot and scale are read from the old sprite while the new one is being built,
        // before SetSprite replaces it. Keeping both leaves the bone where it was drawn.
        const auto& source = bone->sprite();
        textureBone = GameUtils::TextureFromSprite(*source);
        if (textureBone)
            bone->SetSprite(std::make_shared<engine::Sprite>(
                textureBone,
                engine::Rect{0, 0, static_cast<float>(textureBone->width()), static_cast<float>(textureBone->height())},
                source->pivotNormalized(), source->pixelsPerUnit()));
    } else if (IsZombie()) {
        engine::Log::Error("Zombie body part: the bone picture child is missing", gameObject());
    }
    if (spriteOrigin) textureOrigin = GameUtils::TextureFromSprite(*spriteOrigin);
    materialType = MaterialType::Meat;
}

void BodyPartTomato::OnStarted() {
    BaseBodyPartController::OnStarted();
    if (!spriteFreeze) CreateFreezeOverlay();
}

// Only metal clothing prevents piercing. The material alone decides, not the health the piece has
// left.
bool BodyPartTomato::IsCanPierce() {
    ClothesPartController* piece = armor.Get();
    return !(piece && piece->GetMaterialObject() == MaterialType::Metal);
}

// ------------------------------------------------------------------ damage

void BodyPartTomato::OnContactBegin(const engine::Collision2D& collision) {
    BaseBodyPartController::OnContactBegin(collision);
    const float impulse = GameUtils::GetCollisionImpulse(collision).Length();
    const engine::Vec2 point = collision.contactCount > 0 ? collision.GetContact(0).point : transform()->position().xy();
    ContactDamage(impulse, point);
    if (engine::GameObject* other = collision.gameObject.Get())
        if (IObjectItem* item = other->GetComponent<IObjectItem>(); item && item->IsFiring())
            StartBurn(static_cast<BaseBodyPartController*>(nullptr));
}

// The impulse is used directly as damage. The base TakeDamage is called instead of this class's
// own, so the human's loss is handled here: a bare part passes the whole impulse on to the human,
// a covered one passes nothing on in this step.
void BodyPartTomato::ContactDamage(float impulse, engine::Vec2 point) {
    if (impulse > kContactDamageImpulse) {
        // Whether the armour covered the part is decided before it takes the hit.
        const bool covered = IsArmorCovering();
        BaseBodyPartController::TakeDamage(impulse, point, DamageType::Trigger);
        if (!covered)
            if (HumanController* human = humanController.Get()) human->Health(human->Health() - impulse);
    }
    // A separate limit, tested whether or not armour covered the part. The wound of radius 7 at
    // strength 0.8 gets an erased core of radius 3.
    if (impulse > kContactDeathImpulse) {
        if (HumanController* human = humanController.Get()) human->Dead();
        ApplyEffectToTexture(point, kWoundColorContact, 7, 0.8f);
    }
}

void BodyPartTomato::TakeDamage(float damage, engine::Vec2 point, DamageType type) {
    HumanController* human = TakeDamageToHuman(damage, point, type);
    // The ratio is this part's own, read after the hit, so one ruined part is enough to kill the
    // human.
    if (human && HealthRatio() < kDeathHealthRatio) human->Dead();
}

// A piece of clothing with health left takes the whole cost and the part none; the wound is
// painted either way. The 1 added to the radius makes the maximum reachable, as integer ranges
// leave out their upper end.
void BodyPartTomato::SawTrigger(engine::Vec2 point, engine::GameObject*) {
    if (ClothesPartController* piece = armor.Get(); piece && piece->currentHealth > 0)
        piece->SetHealth(piece->currentHealth - kSawArmorDamage);
    else
        SetHealth(currentHealth - kSawPartDamage);
    ApplyEffectToTexture(point, kWoundColorSaw, engine::Random::Range(SawMinRadius(), SawMaxRadius() + 1), 0.9f);
}

// ------------------------------------------------------------------ wounds and blood

void BodyPartTomato::BleedingEffect(engine::Vec2 point, int count, float scale) {
    // A covered part does not bleed at all. Otherwise count serves as the wound's radius and scale
    // as its strength, and a frozen part gets the wound but no attached blood effect.
    if (IsArmorCovering()) return;
    BaseBodyPartController::BleedingEffect(point, count, scale);
    // A stronger wound gets more opaque blood: a scale of 0.8 gives an alpha of 30 + 170 * 0.8 =
    // 166.
    const auto a = static_cast<uint8_t>(engine::Mathf::Lerp(30, 200, scale));
    ApplyEffectToTexture(point, engine::Rgba8{200, 0, 5, a}, count, scale);
    if (!isFreeze) SpawnBloodEffectAtPos(point);
    if (!BleedsIntoWorld()) return;
    GameMgr* game = GameMgr::instance;
    engine::GameObject* prefab = game && game->prefabMgr ? game->prefabMgr->GetRandomBloodPrefab() : nullptr;
    if (!prefab) return;
    if (engine::GameObject* splash =
            ObjectPool::Spawn(prefab, engine::Vec3{point.x, point.y, 0}, static_cast<float>(engine::Random::Range(0, 360)))) {
        const float s = engine::Random::Range(0.6f, 1.0f);
        splash->transform()->SetLocalScale(engine::Vec3{s, s, s});
    }
}

void BodyPartTomato::SpawnBloodEffectAtPos(engine::Vec2 point) {
    if (IsTextureEmpty()) return;
    const engine::Vec2 local = WorldToLocal(point);
    // Dead references go first, so that the count is right and a chosen entry can be used without
    // a check. At the limit an existing effect is moved to the new wound and nothing is spawned.
    std::erase_if(poolBloods, [](const auto& r) { return !r; });
    if (static_cast<int>(poolBloods.size()) >= kMaxBloodEffects) {
        engine::Ref<engine::GameObject> chosen = poolBloods[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(poolBloods.size())))];
        chosen->transform()->SetLocalPosition(engine::Vec3{local.x, local.y, 0});
        poolBloods.push_back(chosen);
        return;
    }
    engine::GameObject* prefab = Prefab(PrefabKey::BloodEffect);
    if (!prefab) return;
    if (engine::GameObject* blood = ObjectPool::SpawnUnder(prefab, transform())) {
        blood->transform()->SetLocalPosition(engine::Vec3{local.x, local.y, 0});
        poolBloods.push_back(blood);
    }
}

void BodyPartTomato::SetBloodsActive(bool on) {
    for (const auto& r : poolBloods)
        if (engine::GameObject* blood = r.Get()) blood->SetActive(on);
}

void BodyPartTomato::ApplyEffectToTexture(engine::Vec2 point, engine::Rgba8 color, int radius, float strength) {
    BaseBodyPartController::ApplyEffectToTexture(point, color, radius, strength);
    ClearFreezeOverlayHoles();
}

// ------------------------------------------------------------------ fire

void BodyPartTomato::StartBurn(BaseBodyPartController* source) {
    if (isBurning || IsInWater()) return;
    isBurning = true;
    // An empty picture shows no flames and runs no burn routine, but the part still loses health
    // and passes the fire on.
    if (!IsTextureEmpty()) {
        if (engine::GameObject* fire = goFireEffect.Get()) {
            // An earlier burn may have left the flames shrunk to nothing, as CreateBurnRoutine
            // scales them down when it finishes.
            fire->transform()->SetLocalScale(engine::Vec3{1, 1, 1});
            fire->SetActive(true);
        }
        corouBurn = StartCoroutine(CreateBurnRoutine());
        StopAllCorouRevive();
    }
    SetHealth(currentHealth - kBurnHealthCost);
    UnFreeze();
    SpreadToConnectedLater(kSpreadBurnDelay, source,
                           [](BaseBodyPartController& next, BaseBodyPartController* from) { next.StartBurn(from); });
}

void BodyPartTomato::StopBurn() {
    if (!isBurning) return;
    StopCoroutine(corouBurn);
    if (engine::GameObject* fire = goFireEffect.Get()) fire->SetActive(false);
    isBurning = false;
}

void BodyPartTomato::HideFireEffect() {
    if (engine::GameObject* fire = goFireEffect.Get()) fire->SetActive(false);
}

// Chars the picture in four stages. After each wait one random texel is tinted and taken out of
// the list, so it is not picked again in that stage. Stages 0 to 2 end once more than 80 percent
// of the texels are done, which for 100 texels is at the 81st, and the list is refilled; stage 3
// runs until the list is empty. isBurning stays set at the end, so the part cannot be lit again
// until StopBurn clears it.
engine::Routine BodyPartTomato::CreateBurnRoutine() {
    std::vector<IntPoint> pixelColorMainTextures, pixelColorOrigin;
    int cntPixelChange = 0;
    const float percentToNextStage = 0.8f;
    if (engine::Texture* texture = textureSprite.get())
        for (int x = 0; x < texWidth; ++x)
            for (int y = 0; y < texHeight; ++y)
                if (texture->GetPixel(x, y).a > 0) pixelColorMainTextures.push_back({x, y});
    pixelColorOrigin = pixelColorMainTextures;
    if (DiesAtBurnStart())
        if (HumanController* human = humanController.Get()) human->Dead();
    const float total = static_cast<float>(std::max<size_t>(pixelColorOrigin.size(), 1));
    for (;;) {
        co_await engine::Seconds(engine::Random::Range(0.1f, 0.2f));
        engine::Texture* texture = textureSprite.get();
        if (!texture || pixelColorMainTextures.empty()) co_return;
        const int stage = std::clamp(currentStageBurn, 0, 3);
        const size_t index = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pixelColorMainTextures.size())));
        const IntPoint p = pixelColorMainTextures[index];
        texture->SetPixel(p.x, p.y, LerpRgba(texture->GetPixel(p.x, p.y), colorBurnFrequency[static_cast<size_t>(stage)],
                                             alphaColorBurnLerp[static_cast<size_t>(stage)]));
        texture->Apply();
        ++cntPixelChange;
        pixelColorMainTextures.erase(pixelColorMainTextures.begin() + static_cast<std::ptrdiff_t>(index));
        if (stage < 3) {
            if (static_cast<float>(cntPixelChange) / total > percentToNextStage) {
                ++currentStageBurn;
                cntPixelChange = 0;
                pixelColorMainTextures = pixelColorOrigin;
                // The bone blackens in step with the picture: 0.25, 0.5 and 0.75 of the way on
                // entering stages 1, 2 and 3.
                if (engine::SpriteRenderer* bone = spriteBone.Get())
                    bone->SetColor(engine::Color::Lerp(engine::Color::White(), engine::Color{0, 0, 0, 1},
                                                       static_cast<float>(currentStageBurn) / 4));
            }
            continue;
        }
        // Continues from 0.75 without a jump and reaches 0.95 with the last texel, so the bone
        // does not turn fully black.
        if (engine::SpriteRenderer* bone = spriteBone.Get())
            bone->SetColor(engine::Color::Lerp(engine::Color::White(), engine::Color{0, 0, 0, 1},
                                               static_cast<float>(cntPixelChange) * 0.2f / total + 0.75f));
        if (pixelColorMainTextures.empty()) {
            if (engine::GameObject* fire = goFireEffect.Get()) {
                // The part may be gone before the flames have shrunk, so the callback tests a
                // reference instead of using a raw pointer.
                engine::Ref<BodyPartTomato> self(this);
                engine::Tweens::ScaleLocal(fire->transform(), engine::Vec3{0, 0, 1}, 0.5f)
                    .SetEase(engine::Ease::Linear)
                    .OnComplete([self] {
                        if (BodyPartTomato* part = self.Get()) part->HideFireEffect();
                    });
            }
            pixelColorOrigin.clear();
            SetBloodsActive(false);
            if (!DiesAtBurnStart())
                if (HumanController* human = humanController.Get()) human->Dead();
            co_return;
        }
    }
}

// ------------------------------------------------------------------ ice

void BodyPartTomato::CreateFreezeOverlay() {
    if (!mSprite) return;
    std::shared_ptr<engine::Texture> pattern = engine::Resources::Load<engine::Texture>(BodyPartNames::kIcePatternTexture);
    if (!pattern) {
        engine::Log::Warning("Body part: the ice pattern picture is missing; no freeze overlay", gameObject());
        return;
    }
    engine::GameObject* child = engine::CreateObject(BodyPartNames::kIce, gameObject());
    child->SetLayer(gameObject()->layer());
    engine::Transform* t = child->transform();
    t->SetLocalRotation(0);
    t->SetLocalPosition(engine::Vec3{0, 0, 0});
    // The filled sprite is made kFreezeOverlayScale times larger along each side at the same
    // pixels per unit, so the child is shrunk by that factor to fit the limb. A factor of 4 would
    // need a scale of 0.25.
    const float s = 1.0f / static_cast<float>(kFreezeOverlayScale);
    t->SetLocalScale(engine::Vec3{s, s, s});
    auto* r = child->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(GameUtils::FillSpriteWithTexture(*mSprite, *pattern, kFreezeOverlayScale, mSprite->pixelsPerUnit()));
    r->SetColor32(kFreezeColor);
    if (engine::SpriteRenderer* own = pictureRenderer.Get()) {
        r->SetSortingLayer(own->sortingLayer());
        r->SetSortingOrder(own->sortingOrder() + 1);
    }
    child->SetActive(false);
    spriteFreeze = r;
}

void BodyPartTomato::HideFreezeOverlay() {
    if (engine::SpriteRenderer* r = spriteFreeze.Get()) r->gameObject()->SetActive(false);
}

// Each picture texel matches a square block of the overlay: with a factor of 4, texel (2, 3) owns
// overlay texels 8 to 11 in x and 12 to 15 in y. Blocks over a texel with alpha below 76 (0.3 *
// 255, cut down) are erased, so no ice hangs over a wound. This limit is higher than the one in
// IsTextureEmpty, so faint texels lose their ice while still counting as picture.
void BodyPartTomato::ClearFreezeOverlayHoles() {
    engine::SpriteRenderer* r = spriteFreeze.Get();
    engine::Texture* texture = textureSprite.get();
    if (!r || !texture || !r->sprite() || !r->sprite()->texture()) return;
    engine::Texture& overlay = *r->sprite()->texture();
    const uint8_t limit = static_cast<uint8_t>(0.3f * 255);
    const engine::Rgba8 clear{0, 0, 0, 0};
    for (int x = 0; x < texWidth; ++x)
        for (int y = 0; y < texHeight; ++y) {
            if (texture->GetPixel(x, y).a >= limit) continue;
            for (int i = 0; i < kFreezeOverlayScale; ++i)
                for (int j = 0; j < kFreezeOverlayScale; ++j) {
                    const int ox = kFreezeOverlayScale * x + i, oy = kFreezeOverlayScale * y + j;
                    if (ox < overlay.width() && oy < overlay.height()) overlay.SetPixel(ox, oy, clear);
                }
        }
    overlay.Apply();
}

// Ice stiffens the limb and makes it brittle: a friction joint is added beside the hinge, while
// the hinge's own break limits are lowered.
void BodyPartTomato::Freeze(BaseBodyPartController* source) {
    if (isFreeze) return;
    StopBurn();
    SetBloodsActive(false);
    isFreeze = true;
    StopAllCorouRevive();
    if (engine::SpriteRenderer* r = spriteFreeze.Get()) {
        // Stops a fade-out still running from an earlier thaw, which would otherwise drive the
        // same colour against the new fade.
        tweenFreeze.Kill();
        r->gameObject()->SetActive(true);
        r->SetColor32(engine::Rgba8{255, 255, 255, 0});
        engine::Ref<engine::SpriteRenderer> ref(r);
        tweenFreeze = engine::Tweens::ToColor([ref] { return ref ? ref->color() : engine::Color{}; },
                                              [ref](engine::Color c) { if (ref) ref->SetColor(c); },
                                              engine::Color::FromRgba8(kFreezeColor), kFreezeFadeIn)
                          .SetEase(engine::Ease::Linear)
                          .SetOwner(gameObject());
    }
    if (engine::HingeJoint2D* hinge = hingeJoint2d.Get()) {
        if (!frictionJointFreeze) {
            engine::Ref<engine::FrictionJoint2D> joint =
                engine::Joint2D::Connect<engine::FrictionJoint2D>(gameObject(), hinge->connectedBody());
            if (engine::FrictionJoint2D* j = joint.Get()) {
                // Turned off first, because automatic configuration would work out its own
                // connected anchor in place of the hinge's.
                j->SetAutoConfigureConnectedAnchor(false);
                j->SetAnchor(hinge->anchor());
                j->SetConnectedAnchor(hinge->connectedAnchor());
                j->SetMaxForce(kFreezeFrictionForce);
                j->SetMaxTorque(kFreezeFrictionTorque);
                // The ice joint does not give way under load; the weakened hinge is what breaks,
                // and OnJointBroken then removes this one.
                j->SetBreakForce(engine::Joint2D::kInfinity);
                j->SetBreakTorque(engine::Joint2D::kInfinity);
            }
            frictionJointFreeze = joint;
        }
        // A frozen hinge keeps at most half its default limits: full health gives a factor of 0.5,
        // a health ratio of 0.4 gives 0.2, and no health gives 0.
        const float r = engine::Mathf::Clamp01(HealthRatio()) * 0.5f;
        hinge->SetBreakForce(engine::Mathf::Lerp(0, defHingeJointBreakForce, r));
        hinge->SetBreakTorque(engine::Mathf::Lerp(0, defHingeJointBreakTorque, r));
    }
    SpreadToConnectedLater(kSpreadFreezeDelay, source,
                           [](BaseBodyPartController& next, BaseBodyPartController* from) { next.Freeze(from); });
}

void BodyPartTomato::UnFreeze() {
    if (!isFreeze) return;
    if (engine::SpriteRenderer* r = spriteFreeze.Get()) {
        tweenFreeze.Kill();
        engine::Ref<engine::SpriteRenderer> ref(r);
        engine::Ref<BodyPartTomato> self(this);
        tweenFreeze = engine::Tweens::ToColor([ref] { return ref ? ref->color() : engine::Color{}; },
                                              [ref](engine::Color c) { if (ref) ref->SetColor(c); },
                                              engine::Color{1, 1, 1, 0}, kFreezeFadeOut)
                          .SetEase(engine::Ease::Linear)
                          .SetOwner(gameObject())
                          .OnComplete([self] {
                              // If the part has been frozen again by the time the fade ends, the
                              // overlay must stay visible.
                              if (BodyPartTomato* part = self.Get(); part && !part->isFreeze) part->HideFreezeOverlay();
                          });
    }
    if (engine::FrictionJoint2D* joint = frictionJointFreeze.Get()) {
        joint->SetEnabled(false);
        engine::Destroy(joint);
    }
    frictionJointFreeze.Reset();
    isFreeze = false;
    // The thawed joint has the strength its health gives it.
    SetHealth(currentHealth);
    SetBloodsActive(true);
}

// ------------------------------------------------------------------ syringes and acid

void BodyPartTomato::InjectAcid(engine::Vec3 point) {
    if (IsTextureEmpty()) return;
    // A fresh number is needed, or StartErodeInfection would refuse a second injection into a part
    // the acid has already entered.
    const int id = NewSpreadIdentifier(sourceInjectAcids);
    StartErodeInfection(GetWorldPosInMatrix(point.xy()), id);
    HumanController* human = humanController.Get();
    if (human && !human->isDied) {
        engine::Ref<HumanController> ref(human);
        engine::Tweens::DelayedCall(kAcidDeathDelay, [ref] {
            if (HumanController* h = ref.Get()) h->Dead();
        }, human->gameObject());
    }
}

void BodyPartTomato::InjectDead(engine::Vec3 point) {
    // Black at strength 0.6: for a radius of 10 the erased core has radius 2, and the rest of the
    // disc is tinted.
    ApplyEffectToTexture(point.xy(), engine::Rgba8{0, 0, 0, 255}, DeadWoundRadius(), 0.6f);
    if (InjectDeadKills())
        if (HumanController* human = humanController.Get()) human->Dead();
}

void BodyPartTomato::InjectZombie(engine::Vec3) {
    if (HumanController* human = humanController.Get()) human->InjectZombieLiquid();
}

// Does nothing once the picture is gone or a part of the human has broken off. Fire and ice are
// removed before the flood starts, and the human's acid is stopped so that it does not eat what
// the flood restores.
void BodyPartTomato::InjectRevive(engine::Vec3 point) {
    HumanController* human = humanController.Get();
    if (IsTextureEmpty() || !human || human->isBreakedPart) return;
    human->isDied = false;
    const int id = NewSpreadIdentifier(sourceInjectRevives);
    StopBurn();
    UnFreeze();
    StartReviveInfection(GetWorldPosInMatrix(point.xy()), id);
    human->StartRevive();
    human->StopErode();
}

void BodyPartTomato::OnReviveComplete() {
    SetBloodsActive(false);
    UnFreeze();
    StopBurn();
}

// ------------------------------------------------------------------ tearing

void BodyPartTomato::OnJointBroken(engine::Joint2D& joint) {
    engine::HingeJoint2D* hinge = hingeJoint2d.Get();
    // Other joints on the part, such as the ice joint, get just the base handling.
    if (hinge && &joint == static_cast<engine::Joint2D*>(hinge)) {
        if (engine::FrictionJoint2D* ice = frictionJointFreeze.Get()) {
            ice->SetEnabled(false);
            engine::Destroy(ice);
        }
        frictionJointFreeze.Reset();
        // The hinge anchor in world space is the tear point. Both sides are told to bleed there
        // with radius 5 at strength 0.8, which erases a core of radius 2 on a part that armour
        // does not cover.
        const engine::Vec2 w = transform()->TransformPoint(engine::Vec3{hinge->anchor().x, hinge->anchor().y, 0}).xy();
        BleedingEffect(w, 5, 0.8f);
        if (engine::Rigidbody2D* other = hinge->connectedBody())
            if (auto* neighbour = other->gameObject()->GetComponent<BaseBodyPartController>())
                neighbour->BleedingEffect(w, 5, 0.8f);
        if (KillsOnTear())
            if (HumanController* human = humanController.Get()) human->Dead();
        OnPartTorn();
    }
    // Comes last, after the steps that still read the hinge's anchor and connected body.
    BaseBodyPartController::OnJointBroken(joint);
}

TW_REGISTER_COMPONENT(BodyPartTomato)

}  // namespace Tumblewick
