/*
 * Plain data records for the serializer tests, nested the way real content is: a mob holds parts,
 * a part holds colliders, and a map holds objects that hold further objects. The field macro at
 * the end of a struct hands its members to the reader and writer, and its order is the order of
 * the written elements. XmlTest.cpp fills these records, writes them as text, reads them back and
 * compares.
 */
#pragma once
// Records shaped like the game's stored files (mob files and saved maps).
#include <string>
#include <vector>
#include "engine/core/Math.h"
#include "engine/serial/Enum.h"
#include "engine/serial/Fields.h"

namespace records {

// The position of a name matters as well as the name, because XML stores an enum by number: Hand
// is sixth in BodyPartType, so it is written as 5. Inserting a name in the middle would shift the
// later numbers.
TW_ENUM(ColliderShape, Box, Circle, Capsule)
TW_ENUM(BodyPartType, Head, UpperBody, MiddleBody, LowerBody, Arm, Hand, UpperLeg, LowerLeg, Foot)

struct DataColliderSave {
    ColliderShape type = ColliderShape::Box;
    engine::Color colorCollider{1, 1, 1, 1};
    float para1 = 0, para2 = 0, para3 = 0, para4 = 0, para5 = 0;
    TW_FIELDS(DataColliderSave, type, colorCollider, para1, para2, para3, para4, para5)
};

struct DataModPart {
    BodyPartType bodyType = BodyPartType::Head;
    bool isFront = false;
    float scaleTexture = 1;
    std::vector<uint8_t> textureData;
    engine::Vec2 pivotSprite{0.5f, 0.5f};
    std::vector<DataColliderSave> colliders;
    TW_FIELDS(DataModPart, bodyType, isFront, scaleTexture, textureData, pivotSprite, colliders)
};

struct DataMobFile {
    int idItem = 0;
    std::string itemName;
    std::vector<uint8_t> iconData;
    int category = 0;
    bool isCanBurn = false;
    bool isUsing = true;
    bool isReplacedIcon = false;
    TW_FIELDS(DataMobFile, idItem, itemName, iconData, category, isCanBurn, isUsing, isReplacedIcon)
};

struct DataMobHuman : DataMobFile {
    std::vector<DataModPart> parts;
    // The base record's fields are written ahead of parts, so idItem is the first element of a
    // DataMobHuman.
    TW_FIELDS_DERIVED(DataMobHuman, DataMobFile, parts)
};

struct DataMobShotGun : DataMobFile {
    float scaleTexture = 1;
    std::vector<uint8_t> textureData;
    engine::Vec2 pivotSprite{0.5f, 0.5f};
    std::vector<DataColliderSave> colliders;
    float damageBullet = 0;
    float fireRate = 0;
    int maxBulletPerShot = 0;
    bool isMuzzleFlash = false;
    bool isShellBullet = false;
    engine::Vec2 bulletPos, muzzlePos, shellPos;
    TW_FIELDS_DERIVED(DataMobShotGun, DataMobFile, scaleTexture, textureData, pivotSprite, colliders, damageBullet,
                      fireRate, maxBulletPerShot, isMuzzleFlash, isShellBullet, bulletPos, muzzlePos, shellPos)
};

// A record that contains a list of its own type.
struct ModelObjectData {
    std::string id;
    std::string objectName;
    std::string objectType;
    engine::Vec2 pos;
    engine::Vec3 rot;
    engine::Vec3 scale{1, 1, 1};
    float gravityScale = 1;
    float mass = 1;
    // A vector may hold the type still being declared; a plain member of that type could not.
    // Resizing this list may move the children, so pointers into it do not survive that.
    std::vector<ModelObjectData> childObjects;
    std::vector<int> listActiveActions;
    std::vector<std::string> paras;
    TW_FIELDS(ModelObjectData, id, objectName, objectType, pos, rot, scale, gravityScale, mass, childObjects,
              listActiveActions, paras)
};

struct ModelMapData {
    std::vector<ModelObjectData> objects;
    TW_FIELDS(ModelMapData, objects)
};

}  // namespace records
