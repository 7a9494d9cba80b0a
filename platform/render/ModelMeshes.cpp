// The model meshes built from rounded primitives: the mannequin, the six guns, the worn and
// shown props and the covers. Everything is generated here, so the download carries no model
// files and no textures.

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_transform.hpp>

#include "platform/render/FigureBones.h"
#include "platform/render/MeshData.h"

namespace hf {

namespace {

using figure::Bone;

constexpr float kPi = 3.14159265358979f;

Mat4 At(Vec3 p) { return glm::translate(Mat4(1.0f), p); }
Mat4 At(Vec3 p, Vec3 size) { return glm::scale(At(p), size); }
/// Turns +Y onto +Z (for shapes built upright that lie along the barrel).
Mat4 AlongZ(Vec3 p, Vec3 size) {
    // Read from right to left: size applies while the shape still stands upright, so size.y scales
    // its length along the barrel; the quarter turn about X then takes +Y to +Z, and the move
    // comes last.
    return glm::scale(glm::rotate(At(p), 0.5f * kPi, Vec3(1.0f, 0.0f, 0.0f)), size);
}

/// A surface of revolution about Y from (radius, y) pairs, smooth normals from the profile.
MeshData Revolve(const std::vector<Vec2>& profile, int segments) {
    MeshData mesh;
    const int ring = segments + 1;
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const Vec2 prev = profile[i == 0 ? 0 : i - 1];
        const Vec2 next = profile[i + 1 < profile.size() ? i + 1 : i];
        const Vec2 tangent = next - prev;
        // The tangent turned a quarter to the right: a wall going straight up, (0, 1), gets the
        // normal (1, 0), away from the axis. This depends on the profile running from bottom to
        // top; the other direction turns the normals round. Coinciding neighbours give no tangent,
        // and the fallback keeps normalize from dividing by zero.
        Vec2 n2 = glm::length(tangent) > 0.0f ? Vec2(tangent.y, -tangent.x) : Vec2(1.0f, 0.0f);
        n2 = glm::normalize(n2);
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(a);
            const float sn = std::sin(a);
            Vec3 n{n2.x * c, n2.y, n2.x * sn};
            if (glm::length(n) < 1e-6f) n = Vec3(0.0f, n2.y >= 0.0f ? 1.0f : -1.0f, 0.0f);
            mesh.vertices.push_back(
                {{profile[i].x * c, profile[i].y, profile[i].x * sn}, glm::normalize(n)});
        }
    }
    for (std::size_t r = 0; r + 1 < profile.size(); ++r) {
        for (int s = 0; s < segments; ++s) {
            const auto i0 = static_cast<std::uint16_t>(static_cast<int>(r) * ring + s);
            const auto i1 = static_cast<std::uint16_t>(i0 + 1);
            const auto j0 = static_cast<std::uint16_t>(i0 + ring);
            const auto j1 = static_cast<std::uint16_t>(j0 + 1);
            for (const auto& t : {std::array<std::uint16_t, 3>{i0, i1, j1},
                                  std::array<std::uint16_t, 3>{i0, j1, j0}}) {
                const auto& v = mesh.vertices;
                const Vec3 face = glm::cross(v[t[1]].position - v[t[0]].position,
                                             v[t[2]].position - v[t[0]].position);
                // Where a ring shrinks to a point on the axis, one triangle of each quad has no
                // area; it is left out, as its cross product has no usable direction for the test
                // below.
                if (glm::dot(face, face) < 1e-14f) continue;
                const Vec3 out = v[t[0]].normal + v[t[1]].normal + v[t[2]].normal;
                if (glm::dot(face, out) > 0.0f) {
                    mesh.indices.insert(mesh.indices.end(), {t[0], t[2], t[1]});
                } else {
                    mesh.indices.insert(mesh.indices.end(), {t[0], t[1], t[2]});
                }
            }
        }
    }
    return mesh;
}

/// A capsule along +Y, its half-sphere ends centred at y = 0 and y = length.
MeshData UprightCapsule(float radius, float length, int segments) {
    std::vector<Vec2> profile;
    const int half = std::max(3, segments / 4);
    for (int r = 0; r <= half; ++r) {
        const float phi =
            -0.5f * kPi + 0.5f * kPi * static_cast<float>(r) / static_cast<float>(half);
        profile.emplace_back(radius * std::cos(phi), radius * std::sin(phi));
    }
    // The second equator ring lies length above the first, and the quads between them form the
    // straight wall. With length 0 the two coincide, Revolve drops those quads and a plain ball
    // remains.
    for (int r = 0; r <= half; ++r) {
        const float phi = 0.5f * kPi * static_cast<float>(r) / static_cast<float>(half);
        profile.emplace_back(radius * std::cos(phi), length + radius * std::sin(phi));
    }
    return Revolve(profile, segments);
}

// Gathers parts into one mesh, each through AppendMesh, with one roundness for the curved ones.
// Coordinates are in the frame of the bone given with the part; the models name none and get Hips
// throughout.
struct MeshAssembly {
    MeshData mesh;
    int segments;
    void Add(const MeshData& part, const Mat4& m, int region, Bone bone = Bone::Hips) {
        AppendMesh(mesh, part, m, static_cast<int>(bone), region);
    }
    void Capsule(Vec3 a, Vec3 b, float r, int region, Bone bone = Bone::Hips) {
        Add(CapsuleBetween(a, b, r, segments), Mat4(1.0f), region, bone);
    }
    void Ball(Vec3 c, Vec3 radii, int region, Bone bone = Bone::Hips) {
        Add(BuildPrimitiveMesh(MeshKind::Sphere, segments), At(c, 2.0f * radii), region, bone);
    }
    void Block(Vec3 c, Vec3 size, int region) {
        Add(BuildPrimitiveMesh(MeshKind::Box), At(c, size), region);
    }
    /// A cylinder of radius r lying along Z from z0 to z1.
    void Tube(Vec3 c, float r, float z0, float z1, int region) {
        // The cylinder is 2 tall with radius 0.5, hence half the length and twice the radius. The
        // pistol's barrel from 0.15 to 0.2 is centred at z = 0.175 with a length scale of 0.025.
        // z0 and z1 count from c.z and must differ, since a zero scale has no inverse for the
        // normals.
        Add(BuildPrimitiveMesh(MeshKind::Cylinder, segments),
            AlongZ(c + Vec3(0.0f, 0.0f, 0.5f * (z0 + z1)),
                   Vec3(2.0f * r, 0.5f * (z1 - z0), 2.0f * r)),
            region);
    }
};

// The figure below uses this as the place of a bone's joint in the frame of the bone it hangs
// from, which is why a limb drawn on one bone ends at Rest of the next.
Vec3 Rest(Bone b) {
    const figure::RestOffset o = figure::kRestOffsets[static_cast<std::size_t>(b)];
    return {o.x, o.y, o.z};
}

constexpr int kShirt = 0, kSkin = 1, kShorts = 2, kShoes = 3;

/// Torso parts are a little flatter front to back than they are wide.
MeshData Flattened(const MeshData& part, float depth) {
    MeshData out;
    AppendMesh(out, part, glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, depth)));
    return out;
}

}  // namespace

void AppendMesh(MeshData& mesh, const MeshData& part, const Mat4& transform, int bone, int region) {
    // Taken before any vertex is pushed: it shifts the part's indices past those already in the
    // mesh. The sum has to stay within 16 bits, and part must not be mesh itself, since the loop
    // adds to the list it would be reading.
    const auto base = static_cast<std::uint16_t>(mesh.vertices.size());
    // Normals need the inverse transpose to stay at right angles to a surface scaled unevenly. At
    // a depth of 0.8 the normal (0, 0.6, 0.8) becomes (0, 0.6, 1) before it is normalised, tilting
    // toward the flattened axis. The transform must not scale an axis to 0, which has no inverse.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (const MeshVertex& v : part.vertices) {
        MeshVertex out;
        out.position = Vec3(transform * Vec4(v.position, 1.0f));
        out.normal = glm::normalize(normals * v.normal);
        out.bone = static_cast<float>(bone);
        out.region = static_cast<float>(region);
        mesh.vertices.push_back(out);
    }
    // A mirroring transform turns the winding round while the normals still come out pointing
    // outward, so b and c are swapped back.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        const auto a = static_cast<std::uint16_t>(base + part.indices[i]);
        auto b = static_cast<std::uint16_t>(base + part.indices[i + 1]);
        auto c = static_cast<std::uint16_t>(base + part.indices[i + 2]);
        if (mirrored) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
}

MeshData CapsuleBetween(Vec3 a, Vec3 b, float radius, int segments) {
    const Vec3 d = b - a;
    const float length = glm::length(d);
    const MeshData upright = UprightCapsule(radius, length, segments);
    Quat turn = IdentityRotation();
    // With both ends at one point there is no direction to work out; the turn stays at identity
    // and the capsule is a ball about a.
    if (length > 1e-6f) {
        const Vec3 to = d / length;
        const float c = glm::dot(kUp, to);
        // Pointing almost straight down, 1 + c and the cross product both go to zero and the
        // quaternion below could not be normalised reliably. A half turn about kRight does
        // instead, as the capsule is round. The forearms and shins, which run from 0 to a negative
        // y, come this way.
        if (c < -0.9999f) {
            turn = glm::angleAxis(kPi, kRight);
        } else {
            // The half-way quaternion: (1 + cos, sin * axis), normalised.
            const Vec3 axis = glm::cross(kUp, to);
            turn = glm::normalize(Quat(1.0f + c, axis.x, axis.y, axis.z));
        }
    }
    MeshData out;
    AppendMesh(out, upright, At(a) * glm::mat4_cast(turn));
    return out;
}

MeshData BuildFigureMesh(bool big, int segments) {
    // At the upper bound of 32 the figure is 18 capsules of 594 vertices and 8 balls of 561, 15180
    // in all, which 16-bit indices can address.
    MeshAssembly p{{}, std::clamp(segments, 8, 32)};
    // Only radii take k; the joints stay at their rest offsets, so both builds fit the same bones.
    // The legs thicken too, while the head does not.
    const float k = big ? 1.25f : 1.0f;  // the heavier build: thicker torso and arms
    // Hips: the pelvis spans the hip joints; its top end is the spine's joint.
    p.Capsule(Rest(Bone::LeftUpLeg), Rest(Bone::RightUpLeg), 0.105f * k, kShorts, Bone::Hips);
    p.Add(Flattened(
              CapsuleBetween(Vec3(0.0f, -0.02f, 0.0f), Rest(Bone::Spine), 0.14f * k, p.segments),
              0.8f),
          Mat4(1.0f), kShorts, Bone::Hips);
    p.Add(Flattened(CapsuleBetween(Vec3(0.0f), Rest(Bone::Spine1), 0.14f * k, p.segments), 0.8f),
          Mat4(1.0f), kShirt, Bone::Spine);
    p.Add(Flattened(CapsuleBetween(Vec3(0.0f), Rest(Bone::Spine2), 0.15f * k, p.segments), 0.8f),
          Mat4(1.0f), kShirt, Bone::Spine1);
    p.Add(Flattened(CapsuleBetween(Vec3(0.0f), Rest(Bone::Neck), 0.15f * k, p.segments), 0.8f),
          Mat4(1.0f), kShirt, Bone::Spine2);
    p.Add(Flattened(CapsuleBetween(Vec3(-0.09f, 0.03f, 0.0f), Vec3(0.09f, 0.03f, 0.0f), 0.14f * k,
                                   p.segments),
                    0.85f),
          Mat4(1.0f), kShirt, Bone::Spine2);
    // The shoulders end on the arm joints.
    p.Capsule(Rest(Bone::LeftArm), Rest(Bone::RightArm), 0.075f * k, kShirt, Bone::Spine2);
    p.Capsule(Vec3(0.0f, -0.03f, 0.0f), Rest(Bone::Head), 0.055f * k, kSkin, Bone::Neck);
    p.Ball(Vec3(0.0f, 0.12f, 0.01f), Vec3(0.115f, 0.135f, 0.125f), kSkin, Bone::Head);
    p.Ball(Vec3(0.0f, 0.115f, 0.125f), Vec3(0.022f, 0.03f, 0.02f), kSkin, Bone::Head);  // nose
    for (float side : {-1.0f, 1.0f}) {
        // Painted with the shoe region, so these two small balls on the front of the head share
        // the shoes' colour.
        p.Ball(Vec3(0.045f * side, 0.15f, 0.108f), Vec3(0.02f, 0.024f, 0.015f), kShoes, Bone::Head);
        p.Ball(Vec3(0.112f * side, 0.115f, 0.0f), Vec3(0.018f, 0.03f, 0.025f), kSkin,
               Bone::Head);  // ears
    }
    for (const auto& [arm, fore] : {std::pair{Bone::LeftArm, Bone::LeftForeArm},
                                    std::pair{Bone::RightArm, Bone::RightForeArm}}) {
        p.Capsule(Vec3(0.0f), Rest(fore), 0.065f * k, kShirt, arm);
        p.Capsule(Vec3(0.0f), Vec3(0.0f, -0.26f, 0.0f), 0.052f * k, kSkin, fore);
        p.Ball(Vec3(figure::kGrip.x, figure::kGrip.y, figure::kGrip.z),
               Vec3(0.05f, 0.06f, 0.045f) * k, kSkin, fore);
    }
    for (const auto& [up, low] :
         {std::pair{Bone::LeftUpLeg, Bone::LeftLeg}, std::pair{Bone::RightUpLeg, Bone::RightLeg}}) {
        p.Capsule(Vec3(0.0f), Rest(low), 0.085f * k, kShorts, up);
        p.Capsule(Vec3(0.0f), Vec3(0.0f, -0.41f, 0.0f), 0.065f * k, kSkin, low);
        // The foot rides on the lower leg's bone. It lies along Z with its longer end forward, and
        // at radius 0.05 its underside is at y = -0.5, or -0.5125 for the big build.
        p.Capsule(Vec3(0.0f, -0.45f, -0.03f), Vec3(0.0f, -0.45f, 0.11f), 0.05f * k, kShoes, low);
    }
    return p.mesh;
}

float GunLength(MeshKind kind) {
    switch (kind) {
        case MeshKind::Pistol: return 0.2f;
        case MeshKind::Smg: return 0.36f;
        case MeshKind::Shotgun: return 0.5f;
        case MeshKind::Rifle: return 0.55f;
        case MeshKind::Sniper: return 0.72f;
        case MeshKind::Blaster: return 0.34f;
        default: return 0.0f;
    }
}

MeshData BuildModelMesh(MeshKind kind, int segments) {
    MeshAssembly p{{}, std::clamp(segments, 8, 32)};
    constexpr int kBody = 0, kMetal = 1, kAccent = 2;
    const float muzzle = GunLength(kind);
    switch (kind) {
        case MeshKind::Pistol:
            p.Block({0.0f, 0.05f, 0.08f}, {0.045f, 0.05f, 0.22f}, kMetal);
            p.Block({0.0f, -0.02f, 0.0f}, {0.04f, 0.1f, 0.055f}, kBody);
            // The barrel starts inside the body, whose front is at 0.08 + 0.11 = 0.19, so no gap
            // shows between them; the other guns' barrels overlap the part they join in the same
            // way.
            p.Tube({0.0f, 0.05f, 0.0f}, 0.012f, 0.15f, muzzle, kMetal);
            break;
        case MeshKind::Smg:
            p.Block({0.0f, 0.05f, 0.09f}, {0.055f, 0.075f, 0.3f}, kBody);
            p.Block({0.0f, -0.03f, 0.0f}, {0.04f, 0.1f, 0.05f}, kMetal);
            p.Block({0.0f, -0.05f, 0.12f}, {0.035f, 0.14f, 0.04f}, kMetal);  // magazine
            p.Tube({0.0f, 0.06f, 0.0f}, 0.014f, 0.2f, muzzle, kMetal);
            break;
        case MeshKind::Shotgun:
            p.Tube({0.0f, 0.06f, 0.0f}, 0.024f, -0.05f, muzzle, kMetal);
            p.Tube({0.0f, 0.025f, 0.0f}, 0.02f, 0.12f, 0.4f, kBody);       // pump
            p.Block({0.0f, 0.04f, -0.12f}, {0.05f, 0.07f, 0.22f}, kBody);  // stock
            p.Block({0.0f, -0.02f, 0.0f}, {0.04f, 0.09f, 0.05f}, kBody);
            break;
        case MeshKind::Rifle:
            p.Block({0.0f, 0.05f, 0.1f}, {0.05f, 0.08f, 0.34f}, kBody);
            p.Tube({0.0f, 0.06f, 0.0f}, 0.015f, 0.25f, muzzle, kMetal);
            p.Block({0.0f, -0.05f, 0.14f}, {0.035f, 0.16f, 0.05f}, kMetal);  // magazine
            p.Block({0.0f, 0.03f, -0.15f}, {0.045f, 0.09f, 0.18f}, kMetal);  // stock
            p.Block({0.0f, -0.02f, 0.0f}, {0.038f, 0.1f, 0.05f}, kMetal);
            p.Block({0.0f, 0.105f, 0.08f}, {0.02f, 0.03f, 0.1f}, kAccent);  // sight
            break;
        case MeshKind::Sniper:
            p.Block({0.0f, 0.05f, 0.08f}, {0.05f, 0.07f, 0.36f}, kBody);
            p.Tube({0.0f, 0.06f, 0.0f}, 0.013f, 0.25f, muzzle, kMetal);
            p.Tube({0.0f, 0.125f, 0.0f}, 0.028f, -0.02f, 0.24f, kMetal);  // scope
            p.Tube({0.0f, 0.125f, 0.0f}, 0.032f, 0.2f, 0.25f, kAccent);
            p.Block({0.0f, 0.02f, -0.18f}, {0.05f, 0.1f, 0.22f}, kBody);
            p.Block({0.0f, -0.02f, 0.0f}, {0.038f, 0.1f, 0.05f}, kMetal);
            break;
        case MeshKind::Blaster:
            p.Ball({0.0f, 0.06f, 0.12f}, {0.06f, 0.06f, 0.14f}, kBody);
            p.Ball({0.0f, 0.14f, 0.05f}, {0.045f, 0.045f, 0.06f}, kAccent);  // tank
            p.Tube({0.0f, 0.06f, 0.0f}, 0.022f, 0.2f, muzzle, kAccent);
            p.Block({0.0f, -0.02f, 0.0f}, {0.04f, 0.1f, 0.05f}, kBody);
            break;
        case MeshKind::Cap:
            // A dome over the crown and a brim forward, origin at the top of the head.
            p.Ball({0.0f, -0.03f, 0.0f}, {0.128f, 0.09f, 0.135f}, kBody);
            // The cylinder is 2 tall and 1 across, so this is a plate 0.016 thick. It spans z
            // 0.045 to 0.195, and what lies beyond the dome, which reaches 0.135 at most, shows as
            // the brim.
            p.Add(BuildPrimitiveMesh(MeshKind::Cylinder, p.segments),
                  At({0.0f, -0.045f, 0.12f}, {0.2f, 0.008f, 0.15f}), kBody);
            p.Ball({0.0f, 0.055f, 0.0f}, Vec3(0.018f), kAccent);
            break;
        case MeshKind::Glasses:
            // Two lenses and a bridge, origin between the eyes.
            for (float side : {-1.0f, 1.0f}) {
                p.Tube({0.047f * side, 0.0f, 0.0f}, 0.036f, -0.008f, 0.008f, kBody);
                // The smaller disc comes 0.004 further forward than the one around it, which
                // leaves a rim 0.006 wide and keeps the two front faces from lying in one plane.
                p.Tube({0.047f * side, 0.0f, 0.0f}, 0.03f, 0.0f, 0.012f, kMetal);
                p.Block({0.09f * side, 0.0f, -0.05f}, {0.008f, 0.008f, 0.1f}, kBody);
            }
            p.Block({0.0f, 0.005f, 0.0f}, {0.03f, 0.008f, 0.01f}, kBody);
            break;
        case MeshKind::Umbrella: {
            // An open canopy facing +Z, 1 across, seen from both sides; the handle runs back.
            std::vector<Vec2> outer, inner;
            // From the tip at (0, 0.32) to the rim at (0.5, 0), in steps of 11.25 degrees. The
            // turn below makes the height the distance forward, so the tip ends up at z = 0.32.
            for (int r = 0; r <= 8; ++r) {
                const float phi = 0.5f * kPi * static_cast<float>(r) / 8.0f;
                outer.emplace_back(0.5f * std::sin(phi), 0.32f * std::cos(phi));
            }
            for (auto it = outer.rbegin(); it != outer.rend(); ++it)
                inner.emplace_back(it->x * 0.97f, it->y - 0.015f);
            const Mat4 face = glm::rotate(Mat4(1.0f), 0.5f * kPi, Vec3(1.0f, 0.0f, 0.0f));
            p.Add(Revolve(outer, 12), face, kBody);
            p.Add(Revolve(inner, 12), face, kAccent);
            p.Ball({0.0f, 0.0f, 0.33f}, Vec3(0.03f), kMetal);
            p.Tube({0.0f, 0.0f, 0.0f}, 0.012f, -0.3f, 0.3f, kMetal);
            break;
        }
        case MeshKind::Marker: {
            // A downward arrow with a ball under it: reads as "!" from any side.
            std::vector<Vec2> cone{{0.0f, -0.1f}, {0.22f, 0.35f}, {0.0f, 0.36f}};
            p.Add(Revolve(cone, p.segments), Mat4(1.0f), kBody);
            p.Ball({0.0f, -0.28f, 0.0f}, Vec3(0.09f), kBody);
            break;
        }
        case MeshKind::Tracer: {
            // A spindle from its tail at z = -1 to its bright head at z = 0, 1 across at most.
            std::vector<Vec2> spindle;
            for (int i = 0; i <= 6; ++i) {
                // Squaring t keeps the tail thin: at t = 0.5, y = -0.55, the radius is 0.1125, and
                // it reaches 0.45 at y = -0.1. The two points after the loop close the head.
                const float t = static_cast<float>(i) / 6.0f;
                spindle.emplace_back(0.45f * t * t, -1.0f + 0.9f * t);
            }
            spindle.emplace_back(0.35f, -0.03f);
            spindle.emplace_back(0.0f, 0.0f);
            p.Add(Revolve(spindle, 8), glm::rotate(Mat4(1.0f), 0.5f * kPi, Vec3(1.0f, 0.0f, 0.0f)),
                  kBody);
            break;
        }
        case MeshKind::Crate:
            // A unit box with raised edge boards.
            p.Block({0.0f, 0.0f, 0.0f}, Vec3(0.96f), kBody);
            for (float a : {-0.46f, 0.46f}) {
                // Each pass adds one board per axis, so the four passes cover the 12 edges. A
                // board reaches from 0.42 to 0.5, 0.02 beyond the core's 0.48, and fills out the
                // unit box.
                for (float b : {-0.46f, 0.46f}) {
                    p.Block({a, 0.0f, b}, {0.08f, 1.0f, 0.08f}, kAccent);
                    p.Block({0.0f, a, b}, {1.0f, 0.08f, 0.08f}, kAccent);
                    p.Block({a, b, 0.0f}, {0.08f, 0.08f, 1.0f}, kAccent);
                }
            }
            break;
        case MeshKind::Sandbags:
            // Three courses of bags filling a unit box, each course offset by half a bag.
            for (int row = 0; row < 3; ++row) {
                const float y = -0.5f + (static_cast<float>(row) + 0.5f) / 3.0f;
                const int bags = row % 2 == 0 ? 3 : 2;
                for (int i = 0; i < bags; ++i) {
                    // Three bags sit at x = -1/3, 0 and 1/3. A row of two would sit at -1/6 and
                    // 1/6 and is spread by 1.2 to -0.2 and 0.2.
                    const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(bags - 1)) /
                                    3.0f * (row % 2 == 0 ? 1.0f : 1.2f);
                    p.Ball({x, y, 0.0f}, {0.19f, 0.19f, 0.5f}, row % 2 == 0 ? kBody : kAccent);
                }
            }
            p.Block({0.0f, 0.0f, 0.0f}, {0.9f, 0.92f, 0.7f}, kAccent);
            break;
        case MeshKind::Barrel:
            // A drum 1 across and 1 tall with two hoops.
            p.Add(BuildPrimitiveMesh(MeshKind::Cylinder, p.segments), At({}, {1.0f, 0.5f, 1.0f}),
                  kBody);
            // Each hoop is 0.06 tall and stands 0.02 out from the drum, so the two surfaces do not
            // coincide.
            for (float y : {-0.25f, 0.25f})
                p.Add(BuildPrimitiveMesh(MeshKind::Cylinder, p.segments),
                      At({0.0f, y, 0.0f}, {1.04f, 0.03f, 1.04f}), kAccent);
            break;
        // Any other kind gives an empty mesh, with no vertices and no indices.
        default: break;
    }
    return p.mesh;
}

}  // namespace hf
