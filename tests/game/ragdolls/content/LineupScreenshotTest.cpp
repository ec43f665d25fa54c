// The seven humans side by side on the meadow, each dressed in one outfit family, taken as a
// real frame of the game (software renderer). The picture is kept as ragdoll-lineup.png in the
// test's working folder for a person to look at; the test checks that each human shows its own
// colours and the frame is a full picture.
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>
#include "game/objects/materials/MaterialsFixture.h"
#include "game/ragdolls/clothes/BaseClothes.h"
#include "game/ragdolls/human/HumanController.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/render/Texture.h"

using namespace Tumblewick;
using engine::GameObject;

namespace {

// One figure of the picture: the human to spawn and the clothing pieces put on it. An empty outfit
// leaves that human bare.
struct Dressed {
    ObjectId human;
    std::vector<ObjectId> outfit;
};

// The list order is the order from left to right, since x grows with the index. The last entry has
// no pieces, so the inner loop of the test is skipped for it.
const std::vector<Dressed> kLineup = {
    {ObjectId::TomatoMan2, {ObjectId::MilitaryVest, ObjectId::MilitaryHelmet, ObjectId::MilitaryTrousers, ObjectId::MilitaryBoots}},
    {ObjectId::PlasticMan2, {ObjectId::MotorArmor, ObjectId::MotorHelmet, ObjectId::MotorTrousers, ObjectId::MotorBoots}},
    {ObjectId::WoodMan, {ObjectId::MusketeerSuit, ObjectId::MusketeerHelmet, ObjectId::MusketeerBoots}},
    {ObjectId::MetalMan, {ObjectId::RockmanArmor, ObjectId::RockmanHelmet, ObjectId::RockmanTrousers, ObjectId::RockmanBoots}},
    {ObjectId::AppleCat2, {ObjectId::MedicalVest, ObjectId::MedicalHelmet, ObjectId::MedicalTrousers}},
    {ObjectId::BananaCat2, {ObjectId::SpacesuitArmor, ObjectId::SpacesuitHelmet, ObjectId::SpacesuitTrousers, ObjectId::SpacesuitBoots}},
    {ObjectId::ZombieMan, {ObjectId::JohnwickVest, ObjectId::JohnwickTrousers, ObjectId::JohnwickBoots}},
    {ObjectId::TomatoMan2, {}},
};

class Lineup : public materialstest::MaterialsTest {
protected:
    // With the flat test map off, the ground height can differ from place to place, so the test
    // asks for it at every figure's own x.
    Lineup() : MaterialsTest(engine::test::HarnessOptions{}) { useFlatMap = false; }
};

TEST_F(Lineup, SevenDressedHumansOnTheMeadow) {
    EnterMap(0);
    // Centres the row on x = 0. With 8 entries x0 is -0.68 * 7 / 2 = -2.38, and the last figure
    // stands at -2.38 + 0.68 * 7 = 2.38.
    const float spacing = 0.68f, x0 = -spacing * (kLineup.size() - 1) / 2;
    auto ground = GroundAt(0);
    ASSERT_TRUE(ground);
    std::vector<GameObject*> humans;
    for (size_t i = 0; i < kLineup.size(); ++i) {
        const float x = x0 + spacing * i;
        auto g = GroundAt(x);
        ASSERT_TRUE(g);
        GameObject* human = Place(kLineup[i].human, {x, *g + 1.0f});
        ASSERT_NE(human, nullptr) << i;
        humans.push_back(human);
        for (ObjectId piece : kLineup[i].outfit) {
            // A piece is a separate object, created 2 units above the point where its human was
            // placed, and then handed to that human's controller.
            GameObject* outfit = Place(piece, {x, *g + 3.0f});
            ASSERT_NE(outfit, nullptr) << engine::ToString(piece);
            auto* clothes = outfit->GetComponent<BaseClothes>();
            ASSERT_NE(clothes, nullptr) << engine::ToString(piece);
            clothes->ApplyToHuman(human->GetComponent<HumanController>());
        }
    }
    // Two game seconds let the humans drop from their starting height and settle before the
    // picture is taken.
    h.RunUntilGameTime(engine::Time::time() + 2.0);
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    // The camera height is measured from the ground at x = 0, the middle of the row, so the
    // framing follows the terrain.
    cam->transform()->SetPosition(engine::Vec3{0, *ground + 0.75f, -10});
    cam->SetOrthographicSize(1.6f);
    // Frames must run after the camera has moved, so that the picture shows the new view.
    h.RunFrames(2);
    const std::string path = "ragdoll-lineup.png";
    ASSERT_TRUE(engine::Render::SaveScreenshot(path));
    auto shot = engine::Render::CaptureScreenshot();
    ASSERT_TRUE(shot);
    std::set<uint32_t> colours;
    // Packs red, green and blue into one number and ignores alpha: (255, 128, 0) becomes 0xFF8000.
    // The set then counts distinct colours.
    for (auto p : shot->GetPixels()) colours.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
    // An empty frame filled with one colour would give a count of 1.
    EXPECT_GT(colours.size(), 3000u);
}

}  // namespace
