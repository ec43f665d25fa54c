// Outfits with the real templates and a real human: what an outfit finds of its pieces, a
// piece's health and material, wounds painted into a piece, dressing by contact while held
// (and only then, and only on a covered part), a piece whose body part is gone, and the saved
// values of an outfit with their refusals.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "game/core/assets/PrefabMgr.h"
#include "game/core/data/EnumKey.h"
#include "game/core/data/GameDataMgr.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/GeneralVariables.h"
#include "game/core/startup/MapSlot.h"
#include "game/core/startup/SceneMgr.h"
#include "game/mods/maps/ModelObjectData.h"
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "game/ragdolls/clothes/BaseClothes.h"
#include "game/ragdolls/clothes/ClothesPartController.h"
#include "game/ragdolls/human/HumanController.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/ragdolls/RagdollFixture.h"
#include "support/GameBoot.h"

using namespace Tumblewick;
using engine::GameObject;
using engine::Vec2;

namespace {

using namespace ragdolltest;

class Clothes : public RagdollTest {
protected:
    void SetUp() override {
        RagdollTest::SetUp();
        if (HasFatalFailure()) return;
        World().screen.hideMenuAction = [this] { ++menusHidden; };
        World().screen.hideAllMenuControll = [this] { ++panelsHidden; };
    }
    HumanController* Human(Vec2 p = {0, -1}) { return PlaceHuman(ObjectId::TomatoMan2, p); }
    static engine::Transform* PartOf(HumanController* human, PartKey key) { return human->GetPart(key); }
    static int LiveJoints(GameObject* g) {
        int n = 0;
        for (auto* j : g->GetComponents<engine::Joint2D>()) n += !j->IsDestroying() && j->enabled();
        return n;
    }
    static bool HasLiveBody(GameObject* g) {
        auto* b = g->GetComponent<engine::Rigidbody2D>();
        return b && !b->IsDestroying() && b->enabled();
    }
    // Puts the held piece onto the part and lets the contact happen.
    void TouchHeld(ClothesPartController* piece, engine::Transform* part) {
        piece->HoldObject();
        piece->mRigidbody2D->SetPosition(part->position().xy());
        h.RunFrames(3);
    }

    int menusHidden = 0;
    int panelsHidden = 0;
};

}  // namespace

// An outfit finds exactly the pieces its template has, and the joint of each that has one; a
// piece takes its health and material from its item's row.
TEST_F(Clothes, AnOutfitKnowsItsPiecesAndEachPieceItsRow) {
    BaseClothes* vest = Outfit(ObjectId::MilitaryVest, {-6, 0});
    ASSERT_NE(vest, nullptr);
    EXPECT_EQ(vest->clothesType, ClothesSlot::Armor);
    std::vector<PartKey> keys;
    for (const auto& [key, piece] : vest->dictPartClothes) keys.push_back(key);
    const std::vector<PartKey> expected = {{BodyPartType::UpperBody, true},
                                           {BodyPartType::MiddleBody, true},
                                           {BodyPartType::Arm, false},
                                           {BodyPartType::Arm, true}};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(vest->defPartJoint2Ds.size(), 3u) << "every piece but the upper body is jointed to a neighbour";
    EXPECT_FALSE(vest->defPartJoint2Ds.contains(PartKey{BodyPartType::UpperBody, true}));
    EXPECT_FALSE(vest->isApplyToHuman);

    const struct {
        ObjectId item;
        MaterialType material;
        float health;
    } rows[] = {{ObjectId::MilitaryHelmet, MaterialType::Fabric, 60},
                {ObjectId::RockmanHelmet, MaterialType::Metal, 150},
                {ObjectId::MotorHelmet, MaterialType::Plastic, 90}};
    float x = -2;
    for (const auto& row : rows) {
        BaseClothes* outfit = Outfit(row.item, {x, 0});
        ClothesPartController* piece = Piece(outfit, kHead);
        ASSERT_NE(piece, nullptr) << engine::ToString(row.item);
        EXPECT_EQ(piece->clothesMgr.Get(), outfit);
        EXPECT_EQ(piece->GetMaterialObject(), row.material);
        EXPECT_FLOAT_EQ(piece->Health(), row.health);
        EXPECT_EQ(piece->GetparentControll(), outfit->gameObject());
        // Its own picture, the same size as the template's, with the template's pivot.
        ASSERT_TRUE(piece->textureSprite);
        auto* renderer = piece->GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(renderer->sprite(), piece->mSprite);
        EXPECT_EQ(piece->mSprite->texture(), piece->textureSprite);
        EXPECT_EQ(piece->texWidth, piece->textureSprite->width());
        EXPECT_EQ(piece->pivotMatrixTexture.first, engine::Mathf::RoundToInt(piece->mSprite->pivot().x));
        // Spent health leaves only fabric.
        piece->SetHealth(1);
        EXPECT_EQ(piece->GetMaterialObject(), row.material);
        piece->SetHealth(0);
        EXPECT_EQ(piece->GetMaterialObject(), MaterialType::Fabric);
        piece->SetHealth(50);
        EXPECT_EQ(piece->GetMaterialObject(), MaterialType::Fabric) << "it stays fabric";
        x += 2;
    }
}

// Wounds in a piece's picture: clear within (s - 0.4) x r (rounded half to even), tinted in
// the rest of the disc below strength 1, about half cleared from strength 1 on; nearly clear
// texels and texels outside the disc are left alone.
TEST_F(Clothes, WoundsArePaintedIntoThePiece) {
    BaseClothes* outfit = Outfit(ObjectId::MilitaryHelmet, {0, 2});
    ClothesPartController* piece = Piece(outfit, kHead);
    ASSERT_NE(piece, nullptr);
    const struct {
        float strength;
        int radius;
        int clearWithin;
    } cases[] = {{0.9f, 10, 5}, {0.9f, 9, 4}, {1.2f, 9, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "s=" << c.strength << " r=" << c.radius);
        auto texture = engine::Texture::Create(41, 41);
        std::vector<engine::Rgba8> white(41 * 41, engine::Rgba8{255, 255, 255, 255});
        ASSERT_TRUE(texture->SetPixels(white));
        texture->SetPixel(20 + 1, 20 + 8, engine::Rgba8{255, 255, 255, 20});  // nearly clear: skipped
        piece->textureSprite = texture;
        piece->pivotMatrixTexture = {20, 20};
        piece->ApplyEffectToTexture(piece->transform()->position().xy(), engine::Color{1, 0, 0, 1}, c.radius,
                                    c.strength);
        int ringCleared = 0, ringTotal = 0;
        for (int y = 0; y < 41; ++y)
            for (int x = 0; x < 41; ++x) {
                const int i = x - 20, j = y - 20;
                const float l = std::sqrt(static_cast<float>(i * i + j * j));
                const engine::Rgba8 p = texture->GetPixel(x, y);
                if (i == 1 && j == 8) {
                    EXPECT_EQ(p.a, 20);
                    continue;
                }
                const bool inSquare = std::abs(i) <= c.radius && std::abs(j) <= c.radius;
                if (!inSquare || l > static_cast<float>(c.radius)) {
                    EXPECT_EQ(p, (engine::Rgba8{255, 255, 255, 255})) << i << "," << j;
                } else if (l < static_cast<float>(c.clearWithin)) {
                    EXPECT_EQ(p.a, 0) << i << "," << j;
                } else if (c.strength < 1) {
                    EXPECT_EQ(p.a, 255) << i << "," << j;
                    EXPECT_EQ(p.r, 255);
                    // Right at the rim the pull is only the random [0, 0.15] part.
                    if (l <= static_cast<float>(c.radius) - 1) EXPECT_LT(p.g, 250) << "tinted toward red " << i << "," << j;
                } else {
                    ++ringTotal;
                    ringCleared += p.a == 0;
                    EXPECT_TRUE(p.a == 0 || p == (engine::Rgba8{255, 255, 255, 255}));
                }
            }
        if (c.strength >= 1) {
            EXPECT_GT(ringCleared, ringTotal * 3 / 10);
            EXPECT_LT(ringCleared, ringTotal * 7 / 10);
        }
    }
}

// A held helmet put against the head dresses the human: the piece goes under the head with no
// joint or body of its own, drawn just above it, on the human's layer, and the menus are shut.
// Against a hand (no hand piece), or lying loose, nothing happens; a second dressing is
// ignored.
TEST_F(Clothes, AHeldOutfitDressesTheHumanItTouches) {
    HumanController* human = Human({0, -1});
    ASSERT_NE(human, nullptr);
    h.RunGameSeconds(0.5);
    BaseClothes* helmet = Outfit(ObjectId::MilitaryHelmet, {4, 0});
    ClothesPartController* piece = Piece(helmet, kHead);
    ASSERT_NE(piece, nullptr);
    // Lying loose against the head: not put on.
    piece->mRigidbody2D->SetPosition(PartOf(human, kHead)->position().xy());
    h.RunFrames(3);
    EXPECT_FALSE(helmet->isApplyToHuman);
    // Held against a hand: the helmet has no hand piece.
    TouchHeld(piece, PartOf(human, {BodyPartType::Hand, true}));
    EXPECT_FALSE(helmet->isApplyToHuman);
    // Held against the head.
    TouchHeld(piece, PartOf(human, kHead));
    ASSERT_TRUE(helmet->isApplyToHuman);
    EXPECT_EQ(helmet->targetApply.Get(), human->transform());
    EXPECT_GE(menusHidden, 1);
    EXPECT_GE(panelsHidden, 1);
    GameObject* g = piece->gameObject();
    engine::Transform* head = PartOf(human, kHead);
    EXPECT_EQ(g->transform()->parent(), head);
    EXPECT_EQ(g->transform()->localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(g->transform()->localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(g->transform()->localEulerAngles().z, 0);
    EXPECT_FALSE(HasLiveBody(g));
    EXPECT_EQ(LiveJoints(g), 0);
    EXPECT_EQ(g->layer(), human->gameObject()->layer());
    EXPECT_EQ(helmet->gameObject()->layer(), human->gameObject()->layer());
    auto* headRenderer = head->gameObject()->GetComponent<engine::SpriteRenderer>();
    auto* own = g->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(own->sortingLayer(), headRenderer->sortingLayer());
    EXPECT_EQ(own->sortingOrder(), headRenderer->sortingOrder() + 1);
    EXPECT_TRUE(helmet->defPartJoint2Ds.empty());
    EXPECT_EQ(piece->GetparentControll(), helmet->gameObject()) << "deleting a worn piece deletes the outfit";
    // Twice: nothing more.
    HumanController* other = Human({6, -1});
    helmet->ApplyToHuman(other);
    EXPECT_EQ(helmet->targetApply.Get(), human->transform());
    EXPECT_EQ(g->transform()->parent(), head);
    h.RunGameSeconds(0.5);
    EXPECT_EQ(g->transform()->parent(), head) << "stays on";
}

// A whole outfit goes on at once, each piece under its own part, its template joints gone; a
// piece whose part the human has lost is dropped with a log line and the rest still go on.
TEST_F(Clothes, APieceWhosePartIsGoneIsDropped) {
    HumanController* human = Human({0, -1});
    ASSERT_NE(human, nullptr);
    h.RunGameSeconds(0.3);
    const PartKey armFront{BodyPartType::Arm, true};
    GameObject* arm = PartOf(human, armFront)->gameObject();
    arm->SetParent(nullptr);
    engine::Destroy(arm);
    h.RunFrames(1);
    ASSERT_EQ(PartOf(human, armFront), nullptr);
    BaseClothes* vest = Outfit(ObjectId::MilitaryVest, {5, 0});
    engine::Ref<GameObject> droppedPiece(Piece(vest, armFront)->gameObject());
    std::vector<std::string> lines;
    const int sink = engine::Log::AddSink([&lines](engine::LogLevel, const std::string& text) { lines.push_back(text); });
    vest->ApplyToHuman(human);
    engine::Log::RemoveSink(sink);
    ASSERT_TRUE(vest->isApplyToHuman);
    int dropLines = 0;
    for (const std::string& l : lines) dropLines += l.find("dropped") != std::string::npos && l.find("ArmFront") != std::string::npos;
    EXPECT_EQ(dropLines, 1);
    EXPECT_FALSE(vest->dictPartClothes.contains(armFront));
    EXPECT_EQ(vest->dictPartClothes.size(), 3u);
    for (const auto& [key, piece] : vest->dictPartClothes) {
        SCOPED_TRACE(engine::ToString(key.bodyType));
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->parent(), PartOf(human, key));
        EXPECT_EQ(LiveJoints(piece->gameObject()), 0);
    }
    h.RunFrames(1);
    EXPECT_FALSE(droppedPiece) << "the dropped piece is gone, not left lying jointless";
    h.RunGameSeconds(0.5);
}

// Saved values: [False] loose, [True, wearer's name] worn; loading them dresses the named human.
// Bad lists are refused with an error line and change nothing.
TEST_F(Clothes, SavedValuesRoundTripAndBadListsAreRefused) {
    HumanController* human = Human({0, -1});
    ASSERT_NE(human, nullptr);
    h.RunGameSeconds(0.3);
    BaseClothes* worn = Outfit(ObjectId::MilitaryBoots, {4, 0});
    std::optional<ParasList> loose = worn->GetParasObject();
    ASSERT_TRUE(loose);
    EXPECT_EQ(*loose, (ParasList{false}));
    worn->ApplyToHuman(human);
    std::optional<ParasList> saved = worn->GetParasObject();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 2u);
    EXPECT_EQ((*saved)[0], ParasValue{true});
    const std::string name = std::get<std::string>((*saved)[1]);
    EXPECT_EQ(name, human->gameObject()->name());
    ASSERT_EQ(World().GetObjectInMap(name), human->gameObject());

    // Loaded into a fresh outfit: back on the human of that name.
    BaseClothes* loaded = Outfit(ObjectId::MilitaryBoots, {6, 0});
    loaded->SetParasObject({"True", name}, ModelObjectData{});
    EXPECT_TRUE(loaded->isApplyToHuman);
    EXPECT_EQ(loaded->targetApply.Get(), human->transform());
    for (const auto& [key, piece] : loaded->dictPartClothes) EXPECT_EQ(piece->parent(), PartOf(human, key));
    BaseClothes* stillLoose = Outfit(ObjectId::MilitaryBoots, {-6, 0});
    stillLoose->SetParasObject({"False"}, ModelObjectData{});
    EXPECT_FALSE(stillLoose->isApplyToHuman);

    const std::vector<std::vector<std::string>> bad = {
        {}, {"maybe"}, {"1.5", name}, {"True"}, {"True", ""}, {"True", "NoSuchHuman"}, {"True", "Ground"}};
    float x = -8;
    for (const auto& paras : bad) {
        SCOPED_TRACE(testing::Message() << paras.size() << " texts");
        BaseClothes* outfit = Outfit(ObjectId::MilitaryHelmet, {x, 3});
        int errors = 0;
        const int sink = engine::Log::AddSink([&errors](engine::LogLevel level, const std::string&) {
            errors += level == engine::LogLevel::Error;
        });
        outfit->SetParasObject(paras, ModelObjectData{});
        engine::Log::RemoveSink(sink);
        EXPECT_EQ(errors, 1);
        EXPECT_FALSE(outfit->isApplyToHuman);
        EXPECT_FALSE(outfit->targetApply);
        ClothesPartController* piece = Piece(outfit, kHead);
        EXPECT_EQ(piece->transform()->parent(), outfit->transform()) << "still loose";
        EXPECT_TRUE(HasLiveBody(piece->gameObject()));
        x += 1.5f;
    }
}
