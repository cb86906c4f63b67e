// The world pass: every visible Look drawn lit from the main camera, with blob shadows.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/ShapeMeshes.h"

namespace platform {

class Camera;

// Draws instanced batches, one per mesh: solids first, then the shadows on the ground, then
// see-through objects from far to near. Meshes are made on first use and kept.
class WorldRenderer {
 public:
  struct Stats {
    int objects = 0;
    int shadows = 0;
    int drawCalls = 0;
    int64_t triangles = 0;
    int particles = 0;  // world particles drawn as shapes
  };

  WorldRenderer() = default;
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  bool Init(std::string* error);
  // Clears to the camera's background (or the default sky without a camera) and draws.
  void Draw(const Camera* camera, int width, int height);
  const Stats& stats() const { return lastStats; }

  // Light arriving from this direction (pointing towards the light), with ambient.
  Vector3 lightDirection = glm::normalize(Vector3(-0.4f, 1.0f, -0.75f));

 private:
  struct Mesh {
    ShapeDetail detail;
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
    bool flat = false;  // planes and rings: drawn from both sides
  };
  struct Instance {
    Matrix4 model;
    Color color;
  };
  struct Batch {
    size_t mesh;
    size_t first;
    size_t count;
  };
  struct SeeThrough {
    float depth;
    size_t mesh;
    Instance instance;
  };

  size_t MeshIndex(const ShapeDetail& detail);
  // World particles that have a shape join the solids of their mesh.
  void AddParticles();
  void DrawBatch(const Batch& batch);

  GlProgram litProgram, shadowProgram;
  GLint litViewProjection = -1, litLight = -1, litEye = -1, litFog = -1;
  GLint shadowViewProjection = -1;
  GLuint instanceBuffer = 0;
  size_t instanceCapacity = 0;
  std::vector<Mesh> meshes;
  size_t shadowMesh = 0;
  std::vector<std::vector<Instance>> solidsByMesh;
  std::vector<Instance> shadows;
  std::vector<SeeThrough> seeThrough;
  std::vector<Instance> upload;
  std::vector<Batch> batches;
  Stats lastStats;
};

}  // namespace platform
