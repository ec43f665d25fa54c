#pragma once
// Engine side: splits a simple outline (either winding) into convex pieces of at most 8
// vertices, by ear clipping and then merging neighbouring pieces while they stay convex.
#include <string>
#include <vector>
#include "engine/core/Math.h"

namespace engine {

class ConvexDecomposer {
public:
    static constexpr int kMaxVertices = 8;
    // Pieces are counter-clockwise. Returns false with a reason when the outline has no area.
    // A self-intersecting outline falls back to its convex hull (reported through `note`).
    static bool Decompose(const std::vector<Vec2>& outline, std::vector<std::vector<Vec2>>& pieces,
                          std::string& note);
};

}  // namespace engine
