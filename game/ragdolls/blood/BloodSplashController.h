#pragma once
// A flat blood splash left where a body part bleeds (a pooled copy of one of the splash
// templates). Each time it is enabled it starts from its template colour and fades linearly to
// clear over 8 to 18 game seconds, then goes back to the object pool; a game reset sends it
// back at once.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/Tween.h"

namespace engine {
class SpriteRenderer;
}

namespace Tumblewick {

class GameEvents;

class BloodSplashController : public engine::Component {
public:
    TW_COMPONENT_NAME(BloodSplashController)
    static void DescribeFields(engine::FieldBuilder<BloodSplashController>& f) { f.TypeName("BloodSplashController"); }

    // The fade's duration is drawn from [kFadeMin, kFadeMax] game seconds.
    static constexpr float kFadeMin = 8;
    static constexpr float kFadeMax = 18;

    // The splash's renderer, found at creation.
    engine::Ref<engine::SpriteRenderer> mSprite;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    // Back to the object pool (without forcing).
    void DeSpawn();

    // The running fade (empty when none runs).
    const engine::Tween& fade() const { return fade_; }

private:
    // The renderer's colour as the template gives it; every enabling starts from it.
    engine::Color templateColor_{1, 1, 1, 1};
    engine::Tween fade_;
    GameEvents* hub_ = nullptr;
    engine::EventToken resetToken_;
};

}  // namespace Tumblewick
