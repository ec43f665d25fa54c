// The picture-space operations of a body part: texel mapping, the wound painter, the record
// of bleeding points, and the acid and revive floods that cross into the neighbours at the
// joint points.
#include <algorithm>
#include <cmath>
#include "game/core/utils/GameConst.h"
#include "game/core/utils/GameUtils.h"
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "game/ragdolls/clothes/ClothesPartController.h"
#include "game/ragdolls/human/HumanController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/render/Texture.h"

namespace Tumblewick {
namespace {

constexpr float kPaintMinAlpha = 0.1f;
constexpr float kEmptyAlpha = 0.05f;
constexpr float kWoundRimTint = 0.15f;
constexpr float kErodeMinWait = 0.02f, kErodeMaxWait = 0.06f;

// Blends all four channels, alpha included, so a half-transparent colour also thins the picture
// where it is painted.
engine::Rgba8 LerpColor(engine::Rgba8 a, engine::Rgba8 b, float t) {
    const engine::Color ca = engine::Color::FromRgba8(a), cb = engine::Color::FromRgba8(b);
    const float u = engine::Mathf::Clamp01(t);
    return engine::Color{ca.r + (cb.r - ca.r) * u, ca.g + (cb.g - ca.g) * u, ca.b + (cb.b - ca.b) * u,
                         ca.a + (cb.a - ca.a) * u}
        .ToRgba8();
}

bool Contains(const std::vector<IntPoint>& list, IntPoint p) { return std::find(list.begin(), list.end(), p) != list.end(); }

}  // namespace

engine::Vec2 BaseBodyPartController::WorldToLocal(engine::Vec2 world) const {
    return transform()->InverseTransformPoint(engine::Vec3{world.x, world.y, 0}).xy();
}

engine::Vec2 BaseBodyPartController::LocalToWorld(engine::Vec2 local) const {
    return transform()->TransformPoint(engine::Vec3{local.x, local.y, 0}).xy();
}

// Rounds to the nearest texel counted from the pivot, then clamps to the picture: with the pivot
// at x 10, an offset of 3.4 texels gives 13. A needle that lands just outside the limb therefore
// still gets a seed texel on its edge.
IntPoint BaseBodyPartController::GetLocalPosInMatrix(engine::Vec2 local) const {
    const int x = pivotMatrixTexture.x + engine::Mathf::RoundToInt(local.x * kTexelsPerUnit);
    const int y = pivotMatrixTexture.y + engine::Mathf::RoundToInt(local.y * kTexelsPerUnit);
    return GameUtils::ClampToGrid(x, y, texWidth, texHeight);
}

IntPoint BaseBodyPartController::GetWorldPosInMatrix(engine::Vec2 world) const {
    return GetLocalPosInMatrix(WorldToLocal(world));
}

// Runs the mapping of GetLocalPosInMatrix backwards for a random texel, which may be a transparent
// one. The floor of 1 keeps the range valid when the part has no picture.
engine::Vec2 BaseBodyPartController::GetRandomPosInTexture() const {
    const int x = engine::Random::Range(0, std::max(texWidth, 1));
    const int y = engine::Random::Range(0, std::max(texHeight, 1));
    return LocalToWorld({static_cast<float>(x - pivotMatrixTexture.x) / kTexelsPerUnit,
                         static_cast<float>(y - pivotMatrixTexture.y) / kTexelsPerUnit});
}

bool BaseBodyPartController::IsTextureEmpty() const {
    const engine::Texture* texture = textureSprite.get();
    if (!texture) return true;
    // The cutoff becomes 12 as a byte (0.05 * 255 = 12.75, cut down), so a texel with alpha 13
    // still counts as picture and one with 12 does not.
    const uint8_t limit = static_cast<uint8_t>(kEmptyAlpha * 255);
    for (const engine::Rgba8& p : texture->GetPixels())
        if (p.a > limit) return false;
    return true;
}

// Paints a round wound: an erased core, then a tinted ring out to the radius. With radius 7 and
// strength 0.8 the core is round(0.4 * 7) = 3, so texels nearer than 3 are erased and those from 3
// to 7 are tinted. At strength 0.4 or less there is no core, only tint.
void BaseBodyPartController::ApplyEffectToTexture(engine::Vec2 point, engine::Rgba8 color, int radius, float strength) {
    engine::Texture* texture = textureSprite.get();
    if (texture && radius >= 0) {
        const engine::Vec2 local = WorldToLocal(point);
        // The centre is left unclamped, unlike in GetLocalPosInMatrix, so a blow beside the
        // picture touches just the texels its radius reaches instead of being dragged to the edge.
        const int cx = pivotMatrixTexture.x + engine::Mathf::RoundToInt(local.x * kTexelsPerUnit);
        const int cy = pivotMatrixTexture.y + engine::Mathf::RoundToInt(local.y * kTexelsPerUnit);
        const int hole = engine::Mathf::RoundToInt((strength - 0.4f) * static_cast<float>(radius));
        const engine::Rgba8 clear{0, 0, 0, 0};
        for (int i = -radius; i <= radius; ++i)
            for (int j = -radius; j <= radius; ++j) {
                const int x = cx + i, y = cy + j;
                if (!GameUtils::IsInGrid(x, y, texWidth, texHeight)) continue;
                const engine::Rgba8 texel = texture->GetPixel(x, y);
                if (static_cast<float>(texel.a) / 255.0f <= kPaintMinAlpha) continue;
                const float d = std::sqrt(static_cast<float>(i * i + j * j));
                if (strength < 1) {
                    if (d < static_cast<float>(hole)) {
                        texture->SetPixel(x, y, clear);
                    } else if (d <= static_cast<float>(radius)) {
                        const float r = engine::Random::Range(0.0f, kWoundRimTint);
                        // The tint fades from the full strength at the centre to a random weight
                        // of at most 0.15 at the rim, which makes the edge uneven. Halfway out at
                        // strength 0.8 the weight lies between 0.4 and 0.475. The test on the
                        // radius avoids a division by zero.
                        const float t = engine::Mathf::Lerp(strength, r, radius > 0 ? d / static_cast<float>(radius) : 0);
                        texture->SetPixel(x, y, LerpColor(texel, color, t));
                    }
                } else if (d < static_cast<float>(hole) ||
                           (d <= static_cast<float>(radius) && engine::Random::Range(0, 100) < 50)) {
                    // At strength 1 and above nothing is tinted: the core goes completely, and a
                    // texel between it and the rim has an even chance of going, which leaves a
                    // ragged hole.
                    texture->SetPixel(x, y, clear);
                }
            }
        texture->Apply();
    }
    if (ClothesPartController* piece = armor.Get())
        piece->ApplyEffectToTexture(point, engine::Color::FromRgba8(color), radius, strength * 0.5f);
}

// Points are kept in local space so that they follow the limb as it moves. Once the limit is
// reached, further points are dropped and the earlier ones stay.
void BaseBodyPartController::BleedingEffect(engine::Vec2 point, int, float) {
    if (cntPosBleeding >= kMaxBleedingPoints) return;
    posTriggerBleedings[static_cast<size_t>(cntPosBleeding)] = WorldToLocal(point);
    ++cntPosBleeding;
}

int BaseBodyPartController::NewSpreadIdentifier(const std::vector<int>& list) {
    for (;;) {
        const int id = engine::Random::Range(0, 1000000);
        if (std::find(list.begin(), list.end(), id) == list.end()) return id;
    }
}

// The identifier is what ends the spread: without it, a neighbour whose joint point leads back
// here would restart this part again and again. A refused start, whether for a known identifier or
// an empty picture, drops done without calling it.
void BaseBodyPartController::StartErodeInfection(IntPoint seed, int identifier, std::function<void()> done) {
    if (std::find(sourceInjectAcids.begin(), sourceInjectAcids.end(), identifier) != sourceInjectAcids.end()) return;
    if (IsTextureEmpty()) return;
    if (HumanController* human = humanController.Get()) human->StopRevive();
    // Recorded before the routine starts, since the routine hands the last identifier in this list
    // to the neighbours.
    sourceInjectAcids.push_back(identifier);
    engine::RoutineHandle h = StartCoroutine(ErodeInfectionRoutine(seed, std::move(done)));
    if (h) corouErodes.push_back(h);
}

void BaseBodyPartController::StartReviveInfection(IntPoint seed, int identifier) {
    if (std::find(sourceInjectRevives.begin(), sourceInjectRevives.end(), identifier) != sourceInjectRevives.end())
        return;
    if (auto* force = GetComponent<engine::ConstantForce2D>()) force->SetEnabled(true);
    sourceInjectRevives.push_back(identifier);
    engine::RoutineHandle h = StartCoroutine(ReviveInfectionRoutine(seed));
    if (h) corouRevives.push_back(h);
    // The flood enters neighbours through this method, so putting out fire and thawing here covers
    // them too, not just the injected part.
    StopBurn();
    UnFreeze();
    if (HumanController* human = humanController.Get()) human->StopErode();
}

// Clearing the identifiers along with the handles lets a spread with an old number enter again.
// The routines test the list for emptiness before taking its last entry.
void BaseBodyPartController::StopAllCorouErode() {
    for (engine::RoutineHandle& h : corouErodes) StopCoroutine(h);
    corouErodes.clear();
    sourceInjectAcids.clear();
}

void BaseBodyPartController::StopAllCorouRevive() {
    for (engine::RoutineHandle& h : corouRevives) StopCoroutine(h);
    corouRevives.clear();
    sourceInjectRevives.clear();
}

// Eats the picture outward from the seed, ring by ring: each pass visits the neighbours of the
// current ring and collects those not met before as the next ring. It ends, and calls the
// callback, after a pass that finds nothing new. Transparent texels are entered as well, so holes
// do not stop the acid.
engine::Routine BaseBodyPartController::ErodeInfectionRoutine(IntPoint seed, std::function<void()> callbackErodeDone) {
    std::vector<IntPoint> pointsErode{seed};
    std::vector<IntPoint> pointsCleared{seed};
    std::vector<IntPoint> pointsContinueErode;
    const engine::Rgba8 clear{0, 0, 0, 0};
    for (;;) {
        pointsContinueErode.clear();
        for (const IntPoint p : pointsErode) {
            if (!Contains(pointsCleared, p)) pointsCleared.push_back(p);
            for (const IntPoint& o : GameConst::IndexsAroundTile) {
                const IntPoint q{p.x + o.x, p.y + o.y};
                engine::Texture* texture = textureSprite.get();
                if (!texture || !GameUtils::IsInGrid(q.x, q.y, texWidth, texHeight)) continue;
                if (!Contains(pointsCleared, q)) {
                    pointsContinueErode.push_back(q);
                    // Marked when queued rather than when processed, so two texels of one ring
                    // cannot both queue the same neighbour.
                    pointsCleared.push_back(q);
                }
                texture->SetPixel(q.x, q.y, clear);
                SetHealth(currentHealth - static_cast<float>(engine::Random::Range(0, 2)));
                // The two lists run in parallel: entry i of the first is a texel of this picture,
                // entry i of the second is the part and texel it leads to.
                for (size_t i = 0; i < pointsConnectedOtherPart.size() && i < mappingPointsConnected.size(); ++i) {
                    if (!(pointsConnectedOtherPart[i] == q) || sourceInjectAcids.empty()) continue;
                    if (BaseBodyPartController* other = mappingPointsConnected[i].part.Get())
                        other->StartErodeInfection(mappingPointsConnected[i].point, sourceInjectAcids.back());
                }
                texture->Apply();
                co_await engine::Seconds(engine::Random::Range(kErodeMinWait, kErodeMaxWait));
            }
        }
        pointsErode = pointsContinueErode;
        GameUtils::Shuffle(pointsErode);
        if (pointsContinueErode.empty()) {
            engine::Log::Info("Body part: the acid has eaten the whole picture", gameObject());
            if (callbackErodeDone) callbackErodeDone();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// The same flood as ErodeInfectionRoutine, but it copies texels back from textureOrigin and raises
// health. With a maximum health of 100 and a picture of 10 by 20 texels, a step adds 100 / 200 =
// 0.5.
engine::Routine BaseBodyPartController::ReviveInfectionRoutine(IntPoint seed) {
    std::vector<IntPoint> pointsRevive{seed};
    std::vector<IntPoint> pointsRevived{seed};
    std::vector<IntPoint> pointsContinueRevive;
    const float area = static_cast<float>(std::max(texWidth * texHeight, 1));
    const float deltaHealthRevive = maxHealth / area;
    for (;;) {
        pointsContinueRevive.clear();
        for (const IntPoint p : pointsRevive) {
            if (!Contains(pointsRevived, p)) pointsRevived.push_back(p);
            for (const IntPoint& o : GameConst::IndexsAroundTile) {
                const IntPoint q{p.x + o.x, p.y + o.y};
                engine::Texture* texture = textureSprite.get();
                if (!texture || !GameUtils::IsInGrid(q.x, q.y, texWidth, texHeight)) continue;
                if (!Contains(pointsRevived, q)) {
                    pointsContinueRevive.push_back(q);
                    pointsRevived.push_back(q);
                }
                // Without an original picture, or outside its bounds, the texel keeps its colour,
                // yet the health gain and the spread still happen.
                if (const engine::Texture* origin = textureOrigin.get();
                    origin && q.x < origin->width() && q.y < origin->height())
                    texture->SetPixel(q.x, q.y, origin->GetPixel(q.x, q.y));
                SetHealth(currentHealth + deltaHealthRevive);
                for (size_t i = 0; i < pointsConnectedOtherPart.size() && i < mappingPointsConnected.size(); ++i) {
                    if (!(pointsConnectedOtherPart[i] == q) || sourceInjectRevives.empty()) continue;
                    if (BaseBodyPartController* other = mappingPointsConnected[i].part.Get())
                        other->StartReviveInfection(mappingPointsConnected[i].point, sourceInjectRevives.back());
                }
                texture->Apply();
                if (engine::Random::Range(0, 100) < 50) co_await engine::NextFrame();
            }
        }
        pointsRevive = pointsContinueRevive;
        GameUtils::Shuffle(pointsRevive);
        if (pointsContinueRevive.empty()) {
            engine::Log::Info("Body part: the revive has covered the whole picture", gameObject());
            OnReviveComplete();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace Tumblewick
