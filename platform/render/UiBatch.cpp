/*
 * Appends triangles to one vertex list, in the order elements are added. For rectangles, Add first
 * stores the element's box and UV box in shared members, then Quad and Triangle derive each
 * corner's UV from them through UvAt, so those members must be set before anything is drawn.
 * Clipped fills and fans rely on this: any point inside the box finds its matching point in the
 * atlas cell. Text takes another path, since glyphs from the layout cache carry their own UVs.
 */
#include "platform/render/UiBatch.h"

#include <algorithm>
#include <cmath>

namespace hf {

namespace {

constexpr float kPi = 3.14159265358979f;

void ToBytes(Vec4 c, std::uint8_t out[4]) {
    for (int i = 0; i < 4; ++i) {
        // NaN is caught first because clamp would let it through and lround has no defined result
        // for it. Rounding is to nearest: 0.5 becomes 127.5, then 128.
        const float v = std::isnan(c[i]) ? 0.0f : std::clamp(c[i], 0.0f, 1.0f);
        out[i] = static_cast<std::uint8_t>(std::lround(v * 255.0f));
    }
}

float ClampFill(float amount) { return std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

}  // namespace

Vec2 UiBatch::UvAt(Vec2 p) const {
    // A flat axis maps to the start of the UV box instead of dividing by zero. A point a quarter
    // of the way across a UV range of 0.4 to 0.8 gets 0.5.
    const Vec2 t{rectSize_.x > 0.0f ? (p.x - rectMin_.x) / rectSize_.x : 0.0f,
                 rectSize_.y > 0.0f ? (p.y - rectMin_.y) / rectSize_.y : 0.0f};
    return uvMin_ + glm::clamp(t, Vec2(0.0f), Vec2(1.0f)) * (uvMax_ - uvMin_);
}

void UiBatch::Triangle(Vec2 a, Vec2 b, Vec2 c, const std::uint8_t rgba[4]) {
    for (Vec2 p : {a, b, c}) {
        UiVertex v{p, UvAt(p), {rgba[0], rgba[1], rgba[2], rgba[3]}};
        vertices_.push_back(v);
    }
}

void UiBatch::Quad(Vec2 min, Vec2 max, const std::uint8_t rgba[4]) {
    // The negated comparisons also reject NaN corners, which a plain <= test would let pass.
    if (rgba[3] == 0 || !(max.x > min.x) || !(max.y > min.y)) return;
    Triangle(min, {max.x, min.y}, max, rgba);
    Triangle(min, max, {min.x, max.y}, rgba);
}

void UiBatch::AddRect(Vec2 min, Vec2 max, Vec4 color, Vec2 whiteUv) {
    std::uint8_t rgba[4];
    ToBytes(color, rgba);
    // With both UV corners equal, UvAt returns this texel whatever rectangle the previous element
    // left behind.
    uvMin_ = uvMax_ = whiteUv;
    Quad(min, max, rgba);
}

void UiBatch::AddPicture(const UiElement& e, const PictureAtlas& pictures) {
    std::uint8_t rgba[4];
    ToBytes(e.pictureColor, rgba);
    pictures.Uv(e.picture, uvMin_, uvMax_);
    // Both ends move together, so the cell keeps its width; this has to follow Uv, which writes
    // the unshifted box.
    uvMin_.x += kPictureUvShift;
    uvMax_.x += kPictureUvShift;
    // Cells are square: the picture keeps its shape in a box of any aspect.
    const Vec2 centre = 0.5f * (e.min + e.max);
    // The shorter side decides: a 100 x 60 box gives half = 30, a 60 x 60 picture with 20 pixels
    // free on the left and right.
    const float half = 0.5f * std::min(e.max.x - e.min.x, e.max.y - e.min.y);
    rectMin_ = centre - Vec2(half);
    rectSize_ = Vec2(2.0f * half);
    Quad(rectMin_, centre + Vec2(half), rgba);
}

void UiBatch::Add(const UiElement& e, const FontAtlas& font, const SpriteAtlas* sprites,
                  const PictureAtlas* pictures) {
    if (e.kind == UiElement::Kind::Rect) {
        // A known picture wins over the sprite and the fill, and is tinted by pictureColor instead
        // of color.
        if (pictures != nullptr && pictures->Has(e.picture)) {
            AddPicture(e, *pictures);
            return;
        }
        // This is the whole box, not the filled part, so a half-filled sprite shows half of its
        // cell rather than a squeezed whole.
        rectMin_ = e.min;
        rectSize_ = e.max - e.min;
        if (sprites != nullptr && e.sprite != SpriteShape::None) {
            sprites->Uv(e.sprite, uvMin_, uvMax_);
            uvMin_.x += kSpriteUvShift;
            uvMax_.x += kSpriteUvShift;
            // A button with a fill goes on to AddFilledRect, which can clip it, at the price of
            // stretched corners.
            if (e.sprite == SpriteShape::Button && e.fill == UiFill::None) {
                AddNineSlice(e);
                return;
            }
        } else {
            uvMin_ = uvMax_ = font.WhiteUv();
        }
        AddFilledRect(e);
        return;
    }
    std::uint8_t rgba[4];
    ToBytes(e.color, rgba);
    // The test is on the rounded byte, so a faint alpha below about 0.002 is skipped as well.
    if (rgba[3] == 0) {
        texts_.Skip();
        return;
    }
    const std::vector<PlacedGlyph>& glyphs = texts_.Next(e, font);
    // Light text gets a soft drop shadow, so it reads over the bright sky and ground alike.
    const float luma = 0.3f * e.color.r + 0.59f * e.color.g + 0.11f * e.color.b;
    if (luma > 0.55f) {
        // The shadow is added before the text so that it lies underneath. It has half the text's
        // alpha (255 gives 127) and drops by 6% of the font size, at least one pixel: size 50
        // gives 3, size 10 gives 1.
        const std::uint8_t shade[4] = {0, 0, 0, static_cast<std::uint8_t>(rgba[3] / 2)};
        const Vec2 drop(0.0f, std::max(1.0f, e.fontSize * 0.06f));
        AddGlyphs(glyphs, drop, shade);
    }
    AddGlyphs(glyphs, Vec2(0.0f), rgba);
}

void UiBatch::AddGlyphs(const std::vector<PlacedGlyph>& glyphs, Vec2 offset,
                        const std::uint8_t rgba[4]) {
    for (const PlacedGlyph& placed : glyphs) {
        // The offset goes on a copy, because the glyphs belong to the layout cache and are used
        // again for the text itself and in later frames.
        PlacedGlyph g = placed;
        g.min += offset;
        g.max += offset;
        const UiVertex quad[4] = {
            {g.min, g.uvMin, {rgba[0], rgba[1], rgba[2], rgba[3]}},
            {{g.max.x, g.min.y}, {g.uvMax.x, g.uvMin.y}, {rgba[0], rgba[1], rgba[2], rgba[3]}},
            {g.max, g.uvMax, {rgba[0], rgba[1], rgba[2], rgba[3]}},
            {{g.min.x, g.max.y}, {g.uvMin.x, g.uvMax.y}, {rgba[0], rgba[1], rgba[2], rgba[3]}},
        };
        for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(quad[i]);
    }
}

void UiBatch::AddNineSlice(const UiElement& e) {
    // The rounded box keeps round corners at any aspect: corners are drawn at one size, the
    // edges and middle stretch. The corner grows with the shorter side, so small and large
    // buttons look alike.
    std::uint8_t rgba[4];
    ToBytes(e.color, rgba);
    if (rgba[3] == 0) return;
    const Vec2 size = e.max - e.min;
    const float natural = 0.28f * std::min(size.x, size.y);
    // The cap of 28% of the shorter side keeps opposite corners from overlapping. A 200 x 100
    // button has natural = 28, so a requested corner of 40 becomes 28 and one of 10 stays 10.
    const float corner = e.corner > 0.0f ? std::min(e.corner, natural) : natural;
    // Copied because the loop below overwrites uvMin_ and uvMax_ for each of the nine cells.
    const Vec2 uv0 = uvMin_, uv1 = uvMax_;
    const Vec2 uvCorner = (uv1 - uv0) * kNineSliceCorner;
    const float xs[4] = {e.min.x, e.min.x + corner, e.max.x - corner, e.max.x};
    const float ys[4] = {e.min.y, e.min.y + corner, e.max.y - corner, e.max.y};
    const float us[4] = {uv0.x, uv0.x + uvCorner.x, uv1.x - uvCorner.x, uv1.x};
    const float vs[4] = {uv0.y, uv0.y + uvCorner.y, uv1.y - uvCorner.y, uv1.y};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            rectMin_ = {xs[i], ys[j]};
            rectSize_ = {xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            uvMin_ = {us[i], vs[j]};
            uvMax_ = {us[i + 1], vs[j + 1]};
            Quad(rectMin_, {xs[i + 1], ys[j + 1]}, rgba);
        }
    }
}

void UiBatch::AddFilledRect(const UiElement& e) {
    // Without a fill the amount is ignored and the whole box is drawn.
    const float amount = e.fill == UiFill::None ? 1.0f : ClampFill(e.fillAmount);
    if (amount <= 0.0f) return;
    Vec2 min = e.min;
    Vec2 max = e.max;
    switch (e.fill) {
        case UiFill::None: break;
        case UiFill::Horizontal:
            if (e.fillOrigin == 0) {
                // A box from 100 to 300 at amount 0.25 ends at 150.
                max.x = min.x + (max.x - min.x) * amount;  // grows from the left
            } else {
                min.x = max.x - (max.x - min.x) * amount;  // grows from the right
            }
            break;
        case UiFill::Vertical:
            if (e.fillOrigin == 0) {
                min.y = max.y - (max.y - min.y) * amount;  // grows from the bottom
            } else {
                max.y = min.y + (max.y - min.y) * amount;  // grows from the top
            }
            break;
        case UiFill::Radial:
            // A full sweep is the plain rectangle, so it leaves the switch and is drawn as one
            // quad.
            if (amount < 1.0f) {
                AddRadial(e, amount);
                return;
            }
            break;
    }
    std::uint8_t rgba[4];
    ToBytes(e.color, rgba);
    Quad(min, max, rgba);
}

void UiBatch::AddRadial(const UiElement& e, float amount) {
    // A clockwise sweep from the top centre: a fan from the centre to points on the border,
    // corners included, so the shape stays the rectangle it clips.
    std::uint8_t rgba[4];
    ToBytes(e.color, rgba);
    if (rgba[3] == 0) return;
    const Vec2 centre = 0.5f * (e.min + e.max);
    const Vec2 half = 0.5f * (e.max - e.min);
    if (!(half.x > 0.0f) || !(half.y > 0.0f)) return;
    auto border = [&](float angle) {
        // Direction clockwise from straight up on screen (y down), pushed out to the border.
        const Vec2 d{std::sin(angle), -std::cos(angle)};
        // The smaller distance is the edge met first. An axis the ray hardly moves along gets a
        // huge distance so that it never wins; a unit direction cannot be near zero on both.
        const float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f,
                                 std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f);
        return centre + d * t;
    };
    const float end = amount * 2.0f * kPi;
    // Corner angles, clockwise from the top.
    const float cornerA = std::atan2(half.x, half.y);
    const float corners[] = {cornerA, kPi - cornerA, kPi + cornerA, 2.0f * kPi - cornerA};
    Vec2 previous = border(0.0f);
    for (float c : corners) {
        // Corners are in rising order, so the first one at or past the end stops the fan. A square
        // at amount 0.5 ends at 180 degrees, passes two corners and is drawn as three triangles.
        if (c >= end) break;
        const Vec2 next = border(c);
        Triangle(centre, previous, next, rgba);
        previous = next;
    }
    Triangle(centre, previous, border(end), rgba);
}

}  // namespace hf
