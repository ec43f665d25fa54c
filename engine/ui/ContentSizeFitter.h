#pragma once
// Sizes its object to what it holds, per axis: the preferred size of the layout group on the
// same object, or else of the text on it. It runs with the layouts, before drawing.
#include <vector>
#include "engine/core/Component.h"
#include "engine/serial/Enum.h"
#include "engine/serial/Fields.h"

namespace engine {

TW_ENUM(FitMode, Unconstrained, PreferredSize)

class ContentSizeFitter final : public Component {
public:
    const char* TypeName() const override { return "ContentSizeFitter"; }
    TW_FIELDS(ContentSizeFitter, horizontalFit, verticalFit)

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Sets the size now.
    void Fit();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    static const std::vector<ContentSizeFitter*>& All();
};

}  // namespace engine
