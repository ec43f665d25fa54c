#pragma once
// Clips the drawing and the pointer tests of everything below its object to the object's
// rectangle (a scissor on screen). A scroll view's viewport clips this way by itself.
#include "engine/core/Component.h"
#include "engine/serial/Fields.h"

namespace engine {

class GameObject;

class RectMask2D final : public Component {
public:
    const char* TypeName() const override { return "RectMask2D"; }
    static void DescribeFields(FieldBuilder<RectMask2D>& f) { f.TypeName("RectMask2D"); }

    // Whether an object clips its children: an enabled RectMask2D, or being the viewport of
    // an enabled scroll view.
    static bool ClipsChildren(const GameObject& g);
};

}  // namespace engine
