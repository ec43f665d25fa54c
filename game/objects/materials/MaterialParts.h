#pragma once
// What the breakable materials (wood boxes, trees, brick walls) and glass share: the names
// their templates use, their tuning numbers from the item table, falling apart into loose
// pieces, and leaving the world.
#include <array>
#include <functional>
#include <optional>
#include "game/core/assets/PrefabKey.h"
#include "game/core/assets/SoundId.h"
#include "game/core/data/ObjectId.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Tumblewick {

class MaterialParts {
public:
    // --- names looked up in templates ---
    // The fire effect child of a wood box or tree.
    static constexpr const char* kFireName = "Fire";
    // The hidden container of loose pieces of a box or wall.
    static constexpr const char* kPiecesName = "Pieces";
    // The container of a tree's leaf clusters.
    static constexpr const char* kLeavesName = "Leaves";
    // The collision layer of loose pieces (kept through drags).
    static constexpr const char* kPiecesLayerName = "Object";

    // The item record's para1 to para3 read as decimal numbers (point as the separator).
    // Nothing, with a log line naming the item and the field, when the record is missing or a
    // field is not a number.
    static std::optional<std::array<float, 3>> ReadTuning(ObjectId item, engine::GameObject* context);

    // Falls apart: the sound once, the pieces container shown, every piece (last child first)
    // registered with the live world as an object of its own, activated, pushed by push(piece)
    // and detached; the setting panels hidden when the object was the selection; the object
    // destroyed.
    static void BreakIntoPieces(engine::GameObject* object, engine::Transform* container, SoundId sound,
                                const std::function<engine::Vec2()>& push);

    // A copy of an effect template from the pool at that place, or null (logged) without one.
    static engine::GameObject* SpawnEffect(PrefabKey key, engine::Vec3 position, float rotation);

    // Back to its pool when a pool made it; destroyed otherwise (placed items are not pooled).
    static void LeaveWorld(engine::GameObject* object);

    // Hides the setting panels when the object is the live world's selection.
    static void HidePanelsIfSelected(engine::GameObject* object);

    // A random point of the unit disc.
    static engine::Vec2 RandomInDisc();
};

}  // namespace Tumblewick
