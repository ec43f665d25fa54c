/*
 * Gives one clothes piece its material, health and a private picture to paint on, and turns a
 * touch into dressing. OnCreated reads the item record, links the outfit and lets InitTexture copy
 * the sprite into a texture of the piece's own. ApplyEffectToTexture later paints into that copy
 * with the pivot and scale InitTexture used, and does nothing when there is no copy.
 * OnContactBegin hands the touched human to the outfit's ApplyToHuman.
 */
#include "game/ragdolls/clothes/ClothesPartController.h"
#include <cmath>
#include "game/core/data/GameDataMgr.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/utils/GameConst.h"
#include "game/core/utils/GameUtils.h"
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "game/ragdolls/clothes/BaseClothes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/serial/Enum.h"
#include "engine/serial/Number.h"

namespace Tumblewick {

void ClothesPartController::OnCreated() {
    BaseObjectController::OnCreated();
    // 1: the record's material and health.
    materialType = MaterialType::Fabric;
    // Fabric and zero health are set first, so a missing record or an unreadable text leaves valid
    // values. The two texts are parsed independently: health "50" with an unknown material gives a
    // fabric piece with 50 health, while health "0" ends as fabric whatever the material says.
    currentHealth = 0;
    GameMgr* game = GameMgr::instance;
    const DataWeapon* record = game && game->gameDataMgr ? game->gameDataMgr->GetWeaponData(objectID) : nullptr;
    if (!record) {
        engine::Log::Warning("A clothes piece has no item record: it is plain fabric without health", gameObject());
    } else {
        if (std::optional<MaterialType> m = engine::ParseEnum<MaterialType>(record->para2)) {
            materialType = *m;
        } else {
            engine::Log::Warning("A clothes piece's material \"" + record->para2 + "\" is no material: it is fabric",
                                 gameObject());
        }
        if (std::optional<float> health = engine::ParseFloat(record->para1)) {
            currentHealth = *health;
        } else {
            engine::Log::Warning("A clothes piece's health \"" + record->para1 + "\" is no number: it has none",
                                 gameObject());
        }
    }
    if (currentHealth <= 0) materialType = MaterialType::Fabric;
    // 2
    engine::GameObject* parent = gameObject()->parent();
    // Taken once, while the outfit's root is still the parent. After dressing the parent is a body
    // part, and this stored link is what still leads to the outfit.
    clothesMgr = parent ? parent->GetComponent<BaseClothes>() : nullptr;
    // 3-4
    InitTexture();
}

void ClothesPartController::InitTexture() {
    engine::SpriteRenderer* renderer = GetComponent<engine::SpriteRenderer>();
    if (!renderer || !renderer->sprite()) return;
    const engine::Sprite& source = *renderer->sprite();
    textureSprite = GameUtils::TextureFromSprite(source);
    if (!textureSprite) return;
    textureSprite->SetFilterMode(engine::FilterMode::Point);
    texWidth = textureSprite->width();
    texHeight = textureSprite->height();
    // The sprite spans the whole copy and keeps the source's relative pivot, so the picture stays
    // in place. Its size follows from kPixelsPerUnit: 50 texels are 0.5 units wide.
    mSprite = std::make_shared<engine::Sprite>(textureSprite, engine::Rect{0, 0, static_cast<float>(texWidth),
                                                                           static_cast<float>(texHeight)},
                                               source.pivotNormalized(), kPixelsPerUnit);
    // source refers to the sprite the renderer still shows, so the pivot is read before SetSprite
    // replaces it.
    const engine::Vec2 pivot = source.pivot();
    pivotMatrixTexture = {engine::Mathf::RoundToInt(pivot.x), engine::Mathf::RoundToInt(pivot.y)};
    renderer->SetSprite(mSprite);
    renderer->SetColor32(GameConst::ColorOffBloom);
}

void ClothesPartController::SetHealth(float value) {
    currentHealth = value;
    // This works one way: raising the health again does not bring the old material back. The value
    // is stored unclamped, negatives included.
    if (value <= 0) materialType = MaterialType::Fabric;
}

engine::GameObject* ClothesPartController::GetparentControll() {
    if (BaseClothes* outfit = clothesMgr.Get()) return outfit->gameObject();
    engine::GameObject* piece = gameObject();
    return piece->parent() ? piece->parent() : piece;
}

void ClothesPartController::OnContactBegin(const engine::Collision2D& collision) {
    BaseClothes* outfit = clothesMgr.Get();
    // Any held piece of the outfit counts, so dragging it by one piece and touching the human with
    // another works too.
    if (!outfit || !outfit->IsHoldingPart()) return;
    engine::GameObject* other = collision.gameObject.Get();
    BaseBodyPartController* part = other ? other->GetComponent<BaseBodyPartController>() : nullptr;
    if (!part || part->GetObjectId() == ObjectId::AlienBug) return;
    const BodyPartType type = part->bodyType;
    // Either side of the kind is enough: an outfit with only "ArmFront" also goes on when it
    // touches the back arm.
    if (!outfit->dictPartClothes.contains({type, true}) && !outfit->dictPartClothes.contains({type, false})) return;
    if (HumanController* human = part->GetHumanControll()) outfit->ApplyToHuman(human);
}

void ClothesPartController::ApplyEffectToTexture(engine::Vec2 point, engine::Color color, int radius, float strength) {
    engine::Texture* texture = textureSprite.get();
    if (!texture || radius < 0 || !std::isfinite(strength)) return;
    // 1
    const engine::Vec3 local = transform()->InverseTransformPoint(engine::Vec3{point, 0});
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return;
    // The local point is in units from the pivot, so it is scaled to texels and shifted by the
    // pivot. With the pivot at (32, 16), the local point (0.1, -0.05) gives texel (42, 11).
    const int cx = pivotMatrixTexture.first + engine::Mathf::RoundToInt(local.x * kPixelsPerUnit);
    const int cy = pivotMatrixTexture.second + engine::Mathf::RoundToInt(local.y * kPixelsPerUnit);
    // 2
    const int d = engine::Mathf::RoundToInt((strength - 0.4f) * static_cast<float>(radius));
    const float r = static_cast<float>(radius);
    bool changed = false;
    // 3
    for (int i = -radius; i <= radius; ++i) {
        for (int j = -radius; j <= radius; ++j) {
            const int x = cx + i, y = cy + j;
            if (x < 0 || y < 0 || x >= texture->width() || y >= texture->height()) continue;
            engine::Color pixel = texture->GetPixelColor(x, y);
            // Leaves the transparent surroundings and earlier holes alone; otherwise the tint
            // would fill them in again.
            if (pixel.a <= kPaintMinAlpha) continue;
            const float l = std::sqrt(static_cast<float>(i * i + j * j));
            if (strength < 1) {
                if (l < static_cast<float>(d)) {
                    texture->SetPixel(x, y, engine::Color::Clear());
                    changed = true;
                } else if (l <= r) {
                    const float rim = engine::Random::Range(0.0f, kPaintRimMax);
                    // Blends from the full strength at the centre to a small random pull at the
                    // rim. Strength 0.3, rim 0.1 and l / r of 0.5 give 0.2. Radius 0 would divide
                    // by zero, so its single texel takes the strength itself.
                    const float t = strength + (rim - strength) * (r > 0 ? l / r : 0);
                    texture->SetPixel(x, y, engine::Color::Lerp(pixel, color, t));
                    changed = true;
                }
            } else if (l < static_cast<float>(d) || (l <= r && engine::Random::Range(0, 100) < 50)) {
                // From strength 1 on nothing is tinted: the inner disc is cleared, and about half
                // of the texels from there to the radius, which leaves a ragged edge.
                texture->SetPixel(x, y, engine::Color::Clear());
                changed = true;
            }
        }
    }
    // 4
    if (changed) texture->Apply();
}

TW_REGISTER_COMPONENT(ClothesPartController)

}  // namespace Tumblewick
