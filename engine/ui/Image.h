#pragma once
// Draws a sprite (or, without one, a solid colour) over its rectangle, tinted by its colour.
//   Simple: the whole sprite stretched over the rectangle (preserveAspect fits it inside).
//   Sliced: the sprite's nine-slice borders (from its side-car file) keep their size, at one
//           canvas unit per texel for 100 pixels per unit, and shrink together when the
//           rectangle is smaller than the two borders.
//   Filled: a part of the sprite: horizontal or vertical from one side, or radial around the
//           centre (clockwise from the top), by fillAmount 0-1.
#include <memory>
#include "engine/render/Sprite.h"
#include "engine/serial/Enum.h"
#include "engine/ui/Graphic.h"

namespace engine {

TW_ENUM(ImageType, Simple, Sliced, Filled)
TW_ENUM(FillMethod, Horizontal, Vertical, Radial360)

class Image final : public Graphic {
public:
    const char* TypeName() const override { return "Image"; }
    // Template fields: color, raycastTarget, sprite, imageType (a template's "type" key names
    // the component), preserveAspect, fillMethod, fillAmount, fillOrigin, fillClockwise.
    static void DescribeFields(FieldBuilder<Image>& f);

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    ImageType type() const { return type_; }
    void SetType(ImageType t) { type_ = t; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0-1; non-finite values are ignored.
    void SetFillAmount(float v);
    // Horizontal: 0 = from the left, 1 = from the right. Vertical: 0 = from the bottom,
    // 1 = from the top. Radial: 0 = from the top (others: right, bottom, left).
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on) { fillClockwise_ = on; }

    // Sets the rectangle to the sprite's size in canvas units (100 units per world unit).
    void SetNativeSize();

    void Submit(UiDrawContext& ctx) override;

private:
    void SubmitSimple(UiDrawContext& ctx, Rect local, Color c);
    void SubmitSliced(UiDrawContext& ctx, Rect local, Color c);
    void SubmitFilled(UiDrawContext& ctx, Rect local, Color c);
    std::shared_ptr<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    bool preserveAspect_ = false;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
};

}  // namespace engine
