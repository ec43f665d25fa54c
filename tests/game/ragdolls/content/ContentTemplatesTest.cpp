// The shipped ragdoll content loads through the real template table and keeps the shape the
// code relies on: the seven humans (head as root, thirteen named parts, each with its body,
// collider, hinge, constant force and family component), the 28 outfits (pieces under the
// fixed part names, held together by their own joints) and the four syringes (a needle under
// the needle tag).
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "game/core/assets/PrefabMgr.h"
#include "game/core/data/EnumKey.h"
#include "game/core/data/GameDataMgr.h"
#include "game/core/startup/GameMgr.h"
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "game/ragdolls/clothes/BaseClothes.h"
#include "game/ragdolls/clothes/ClothesPartController.h"
#include "game/ragdolls/human/HumanController.h"
#include "game/ragdolls/syringes/BaseSyringe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "support/GameBoot.h"

using namespace Tumblewick;
using engine::GameObject;

namespace {

// Both human tests walk this list, so a human added here is held to the part layout, the hinges
// and the data records alike.
const std::vector<ObjectId> kHumans = {ObjectId::TomatoMan2, ObjectId::PlasticMan2, ObjectId::WoodMan, ObjectId::MetalMan,
                                       ObjectId::AppleCat2,  ObjectId::BananaCat2,  ObjectId::ZombieMan};

// The order matters: entry i must be the name of the human's child i. The head is left out because
// it is the root itself, so it is passed to ExpectPart separately. Each name here also needs an
// entry in kHingeTo.
const std::vector<std::string> kPartNames = {"UpperBody",    "MiddleBody",   "LowerBody",     "ArmBack",       "HandBack",
                                             "UpperLegBack", "LowerLegBack", "FootBack",      "ArmFront",      "HandFront",
                                             "UpperLegFront", "LowerLegFront", "FootFront"};

// Which part each part's hinge holds on to ("" for the hub).
const std::map<std::string, std::string> kHingeTo = {
    {"Head", "UpperBody"},         {"UpperBody", ""},
    {"MiddleBody", "UpperBody"},   {"LowerBody", "MiddleBody"},
    {"ArmBack", "UpperBody"},      {"HandBack", "ArmBack"},
    {"ArmFront", "UpperBody"},     {"HandFront", "ArmFront"},
    {"UpperLegBack", "LowerBody"}, {"LowerLegBack", "UpperLegBack"},
    {"FootBack", "LowerLegBack"},  {"UpperLegFront", "LowerBody"},
    {"LowerLegFront", "UpperLegFront"}, {"FootFront", "LowerLegFront"}};

// The same names as kPartNames plus "Head": an outfit's root is no piece, so its head piece is an
// ordinary child like the rest.
const std::set<std::string> kPieceNames = {"Head",         "UpperBody",    "MiddleBody",   "LowerBody",     "ArmBack",
                                           "HandBack",     "UpperLegBack", "LowerLegBack", "FootBack",      "ArmFront",
                                           "HandFront",    "UpperLegFront", "LowerLegFront", "FootFront"};

// The part's name without its side, to compare with the text of a bodyType, which carries none:
// "UpperLegBack" (12 letters) ends in "Back", so the first 8 are kept, "UpperLeg". "Head" has
// neither ending and comes back whole. The size must be strictly larger than the ending, so the
// result is never empty for a non-empty name.
std::string Kind(const std::string& partName) {
    for (const char* side : {"Back", "Front"}) {
        const std::string s = side;
        if (partName.size() > s.size() && partName.compare(partName.size() - s.size(), s.size(), s) == 0)
            return partName.substr(0, partName.size() - s.size());
    }
    return partName;
}

// Ids of the rows whose group has this text, in table order. It reads a table of its own rather
// than the booted game's. A group that matches no row gives an empty list, over which a loop would
// pass without checking anything, so the outfit test asserts the count first.
std::vector<ObjectId> ItemsOfGroup(const char* group) {
    std::vector<ObjectId> out;
    GameDataMgr data(nullptr);
    for (const auto& row : data.dataWeapons)
        if (std::string(engine::ToString(row.groupType)) == group) out.push_back(row.id);
    return out;
}

class ContentTemplates : public ::testing::Test {
protected:
    ContentTemplates() : h(gameboot::Quick()) {}
    // Booting is done here and not in the constructor because ASSERT_ macros return from their
    // function, which a constructor does not allow; a failed boot here also keeps the test body
    // from running.
    void SetUp() override { ASSERT_TRUE(gameboot::BootToHome(h)); }
    // Goes through GameMgr::instance, so it can be used only once SetUp has booted the game.
    GameObject* Prefab(ObjectId id) { return GameMgr::instance->prefabMgr->GetPrefab(EnumKey(id)); }
    engine::test::Harness h;
};

// One body part as the contract gives it.
void ExpectPart(GameObject* part, const std::string& name, const std::string& id, GameObject* root) {
    // An ASSERT_ below leaves only this function, so the caller goes on to the next part; the
    // trace tells which human and part a failure belongs to.
    SCOPED_TRACE(id + "/" + name);
    EXPECT_EQ(part->layer(), engine::Layers::NameToLayer("Human"));
    EXPECT_EQ(part->tag(), "BodyPart");
    EXPECT_NE(part->GetComponent<engine::Rigidbody2D>(), nullptr);
    EXPECT_EQ(part->GetComponents<engine::Collider2D>().size(), 1u);
    EXPECT_NE(part->GetComponent<engine::ConstantForce2D>(), nullptr);
    auto* sr = part->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    EXPECT_NE(sr->sprite(), nullptr);
    auto* family = part->GetComponent<BaseBodyPartController>();
    ASSERT_NE(family, nullptr);
    EXPECT_EQ(std::string(engine::ToString(family->bodyType)), Kind(name));
    auto hinges = part->GetComponents<engine::HingeJoint2D>();
    // at() throws for a name missing from the map, so a part without an entry fails the test
    // instead of passing as a hub.
    const std::string to = kHingeTo.at(name);
    // The upper body is where the chains end: FootBack holds LowerLegBack, then UpperLegBack,
    // LowerBody, MiddleBody and at last UpperBody, which holds on to nothing.
    if (to.empty()) {
        EXPECT_TRUE(hinges.empty());
        return;
    }
    ASSERT_EQ(hinges.size(), 1u);
    engine::HingeJoint2D* hinge = hinges[0];
    EXPECT_TRUE(hinge->useLimits());
    EXPECT_LT(hinge->lowerAngle(), hinge->upperAngle());
    ASSERT_NE(hinge->connectedBody(), nullptr);
    // The body must be this same human's own part. Searching the children is enough, since no part
    // hinges to the head, the one part that is the root.
    EXPECT_EQ(hinge->connectedBody()->gameObject(), root->FindChild(to));
    // Every effect child starts hidden.
    for (const char* fx : {"Fire", "Molten"})
        if (GameObject* g = part->FindChild(fx)) EXPECT_FALSE(g->activeSelf()) << fx;
}

TEST_F(ContentTemplates, EveryHumanHasTheHeadAsRootAndThirteenNamedParts) {
    for (ObjectId id : kHumans) {
        const std::string name = engine::ToString(id);
        SCOPED_TRACE(name);
        GameObject* root = Prefab(id);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->name(), name);
        auto* human = root->GetComponent<HumanController>();
        ASSERT_NE(human, nullptr);
        EXPECT_EQ(human->characterType, id);
        // Thirteen parts, the flag and the attack range make 15; more children are allowed. Being
        // fatal, this also keeps GetChild in range below.
        ASSERT_GE(root->childCount(), 15);
        for (int i = 0; i < 13; ++i) EXPECT_EQ(root->GetChild(i)->name(), kPartNames[i]) << i;
        ExpectPart(root, "Head", name, root);
        for (const auto& part : kPartNames) ExpectPart(root->FindChild(part), part, name, root);
        GameObject* hand = root->FindChild("HandBack");
        EXPECT_NE(hand->FindChild("PointHoldBack"), nullptr);
        EXPECT_NE(hand->FindChild("PointHoldFront"), nullptr);
        GameObject* flag = root->FindChild("Flag");
        ASSERT_NE(flag, nullptr);
        EXPECT_FALSE(flag->activeSelf());
        EXPECT_NE(flag->GetComponent<engine::SpriteRenderer>(), nullptr);
        GameObject* range = root->FindChild("RangeAttack");
        ASSERT_NE(range, nullptr);
        EXPECT_FALSE(range->activeSelf());
        // The flesh and zombie humans carry a bone picture under every part; plastic, molten plastic.
        const bool flesh = id == ObjectId::TomatoMan2 || id == ObjectId::AppleCat2 || id == ObjectId::BananaCat2 ||
                           id == ObjectId::ZombieMan;
        for (const auto& part : kPartNames) {
            GameObject* p = root->FindChild(part);
            EXPECT_NE(p->FindChild("Fire"), nullptr) << part;
            // Comparing two bools checks both ways: a missing bone on a flesh human fails, and so
            // does a bone on a wooden one.
            EXPECT_EQ(p->FindChild("Bone") != nullptr, flesh) << part;
            EXPECT_EQ(p->FindChild("Molten") != nullptr, id == ObjectId::PlasticMan2) << part;
        }
    }
}

TEST_F(ContentTemplates, EveryHumanHasARecordForEachOfItsParts) {
    auto& data = *GameMgr::instance->gameDataMgr;
    for (ObjectId id : kHumans) {
        SCOPED_TRACE(engine::ToString(id));
        GameObject* root = Prefab(id);
        ASSERT_NE(root, nullptr);
        // Records are looked up by bodyType, which has no side, so ArmBack and ArmFront ask for
        // the same one.
        for (auto* part : root->GetComponentsInChildren<BaseBodyPartController>(true))
            EXPECT_NE(data.GetBodyPartData(id, part->bodyType), nullptr) << part->gameObject()->name();
        EXPECT_GT(data.GetTotalMass(id), 5.0f);
    }
}

TEST_F(ContentTemplates, EveryOutfitIsPiecesUnderPartNamesHeldTogether) {
    const auto outfits = ItemsOfGroup("Clothes");
    // Adding or removing an outfit row means changing this number.
    ASSERT_EQ(outfits.size(), 28u);
    for (ObjectId id : outfits) {
        const std::string name = engine::ToString(id);
        SCOPED_TRACE(name);
        GameObject* root = Prefab(id);
        ASSERT_NE(root, nullptr);
        ASSERT_NE(root->GetComponent<BaseClothes>(), nullptr);
        // The walk below starts from child 0, so there must be one.
        ASSERT_GT(root->childCount(), 0);
        // Each piece: a named part, its body, collider, picture and piece component; the joints
        // between pieces reach every piece from the first.
        std::map<GameObject*, std::set<GameObject*>> links;
        for (GameObject* piece : root->children()) {
            SCOPED_TRACE(piece->name());
            EXPECT_TRUE(kPieceNames.count(piece->name()));
            EXPECT_EQ(piece->layer(), engine::Layers::NameToLayer("Clothes"));
            EXPECT_NE(piece->GetComponent<engine::Rigidbody2D>(), nullptr);
            EXPECT_EQ(piece->GetComponents<engine::Collider2D>().size(), 1u);
            auto* sr = piece->GetComponent<engine::SpriteRenderer>();
            ASSERT_NE(sr, nullptr);
            EXPECT_NE(sr->sprite(), nullptr);
            EXPECT_NE(piece->GetComponent<ClothesPartController>(), nullptr);
            EXPECT_LE(piece->GetComponents<engine::Joint2D>().size(), 1u);
            for (auto* j : piece->GetComponents<engine::Joint2D>()) {
                ASSERT_NE(j->connectedBody(), nullptr);
                GameObject* other = j->connectedBody()->gameObject();
                // Only the number of reached objects is compared at the end, so a joint to
                // something outside the outfit could make up for a piece that was not reached.
                EXPECT_EQ(other->parent(), root);
                // Only one of two neighbours owns the joint, so the link is stored both ways;
                // otherwise a walk starting at a piece without a joint, such as the vest's upper
                // body, would go nowhere.
                links[piece].insert(other);
                links[other].insert(piece);
            }
        }
        std::set<GameObject*> reached = {root->GetChild(0)};
        std::vector<GameObject*> todo = {root->GetChild(0)};
        while (!todo.empty()) {
            GameObject* g = todo.back();
            todo.pop_back();
            // A piece is queued only the first time it is reached, so the walk ends even if joints
            // form a ring. For an outfit of one piece, links[g] is an empty set, and 1 reached
            // equals 1 child.
            for (GameObject* n : links[g])
                if (reached.insert(n).second) todo.push_back(n);
        }
        EXPECT_EQ(reached.size(), size_t(root->childCount()));
    }
}

TEST_F(ContentTemplates, MetalOutfitsAreTheArmourFamilies) {
    auto& data = *GameMgr::instance->gameDataMgr;
    for (ObjectId id : ItemsOfGroup("Clothes")) {
        const std::string name = engine::ToString(id);
        const DataWeapon* row = data.GetWeaponData(id);
        ASSERT_NE(row, nullptr);
        // rfind with position 0 matches only at the start of the name. RockmanHelmet gives true
        // and must be "Metal"; MilitaryHelmet gives false and must be anything else.
        const bool armour = name.rfind("Rockman", 0) == 0 || name.rfind("Spacesuit", 0) == 0;
        EXPECT_EQ(row->para2 == "Metal", armour) << name;
        // stof throws on text that does not begin with a number, so an empty or wordy value fails
        // the test too.
        EXPECT_GT(std::stof(row->para1), 0.0f) << name;
    }
}

TEST_F(ContentTemplates, EverySyringeHasANeedleUnderTheNeedleTag) {
    for (ObjectId id : {ObjectId::SyringeAcid, ObjectId::SyringeDead, ObjectId::SyringeZombie, ObjectId::SyringeRevive}) {
        SCOPED_TRACE(engine::ToString(id));
        GameObject* root = Prefab(id);
        ASSERT_NE(root, nullptr);
        auto* syringe = root->GetComponent<BaseSyringe>();
        ASSERT_NE(syringe, nullptr);
        EXPECT_EQ(syringe->objectID, id);
        // Strictly less, so that the slider has some distance to travel.
        EXPECT_LT(syringe->minLimitSlider, syringe->maxLimitSlider);
        EXPECT_GE(syringe->maxObjectPirce, 1);
        GameObject* needle = root->FindChild("Needle");
        ASSERT_NE(needle, nullptr);
        EXPECT_EQ(needle->tag(), "Needle");
        EXPECT_NE(needle->GetComponent<engine::Collider2D>(), nullptr);
        // The needle points up the syringe's axis.
        EXPECT_GT(needle->transform()->localPosition().y, 0.0f);
    }
}

}  // namespace
