#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

template <typename T>
class FieldBuilder;

class BoxCollider2D final : public Collider2D {
public:
    static void DescribeFields(FieldBuilder<BoxCollider2D>& f);
    const char* TypeName() const override { return "BoxCollider2D"; }
    Vec2 size() const { return size_; }
    // Each axis is clamped to at least 0.005 (with a log line).
    void SetSize(Vec2 size);

protected:
    void BuildShapes(const ShapeContext& ctx, ShapeList& out) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace engine
