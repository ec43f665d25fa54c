/*
 * Turns an image's settings into draw-list entries. Submit gives up early when nothing could be
 * seen, then passes the local rectangle and tint to one routine per image type. The sliced and
 * filled routines hand over to the simple one when there is nothing to slice or the fill is
 * complete. Shapes are worked out in the rectangle's local units. Quads and plain rectangles carry
 * the world matrix along, while the radial fan applies it to its vertices itself.
 */
#include "engine/ui/Image.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::DescribeFields(FieldBuilder<Image>& f) {
    f.TypeName("Image");
    f.Inherit<Graphic>();
    f.Property("sprite", &Image::sprite, &Image::SetSprite);
    f.Property("imageType", &Image::type, &Image::SetType);
    f.Property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect);
    f.Property("fillMethod", &Image::fillMethod, &Image::SetFillMethod);
    // Goes through the setter, so a fill amount from a template is clamped like one set from code.
    f.Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
    f.Property("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin);
    f.Property("fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise);
}
TW_REGISTER_COMPONENT(Image)

void Image::SetFillAmount(float v) {
    // std::clamp would let NaN through, and NaN would then pass both the full and the empty test
    // in SubmitFilled.
    if (!std::isfinite(v)) return;
    fillAmount_ = std::clamp(v, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_) return;
    // Canvas units per texel. At 50 pixels per unit k is 2, so a sprite 64 texels wide becomes 128
    // units wide.
    float k = 100.0f / sprite_->pixelsPerUnit();
    Rect r = sprite_->rect();
    // With both anchors on one point the rectangle no longer stretches with its parent, so the
    // size delta below is its whole size.
    rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
    rt->SetSizeDelta({r.width * k, r.height * k});
}

void Image::Submit(UiDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt || !ctx.list) return;
    Color c = DrawColor(ctx);
    if (c.a <= 0) return;
    Rect local = rt->rect();
    // Written as negated comparisons so that NaN sizes are turned away too. The routines below
    // divide by width and height and rely on this.
    if (!(local.width > 0) || !(local.height > 0)) return;
    switch (type_) {
        case ImageType::Simple: SubmitSimple(ctx, local, c); break;
        case ImageType::Sliced: SubmitSliced(ctx, local, c); break;
        case ImageType::Filled: SubmitFilled(ctx, local, c); break;
    }
}

void Image::SubmitSimple(UiDrawContext& ctx, Rect local, Color c) {
    const Affine2& m = transform()->localToWorld();
    // Without a texture the whole rectangle is filled with the tint, and preserveAspect plays no
    // part.
    if (!sprite_ || !sprite_->texture()) {
        ctx.list->AddRect(ctx.state, local, c, m);
        return;
    }
    Rect src = sprite_->rect();
    if (preserveAspect_ && src.width > 0 && src.height > 0) {
        float aspect = src.width / src.height;
        // Rectangle wider than the sprite: keep the height and centre the narrower picture. A
        // square sprite in 200x100 gets width 100 and moves right by 50.
        if (local.width / local.height > aspect) {
            float w = local.height * aspect;
            local.x += (local.width - w) * 0.5f;
            local.width = w;
        } else {
            float h = local.width / aspect;
            local.y += (local.height - h) * 0.5f;
            local.height = h;
        }
    }
    QuadDraw q;
    q.texture = sprite_->texture().get();
    q.source = src;
    q.local = local;
    q.transform = m;
    q.color = c;
    ctx.list->AddQuad(ctx.state, q);
}

void Image::SubmitSliced(UiDrawContext& ctx, Rect local, Color c) {
    // Without borders all nine cells but the middle one would be empty, so a single quad does the
    // same job.
    if (!sprite_ || !sprite_->texture() || sprite_->border().IsZero()) {
        SubmitSimple(ctx, local, c);
        return;
    }
    const SpriteBorder& b = sprite_->border();
    Rect src = sprite_->rect();
    float k = 100.0f / sprite_->pixelsPerUnit();
    float bl = b.left * k, br = b.right * k, bb = b.bottom * k, bt = b.top * k;
    // Borders too wide for the rectangle shrink by one common factor. 20 and 30 in a width of 25
    // become 10 and 15, which leaves the middle column empty.
    if (bl + br > local.width && bl + br > 0) {
        float f = local.width / (bl + br);
        bl *= f;
        br *= f;
    }
    if (bb + bt > local.height && bb + bt > 0) {
        float f = local.height / (bb + bt);
        bb *= f;
        bt *= f;
    }
    // Cut lines of the 3x3 grid: xs and ys on the canvas, us and vs in texels. Equal indexes
    // belong together. The texel cuts keep the unshrunk borders, so shrunken corners are squeezed
    // rather than cropped.
    const float xs[4] = {local.x, local.x + bl, local.xMax() - br, local.xMax()};
    const float ys[4] = {local.y, local.y + bb, local.yMax() - bt, local.yMax()};
    const float us[4] = {src.x, src.x + b.left, src.xMax() - b.right, src.xMax()};
    const float vs[4] = {src.y, src.y + b.bottom, src.yMax() - b.top, src.yMax()};
    const Affine2& m = transform()->localToWorld();
    QuadDraw q;
    q.texture = sprite_->texture().get();
    q.transform = m;
    q.color = c;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            float w = xs[i + 1] - xs[i], h = ys[j + 1] - ys[j];
            // Cells without area are left out, such as the middle ones when the borders use up the
            // rectangle.
            if (w <= 0 || h <= 0) continue;
            // Borders that meet leave no middle texels: stretch the one-texel seam instead.
            float u0 = us[i], sw = us[i + 1] - us[i], v0 = vs[j], sh = vs[j + 1] - vs[j];
            // With borders 8 and 8 on a 16-texel sprite at x 0, both inner cuts lie at 8, so the
            // middle samples from 7.5 to 8.5. The clamp keeps that strip inside the sprite's own
            // part of the texture.
            if (sw <= 0) u0 = std::clamp(u0 - 0.5f, src.x, src.xMax() - 1), sw = 1;
            if (sh <= 0) v0 = std::clamp(v0 - 0.5f, src.y, src.yMax() - 1), sh = 1;
            q.local = {xs[i], ys[j], w, h};
            q.source = {u0, v0, sw, sh};
            ctx.list->AddQuad(ctx.state, q);
        }
}

namespace {

// Where a ray from the rectangle's centre at `degrees` leaves the rectangle.
Vec2 RayToEdge(Rect r, float degrees) {
    float a = degrees * kDeg2Rad;
    float dx = std::cos(a), dy = std::sin(a);
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // Distance along the ray to the left or right side. A ray almost parallel to those sides gets
    // a huge value, so the minimum below picks the other pair. In a 200x100 rectangle, 45 degrees
    // gives 141.4 and 70.7, so the ray leaves through the top.
    float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
    float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
    float t = std::min(tx, ty);
    Vec2 c = r.center();
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

void Image::SubmitFilled(UiDrawContext& ctx, Rect local, Color c) {
    if (fillAmount_ >= 1.0f) {
        SubmitSimple(ctx, local, c);
        return;
    }
    if (fillAmount_ <= 0.0f) return;
    const Texture* tex = sprite_ && sprite_->texture() ? sprite_->texture().get() : nullptr;
    // The unit rectangle is only a placeholder: without a texture no source coordinates reach the
    // draw list.
    Rect src = sprite_ ? sprite_->rect() : Rect{0, 0, 1, 1};
    const Affine2& m = transform()->localToWorld();
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        Rect part = local, srcPart = src;
        if (fillMethod_ == FillMethod::Horizontal) {
            // Rectangle and source are cut by the same fraction, so the sprite is revealed rather
            // than squashed. At 0.25 from the right, a width of 200 leaves 50 units starting 150
            // in.
            part.width = local.width * fillAmount_;
            srcPart.width = src.width * fillAmount_;
            if (fillOrigin_ == 1) {
                part.x = local.xMax() - part.width;
                srcPart.x = src.xMax() - srcPart.width;
            }
        } else {
            part.height = local.height * fillAmount_;
            srcPart.height = src.height * fillAmount_;
            if (fillOrigin_ == 1) {
                part.y = local.yMax() - part.height;
                srcPart.y = src.yMax() - srcPart.height;
            }
        }
        if (!tex) {
            ctx.list->AddRect(ctx.state, part, c, m);
            return;
        }
        QuadDraw q;
        q.texture = tex;
        q.source = srcPart;
        q.local = part;
        q.transform = m;
        q.color = c;
        ctx.list->AddQuad(ctx.state, q);
        return;
    }
    // Radial: a fan from the centre through the rectangle's edge, corners included.
    static const float kOriginAngle[4] = {90, 0, 270, 180};
    // The start angles run top, right, bottom, left, in degrees counterclockwise from the right.
    // The clamp keeps an out-of-range origin inside the table.
    float start = kOriginAngle[std::clamp(fillOrigin_, 0, 3)];
    // Angles grow counterclockwise, so a clockwise fill sweeps negatively: a quarter from the top
    // runs from 90 to 0.
    float sweep = fillAmount_ * 360.0f * (fillClockwise_ ? -1.0f : 1.0f);
    float hw = local.width * 0.5f, hh = local.height * 0.5f;
    // Corners sit at 45 degrees only in a square; for 200x100 this is about 26.6.
    float cornerA = std::atan2(hh, hw) * kRad2Deg;
    const float corners[4] = {cornerA, 180 - cornerA, 180 + cornerA, 360 - cornerA};
    std::vector<float> angles{start};
    // Corner angles met along the sweep, in sweep order.
    std::vector<std::pair<float, float>> met;  // (distance along the sweep, angle)
    // The sweep can run below 0 or past 360, so each corner is also tried one turn earlier and
    // later. Three quarters clockwise from the top ends at -180 and meets the lower right corner
    // as -26.6, not 333.4.
    for (int turn = -1; turn <= 1; ++turn)
        for (float ca : corners) {
            float a = ca + 360.0f * float(turn);
            float d = (a - start) * (sweep < 0 ? -1.0f : 1.0f);
            if (d > 0 && d < std::fabs(sweep)) met.push_back({d, a});
        }
    // The fan joins neighbouring points, so corners must come in sweep order. Without them its
    // triangles would cut straight across the rectangle's corners.
    std::sort(met.begin(), met.end());
    for (auto& [d, a] : met) angles.push_back(a);
    angles.push_back(start + sweep);

    // Unlike the quads, whose source is in texels, these vertices take coordinates divided by the
    // texture size.
    auto toUv = [&](Vec2 p) {
        float u = (p.x - local.x) / local.width, v = (p.y - local.y) / local.height;
        if (!tex) return Vec2{0, 0};
        return Vec2{(src.x + u * src.width) / float(tex->width()), (src.y + v * src.height) / float(tex->height())};
    };
    std::vector<Vertex> verts;
    verts.reserve(angles.size() + 1);
    Vec2 centre = local.center();
    verts.push_back({m.Apply(centre), c, toUv(centre)});
    for (float a : angles) {
        Vec2 p = RayToEdge(local, a);
        verts.push_back({m.Apply(p), c, toUv(p)});
    }
    std::vector<int> idx;
    // Each pair of neighbouring edge points forms a triangle with the centre, vertex 0.
    for (size_t i = 1; i + 1 < verts.size(); ++i) {
        idx.push_back(0);
        idx.push_back(static_cast<int>(i));
        idx.push_back(static_cast<int>(i + 1));
    }
    ctx.list->AddGeometry(ctx.state, tex, verts, idx);
}

}  // namespace engine
