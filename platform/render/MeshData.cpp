/*
 * Builds the primitive shapes as indexed triangle lists with a normal per vertex.
 * BuildPrimitiveMesh hands a Builder tied to a local mesh to one shape function, which describes
 * its surface as quads, flat discs or a profile turned about Y; all of these end in
 * Builder::Triangle, the one place that writes indices and settles the winding. Vertices have to
 * be added before the triangles that name them, because Triangle reads their positions and normals
 * back. Figures and models are passed on to their own builders.
 */
#include "platform/render/MeshData.h"

#include <algorithm>
#include <cmath>

namespace hf {

namespace {

constexpr float kPi = 3.14159265358979f;

// Appends to a mesh it does not own, so the mesh must outlive it. Indices are 16 bits wide; the
// largest shape built here, a capsule of 64 segments, has 34 rings of 65 vertices, 2210 in all,
// far below that limit.
class Builder {
public:
    explicit Builder(MeshData& mesh) : mesh_(mesh) {}

    std::uint16_t Vertex(Vec3 p, Vec3 n) {
        mesh_.vertices.push_back({p, glm::normalize(n)});
        return static_cast<std::uint16_t>(mesh_.vertices.size() - 1);
    }

    /// Adds a triangle, ordering it so that it faces the way its vertex normals point. Doing it
    /// here keeps every generator below free of winding bookkeeping.
    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        const auto& v = mesh_.vertices;
        const Vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        if (glm::dot(face, face) < 1e-14f) return;  // degenerate (a pole of a sphere)
        const Vec3 outward = v[a].normal + v[b].normal + v[c].normal;
        // A cross product along the normals means the order is back to front, so two corners trade
        // places. For the box's +X face it points along +X and b and c swap; for the -X face the
        // same corner pattern already fits.
        if (glm::dot(face, outward) > 0.0f) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }

    void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    /// A surface of revolution about Y: `profile` gives (radius, y, normal radial part, normal y)
    /// from bottom to top; each ring gets its own vertices.
    void Revolve(const std::vector<Vec4>& profile, int segments) {
        const auto base = static_cast<std::uint16_t>(mesh_.vertices.size());
        // One vertex more than there are segments: the last sits at a full turn, on top of the
        // first, so the quads below run to s + 1 without wrapping round.
        const int ring = segments + 1;
        for (const Vec4& p : profile) {
            for (int s = 0; s <= segments; ++s) {
                const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
                const float cs = std::cos(a);
                const float sn = std::sin(a);
                Vertex({p.x * cs, p.y, p.x * sn}, {p.z * cs, p.w, p.z * sn});
            }
        }
        for (std::size_t r = 0; r + 1 < profile.size(); ++r) {
            for (int s = 0; s < segments; ++s) {
                const auto i0 = static_cast<std::uint16_t>(base + static_cast<int>(r) * ring + s);
                const auto i1 = static_cast<std::uint16_t>(i0 + 1);
                const auto j0 = static_cast<std::uint16_t>(i0 + ring);
                const auto j1 = static_cast<std::uint16_t>(j0 + 1);
                // At a sphere's bottom pole i0 and i1 coincide and at its top j0 and j1 do, so
                // Triangle drops one half of the quad there and keeps the other.
                Quad(i0, i1, j1, j0);
            }
        }
    }

    /// A flat disc cap at height y facing `ny` (+1 up, -1 down).
    void Disc(float radius, float y, float ny, int segments) {
        const std::uint16_t centre = Vertex({0.0f, y, 0.0f}, {0.0f, ny, 0.0f});
        const auto first = static_cast<std::uint16_t>(mesh_.vertices.size());
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            Vertex({radius * std::cos(a), y, radius * std::sin(a)}, {0.0f, ny, 0.0f});
        }
        for (int s = 0; s < segments; ++s) {
            Triangle(centre, static_cast<std::uint16_t>(first + s),
                     static_cast<std::uint16_t>(first + s + 1));
        }
    }

private:
    MeshData& mesh_;
};

void BuildBox(Builder& b) {
    // One face per axis direction, each with its own four vertices so edges stay sharp.
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            Vec3 n(0.0f);
            n[axis] = sign;
            Vec3 u(0.0f);
            u[(axis + 1) % 3] = 0.5f;
            Vec3 v(0.0f);
            v[(axis + 2) % 3] = 0.5f;
            const Vec3 c = n * 0.5f;
            const auto i0 = b.Vertex(c - u - v, n);
            const auto i1 = b.Vertex(c + u - v, n);
            const auto i2 = b.Vertex(c + u + v, n);
            const auto i3 = b.Vertex(c - u + v, n);
            b.Quad(i0, i1, i2, i3);
        }
    }
}

void BuildSphere(Builder& b, int segments) {
    std::vector<Vec4> profile;
    const int rings = std::max(3, segments / 2);
    for (int r = 0; r <= rings; ++r) {
        const float phi = -0.5f * kPi + kPi * static_cast<float>(r) / static_cast<float>(rings);
        const float c = std::cos(phi);
        const float s = std::sin(phi);
        profile.push_back({0.5f * c, 0.5f * s, c, s});
    }
    b.Revolve(profile, segments);
}

void BuildCylinder(Builder& b, int segments) {
    b.Revolve({{0.5f, -1.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f}}, segments);
    // The caps bring their own rim vertices with vertical normals, so the edge to the wall is
    // shaded sharp.
    b.Disc(0.5f, 1.0f, 1.0f, segments);
    b.Disc(0.5f, -1.0f, -1.0f, segments);
}

void BuildCapsule(Builder& b, int segments) {
    // Two half spheres of radius 0.5 joined by a straight part, 2 units tall in all.
    std::vector<Vec4> profile;
    const int half = std::max(2, segments / 4);
    for (int r = 0; r <= half; ++r) {
        const float phi =
            -0.5f * kPi + 0.5f * kPi * static_cast<float>(r) / static_cast<float>(half);
        profile.push_back(
            {0.5f * std::cos(phi), -0.5f + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)});
    }
    // Starts again at the equator instead of one step above it: the straight wall is spanned
    // between the two equator rings, at y = -0.5 and y = 0.5.
    for (int r = 0; r <= half; ++r) {
        const float phi = 0.5f * kPi * static_cast<float>(r) / static_cast<float>(half);
        profile.push_back(
            {0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)});
    }
    b.Revolve(profile, segments);
}

void BuildPlane(Builder& b) {
    const Vec3 n = kUp;
    const auto i0 = b.Vertex({-5.0f, 0.0f, -5.0f}, n);
    const auto i1 = b.Vertex({5.0f, 0.0f, -5.0f}, n);
    const auto i2 = b.Vertex({5.0f, 0.0f, 5.0f}, n);
    const auto i3 = b.Vertex({-5.0f, 0.0f, 5.0f}, n);
    b.Quad(i0, i1, i2, i3);
}

}  // namespace

MeshData BuildPrimitiveMesh(MeshKind kind, int segments) {
    segments = std::clamp(segments, 6, 64);
    MeshData mesh;
    Builder b(mesh);
    switch (kind) {
        case MeshKind::Box: BuildBox(b); break;
        case MeshKind::Sphere: BuildSphere(b, segments); break;
        case MeshKind::Cylinder: BuildCylinder(b, segments); break;
        case MeshKind::Capsule: BuildCapsule(b, segments); break;
        case MeshKind::Plane: BuildPlane(b); break;
        // BuildFigureMesh and BuildModelMesh clamp once more to 8..32, so 6 becomes 8 and 64
        // becomes 32.
        case MeshKind::Figure: return BuildFigureMesh(false, segments);
        case MeshKind::BigFigure: return BuildFigureMesh(true, segments);
        case MeshKind::Count: break;
        default: return BuildModelMesh(kind, segments);
    }
    return mesh;
}

}  // namespace hf
