#pragma once
// One picture of a PictureBook made ready to draw (see PictureAtlas.h): its meshes and bones as
// a frame has them, and the camera and sun that frame it. CPU only; the renderer draws it.

#include <array>
#include <optional>
#include <vector>

#include "platform/render/MeshData.h"
#include "platform/render/PictureAtlas.h"
#include "platform/render/RenderScene.h"

namespace hf {

struct StagedPicture {
    RenderScene scene;  ///< meshes, bones and light; the camera is `viewProjection`
    Mat4 viewProjection{1.0f};
    Vec3 eye{0.0f};
};

/// The vertex data of each mesh kind, built the first time a picture needs it.
class PictureMeshes {
public:
    const MeshData& Of(MeshKind kind);

private:
    std::array<std::optional<MeshData>, static_cast<std::size_t>(MeshKind::Count)> meshes_;
};

StagedPicture StagePicture(const PictureAssembly& picture, PictureMeshes& meshes);

}  // namespace hf
