#pragma once
// Fills a RenderScene from a world: the main camera, the first light, every showing mesh and
// interface element. Only objects that are showing (active with all parents active) and
// components that are enabled are drawn.

#include <array>
#include <vector>

#include "platform/engine/World.h"
#include "platform/render/FigurePoser.h"
#include "platform/render/RenderScene.h"

namespace hf {

class Canvas;
class Graphic;

/// The colours of a model mesh's regions after its first, drawn from the first: a gun's metal
/// and grip, a cap's peak, a crate's boards.
std::array<Vec4, kMeshRegions - 1> ModelRegionColors(MeshKind mesh, Vec4 color);

class SceneCollector {
public:
    /// Rebuilds `out` for a window of the given size in pixels. Figures move on by `poseSeconds`
    /// of game time (0 holds them still, as while paused).
    void Collect(const World& world, int windowWidth, int windowHeight, RenderScene& out,
                 float poseSeconds = 0.0f);

    const FigurePoser& poser() const { return poser_; }

private:
    FigurePoser poser_;
    std::array<Mat4, figure::kBoneCount> boneScratch_{};
    // Lists reused from frame to frame, so a frame allocates nothing.
    std::vector<GameObject*> objects_;
    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> graphics_;
};

}  // namespace hf
