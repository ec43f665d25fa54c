// The common object operations on objects placed by the live world: identity and action
// states, pin, gravity, resize and mirroring with the mass rules, flip and ForceSetScale,
// Clear, the highlight, dragging out of the catalogue, holding by the finger and by a human,
// and the destroy event.
#include <cmath>
#include <functional>
#include "ObjectFixture.h"
#include "game/core/utils/GameConst.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

using namespace objecttest;

namespace {

const engine::Rgba8 kBlue = GameConst::ColorHighlightBlue;
const engine::Rgba8 kYellow = GameConst::ColorHighlightYellow;

int LayerOf(const char* name) { return engine::Layers::NameToLayer(name); }

// Every object of the tree is on the layer.
bool AllOnLayer(GameObject* g, int layer) {
    // Stops at the first object found on another layer; an object without children answers for
    // itself alone.
    if (g->layer() != layer) return false;
    for (GameObject* c : g->children())
        if (!AllOnLayer(c, layer)) return false;
    return true;
}

}  // namespace

TEST_F(ObjectTest, AFreshObjectAnswersItsItemAndEightActionStatesAllOff) {
    BaseObjectController* o = Spawn({0, 1});
    // Spawn answers null when nothing was placed or the placed object has no controller, so the
    // tests check it before use.
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetObjectId(), ObjectId::Steel);
    EXPECT_EQ(o->GetCategoryItem(), CategoryId::Material);
    EXPECT_EQ(o->GetMaterialObject(), MaterialType::Concrete);
    // Right after placing, the remembered mass and the live mass both equal the item's data row.
    // Later mass rules start from this value.
    EXPECT_FLOAT_EQ(o->initMass, InitMass(ObjectId::Steel));
    EXPECT_FLOAT_EQ(o->GetMassObject(), InitMass(ObjectId::Steel));
    EXPECT_FLOAT_EQ(o->damage, GameMgr::instance->gameDataMgr->GetWeaponData(ObjectId::Steel)->damage);
    EXPECT_EQ(o->initLayer, LayerOf("Weapon"));
    ExpectScale(o->initScale, {1, 1, 1});

    const std::vector<ObjectAction> expected(std::begin(BaseObjectController::kInitialActions),
                                             std::end(BaseObjectController::kInitialActions));
    // The keys are compared as a list, so their order counts as well as which ones are there.
    EXPECT_EQ(o->GetStateAllAction().Keys(), expected);
    for (ObjectAction a : expected) EXPECT_FALSE(o->GetStateAction(a)) << engine::ToString(a);
    // An action the table lacks answers false and is not added.
    EXPECT_FALSE(o->GetStateAction(ObjectAction::AutoAttack));
    // A lookup must not insert a missing key, as operator[] of a std::map would; the size proves
    // it.
    EXPECT_EQ(o->GetStateAllAction().size(), expected.size());
    // Setting one it lacks adds it at the end.
    o->SetStateAction(ObjectAction::AutoAttack, true);
    EXPECT_EQ(o->GetStateAllAction().Keys().back(), ObjectAction::AutoAttack);
    EXPECT_TRUE(o->GetStateAction(ObjectAction::AutoAttack));

    EXPECT_FALSE(o->IsFiring());
    EXPECT_FALSE(o->IsHumanCanHold());
    EXPECT_FALSE(o->IsCanPierce());
    EXPECT_FALSE(o->IsVerticleObject());
    EXPECT_FALSE(o->GetParasObject().has_value());
}

TEST_F(ObjectTest, AskingAnObjectForItsAttackRadiusIsLoggedAndAnswersZero) {
    BaseObjectController* o = Spawn({0, 1});
    ASSERT_NE(o, nullptr);
    // The capture has to exist before the call, or the error would go past it.
    engine::LogCapture log;
    EXPECT_EQ(o->GetCurrentRadiusAttack(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("GetCurrentRadiusAttack"));
}

TEST_F(ObjectTest, TheGripFollowsTheMirrorAndAnObjectWithoutOneAnswersZero) {
    BaseObjectController* box = Spawn({-2, 1});
    BaseObjectController* plate = Spawn({2, 1}, ObjectId::SteelHorz);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(plate, nullptr);
    struct Case {
        const char* name;
        std::function<void(BaseObjectController&)> act;
        Vec2 offset;
    };
    // Each mirrored axis changes the sign of its own part of the offset and leaves the other:
    // (0.1, -0.05) becomes (-0.1, -0.05) after a flip in x. The angle is 30 in all four cases, so
    // mirroring doesn't touch it.
    const Case cases[] = {
        {"as made", [](BaseObjectController&) {}, {0.1f, -0.05f}},
        {"mirrored in x", [](BaseObjectController& o) { o.Flip(); }, {-0.1f, -0.05f}},
        {"upside down", [](BaseObjectController& o) { o.ForceSetScale(true, false); }, {0.1f, 0.05f}},
        {"both", [](BaseObjectController& o) { o.ForceSetScale(false, false); }, {-0.1f, 0.05f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one box, and Flip works on whatever scale it finds. Making both axes
        // positive first keeps a case from depending on the one before it.
        box->ForceSetScale(true, true);
        c.act(*box);
        const Vec2 offset = box->GetOffsetHumanHold();
        EXPECT_NEAR(offset.x, c.offset.x, 1e-5f);
        EXPECT_NEAR(offset.y, c.offset.y, 1e-5f);
        EXPECT_NEAR(box->GetAngleOffsetHumanHold(), 30, 1e-4f);
    }
    EXPECT_EQ(plate->GetOffsetHumanHold(), (Vec2{0, 0}));
    EXPECT_EQ(plate->GetAngleOffsetHumanHold(), 0);
}

// ------------------------------------------------------------------ the operations, one table

TEST_F(ObjectTest, ObjectOperationsOnPlacedObjects) {
    // The mass of the Steel data row, which an unscaled box has; the cases below express their
    // expected masses as multiples of it.
    const float m0 = InitMass(ObjectId::Steel);
    const int weapon = LayerOf("Weapon");
    auto y = [](BaseObjectController& o) { return o.transform()->position().y; };
    // Runs the world for 0.3 s and asks whether the object sank by more than 0.1. Free fall from
    // rest covers about 0.5 * 9.81 * 0.3^2 = 0.44, well past the limit. The call moves time on, so
    // anything else in motion moves too.
    auto falls = [this, y](BaseObjectController& o) {
        const float before = y(o);
        h.RunSeconds(0.3f);
        return y(o) < before - 0.1f;
    };

    struct Case {
        const char* name;
        std::function<void(BaseObjectController&)> run;
    };
    const Case cases[] = {
        {"pin holds against impacts",
         [&](BaseObjectController& o) {
             o.Pin(true);
             // Read after pinning, as the place the object must still have when the ball has
             // struck.
             const Vec2 at = Pos(o.gameObject());
             GameObject* ball = engine::CreateObject("Ball");
             // Starts 2 units to the left and 0.1 higher, so the blow lands off centre and would
             // turn a loosely held object as well as push it.
             ball->transform()->SetPosition(Vec2{at.x - 2, at.y + 0.1f});
             auto* body = ball->AddComponent<engine::Rigidbody2D>();
             body->SetMass(40);
             // Without gravity the ball flies level. At 20 units per second it crosses the gap of
             // 2 in about 0.1 s, which leaves most of the second for the impact.
             body->SetGravityScale(0);
             ball->AddComponent<engine::CircleCollider2D>()->SetRadius(0.25f);
             body->SetVelocity({20, 0});
             h.RunSeconds(1);
             // The ball hit it and came no further.
             EXPECT_LT(Pos(ball).x, at.x - 0.4f);
             EXPECT_LT(engine::Vec2::Distance(Pos(o.gameObject()), at), 0.02f);
             // DeltaAngle takes the shortest way round, so a rotation of 359.5 counts as half a
             // degree off.
             EXPECT_LT(std::fabs(engine::Mathf::DeltaAngle(Rot(&o), 0)), 1.0f);
             EXPECT_TRUE(o.GetStateAction(ObjectAction::Freeze));
             EXPECT_EQ(LiveJoints<engine::FixedJoint2D>(o.gameObject()), 1);
             // Removed so that it can't disturb the objects of the following cases, which share
             // this world.
             engine::Destroy(ball);
         }},
        {"pin twice gives one joint, unpin removes it and the object falls",
         [&](BaseObjectController& o) {
             o.Pin(true);
             o.Pin(true);
             // Gives a joint marked for destruction time to go, so the count afterwards is that of
             // a settled object.
             h.RunFrames(2);
             EXPECT_EQ(LiveJoints<engine::FixedJoint2D>(o.gameObject()), 1);
             EXPECT_FALSE(falls(o));
             o.Pin(false);
             EXPECT_FALSE(o.GetStateAction(ObjectAction::Freeze));
             // Holds at once, with no frame run in between, because LiveJoints leaves out joints
             // that are already being destroyed.
             EXPECT_EQ(LiveJoints<engine::FixedJoint2D>(o.gameObject()), 0);
             EXPECT_TRUE(falls(o));
         }},
        {"unpinning an unpinned object only clears its state",
         [&](BaseObjectController& o) {
             // Sets the state by hand and makes no joint, so Pin(false) finds nothing to remove
             // and must still clear the state.
             o.SetStateAction(ObjectAction::Freeze, true);
             o.Pin(false);
             EXPECT_FALSE(o.GetStateAction(ObjectAction::Freeze));
             EXPECT_EQ(LiveJoints<engine::FixedJoint2D>(o.gameObject()), 0);
             // Freeze is one of the eight initial actions, so setting and clearing it adds no
             // entry.
             EXPECT_EQ(o.GetStateAllAction().size(), 8u);
         }},
        {"gravity change sets the scale and the weight",
         [&](BaseObjectController& o) {
             o.ChangeGravity(2);
             EXPECT_FLOAT_EQ(o.GetCurrentGravity(), 2);
             // Weight is mass times gravity scale times 9.81, so doubling the scale doubles it
             // while the mass stays m0.
             EXPECT_NEAR(o.GetWeightObject(), m0 * 2 * 9.81f, 1e-3f);
             o.ChangeGravity(0);
             EXPECT_FALSE(falls(o));
         }},
        {"gravity off saves scale and mass, ignores changes; on restores them",
         [&](BaseObjectController& o) {
             // Switching off saves the scale 2 and the mass m0, then sets the live values to 0 and
             // 1. The change to 3 is dropped rather than stored, so switching on brings back 2.
             o.ChangeGravity(2);
             o.TurnOffGravityScale();
             EXPECT_TRUE(o.isOffGravity);
             EXPECT_FLOAT_EQ(o.GetCurrentGravity(), 0);
             EXPECT_FLOAT_EQ(o.GetMassObject(), 1);
             o.ChangeGravity(3);
             EXPECT_FLOAT_EQ(o.GetCurrentGravity(), 0);
             EXPECT_FALSE(falls(o));
             o.TurnOnGravityScale();
             EXPECT_FALSE(o.isOffGravity);
             EXPECT_FLOAT_EQ(o.GetCurrentGravity(), 2);
             EXPECT_FLOAT_EQ(o.GetMassObject(), m0);
         }},
        {"gravity off twice keeps the first save",
         [&](BaseObjectController& o) {
             o.ChangeGravity(1.5f);
             o.TurnOffGravityScale();
             // By now the live values are 0 and 1. Saving them here would overwrite the first
             // save, and switching on would leave the object weightless with mass 1.
             o.TurnOffGravityScale();
             o.TurnOnGravityScale();
             EXPECT_FLOAT_EQ(o.GetCurrentGravity(), 1.5f);
             EXPECT_FLOAT_EQ(o.GetMassObject(), m0);
         }},
        {"gravity on while it was never off changes nothing",
         [&](BaseObjectController& o) {
             // Nothing has been saved yet, so the call must not write the cached values over the
             // live scale of 1 and mass m0.
             o.TurnOnGravityScale();
             EXPECT_FLOAT_EQ(o.GetCurrentGravity(), 1);
             EXPECT_FLOAT_EQ(o.GetMassObject(), m0);
             EXPECT_TRUE(falls(o));
         }},
        {"the gravity panel switch only sets its state",
         [&](BaseObjectController& o) {
             o.ShowChangeGravity(true);
             EXPECT_TRUE(o.GetStateAction(ObjectAction::ChangeGravity));
             EXPECT_FLOAT_EQ(o.GetCurrentGravity(), 1);
             o.ChangeGravity(0.5f);
             EXPECT_FLOAT_EQ(o.GetCurrentGravity(), 0.5f);
             // Closing the panel keeps the gravity chosen while it was open.
             o.ShowChangeGravity(false);
             EXPECT_FALSE(o.GetStateAction(ObjectAction::ChangeGravity));
             EXPECT_FLOAT_EQ(o.GetCurrentGravity(), 0.5f);
         }},
        {"resize keeps the mirror and scales the mass; twice is once",
         [&](BaseObjectController& o) {
             o.Flip();
             // Resize sets the magnitude of x and y and keeps their signs, so -1 becomes -2 and z
             // stays 1. The mass follows the factor itself, giving 2 * m0 and not the fourfold of
             // the area.
             o.Resize(2);
             ExpectScale(o.transform()->localScale(), {-2, 2, 1});
             EXPECT_FLOAT_EQ(o.GetMassObject(), 2 * m0);
             // The factor counts from the creation size, not the current one; a relative resize
             // would give 4 here.
             o.Resize(2);
             ExpectScale(o.transform()->localScale(), {-2, 2, 1});
             EXPECT_FLOAT_EQ(o.GetMassObject(), 2 * m0);
             o.ShowResize(true);
             EXPECT_TRUE(o.GetStateAction(ObjectAction::Resize));
         }},
        {"resize while a human holds it leaves the mass; the drop sets it from the scale",
         [&](BaseObjectController& o) {
             const int human1 = LayerOf("Human1");
             // A pickup moves the whole tree to the layer passed in and sets the mass to 1 for as
             // long as it is held.
             o.HumanPickup(human1, nullptr);
             EXPECT_TRUE(o.isHumanHolding);
             EXPECT_TRUE(AllOnLayer(o.gameObject(), human1));
             EXPECT_FLOAT_EQ(o.GetMassObject(), 1);
             o.Resize(1.5f);
             ExpectScale(o.transform()->localScale(), {1.5f, 1.5f, 1});
             EXPECT_FLOAT_EQ(o.GetMassObject(), 1);
             // The drop works the mass out from the current scale, so the resize made in the hand
             // takes effect now: 1.5 * m0.
             o.HumanDrop();
             EXPECT_FALSE(o.isHumanHolding);
             EXPECT_FLOAT_EQ(o.GetMassObject(), 1.5f * m0);
         }},
        {"resize with gravity off leaves the mass",
         [&](BaseObjectController& o) {
             o.TurnOffGravityScale();
             o.Resize(2);
             ExpectScale(o.transform()->localScale(), {2, 2, 1});
             EXPECT_FLOAT_EQ(o.GetMassObject(), 1);
             o.TurnOnGravityScale();
             // The mass that comes back is the one saved at switch-off, before the resize: m0 and
             // not 2 * m0, although the scale is 2.
             EXPECT_FLOAT_EQ(o.GetMassObject(), m0);
         }},
        {"a resize to nothing is refused with a message",
         [&](BaseObjectController& o) {
             engine::LogCapture log;
             o.Resize(0);
             // NaN makes every ordered comparison false, so a test such as "factor <= 0" would let
             // it through. It is refused like 0, with one warning for each call.
             o.Resize(std::nanf(""));
             ExpectScale(o.transform()->localScale(), {1, 1, 1});
             EXPECT_FLOAT_EQ(o.GetMassObject(), m0);
             EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
         }},
        {"flip mirrors x alone",
         [&](BaseObjectController& o) {
             o.Resize(1.5f);
             o.Flip();
             ExpectScale(o.transform()->localScale(), {-1.5f, 1.5f, 1});
             o.Flip();
             ExpectScale(o.transform()->localScale(), {1.5f, 1.5f, 1});
             // Mass depends on the size and not on the sign of x, so two flips leave it at 1.5 *
             // m0.
             EXPECT_FLOAT_EQ(o.GetMassObject(), 1.5f * m0);
         }},
        {"ForceSetScale takes both magnitudes from x",
         [&](BaseObjectController& o) {
             o.Resize(2);
             // The two flags choose the signs of x and y, true for positive.
             o.ForceSetScale(false, true);
             ExpectScale(o.transform()->localScale(), {-2, 2, 1});
             o.ForceSetScale(true, false);
             ExpectScale(o.transform()->localScale(), {2, -2, 1});
             // Uneven on purpose: x is -3 and y is 1. The result (3, 3, 1) shows that y takes the
             // magnitude of x and that its own is lost.
             o.transform()->SetLocalScale(Vec3{-3, 1, 1});
             o.ForceSetScale(true, true);
             ExpectScale(o.transform()->localScale(), {3, 3, 1});
         }},
        {"Clear goes back to the creation values",
         [&](BaseObjectController& o) {
             o.Pin(true);
             o.Flip();
             o.Resize(2);
             o.ChangeGravity(3);
             o.ShowResize(true);
             o.ShowChangeGravity(true);
             o.CameraFollow(true);
             o.AutoAim(true, 6, 0);
             // Adds a ninth entry, which the initial table lacks.
             o.SetStateAction(ObjectAction::AutoAttack, true);
             o.Clear();
             // Clear switches the actions off but keeps their entries, the added one included: 8 +
             // 1 = 9.
             EXPECT_EQ(o.GetStateAllAction().size(), 9u);
             for (const auto& [action, on] : o.GetStateAllAction()) EXPECT_FALSE(on) << engine::ToString(action);
             ExpectScale(o.transform()->localScale(), o.initScale);
             EXPECT_FLOAT_EQ(o.GetCurrentGravity(), 1);
             EXPECT_FLOAT_EQ(o.GetMassObject(), m0);
             EXPECT_EQ(LiveJoints<engine::FixedJoint2D>(o.gameObject()), 0);
             EXPECT_EQ(LiveJoints<engine::DistanceJoint2D>(o.gameObject()), 0);
             EXPECT_FALSE(o.tweenAim.IsActive());
             // A joint still holding the object would keep it in the air even with every state
             // off, so the fall is checked as well.
             EXPECT_TRUE(falls(o));
         }},
        {"Clear leaves the gravity switch and its saved values",
         [&](BaseObjectController& o) {
             o.ChangeGravity(2);
             o.TurnOffGravityScale();
             o.Clear();
             // Clear doesn't switch gravity back on. The saved scale 2 and mass m0 have to survive
             // with the switch, because TurnOnGravityScale restores from them.
             EXPECT_TRUE(o.isOffGravity);
             EXPECT_FLOAT_EQ(o.cacheGravity, 2);
             EXPECT_FLOAT_EQ(o.cacheMass, m0);
         }},
        {"the highlight starts hidden; a shown one keeps its colour",
         [&](BaseObjectController& o) {
             GameObject* hl = o.goHighlight.Get();
             // A fatal check inside the lambda leaves just this case; the loop below goes on with
             // the next one.
             ASSERT_NE(hl, nullptr);
             auto* r = hl->GetComponent<engine::SpriteRenderer>();
             EXPECT_FALSE(hl->activeSelf());
             o.ShowHighLight(kBlue);
             EXPECT_TRUE(hl->activeSelf());
             EXPECT_EQ(r->color32(), kBlue);
             // Has no effect on the colour while the highlight is showing. It must be hidden
             // first, as the yellow at the end of the case shows.
             o.ShowHighLight(kYellow);
             EXPECT_EQ(r->color32(), kBlue);
             o.HideHighLight();
             EXPECT_FALSE(hl->activeSelf());
             o.HideHighLight();
             EXPECT_FALSE(hl->activeSelf());
             o.ShowHighLight(kYellow);
             EXPECT_EQ(r->color32(), kYellow);
         }},
        {"a drag puts the tree on the drag layer, kinematic; the drop puts it back, dynamic",
         [&](BaseObjectController& o) {
             o.BeginDrag();
             // The whole tree changes layer, not just its root, so children follow into the drag
             // and back out of it.
             EXPECT_TRUE(AllOnLayer(o.gameObject(), LayerOf(BaseObjectController::kDragLayerName)));
             EXPECT_EQ(Body(&o)->bodyType(), engine::RigidbodyType2D::Kinematic);
             // Gravity doesn't move a kinematic body, so the object stays where it is during the
             // drag.
             EXPECT_FALSE(falls(o));
             o.EndDrag();
             EXPECT_TRUE(AllOnLayer(o.gameObject(), weapon));
             EXPECT_EQ(Body(&o)->bodyType(), engine::RigidbodyType2D::Dynamic);
             EXPECT_TRUE(falls(o));
         }},
    };
    // The objects of earlier cases stay in the world, so each new one is placed 0.8 further right.
    // The 18 cases run from -7 to 6.6; more cases or a wider step move the last ones further out.
    float x = -7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseObjectController* o = Spawn({x, 4});
        x += 0.8f;
        ASSERT_NE(o, nullptr);
        c.run(*o);
    }
}

// ------------------------------------------------------------------ highlight

TEST_F(ObjectTest, TheHighlightIsAWhiteSilhouetteOfTheSpriteAtItsSizeOnTheHighlightLayer) {
    BaseObjectController* box = Spawn({-2, 1});
    BaseObjectController* plate = Spawn({2, 1}, ObjectId::SteelHorz);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(plate, nullptr);
    struct Case {
        const char* name;
        BaseObjectController* object;
        // The object whose sprite is copied; the highlight becomes its child and so follows its
        // position, turn and scale.
        GameObject* source;
        float scale;
    };
    // The plate has no sprite on its root, so its source is looked up by name at any depth.
    GameObject* mainSprite = plate->gameObject()->FindDescendant(BaseObjectController::kMainSpriteName);
    ASSERT_NE(mainSprite, nullptr);
    // The silhouette has as many pixels as the source but is drawn at 100 pixels per unit. For a
    // source at 50 it would come out half as large, so its local scale is 100 / 50 = 2.
    const Case cases[] = {
        {"own sprite at 100 pixels per unit", box, box->gameObject(), 1},
        {"main-sprite child at 50 pixels per unit", plate, mainSprite, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* hl = c.object->goHighlight.Get();
        ASSERT_NE(hl, nullptr);
        EXPECT_EQ(hl->name(), BaseObjectController::kHighlightName);
        EXPECT_EQ(hl->parent(), c.source);
        ExpectScale(hl->transform()->localScale(), {c.scale, c.scale, c.scale});
        EXPECT_EQ(hl->transform()->localPosition(), (Vec3{0, 0, 0}));
        c.object->ShowHighLight(kYellow);
        auto* r = hl->GetComponent<engine::SpriteRenderer>();
        auto* src = c.source->GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(r->sortingLayerName(), BaseObjectController::kHighlightSortingLayer);
        EXPECT_EQ(r->sortingOrder(), BaseObjectController::kHighlightSortingOrder);
        EXPECT_EQ(r->color32(), kYellow);
        // The same world size as its source.
        const engine::Bounds a = r->GetRendererBounds(), b = src->GetRendererBounds();
        EXPECT_NEAR(a.size().x, b.size().x, 0.02f);
        EXPECT_NEAR(a.size().y, b.size().y, 0.02f);
        // Every drawn texel white, every clear one clear.
        const engine::Texture& tinted = *r->sprite()->texture();
        const engine::Texture& original = *src->sprite()->texture();
        // The loop reads both textures at the same coordinates, so their sizes must agree before
        // it starts.
        ASSERT_EQ(tinted.width(), original.width());
        ASSERT_EQ(tinted.height(), original.height());
        // Counting the mismatches gives one failure for the whole picture instead of one for each
        // texel.
        int wrong = 0;
        for (int j = 0; j < tinted.height(); ++j)
            for (int i = 0; i < tinted.width(); ++i) {
                const engine::Rgba8 t = tinted.GetPixel(i, j);
                // Any alpha above 0 counts as drawn, so a half-transparent edge texel becomes
                // fully opaque white.
                const bool drawn = original.GetPixel(i, j).a > 0;
                wrong += drawn ? !(t == engine::Rgba8{255, 255, 255, 255}) : t.a != 0;
            }
        EXPECT_EQ(wrong, 0);
    }
    // Only the object's own highlight child was made: the glowing lamp has none.
    EXPECT_EQ(box->gameObject()->FindDescendant("Lamp")->FindChild(BaseObjectController::kHighlightName), nullptr);
}

TEST_F(ObjectTest, ACopyOfALiveObjectGetsOneHighlightOfItsOwn) {
    BaseObjectController* o = Spawn({0, 1});
    ASSERT_NE(o, nullptr);
    // The original already has a highlight child, which is copied along with the tree. The copy
    // must end up with one, not that one plus another of its own making.
    GameObject* copy = engine::Instantiate(o->gameObject(), Vec3{3, 1, 0}, 0);
    auto* c = copy->GetComponent<BaseObjectController>();
    // A frame passes before the count, so that start-up work and pending removals are done.
    h.RunFrames(1);
    int highlights = 0;
    for (GameObject* child : copy->children()) highlights += child->name() == BaseObjectController::kHighlightName;
    EXPECT_EQ(highlights, 1);
    ASSERT_TRUE(c->goHighlight);
    EXPECT_EQ(c->goHighlight->parent(), copy);
    // The reference must lead to the copy's own child; otherwise highlighting the copy would light
    // up the original.
    EXPECT_NE(c->goHighlight.Get(), o->goHighlight.Get());
}

// ------------------------------------------------------------------ holding and destruction

TEST_F(ObjectTest, HoldingByTheFingerShowsTheMiniBarAndFreesTheAimJoint) {
    BaseObjectController* o = Spawn({0, 2});
    ASSERT_NE(o, nullptr);
    int shown = 0, hidden = 0;
    CategoryId shownCategory = CategoryId::Living;
    IObjectActions* shownActions = nullptr;
    IObjectItem* shownItem = nullptr;
    // Stands in for the screen and records what it is handed. The lambdas hold references to this
    // test's locals, so they are valid just while the test runs.
    World().screen.showMenuMiniAction = [&](CategoryId c, IObjectActions* a, IObjectItem* i) {
        ++shown;
        shownCategory = c;
        shownActions = a;
        shownItem = i;
    };
    World().screen.hideMenuMiniAction = [&] { ++hidden; };

    // Aiming comes first, so that there is a joint for the hold to switch off.
    o->AutoAim(true, 6, 0);
    o->HoldObject();
    EXPECT_TRUE(o->isHolding);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(shownCategory, CategoryId::Material);
    // The screen receives the object through two interfaces, so the pointers are compared as those
    // base types, whose addresses within the object may differ.
    EXPECT_EQ(shownActions, static_cast<IObjectActions*>(o));
    EXPECT_EQ(shownItem, static_cast<IObjectItem*>(o));
    // The joint is still there during the hold but disabled, so it can't pull against the finger;
    // the drop enables it again.
    ASSERT_TRUE(o->jointAutoAim);
    EXPECT_FALSE(o->jointAutoAim->enabled());
    o->DropObject();
    EXPECT_FALSE(o->isHolding);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(o->jointAutoAim->enabled());
    // Switched on while held, the aim joint waits for the drop.
    o->HoldObject();
    // Switching on again must not bring in an enabled joint while the finger still holds the
    // object.
    o->AutoAim(true, 6, 0);
    EXPECT_FALSE(o->jointAutoAim->enabled());
    o->DropObject();
    EXPECT_TRUE(o->jointAutoAim->enabled());
}

TEST_F(ObjectTest, DestroyingAnObjectRaisesItsEventAndHidesTheMiniBarWhenHeld) {
    struct Case {
        const char* name;
        bool held;
        int hidden;
    };
    const Case cases[] = {{"held by the finger", true, 1}, {"lying free", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseObjectController* o = Spawn({0, 2});
        ASSERT_NE(o, nullptr);
        int hidden = 0;
        if (c.held) o->HoldObject();
        // Set after the hold, so the count covers the destruction alone: 1 for a held object, 0
        // for a free one.
        World().screen.hideMenuMiniAction = [&] { ++hidden; };
        std::vector<GameObject*> raised;
        GameObject* g = o->gameObject();
        o->onDestroyThis.Add([&](GameObject* d) { raised.push_back(d); });
        engine::Destroy(g);
        // The frame lets the destruction run its course, and the event with it.
        h.RunFrames(1);
        // One call with the object's own pointer. After the destruction g serves as a value to
        // compare and is not dereferenced.
        EXPECT_EQ(raised, std::vector<GameObject*>{g});
        EXPECT_EQ(hidden, c.hidden);
        // The callback refers to this round's hidden counter, which ends with the loop body. Left
        // in place, a later call would write to a dead variable.
        World().screen.hideMenuMiniAction = nullptr;
    }
}

TEST_F(ObjectTest, CameraFollowOffStopsTheFollow) {
    BaseObjectController* o = Spawn({0, 2});
    ASSERT_NE(o, nullptr);
    // The world is given the object to follow before the object's own switch is used.
    World().MakeCameraFollow({engine::Ref<GameObject>(o->gameObject())});
    o->CameraFollow(true);
    EXPECT_TRUE(o->GetStateAction(ObjectAction::CameraFollow));
    EXPECT_TRUE(World().isCamFollowingObject);
    // Switching off has to clear two things: the action state on the object and the follow flag of
    // the world.
    o->CameraFollow(false);
    EXPECT_FALSE(o->GetStateAction(ObjectAction::CameraFollow));
    EXPECT_FALSE(World().isCamFollowingObject);
}
