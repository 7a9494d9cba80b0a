/*
 * Turns picture assemblies into scenes ready to draw, and turns the drawn cells into one RGBA
 * atlas in memory. StagePicture poses an optional figure, attaches the parts and fits an
 * orthographic camera round the result, reading vertices through the PictureMeshes cache. On the
 * pixel side Reset sizes the shared buffer, TakeCell fills one cell from a read-back, FadeEdges
 * and Outline rework that cell in place, and BleedIntoClear finishes the whole atlas. TakeCell has
 * to run before the other steps, because it overwrites every pixel of its cell.
 */
#include "platform/render/PictureAtlas.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "platform/render/FigurePoser.h"
#include "platform/render/PictureStage.h"
#include "platform/render/SceneCollector.h"

namespace hf {

void PictureAtlas::Reset(int count) {
    // Must be set before the next line, since width() and height() are worked out from it. Ten
    // cells give two rows, so 1024 x 256 pixels; a negative count gives an empty atlas.
    count_ = std::max(count, 0);
    pixels_.assign(static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()) * 4, 0);
}

void PictureAtlas::Uv(int cell, Vec2& uvMin, Vec2& uvMax) const {
    // An unknown cell yields an empty box at the origin. The check also keeps the division below
    // away from an empty atlas, whose width and height are 0.
    if (!Has(cell)) {
        uvMin = uvMax = Vec2(0.0f);
        return;
    }
    int x = 0, y = 0;
    CellOrigin(cell, x, y);
    const Vec2 size(static_cast<float>(width()), static_cast<float>(height()));
    // In an atlas of ten cells, cell 9 starts at pixel (128, 128) of 1024 x 256, so its box runs
    // from (0.125, 0.5) to (0.25, 1.0).
    uvMin = Vec2(static_cast<float>(x), static_cast<float>(y)) / size;
    uvMax = Vec2(static_cast<float>(x + kCell), static_cast<float>(y + kCell)) / size;
}

void PictureAtlas::TakeCell(int cell, const std::vector<std::uint8_t>& bottomUp, int bufferWidth,
                            int left, int scale) {
    scale = std::max(scale, 1);
    const int side = kCell * scale;
    // The enlarged cell must fit the row from column `left`, and the buffer must hold at least
    // `side` rows; otherwise the cell keeps its old pixels.
    if (!Has(cell) || left < 0 || left + side > bufferWidth ||
        bottomUp.size() <
            static_cast<std::size_t>(bufferWidth) * static_cast<std::size_t>(side) * 4) {
        return;
    }
    int x0 = 0, y0 = 0;
    CellOrigin(cell, x0, y0);
    const auto at = [&](int x, int y) {  // in the cell's block, y counted from the top
        // Flips the rows: at scale 3 the block is 384 rows high, so y = 0 reads buffer row 383 and
        // y = 383 reads row 0.
        return bottomUp.data() +
               (static_cast<std::size_t>(side - 1 - y) * static_cast<std::size_t>(bufferWidth) +
                static_cast<std::size_t>(left + x)) *
                   4;
    };
    const int samples = scale * scale;
    // Straight alpha: colour is averaged over the covered samples only (weighted by their
    // cover), so edges keep the thing's colour instead of darkening towards the clear
    // background.
    for (int y = 0; y < kCell; ++y) {
        std::uint8_t* out =
            &pixels_[(static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(width()) +
                      static_cast<std::size_t>(x0)) *
                     4];
        for (int x = 0; x < kCell; ++x, out += 4) {
            std::uint32_t rgb[3] = {0, 0, 0};
            std::uint32_t alpha = 0;
            for (int j = 0; j < scale; ++j) {
                const std::uint8_t* p = at(x * scale, y * scale + j);
                for (int i = 0; i < scale; ++i, p += 4) {
                    const std::uint32_t a = p[3];
                    rgb[0] += p[0] * a;
                    rgb[1] += p[1] * a;
                    rgb[2] += p[2] * a;
                    alpha += a;
                }
            }
            for (int c = 0; c < 3; ++c) {
                // Adding half the divisor rounds to nearest. A block with no cover at all has no
                // colour to average and becomes 0 instead of dividing by zero.
                out[c] = static_cast<std::uint8_t>(alpha > 0 ? (rgb[c] + alpha / 2) / alpha : 0u);
            }
            // Alpha is averaged over all samples, covered or not: at scale 3, three opaque samples
            // of nine sum to 765, and (765 + 4) / 9 gives 85.
            out[3] = static_cast<std::uint8_t>((alpha + static_cast<std::uint32_t>(samples) / 2) /
                                               static_cast<std::uint32_t>(samples));
        }
    }
}

void PictureAtlas::BleedIntoClear() {
    const int w = width(), h = height();
    const std::vector<std::uint8_t> source = pixels_;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t o = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                   static_cast<std::size_t>(x)) *
                                  4;
            // Only fully clear pixels are filled; a partly covered one already carries the
            // picture's own colour.
            if (source[o + 3] != 0) continue;
            int sum[3] = {0, 0, 0};
            int n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const std::size_t q =
                        (static_cast<std::size_t>(ny) * static_cast<std::size_t>(w) +
                         static_cast<std::size_t>(nx)) *
                        4;
                    // Clear neighbours have no colour of their own to give, so the bleed reaches
                    // exactly one pixel out from the picture.
                    if (source[q + 3] == 0) continue;
                    for (int c = 0; c < 3; ++c) sum[c] += source[q + static_cast<std::size_t>(c)];
                    ++n;
                }
            }
            if (n == 0) continue;
            for (int c = 0; c < 3; ++c)
                pixels_[o + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(sum[c] / n);
        }
    }
}

void PictureAtlas::FadeEdges(int cell, float share) {
    // Written as a negated comparison so that a NaN share is turned away along with zero and
    // negative ones.
    if (!Has(cell) || !(share > 0.0f)) return;
    int x0 = 0, y0 = 0;
    CellOrigin(cell, x0, y0);
    // Half the cell is the widest band, since beyond that the bands from opposite edges would
    // overlap.
    const float band = std::min(share, 0.5f) * static_cast<float>(kCell);
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            // Distance in pixels to the nearest edge, from the pixel's centre.
            const float edge = std::min(std::min(static_cast<float>(x), static_cast<float>(y)),
                                        std::min(static_cast<float>(kCell - 1 - x),
                                                 static_cast<float>(kCell - 1 - y))) +
                               0.5f;
            if (edge >= band) continue;
            const float t = edge / band;
            std::uint8_t& a =
                pixels_[(static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(width()) +
                         static_cast<std::size_t>(x0 + x)) *
                            4 +
                        3];
            // Scales alpha by a smoothstep and leaves the colour alone, as straight alpha
            // requires. With a share of 0.125 the band is 16 pixels: column 7 of an opaque cell
            // has edge 7.5, t about 0.47, and drops to 116, while column 16 is untouched away from
            // the other edges.
            a = static_cast<std::uint8_t>(std::lround(a * t * t * (3.0f - 2.0f * t)));
        }
    }
}

// Works in three passes: copy the cell's alpha into a padded grid, spread the edge pixels' cover
// into `rim`, then blend the rim beneath the picture. The picture is read from the copy, so
// freshly drawn rim never casts more rim.
void PictureAtlas::Outline(int cell, float rimWidth, Vec4 color) {
    if (!Has(cell) || !(rimWidth > 0.0f) || !(color.a > 0.0f)) return;
    rimWidth = std::min(rimWidth, static_cast<float>(kCell) / 4.0f);
    int x0 = 0, y0 = 0;
    CellOrigin(cell, x0, y0);
    const auto stride = static_cast<std::size_t>(width());
    const auto pixel = [&](int x, int y) {
        return &pixels_[(static_cast<std::size_t>(y0 + y) * stride +
                         static_cast<std::size_t>(x0 + x)) *
                        4];
    };
    // The cell's cover with a clear border of `r` all round, so a reach never leaves it.
    const int r = static_cast<int>(std::ceil(rimWidth + 0.5f));
    // The border lets the loops below use plain index offsets: neither the four neighbours nor a
    // reach of `r` can run off the grid or wrap into another row. Rim that lands in the border is
    // dropped, as only the cell itself is read back.
    const int side = kCell + 2 * r;
    const auto at = [side, r](int x, int y) {
        return static_cast<std::size_t>(y + r) * static_cast<std::size_t>(side) +
               static_cast<std::size_t>(x + r);
    };
    std::vector<float> alpha(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    std::vector<float> rim(alpha.size(), 0.0f);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
            alpha[at(x, y)] = static_cast<float>(pixel(x, y)[3]) / 255.0f;
    // The rim's cover falls from full to none over the pixel past `rimWidth`, so its outer edge
    // is as smooth as the picture's own.
    struct Reach {
        std::ptrdiff_t offset;
        float weight;
    };
    std::vector<Reach> reach;
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            const float w = std::clamp(
                rimWidth + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
            // For a rim of 2, `r` is 3; offsets at distance 1 weigh 1, at distance 2 weigh 0.5,
            // and from 2.5 on weigh nothing and are left out.
            if (w > 0.0f) reach.push_back({static_cast<std::ptrdiff_t>(dy) * side + dx, w});
        }
    }
    // Only the picture's edge casts a rim: a pixel whose four neighbours are as covered as it
    // is lies inside, and what it would reach its neighbours reach as well.
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            const std::size_t i = at(x, y);
            const float a = alpha[i];
            if (!(a > 0.0f)) continue;
            if (alpha[i - 1] >= a && alpha[i + 1] >= a &&
                alpha[i - static_cast<std::size_t>(side)] >= a &&
                alpha[i + static_cast<std::size_t>(side)] >= a)
                continue;
            for (const Reach& n : reach) {
                float& cover =
                    rim[static_cast<std::size_t>(static_cast<std::ptrdiff_t>(i) + n.offset)];
                // The strongest reach wins. Summing would make the rim denser wherever many edge
                // pixels lie close together.
                cover = std::max(cover, a * n.weight);
            }
        }
    }
    const Vec3 tint(color);
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            const float own = alpha[at(x, y)];
            const float cover = rim[at(x, y)];
            // An opaque pixel hides the rim completely. Past this test `under` is above zero, so
            // the division by `total` is sound.
            if (own >= 1.0f || !(cover > 0.0f)) continue;
            // The picture over its rim, in straight alpha.
            const float under = cover * color.a * (1.0f - own);
            const float total = own + under;
            std::uint8_t* p = pixel(x, y);
            for (int c = 0; c < 3; ++c) {
                // Over a clear pixel `own` is 0, so the result is the pure tint; with cover 0.5
                // and an opaque rim colour its alpha becomes 128.
                const float v = (static_cast<float>(p[c]) * own + tint[c] * 255.0f * under) / total;
                p[c] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
            }
            p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(total, 0.0f, 1.0f) * 255.0f));
        }
    }
}

const MeshData& PictureMeshes::Of(MeshKind kind) {
    // The mesh is built on first request and kept in its slot for later pictures. The modulo keeps
    // an out-of-range kind inside the array.
    auto& slot = meshes_[static_cast<std::size_t>(kind) % meshes_.size()];
    if (!slot) slot = BuildPrimitiveMesh(kind);
    return *slot;
}

namespace {

/// The bones of a figure standing on the origin in the targets' pose.
std::array<Mat4, figure::kBoneCount> PosedBones(const PoseTargets& targets) {
    std::array<Mat4, figure::kBoneCount> bones{};
    for (std::size_t b = 0; b < figure::kBoneCount; ++b) {
        const figure::RestOffset rest = figure::kRestOffsets[b];
        const BoneTarget& t = targets[b];
        const Mat4 local = glm::translate(Mat4(1.0f), Vec3(rest.x, rest.y - t.drop, rest.z)) *
                           glm::mat4_cast(t.rotation);
        const figure::Bone parent = figure::kParents[b];
        // Each bone builds on its parent's finished matrix, so kParents must list a parent before
        // its children. Bone::Count marks a root.
        bones[b] =
            parent == figure::Bone::Count ? local : bones[static_cast<std::size_t>(parent)] * local;
    }
    return bones;
}

/// Turns `v` by the yaw that takes +Z to `forward`'s heading.
Vec3 TurnedLike(Vec3 v, Vec3 forward) {
    // Only the heading counts: a forward of +X gives a yaw of 90 degrees, and any tilt up or down
    // is ignored.
    const float yaw = std::atan2(forward.x, forward.z);
    return Vec3(glm::rotate(Mat4(1.0f), yaw, kUp) * Vec4(v, 0.0f));
}

}  // namespace

// Builds the scene first, then measures it in view space, since the camera's window and depth
// range both come from the posed vertices.
StagedPicture StagePicture(const PictureAssembly& picture, PictureMeshes& meshes) {
    StagedPicture staged;
    RenderScene& scene = staged.scene;
    std::array<Mat4, figure::kBoneCount> bones{};
    for (Mat4& b : bones) b = Mat4(1.0f);
    if (picture.hasFigure) {
        const PictureFigure& f = picture.figure;
        bones = PosedBones(PoseFor(f.pose, f.time, f.danceStyle));
        scene.bones.assign(bones.begin(), bones.end());
        MeshInstance m;
        // Anything other than BigFigure falls back to the ordinary figure.
        m.mesh = f.mesh == MeshKind::BigFigure ? MeshKind::BigFigure : MeshKind::Figure;
        m.color = f.shirt;
        m.regionColors = {f.skin, f.legs, f.shoes};
        m.firstBone = 0;
        scene.meshes.push_back(m);
    }
    for (const PicturePart& part : picture.parts) {
        MeshInstance m;
        m.mesh = part.mesh < MeshKind::Count ? part.mesh : MeshKind::Box;
        const bool onBone = picture.hasFigure && part.on < figure::Bone::Count;
        // A part on a bone is modelled in that bone's space and moves with the pose; without a
        // figure, `on` is ignored and the model matrix stands as it is.
        m.model = onBone ? bones[static_cast<std::size_t>(part.on)] * part.model : part.model;
        m.color = part.color;
        m.regionColors = ModelRegionColors(m.mesh, m.color);
        scene.meshes.push_back(m);
    }

    const Vec3 forward = glm::length(picture.viewDirection) > 1e-6f
                             ? glm::normalize(picture.viewDirection)
                             : kForward;
    // Looking almost straight up or down, kUp would be nearly parallel to the view and leave
    // lookAt no sideways axis, so kForward serves as up.
    const Vec3 up = std::abs(forward.y) > 0.99f ? kForward : kUp;
    const Mat4 view = glm::lookAtLH(Vec3(0.0f), forward, up);

    // The extent of every vertex in view space; the focus box, when given, sets the framing
    // across the view but never clips the thing in depth.
    Vec3 lo(1e30f), hi(-1e30f);
    for (const MeshInstance& m : scene.meshes) {
        const MeshData& data = meshes.Of(m.mesh);
        for (const MeshVertex& v : data.vertices) {
            // Skinned vertices follow the single bone they name, as `bones` holds the same
            // matrices given to the scene; rigid meshes use their own model matrix.
            const Mat4& model =
                m.firstBone >= 0
                    ? bones[static_cast<std::size_t>(std::lround(v.bone)) % figure::kBoneCount]
                    : m.model;
            const Vec3 p = Vec3(view * model * Vec4(v.position, 1.0f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    // With no vertices the starting bounds are still inverted; they collapse to a point at the
    // origin.
    if (lo.x > hi.x) lo = hi = Vec3(0.0f);
    Vec2 frameLo(lo), frameHi(hi);
    const Vec3 fMin = picture.focusMin, fMax = picture.focusMax;
    if (fMin.x <= fMax.x && fMin.y <= fMax.y && fMin.z <= fMax.z) {
        frameLo = Vec2(1e30f);
        frameHi = Vec2(-1e30f);
        // The three bits of `c` pick min or max per axis. All eight corners are needed because the
        // view may turn the box.
        for (int c = 0; c < 8; ++c) {
            const Vec3 corner((c & 1) != 0 ? fMax.x : fMin.x, (c & 2) != 0 ? fMax.y : fMin.y,
                              (c & 4) != 0 ? fMax.z : fMin.z);
            const Vec2 p(view * Vec4(corner, 1.0f));
            frameLo = glm::min(frameLo, p);
            frameHi = glm::max(frameHi, p);
        }
    } else if (picture.keepTop < 1.0f) {
        const float tall = frameHi.y - frameLo.y;
        // A thing 1.8 tall and 0.6 wide with keepTop 0.5 keeps its top 0.9; with keepTop 0.2 the
        // share is only 0.36, so the width wins and 0.6 is kept.
        const float kept = std::max(std::clamp(picture.keepTop, 0.0f, 1.0f) * tall,
                                    std::min(tall, frameHi.x - frameLo.x));
        frameLo.y = frameHi.y - kept;
    }
    const Vec2 centre = 0.5f * (frameLo + frameHi);
    const float margin = std::clamp(picture.margin, 0.0f, 0.45f);
    // The window is square like the cell, fitted to the longer side. A frame 1.68 across with
    // margin 0.08 gives 0.84 / 0.84 = 1, a window of 2 with 0.16 clear at each side. The 1e-3
    // floor keeps an empty frame from giving a window of no size.
    const float half =
        std::max(0.5f * std::max(frameHi.x - frameLo.x, frameHi.y - frameLo.y), 1e-3f) /
        (1.0f - 2.0f * margin);
    // Depth comes from the vertices even with a focus box, and the 0.1 on both ends keeps a flat
    // thing from having a zero depth range.
    const Mat4 projection = glm::orthoLH_NO(centre.x - half, centre.x + half, centre.y - half,
                                            centre.y + half, lo.z - 0.1f, hi.z + 0.1f);
    staged.viewProjection = projection * view;
    // The eye stands well back, so the highlight and rim fall as under an orthographic view.
    staged.eye = Vec3(glm::inverse(view) * Vec4(centre, lo.z - 10.0f, 1.0f));
    // The sun keeps the place it has for the game's camera, which looks along +Z.
    const RenderLight game;
    scene.light.direction = glm::normalize(TurnedLike(game.direction, forward));
    return staged;
}

}  // namespace hf
