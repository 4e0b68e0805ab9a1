/*
 * Turns the UI nodes into one vertex buffer and draws it batch by batch with a single shader. Draw
 * builds the mesh first, which lays out the canvases and lets each graphic add its triangles, and
 * uploads the atlas after that, so atlas rows dirtied during the build reach the texture before
 * they are sampled. Init has to succeed before Draw, since it makes the GL objects Draw binds.
 */
#include "engine/ui/UiRenderer.h"

#include <epoxy/gl.h>

#include <cmath>

#include "engine/render/TextureCache.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {

// Window pixels map to clip space without a flip, as both have y up: on a 1920 wide screen x = 960
// gives 960 / 1920 * 2 - 1 = 0, the middle.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
uniform vec2 uUvScale;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv * uUvScale;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 frag;
void main() { frag = texture(uTex, vUv) * vColor; }
)";

}  // namespace

UiRenderer::~UiRenderer() {
  // The ids stay 0 if Init never ran or its shader failed to build, and then these deletes are
  // skipped; otherwise the GL context must still be current.
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (atlas_) glDeleteTextures(1, &atlas_);
}

bool UiRenderer::Init(std::string& error) {
  if (!program_.Build(kVertex, kFragment, error)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  // Attributes 0, 1 and 2 mirror the shader's layout locations and the fields of UiVertex, so all
  // three change together. Each pointer call also records the bound vbo_ in the vertex array.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);
  glGenTextures(1, &atlas_);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;  // the texture's storage comes with the first upload, sized to the rows in use
}

// The texture holds the atlas's top rows only, a power of two of them so that scaling the
// atlas's v coordinates (fractions of kSize) to the texture's is exact and every sample lands
// where it would in a full-size texture; a driver clears all the storage it allocates, and most
// of a full 2048 x 2048 atlas stays empty.
void UiRenderer::HoldAtlasRows(int rows) {
  if (rows <= atlasRows_) return;
  // Doubling from the current size keeps it a power of two: a first request for 600 rows goes 256,
  // 512, 1024. Storage never shrinks.
  int held = std::max(atlasRows_, kFewestAtlasRows);
  while (held < rows) held *= 2;
  atlasRows_ = std::min(held, UiAtlas::kSize);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, UiAtlas::kSize, atlasRows_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  UiAtlas::Get().MarkAllDirty();  // new storage: every row in use again
}

void UiRenderer::Build(UiMeshBuilder& out) {
  out.Clear();
  for (const UiNode& n : UiLayout::Update()) {
    if (!n.graphic) continue;
    // Set for every node, so no graphic inherits the clip of the one before. The texture does
    // carry over until something sets another.
    out.SetClip(n.clipped, n.clip);
    n.graphic->Populate(out, n);
  }
}

void UiRenderer::UploadAtlas() {
  UiAtlas& a = UiAtlas::Get();
  // Must come before the dirty check: growing discards the texture's contents and marks all rows
  // dirty, which an earlier check would miss.
  HoldAtlasRows(a.rowsInUse());
  if (a.dirtyBegin() >= a.dirtyEnd()) return;
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, a.dirtyBegin(), UiAtlas::kSize, a.dirtyEnd() - a.dirtyBegin(), GL_RGBA, GL_UNSIGNED_BYTE,
                  a.image().at(0, a.dirtyBegin()));
  a.MarkUploaded();
}

void UiRenderer::Draw(int width, int height, TextureCache& textures, RenderStats& stats) {
  Build(mesh_);
  // Dirty atlas rows are not lost by leaving here; they wait for the next frame that has vertices.
  if (mesh_.vertices().empty()) return;
  UploadAtlas();
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha uses ONE as its source factor so coverage accumulates: 0.5 over an opaque pixel stays
  // 0.5 + 1 * 0.5 = 1, where SRC_ALPHA would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  glUniform2f(program_.Uniform("uScreen"), float(width), float(height));
  glUniform1i(program_.Uniform("uTex"), 0);
  const int uvScale = program_.Uniform("uUvScale");
  // Read after UploadAtlas, which may have changed atlasRows_. With 512 of 2048 rows held the
  // factor is 4, so v = 0.125 (row 256) becomes 0.5, again row 256.
  const float atlasV = float(UiAtlas::kSize) / float(atlasRows_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  size_t bytes = mesh_.vertices().size() * sizeof(UiVertex);
  if (bytes > capacity_) capacity_ = bytes * 2;
  // Passing null each frame lets the driver hand out fresh storage instead of waiting for draws
  // that still read the old one.
  glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, mesh_.vertices().data());
  glActiveTexture(GL_TEXTURE0);
  for (const UiBatch& b : mesh_.batches()) {
    if (b.count == 0) continue;
    unsigned tex = atlas_;
    if (!b.texture.empty()) {
      const GlTexture* t = textures.Get(b.texture);
      // When the cache returns null, the batch is still drawn, with the white texture in its
      // place.
      tex = t ? t->id : textures.white().id;
    }
    glBindTexture(GL_TEXTURE_2D, tex);
    glUniform2f(uvScale, 1.0f, tex == atlas_ ? atlasV : 1.0f);
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(int(std::floor(b.clip.min.x)), int(std::floor(b.clip.min.y)), int(std::ceil(b.clip.size.x)), int(std::ceil(b.clip.size.y)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
    ++stats.drawCalls;
    ++stats.uiDrawCalls;
  }
  // A scissor left on would also cut later draws and clears.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace engine
