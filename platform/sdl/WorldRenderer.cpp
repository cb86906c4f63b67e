// World drawing: instanced lit meshes, blob shadows and see-through objects.
#include "platform/sdl/WorldRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Look.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/sdl/WorldShaders.h"

namespace platform {
namespace {

constexpr GLsizei kInstanceStride = sizeof(Matrix4) + sizeof(Color);
static_assert(kInstanceStride == 80, "instances are 16 + 4 floats");

bool IsFlat(ShapeKind kind) { return kind == ShapeKind::Plane || kind == ShapeKind::Ring; }

}  // namespace

WorldRenderer::~WorldRenderer() {
  for (Mesh& mesh : meshes) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
  }
  if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
}

bool WorldRenderer::Init(std::string* error) {
  if (!litProgram.Build(WorldShaders::Vertex(WorldShaders::kLitVertex, true).c_str(),
                        WorldShaders::Fragment(WorldShaders::kLitFragment, true).c_str(), error))
    return false;
  if (!frontProgram.Build(WorldShaders::Vertex(WorldShaders::kLitVertex, false).c_str(),
                          WorldShaders::Fragment(WorldShaders::kLitFragment, false).c_str(), error))
    return false;
  if (!shadowProgram.Build(WorldShaders::Vertex(WorldShaders::kShadowVertex).c_str(),
                           WorldShaders::Fragment(WorldShaders::kShadowFragment).c_str(), error))
    return false;
  litViewProjection = litProgram.Uniform("uViewProjection");
  litLight = litProgram.Uniform("uLightDirection");
  litEye = litProgram.Uniform("uEye");
  litFog = litProgram.Uniform("uFog");
  frontViewProjection = frontProgram.Uniform("uViewProjection");
  frontLight = frontProgram.Uniform("uLightDirection");
  frontEye = frontProgram.Uniform("uEye");
  frontFog = frontProgram.Uniform("uFog");
  shadowViewProjection = shadowProgram.Uniform("uViewProjection");
  glGenBuffers(1, &instanceBuffer);
  shadowMesh = MeshIndex(ShapeDetail::Of(ShapeKind::Ring, 20, 0, 0));
  return true;
}

size_t WorldRenderer::MeshIndex(const ShapeDetail& detail) {
  for (size_t i = 0; i < meshes.size(); ++i) {
    if (meshes[i].detail == detail) return i;
  }
  const MeshData data = BuildShapeMesh(detail);
  Mesh mesh;
  mesh.detail = detail;
  mesh.flat = IsFlat(detail.kind);
  mesh.indexCount = static_cast<GLsizei>(data.indices.size());
  if (!data.vertices.empty()) {
    Vector3 low = data.vertices[0].position, high = low;
    for (const MeshVertex& vertex : data.vertices) {
      low = glm::min(low, vertex.position);
      high = glm::max(high, vertex.position);
    }
    mesh.boundsCentre = (low + high) * 0.5f;
    mesh.boundsHalf = (high - low) * 0.5f;
  }
  glGenVertexArrays(1, &mesh.vao);
  glGenBuffers(1, &mesh.vertexBuffer);
  glGenBuffers(1, &mesh.indexBuffer);
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  for (GLuint i = 2; i <= 6; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);
  meshes.push_back(mesh);
  solidsByMesh.resize(meshes.size());
  solidSeenByMesh.resize(meshes.size());
  return meshes.size() - 1;
}

void WorldRenderer::DrawBatch(const Batch& batch) {
  const Mesh& mesh = meshes[batch.mesh];
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // GL 3.3 has no base instance, so the instance attributes are pointed at the batch instead.
  const size_t offset = batch.first * kInstanceStride;
  for (GLuint i = 0; i < 5; ++i) {
    glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          reinterpret_cast<void*>(offset + i * sizeof(Vector4)));
  }
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
}

void WorldRenderer::AddParticles() {
  for (const ParticleSystem* system : ParticleSystem::All()) {
    if (system->uiSpace || system->mesh == ShapeKind::Count || system->particleCount() == 0) continue;
    const GameObject* owner = system->gameObject();
    if (!owner || !owner->activeInHierarchy()) continue;
    const size_t mesh = MeshIndex(ShapeDetail::Of(system->mesh, 0, 0, 0));
    if (mesh >= solidsByMesh.size()) {
      solidsByMesh.resize(mesh + 1);
      solidSeenByMesh.resize(mesh + 1);
    }
    for (const Particle& particle : system->GetParticles()) {
      // Shrinks away in its last fifth of a second instead of popping out.
      const float size = particle.size * std::clamp(particle.remainingLifetime / 0.2f, 0.0f, 1.0f);
      if (size <= 0.001f) continue;
      Matrix4 model = glm::translate(Matrix4(1.0f), system->WorldPosition(particle));
      model = glm::rotate(model, glm::radians(particle.rotation), glm::normalize(Vector3(0.3f, 1.0f, 0.2f)));
      model = glm::scale(model, Vector3(size));
      const bool seen = InView(meshes[mesh], model);
      if (seen) {
        lastStats.particles += 1;
      } else {
        lastStats.culled += 1;
        if (!InView(meshes[mesh], model, nearPlanes)) continue;
      }
      solidsByMesh[mesh].push_back({model, Color(particle.color.r, particle.color.g, particle.color.b, 1)});
      solidSeenByMesh[mesh].push_back(seen);
    }
  }
}

bool WorldRenderer::InView(const Mesh& mesh, const Matrix4& model, const Vector4* planes) const {
  if (!cullOutsideView) return true;
  // The mesh's box carried into the world as a box along the world's axes: its centre, and
  // half-sizes from the absolute values of the model's axes.
  const Vector3 centre = Vector3(model * Vector4(mesh.boundsCentre, 1.0f));
  const Vector3 half = glm::abs(Vector3(model[0])) * mesh.boundsHalf.x +
                       glm::abs(Vector3(model[1])) * mesh.boundsHalf.y +
                       glm::abs(Vector3(model[2])) * mesh.boundsHalf.z;
  for (int i = 0; i < 6; ++i) {
    const Vector4& plane = planes ? planes[i] : viewPlanes[i];
    const Vector3 normal(plane);
    if (glm::dot(normal, centre) + plane.w < -glm::dot(glm::abs(normal), half)) return false;
  }
  return true;
}

bool WorldRenderer::ScreenBox(const Mesh& mesh, const Matrix4& model, ChangedArea::Box& box) const {
  const Matrix4 toClip = view.viewProjection * model;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
    const Vector4 clip = toClip * Vector4(mesh.boundsCentre + sign * mesh.boundsHalf, 1.0f);
    if (clip.w < 1e-3f) return false;
    const float x = (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(view.width);
    const float y = (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(view.height);
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  box = ChangedArea::Box{x0, y0, x1, y1};
  return true;
}

bool WorldRenderer::InstanceBox(const Mesh& mesh, size_t i, bool before, ChangedArea::Box& box) const {
  KnownBox& known = (before ? previousBoxes : boxes)[i];
  if (known.state == KnownBox::kUnknown) {
    known.state = ScreenBox(mesh, (before ? previousUpload : upload)[i].model, known.box) ? KnownBox::kOnScreen
                                                                                          : KnownBox::kBehindEye;
  }
  box = known.box;
  return known.state == KnownBox::kOnScreen;
}

void WorldRenderer::AddChanges(ChangedArea& area, const std::vector<ChangedArea::Box>& hidden) const {
  const auto unseen = [&hidden](const ChangedArea::Box& box) {
    return std::any_of(hidden.begin(), hidden.end(), [&box](const ChangedArea::Box& cover) {
      return box.x0 >= cover.x0 && box.y0 >= cover.y0 && box.x1 <= cover.x1 && box.y1 <= cover.y1;
    });
  };
  if (!previousView.valid || !(view == previousView) || batches.size() != previousBatches.size()) {
    area.AddAll();
    return;
  }
  for (size_t b = 0; b < batches.size(); ++b) {
    const Batch& batch = batches[b];
    const Batch& before = previousBatches[b];
    if (batch.mesh != before.mesh || batch.first != before.first || batch.count != before.count) {
      area.AddAll();
      return;
    }
  }
  for (const Batch& batch : batches) {
    const Mesh& mesh = meshes[batch.mesh];
    for (size_t i = batch.first; i < batch.first + batch.count; ++i) {
      if (std::memcmp(&upload[i], &previousUpload[i], sizeof(Instance)) == 0) {
        // The same mesh and matrix under the same view: the same screen box, if it was worked out.
        if (boxes[i].state == KnownBox::kUnknown) boxes[i] = previousBoxes[i];
        continue;
      }
      // Only what was seen, before or after, touches the screen: an object swaying in and out
      // at the edge of the view changes its own box, not the whole screen.
      ChangedArea::Box box;
      for (const bool before : {false, true}) {
        if (!(before ? previousSeen : seen)[i]) continue;
        if (!InstanceBox(mesh, i, before, box)) {
          area.AddAll();
          return;
        }
        if (!unseen(box)) area.Add(box.x0, box.y0, box.x1, box.y1);
      }
    }
  }
}

bool WorldRenderer::LookMemo::Holds(const Look& with, uint64_t version, uint64_t viewMade, float withAlpha) const {
  return matrixVersion == version && view == viewMade && std::memcmp(&alpha, &withAlpha, sizeof(float)) == 0 &&
         shape == with.shape && segments == with.segments &&
         std::memcmp(&innerRadius, &with.innerRadius, sizeof(float)) == 0 &&
         std::memcmp(&cornerRadius, &with.cornerRadius, sizeof(float)) == 0 && castShadow == with.castShadow;
}

void WorldRenderer::Remember(LookMemo& memo, const Look& look, const Matrix4& model, float alpha) {
  memo.matrixVersion = look.transform().WorldMatrixVersion();
  memo.view = viewStamp;
  memo.alpha = alpha;
  memo.shape = look.shape;
  memo.segments = look.segments;
  memo.innerRadius = look.innerRadius;
  memo.cornerRadius = look.cornerRadius;
  memo.castShadow = look.castShadow;
  memo.marks = 0;
  const float sx = glm::dot(Vector3(model[0]), Vector3(model[0]));
  const float sy = glm::dot(Vector3(model[1]), Vector3(model[1]));
  const float sz = glm::dot(Vector3(model[2]), Vector3(model[2]));
  if (sx < 1e-12f || sy < 1e-12f || sz < 1e-12f) {
    memo.marks = LookMemo::kNoSize;
    return;
  }
  memo.mesh = MeshIndex(ShapeDetail::Of(look.shape, look.segments, look.innerRadius, look.cornerRadius));
  const bool inView = InView(meshes[memo.mesh], model);
  if (inView) memo.marks |= LookMemo::kSeen;
  if (inView || InView(meshes[memo.mesh], model, nearPlanes)) memo.marks |= LookMemo::kKept;

  if (!look.castShadow || IsFlat(look.shape)) return;
  const Vector3 centre(model[3]);
  const float halfHeight = std::sqrt(sy) * (look.shape == ShapeKind::Capsule ? 1.0f : 0.5f);
  const float above = centre.y - halfHeight;
  if (centre.y + halfHeight < 0) return;
  const float footprint = std::max(std::sqrt(sx), std::sqrt(sz));
  // Higher objects throw fainter, wider shadows.
  const float lift = std::clamp(above / 4.0f, 0.0f, 1.0f);
  const float diameter = footprint * (1.25f + 0.5f * lift);
  Matrix4 disc = glm::translate(Matrix4(1.0f), Vector3(centre.x, 0.03f, centre.z));
  disc = glm::scale(disc, Vector3(diameter, 1.0f, diameter));
  memo.marks |= LookMemo::kShadowTested;
  const bool shadowInView = InView(meshes[shadowMesh], disc);
  if (shadowInView) memo.marks |= LookMemo::kShadowSeen;
  if (!shadowInView && !InView(meshes[shadowMesh], disc, nearPlanes)) return;
  memo.marks |= LookMemo::kShadowKept;
  memo.shadow = {disc, Color(0.05f, 0.12f, 0.02f, 0.42f * alpha * (1.0f - 0.7f * lift))};
}

void WorldRenderer::Prepare(const Camera* camera, int width, int height) {
  lastStats = Stats{};
  submitted = false;
  // What was prepared last becomes the frame to compare with; the lists keep their storage.
  previousView = view;
  previousUpload.swap(upload);
  previousSeen.swap(seen);
  previousBatches.swap(batches);
  previousBoxes.swap(boxes);
  upload.clear();
  seen.clear();
  batches.clear();
  boxes.clear();
  solidBatches = shadowBatches = 0;
  view = View{};
  view.valid = true;
  view.hasCamera = camera != nullptr;
  view.sky = camera ? camera->backgroundColor : Color::FromHex(0xBFE6FF);
  view.width = width;
  view.height = height;
  view.light = lightDirection;
  if (!camera) return;

  view.viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
  view.eye = camera->transform().position();
  const Vector3 eye = view.eye;
  const Vector3 forward = camera->transform().forward();
  // The six planes of the view (left, right, bottom, top, near, far) from the rows of the
  // view-projection; a point is seen where all six are >= 0.
  const Matrix4 rows = glm::transpose(view.viewProjection);
  for (int i = 0; i < 3; ++i) {
    viewPlanes[i * 2] = rows[3] + rows[i];
    viewPlanes[i * 2 + 1] = rows[3] - rows[i];
    // Half as wide again on each side; the same near and far.
    const float widen = i < 2 ? 1.5f : 1.0f;
    nearPlanes[i * 2] = rows[3] * widen + rows[i];
    nearPlanes[i * 2 + 1] = rows[3] * widen - rows[i];
  }

  for (auto& list : solidsByMesh) list.clear();
  for (auto& list : solidSeenByMesh) list.clear();
  shadows.clear();
  shadowSeen.clear();
  seeThrough.clear();
  // A look's view tests are kept while the view is the one they were made in.
  if (!(previousView.hasCamera && previousView.viewProjection == view.viewProjection)) viewStamp += 1;
  // Nothing moves while the frame is built: parents shared by many looks are worked out once.
  const uint64_t pass = Transform::NewPass();
  const std::vector<Look*>& looks = Look::All();
  const std::vector<uint8_t>& shown = Look::ShownMarks();
  memos.resize(looks.size());
  for (size_t index = 0; index < looks.size(); ++index) {
    // Looks and transforms lie apart on the heap: ask for the ones a few steps ahead now, so
    // their loads overlap with this one's work instead of each waiting in turn.
    if (index + 8 < looks.size()) __builtin_prefetch(looks[index + 8]);
    if (index + 4 < looks.size() && shown[index + 4]) __builtin_prefetch(&looks[index + 4]->transform());
    if (!shown[index]) continue;
    const Look* look = looks[index];
    const float alpha = look->color.a * look->opacity;
    if (alpha <= 0.001f) continue;
    const Transform& transform = look->transform();
    const Matrix4& model = transform.WorldMatrixInPass(pass);
    LookMemo& memo = memos[index];
    if (!memo.Holds(*look, transform.WorldMatrixVersion(), viewStamp, alpha)) Remember(memo, *look, model, alpha);
    const uint8_t marks = memo.marks;
    if (marks & LookMemo::kNoSize) continue;
    // Objects just outside the view stay in the frame, to compare frames by, but are not sent;
    // those far outside are left out.
    const bool inView = marks & LookMemo::kSeen;
    if (marks & LookMemo::kKept) {
      const Instance instance{model, Color(look->color.r, look->color.g, look->color.b, alpha)};
      if (alpha < 0.999f) {
        seeThrough.push_back({glm::dot(Vector3(model[3]) - eye, forward), memo.mesh, instance, inView});
      } else {
        solidsByMesh[memo.mesh].push_back(instance);
        solidSeenByMesh[memo.mesh].push_back(inView);
      }
    }
    if (inView) {
      lastStats.objects += 1;
    } else {
      lastStats.culled += 1;
    }
    if (marks & LookMemo::kShadowTested) {
      const bool shadowInView = marks & LookMemo::kShadowSeen;
      if (!shadowInView) lastStats.culled += 1;
      if (marks & LookMemo::kShadowKept) {
        shadows.push_back(memo.shadow);
        shadowSeen.push_back(shadowInView);
      }
    }
  }

  AddParticles();

  // One upload per frame: solids by mesh, then shadows, then see-through objects. Flat solids
  // come before closed ones, so the frame switches program and face culling once between them:
  // each switch costs the software rasteriser far more than a draw of a few hundred triangles.
  for (const bool flat : {true, false}) {
    for (size_t m = 0; m < solidsByMesh.size(); ++m) {
      if (solidsByMesh[m].empty() || meshes[m].flat != flat) continue;
      batches.push_back({m, upload.size(), solidsByMesh[m].size()});
      upload.insert(upload.end(), solidsByMesh[m].begin(), solidsByMesh[m].end());
      seen.insert(seen.end(), solidSeenByMesh[m].begin(), solidSeenByMesh[m].end());
    }
  }
  solidBatches = batches.size();
  if (!shadows.empty()) {
    batches.push_back({shadowMesh, upload.size(), shadows.size()});
    upload.insert(upload.end(), shadows.begin(), shadows.end());
    seen.insert(seen.end(), shadowSeen.begin(), shadowSeen.end());
  }
  shadowBatches = batches.size();
  std::sort(seeThrough.begin(), seeThrough.end(),
            [](const SeeThrough& a, const SeeThrough& b) { return a.depth > b.depth; });
  for (const SeeThrough& item : seeThrough) {
    if (batches.size() > shadowBatches && batches.back().mesh == item.mesh) {
      batches.back().count += 1;
    } else {
      batches.push_back({item.mesh, upload.size(), 1});
    }
    upload.push_back(item.instance);
    seen.push_back(item.seen);
  }
  for (const uint8_t inView : shadowSeen) lastStats.shadows += inView;
  for (const Batch& batch : batches) {
    const int64_t sent = std::count(seen.begin() + static_cast<std::ptrdiff_t>(batch.first),
                                    seen.begin() + static_cast<std::ptrdiff_t>(batch.first + batch.count), 1);
    if (sent == 0) continue;
    lastStats.drawCalls += 1;
    lastStats.triangles += static_cast<int64_t>(meshes[batch.mesh].indexCount / 3) * sent;
  }
  boxes.resize(upload.size());
}

void WorldRenderer::KeepParts(const PixelBox* parts, int partCount) {
  partUpload.clear();
  partRuns.assign(batches.size() * static_cast<size_t>(partCount), Run{});
  for (int p = 0; p < partCount; ++p) {
    const PixelBox* part = parts ? &parts[p] : nullptr;
    // A pixel beyond the box for the rasteriser's rounding at its edge.
    const float left = part ? static_cast<float>(part->x) - 1 : 0;
    const float bottom = part ? static_cast<float>(part->y) - 1 : 0;
    const float right = part ? static_cast<float>(part->x + part->width) + 1 : 0;
    const float top = part ? static_cast<float>(part->y + part->height) + 1 : 0;
    for (size_t b = 0; b < batches.size(); ++b) {
      const Batch& batch = batches[b];
      const Mesh& mesh = meshes[batch.mesh];
      const size_t first = partUpload.size();
      for (size_t i = batch.first; i < batch.first + batch.count; ++i) {
        if (!seen[i]) continue;
        ChangedArea::Box box;
        // An instance reaching behind the eye has no screen box and is always sent.
        if (part && InstanceBox(mesh, i, false, box) &&
            (box.x1 < left || box.x0 > right || box.y1 < bottom || box.y0 > top)) {
          lastStats.outsidePart += 1;
          continue;
        }
        partUpload.push_back(upload[i]);
      }
      partRuns[b * static_cast<size_t>(partCount) + static_cast<size_t>(p)] = Run{first, partUpload.size() - first};
    }
  }
}

void WorldRenderer::Submit(const PixelBox* parts, int partCount, bool clearOnly) {
  // A whole frame is sent once; parts as often as the caller draws them.
  if (submitted) return;
  const bool whole = parts == nullptr || partCount <= 0;
  if (whole) {
    submitted = true;
    parts = nullptr;
    partCount = 1;
  }
  const Color& sky = view.sky;
  const Matrix4& viewProjection = view.viewProjection;
  // Parts are drawn inside their own scissor rectangles, the whole frame inside the caller's.
  int scissorPart = -1;
  const auto into = [&](int p) {
    if (whole || p == scissorPart) return;
    glScissor(parts[p].x, parts[p].y, parts[p].width, parts[p].height);
    scissorPart = p;
  };
  glViewport(0, 0, view.width, view.height);
  glClearColor(sky.r, sky.g, sky.b, 1.0f);
  glDepthMask(GL_TRUE);
  for (int p = 0; p < partCount; ++p) {
    into(p);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (clearOnly || !view.hasCamera || upload.empty()) return;
  // What the view sees, and with parts only what reaches into them, in the same order.
  KeepParts(parts, partCount);
  if (partUpload.empty()) return;
  const size_t stride = static_cast<size_t>(partCount);
  const auto sentIn = [&](size_t b) {
    for (size_t p = 0; p < stride; ++p) {
      if (partRuns[b * stride + p].count > 0) return true;
    }
    return false;
  };

  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const size_t bytes = partUpload.size() * sizeof(Instance);
  if (bytes > instanceCapacity) instanceCapacity = bytes * 2;
  // Orphaning lets the driver hand out fresh storage instead of waiting for the last frame.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), partUpload.data());

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Flat shapes are seen from both sides; closed ones cull their back faces.
  glDisable(GL_CULL_FACE);
  // The world is left-handed, so outward faces wind clockwise on the screen.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  frontProgram.Use();
  glUniformMatrix4fv(frontViewProjection, 1, GL_FALSE, &viewProjection[0][0]);
  glUniform3fv(frontLight, 1, &view.light[0]);
  glUniform3fv(frontEye, 1, &view.eye[0]);
  glUniform4f(frontFog, sky.r, sky.g, sky.b, 1.0f);
  litProgram.Use();
  glUniformMatrix4fv(litViewProjection, 1, GL_FALSE, &viewProjection[0][0]);
  glUniform3fv(litLight, 1, &view.light[0]);
  glUniform3fv(litEye, 1, &view.eye[0]);
  glUniform4f(litFog, sky.r, sky.g, sky.b, 1.0f);
  // Culling is switched only when it changes: the software rasteriser pays for every switch.
  bool culling = false;
  const auto cullBackFaces = [&](bool on) {
    if (on == culling) return;
    if (on) {
      glEnable(GL_CULL_FACE);
    } else {
      glDisable(GL_CULL_FACE);
    }
    culling = on;
  };
  // A batch goes into every part before the next batch, so programs and state are switched once
  // a batch, not once a part. Each pixel lies in one part and sees the batches in their order.
  const auto drawIntoParts = [&](size_t b) {
    for (size_t p = 0; p < stride; ++p) {
      const Run& run = partRuns[b * stride + p];
      if (run.count == 0) continue;
      into(static_cast<int>(p));
      DrawBatch(Batch{batches[b].mesh, run.first, run.count});
    }
  };
  bool twoSided = true;
  // Flat shapes light both sides, closed ones their front.
  const auto drawLit = [&](size_t b) {
    if (!sentIn(b)) return;
    const bool flat = meshes[batches[b].mesh].flat;
    if (flat != twoSided) (flat ? litProgram : frontProgram).Use();
    twoSided = flat;
    cullBackFaces(!flat);
    drawIntoParts(b);
  };
  for (size_t b = 0; b < solidBatches; ++b) drawLit(b);

  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  if (shadowBatches > solidBatches && sentIn(solidBatches)) {
    // The shadow disc is flat.
    cullBackFaces(false);
    shadowProgram.Use();
    glUniformMatrix4fv(shadowViewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -1.0f);
    drawIntoParts(solidBatches);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  bool seeThroughSent = false;
  for (size_t b = shadowBatches; b < batches.size() && !seeThroughSent; ++b) seeThroughSent = sentIn(b);
  if (seeThroughSent) {
    litProgram.Use();
    twoSided = true;
    for (size_t b = shadowBatches; b < batches.size(); ++b) drawLit(b);
  }
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace platform
