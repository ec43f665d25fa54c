#pragma once
// The kind of surface a template's collider stands for (plaster, metal, foliage, rock ...).
// A plain tag component: it carries the kind and does nothing.
#include "engine/core/Component.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/serial/Enum.h"

namespace Tumblewick {

TW_ENUM(SparkSurface, Plaster, Metall, Folliage, Rock, Wood, Brick, Concrete, Dirt, Glass, Water)

class MaterialTypeSpark : public engine::Component {
public:
    TW_COMPONENT(MaterialTypeSpark, TypeOfMaterial)
    SparkSurface TypeOfMaterial = SparkSurface::Plaster;
};

}  // namespace Tumblewick
