// Real humans in the real liquid pools: water puts out the parts that enter it (and stops a
// plastic part's melt), lava lights them by family (flesh and wood burn, plastic melts, metal
// does neither) and the fire then climbs the joints at its pace, acid eats the parts that
// enter and kills; acid and revival cross from one part into its neighbour at their joint
// point. Most tests use the test basin (floor at y = -4 between x = 2 and 7, its rim at
// y = -2); the last runs in the basin of every shipped map. The pools are raised the way the
// level control raises them.
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "game/core/events/GameEvents.h"
#include "game/objects/liquids/WaterPoolController.h"
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "game/ragdolls/RagdollFixture.h"
#include "game/ragdolls/bodyparts/BodyPartNames.h"
#include "game/ragdolls/human/HumanController.h"
#include "game/ragdolls/human/HumanNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Texture.h"

namespace {

using namespace Tumblewick;
using engine::GameObject;
using engine::Vec2;

constexpr const char* kBasin = "Tests/Liquids/Basin";
constexpr float kBasinFloor = -4.0f;
constexpr float kBasinMiddle = 4.5f;

const char* TagOf(ObjectId item) {
    return item == ObjectId::LevelWater ? "Water" : item == ObjectId::LevelAcid ? "Acid" : "Lava";
}

using namespace ragdolltest;

class HumanLiquids : public RagdollTest {
protected:
    HumanLiquids() {
        useFlatMap = false;
        mapTemplate = kBasin;
    }
    GameEvents& Hub() { return *GameMgr::instance->gameEvents; }

    WaterPoolController* PoolOf(ObjectId item) {
        GameObject* map = World().goMap.Get();
        if (!map) return nullptr;
        for (auto* pool : map->GetComponentsInChildren<WaterPoolController>(true))
            if (pool->gameObject()->CompareTag(TagOf(item))) return pool;
        return nullptr;
    }
    // Shows the liquid's pool and raises it to the level.
    WaterPoolController* Fill(ObjectId item, float level) {
        Hub().onClickItem.Raise(item);
        Hub().onChangeLevelLiquid.Raise(level);
        h.RunFrames(1);
        return PoolOf(item);
    }
    static bool Below(const BaseBodyPartController* part, float surface) {
        return part->transform()->position().y < surface;
    }
    static bool FireShown(BaseBodyPartController* part) {
        GameObject* fire = part->gameObject()->FindChild(BodyPartNames::kFire);
        return fire && fire->activeSelf();
    }
    static void Light(BaseBodyPartController* part) { static_cast<IObjectItem*>(part)->StartBurn(); }
    // The index of the joint point this part shares with the neighbour of that name.
    static int JointTo(BaseBodyPartController* part, const char* neighbour) {
        for (size_t i = 0; i < part->mappingPointsConnected.size(); ++i)
            if (BaseBodyPartController* other = part->mappingPointsConnected[i].part.Get();
                other && other->gameObject()->name() == neighbour)
                return static_cast<int>(i);
        return -1;
    }
    // The world point at the centre of a texel of the part's picture.
    static Vec2 WorldOfTexel(const BaseBodyPartController* part, IntPoint t) {
        const float k = BaseBodyPartController::kTexelsPerUnit;
        return part->LocalToWorld({static_cast<float>(t.x - part->pivotMatrixTexture.x) / k,
                                   static_cast<float>(t.y - part->pivotMatrixTexture.y) / k});
    }
    // A texel of the picture next to t (t itself when the picture is one texel).
    static IntPoint Beside(const BaseBodyPartController* part, IntPoint t) {
        for (IntPoint o : {IntPoint{1, 0}, IntPoint{-1, 0}, IntPoint{0, 1}, IntPoint{0, -1}})
            if (t.x + o.x >= 0 && t.x + o.x < part->texWidth && t.y + o.y >= 0 && t.y + o.y < part->texHeight)
                return {t.x + o.x, t.y + o.y};
        return t;
    }
    static bool Holds(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }
};

// ------------------------------------------------------------------ water

// A human set alight at the head and dropped into water deep enough to cover it: each part
// that goes under stops burning and hides its fire, and the fire still travelling the joints
// from the parts above lights none of those in the water. Dropped at once (the fire spreads
// while it falls) and after the whole body has caught.
TEST_F(HumanLiquids, WaterPutsOutABurningHumanPartByPart) {
    for (bool caughtFirst : {false, true}) {
        SCOPED_TRACE(caughtFirst ? "all burning when dropped" : "dropped as it is lit");
        WaterPoolController* water = Fill(ObjectId::LevelWater, 2.2f);
        ASSERT_NE(water, nullptr);
        const float surface = water->SurfaceHeight();
        HumanController* human = PlaceHuman(ObjectId::TomatoMan2, {kBasinMiddle, surface + 2});
        ASSERT_NE(human, nullptr);
        BaseBodyPartController* head = Part(human, "Head");
        h.RunFrames(1);
        if (caughtFirst) {
            head->Pin(true);
            Light(head);
            ASSERT_TRUE(h.RunUntil([&] {
                auto parts = Parts(human);
                return std::all_of(parts.begin(), parts.end(), [](auto* p) { return p->isBurning; });
            }, 200)) << "the fire reaches every part";
            head->Pin(false);
        } else {
            Light(head);
        }
        EXPECT_TRUE(head->isBurning);
        int splashes = 0;
        ASSERT_TRUE(h.RunUntil([&] {
            splashes = std::max(splashes, EffectsOut(PrefabKey::WaterSplash));
            auto parts = Parts(human);
            return std::all_of(parts.begin(), parts.end(), [&](auto* p) { return Below(p, surface - 0.1f); });
        }, 300)) << "the human sinks under the surface";
        EXPECT_GE(splashes, 1) << "it splashes going in";
        // Long enough for any fire still on its way along the joints to arrive.
        h.RunGameSeconds(3);
        for (BaseBodyPartController* p : Parts(human)) {
            SCOPED_TRACE(p->gameObject()->name());
            EXPECT_TRUE(Below(p, surface));
            EXPECT_FALSE(p->isBurning);
            EXPECT_FALSE(FireShown(p));
        }
        engine::Destroy(human->gameObject());
        h.RunFrames(1);
    }
}

// Water rising up the legs of a burning human hung by its head puts out only what it covers:
// the head and chest above the surface burn on, and their fire does not light the legs again.
TEST_F(HumanLiquids, WaterPutsOutOnlyThePartsThatEnter) {
    HumanController* human = PlaceHuman(ObjectId::TomatoMan2, {kBasinMiddle, -1.6f});
    ASSERT_NE(human, nullptr);
    BaseBodyPartController* head = Part(human, "Head");
    head->Pin(true);
    h.RunGameSeconds(0.5);
    Light(head);
    ASSERT_TRUE(h.RunUntil([&] {
        auto parts = Parts(human);
        return std::all_of(parts.begin(), parts.end(), [](auto* p) { return p->isBurning; });
    }, 200));
    BaseBodyPartController* footFront = Part(human, HumanNames::FootFront);
    BaseBodyPartController* lowerBody = Part(human, HumanNames::LowerBody);
    // Up to between the lower body and the feet.
    const float surface = (footFront->transform()->position().y + lowerBody->transform()->position().y) / 2;
    WaterPoolController* water = Fill(ObjectId::LevelWater, surface - kBasinFloor);
    ASSERT_NEAR(water->SurfaceHeight(), surface, 1e-3f);
    h.RunGameSeconds(2);
    int under = 0, above = 0;
    for (BaseBodyPartController* p : Parts(human)) {
        SCOPED_TRACE(p->gameObject()->name());
        const float y = p->transform()->position().y;
        if (y < surface - 0.05f) {
            ++under;
            EXPECT_FALSE(p->isBurning) << "under the water";
            EXPECT_FALSE(FireShown(p));
        } else if (y > surface + 0.25f) {
            ++above;
            EXPECT_TRUE(p->isBurning) << "above the water";
        }
    }
    EXPECT_GE(under, 2) << "both feet at least";
    EXPECT_GE(above, 3) << "the head and the chest at least";
    EXPECT_TRUE(head->isBurning);
    EXPECT_FALSE(footFront->isBurning);
}

// ------------------------------------------------------------------ lava

// Lava lights what enters it by family: flesh and wood burn (wood chars its picture), plastic
// burns and melts (its picture is eaten), metal neither burns nor changes.
TEST_F(HumanLiquids, LavaLightsThePartsThatEnterByFamily) {
    struct Case {
        ObjectId id;
        bool burns;
        bool melts;
    };
    const Case cases[] = {{ObjectId::TomatoMan2, true, false},
                          {ObjectId::WoodMan, true, false},
                          {ObjectId::PlasticMan2, true, true},
                          {ObjectId::MetalMan, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::ToString(c.id));
        WaterPoolController* lava = Fill(ObjectId::LevelLava, 1.6f);
        const float surface = lava->SurfaceHeight();
        HumanController* human = PlaceHuman(c.id, {kBasinMiddle, surface + 1.8f});
        ASSERT_NE(human, nullptr);
        h.RunFrames(1);
        std::map<BaseBodyPartController*, int> texels;
        std::map<BaseBodyPartController*, std::vector<engine::Rgba8>> pictures;
        for (BaseBodyPartController* p : Parts(human)) {
            texels[p] = OpaqueTexels(p);
            pictures[p] = p->textureSprite->GetPixels();
            EXPECT_FALSE(p->isBurning);
        }
        BaseBodyPartController* foot = Part(human, HumanNames::FootFront);
        // The feet go in first; they are lit as they enter, before the fire could come down
        // the joints from anywhere else.
        ASSERT_TRUE(h.RunUntil([&] { return Below(foot, surface); }, 200));
        h.RunFrames(2);
        EXPECT_EQ(foot->isBurning, c.burns);
        h.RunGameSeconds(2.5);
        int eaten = 0, changed = 0;
        for (BaseBodyPartController* p : Parts(human)) {
            SCOPED_TRACE(p->gameObject()->name());
            if (!p->gameObject()->activeSelf()) {
                EXPECT_TRUE(c.melts) << "only a melted part is gone";
                ++eaten;
                continue;
            }
            if (Below(p, surface)) {
                EXPECT_EQ(p->isBurning, c.burns);
                EXPECT_EQ(FireShown(p), c.burns);
                if (GameObject* molten = p->gameObject()->FindChild(BodyPartNames::kMolten)) {
                    EXPECT_EQ(molten->activeSelf(), c.melts) << "the molten look";
                }
            }
            if (OpaqueTexels(p) < texels[p]) ++eaten;
            if (p->textureSprite->GetPixels() != pictures[p]) ++changed;
        }
        if (c.melts) {
            EXPECT_GT(eaten, 0) << "plastic melts away";
        } else {
            EXPECT_EQ(eaten, 0);
        }
        if (c.burns) {
            EXPECT_GT(changed, 0) << "the fire marks the pictures";
        } else {
            EXPECT_EQ(changed, 0) << "metal is untouched";
        }
        if (c.id == ObjectId::WoodMan || c.id == ObjectId::PlasticMan2) {
            EXPECT_TRUE(human->isDied) << "wood and plastic die as they catch fire";
        }
        engine::Destroy(human->gameObject());
        h.RunFrames(1);
    }
}

// Lava rising over the feet of a human hung by its head over the basin lights the feet, and
// the fire climbs the joints from there at its pace (a joint each 0.2 s): the head, six joints
// above the feet, catches about 1.2 s later.
TEST_F(HumanLiquids, FireFromLavaClimbsTheJointsAtItsPace) {
    HumanController* human = PlaceHuman(ObjectId::TomatoMan2, {kBasinMiddle, -1.6f});
    ASSERT_NE(human, nullptr);
    BaseBodyPartController* foot = Part(human, HumanNames::FootFront);
    BaseBodyPartController* head = Part(human, "Head");
    head->Pin(true);
    h.RunGameSeconds(0.5);
    const float level = std::min(Part(human, HumanNames::FootFront)->transform()->position().y,
                                 Part(human, HumanNames::FootBack)->transform()->position().y) -
                        kBasinFloor + 0.02f;
    Fill(ObjectId::LevelLava, level);
    std::map<BaseBodyPartController*, double> lit;
    const double start = engine::Time::time();
    ASSERT_TRUE(h.RunUntil([&] {
        for (BaseBodyPartController* p : Parts(human))
            if (p->isBurning && !lit.count(p)) lit[p] = engine::Time::time() - start;
        return lit.size() == human->bodyParts.size();
    }, 200)) << "the fire reaches every part";
    EXPECT_LT(lit[foot], 0.05) << "the feet catch as the lava covers them";
    // Each joint takes its 0.2 s (to within a frame), from the feet up.
    const char* chain[] = {HumanNames::FootFront, HumanNames::LowerLegFront, HumanNames::UpperLegFront,
                           HumanNames::LowerBody, HumanNames::MiddleBody,    HumanNames::UpperBody};
    for (size_t i = 0; i < std::size(chain); ++i) {
        SCOPED_TRACE(chain[i]);
        EXPECT_NEAR(lit[Part(human, chain[i])], 0.2 * static_cast<double>(i), 0.03);
    }
    EXPECT_NEAR(lit[head], 6 * 0.2, 0.03);
    EXPECT_NEAR(lit[Part(human, HumanNames::ArmFront)], 6 * 0.2, 0.03);
    EXPECT_NEAR(lit[Part(human, HumanNames::HandFront)], 7 * 0.2, 0.03);
}

// A plastic human hung over the basin: lava over its feet sets it alight and melting, the fire
// climbs the whole body; then water rising to its hips puts out and stops the melt of what it
// covers, while the parts above burn and melt on.
TEST_F(HumanLiquids, LavaMeltsPlasticAndWaterStopsTheMeltWhereItCovers) {
    HumanController* human = PlaceHuman(ObjectId::PlasticMan2, {kBasinMiddle, -1.6f});
    ASSERT_NE(human, nullptr);
    BaseBodyPartController* head = Part(human, "Head");
    BaseBodyPartController* footFront = Part(human, HumanNames::FootFront);
    BaseBodyPartController* footBack = Part(human, HumanNames::FootBack);
    BaseBodyPartController* lowerBody = Part(human, HumanNames::LowerBody);
    head->Pin(true);
    h.RunGameSeconds(0.5);
    const float feet = std::min(footFront->transform()->position().y, footBack->transform()->position().y);
    Fill(ObjectId::LevelLava, feet - kBasinFloor + 0.02f);
    EXPECT_TRUE(footFront->isBurning && footBack->isBurning);
    EXPECT_TRUE(human->isDied) << "burning plastic dies at once";
    ASSERT_TRUE(h.RunUntil([&] {
        auto parts = Parts(human);
        return std::all_of(parts.begin(), parts.end(), [](auto* p) { return p->isBurning; });
    }, 200));
    const int feetBefore = OpaqueTexels(footFront);
    h.RunGameSeconds(1);
    EXPECT_LT(OpaqueTexels(footFront), feetBefore) << "the feet melt";
    // Water instead of lava, up to between the lower body and the feet.
    const float surface = (footFront->transform()->position().y + lowerBody->transform()->position().y) / 2;
    Fill(ObjectId::LevelWater, surface - kBasinFloor);
    h.RunFrames(2);
    std::map<BaseBodyPartController*, int> texels;
    for (BaseBodyPartController* p : Parts(human)) texels[p] = OpaqueTexels(p);
    h.RunGameSeconds(2);
    int under = 0;
    for (BaseBodyPartController* p : Parts(human)) {
        SCOPED_TRACE(p->gameObject()->name());
        const float y = p->transform()->position().y;
        if (y < surface - 0.05f) {
            ++under;
            EXPECT_FALSE(p->isBurning);
            EXPECT_EQ(OpaqueTexels(p), texels[p]) << "the melt stopped with the fire";
        } else if (y > surface + 0.25f) {
            EXPECT_TRUE(p->isBurning);
            EXPECT_LT(OpaqueTexels(p), texels[p]) << "still melting above the water";
        }
    }
    EXPECT_GE(under, 2);
}

// ------------------------------------------------------------------ acid

// Acid eats the pictures of the parts that enter it (flesh, wood and metal; plastic takes
// none) and kills every living human that falls in.
TEST_F(HumanLiquids, AcidEatsThePartsThatEnterAndKills) {
    struct Case {
        ObjectId id;
        bool eroded;
    };
    const Case cases[] = {{ObjectId::TomatoMan2, true},
                          {ObjectId::WoodMan, true},
                          {ObjectId::MetalMan, true},
                          {ObjectId::PlasticMan2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::ToString(c.id));
        WaterPoolController* acid = Fill(ObjectId::LevelAcid, 2.2f);
        const float surface = acid->SurfaceHeight();
        HumanController* human = PlaceHuman(c.id, {kBasinMiddle, surface + 1.8f});
        ASSERT_NE(human, nullptr);
        h.RunFrames(1);
        EXPECT_FALSE(human->isDied);
        std::map<BaseBodyPartController*, int> texels;
        for (BaseBodyPartController* p : Parts(human)) texels[p] = OpaqueTexels(p);
        int splashes = 0;
        ASSERT_TRUE(h.RunUntil([&] {
            splashes = std::max(splashes, EffectsOut(PrefabKey::AcidSplash));
            auto parts = Parts(human);
            return std::all_of(parts.begin(), parts.end(), [&](auto* p) { return Below(p, surface); });
        }, 300));
        EXPECT_GE(splashes, 1) << "it splashes going in";
        h.RunGameSeconds(1.5);
        EXPECT_TRUE(human->isDied);
        for (BaseBodyPartController* p : Parts(human)) {
            SCOPED_TRACE(p->gameObject()->name());
            if (c.eroded) {
                EXPECT_FALSE(p->sourceInjectAcids.empty()) << "acid entered it";
                EXPECT_LT(OpaqueTexels(p), texels[p]) << "its picture is being eaten";
                EXPECT_LT(p->currentHealth, p->maxHealth);
            } else {
                EXPECT_TRUE(p->sourceInjectAcids.empty());
                EXPECT_EQ(OpaqueTexels(p), texels[p]);
            }
        }
        engine::Destroy(human->gameObject());
        h.RunFrames(1);
    }
}

// A human burning all over that falls into acid is put out part by part as it goes in (acid
// puts fires out like water), and its flesh is eaten.
TEST_F(HumanLiquids, AcidPutsOutABurningHuman) {
    WaterPoolController* acid = Fill(ObjectId::LevelAcid, 2.2f);
    const float surface = acid->SurfaceHeight();
    HumanController* human = PlaceHuman(ObjectId::TomatoMan2, {kBasinMiddle, surface + 2});
    ASSERT_NE(human, nullptr);
    BaseBodyPartController* head = Part(human, "Head");
    head->Pin(true);
    h.RunFrames(1);
    Light(head);
    ASSERT_TRUE(h.RunUntil([&] {
        auto parts = Parts(human);
        return std::all_of(parts.begin(), parts.end(), [](auto* p) { return p->isBurning; });
    }, 200));
    head->Pin(false);
    ASSERT_TRUE(h.RunUntil([&] {
        auto parts = Parts(human);
        return std::all_of(parts.begin(), parts.end(), [&](auto* p) { return Below(p, surface); });
    }, 300));
    h.RunGameSeconds(0.5);
    EXPECT_TRUE(human->isDied);
    for (BaseBodyPartController* p : Parts(human)) {
        SCOPED_TRACE(p->gameObject()->name());
        EXPECT_FALSE(p->isBurning);
        EXPECT_FALSE(FireShown(p));
        EXPECT_FALSE(p->sourceInjectAcids.empty());
    }
}

// Acid started beside (or on) the joint point of a part reaches the neighbour through that
// point, under the same spread identifier, within the first rings of the flood: a ring of
// eight texels at most 0.06 s each.
TEST_F(HumanLiquids, AcidCrossesAJointIntoTheNeighbour) {
    struct Case {
        ObjectId id;
        const char* from;
        const char* to;
        bool onThePoint;  // started on the joint texel itself (reached in the second ring)
    };
    const Case cases[] = {{ObjectId::TomatoMan2, HumanNames::HandFront, HumanNames::ArmFront, false},
                          {ObjectId::TomatoMan2, HumanNames::ArmBack, HumanNames::HandBack, true},
                          {ObjectId::WoodMan, "Head", HumanNames::UpperBody, false},
                          {ObjectId::MetalMan, HumanNames::FootBack, HumanNames::LowerLegBack, false},
                          {ObjectId::ZombieMan, HumanNames::LowerLegFront, HumanNames::UpperLegFront, true}};
    float x = -10;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::ToString(c.id)) + " " + c.from + " -> " + c.to);
        HumanController* human = PlaceHuman(c.id, {x += 2.2f, 0});
        ASSERT_NE(human, nullptr);
        h.RunFrames(2);
        BaseBodyPartController* from = Part(human, c.from);
        BaseBodyPartController* to = Part(human, c.to);
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        const int joint = JointTo(from, c.to);
        ASSERT_GE(joint, 0) << "the joint point is recorded";
        const IntPoint point = from->pointsConnectedOtherPart[static_cast<size_t>(joint)];
        const IntPoint theirs = from->mappingPointsConnected[static_cast<size_t>(joint)].point;
        // Each joint point and its match in the neighbour's picture are one spot of the world
        // (within a texel).
        for (BaseBodyPartController* p : Parts(human))
            for (size_t i = 0; i < p->mappingPointsConnected.size(); ++i) {
                BaseBodyPartController* q = p->mappingPointsConnected[i].part.Get();
                ASSERT_NE(q, nullptr);
                const Vec2 a = WorldOfTexel(p, p->pointsConnectedOtherPart[i]);
                const Vec2 b = WorldOfTexel(q, p->mappingPointsConnected[i].point);
                EXPECT_LT((a - b).Length(), 1.5f / BaseBodyPartController::kTexelsPerUnit)
                    << p->gameObject()->name() << " -> " << q->gameObject()->name();
            }
        const IntPoint seed = c.onThePoint ? point : Beside(from, point);
        const int before = OpaqueTexels(to);
        from->InjectAcid(engine::Vec3{WorldOfTexel(from, seed), 0});
        ASSERT_EQ(from->sourceInjectAcids.size(), 1u);
        const int id = from->sourceInjectAcids.back();
        EXPECT_TRUE(to->sourceInjectAcids.empty());
        const float bound = (c.onThePoint ? 16 : 8) * 0.06f + 0.1f;
        ASSERT_TRUE(h.RunUntil([&] { return Holds(to->sourceInjectAcids, id); },
                               static_cast<int>(bound / 0.02f)))
            << "the acid reaches the neighbour through the joint";
        EXPECT_EQ(to->sourceInjectAcids.size(), 1u);
        h.RunGameSeconds(0.4);
        EXPECT_LT(OpaqueTexels(to), before) << "and eats it from its joint point";
        EXPECT_EQ(to->textureSprite->GetPixel(theirs.x + 1 < to->texWidth ? theirs.x + 1 : theirs.x - 1, theirs.y).a, 0)
            << "next to its own joint texel";
        // The spread that reached it is not taken again from the same joint, and when it
        // comes back through that joint (the neighbour's flood starts on its joint texel and
        // passes it again in its second ring) the first part ignores it.
        EXPECT_EQ(to->corouErodes.size(), 1u);
        h.RunGameSeconds(16 * 0.06f);
        EXPECT_EQ(to->corouErodes.size(), 1u);
        EXPECT_EQ(from->corouErodes.size(), 1u);
        EXPECT_EQ(from->sourceInjectAcids.size(), 1u);
        // Nothing got it but through a joint of the two.
        for (BaseBodyPartController* p : Parts(human)) {
            const char* name = p->gameObject()->name().c_str();
            if (p == from || p == to || JointTo(from, name) >= 0 || JointTo(to, name) >= 0) continue;
            EXPECT_TRUE(p->sourceInjectAcids.empty()) << name;
        }
    }
}

// Acid eats a part's picture to the end (a part drawn as 2x2 texels, so the flood is over in
// at most twelve visits of 0.06 s): the wood and metal part then loses its collider and drops
// out of the body's shape; a flesh part keeps it. An eaten picture takes no more acid.
TEST_F(HumanLiquids, AcidEatsAPartToTheEnd) {
    struct Case {
        ObjectId id;
        bool losesCollider;
    };
    const Case cases[] = {{ObjectId::MetalMan, true}, {ObjectId::WoodMan, true}, {ObjectId::TomatoMan2, false}};
    float x = -8;
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::ToString(c.id));
        HumanController* human = PlaceHuman(c.id, {x += 3, 0});
        ASSERT_NE(human, nullptr);
        h.RunFrames(2);
        BaseBodyPartController* hand = Part(human, HumanNames::HandFront);
        auto tiny = std::make_shared<engine::Texture>(2, 2);
        tiny->Fill(engine::Rgba8{200, 200, 200, 255});
        tiny->Apply();
        hand->textureSprite = tiny;
        hand->texWidth = hand->texHeight = 2;
        hand->pivotMatrixTexture = {1, 1};
        ASSERT_TRUE(hand->defCollider2D);
        engine::LogCapture log;
        hand->InjectAcid(hand->transform()->position());
        ASSERT_EQ(hand->corouErodes.size(), 1u);
        ASSERT_TRUE(h.RunUntil([&] { return !hand->corouErodes[0].IsRunning(); },
                               static_cast<int>((12 * 0.06f + 0.1f) / 0.02f)))
            << "the flood is over";
        EXPECT_EQ(OpaqueTexels(hand), 0);
        EXPECT_TRUE(hand->IsTextureEmpty());
        EXPECT_EQ(hand->defCollider2D->enabled(), !c.losesCollider);
        EXPECT_TRUE(log.Contains("eaten the whole picture"));
        h.RunGameSeconds(0.6);
        EXPECT_TRUE(human->isDied) << "acid kills half a second after it is injected";
        hand->InjectAcid(hand->transform()->position());
        EXPECT_EQ(hand->sourceInjectAcids.size(), 1u) << "nothing left to eat";
    }
}

// ------------------------------------------------------------------ revival

// A revive started beside a dead human's joint point crosses into the neighbour the same way
// and paints back its picture there: texels eaten around the neighbour's joint texel return
// to the template's.
TEST_F(HumanLiquids, ReviveCrossesAJointAndPaintsTheNeighbourBack) {
    HumanController* human = PlaceHuman(ObjectId::TomatoMan2, {-4, 0});
    ASSERT_NE(human, nullptr);
    h.RunFrames(2);
    BaseBodyPartController* hand = Part(human, HumanNames::HandFront);
    BaseBodyPartController* arm = Part(human, HumanNames::ArmFront);
    const int joint = JointTo(hand, HumanNames::ArmFront);
    ASSERT_GE(joint, 0);
    const IntPoint point = hand->pointsConnectedOtherPart[static_cast<size_t>(joint)];
    const IntPoint theirs = hand->mappingPointsConnected[static_cast<size_t>(joint)].point;
    ASSERT_TRUE(arm->textureOrigin);
    // A hole in the arm around its joint texel.
    std::vector<IntPoint> hole;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const IntPoint q{theirs.x + dx, theirs.y + dy};
            if (q.x < 0 || q.y < 0 || q.x >= arm->texWidth || q.y >= arm->texHeight) continue;
            if (arm->textureOrigin->GetPixel(q.x, q.y).a == 0) continue;
            arm->textureSprite->SetPixel(q.x, q.y, engine::Rgba8{0, 0, 0, 0});
            hole.push_back(q);
        }
    arm->textureSprite->Apply();
    human->Dead();
    ASSERT_TRUE(human->isDied);
    hand->InjectRevive(engine::Vec3{WorldOfTexel(hand, Beside(hand, point)), 0});
    EXPECT_FALSE(human->isDied) << "a revive brings it back";
    ASSERT_EQ(hand->sourceInjectRevives.size(), 1u);
    const int id = hand->sourceInjectRevives.back();
    // One texel a step, every other step waits a frame: a ring of eight in at most eight frames.
    ASSERT_TRUE(h.RunUntil([&] { return Holds(arm->sourceInjectRevives, id); }, 12));
    h.RunFrames(12);
    for (IntPoint q : hole) {
        SCOPED_TRACE(std::to_string(q.x) + "," + std::to_string(q.y));
        EXPECT_EQ(arm->textureSprite->GetPixel(q.x, q.y), arm->textureOrigin->GetPixel(q.x, q.y));
    }
    for (BaseBodyPartController* p : Parts(human)) {
        if (p == hand || p == arm) continue;
        EXPECT_TRUE(p->sourceInjectRevives.empty()) << p->gameObject()->name();
    }
}

// ------------------------------------------------------------------ the shipped maps

class HumanLiquidsOnEveryMap : public HumanLiquids, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        mapTemplate = nullptr;
        enterMap = GetParam();
        HumanLiquids::SetUp();
    }
};

std::string MapName(const ::testing::TestParamInfo<int>& info) { return "Map" + std::to_string(info.param + 1); }

// In each map's basin: a burning human dropped into the water goes out where it went under,
// one dropped into lava catches fire where it went in, one dropped into acid dies and is eaten
// where it went in.
TEST_P(HumanLiquidsOnEveryMap, WaterLavaAndAcidTreatAHumanThatFallsIn) {
    for (ObjectId item : {ObjectId::LevelWater, ObjectId::LevelLava, ObjectId::LevelAcid}) {
        SCOPED_TRACE(engine::ToString(item));
        WaterPoolController* pool = Fill(item, 1.5f);
        ASSERT_NE(pool, nullptr);
        const float surface = pool->SurfaceHeight();
        const float x = pool->LiquidBody()->transform()->position().x;
        HumanController* human = PlaceHuman(ObjectId::TomatoMan2, {x, surface + 1.6f});
        ASSERT_NE(human, nullptr);
        h.RunFrames(1);
        std::map<BaseBodyPartController*, int> texels;
        for (BaseBodyPartController* p : Parts(human)) texels[p] = OpaqueTexels(p);
        if (item == ObjectId::LevelWater) Light(Part(human, "Head"));
        BaseBodyPartController* foot = Part(human, HumanNames::FootBack);
        ASSERT_TRUE(h.RunUntil([&] { return Below(foot, surface - 0.1f); }, 300)) << "it falls in";
        h.RunGameSeconds(3);
        int under = 0;
        for (BaseBodyPartController* p : Parts(human)) {
            SCOPED_TRACE(p->gameObject()->name());
            if (!Below(p, surface - 0.05f)) continue;
            ++under;
            if (item == ObjectId::LevelWater) {
                EXPECT_FALSE(p->isBurning);
            }
            if (item == ObjectId::LevelLava) {
                EXPECT_TRUE(p->isBurning);
            }
            if (item == ObjectId::LevelAcid) {
                EXPECT_FALSE(p->sourceInjectAcids.empty());
                EXPECT_LT(OpaqueTexels(p), texels[p]);
            }
        }
        EXPECT_GE(under, 2);
        if (item == ObjectId::LevelAcid) {
            EXPECT_TRUE(human->isDied);
        }
        engine::Destroy(human->gameObject());
        h.RunFrames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(AllMaps, HumanLiquidsOnEveryMap, ::testing::Values(0, 1, 2, 3, 4), MapName);

}  // namespace
