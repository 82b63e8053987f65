/*
 * Stores skid marks in a fixed-size ring and turns them into one mesh of quads. Callers add marks
 * and pass the returned number back as the predecessor of the next one, which chains marks into
 * strips. Adding only sets a flag; LateUpdate then rebuilds the mesh once, however many marks the
 * frame brought. Mark numbers keep growing, and the remainder by maxMarks gives the slot.
 */
#include "race/vehicles/Skidmarks.h"

#include <algorithm>

#include "data/GlobalSettings.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

using engine::Vector3;

Skidmarks::Skidmarks() : maxMarks(GlobalSettings::SKIDMARKS_MAX_MARKS), groundOffset(GlobalSettings::SKIDMARKS_GROUND_OFFSET) {}

void Skidmarks::Awake() {
    maxMarks = GlobalSettings::SKIDMARKS_MAX_MARKS;
    groundOffset = GlobalSettings::SKIDMARKS_GROUND_OFFSET;
    numMarks = 0;
    skidmarks.assign(static_cast<size_t>(maxMarks), MarkSection{});
    // Without a mesh filter the mesh stays null, and Rebuild then fills its arrays but uploads
    // nothing.
    if (auto* filter = GetComponent<engine::MeshFilter>()) {
        if (!filter->sharedMesh()) filter->SetSharedMesh(std::make_shared<engine::Mesh>());
        mesh = filter->sharedMesh();
    }
}

int Skidmarks::AddSkidMark(const Vector3& pos, const Vector3& normal, const engine::Color& color, float width,
                           int lastIndex) {
    // Covers a call made before Awake has sized the ring, or after maxMarks was changed.
    if (skidmarks.size() != static_cast<size_t>(maxMarks)) skidmarks.resize(static_cast<size_t>(maxMarks));
    // A predecessor the ring has overwritten since would join this mark to another car's strip.
    if (!isLive(lastIndex)) lastIndex = -1;
    // Overwrites the oldest mark once the ring is full: with 512 slots, mark 600 goes into slot
    // 88.
    MarkSection& c = skidmarks[static_cast<size_t>(numMarks % maxMarks)];
    // Lifted along the surface normal, which keeps the strip from lying in the same plane as the
    // ground.
    c.pos = pos + normal * groundOffset;
    c.normal = normal;
    c.color = color;
    c.width = width;
    c.lastIndex = lastIndex;
    if (lastIndex != -1) {
        MarkSection& l = skidmarks[static_cast<size_t>(lastIndex % maxMarks)];
        // Sideways direction across the strip. Travel along +z on flat ground gives (-1,0,0), so a
        // width of 0.5 puts the edges 0.25 to either side.
        const Vector3 x = Vector3::Cross(c.pos - l.pos, normal).normalized();
        c.posl = c.pos + x * (width * 0.5f);
        c.posr = c.pos - x * (width * 0.5f);
        c.tangent = engine::Vector4(x.x, x.y, x.z, 1.0f);
        if (l.lastIndex == -1) {
            l.tangent = c.tangent;
            l.posl = c.pos + x * (width * 0.5f);
            l.posr = c.pos - x * (width * 0.5f);
        }
    }
    updated = true;
    // Returns the running number, not the slot, because only the number shows later whether the
    // mark has been overwritten.
    return numMarks++;
}

void Skidmarks::LateUpdate() {
    if (!updated) return;
    updated = false;
    Rebuild();
}

void Skidmarks::Rebuild() {
    vertices.clear();
    normals.clear();
    tangents.clear();
    colors.clear();
    uvs.clear();
    triangles.clear();
    const int count = std::min(numMarks, maxMarks);
    for (int j = 0; j < count; ++j) {
        const MarkSection& c = skidmarks[static_cast<size_t>(j)];
        // Skips strip starts and marks whose predecessor is gone. With 600 marks laid and 512
        // slots, predecessors up to 88 are refused: lower slots hold newer marks, and slot 88 is
        // the next to be reused.
        if (c.lastIndex == -1 || c.lastIndex <= numMarks - maxMarks) continue;
        const MarkSection& l = skidmarks[static_cast<size_t>(c.lastIndex % maxMarks)];
        const int s = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {l.posl, l.posr, c.posl, c.posr});
        normals.insert(normals.end(), {l.normal, l.normal, c.normal, c.normal});
        tangents.insert(tangents.end(), {l.tangent, l.tangent, c.tangent, c.tangent});
        colors.insert(colors.end(), {l.color, l.color, c.color, c.color});
        uvs.insert(uvs.end(), {uvs1, uvs2, uvs3, uvs4});
        // Two triangles share the edge from the new left corner to the old right one. For s = 4
        // they are 4,6,5 and 6,7,5, wound the same way.
        triangles.insert(triangles.end(), {s, s + 2, s + 1, s + 2, s + 3, s + 1});
    }
    if (!mesh) return;
    mesh->Clear();
    // Vertices go in before the triangles, whose indices point into them.
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetTangents(tangents);
    mesh->SetTriangles(triangles);
    mesh->SetColors(colors);
    mesh->SetUVs(uvs);
}

ENGINE_REGISTER_COMPONENT(Skidmarks) {}
