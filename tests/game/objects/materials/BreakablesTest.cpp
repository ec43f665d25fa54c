// Wooden boxes, trees and brick walls under strikes (made-up and real), weapon damage, saws
// and fire: their health, looks, fire passing between boxes and put out by freezing, break
// sounds, loose pieces living on as objects, leaves; they break once; and none of their saw
// or burn timers reaches an object that is switched off, pooled or destroyed.
#include <functional>
#include "MaterialsFixture.h"
#include "game/core/utils/GameLayers.h"
#include "game/objects/materials/BrickwallController.h"
#include "game/objects/materials/MaterialParts.h"
#include "game/objects/materials/TreeController.h"
#include "game/objects/materials/WoodBoxController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

using namespace materialstest;
using engine::GameObject;
using engine::Vec2;

namespace {

// Puts boxes, trees and brick walls into an entered map and breaks them, either by calling their
// controllers' strike, damage, saw and burn handlers directly or by letting real bodies fall and
// game time run. Results are read back from health, sprites, pooled effects, sounds, the tween
// count and the world's object registry. A broken object stays reachable until frames run, so
// tests can still question or strike its controller right after the break. Loose pieces are found
// by noting the registry size just before a break and reading what was added behind it. Panel
// hiding is counted through a callback, which shows how often the selected object broke.
class Breakables : public MaterialsTest {
protected:
    // The callback goes onto the world's screen after the map is entered, so it belongs to the
    // world the test then uses. It captures the fixture and must not be called once the fixture is
    // gone.
    void SetUp() override {
        MaterialsTest::SetUp();
        EnterMap();
        World().screen.hideAllMenuControll = [this] { ++panelsHidden; };
    }

public:
    // These three are public because the timer test's lambdas call them through a Breakables
    // reference. A derived test class cannot reach protected members through a reference to its
    // base.
    WoodBoxController* Box(Vec2 p = {-6, -1.7f}) { return Place<WoodBoxController>(ObjectId::Wood, p); }
    TreeController* Tree(Vec2 p = {6, -1.1f}) { return Place<TreeController>(ObjectId::Tree, p); }
    // The id picks the shape: Wall, WallHorz and BrickCube are all driven by a
    // BrickwallController, so one helper serves the three.
    BrickwallController* Wall(Vec2 p = {-8, -1.2f}, ObjectId id = ObjectId::Wall) { return Place<BrickwallController>(id, p); }

protected:
    // An id without a source counts as not playing, so the check can be made before the sound was
    // ever used.
    bool SoundPlaying(SoundId id) {
        engine::AudioSource* s = GameMgr::instance->audioMgr->GetSource(id);
        return s && s->isPlaying();
    }
    // The objects registered after the first `before` entries.
    std::vector<GameObject*> RegisteredSince(size_t before) {
        std::vector<GameObject*> out;
        // The index advances for dead entries too, so it stays in step with a `before` taken from
        // size(). This relies on new entries coming last and on none being removed in between,
        // which would shift a new one below `before` and hide it.
        size_t i = 0;
        for (const auto& entry : World().allObjects)
            if (i++ >= before && entry.first) out.push_back(entry.first.Get());
        return out;
    }
    // Counts up over the whole test and is not reset, so later expectations in a test include the
    // earlier breaks.
    int panelsHidden = 0;
};

}  // namespace

// ------------------------------------------------------------------ wooden boxes

TEST_F(Breakables, ABoxLosesHealthOnlyFromStrikesAboveItsLimit) {
    WoodBoxController* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->maxHealth, 100);
    EXPECT_FLOAT_EQ(box->markForceTakeDamage, 40);
    EXPECT_FLOAT_EQ(box->markForceBreak, 400);
    // Lowered from 40 so that several strikes fit into 100 health.
    box->markForceTakeDamage = 20;
    // The rows share one box, so their order matters. The limit itself does no harm (20 leaves
    // 100), and a strike above it costs its full impulse, not just the excess: 100 - 30 = 70, then
    // 70 - 20.5 = 49.5.
    const struct {
        float impulse;
        float health;
    } cases[] = {{20, 100}, {30, 70}, {5, 70}, {20.5f, 49.5f}};
    for (const auto& c : cases) {
        box->OnContactBegin(Strike(c.impulse));
        EXPECT_FLOAT_EQ(box->currentHealth, c.health) << c.impulse;
    }
    box->TakeDamage(40, {}, DamageType::Bullet);
    EXPECT_FLOAT_EQ(box->currentHealth, 9.5f);
    EXPECT_FALSE(Broken(box));
    // The strike limit does not apply to weapon damage: 9.5 is below 20 and still counts, taking
    // the health to exactly 0.
    box->TakeDamage(9.5f, {}, DamageType::Trigger);
    EXPECT_TRUE(Broken(box)) << "at 0 it breaks";
}

// A strike above the break limit breaks a box at full health: the break sound, and the planks
// pushed out as objects of their own on the pieces layer, registered with the live world.
TEST_F(Breakables, ABoxFallsApartIntoPlanksThatLiveOn) {
    WoodBoxController* box = Box();
    h.RunGameSeconds(0.5);
    // Taken right before the break, so that whatever is registered after it is a plank.
    const size_t before = World().allObjects.size();
    GameObject* object = box->gameObject();
    // Without this check a sound already running would make the later one pass for the wrong
    // reason.
    ASSERT_FALSE(SoundPlaying(SoundId::WoodBreak));
    box->OnContactBegin(Strike(401));
    EXPECT_TRUE(object->IsDestroying());
    EXPECT_TRUE(SoundPlaying(SoundId::WoodBreak));
    std::vector<GameObject*> planks = RegisteredSince(before);
    ASSERT_EQ(planks.size(), 5u);
    const int piecesLayer = engine::Layers::NameToLayer(MaterialParts::kPiecesLayerName);
    // References instead of raw pointers, because frames run from here on: they turn false when a
    // plank is destroyed, which the checks below and the one after the reset rely on.
    std::vector<engine::Ref<GameObject>> kept(planks.begin(), planks.end());
    // Gives the pending destruction of the box time to happen. A plank still attached to it would
    // go with it.
    h.RunFrames(3);
    for (auto& plank : kept) {
        ASSERT_TRUE(plank) << "outlives the box";
        EXPECT_TRUE(plank->activeInHierarchy());
        EXPECT_EQ(plank->parent(), nullptr);
        EXPECT_EQ(plank->layer(), piecesLayer);
        EXPECT_NE(World().allObjects.Find(plank), nullptr);
        EXPECT_EQ(*World().allObjects.Find(plank), EnumKey{}) << "registered without an item";
    }
    int pushed = 0;
    // Each comparison adds 0 or 1, so this counts the planks faster than 0.3.
    for (auto& plank : kept) pushed += Body(plank.Get())->velocity().Length() > 0.3f;
    EXPECT_GE(pushed, 3) << "pushed out (a push may come out near zero)";
    h.RunGameSeconds(3);
    for (auto& plank : kept) {
        ASSERT_TRUE(plank);
        EXPECT_TRUE(Resting(plank.Get()));
        const float bottom = plank->GetComponent<engine::Collider2D>()->bounds().min.y;
        EXPECT_GT(bottom, kGroundTop - 0.03f);
        EXPECT_LT(bottom, kGroundTop + 0.3f) << "down on the ground (or on another plank)";
    }
    // A reset clears them with everything else.
    World().ClearEverything();
    h.RunFrames(1);
    for (auto& plank : kept) EXPECT_FALSE(plank);
}

// Real bodies: the one-ton weight dropped on a box breaks it; a box dropped on a box does not.
TEST_F(Breakables, ABoxUnderRealStrikes) {
    WoodBoxController* lower = Box({-6, -1.7f});
    WoodBoxController* upper = Box({-6, 0.5f});
    h.RunGameSeconds(2);
    EXPECT_FALSE(Broken(lower));
    EXPECT_FALSE(Broken(upper));
    EXPECT_FLOAT_EQ(lower->currentHealth, 100);
    EXPECT_GT(Pos(upper->gameObject()).y, -1.3f) << "stacked";
    // Dropped above the stack, so it meets the upper box first; that is why only the upper one is
    // waited for.
    Place(ObjectId::Iron1ton, {-6, 3});
    ASSERT_TRUE(h.RunUntil([&] { return Broken(upper); }, 150));
    EXPECT_TRUE(SoundPlaying(SoundId::WoodBreak));
}

// A burning box sets a box that touches it alight; with 100 health that one breaks after 13
// burn ticks of 8 (2.6 s). Fire shows while it burns.
TEST_F(Breakables, FirePassesToATouchingBoxAndBurnsItDown) {
    WoodBoxController* first = Box({-6, -1.7f});
    h.RunGameSeconds(0.5);
    first->StartBurn();
    EXPECT_TRUE(first->IsFiring());
    ASSERT_TRUE(first->fireParticle);
    EXPECT_TRUE(first->fireParticle->activeInHierarchy());
    // Without this the first box would burn down on the same schedule, ahead of the second.
    first->currentHealth = 1e6f;  // it lasts while the second one burns down
    WoodBoxController* second = Box({-6, -1.15f});
    ASSERT_NE(second, nullptr);
    // Placing it beside a fire is not enough; only the contact passes the flames on.
    EXPECT_FALSE(second->IsFiring());
    ASSERT_TRUE(h.RunUntil([&] { return second->IsFiring(); }, 60)) << "caught fire on touching";
    const double lit = engine::Time::time();
    EXPECT_TRUE(second->fireParticle->activeInHierarchy());
    ASSERT_TRUE(h.RunUntil([&] { return Broken(second); }, 400));
    // Twelve ticks of 8 leave 4 health and the thirteenth takes the rest. At 0.2 s a tick that is
    // 13 x 0.2 = 2.6 s, counted from the moment the second box caught fire.
    EXPECT_NEAR(engine::Time::time() - lit, 2.6, 0.05);
}

TEST_F(Breakables, FreezingPutsTheFireOut) {
    WoodBoxController* box = Box();
    box->StopBurn();  // not burning: nothing happens
    EXPECT_FALSE(box->IsFiring());
    EXPECT_FALSE(box->fireParticle->activeSelf());
    box->StartBurn();
    h.RunGameSeconds(0.5);
    const float health = box->currentHealth;
    EXPECT_LT(health, 100);
    box->Freeze();
    EXPECT_FALSE(box->IsFiring());
    EXPECT_FALSE(box->fireParticle->activeSelf());
    // Long enough for five burn ticks, so a timer that outlived the freezing would show in the
    // health.
    h.RunGameSeconds(1);
    EXPECT_FLOAT_EQ(box->currentHealth, health);
    // Lit again, it burns again.
    box->StartBurn();
    // Just past one 0.2 s tick, enough for a newly started timer to take its first 8.
    h.RunGameSeconds(0.25);
    EXPECT_LT(box->currentHealth, health);
}

TEST_F(Breakables, ASawCutsABoxDownInSevenTicks) {
    WoodBoxController* box = Box();
    h.RunGameSeconds(0.5);
    box->SawTrigger(Pos(box->gameObject()), nullptr);
    // A hair past the third tick at 0.6 s, so that frame rounding does not decide whether it has
    // come. Three ticks of 15 leave 55.
    h.RunGameSeconds(0.61);
    EXPECT_FLOAT_EQ(box->currentHealth, 100 - 3 * 15);
    // A second saw restarts the one timer; leaving stops it.
    box->SawTrigger(Pos(box->gameObject()), nullptr);
    box->SawExit(nullptr);
    // Had the second trigger added a timer instead of replacing the first, a single exit would
    // leave one running and the health would fall below 55 here.
    h.RunGameSeconds(1);
    EXPECT_FLOAT_EQ(box->currentHealth, 55);
    box->currentHealth = 100;
    const double start = engine::Time::time();
    box->SawTrigger(Pos(box->gameObject()), nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return Broken(box); }, 200));
    // Six ticks of 15 leave 10 health and the seventh breaks the box: 7 x 0.2 = 1.4 s.
    EXPECT_NEAR(engine::Time::time() - start, 1.4, 0.05);
}

TEST_F(Breakables, BreakingTheSelectedObjectHidesTheSettingPanels) {
    WoodBoxController* selected = Box({-6, -1.7f});
    WoodBoxController* other = Box({-4, -1.7f});
    World().objectSelected = selected->gameObject();
    // The unselected box goes first, so the count of 0 shows that a break alone does not hide the
    // panels.
    other->Break();
    EXPECT_EQ(panelsHidden, 0);
    selected->Break();
    EXPECT_EQ(panelsHidden, 1);
}

// ------------------------------------------------------------------ trees

TEST_F(Breakables, ATreeFallsOnlyToStrikesAbove500) {
    TreeController* tree = Tree();
    h.RunGameSeconds(0.5);
    tree->OnContactBegin(Strike(400));
    EXPECT_FALSE(Broken(tree));
    // A strike of 400 is twice the tree's 200 health and still takes nothing. Unlike a box, a tree
    // does not lose health to strikes below its break limit.
    EXPECT_FLOAT_EQ(tree->currentHealth, tree->maxHealth) << "unharmed";
    const int before = EffectsOut(PrefabKey::TreeBreakParticle);
    // A size other than 1, so that an effect left at its default scale would be noticed.
    tree->Resize(1.5f);
    tree->OnContactBegin(Strike(600));
    EXPECT_TRUE(Broken(tree));
    EXPECT_EQ(EffectsOut(PrefabKey::TreeBreakParticle), before + 1);
    GameObject* effect = ObjectPool::GetLastActive(Prefab(EnumKey(PrefabKey::TreeBreakParticle)));
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->transform()->localScale().x, 1.5f) << "in the tree's size";
    EXPECT_FALSE(SoundPlaying(SoundId::WoodBreak)) << "a tree falls without a sound";
}

TEST_F(Breakables, ARealWeightFellsATree) {
    TreeController* tree = Tree({6, -1.1f});
    h.RunGameSeconds(1);
    ASSERT_FALSE(Broken(tree));
    // Weaker strikes do not wear a tree down, so the fall has to deliver one blow above the limit.
    Place(ObjectId::Iron1ton, {6, 8.5f});
    EXPECT_TRUE(h.RunUntil([&] { return Broken(tree); }, 200));
}

// Counts leaves by their own switch, not by whether the tree is active, as fallen leaves are
// switched off and stay children of the crown. A felled tree thus still reports its full crown,
// but only until frames run and it is really destroyed.
int ShownLeaves(TreeController* tree) {
    int n = 0;
    for (GameObject* leaf : tree->trContainLeaf->gameObject()->children()) n += leaf->activeSelf();
    return n;
}

// Blasts knock 3 to 7 leaf clusters off, bullets 1 or 2, blades none; damage above the
// break limit fells the tree at once with all its leaves.
TEST_F(Breakables, ShotsKnockLeavesOffTheCrown) {
    struct Case {
        DamageType type;
        float damage;
        int least, most;
        bool fells;
    };
    const Case cases[] = {{DamageType::Explosion, 20, 3, 7, false},
                          {DamageType::Bullet, 10, 1, 2, false},
                          {DamageType::Trigger, 10, 0, 0, false},
                          {DamageType::Explosion, 1501, 0, 0, true}};
    for (const Case& c : cases) {
        // The number of leaves that fall varies within a range, so each case is repeated on a
        // fresh tree.
        for (int round = 0; round < 6; ++round) {
            SCOPED_TRACE(engine::ToString(c.type) + " round " + std::to_string(round));
            TreeController* tree = Tree();
            ASSERT_EQ(ShownLeaves(tree), 10);
            // Compared with a count taken now, so effects left from earlier rounds do not matter.
            // Each leaf that falls brings out one effect.
            const int effects = EffectsOut(PrefabKey::LeafBreakEffect);
            tree->TakeDamage(c.damage, Pos(tree->gameObject()), c.type);
            EXPECT_EQ(Broken(tree), c.fells);
            const int fell = 10 - ShownLeaves(tree);
            EXPECT_GE(fell, c.least);
            EXPECT_LE(fell, c.most);
            EXPECT_EQ(EffectsOut(PrefabKey::LeafBreakEffect), effects + fell);
            if (!c.fells) {
                // The damage type decides only about the leaves; the health drops by the full
                // damage for each type, blades included: 200 - 10 = 190.
                EXPECT_FLOAT_EQ(tree->currentHealth, tree->maxHealth - c.damage);
            }
            World().ClearEverything();
            h.RunFrames(1);
        }
    }
}

TEST_F(Breakables, ATreeCanBeShotBare) {
    TreeController* tree = Tree();
    tree->currentHealth = 1e6f;
    // At least 3 leaves fall per blast, so the 10 are gone after four at the latest. The remaining
    // blasts, and the one after the loop, hit a bare crown, which must neither fail nor bring out
    // an effect.
    for (int i = 0; i < 12; ++i) tree->TakeDamage(1, {}, DamageType::Explosion);
    EXPECT_EQ(ShownLeaves(tree), 0);
    const int effects = EffectsOut(PrefabKey::LeafBreakEffect);
    tree->TakeDamage(1, {}, DamageType::Explosion);
    EXPECT_EQ(EffectsOut(PrefabKey::LeafBreakEffect), effects);
    EXPECT_FALSE(Broken(tree));
}

TEST_F(Breakables, ATreeBurnsAndIsSawn) {
    TreeController* tree = Tree();
    EXPECT_EQ(tree->GetMaterialObject(), MaterialType::Wood);
    EXPECT_FALSE(tree->IsCanPierce());
    tree->StartBurn();
    EXPECT_TRUE(tree->IsFiring());
    EXPECT_TRUE(tree->fireParticle->activeInHierarchy());
    h.RunGameSeconds(0.41);
    EXPECT_FLOAT_EQ(tree->currentHealth, 200 - 2 * 8);
    tree->Freeze();
    EXPECT_FALSE(tree->IsFiring());
    EXPECT_FALSE(tree->fireParticle->activeSelf());
    tree->SawTrigger({}, nullptr);
    h.RunGameSeconds(0.41);
    // Two saw ticks of 22 from 184 give exactly 140. A burn timer still running after the freezing
    // would have taken a further 8 per tick.
    EXPECT_FLOAT_EQ(tree->currentHealth, 184 - 2 * 22);
    tree->SawExit(nullptr);
    h.RunGameSeconds(0.5);
    EXPECT_FLOAT_EQ(tree->currentHealth, 140);
}

// ------------------------------------------------------------------ brick walls

// With looks at 0, 0.25, 0.5 and 0.75, a wall shows look 3 below 75 % health, look 2 below
// 50 % and look 1 below 25 %, one step per change.
TEST_F(Breakables, AWallWearsThroughItsLooks) {
    BrickwallController* wall = Wall();
    ASSERT_EQ(wall->spriteState.size(), 4u);
    EXPECT_EQ(wall->percentHealthChangeState, (std::vector<float>{0, 0.25f, 0.5f, 0.75f}));
    // Index of the look that comes next, together with its threshold. It counts down with each
    // change, from 3 on a whole wall to 0 once look 1 is shown.
    EXPECT_EQ(wall->currentState, 3);
    auto* look = wall->GetComponent<engine::SpriteRenderer>();
    const auto whole = look->sprite();
    EXPECT_FLOAT_EQ(wall->maxHealth, 300);
    wall->TakeDamage(60, {}, DamageType::Bullet);  // 80 %
    EXPECT_EQ(look->sprite(), whole);
    wall->TakeDamage(30, {}, DamageType::Bullet);  // 70 %
    EXPECT_EQ(look->sprite(), wall->spriteState[3]);
    wall->TakeDamage(90, {}, DamageType::Bullet);  // 40 %
    EXPECT_EQ(look->sprite(), wall->spriteState[2]);
    wall->TakeDamage(60, {}, DamageType::Bullet);  // 20 %
    EXPECT_EQ(look->sprite(), wall->spriteState[1]);
    EXPECT_EQ(wall->currentState, 0);
    // The next threshold is 0, which a standing wall cannot fall below, so look 0 does not appear
    // and look 1 stays until the wall breaks.
    wall->TakeDamage(30, {}, DamageType::Bullet);  // 10 %: no look is left
    EXPECT_EQ(look->sprite(), wall->spriteState[1]);
    EXPECT_FALSE(Broken(wall));

    // A single blow from full to 10 % takes one step only; the next change takes the next.
    BrickwallController* other = Wall({-5, -1.2f});
    auto* otherLook = other->GetComponent<engine::SpriteRenderer>();
    // Leaves 30 of 300, below all three upper thresholds at once.
    other->TakeDamage(270, {}, DamageType::Explosion);
    EXPECT_EQ(otherLook->sprite(), other->spriteState[3]);
    // The looks are checked again on damage, however small, so a single point is enough for the
    // next step.
    other->TakeDamage(1, {}, DamageType::Trigger);
    EXPECT_EQ(otherLook->sprite(), other->spriteState[2]);
}

TEST_F(Breakables, AWallTakesThreeTimesStrikesAboveItsImpactLimit) {
    BrickwallController* wall = Wall();
    EXPECT_FLOAT_EQ(wall->forceImpact, 400);
    EXPECT_FLOAT_EQ(wall->forceBreak, 2500);
    // With its usual 300 health a wall would break at the first strike above the limit, as that
    // costs over 3 x 400 = 1200.
    wall->maxHealth = wall->currentHealth = 5000;
    wall->OnContactBegin(Strike(400));
    EXPECT_FLOAT_EQ(wall->currentHealth, 5000);
    // The whole impulse is tripled, not just the part above 400: 5000 - 3 x 500 = 3500.
    wall->OnContactBegin(Strike(500));
    EXPECT_FLOAT_EQ(wall->currentHealth, 3500);
    EXPECT_FALSE(Broken(wall));
    wall->OnContactBegin(Strike(2501));
    EXPECT_TRUE(Broken(wall)) << "above the break limit, whatever the health";
}

TEST_F(Breakables, ASawBreaksAWallOfHundredHealthInSevenTicks) {
    BrickwallController* wall = Wall();
    h.RunGameSeconds(0.5);
    wall->maxHealth = wall->currentHealth = 100;
    const double start = engine::Time::time();
    wall->SawTrigger({}, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return Broken(wall); }, 200));
    // Seven ticks in 1.4 s means 0.2 s a tick, and each takes between 100/7 and 100/6 health,
    // about 14.3 to 16.7.
    EXPECT_NEAR(engine::Time::time() - start, 1.4, 0.05);
    EXPECT_TRUE(SoundPlaying(SoundId::WallBreak));
}

// The chunks of every wall shape fly apart as objects of their own and come down.
TEST_F(Breakables, AWallFallsApartIntoChunks) {
    const struct {
        ObjectId id;
        size_t chunks;
    } cases[] = {{ObjectId::Wall, 16}, {ObjectId::WallHorz, 16}, {ObjectId::BrickCube, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::ToString(c.id));
        BrickwallController* wall = Wall({0, -1.0f}, c.id);
        h.RunGameSeconds(0.5);
        const size_t before = World().allObjects.size();
        wall->TakeDamage(100000, {}, DamageType::Explosion);
        std::vector<GameObject*> raw = RegisteredSince(before);
        EXPECT_EQ(raw.size(), c.chunks);
        // Held as references before any frame runs, so a chunk lost on the way is noticed instead
        // of read through a stale pointer.
        std::vector<engine::Ref<GameObject>> chunks(raw.begin(), raw.end());
        // One frame only: the speed is to show the push itself, before the ground slows the
        // chunks.
        h.RunFrames(1);
        float speed = 0;
        for (auto& chunk : chunks) {
            ASSERT_TRUE(chunk);
            EXPECT_EQ(chunk->parent(), nullptr);
            speed += Body(chunk.Get())->velocity().Length();
        }
        // The average is tested, since single chunks may get a weak push.
        EXPECT_GT(speed / chunks.size(), 3) << "pushed hard";
        ASSERT_TRUE(h.RunGameSeconds(6));
        for (auto& chunk : chunks) {
            ASSERT_TRUE(chunk);
            EXPECT_LT(Pos(chunk.Get()).y, -1.5f) << "down on the ground";
            EXPECT_GT(Pos(chunk.Get()).y, -2.2f);
        }
        // Clears the chunks away so the next shape starts on free ground.
        World().ClearEverything();
        h.RunFrames(1);
    }
}

// Real bodies: the weight dropped on a lying wall breaks it.
TEST_F(Breakables, ARealWeightBreaksAWall) {
    BrickwallController* wall = Wall({-6, -1.8f}, ObjectId::WallHorz);
    h.RunGameSeconds(1);
    ASSERT_FALSE(Broken(wall));
    // A landing strike above 400 would have cost three times its impulse, so full health shows the
    // fall stayed within the limit and the break below is the weight's doing.
    EXPECT_FLOAT_EQ(wall->currentHealth, wall->maxHealth) << "landing hurt nothing";
    Place(ObjectId::Iron1ton, {-6, 4});
    EXPECT_TRUE(h.RunUntil([&] { return Broken(wall); }, 150));
}

// ------------------------------------------------------------------ breaking once

// A strike that empties the health and is above the break limit, from a burning object,
// breaks the object once: the panels are hidden once, and the broken box does not catch fire.
TEST_F(Breakables, AStrikeBreaksOnceEvenWhenItBothEmptiesTheHealthAndExceedsTheLimit) {
    WoodBoxController* burning = Box({-3, -1.7f});
    burning->StartBurn();
    WoodBoxController* box = Box({-6, -1.7f});
    // Only the break of the selected object hides the panels, so selecting the box turns
    // panelsHidden into a count of its breaks.
    World().objectSelected = box->gameObject();
    box->currentHealth = 10;
    // 1000 is above the break limit of 400 and also more than the 10 health left, so both ways of
    // breaking apply in one call, while the burning partner would pass its fire on.
    box->OnContactBegin(Strike(1000, burning->gameObject()));
    EXPECT_EQ(panelsHidden, 1);
    EXPECT_FALSE(box->IsFiring());
    EXPECT_FALSE(box->tweenBurn.IsActive());
    // No frame has run, so the broken box can still be reached; further damage and strikes must do
    // nothing.
    box->TakeDamage(50, {}, DamageType::Bullet);
    box->OnContactBegin(Strike(1000));
    EXPECT_EQ(panelsHidden, 1);

    BrickwallController* wall = Wall();
    // The selection moves to the wall, so its break raises the count from 1 to 2 and the second
    // strike must not make it 3.
    World().objectSelected = wall->gameObject();
    wall->OnContactBegin(Strike(3000));
    wall->OnContactBegin(Strike(3000));
    EXPECT_EQ(panelsHidden, 2);
}

// ------------------------------------------------------------------ timers

// Every saw and burn timer of the three kinds stops with its object: once the component is
// switched off, its object deactivated (as a pool return does) or destroyed, no tick comes.
TEST_F(Breakables, NoSawOrBurnTickReachesAnObjectThatLeft) {
    // One row per object and timer. The functions take a plain Component so that three unrelated
    // controllers fit one table.
    struct Kind {
        const char* name;
        std::function<engine::Component*(Breakables&)> make;
        std::function<void(engine::Component*)> start;
        std::function<float(engine::Component*)> health;
    };
    // Unchecked casts: each row must pair them with the kind that its own `make` places.
    auto box = [](engine::Component* c) { return static_cast<WoodBoxController*>(c); };
    auto tree = [](engine::Component* c) { return static_cast<TreeController*>(c); };
    auto wall = [](engine::Component* c) { return static_cast<BrickwallController*>(c); };
    const Kind kinds[] = {
        {"box burning", [](Breakables& t) { return t.Box(); }, [box](auto* c) { box(c)->StartBurn(); },
         [box](auto* c) { return box(c)->currentHealth; }},
        {"box sawn", [](Breakables& t) { return t.Box(); }, [box](auto* c) { box(c)->SawTrigger({}, nullptr); },
         [box](auto* c) { return box(c)->currentHealth; }},
        {"tree burning", [](Breakables& t) { return t.Tree(); }, [tree](auto* c) { tree(c)->StartBurn(); },
         [tree](auto* c) { return tree(c)->currentHealth; }},
        {"tree sawn", [](Breakables& t) { return t.Tree(); }, [tree](auto* c) { tree(c)->SawTrigger({}, nullptr); },
         [tree](auto* c) { return tree(c)->currentHealth; }},
        {"wall sawn", [](Breakables& t) { return t.Wall(); }, [wall](auto* c) { wall(c)->SawTrigger({}, nullptr); },
         [wall](auto* c) { return wall(c)->currentHealth; }},
    };
    enum class Leave { SwitchedOff, Deactivated, Destroyed };
    for (const Kind& kind : kinds) {
        for (Leave leave : {Leave::SwitchedOff, Leave::Deactivated, Leave::Destroyed}) {
            SCOPED_TRACE(std::string(kind.name) + " / " + std::to_string(int(leave)));
            // Taken before the object exists, so any tween it starts, by itself or through the
            // timer, must be gone again after it left.
            const size_t tweens = engine::Tweens::Count();
            engine::Component* c = kind.make(*this);
            ASSERT_NE(c, nullptr);
            const float full = kind.health(c);
            kind.start(c);
            // Between the first tick at 0.2 s and the second at 0.4 s: the health has dropped and
            // the timer is still running when the object leaves.
            h.RunGameSeconds(0.3);
            const float health = kind.health(c);
            EXPECT_LT(health, full) << "the timer ticks";
            engine::Ref<GameObject> object(c->gameObject());
            if (leave == Leave::SwitchedOff) c->SetEnabled(false);
            if (leave == Leave::Deactivated) object->SetActive(false);
            if (leave == Leave::Destroyed) engine::Destroy(object.Get());
            h.RunGameSeconds(1);
            EXPECT_EQ(engine::Tweens::Count(), tweens) << "no timer left";
            if (leave == Leave::Destroyed) {
                EXPECT_FALSE(object);
                // `c` belonged to the destroyed object, so the checks below, which read through
                // it, must not run.
                continue;
            }
            EXPECT_FLOAT_EQ(kind.health(c), health) << "no tick after it left";
            // Back again it does not pick the old timer up.
            if (leave == Leave::SwitchedOff) c->SetEnabled(true);
            else object->SetActive(true);
            // Read again after the return, so only a tick that comes from now on can make the
            // difference.
            const float back = kind.health(c);
            h.RunGameSeconds(0.5);
            EXPECT_FLOAT_EQ(kind.health(c), back);
            EXPECT_EQ(engine::Tweens::Count(), tweens);
            World().ClearEverything();
            h.RunFrames(1);
        }
    }
}
