// The world pass: every visible Look drawn lit from the main camera, with blob shadows.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "platform/Look.h"
#include "platform/Math.h"
#include "platform/sdl/ChangedArea.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/ShapeMeshes.h"

namespace platform {

class Camera;

// Draws instanced batches, one per mesh: solids first, then the shadows on the ground, then
// see-through objects from far to near. Meshes are made on first use and kept. Objects and
// shadows wholly outside the camera's view are left out. A frame is prepared on the CPU first
// and sent to GL after, so the caller can learn what changed since the last prepared frame and
// draw only that part of the screen again (or nothing).
class WorldRenderer {
 public:
  struct Stats {
    int objects = 0;
    int shadows = 0;
    int culled = 0;  // looks and shadows outside the view, not sent
    int drawCalls = 0;
    int64_t triangles = 0;
    int particles = 0;    // world particles drawn as shapes
    int outsidePart = 0;  // instances left out of a partial frame, outside the part drawn
  };

  WorldRenderer() = default;
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  bool Init(std::string* error);
  // Clears to the camera's background (or the default sky without a camera) and draws.
  void Draw(const Camera* camera, int width, int height) {
    Prepare(camera, width, height);
    Submit();
  }
  // Collects what the camera sees into this frame's instance list; draws nothing yet.
  void Prepare(const Camera* camera, int width, int height);
  // Sends the prepared frame to GL: whole, once per Prepare (later calls do nothing), inside the
  // scissor rectangle the caller set, if any; or into each of `parts`, as often as the caller
  // draws them. A part is cleared and drawn inside its own scissor rectangle, with only the
  // objects whose screen box meets it. Each batch goes into every part before the next batch, so
  // the parts must not overlap. `clearOnly`: the world is hidden under the interface; only the
  // clear is done.
  void Submit(const PixelBox* parts = nullptr, int partCount = 0, bool clearOnly = false);
  // Adds where the prepared frame can differ from the one prepared before it: the screen boxes
  // of every instance that moved, appeared or changed colour, before and after; the whole
  // screen when the camera, the light, the size or the batches changed. A change whose box lies
  // wholly inside one of `hidden` (under an opaque part of the interface) cannot be seen and is
  // left out.
  void AddChanges(ChangedArea& area, const std::vector<ChangedArea::Box>& hidden = {}) const;
  const Stats& stats() const { return lastStats; }

  // Off: every object is sent, seen or not (benchmarks measure what leaving them out saves).
  bool cullOutsideView = true;
  // Light arriving from this direction (pointing towards the light), with ambient.
  Vector3 lightDirection = glm::normalize(Vector3(-0.4f, 1.0f, -0.75f));

 private:
  struct Mesh {
    ShapeDetail detail;
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
    bool flat = false;                       // planes and rings: drawn from both sides
    Vector3 boundsCentre{0}, boundsHalf{0};  // the unit mesh's box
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
    bool seen;
  };

  // What a look put into the frame: its mesh, whether it and its shadow are kept (in the view or
  // near it) and seen, and its shadow's disc. Kept from frame to frame, by the look's place in
  // Look::All(), while the world matrix (by its version, unique among all transforms), the shape,
  // the alpha, the shadow setting and the view are those it was worked out from: an unchanged
  // look costs a comparison instead of its view tests and its shadow.
  struct LookMemo {
    enum : uint8_t { kNoSize = 1, kKept = 2, kSeen = 4, kShadowTested = 8, kShadowKept = 16, kShadowSeen = 32 };
    uint64_t matrixVersion = 0;  // 0: nothing kept
    uint64_t view = 0;
    float alpha = 0;  // the colour's alpha times the opacity
    ShapeKind shape = ShapeKind::Box;
    int segments = 0;
    float innerRadius = 0, cornerRadius = 0;
    bool castShadow = false;
    size_t mesh = 0;
    uint8_t marks = 0;
    Instance shadow;
    bool Holds(const Look& look, uint64_t matrixVersion, uint64_t view, float alpha) const;
  };

  size_t MeshIndex(const ShapeDetail& detail);
  // Works out what the look puts into this frame.
  void Remember(LookMemo& memo, const Look& look, const Matrix4& model, float alpha);
  // World particles that have a shape join the solids of their mesh.
  void AddParticles();
  void DrawBatch(const Batch& batch);
  // Keeps in partUpload the instances in view, and with parts those whose screen box meets each
  // part, part after part; partRuns tells where each batch's instances for each part lie.
  void KeepParts(const PixelBox* parts, int partCount);
  // False when the mesh's box under `model` lies wholly outside one plane of the view (or of `planes`).
  bool InView(const Mesh& mesh, const Matrix4& model, const Vector4* planes = nullptr) const;
  // The screen box of the mesh under `model`, in pixels; false when it reaches behind the eye.
  bool ScreenBox(const Mesh& mesh, const Matrix4& model, ChangedArea::Box& box) const;
  // The screen box of instance i of this frame's list (or of the frame before), worked out once a
  // frame: the comparison and every part drawn ask for the same boxes.
  bool InstanceBox(const Mesh& mesh, size_t i, bool before, ChangedArea::Box& box) const;

  GlProgram litProgram, frontProgram, shadowProgram;  // lit: both sides; front: front faces only
  GLint litViewProjection = -1, litLight = -1, litEye = -1, litFog = -1;
  GLint frontViewProjection = -1, frontLight = -1, frontEye = -1, frontFog = -1;
  GLint shadowViewProjection = -1;
  GLuint instanceBuffer = 0;
  size_t instanceCapacity = 0;
  std::vector<Mesh> meshes;
  size_t shadowMesh = 0;
  std::vector<std::vector<Instance>> solidsByMesh;
  std::vector<std::vector<uint8_t>> solidSeenByMesh;  // 1: in the view
  std::vector<Instance> shadows;
  std::vector<uint8_t> shadowSeen;
  std::vector<SeeThrough> seeThrough;
  // Every instance of the frame, in view or not, and which are in view.
  std::vector<Instance> upload;
  std::vector<uint8_t> seen;
  std::vector<Batch> batches;
  // What is sent to GL: the instances in view, or of them those reaching into the parts drawn.
  // partRuns[batch * partCount + part]: where that batch's instances for that part lie in it.
  struct Run {
    size_t first = 0, count = 0;
  };
  std::vector<Instance> partUpload;
  std::vector<Run> partRuns;
  // Screen boxes of the instances, this frame's and the frame before's, as far as asked for.
  struct KnownBox {
    ChangedArea::Box box;
    enum : uint8_t { kUnknown, kOnScreen, kBehindEye } state = kUnknown;
  };
  mutable std::vector<KnownBox> boxes, previousBoxes;
  // The frame prepared before, to tell what changed.
  std::vector<Instance> previousUpload;
  std::vector<uint8_t> previousSeen;
  std::vector<Batch> previousBatches;
  // The prepared frame's settings, kept for Submit; and the previous frame's.
  struct View {
    Matrix4 viewProjection{1.0f};
    Vector3 eye{0};
    Vector3 light{0};
    Color sky;
    int width = 1, height = 1;
    bool hasCamera = false;
    bool valid = false;
    bool operator==(const View&) const = default;
  };
  View view, previousView;
  std::vector<LookMemo> memos;
  uint64_t viewStamp = 0;  // a new number each time the view changes
  Vector4 viewPlanes[6];
  Vector4 nearPlanes[6];  // the view widened, where objects may come into it from
  bool submitted = true;
  size_t solidBatches = 0, shadowBatches = 0;
  Stats lastStats;
};

}  // namespace platform
