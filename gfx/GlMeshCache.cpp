/*
 * Keeps GPU copies of meshes, keyed by mesh address, and refreshes them when the content changes.
 * Get hashes the mesh at most once per frame count and calls Upload when the hash differs from the
 * stored one. Collect advances that count and frees the entries whose mesh has died; the cache
 * holds meshes weakly, so it does not keep them alive.
 */
#include "gfx/GlMeshCache.h"

#include <cstddef>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "gfx/GlFunctions.h"

namespace df {
namespace {

using namespace gl;

struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

// A word-wise multiply-rotate hash: cheap enough to run over every drawn mesh each frame.
std::uint64_t HashBytes(const void* data, std::size_t bytes, std::uint64_t h) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    // Whole 8-byte words go first and the rest byte by byte: 20 bytes make two words and four
    // single bytes. The memcpy avoids an unaligned read.
    for (; i + 8 <= bytes; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        h ^= w * 0x9E3779B97F4A7C15ull;
        h = (h << 27 | h >> 37) * 0xC2B2AE3D27D4EB4Full;
    }
    for (; i < bytes; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
    return h ^ bytes;
}

template <class T>
std::uint64_t HashVector(const std::vector<T>& v, std::uint64_t h) {
    return HashBytes(v.data(), v.size() * sizeof(T), h);
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    if (!gl::HasContext()) return;
    for (auto& [key, entry] : entries_) Release(entry.gl);
}

std::uint64_t GlMeshCache::Signature(const Mesh& mesh) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    h = HashVector(mesh.vertices, h);
    h = HashVector(mesh.normals, h);
    h = HashVector(mesh.uv, h);
    h = HashVector(mesh.colors, h);
    // Adding the index to the seed makes submesh boundaries count: an empty second submesh still
    // changes the hash by adding 1.
    for (int s = 0; s < mesh.subMeshCount(); ++s)
        h = HashVector(mesh.GetTriangles(s), h + static_cast<std::uint64_t>(s));
    return h;
}

const GlMesh* GlMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->vertices.empty()) return nullptr;
    auto [it, fresh] = entries_.try_emplace(mesh.get());
    Entry& e = it->second;
    // try_emplace finds the old entry when an address is reused, so only the expired weak pointer
    // tells the two meshes apart.
    if (!fresh && e.mesh.expired()) {
        // A new mesh at the address of a dead one.
        Release(e.gl);
        fresh = true;
    }
    // A mesh edited after its first Get in a frame keeps its old buffers until Collect advances
    // the count.
    if (fresh || e.checkedFrame != frame_) {
        const std::uint64_t signature = Signature(*mesh);
        if (fresh || signature != e.signature) {
            e.mesh = mesh;
            e.signature = signature;
            Upload(*mesh, e.gl);
        }
        e.checkedFrame = frame_;
    }
    // No submeshes means Upload found nothing drawable; the entry stays, so the unchanged mesh is
    // not uploaded again.
    return e.gl.subMeshes.empty() ? nullptr : &e.gl;
}

void GlMeshCache::Collect() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            Release(it->second.gl);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlMeshCache::Upload(const Mesh& mesh, GlMesh& gl) {
    ++uploads_;
    const std::size_t n = mesh.vertices.size();
    std::vector<Vertex> vertices(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vertex& v = vertices[i];
        const Vec3& p = mesh.vertices[i];
        // Attribute arrays may be shorter than the positions; the vertices past their end get an
        // up normal, zero uv and white.
        const Vec3 nrm = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);
        const Vec2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vec2(0);
        const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
        v = {{p.x, p.y, p.z}, {nrm.x, nrm.y, nrm.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
    }
    std::vector<std::uint32_t> indices;
    gl.subMeshes.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& tris = mesh.GetTriangles(s);
        const std::size_t start = indices.size();
        // One or two leftover indices are dropped: 7 indices give two triangles.
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            if (tris[i] >= n || tris[i + 1] >= n || tris[i + 2] >= n)
                continue;  // a broken triangle is skipped, not drawn wild
            indices.insert(indices.end(), {tris[i], tris[i + 1], tris[i + 2]});
        }
        // Start and count are in indices, not bytes: submeshes of 6 and 3 give (0, 6) and (6, 3).
        // An empty one is still added, so positions match the mesh's submesh numbers.
        gl.subMeshes.emplace_back(start, indices.size() - start);
    }
    if (indices.empty()) {
        gl.subMeshes.clear();
        return;
    }
    // The names are made once and reused by later uploads; Release zeroes them, which makes this
    // run again.
    if (!gl.vao) {
        glGenVertexArrays(1, &gl.vao);
        glGenBuffers(1, &gl.vbo);
        glGenBuffers(1, &gl.ibo);
    }
    glBindVertexArray(gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_DYNAMIC_DRAW);
    // The vertex array records this binding, so it must be bound before the index buffer is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_DYNAMIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    FloatAttribute(0, 3, stride, offsetof(Vertex, position));
    FloatAttribute(1, 3, stride, offsetof(Vertex, normal));
    FloatAttribute(2, 2, stride, offsetof(Vertex, uv));
    FloatAttribute(3, 4, stride, offsetof(Vertex, color));
    // Unbound so that a later index buffer binding elsewhere does not replace the one recorded
    // here.
    glBindVertexArray(0);
}

void GlMeshCache::Release(GlMesh& gl) {
    if (gl.vao) glDeleteVertexArrays(1, &gl.vao);
    if (gl.vbo) glDeleteBuffers(1, &gl.vbo);
    if (gl.ibo) glDeleteBuffers(1, &gl.ibo);
    gl = {};
}

}  // namespace df
