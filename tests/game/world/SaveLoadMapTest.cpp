// Saving the live world to a slot and putting a slot back: a mixed map that comes back as it
// was saved, loading that adds, damaged and foreign files, writes that fail or die half-way,
// and the edge cases of the records.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include "MapFixture.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/startup/PopupMgr.h"
#include "game/core/utils/FileUtils.h"
#include "engine/io/Files.h"
#include "engine/serial/Json.h"
#include "engine/serial/Number.h"

using namespace worldtest;
using namespace maptest;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace maptest {
// Registering the fixture types here rather than in the header lets a second test file include the
// header without repeating the registrations. They stand inside maptest so that the bare type
// names resolve.
TW_REGISTER_COMPONENT(MapProp)
TW_REGISTER_COMPONENT(MapRig)
TW_REGISTER_COMPONENT(MapLink)
}  // namespace maptest

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Boots a world whose items and templates are swapped for the fixture's own, and gives the tests
// their steps: place or copy objects, save to a slot, read the slot as text or as records, empty
// the map, load it again. Most checks rely on the registry keeping its order, because a save names
// the objects by their position in it.
class SavedMaps : public WorldTest {
protected:
    void SetUp() override {
        // The base set-up boots the game and has to come first. The templates are swapped before
        // the map is entered, so whatever a test spawns afterwards is built from them.
        WorldTest::SetUp();
        UseTemplate(EnumKey(ObjectId::Shotgun), kProp);
        UseTemplate(EnumKey(ObjectId::MilitaryVest), kRig);
        // The same prop stands behind an ObjectId item and a PrefabKey template, so both kinds of
        // record can be checked through one component.
        UseTemplate(EnumKey(PrefabKey::BaseCube), kProp);
        UseTemplate(EnumKey(PrefabKey::Rope), kLink);
        EnterMap();
    }

    SaveLoadMapMgr& Maps() { return *GameMgr::instance->saveLoadMapMgr; }

    GameObject* PlaceProp(Vec2 p) { return Place(CategoryId::FireArm, ObjectId::Shotgun, p); }
    GameObject* PlaceHuman(Vec2 p) { return Place(CategoryId::Living, ObjectId::TomatoMan2, p); }
    // A template copy from the pool, registered under its key.
    GameObject* Copy(PrefabKey key, Vec2 p) {
        // Spawning from the pool does not by itself put the copy on the world's list. Without
        // AddObjectToList neither Registered() nor a save would see it, and the key given here is
        // the one the registry holds for the copy.
        GameObject* g =
            ObjectPool::Spawn(GameMgr::instance->prefabMgr->GetPrefab(EnumKey(key)), Vec3{p, 0}, 0);
        World().AddObjectToList(g, EnumKey(key));
        return g;
    }
    GameObject* Link(GameObject* a, GameObject* b, float breakForce) {
        GameObject* link = Copy(PrefabKey::Rope, {0, 0});
        link->GetComponent<MapLink>()->Connect(a, b, breakForce);
        return link;
    }
    static MapProp* PropOf(GameObject* g) { return g->GetComponent<MapProp>(); }
    static MapLink* LinkOf(GameObject* g) { return g->GetComponent<MapLink>(); }

    std::string SlotText(int slot) { return FileUtils::ReadText(SaveLoadMapMgr::SlotPath(slot)); }
    // Parses the slot without spawning anything, so a test can look at the saved records while the
    // live world stays as it is.
    MapReadResult ReadSlot(int slot) { return SaveLoadMapMgr::ReadMapText(SlotText(slot)); }
    void WriteSlot(int slot, const std::string& text) {
        // A failed ASSERT leaves only this helper, not the test that called it; the test is still
        // marked as failed. ASSERT also requires the helper to return void, as ResetMap does.
        ASSERT_TRUE(FileUtils::WriteText(SaveLoadMapMgr::SlotPath(slot), text, true));
    }

    // The registered objects that still exist, in registry order.
    std::vector<GameObject*> Registered() {
        std::vector<GameObject*> out;
        // An entry can outlive its object, in which case the reference gives null. An object
        // destroyed in the current frame still resolves, so IsDestroying() has to filter it out as
        // well.
        for (auto& [ref, id] : World().allObjects)
            if (GameObject* g = ref.Get(); g && !g->IsDestroying()) out.push_back(g);
        return out;
    }
    std::vector<GameObject*> RegisteredNamed(const std::string& name) {
        std::vector<GameObject*> out;
        for (GameObject* g : Registered())
            if (g->name() == name) out.push_back(g);
        return out;
    }
    // Empties the map the way going home and back does, and lets the destroyed objects go.
    void ResetMap() {
        // Leaving for home marks the objects for destruction, and the frame afterwards removes
        // them. Pointers taken before this call must not be used after it; tests fetch the loaded
        // objects from Registered() instead.
        World().EnterGame(0);
        h.RunFrames(1);
        ASSERT_TRUE(Registered().empty());
    }

    // A map of every kind of thing a slot keeps. The links come first in the registry, before
    // the objects they join.
    struct Mixed {
        GameObject *link1, *link2, *crate, *walker, *cube, *human, *rig, *pistol;
    };
    // The order of creation is the order of the records: link1 0, link2 1, crate 2, walker 3, cube
    // 4, human 5, rig 6, pistol 7. Tests index the loaded objects by these numbers, so a new
    // object belongs at the end or the indexes must move with it.
    Mixed BuildMixedMap() {
        Mixed m{};
        // Being records 0 and 1, the links test both directions. A save must have renamed the
        // crate to MapObject_2 before it asks link1 for its paths, and a load must have spawned
        // all the objects before it hands the links their values. Otherwise the paths would name
        // nothing.
        m.link1 = Copy(PrefabKey::Rope, {0, 0});
        m.link2 = Copy(PrefabKey::Rope, {0, 0});
        // A pinned, mirrored, rescaled and turned prop with lighter gravity and more mass.
        m.crate = PlaceProp({-6, 3});
        MapProp* crate = PropOf(m.crate);
        crate->Pin(true);
        crate->AutoAttack(true);
        m.crate->transform()->SetLocalScale(Vec3{1.7f, 0.45f, 1});
        // The flip must follow the scale, since it negates the x that is there: 1.7 becomes -1.7.
        // Setting the scale afterwards would undo the mirroring.
        crate->Flip();
        m.crate->transform()->SetLocalRotation(33.3f);
        crate->ChangeGravity(0.35f);
        crate->Body()->SetMass(2.75f);
        // Quotes, a slash, two-byte UTF-8 characters, a comma and braces all have to survive as
        // one value. A writer that failed to escape them, or a reader that split on them, would
        // change the label or the number of values.
        crate->label = "crate \"A\" / \xc3\xbcn\xc3\xaf, {x}";
        crate->value = 0.1f;
        crate->count = -7;
        crate->flag = true;
        // A prop whose switches are on, at awkward coordinates, with awkward numbers.
        m.walker = PlaceProp({-4.5f, 3});
        MapProp* walker = PropOf(m.walker);
        walker->Active();
        walker->AutoAim(true, 6, 0);
        walker->RunAnimWalk(true);
        walker->RunAnimSit(true);
        // Near 4.5 neighbouring floats lie about 0.00000048 apart, so this x is the very next
        // float beyond -4.5. Writing it with six significant digits would give -4.5 and lose the
        // difference, which the exact comparison after loading would show.
        m.walker->transform()->SetLocalPosition(Vec2{-4.5000005f, 3.3333333f});
        walker->value = 1e-7f;
        // The magnitude of INT_MIN does not fit in an int, so a reader that parsed the digits
        // first and negated them afterwards would overflow.
        walker->count = INT_MIN;
        walker->label = "";
        // A template copy with negative gravity and a turn just under a full circle.
        m.cube = Copy(PrefabKey::BaseCube, {-3, 3});
        m.cube->transform()->SetLocalScale(Vec3{0.5f, 2, 1});
        m.cube->transform()->SetLocalRotation(359.9f);
        PropOf(m.cube)->ChangeGravity(-1);
        PropOf(m.cube)->Body()->SetMass(0.125f);
        // This is the largest finite float. If its text were rounded upwards, it would come back
        // as infinity or be refused as out of range.
        PropOf(m.cube)->value = 3.4028235e38f;
        // A human whose parts stand in their own poses.
        m.human = PlaceHuman({0, 4});
        // Parts are found by their position among the children. Part records carry no name, so the
        // same order has to hold when they are applied.
        GameObject* head = m.human->children()[1];
        head->transform()->SetLocalPosition(Vec2{0.05f, 0.5f});
        head->transform()->SetLocalRotation(12.5f);
        m.human->children()[0]->transform()->SetLocalRotation(3);
        // Parts saved with their root, one with values of its own.
        m.rig = Place(CategoryId::Clothes, ObjectId::MilitaryVest, {3, 3});
        GameObject* partA = m.rig->children()[0];
        partA->transform()->SetLocalPosition(Vec2{0.1f, 0.05f});
        partA->transform()->SetLocalScale(Vec3{1.25f, 1, 1});
        PropOf(partA)->value = 2.5f;
        PropOf(partA)->label = "worn";
        // A plain item.
        m.pistol = Place(CategoryId::FireArm, ObjectId::Pistol, {5, 3});
        // The links: an unbreakable one between two objects, a breakable one to a part.
        LinkOf(m.link1)->Connect(m.crate, m.cube, kInf);
        // The saved path of this end is the rig's name, a slash and the part's name. The rig is
        // called MapObject_6 once saved, so the path leads to the part through its registered
        // root.
        LinkOf(m.link2)->Connect(m.walker, partA, 1234.5678f);
        for (GameObject* g : {m.crate, m.walker, m.human, m.rig, m.pistol}) EXPECT_NE(g, nullptr);
        return m;
    }

    static std::string Text(const ModelObjectData& r) { return engine::ToJson(r); }
    void ExpectSameRecords(const ModelMapData& a, const ModelMapData& b) {
        // The sizes must match before the loop, which indexes b by a's length. Comparing each
        // record as text makes a mismatch readable and names the record, and the comparison of the
        // whole maps then covers whatever the text might not show.
        ASSERT_EQ(a.objects.size(), b.objects.size());
        for (size_t i = 0; i < a.objects.size(); ++i)
            EXPECT_EQ(Text(a.objects[i]), Text(b.objects[i])) << "record " << i;
        EXPECT_EQ(a, b);
    }
};

// ------------------------------------------------------------------ the round trip

TEST_F(SavedMaps, AMixedMapSavesAndLoadsBackToTheSameRecords) {
    BuildMixedMap();
    ASSERT_TRUE(World().SavecurrentMap(1));
    const std::string first = SlotText(1);
    // TW_MAP_SEED_OUT=<file> keeps this slot file as the slot reader's fuzz seed.
    if (const char* seed = std::getenv("TW_MAP_SEED_OUT")) {
        ASSERT_TRUE(FileUtils::WriteText(seed, first, true));
    }
    const MapReadResult saved = ReadSlot(1);
    ASSERT_TRUE(saved.readable);
    ASSERT_TRUE(saved.skipped.empty());
    ASSERT_EQ(saved.map.objects.size(), 8u);

    ResetMap();
    const MapLoadReport report = World().LoadMap(1);
    EXPECT_TRUE(report.complete()) << report.skipped.size() << " left out, " << report.paraFailures << " failed";
    EXPECT_EQ(report.loaded, 8);
    // Saving the loaded world again names the objects anew by registry position. The second slot
    // can equal the first only if loading registered the objects in the order of their records.
    ASSERT_TRUE(World().SavecurrentMap(2));
    ExpectSameRecords(saved.map, ReadSlot(2).map);
    // Stricter than comparing records: the two files must agree byte for byte, including key order
    // and the way numbers are written.
    EXPECT_EQ(SlotText(2), first);
}

TEST_F(SavedMaps, TheLoadedObjectsAreWhatWasSaved) {
    BuildMixedMap();
    ASSERT_TRUE(World().SavecurrentMap(1));
    ResetMap();
    World().LoadMap(1);
    // Index i is record i of the slot, as the name check below confirms: the loaded object keeps
    // the name its record gave it.
    std::vector<GameObject*> all = Registered();
    ASSERT_EQ(all.size(), 8u);
    GameObject *link1 = all[0], *link2 = all[1], *crate = all[2], *walker = all[3], *cube = all[4], *human = all[5],
               *rig = all[6], *pistol = all[7];
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->name(), "MapObject_" + std::to_string(i));

    // The pinned prop is pinned again, with its pose, gravity, mass and values.
    MapProp* c = PropOf(crate);
    EXPECT_TRUE(c->On(ObjectAction::Freeze));
    EXPECT_TRUE(c->On(ObjectAction::AutoAttack));
    EXPECT_EQ(crate->transform()->localScale(), (Vec3{-1.7f, 0.45f, 1}));
    EXPECT_FLOAT_EQ(crate->transform()->localRotation(), 33.3f);
    EXPECT_EQ(c->Body()->gravityScale(), 0.35f);
    EXPECT_EQ(c->Body()->mass(), 2.75f);
    EXPECT_EQ(c->label, "crate \"A\" / \xc3\xbcn\xc3\xaf, {x}");
    EXPECT_EQ(c->value, 0.1f);
    EXPECT_EQ(c->count, -7);
    EXPECT_TRUE(c->flag);
    EXPECT_EQ(c->recordNameSeen, "MapObject_2") << "SetParasObject is handed the object's own record";
    // Switched on through the action calls, auto-aim with the menu's values.
    MapProp* w = PropOf(walker);
    // The list starts empty on the new object, so it holds just the calls loading made, in order.
    // aimRange and aimOffset start at -1, which means the 6 and 0 below can only have come through
    // the AutoAim call.
    EXPECT_EQ(w->calls, (std::vector<std::string>{"Active", "AutoAim", "RunAnimWalk", "RunAnimSit"}));
    EXPECT_EQ(w->aimRange, 6);
    EXPECT_EQ(w->aimOffset, 0);
    EXPECT_EQ(walker->transform()->localPosition().xy(), (Vec2{-4.5000005f, 3.3333333f}));
    EXPECT_EQ(w->value, 1e-7f);
    EXPECT_EQ(w->count, INT_MIN);
    // The template copy is a pooled copy with the template's pose replaced.
    EXPECT_EQ(PropOf(cube)->Body()->gravityScale(), -1);
    EXPECT_EQ(PropOf(cube)->Body()->mass(), 0.125f);
    EXPECT_EQ(PropOf(cube)->value, 3.4028235e38f);
    const EnumKey* cubeKey = World().allObjects.Find(engine::Ref<GameObject>(cube));
    ASSERT_NE(cubeKey, nullptr);
    EXPECT_EQ(*cubeKey, EnumKey(PrefabKey::BaseCube));
    // The human took a human layer and is a living thing again; its parts stand as saved.
    auto* hc = human->GetComponent<HumanController>();
    // The single human takes the first configured layer, and the free list is one shorter than the
    // full count.
    EXPECT_EQ(hc->initLayer, World().configLayerHuman[0]);
    EXPECT_EQ(World().layerHumanAvailables.size(), size_t(GameplayMgr::kHumanLayerCount - 1));
    EXPECT_TRUE(World().livingObjects.Contains(human));
    EXPECT_EQ(human->children()[1]->transform()->localPosition().xy(), (Vec2{0.05f, 0.5f}));
    EXPECT_FLOAT_EQ(human->children()[1]->transform()->localRotation(), 12.5f);
    // Part values come back to the part that has them.
    GameObject* partA = rig->children()[0];
    EXPECT_EQ(PropOf(partA)->value, 2.5f);
    EXPECT_EQ(PropOf(partA)->label, "worn");
    EXPECT_EQ(PropOf(rig->children()[1])->setParasCalls, 1) << "a part without values is still handed its record";
    // The call count of 1 together with an empty list shows that SetParasObject ran and returned
    // at its early exit, before it looked at p[0].
    EXPECT_TRUE(PropOf(rig->children()[1])->parasSeen.empty());
    // The plain item was placed as a dropped item.
    EXPECT_EQ(pistol->GetComponent<TestItem>()->log.Count("EndDrag"), 1);
    // The links joined the loaded objects, the unbreakable one still unbreakable.
    MapLink* l1 = LinkOf(link1);
    ASSERT_TRUE(l1->joint);
    EXPECT_EQ(l1->from.Get(), crate);
    EXPECT_EQ(l1->joint->gameObject(), crate);
    EXPECT_EQ(l1->joint->connectedBody(), PropOf(cube)->Body());
    // isinf is also true for negative infinity, so the sign is checked separately.
    EXPECT_TRUE(std::isinf(l1->joint->breakForce()) && l1->joint->breakForce() > 0);
    MapLink* l2 = LinkOf(link2);
    ASSERT_TRUE(l2->joint);
    EXPECT_EQ(l2->to.Get(), partA);
    EXPECT_EQ(l2->joint->breakForce(), 1234.5678f);
}

TEST_F(SavedMaps, TheSlotFileIsOneLineWithTheFixedKeysAndEchoedToTheLog) {
    GameObject* prop = PlaceProp({1, 3});
    PropOf(prop)->Pin(true);
    PropOf(prop)->RunAnimWalk(true);
    // With keepsParas off GetParasObject returns nullopt, which must be written as an empty paras
    // list rather than by leaving the key out.
    PropOf(prop)->keepsParas = false;
    prop->transform()->SetLocalRotation(0);
    engine::LogCapture log;
    ASSERT_TRUE(World().SavecurrentMap(-3)) << "any integer is a slot";
    EXPECT_EQ(SaveLoadMapMgr::SlotPath(-3), engine::Files::DataDir() + "Maps/map_slot_-3.json");
    const std::string text = SlotText(-3);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // The text is spelled out in full so that a change of key order, number format or default
    // shows up. Whole floats keep their ".0", and the two entries of listActiveActions come from
    // the two switches turned on above; the prop's other switches are off and leave no entry.
    const std::string expected =
        "{\"objects\":[{\"id\":\"Shotgun\",\"objectName\":\"MapObject_0\",\"objectType\":\"ObjectId\","
        "\"pos\":{\"x\":1.0,\"y\":3.0},\"rot\":{\"x\":0.0,\"y\":0.0,\"z\":0.0},\"scale\":{\"x\":1.0,\"y\":1.0,\"z\":1.0},"
        "\"gravityScale\":1.0,\"mass\":1.0,\"childObjects\":[],\"listActiveActions\":[3,11],\"paras\":[]}]}";
    EXPECT_EQ(text, expected);
    EXPECT_TRUE(log.Contains(std::string(SaveLoadMapMgr::kLogSavedMap) + expected));
}

// ------------------------------------------------------------------ loading adds

TEST_F(SavedMaps, LoadingTwiceGivesTwoOfEachAndEachLoadLinksItsOwnObjects) {
    BuildMixedMap();
    ASSERT_TRUE(World().SavecurrentMap(1));
    ResetMap();
    World().LoadMap(1);
    const std::vector<GameObject*> firstLoad = Registered();
    World().LoadMap(1);
    std::vector<GameObject*> all = Registered();
    ASSERT_EQ(all.size(), 16u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(RegisteredNamed("MapObject_" + std::to_string(i)).size(), 2u) << i;
    EXPECT_EQ(World().livingObjects.size(), 2u);
    EXPECT_EQ(World().layerHumanAvailables.size(), size_t(GameplayMgr::kHumanLayerCount - 2));
    // The second load's links join the second load's objects, not the first of each name.
    const std::vector<GameObject*> second(all.begin() + 8, all.end());
    MapLink* l1 = LinkOf(second[0]);
    // A lookup over the whole registry would return firstLoad[2] here, as it was registered
    // earlier under the same name. While a load runs, its own objects must therefore be searched
    // first.
    EXPECT_EQ(l1->from.Get(), second[2]);
    EXPECT_EQ(l1->to.Get(), second[4]);
    EXPECT_EQ(LinkOf(second[1])->to.Get(), second[6]->children()[0]);
    EXPECT_EQ(LinkOf(firstLoad[0])->from.Get(), firstLoad[2]) << "the first load's links stay where they were";
    // Entries left behind would keep answering name lookups after the load, and the lookup below
    // would then find the second load's object instead of the first registered one.
    EXPECT_TRUE(World().objectsOfLoad.empty()) << "the load's own list is emptied when it ends";
    // Outside a load, a name finds the first registered object of that name again.
    EXPECT_EQ(World().GetObjectInMap("MapObject_2"), firstLoad[2]);
}

TEST_F(SavedMaps, LoadingOntoTheSavedObjectsLinksTheLoadedCopiesNotTheOldOnes) {
    Mixed m = BuildMixedMap();
    // Saving renames the live objects to MapObject_0 and so on, so the originals carry exactly the
    // names that the loaded links will look for. This makes a link to the wrong copy possible, and
    // the pointer checks below rule it out.
    ASSERT_TRUE(World().SavecurrentMap(1));
    World().LoadMap(1);
    std::vector<GameObject*> all = Registered();
    ASSERT_EQ(all.size(), 16u);
    GameObject* loadedCrate = all[8 + 2];
    GameObject* loadedCube = all[8 + 4];
    MapLink* loadedLink = LinkOf(all[8]);
    EXPECT_NE(loadedCrate, m.crate);
    EXPECT_EQ(loadedLink->from.Get(), loadedCrate);
    EXPECT_EQ(loadedLink->to.Get(), loadedCube);
    EXPECT_EQ(LinkOf(all[9])->to.Get(), all[8 + 6]->children()[0]) << "a part path finds the loaded root's part";
    EXPECT_EQ(LinkOf(m.link1)->from.Get(), m.crate);
}

// ------------------------------------------------------------------ damaged and foreign files

namespace {
// A good prop record at x, named n, with a label.
std::string Good(const std::string& name, float x, const std::string& label = "ok") {
    // The record omits childObjects and listActiveActions, so it also relies on missing keys being
    // accepted. The label goes in unescaped and must not contain a quote or backslash. Four value
    // strings are what MapProp demands, and the labels "throw" and "error" make it fail on
    // purpose.
    return "{\"id\":\"Shotgun\",\"objectName\":\"" + name + "\",\"objectType\":\"ObjectId\",\"pos\":{\"x\":" +
           engine::FormatFloat(x) +
           ",\"y\":3.0},\"rot\":{\"x\":0.0,\"y\":0.0,\"z\":0.0},\"scale\":{\"x\":1.0,\"y\":1.0,\"z\":1.0},"
           "\"gravityScale\":1.0,\"mass\":1.0,\"paras\":[\"" +
           label + "\",\"1.5\",\"2\",\"True\"]}";
}
}  // namespace

TEST_F(SavedMaps, ADamagedFileLoadsEveryGoodRecord) {
    struct Bad {
        const char* what;
        std::string record;
        const char* reason;  // a word of the reason reported
    };
    // Each row pairs a broken record with text its reported reason must contain. The numbers fail
    // at different limits: 1e999 is too large even for a double, 1e39 fits a double but not a
    // float (about 3.4e38 at most), and 1e10 is beyond a 32-bit int.
    const std::vector<Bad> bad = {
        {"a numeric id", R"({"id":12,"objectType":"ObjectId"})", "string"},
        {"an id given as number text", R"({"id":"9","objectType":"ObjectId"})", "no catalogue item"},
        {"an unknown id", R"({"id":"NoSuchThing","objectType":"ObjectId"})", "no catalogue item"},
        {"the None item", R"({"id":"None","objectType":"ObjectId"})", "no catalogue item"},
        {"an unknown template", R"({"id":"NoSuchCube","objectType":"PrefabKey"})", "no object template"},
        {"an unknown kind", R"({"id":"Shotgun","objectType":"Weapon"})", "unknown kind"},
        {"a position given as text", R"({"id":"Shotgun","objectType":"ObjectId","pos":"here"})", "pos"},
        {"a number too large", R"({"id":"Shotgun","objectType":"ObjectId","rot":{"x":1e999,"y":0,"z":0}})", "rot.x"},
        {"a float out of range", R"({"id":"Shotgun","objectType":"ObjectId","mass":1e39})", "mass"},
        {"a mass given as text", R"({"id":"Shotgun","objectType":"ObjectId","mass":"heavy"})", "mass"},
        {"an action given as a word", R"({"id":"Shotgun","objectType":"ObjectId","listActiveActions":["Fly"]})",
         "listActiveActions"},
        {"an action too large", R"({"id":"Shotgun","objectType":"ObjectId","listActiveActions":[1e10]})",
         "listActiveActions"},
        {"numbers for parameters", R"({"id":"Shotgun","objectType":"ObjectId","paras":[1,2]})", "paras[0]"},
        {"parts given as text", R"({"id":"Shotgun","objectType":"ObjectId","childObjects":"abc"})", "childObjects"},
        {"a bad part", R"({"id":"Shotgun","objectType":"ObjectId","childObjects":[{"scale":{"x":true}}]})",
         "childObjects[0].scale.x"},
        {"no record at all", "42", "not an object"},
        {"a list instead of a record", "[1,2]", "not an object"},
    };
    // Good records between the bad ones; the last one's link names good records on both sides.
    std::string text = "{\"objects\":[";
    // Skipped records still count in the numbering. First is 0, bad record i is 1 + 2i and Good i
    // is 2 + 2i, so the 17 rows use 1 to 33 and 2 to 34. NoId is then 35 and Tie 36, giving 37
    // records.
    std::vector<int> badIndex;
    int index = 0;
    text += Good("First", -8);
    ++index;
    for (size_t i = 0; i < bad.size(); ++i) {
        text += "," + bad[i].record;
        badIndex.push_back(index++);
        text += "," + Good("Good" + std::to_string(i), -7.5f + 0.8f * static_cast<float>(i));
        ++index;
    }
    // A record without an id is left out; the records after it still find their objects.
    text += R"(,{"objectName":"NoId","pos":{"x":0,"y":0}})";
    const int noIdIndex = index++;
    // Good16 is the good record after the last of the 17 rows. If the table shrinks, that name no
    // longer exists and the link fails. The link thus spans all the damage, with one end before it
    // and one after.
    text += R"(,{"id":"Rope","objectName":"Tie","objectType":"PrefabKey","paras":["First","Good16","Infinity"]})";
    ++index;
    text += "]}";
    WriteSlot(4, text);

    engine::LogCapture log;
    const MapLoadReport report = World().LoadMap(4);
    EXPECT_TRUE(report.hadFile);
    // A file counts as readable when its outer shape is right; damage inside single records is
    // reported in skipped instead.
    EXPECT_TRUE(report.readable);
    EXPECT_EQ(report.records, index);
    // One good record per row, plus First and Tie: 17 + 2 = 19. The 18 left out are the 17 rows
    // and NoId, which together make up the 37.
    const int good = static_cast<int>(bad.size()) + 2;
    EXPECT_EQ(report.loaded, good);
    EXPECT_EQ(static_cast<int>(Registered().size()), good);
    ASSERT_EQ(report.skipped.size(), bad.size() + 1);
    for (size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(bad[i].what);
        EXPECT_EQ(report.skipped[i].index, badIndex[i]);
        EXPECT_NE(report.skipped[i].reason.find(bad[i].reason), std::string::npos) << report.skipped[i].reason;
        EXPECT_TRUE(log.Contains("record " + std::to_string(badIndex[i])));
    }
    EXPECT_EQ(report.skipped.back().index, noIdIndex);
    // Records that were left out never reach SetParasObject, so they do not count as parameter
    // failures.
    EXPECT_EQ(report.paraFailures, 0);
    // Every good record took its values; the link found both ends.
    for (size_t i = 0; i < bad.size(); ++i) {
        std::vector<GameObject*> named = RegisteredNamed("Good" + std::to_string(i));
        ASSERT_EQ(named.size(), 1u) << i;
        EXPECT_EQ(PropOf(named[0])->value, 1.5f);
    }
    GameObject* tie = RegisteredNamed("Tie").at(0);
    ASSERT_TRUE(LinkOf(tie)->joint);
    EXPECT_EQ(LinkOf(tie)->from->name(), "First");
    EXPECT_EQ(LinkOf(tie)->to->name(), "Good16");
    EXPECT_TRUE(std::isinf(LinkOf(tie)->joint->breakForce()));
    EXPECT_TRUE(log.Contains("Map slot 4 loaded: " + std::to_string(good) + " of " + std::to_string(index) +
                             " records placed, " + std::to_string(bad.size() + 1) + " left out"));
}

TEST_F(SavedMaps, AFailingObjectKeepsItsPlaceAndHarmsNoOther) {
    // The three failures take different routes: Thrower throws, Grumbler logs an error and
    // returns, and Loose finds no object called Nobody, so it logs an error without connecting.
    // The last record shows that loading goes on after them.
    const std::string text = "{\"objects\":[" + Good("Thrower", -2, "throw") + "," + Good("Grumbler", -1, "error") + "," +
                             R"({"id":"Rope","objectName":"Loose","objectType":"PrefabKey","paras":["Nobody","Thrower","1"]})" +
                             "," + Good("Fine", 1) + "]}";
    WriteSlot(5, text);
    const MapLoadReport report = World().LoadMap(5);
    // Objects are placed before their values are handed over, so a failure there does not take the
    // object away. The map is incomplete even though no record was skipped.
    EXPECT_EQ(report.loaded, 4);
    EXPECT_TRUE(report.skipped.empty());
    EXPECT_EQ(report.paraFailures, 3) << "a throw, an error line and a link without its end";
    EXPECT_FALSE(report.complete());
    EXPECT_EQ(Registered().size(), 4u);
    EXPECT_EQ(PropOf(RegisteredNamed("Fine").at(0))->value, 1.5f);
    EXPECT_EQ(PropOf(RegisteredNamed("Thrower").at(0))->setParasCalls, 1);
}

TEST_F(SavedMaps, AHumanFindingNoFreeLayerIsLeftOutWithOneToast) {
    std::string text = "{\"objects\":[";
    // There are layers for 13 humans, so records 0 to 12 are placed and 13 and 14 are left out.
    // The prop after them needs no layer and loads, which makes 13 + 1 = 14 loaded.
    for (int i = 0; i < 15; ++i) {
        if (i) text += ",";
        text += R"({"id":"TomatoMan2","objectName":"H)" + std::to_string(i) +
                R"(","objectType":"ObjectId","pos":{"x":)" + std::to_string(i - 7) + R"(,"y":4},"scale":{"x":1,"y":1,"z":1}})";
    }
    text += "," + Good("After", 6) + "]}";
    WriteSlot(6, text);
    engine::LogCapture log;
    const MapLoadReport report = World().LoadMap(6);
    EXPECT_EQ(report.loaded, 14);
    EXPECT_EQ(report.skippedNoHumanLayer, 2);
    ASSERT_EQ(report.skipped.size(), 2u);
    EXPECT_EQ(report.skipped[0].index, 13);
    EXPECT_EQ(report.skipped[1].index, 14);
    EXPECT_TRUE(World().layerHumanAvailables.empty());
    EXPECT_EQ(GameMgr::instance->popupMgr->dictPopupTexts.count(GameplayMgr::kToastNoFreeHumanLayer), 1u);
    EXPECT_EQ(RegisteredNamed("After").size(), 1u) << "the records after them still load";
    // Every loaded human has a layer of its own.
    std::set<int> layers;
    // The set drops duplicates, so 13 entries mean that no two loaded humans share a layer.
    for (const auto& entry : World().livingObjects) layers.insert(entry.human->initLayer);
    EXPECT_EQ(layers.size(), 13u);
}

TEST_F(SavedMaps, TextThatIsNoSavedMapSpawnsNothingAndIsReported) {
    // One object is already in the map, so the count staying at 1 shows that a refused file
    // neither adds objects nor clears what was there.
    PlaceProp({0, 3});
    // The texts fail at different stages: some are no JSON or break off, others are valid JSON of
    // the wrong shape, such as a bare list, a bare string or an objects key that holds a number.
    const std::vector<std::string> texts = {
        "not json at all", "{\"objects\": [", "[{\"id\":\"Shotgun\"}]", "{\"objects\": 5}", "\"objects\"", "\xff\xfe{}",
    };
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        WriteSlot(7, t);
        engine::LogCapture log;
        const MapLoadReport report = World().LoadMap(7);
        EXPECT_TRUE(report.hadFile);
        EXPECT_FALSE(report.readable);
        EXPECT_FALSE(report.error.empty());
        EXPECT_EQ(report.loaded, 0);
        EXPECT_EQ(Registered().size(), 1u);
        EXPECT_TRUE(log.Contains("Map slot 7 is no saved map"));
    }
    // An empty file is a map without objects.
    for (const char* empty : {"", "  \n"}) {
        WriteSlot(7, empty);
        const MapLoadReport report = World().LoadMap(7);
        EXPECT_TRUE(report.readable);
        EXPECT_TRUE(report.complete());
        EXPECT_EQ(report.records, 0);
    }
}

TEST_F(SavedMaps, ASlotWithoutAFileLoadsNothingAndSaysNothing) {
    engine::LogCapture log;
    const MapLoadReport report = World().LoadMap(77);
    EXPECT_FALSE(report.hadFile);
    EXPECT_TRUE(Registered().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
    // The manager itself answers a missing file with an empty optional, while the world's LoadMap
    // turns that into a report with hadFile false.
    EXPECT_FALSE(Maps().LoadMap(77).has_value());
}

// ------------------------------------------------------------------ writes that fail

namespace {
// Runs fn in a child process that may write at most limit bytes to any file; the exit status.
int InChildWithFileLimit(rlim_t limit, bool ignoreSignal, const std::function<int()>& fn) {
    // Output still buffered at the fork would exist in both processes and could be written twice,
    // so it is flushed first.
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // Only the slot file is written from here on.
        engine::Log::CloseFile();
        engine::Log::SetEchoToStderr(false);
        rlimit r{limit, limit};
        setrlimit(RLIMIT_FSIZE, &r);
        // By default SIGXFSZ ends the process at the limit, which stands in for being killed
        // during a write. When the signal is ignored, the write call fails with an error instead
        // and the child lives on to report it.
        signal(SIGXFSZ, ignoreSignal ? SIG_IGN : SIG_DFL);
        // _exit leaves without running destructors or exit handlers, and without returning into
        // the test, which would otherwise go on running in two processes. Only the low eight bits
        // of the result reach the parent.
        _exit(fn());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}
}  // namespace

TEST_F(SavedMaps, AWriteKilledHalfWayLeavesTheOldFileWhole) {
    PlaceProp({0, 3});
    ASSERT_TRUE(World().SavecurrentMap(3));
    const std::string old = SlotText(3);
    ASSERT_LT(old.size(), 2000u);
    // The child fills the map and saves; the system stops it at the 4096th byte of the write.
    for (int i = 0; i < 120; ++i) PlaceProp({-11.5f + 0.19f * static_cast<float>(i), 6 + static_cast<float>(i % 5)});
    const int status = InChildWithFileLimit(4096, false, [&] {
        World().SavecurrentMap(3);
        return 0;
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child should have been stopped inside the write";
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(SlotText(3), old);
    // What the child had written stopped at the limit, in its own temporary file.
    bool halfWritten = false;
    const std::filesystem::path folder = std::filesystem::path(SaveLoadMapMgr::SlotPath(3)).parent_path();
    // rfind with position 0 matches only at the start of the name. The size must be exactly 4096,
    // which shows that this write was the one that ran into the limit.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind("map_slot_3.json.", 0) == 0 && entry.file_size() == 4096)
            halfWritten = true;
    EXPECT_TRUE(halfWritten) << "the child was stopped by its slot write, not by another file";
    ResetMap();
    // The parent had 121 props in its world, so a single loaded object proves that the slot still
    // holds the first save.
    EXPECT_EQ(World().LoadMap(3).loaded, 1) << "the old file still loads";
}

TEST_F(SavedMaps, AFailedWriteIsReportedAndKeepsTheOldFile) {
    PlaceProp({0, 3});
    ASSERT_TRUE(World().SavecurrentMap(3));
    const std::string old = SlotText(3);
    for (int i = 0; i < 120; ++i) PlaceProp({-11.5f + 0.19f * static_cast<float>(i), 6 + static_cast<float>(i % 5)});
    // Exit 10: SavecurrentMap said no and logged it.
    const int status = InChildWithFileLimit(4096, true, [&] {
        // The capture has to be made inside the child, because the parent cannot see what the
        // child logs; the exit status carries the answer back. The values 10 and 20 differ from
        // the 0 of an ordinary exit.
        engine::LogCapture log;
        const bool saved = World().SavecurrentMap(3);
        return !saved && log.Contains("Map slot 3 was not saved") ? 10 : 20;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 10);
    EXPECT_EQ(SlotText(3), old);
}

TEST_F(SavedMaps, ASlotPathTakenByAFolderFailsTheSaveWithoutThrowing) {
    PlaceProp({0, 3});
    // A folder at the slot's path cannot be replaced by the finished file, so the save fails even
    // though the disk accepts writes.
    ASSERT_TRUE(engine::Files::CreateFolder(SaveLoadMapMgr::SlotPath(8)));
    engine::LogCapture log;
    EXPECT_FALSE(World().SavecurrentMap(8));
    EXPECT_TRUE(log.Contains("Map slot 8 was not saved"));
    EXPECT_FALSE(World().LoadMap(8).hadFile) << "a folder is no slot file";
}

// ------------------------------------------------------------------ edge cases

TEST_F(SavedMaps, AnEmptyMapSavesAnEmptyListAndLoadsNothing) {
    ASSERT_TRUE(World().SavecurrentMap(9));
    EXPECT_EQ(SlotText(9), "{\"objects\":[]}");
    const MapLoadReport report = World().LoadMap(9);
    EXPECT_TRUE(report.complete());
    EXPECT_EQ(report.loaded, 0);
    EXPECT_TRUE(Registered().empty());
}

TEST_F(SavedMaps, ADestroyedObjectIsNotSavedAndUsesNoNumber) {
    GameObject* a = PlaceProp({-2, 3});
    GameObject* b = PlaceProp({0, 3});
    GameObject* c = PlaceProp({2, 3});
    b->SetName("Gone");
    // Destroy only marks the object, which stays in the registry until a frame has run. The first
    // save must skip it by its state, and the second save, after the frame, must cope with its
    // being gone. Both times a and c get the numbers 0 and 1.
    engine::Destroy(b);
    ASSERT_TRUE(World().SavecurrentMap(10));
    EXPECT_EQ(b->name(), "Gone") << "the dying object is not renamed";
    EXPECT_EQ(a->name(), "MapObject_0");
    EXPECT_EQ(c->name(), "MapObject_1");
    h.RunFrames(1);
    ASSERT_TRUE(World().SavecurrentMap(10));
    const MapReadResult r = ReadSlot(10);
    ASSERT_EQ(r.map.objects.size(), 2u);
    EXPECT_EQ(r.map.objects[1].objectName, "MapObject_1");
    // Falling changes only y, so x still identifies the prop that was placed at 2.
    EXPECT_EQ(r.map.objects[1].pos.x, 2) << "the third prop, which fell for a frame";
}

TEST_F(SavedMaps, AHumanKeepsOnePartRecordPerChildAndAPlainItemNone) {
    GameObject* human = PlaceHuman({0, 4});
    Place(CategoryId::FireArm, ObjectId::Pistol, {3, 3});
    ASSERT_TRUE(World().SavecurrentMap(11));
    const MapReadResult r = ReadSlot(11);
    ASSERT_EQ(r.map.objects.size(), 2u);
    const ModelObjectData& h0 = r.map.objects[0];
    EXPECT_EQ(h0.id, "TomatoMan2");
    ASSERT_EQ(h0.childObjects.size(), human->children().size());
    for (size_t i = 0; i < h0.childObjects.size(); ++i) {
        const ModelObjectData& part = h0.childObjects[i];
        // Part records leave id, kind and name empty, because a part is recreated with its root
        // and matched by its index. They go one level deep and hold the local position.
        EXPECT_TRUE(part.id.empty() && part.objectType.empty() && part.objectName.empty()) << i;
        EXPECT_TRUE(part.childObjects.empty());
        EXPECT_EQ(part.pos, human->children()[i]->transform()->localPosition().xy());
    }
    EXPECT_TRUE(r.map.objects[1].childObjects.empty());
    EXPECT_EQ(r.map.objects[1].id, "Pistol");
}

TEST_F(SavedMaps, FrozenComesBackFrozenWalkingWalksAndCrawlingDoesNot) {
    GameObject* g = PlaceProp({0, 3});
    PropOf(g)->Pin(true);
    PropOf(g)->RunAnimWalk(true);
    PropOf(g)->RunAnimCrawl(true);
    // Set directly on the states, so no call is recorded for it. No action call may be made for it
    // on loading either, as the exact list below checks. Crawl was switched on too and must
    // likewise be missing.
    PropOf(g)->states.Set(ObjectAction::Controll, true);
    ASSERT_TRUE(World().SavecurrentMap(12));
    ResetMap();
    World().LoadMap(12);
    MapProp* p = PropOf(Registered().at(0));
    EXPECT_EQ(p->calls, (std::vector<std::string>{"Pin", "RunAnimWalk"}));
    EXPECT_TRUE(p->On(ObjectAction::Freeze));
    EXPECT_TRUE(p->On(ObjectAction::Walk));
    EXPECT_FALSE(p->On(ObjectAction::Crawl));
}

TEST_F(SavedMaps, ARestoredBodyTakesTheSavedGravityAndMassNotTheTemplates) {
    // Hand-written values no template has, on an item and on a template copy.
    WriteSlot(13, R"({"objects":[{"id":"Shotgun","objectName":"A","objectType":"ObjectId","gravityScale":0.0,"mass":42.5},)"
                  R"({"id":"BaseCube","objectName":"B","objectType":"PrefabKey","gravityScale":-2.5,"mass":0.01}]})");
    World().LoadMap(13);
    engine::Rigidbody2D* a = PropOf(RegisteredNamed("A").at(0))->Body();
    engine::Rigidbody2D* b = PropOf(RegisteredNamed("B").at(0))->Body();
    EXPECT_EQ(a->gravityScale(), 0);
    EXPECT_EQ(a->mass(), 42.5f);
    EXPECT_EQ(b->gravityScale(), -2.5f);
    EXPECT_EQ(b->mass(), 0.01f);
}

TEST_F(SavedMaps, PartRecordsApplyOnlyToChildrenThatExist) {
    // Three part records for a rig of two parts; then one record for the same rig.
    WriteSlot(14, R"({"objects":[{"id":"MilitaryVest","objectName":"R","objectType":"ObjectId","scale":{"x":1,"y":1,"z":1},)"
                  R"("childObjects":[{"pos":{"x":1,"y":2},"scale":{"x":2,"y":2,"z":1},"paras":["p","4","1","False"]},)"
                  R"({"pos":{"x":3,"y":4},"scale":{"x":1,"y":1,"z":1}},{"pos":{"x":5,"y":6}}]},)"
                  R"({"id":"MilitaryVest","objectName":"S","objectType":"ObjectId","scale":{"x":1,"y":1,"z":1},)"
                  R"("childObjects":[{"pos":{"x":7,"y":8},"scale":{"x":1,"y":1,"z":1}}]}]})");
    const MapLoadReport report = World().LoadMap(14);
    EXPECT_EQ(report.loaded, 2);
    GameObject* r = RegisteredNamed("R").at(0);
    ASSERT_EQ(r->children().size(), 2u);
    EXPECT_EQ(r->children()[0]->transform()->localPosition().xy(), (Vec2{1, 2}));
    EXPECT_EQ(PropOf(r->children()[0])->value, 4);
    EXPECT_EQ(r->children()[1]->transform()->localPosition().xy(), (Vec2{3, 4}));
    GameObject* s = RegisteredNamed("S").at(0);
    EXPECT_EQ(s->children()[0]->transform()->localPosition().xy(), (Vec2{7, 8}));
    EXPECT_EQ(s->children()[1]->transform()->localPosition().xy(), (Vec2{0, -0.3f})) << "the extra part is left alone";
    EXPECT_EQ(PropOf(s->children()[1])->setParasCalls, 0);
}

TEST_F(SavedMaps, ACustomCreatureComesBackAsItsPlainItem) {
    auto mob = std::make_shared<DataMobFile>();
    mob->itemName = "My pistol";
    World().ClickItem(CategoryId::FireArm, ObjectId::Pistol, mob);
    World().SpawnSelectedItemAt({0, 3});
    // Confirms that the custom data really was applied before saving. Without this check the null
    // after loading would prove nothing.
    ASSERT_EQ(Registered().at(0)->GetComponent<TestItem>()->appliedMob, mob);
    ASSERT_TRUE(World().SavecurrentMap(15));
    ResetMap();
    World().LoadMap(15);
    EXPECT_EQ(Registered().at(0)->GetComponent<TestItem>()->appliedMob, nullptr);
}

// ------------------------------------------------------------------ start-up

class SavedMapsStartUp : public SavedMaps {
protected:
    // As a member it is constructed together with the fixture object, before the test framework
    // calls SetUp, so the start-up lines are captured.
    engine::LogCapture startLog;  // made before the game boots in SetUp
};

TEST_F(SavedMapsStartUp, TheManagerIsBuiltAfterTheSpriteManagerWithTheRoot) {
    ASSERT_TRUE(GameMgr::instance->saveLoadMapMgr);
    EXPECT_EQ(GameMgr::instance->saveLoadMapMgr->gameMgr, GameMgr::instance);
    const auto& lines = startLog.Lines();
    // Gives the index of the first captured line containing the text, or -1 when there is none.
    auto at = [&](const std::string& text) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].second.find(text) != std::string::npos) return static_cast<long>(i);
        return -1L;
    };
    const long sprites = at("Start-up: spriteMgr ready");
    const long maps = at("Start-up: saveLoadMapMgr ready");
    // Without this check a missing sprite line, at -1, would let any position of the other line
    // pass. A missing saveLoadMapMgr line fails the comparison below, since -1 is not greater than
    // 0 or more.
    ASSERT_GE(sprites, 0);
    EXPECT_GT(maps, sprites);
}

}  // namespace
