#pragma once

namespace engine {

/// Makes rendering usable from content: the components of scene and template files (MeshFilter,
/// MeshRenderer, Camera, Light, ParticleSystem, TextMesh) and the loaders of Resources and Addressables:
/// "Texture" from .png files, "Mesh" from .mesh.json files ({"primitive": "Cube"}, or "vertices",
/// "triangles" and optional "normals", "uv", "colors" arrays), and "Material" from .material.json files of the form
///   {"shader": "Standard", "renderQueue": 2000,
///    "colors": {"_Color": "#RRGGBB" or "#RRGGBBAA" or [r, g, b, a]}, "floats": {"_Blend": 0.5},
///    "textures": {"_MainTex": {"texture": "Textures/Road", "offset": [0, 0], "scale": [1, 1]}}}
/// (every key optional). A file that does not read gives an error naming it, and no asset.
/// Safe to call more than once; the render module calls it when it is made.
class RenderContent {
public:
    static void Register();
};

}  // namespace engine
