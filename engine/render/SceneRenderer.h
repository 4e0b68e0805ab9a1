#pragma once
#include <array>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GlProgram.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderStats.h"

namespace engine {

class Camera;
class MeshRenderer;
class TextureCache;

// Draws the 3D scene as one camera sees it. Renderers that share a mesh, a texture and a shading
// mode are drawn together in one instanced call, so a level of thousands of parts takes a few
// dozen calls. Opaque batches go first; transparent ones follow, far to near.
class SceneRenderer {
 public:
  SceneRenderer() = default;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  // Compiles the shaders and makes the instance buffer; false with a reason on failure.
  bool Init(std::string& error);
  // Draws into the bound framebuffer within `viewport` (x, y, w, h in pixels, bottom-left origin).
  void Draw(const Camera& camera, const glm::ivec4& viewport, TextureCache& textures, RenderStats& stats);

 private:
  struct GpuMesh {
    std::weak_ptr<const MeshData> source;
    unsigned vao = 0, vbo = 0, ebo = 0;
    int indexCount = 0;
    glm::vec3 center{0.0f};
    glm::vec3 halfExtent{0.0f};
    float radius = 0.0f;
  };
  struct Instance {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 uv;  // offset xy, tiling zw
  };
  struct Key {
    const GpuMesh* mesh;
    unsigned texture;
    bool unlit;
    auto operator<=>(const Key&) const = default;
  };
  struct Sorted {
    float distance;
    Key key;
    Instance instance;
  };

  GpuMesh* MeshFor(const std::shared_ptr<const MeshData>& data);
  // Frees the buffers of meshes nobody holds any more.
  void ReleaseDeadMeshes();
  void Collect(const Camera& camera, const glm::mat4& viewProj, TextureCache& textures, RenderStats& stats);
  void SetUniforms(GlProgram& program, const Camera& camera, const glm::mat4& viewProj);
  // The flattened copy of a shadow caster on the ground, if it stands above it and is near.
  void AddShadow(const GpuMesh& mesh, const glm::mat4& model, float distance);
  void DrawRun(const Key& key, size_t first, size_t count, RenderStats& stats);

  GlProgram plain_;     // surfaces without a texture, and the shadows
  GlProgram textured_;
  const GlProgram* current_ = nullptr;  // the program in use while a camera draws
  unsigned instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;
  std::map<const MeshData*, GpuMesh> meshes_;
  std::map<Key, std::vector<Sorted>> opaque_;
  std::vector<Sorted> transparent_;
  std::map<const GpuMesh*, std::vector<Instance>> shadows_;
  glm::mat4 shadowProjection_{1.0f};
  std::vector<Instance> upload_;
  std::array<glm::vec4, 6> planes_{};
};

}  // namespace engine
