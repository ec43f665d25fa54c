// Glass: it shatters only from strikes above 110 and from bullets and blasts, never from
// blades; the break effect covers the pane wherever and however large it was; and it shatters
// once, however many strikes reach it in one step.
#include "MaterialsFixture.h"
#include "game/objects/materials/GlassObjectController.h"
#include "engine/render/ParticleSystem.h"

using namespace materialstest;
using engine::GameObject;
using engine::Vec2;

namespace {

class Glass : public MaterialsTest {
protected:
    void SetUp() override {
        MaterialsTest::SetUp();
        EnterMap();
    }
    GlassObjectController* Pane(Vec2 p = {-6, -1.35f}) { return Place<GlassObjectController>(ObjectId::Glass, p); }
    bool Gone(GlassObjectController* g) const { return Broken(g); }
};

}  // namespace

TEST_F(Glass, ShattersOnlyFromStrikesAboveTheLimit) {
    const struct {
        float impulse;
        bool shatters;
    } cases[] = {{0, false}, {50, false}, {110, false}, {110.5f, true}, {500, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.impulse);
        GlassObjectController* pane = Pane();
        ASSERT_NE(pane, nullptr);
        const int before = EffectsOut(PrefabKey::GlassBreakEffect);
        pane->OnContactBegin(Strike(c.impulse));
        EXPECT_EQ(Gone(pane), c.shatters);
        EXPECT_EQ(EffectsOut(PrefabKey::GlassBreakEffect), before + (c.shatters ? 1 : 0));
        World().ClearEverything();
        h.RunFrames(1);
    }
}

// The impulse of a contact is the sum over its points of normal x normal impulse plus the
// turned normal x tangent impulse: two points of 60 each make 120.
TEST_F(Glass, StrikesAddUpOverTheContactPoints) {
    GlassObjectController* pane = Pane();
    engine::Collision2D c = Strike(60);
    c.contactCount = 2;
    c.contacts[1] = c.contacts[0];
    pane->OnContactBegin(c);
    EXPECT_TRUE(Gone(pane));
}

TEST_F(Glass, BulletsAndBlastsShatterItBladesNever) {
    const struct {
        DamageType type;
        float damage;
        bool shatters;
    } cases[] = {{DamageType::Trigger, 1, false},       {DamageType::Trigger, 100000, false},
                 {DamageType::Bullet, 0.01f, true},     {DamageType::Bullet, 500, true},
                 {DamageType::Explosion, 0.01f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::ToString(c.type) + " " + std::to_string(c.damage));
        GlassObjectController* pane = Pane();
        ASSERT_NE(pane, nullptr);
        for (int i = 0; i < 20 && !Gone(pane); ++i) pane->TakeDamage(c.damage, Pos(pane->gameObject()), c.type);
        EXPECT_EQ(Gone(pane), c.shatters) << "no health: twenty blade cuts change nothing";
        World().ClearEverything();
        h.RunFrames(1);
    }
}

// Real bodies: a box set down on a pane lying flat leaves it whole, the one-ton weight
// dropped on it shatters it.
TEST_F(Glass, AGentleLoadLeavesItAHeavyDropShattersIt) {
    GlassObjectController* pane = Pane({-6, -1.9f});
    Body(pane->gameObject())->SetRotation(90);
    h.RunGameSeconds(1);
    ASSERT_FALSE(Gone(pane)) << "lying on the ground";
    GameObject* box = Place(ObjectId::Wood, {-6, -1.55f});
    ASSERT_NE(box, nullptr);
    h.RunGameSeconds(1);
    EXPECT_FALSE(Gone(pane));
    EXPECT_GT(Pos(box).y, -1.7f) << "the box rests on the pane";
    World().Undo();
    // The weight from 3 m up.
    GameObject* ton = Place(ObjectId::Iron1ton, {-6, 2.5f});
    ASSERT_NE(ton, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return Gone(pane); }, 150));
    EXPECT_EQ(EffectsOut(PrefabKey::GlassBreakEffect), 1);
}

// A pane made twice as large and mirrored: the effect has the pane's world scale (-2, 2) at
// its place, and the shards start all along it, from end to end.
TEST_F(Glass, TheEffectCoversAResizedMirroredPane) {
    GlassObjectController* pane = Pane({4, 1});
    ASSERT_NE(pane, nullptr);
    pane->Resize(2);
    pane->Flip();
    auto* body = Body(pane->gameObject());
    body->SetGravityScale(0);
    body->SetRotation(20);
    h.RunFrames(1);
    const engine::Vec3 where = pane->transform()->position();
    pane->TakeDamage(1, where.xy(), DamageType::Bullet);
    GameObject* effect = ObjectPool::GetLastActive(Prefab(EnumKey(PrefabKey::GlassBreakEffect)));
    ASSERT_NE(effect, nullptr);
    const engine::Vec3 scale = effect->transform()->localScale();
    EXPECT_FLOAT_EQ(scale.x, -2);
    EXPECT_FLOAT_EQ(scale.y, 2);
    EXPECT_NEAR((effect->transform()->position() - where).Length(), 0, 1e-4f);
    EXPECT_NEAR(effect->transform()->rotation(), 20, 0.01f);
    h.RunFrames(1);
    // Shard birth places along the pane's length axis (its rotated up), in pane units.
    const Vec2 up = Vec2{0, 1}.Rotated(20);
    const Vec2 across = Vec2{1, 0}.Rotated(20);
    float lo = 1e9f, hi = -1e9f;
    int shards = 0;
    for (auto* ps : effect->GetComponentsInChildren<engine::ParticleSystem>()) {
        if (ps->gameObject()->name() == "Glint") continue;
        for (const auto& p : ps->particles()) {
            const Vec2 d = ps->ParticleWorldPosition(p) - where.xy();
            const float along = Vec2::Dot(d, up), side = Vec2::Dot(d, across);
            lo = std::min(lo, along);
            hi = std::max(hi, along);
            EXPECT_LT(std::fabs(along), 1.2f + 0.15f) << "within the pane's 2.4 length";
            EXPECT_LT(std::fabs(side), 0.35f) << "close to its plane after one frame";
            ++shards;
        }
    }
    EXPECT_GE(shards, 20);
    EXPECT_LT(lo, -0.8f) << "shards from the lower end";
    EXPECT_GT(hi, 0.8f) << "and from the upper end";
}

// Several strikes in one step (or a bullet after them) find the pane gone: one effect.
TEST_F(Glass, ShattersOnceInOneStep) {
    GlassObjectController* pane = Pane();
    pane->OnContactBegin(Strike(300));
    pane->OnContactBegin(Strike(400));
    pane->TakeDamage(10, {0, 0}, DamageType::Bullet);
    pane->TakeDamage(10, {0, 0}, DamageType::Explosion);
    EXPECT_EQ(EffectsOut(PrefabKey::GlassBreakEffect), 1);
    EXPECT_TRUE(pane->isBreaked);
    h.RunFrames(2);
    EXPECT_EQ(EffectsOut(PrefabKey::GlassBreakEffect), 1);
}

TEST_F(Glass, AnswersMetal) {
    GlassObjectController* pane = Pane();
    EXPECT_EQ(pane->GetMaterialObject(), MaterialType::Metal);
}
