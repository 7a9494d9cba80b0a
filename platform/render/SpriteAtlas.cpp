/*
 * Draws simple icon shapes as signed distances and bakes them into one coverage image, with one
 * square cell per shape. A sprite name is matched by substring to a shape, the shape's formula
 * gives a distance at a point, and that distance becomes a 0 to 255 coverage value. The
 * constructor fills the cells by running this for each texel centre, so the pixels are complete
 * before a caller can read them. The lookup of texture coordinates repeats the constructor's cell
 * arithmetic, so the two must change together.
 */
#include "platform/render/SpriteAtlas.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace hf {

namespace {

// Signed distances in cell units: x and y from -1 to 1, y down; negative inside.
float Box(Vec2 p, Vec2 half, float radius) {
    // `half` is the full half size, corners included: the box is shrunk by `radius` here and grown
    // back by it at the end, so `radius` should not exceed either half side.
    const Vec2 q = glm::abs(p) - half + Vec2(radius);
    // The first term is the distance outside the shrunken box, the second the negative depth
    // inside it. For half 0.94 and radius 0.35 at (1, 0), q is (0.41, -0.59), giving 0.41 + 0 -
    // 0.35 = 0.06 outside.
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
float Disc(Vec2 p, Vec2 centre, float radius) { return glm::length(p - centre) - radius; }
float Union(float a, float b) { return std::min(a, b); }
// Removes b from a: a point stays inside only where a is negative and b is positive.
float Cut(float a, float b) { return std::max(a, -b); }
float Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    const Vec2 pa = p - a, ba = b - a;
    // h is how far along a to b the nearest point lies, and clamping it gives the line round ends.
    // The points a and b must differ, or this divides zero by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - halfWidth;
}

// Each case must fit the square from -1 to 1, since nothing beyond it is sampled. Union and Cut
// order matters: a part joined after a Cut is not cut by it.
float Distance(SpriteShape shape, Vec2 p) {
    switch (shape) {
        case SpriteShape::None:
        // A distance of -1 counts as inside at every point, so these come out fully covered.
        case SpriteShape::Count: return -1.0f;
        case SpriteShape::Button: return Box(p, {0.94f, 0.94f}, 0.35f);
        case SpriteShape::Circle: return Disc(p, {0.0f, 0.0f}, 0.94f);
        case SpriteShape::Coin: {
            // A disc with an engraved ring and a bar, so it reads as a coin, not a dot.
            const float ring = std::abs(Disc(p, {0.0f, 0.0f}, 0.66f)) - 0.06f;
            const float bar = Box(p, {0.09f, 0.36f}, 0.05f);
            return Cut(Disc(p, {0.0f, 0.0f}, 0.94f), Union(ring, bar));
        }
        case SpriteShape::Key: {
            const float bow = Cut(Disc(p, {-0.52f, 0.0f}, 0.40f), Disc(p, {-0.52f, 0.0f}, 0.17f));
            const float shaft = Box(p - Vec2(0.25f, 0.0f), {0.55f, 0.09f}, 0.02f);
            const float bit1 = Box(p - Vec2(0.62f, 0.20f), {0.07f, 0.14f}, 0.02f);
            const float bit2 = Box(p - Vec2(0.38f, 0.17f), {0.06f, 0.11f}, 0.02f);
            return Union(Union(bow, shaft), Union(bit1, bit2));
        }
        case SpriteShape::Lock: {
            const float body = Box(p - Vec2(0.0f, 0.30f), {0.70f, 0.50f}, 0.12f);
            // The shackle: the upper half of a ring, with short legs down into the body.
            const float ring =
                std::max(std::abs(Disc(p, {0.0f, -0.20f}, 0.42f)) - 0.11f, p.y + 0.20f);
            // The legs sit at x = ±0.42 with half width 0.11, the ring's own radius and half
            // thickness, so they carry on from its two ends.
            const float legs = Union(Segment(p, {-0.42f, -0.20f}, {-0.42f, 0.0f}, 0.11f),
                                     Segment(p, {0.42f, -0.20f}, {0.42f, 0.0f}, 0.11f));
            const float hole = Union(Disc(p, {0.0f, 0.22f}, 0.13f),
                                     Box(p - Vec2(0.0f, 0.42f), {0.05f, 0.16f}, 0.0f));
            // The keyhole is cut from the body before the shackle is joined, so it never touches
            // the shackle.
            return Union(Cut(body, hole), Union(ring, legs));
        }
        case SpriteShape::Weapon: {
            // A side view of a gun pointing right: barrel, body, grip and trigger guard.
            const float barrel = Box(p - Vec2(0.25f, -0.30f), {0.68f, 0.12f}, 0.03f);
            const float body = Box(p - Vec2(-0.15f, -0.18f), {0.55f, 0.22f}, 0.06f);
            const float grip = Segment(p, {-0.45f, 0.0f}, {-0.62f, 0.62f}, 0.16f);
            const float guard = std::abs(Disc(p, {-0.10f, 0.12f}, 0.18f)) - 0.05f;
            // The max keeps just the part of the guard ring below y = 0.05, leaving a loop hanging
            // under the body.
            return Union(Union(barrel, body), Union(grip, std::max(guard, -p.y + 0.05f)));
        }
        case SpriteShape::Close:
            return Union(Segment(p, {-0.62f, -0.62f}, {0.62f, 0.62f}, 0.16f),
                         Segment(p, {-0.62f, 0.62f}, {0.62f, -0.62f}, 0.16f));
        case SpriteShape::Star: {
            // Five points: inside when within the pentagram's radius at this angle.
            const float a = std::atan2(p.x, -p.y);
            const float k = 6.2831853f / 5.0f;
            // atan2 gives negative angles on the left half, and fmod keeps the sign, so k is added
            // and fmod taken again to land in 0..1. The tips lie at m = 0, the first one straight
            // up.
            const float m = std::fmod(std::fmod(a, k) + k, k) / k;  // 0..1 within one point
            // The radius runs from 0.95 at a tip (m = 0 or 1) down to 0.40 in the notch between
            // tips (m = 0.5), before the 0.98 scale.
            const float edge = 0.40f + 0.55f * std::abs(1.0f - 2.0f * m);
            return glm::length(p) - edge * 0.98f;
        }
        case SpriteShape::Tick:
            return Union(Segment(p, {-0.62f, 0.05f}, {-0.18f, 0.52f}, 0.15f),
                         Segment(p, {-0.18f, 0.52f}, {0.66f, -0.50f}, 0.15f));
        case SpriteShape::Gear: {
            // Eight teeth round a ring with a hole.
            const float a = std::atan2(p.y, p.x);
            const float k = 6.2831853f / 8.0f;
            const float m = std::abs(std::fmod(std::fmod(a, k) + k, k) / k - 0.5f);  // 0 mid-tooth
            // A tooth fills m below 0.22 on both sides of its middle, so 44% of each 45 degree
            // sector, about 20 degrees.
            const float outer = m < 0.22f ? 0.92f : 0.70f;
            return Cut(glm::length(p) - outer, Disc(p, {0.0f, 0.0f}, 0.30f));
        }
        case SpriteShape::Shop: {
            // A shopping bag: body and a handle arc.
            const float body = Box(p - Vec2(0.0f, 0.25f), {0.70f, 0.58f}, 0.10f);
            // Half a ring centred at y = -0.32, just below the bag's top edge at -0.33, so the
            // handle's ends meet the body without a gap.
            const float handle =
                std::max(std::abs(Disc(p, {0.0f, -0.32f}, 0.34f)) - 0.09f, p.y + 0.32f);
            return Union(body, handle);
        }
        case SpriteShape::Calendar: {
            const float page = Box(p - Vec2(0.0f, 0.12f), {0.80f, 0.70f}, 0.12f);
            const float band = Box(p - Vec2(0.0f, -0.30f), {0.80f, 0.06f}, 0.0f);
            const float rings = Union(Box(p - Vec2(-0.40f, -0.66f), {0.08f, 0.18f}, 0.05f),
                                      Box(p - Vec2(0.40f, -0.66f), {0.08f, 0.18f}, 0.05f));
            const float day = Box(p - Vec2(0.22f, 0.32f), {0.16f, 0.14f}, 0.03f);
            // The band and the day square are gaps in the page. The rings are joined last, so they
            // stay solid and stick out above the page's top edge.
            return Union(Cut(page, Union(band, day)), rings);
        }
        case SpriteShape::Quest: {
            // A flag on a pole.
            const float pole = Box(p - Vec2(-0.55f, 0.0f), {0.08f, 0.90f}, 0.04f);
            const float cloth = Box(p - Vec2(0.05f, -0.45f), {0.55f, 0.36f}, 0.06f);
            const float notch = Disc(p, {0.66f, -0.45f}, 0.22f);
            // The notch disc reaches left to x = 0.44 while the cloth ends at 0.60, so it bites a
            // curve out of the flag's free edge.
            return Union(pole, Cut(cloth, notch));
        }
        case SpriteShape::Gift: {
            const float box = Box(p - Vec2(0.0f, 0.30f), {0.72f, 0.55f}, 0.06f);
            const float lid = Box(p - Vec2(0.0f, -0.32f), {0.86f, 0.16f}, 0.04f);
            const float ribbon = Union(Box(p - Vec2(0.0f, 0.10f), {0.09f, 0.90f}, 0.0f),
                                       Box(p - Vec2(0.0f, 0.05f), {0.90f, 0.06f}, 0.0f));
            const float bow =
                Union(Disc(p, {-0.24f, -0.62f}, 0.20f), Disc(p, {0.24f, -0.62f}, 0.20f));
            // The ribbon shows as a gap through box and lid. The bow is kept out of that cut and
            // has its own small gap where the loops meet.
            return Union(Cut(Union(box, lid), ribbon), Cut(bow, Disc(p, {0.0f, -0.62f}, 0.08f)));
        }
        case SpriteShape::Play: {
            // A triangle pointing right, with rounded corners.
            const Vec2 q = p - Vec2(0.12f, 0.0f);
            const float e1 = glm::dot(q, glm::normalize(Vec2(-1.0f, 0.0f))) - 0.55f;
            const float e2 = glm::dot(q, glm::normalize(Vec2(0.5f, -0.866f))) - 0.38f;
            const float e3 = glm::dot(q, glm::normalize(Vec2(0.5f, 0.866f))) - 0.38f;
            // The largest of three half-plane distances is negative only where a point is inside
            // all three edges; the last 0.04 moves each edge outward.
            return std::max(e1, std::max(e2, e3)) - 0.04f;
        }
        case SpriteShape::Pause:
            return Union(Box(p - Vec2(-0.32f, 0.0f), {0.18f, 0.70f}, 0.06f),
                         Box(p - Vec2(0.32f, 0.0f), {0.18f, 0.70f}, 0.06f));
        case SpriteShape::Sound: {
            // A speaker and two arcs.
            const float box = Box(p - Vec2(-0.62f, 0.0f), {0.18f, 0.26f}, 0.03f);
            // The cone's half height starts at 0.26 at x = -0.44, matching the box's right edge,
            // and widens to about 0.69 at x = 0.04, where the second limit ends it.
            const float cone = std::max(std::abs(p.y) - (0.26f + (p.x + 0.44f) * 0.9f),
                                        std::abs(p.x + 0.20f) - 0.24f);
            // Both arcs are rings around (-0.10, 0), and the second term keeps only the part right
            // of a vertical line, so they open away from the speaker.
            const float arc1 =
                std::max(std::abs(Disc(p, {-0.10f, 0.0f}, 0.52f)) - 0.07f, -(p.x - 0.22f));
            const float arc2 =
                std::max(std::abs(Disc(p, {-0.10f, 0.0f}, 0.85f)) - 0.07f, -(p.x - 0.36f));
            return Union(Union(box, cone), Union(arc1, arc2));
        }
        case SpriteShape::Music: {
            // Two notes joined by a beam.
            const float heads =
                Union(Disc(p, {-0.42f, 0.55f}, 0.24f), Disc(p, {0.50f, 0.40f}, 0.24f));
            const float stems = Union(Box(p - Vec2(-0.22f, 0.0f), {0.06f, 0.56f}, 0.0f),
                                      Box(p - Vec2(0.70f, -0.14f), {0.06f, 0.56f}, 0.0f));
            const float beam = Segment(p, {-0.22f, -0.55f}, {0.70f, -0.70f}, 0.12f);
            return Union(heads, Union(stems, beam));
        }
        case SpriteShape::Vibration: {
            // A phone between shake marks.
            const float phone = Cut(Box(p, {0.34f, 0.66f}, 0.10f), Box(p, {0.22f, 0.48f}, 0.02f));
            const float marks = Union(Union(Segment(p, {-0.62f, -0.30f}, {-0.62f, 0.30f}, 0.06f),
                                            Segment(p, {0.62f, -0.30f}, {0.62f, 0.30f}, 0.06f)),
                                      Union(Segment(p, {-0.82f, -0.16f}, {-0.82f, 0.16f}, 0.06f),
                                            Segment(p, {0.82f, -0.16f}, {0.82f, 0.16f}, 0.06f)));
            return Union(phone, marks);
        }
        case SpriteShape::Motion: {
            // Three waves: motion, calmed by the setting.
            float d = 1e9f;
            for (int i = -1; i <= 1; ++i) {
                const float y0 = 0.45f * static_cast<float>(i);
                const float wave = p.y - y0 - 0.14f * std::sin(p.x * 4.0f);
                // Measures height above the curve rather than true distance, with the ends trimmed
                // at x = ±0.80.
                d = Union(d, std::max(std::abs(wave) - 0.08f, std::abs(p.x) - 0.80f));
            }
            return d;
        }
        case SpriteShape::Hand: {
            // A pointing finger pressing down: finger, palm and thumb.
            const float finger = Segment(p, {0.0f, -0.78f}, {0.0f, 0.10f}, 0.16f);
            const float palm = Box(p - Vec2(0.12f, 0.48f), {0.40f, 0.36f}, 0.18f);
            const float thumb = Segment(p, {-0.30f, 0.40f}, {-0.50f, 0.10f}, 0.13f);
            return Union(finger, Union(palm, thumb));
        }
    }
    // Reached only for a value that is no listed shape, which is treated as a plain filled
    // rectangle.
    return -1.0f;
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for non-ASCII bytes.
char LowerChar(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

/// Whether `name` holds `word` (lower case), in any case: the renderer asks for every image of
/// every frame, so nothing is copied.
bool HoldsWord(std::string_view name, std::string_view word) {
    // Only the name's letters are lowered, so a word containing a capital could never match.
    return std::search(name.begin(), name.end(), word.begin(), word.end(),
                       [](char a, char b) { return LowerChar(a) == b; }) != name.end();
}

}  // namespace

// Words match anywhere in the name and the first test that succeeds wins, so the order of the
// tests is part of the result: "key_lock" gives Key. Put a new word before any broader one it may
// appear with.
SpriteShape ShapeForSprite(std::string_view name) {
    auto has = [name](std::initializer_list<std::string_view> words) {
        for (std::string_view w : words) {
            if (HoldsWord(name, w)) return true;
        }
        return false;
    };
    if (name.empty()) return SpriteShape::None;
    if (has({"coin"})) return SpriteShape::Coin;
    if (has({"key"})) return SpriteShape::Key;
    if (has({"lock"})) return SpriteShape::Lock;
    if (has({"gun", "weapon", "pistol", "rifle", "uzi", "sniper", "silah"}))
        return SpriteShape::Weapon;
    // A lone "x" counts only when it is the whole name; as a substring it would catch any name
    // containing that letter.
    if (has({"close", "cross"}) || (name.size() == 1 && LowerChar(name[0]) == 'x'))
        return SpriteShape::Close;
    if (has({"star"})) return SpriteShape::Star;
    if (has({"tick", "check"})) return SpriteShape::Tick;
    if (has({"gear", "setting"})) return SpriteShape::Gear;
    if (has({"shop", "bag"})) return SpriteShape::Shop;
    if (has({"calendar"})) return SpriteShape::Calendar;
    if (has({"quest", "flag"})) return SpriteShape::Quest;
    if (has({"gift", "short"})) return SpriteShape::Gift;
    if (has({"pause"})) return SpriteShape::Pause;
    if (has({"play"})) return SpriteShape::Play;
    if (has({"sound", "speaker"})) return SpriteShape::Sound;
    if (has({"music", "note"})) return SpriteShape::Music;
    if (has({"vibrat"})) return SpriteShape::Vibration;
    if (has({"motion"})) return SpriteShape::Motion;
    if (has({"hand", "finger"})) return SpriteShape::Hand;
    // These general words come last so that a specific one wins: "play_button" gives Play, and
    // "round_button" gives Circle.
    if (has({"circle", "round", "dot"})) return SpriteShape::Circle;
    if (has({"button", "btn", "panel", "frame"})) return SpriteShape::Button;
    return SpriteShape::None;
}

SpriteAtlas::SpriteAtlas() : pixels_(static_cast<std::size_t>(kWidth) * kHeight, 0) {
    // None has no cell, so shape s uses cell s - 1: Gear, value 10, is cell 9, at column 3, row 1,
    // pixel (288, 96). The grid has 6 x 4 = 24 cells; with more shapes than that, kHeight must
    // grow or the writes run past the buffer.
    for (int s = 1; s < static_cast<int>(SpriteShape::Count); ++s) {
        const int cx = (s - 1) % kColumns * kCell;
        const int cy = (s - 1) / kColumns * kCell;
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                // Adding 0.5 samples at the texel's centre, which keeps the image symmetric within
                // its cell.
                const float u = (static_cast<float>(x) + 0.5f) / kCell;
                const float v = (static_cast<float>(y) + 0.5f) / kCell;
                pixels_[static_cast<std::size_t>(cy + y) * kWidth +
                        static_cast<std::size_t>(cx + x)] =
                    Coverage(static_cast<SpriteShape>(s), u, v);
            }
        }
    }
}

// Computes from the formula and does not read pixels_, which is why the constructor can call it
// while still filling them.
std::uint8_t SpriteAtlas::Coverage(SpriteShape shape, float u, float v) const {
    const Vec2 p{u * 2.0f - 1.0f, v * 2.0f - 1.0f};
    // One pixel of the cell is 2 / kCell distance units; a two-pixel ramp keeps edges smooth.
    const float d = Distance(shape, p) * kCell * 0.5f;
    // d is now in pixels: an edge at d = 0 gives 128, one pixel outside gives 0 and one pixel
    // inside gives 255.
    const float c = std::clamp(0.5f - d * 0.5f, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(std::lround(c * 255.0f));
}

void SpriteAtlas::Uv(SpriteShape shape, Vec2& uvMin, Vec2& uvMax) const {
    // Without this, None would become index -1 and give coordinates outside the atlas.
    if (shape == SpriteShape::None || shape >= SpriteShape::Count) {
        uvMin = uvMax = Vec2(0.0f);
        return;
    }
    const int s = static_cast<int>(shape) - 1;
    // Half a texel in from the cell's border so linear filtering never reads the next cell.
    const int column = s % kColumns;
    const int row = s / kColumns;
    const float x0 = static_cast<float>(column * kCell) + 0.5f;
    const float y0 = static_cast<float>(row * kCell) + 0.5f;
    uvMin = {x0 / kWidth, y0 / kHeight};
    // The far corner is kCell - 1 from the near one, the centre of the cell's last texel. For
    // Circle, in column 1, x runs from 96.5 to 191.5 out of 576.
    uvMax = {(x0 + kCell - 1.0f) / kWidth, (y0 + kCell - 1.0f) / kHeight};
}

}  // namespace hf
