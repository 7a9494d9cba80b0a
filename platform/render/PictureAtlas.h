#pragma once
// Pictures of things drawn from their own meshes into one RGBA atlas, for the interface.
//
// The game describes each picture as a mesh assembly (rigid parts, optionally on a posed
// figure) and adds it to the world's PictureBook; the book's order gives each picture its
// cell. After the book changed, the renderer draws every picture into its cell offscreen and
// uploads the atlas before the first frame that shows one of them, and at the latest before the
// frame after the change (so a frame without pictures, a title screen, is not held back); an
// interface image whose `picture` names a cell then samples that cell in its own colours. Where
// there is no renderer (headless runs) or no offscreen drawing, the book is only data and images
// draw their sprite.
//
// How a picture looks: the assembly is seen along `viewDirection` through an orthographic
// camera that fits the focus box (or, when it is empty, every vertex of the assembly) into the
// cell with `margin` at each side, centred; pictures of one kind therefore share their framing
// whatever the size of the thing. The light is the game's sun and ambient (RenderLight's
// defaults), the sun turned with the view so that it falls as it does for the game's camera,
// which looks along +Z; no shadows, no fog, a transparent background, and where asked a light
// rim around the silhouette. Each cell is drawn at three
// times its size (less where the GL's targets are smaller), a row of cells at a time, and
// averaged down, so edges are smooth at any GL's sample count. The renderer logs one line with the
// count and the time it took.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/FigurePose.h"
#include "platform/engine/Renderable.h"
#include "platform/engine/World.h"
#include "platform/render/FigureBones.h"

namespace hf {

/// One rigid mesh of a picture. Model meshes paint their other regions as in the world.
struct PicturePart {
    MeshKind mesh = MeshKind::Box;
    /// In the picture's space, or in the bone `on` of the picture's figure when it has one.
    Mat4 model{1.0f};
    Vec4 color{1.0f};
    figure::Bone on = figure::Bone::Count;
};

/// The mannequin of a picture, standing on the origin facing +Z in a pose of its own.
struct PictureFigure {
    MeshKind mesh = MeshKind::Figure;
    FigurePose pose = FigurePose::Stand;
    float time = 0.0f;  ///< seconds into a cyclic pose
    int danceStyle = 0;
    Vec4 shirt{1.0f}, skin{1.0f}, legs{1.0f}, shoes{1.0f};
};

struct PictureAssembly {
    bool hasFigure = false;
    PictureFigure figure;
    std::vector<PicturePart> parts;
    /// The way the camera looks; the world's up stays up.
    Vec3 viewDirection{0.0f, 0.0f, 1.0f};
    /// The box to frame; empty (any min above its max) frames the whole assembly.
    Vec3 focusMin{1.0f}, focusMax{-1.0f};
    /// The share of the cell left clear at each side.
    float margin = 0.08f;
    /// The share of the cell at each edge over which the picture fades out: for a thing the
    /// focus box cuts (a bust), so the cut is soft rather than a hard line.
    float fade = 0.0f;
    /// The framing keeps at least this share of the thing's height, from its top, and cuts a
    /// tall, narrow thing from below until it is about as wide as it is framed tall: a standing
    /// figure fills its cell from the knees up rather than as a thin stick. 1 keeps it whole;
    /// ignored where a focus box is given.
    float keepTop = 1.0f;
    /// The width, in cell pixels, of a rim of `outlineColor` drawn around the silhouette, so
    /// a dark thing stays readable on a dark tile; 0 draws none.
    float outline = 0.0f;
    Vec4 outlineColor{1.0f};
};

/// The pictures of a world, in cell order. Adding or clearing makes the renderer draw them all
/// again before its next frame.
class PictureBook : public WorldModule {
public:
    /// Adds a picture and returns its cell.
    int Add(PictureAssembly picture) {
        pictures_.push_back(std::move(picture));
        ++revision_;
        return static_cast<int>(pictures_.size()) - 1;
    }
    void Clear() {
        pictures_.clear();
        ++revision_;
    }
    const std::vector<PictureAssembly>& pictures() const { return pictures_; }
    std::uint32_t revision() const { return revision_; }

private:
    std::vector<PictureAssembly> pictures_;
    std::uint32_t revision_ = 0;
};

/// The drawn pictures: cells of kCell pixels, kColumns a row, row 0 and cell 0 at the top left;
/// RGBA rows top first, colour bled into the clear pixels around a picture so filtering leaves
/// no dark fringe.
class PictureAtlas {
public:
    static constexpr int kCell = 128;
    static constexpr int kColumns = 8;

    /// Lays out `count` cells with every pixel clear.
    void Reset(int count);
    int count() const { return count_; }
    int width() const { return count_ > 0 ? kCell * kColumns : 0; }
    int height() const { return kCell * ((count_ + kColumns - 1) / kColumns); }
    bool Has(int cell) const { return cell >= 0 && cell < count_; }
    /// The cell's box as UVs of the atlas (top left, bottom right).
    void Uv(int cell, Vec2& uvMin, Vec2& uvMax) const;
    /// The pixel's top left corner of a cell, in atlas pixels.
    static void CellOrigin(int cell, int& x, int& y) {
        x = (cell % kColumns) * kCell;
        y = (cell / kColumns) * kCell;
    }
    /// Fills a cell from the renderer's read-back: rows of `bufferWidth` pixels, bottom row
    /// first as GL reads them, holding the cell drawn `scale` times larger from column `left`.
    /// Each pixel averages its scale x scale block.
    void TakeCell(int cell, const std::vector<std::uint8_t>& bottomUp, int bufferWidth, int left,
                  int scale);
    /// Fades a cell's pixels out towards its edges over `share` of its size (see
    /// PictureAssembly::fade).
    void FadeEdges(int cell, float share);
    /// Lays a rim `rimWidth` pixels wide of `color` under the cell's picture, around its
    /// silhouette, soft at its outer edge (see PictureAssembly::outline).
    void Outline(int cell, float rimWidth, Vec4 color);
    /// Gives every clear pixel beside a picture its neighbours' colour (alpha stays 0), so
    /// filtering at the edge blends towards the picture's colour, not towards black. Once,
    /// after the last cell.
    void BleedIntoClear();
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

private:
    int count_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace hf
