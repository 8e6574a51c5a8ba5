/*
 * Draws a frame in two steps: the 3D scene at the Render phase, then the recorded 2D painting over
 * it at FrameEnd. DrawScene picks a frame buffer, draws the main view and the insets into it, and
 * brings the result to the window if it was drawn elsewhere. Within a view, opaque meshes come
 * first, then blended ones, then effects, so the later ones are tested against finished depth.
 * stats_ is more than a report: BindSceneTarget stores the scene's size there, and DrawView and
 * PresentSceneTarget read it back. GL state carries over from step to step, so the order of calls
 * matters.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <map>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/EffectGeometry.h"
#include "engine/render/GlMeshCache.h"
#include "engine/render/GlProgram.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shaders.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// The slot lives outside any Renderer object, so a source can be set before a renderer exists and
// outlasts it. It starts empty, and calling an empty std::function throws, so ViewFor tests it
// first.
ViewSource& Source() {
    static ViewSource source;
    return source;
}

// Same arrangement as Source(): empty until set, and tested by InsetsFor before the call.
InsetSource& Insets() {
    static InsetSource source;
    return source;
}

// The lights in the order a mesh picks them: the fewest layers first, scene order among equals.
std::vector<DirectionalLight*> LightsByReach() {
    std::vector<DirectionalLight*> lights;
    for (DirectionalLight* light : FindObjectsOfType<DirectionalLight>())
        if (light->isActiveAndEnabled()) lights.push_back(light);
    // A light for one layer must come before one for all 32, or LightFor would stop at the general
    // light and never reach the special one. The sort is stable so that lights of equal reach keep
    // their order and a mesh does not flip between them.
    std::stable_sort(lights.begin(), lights.end(), [](const DirectionalLight* a, const DirectionalLight* b) {
        return std::popcount(a->cullingMask) < std::popcount(b->cullingMask);
    });
    return lights;
}

// The first match wins, which is right only for a list from LightsByReach. With masks of layer 3
// alone and of all layers, a mesh on layer 3 gets the first light and one on layer 5 the second.
// Null means that no light covers the layer, and DrawMeshes then uses fixed colours.
const DirectionalLight* LightFor(const std::vector<DirectionalLight*>& lights, int layer) {
    for (const DirectionalLight* light : lights)
        if (MaskHoldsLayer(light->cullingMask, layer)) return light;
    return nullptr;
}

bool Shown(const RenderView& view, const Component& c) { return view.Shows(c.gameObject()->layer()); }

// The sky behind the scene. Fog brought nearer by the quality setting also fills the sky, so the
// far end of the map dissolves into it instead of standing against another colour.
glm::vec3 BackgroundColour() {
    const RenderSettings& s = RenderSettings::Current();
    // With fog on and fogDistance 0.5 this is the fog colour; at 1 or above, or with fog off, it
    // is the clear colour. DrawMeshes compares against this same function to decide whether fogged
    // meshes can be skipped, so the two must not drift apart.
    return s.fog && RenderQuality::Current().fogDistance < 1.0f ? s.fogColor : s.clearColor;
}

// The farthest a mesh's vertices reach from its object's position, in world units.
float MeshReach(const MeshRenderer& r, const GlMesh& gl) {
    // The sign is dropped because a mirrored axis reaches just as far. Taking the largest axis can
    // only overestimate: a reach of 1.5 under scale (2, -3, 1) gives 4.5, so a mesh is never
    // judged smaller than it is.
    const glm::vec3 s = glm::abs(r.transform().lossyScale());
    return gl.reach * std::max({s.x, s.y, s.z});
}

// A stream buffer for per-frame vertices of one layout.
struct StreamBuffer {
    GLuint vao = 0, vbo = 0;
    size_t capacity = 0;

    template <class Attribs>
    void Create(Attribs&& attributes) {
        // Needs a current GL context. The buffer is bound before attributes() runs because
        // glVertexAttribPointer records whichever array buffer is bound at that moment into the
        // vertex array.
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        attributes();
        glBindVertexArray(0);
    }
    // Replaces the contents from the start and leaves the vertex array bound, so the caller can
    // draw at once. Earlier contents are lost, so each batch must be drawn before the next is
    // uploaded.
    void Upload(const void* data, size_t bytes) {
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        if (bytes > capacity) {
            // At least doubling keeps reallocations rare as batches grow. From 1000 bytes, a need
            // of 1200 gives 2000, while a need of 5000 gives exactly 5000. The storage never
            // shrinks.
            capacity = std::max(bytes, capacity * 2);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
    }
    void Destroy() {
        if (vbo) glDeleteBuffers(1, &vbo);
        if (vao) glDeleteVertexArrays(1, &vao);
    }
};

void Attribute(GLuint index, GLint size, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    // With an array buffer bound, GL reads the pointer argument as a byte offset into that buffer,
    // hence the cast.
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
}

struct GlTexture {
    GLuint id = 0;
    // The source's version at the last upload; a difference tells Gpu::Texture to upload again.
    int version = 0;
};

} // namespace

// A frame buffer the scene is drawn into below the window's resolution, then drawn stretched over
// the window as a textured quad (a blit cannot write to a multisampled window).
struct SceneTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;

    // Cheap when the size is unchanged, so it can be called every frame. A rebuild leaves the new
    // frame buffer bound but an early return binds nothing, so callers bind the one they want
    // afterwards.
    void Ensure(int w, int h) {
        if (fbo && w == width && h == height) return;
        Destroy();
        width = w;
        height = h;
        glGenFramebuffers(1, &fbo);
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps, and without them the texture would be
        // incomplete; linear filtering also smooths the stretch. Clamping keeps the opposite edge
        // from bleeding in at the borders.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    void Destroy() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (color) glDeleteTextures(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        // Zeroing the names makes a second Destroy harmless and makes the next Ensure build
        // afresh, even at the same size.
        fbo = color = depth = 0;
    }
};

// The scene's frame buffer with several samples a pixel (renderbuffers: it is only ever resolved
// by a blit, into the window or into the scene target when the render scale is below 1).
struct MultisampleTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0, samples = 0;

    // False when the GPU cannot make it (the scene then goes single-sampled).
    bool Ensure(int w, int h, int n) {
        // The sample count is part of the match, so a change through SetSamples rebuilds the
        // buffers even at an unchanged size.
        if (fbo && w == width && h == height && n == samples) return true;
        Destroy();
        width = w;
        height = h;
        samples = n;
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_RGBA8, w, h);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_DEPTH_COMPONENT24, w, h);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
        // Drops the half-made objects and zeroes fbo, so a later call with the same size tries
        // again instead of taking the early return.
        Destroy();
        return false;
    }
    void Destroy() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (color) glDeleteRenderbuffers(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        fbo = color = depth = 0;
    }
};

// The GL objects behind the renderer. The effects and painting streams are refilled for each
// batch, while textures maps Painter2D's texture ids to their GL copies.
struct Renderer::Gpu {
    GlProgram mesh, effect, paint;
    GlMeshCache meshes;
    StreamBuffer effects, painting;
    std::map<int, GlTexture> textures;
    SceneTarget scene;
    MultisampleTarget multisampled;

    // Deleting GL objects needs the context they were made in, so the renderer must be destroyed
    // while that context is still current.
    ~Gpu() {
        effects.Destroy();
        painting.Destroy();
        scene.Destroy();
        multisampled.Destroy();
        for (auto& [id, t] : textures) glDeleteTextures(1, &t.id);
    }

    // Gives the GL copy of a Painter2D texture, uploading it on first use or when its version has
    // changed. A texture the painter no longer has gives 0, which callers draw as untextured.
    GLuint Texture(int id) {
        const PaintTexture* source = Painter2D::GetTexture(id);
        if (!source) return 0;
        GlTexture& t = textures[id];
        if (t.id && t.version == source->version) return t.id;
        if (!t.id) glGenTextures(1, &t.id);
        glBindTexture(GL_TEXTURE_2D, t.id);
        // Rows are packed without padding. Under GL's default alignment of 4, a one-channel
        // picture 3 pixels wide would be read as 4 bytes a row and come out skewed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const GLenum format = source->alphaOnly ? GL_RED : GL_RGBA;
        // Respecifies the whole image under the same GL name, so a new version may also differ in
        // size or format.
        glTexImage2D(GL_TEXTURE_2D, 0, source->alphaOnly ? GL_R8 : GL_RGBA8, source->width, source->height, 0, format,
                     GL_UNSIGNED_BYTE, source->pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        t.version = source->version;
        return t.id;
    }

    // Frees the copies of textures that Painter2D has dropped. Texture() cannot do this itself,
    // since an id that is gone is usually never asked for again.
    void SweepTextures() {
        for (auto it = textures.begin(); it != textures.end();) {
            if (!Painter2D::GetTexture(it->first)) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }
};

Renderer::Renderer() : gpu_(std::make_unique<Gpu>()) {
    std::string error;
    // Building stops at the first program that fails, so the message belongs to that one. The
    // early return comes before ready_ is set and before recording starts, and OnPhase does
    // nothing without ready_.
    if (!gpu_->mesh.Build(shaders::kMeshVertex, shaders::kMeshFragment, error) ||
        !gpu_->effect.Build(shaders::kEffectVertex, shaders::kEffectFragment, error) ||
        !gpu_->paint.Build(shaders::kPaintVertex, shaders::kPaintFragment, error)) {
        error_ = "cannot build the shaders: " + error;
        return;
    }
    gpu_->effects.Create([] {
        // The attribute numbers and sizes here must match both the vertex struct and the inputs of
        // the effect shaders.
        const auto stride = GLsizei(sizeof(EffectVertex));
        Attribute(0, 3, stride, offsetof(EffectVertex, position));
        Attribute(1, 2, stride, offsetof(EffectVertex, uv));
        Attribute(2, 4, stride, offsetof(EffectVertex, color));
    });
    gpu_->painting.Create([] {
        const auto stride = GLsizei(sizeof(PaintVertex));
        Attribute(0, 2, stride, offsetof(PaintVertex, position));
        Attribute(1, 2, stride, offsetof(PaintVertex, uv));
        Attribute(2, 4, stride, offsetof(PaintVertex, color));
    });
    // Recording begins only once there is a renderer to draw and clear what is recorded; the
    // destructor turns it off again.
    Painter2D::SetRecording(true);
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool software = name && IsSoftwareRenderer(name);
    // On a software renderer every extra sample costs processor time, so it starts without
    // multisampling, and only there is the warm-up drawn.
    SetSamples(software ? 0 : kSamples);
    warmUpPending_ = software;
    ready_ = true;
}

bool Renderer::IsSoftwareRenderer(std::string_view renderer) {
    // Matches anywhere in the name, since drivers add details around it, and is case-sensitive.
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "GDI Generic", "Apple Software"})
        if (renderer.find(name) != std::string_view::npos) return true;
    return false;
}

void Renderer::SetSamples(int samples) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Limits the request to what the GPU offers: asking for 8 where the most is 4 gives 4. A
    // result of 1 becomes 0, since one sample smooths nothing and would still cost a separate
    // target and a resolve.
    samples_ = std::clamp(samples, 0, int(most));
    if (samples_ < 2) samples_ = 0;
}

Renderer::~Renderer() { Painter2D::SetRecording(false); }

void Renderer::SetViewSource(ViewSource source) { Source() = std::move(source); }

void Renderer::SetInsetSource(InsetSource source) { Insets() = std::move(source); }

std::vector<RenderView> Renderer::InsetsFor(int width, int height) {
    return Insets() ? Insets()(width, height) : std::vector<RenderView>{};
}

std::optional<RenderView> Renderer::ViewFor(float aspect) {
    // A source that returns none means no 3D pass this frame; the default view stands in only when
    // no source is set.
    if (Source()) return Source()(aspect);
    return DefaultView(aspect);
}

RenderView Renderer::DefaultView(float aspect) {
    return RenderView::LookAt({8, 16, 58}, {8, 4, 96}, 50.0f, aspect);
}

// Expects the phases in frame order. DrawScene resets stats_, so the draw calls of the painting at
// FrameEnd add to the same frame's count.
void Renderer::OnPhase(FramePhase phase) {
    if (!ready_) return;
    if (phase == FramePhase::FrameStart && Input::GetKeyDown(kDebugKey)) DebugDraw::SetEnabled(!DebugDraw::enabled());
    if (phase == FramePhase::Render) DrawScene();
    if (phase == FramePhase::FrameEnd) {
        DrawPainting();
        // Must follow DrawPainting, which reads the recorded vertices and batches; without it the
        // next frame's painting would pile on top of this one's.
        Painter2D::ClearFrame();
        // The increment comes first, so the sweeps run at frames 600, 1200 and so on, spreading
        // the cost of walking the caches.
        if (++frame_ % 600 == 0) {
            gpu_->meshes.Sweep();
            gpu_->SweepTextures();
        }
    }
}

// Call after p.Use(). DrawMeshes and DrawEffects both send these values for each view, because the
// eye differs between views and DrawDebugLines switches the effect program's fog off.
void Renderer::SetFogUniforms(GlProgram& p, const RenderView& view) {
    const RenderSettings& s = RenderSettings::Current();
    p.Set("uEye", view.eye);
    p.Set("uFog", s.fog ? 1 : 0);
    p.Set("uFogColor", s.fogColor);
    // Scaling both ends keeps the fog's shape: 40 to 140 at a fogDistance of 0.5 becomes 20 to 70.
    const float reach = RenderQuality::Current().fogDistance;
    p.Set("uFogStart", s.fogStart * reach);
    p.Set("uFogEnd", s.fogEnd * reach);
}

// Chooses and binds the frame buffer for the scene, records its size in stats_, and returns the
// factor from window pixels to scene pixels. A 1920 x 1080 window at renderScale 0.5 gives 960 x
// 540 and 0.5.
float Renderer::BindSceneTarget(int w, int h) {
    const float scale = std::clamp(RenderQuality::Current().renderScale, 0.25f, 1.0f);
    // Sizes round down but stay at least 1, since a frame buffer with an empty side is not
    // complete.
    const int sw = std::max(1, int(float(w) * scale)), sh = std::max(1, int(float(h) * scale));
    stats_.sceneWidth = sw;
    stats_.sceneHeight = sh;
    // A failure turns multisampling off for later frames too, so the allocation is not retried
    // every frame; SetSamples can turn it on again.
    if (samples_ > 0 && !gpu_->multisampled.Ensure(sw, sh, samples_)) samples_ = 0;
    stats_.sceneSamples = samples_;
    if (samples_ > 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, gpu_->multisampled.fbo);
    } else if (sw == w && sh == h) {
        // At full size without multisampling the scene goes straight into the window, and
        // PresentSceneTarget then has nothing to copy.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return 1.0f;
    } else {
        gpu_->scene.Ensure(sw, sh);
        glBindFramebuffer(GL_FRAMEBUFFER, gpu_->scene.fbo);
    }
    // Computed from the rounded width rather than taken from the setting: 1366 at 0.75 gives 1024,
    // so the factor is about 0.7496.
    return float(sw) / float(w);
}

// Must get the same window size as BindSceneTarget did this frame. Afterwards the window's frame
// buffer is bound, whichever path was taken.
void Renderer::PresentSceneTarget(int w, int h) {
    const int sw = stats_.sceneWidth, sh = stats_.sceneHeight;
    const bool scaled = sw != w || sh != h;
    glDisable(GL_SCISSOR_TEST); // a blit is clipped by the scissor too
    if (samples_ > 0) {
        // Resolve the samples: straight into the window, or into the scene target to be stretched.
        if (scaled) gpu_->scene.Ensure(sw, sh);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu_->multisampled.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scaled ? gpu_->scene.fbo : 0);
        // A multisampled blit cannot change size, so both rectangles are equal and any stretching
        // is left to the quad below.
        glBlitFramebuffer(0, 0, sw, sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!scaled) return;
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // The picture replaces the window's contents; with blending on, the alpha left in the scene's
    // texture would mix it with what was there.
    glDisable(GL_BLEND);
    const float fw = float(w), fh = float(h);
    const glm::vec4 white(1.0f);
    const PaintVertex quad[6] = {{{0, 0}, {0, 0}, white},   {{fw, 0}, {1, 0}, white},  {{fw, fh}, {1, 1}, white},
                                 {{0, 0}, {0, 0}, white},   {{fw, fh}, {1, 1}, white}, {{0, fh}, {0, 1}, white}};
    GlProgram& p = gpu_->paint;
    p.Use();
    p.Set("uScreen", glm::vec2(fw, fh));
    p.Set("uTexture", 0);
    p.Set("uMode", 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gpu_->scene.color);
    // Borrows the interface's stream buffer, which DrawPainting refills before its own draws.
    gpu_->painting.Upload(quad, sizeof(quad));
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++stats_.drawCalls;
    glBindVertexArray(0);
}

void Renderer::DrawScene() {
    // Cleared before BindSceneTarget, which writes the scene's size into it.
    stats_ = {};
    const int w = Screen::width(), h = Screen::height();
    sceneScale_ = BindSceneTarget(w, h);
    if (warmUpPending_) {
        warmUpPending_ = false;
        // Runs after the scene target is bound, since its first half must draw into the same kind
        // of frame buffer as the scene.
        DrawWarmUp();
    }
    glViewport(0, 0, stats_.sceneWidth, stats_.sceneHeight);
    // glClear obeys the scissor and the depth mask, so both are reset before it; otherwise part of
    // the picture or the old depth could survive.
    glDisable(GL_SCISSOR_TEST);
    const glm::vec3 clear = BackgroundColour();
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (World::Exists()) {
        // A window of height 0, as when minimised, gets an aspect of 1 instead of a division by
        // zero. Without a world only the background is shown.
        if (const std::optional<RenderView> view = ViewFor(h > 0 ? float(w) / float(h) : 1.0f)) DrawView(*view, true);
        for (const RenderView& inset : InsetsFor(w, h)) DrawView(inset, false);
    }
    PresentSceneTarget(w, h);
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
}

// A software renderer (llvmpipe) compiles machine code for each combination of program and
// pipeline state at the first draw that uses it (blending, depth, polygon offset, the textures'
// formats and whether their sides are powers of two): tens of milliseconds that would fall in the
// menu's first frame. The first frame, the loading scene's, draws each combination the game uses
// once, into one scissored pixel of the frame buffers the scene and the interface draw into,
// before the clear that every frame starts with wipes it.
void Renderer::DrawWarmUp() {
    const glm::mat4 identity(1.0f);
    glViewport(0, 0, std::max(1, stats_.sceneWidth), std::max(1, stats_.sceneHeight));
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);

    auto mesh = std::make_shared<Mesh>();
    // With identity matrices this one triangle covers the whole of clip space, so the scissored
    // corner pixel is certain to be drawn.
    mesh->vertices = {{{-1, -1, 0}}, {{3, -1, 0}}, {{-1, 3, 0}}};
    mesh->indices = {0, 1, 2};
    const GlMesh& gl = gpu_->meshes.Get(mesh);
    GlProgram& m = gpu_->mesh;
    m.Use();
    m.Set("uViewProjection", identity);
    m.Set("uModel", identity);
    m.Set("uNormalMatrix", glm::mat3(1.0f));
    m.Set("uColor", glm::vec4(1.0f));
    glBindVertexArray(gl.vao);
    // The two state sets that DrawView uses for opaque and blended meshes. These lists must follow
    // any change to the states set there, or the new combination is compiled in a later frame.
    for (const bool blended : {false, true}) {
        if (blended) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(blended ? GL_FALSE : GL_TRUE);
        glDrawElements(GL_TRIANGLES, gl.indexCount, GL_UNSIGNED_INT, nullptr);
    }

    GlProgram& e = gpu_->effect;
    e.Use();
    e.Set("uViewProjection", identity);
    const glm::vec4 white(1.0f);
    const EffectVertex triangle[3] = {{{-1, -1, 0}, {0, 0}, white}, {{3, -1, 0}, {2, 0}, white}, {{-1, 3, 0}, {0, 2}, white}};
    gpu_->effects.Upload(triangle, sizeof(triangle));
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const int pass : {0, 1, 2}) { // ground shadows (pushed towards the eye), strips, glow
        if (pass == 0) glEnable(GL_POLYGON_OFFSET_FILL);
        else glDisable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -1.0f);
        glBlendFunc(GL_SRC_ALPHA, pass == 2 ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);

    // The interface: untextured, the font atlas (one channel) and pictures of every kind of size.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_DEPTH_TEST);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    GlProgram& p = gpu_->paint;
    p.Use();
    p.Set("uScreen", glm::vec2(1.0f));
    p.Set("uTexture", 0);
    const PaintVertex quad[3] = {{{0, 0}, {0, 0}, white}, {{4, 0}, {2, 0}, white}, {{0, 4}, {0, 2}, white}};
    gpu_->painting.Upload(quad, sizeof(quad));
    glActiveTexture(GL_TEXTURE0);
    struct Kind {
        int width, height;
        bool alphaOnly;
    };
    const Kind kinds[] = {{0, 0, false}, {1, 1, true}, {1, 1, false}, {3, 1, false}, {1, 3, false}, {3, 3, false}};
    // Enough for the largest picture below, 3 x 3 pixels of 4 bytes.
    const std::uint8_t pixels[9 * 4] = {};
    for (const Kind& k : kinds) {
        GLuint texture = 0;
        if (k.width > 0) {
            glGenTextures(1, &texture);
            glBindTexture(GL_TEXTURE_2D, texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, k.alphaOnly ? GL_R8 : GL_RGBA8, k.width, k.height, 0,
                         k.alphaOnly ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, pixels);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        } else {
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        // Same choice as in DrawPainting: 0 untextured, 1 a colour picture, 2 a one-channel one.
        p.Set("uMode", !texture ? 0 : k.alphaOnly ? 2 : 1);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        if (texture) glDeleteTextures(1, &texture);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    BindSceneTarget(Screen::width(), Screen::height()); // the frame goes on where it was
}

// Draws one view into its part of the bound scene target. Only the main view gets the debug lines,
// so they are collected once a frame and do not repeat in the insets.
void Renderer::DrawView(const RenderView& view, bool main) {
    const glm::ivec4 full(0, 0, stats_.sceneWidth, stats_.sceneHeight);
    // Inset rects are in window pixels; the scene target may be smaller than the window.
    const glm::ivec4 area = view.viewport.z > 0 && view.viewport.w > 0
                                ? glm::ivec4(glm::vec4(view.viewport) * sceneScale_)
                                : full;
    glViewport(area.x, area.y, area.z, area.w);
    glEnable(GL_SCISSOR_TEST); // the clears stay inside the view's own part of the drawable
    glScissor(area.x, area.y, area.z, area.w);
    // The previous view's blended passes left depth writes off, and glClear would then leave the
    // old depth in place, hiding parts of this view behind another's meshes.
    glDepthMask(GL_TRUE);
    if (view.clearColor) {
        glClearColor(view.clearColor->r, view.clearColor->g, view.clearColor->b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // A left-handed projection (the cameras': +x to the right of the picture when looking along +z)
    // mirrors the picture, so outside faces wound counter-clockwise arrive clockwise.
    glFrontFace(view.projection[2][3] > 0.0f ? GL_CW : GL_CCW);
    glDisable(GL_BLEND);
    // Opaque meshes lay down colour and depth first; blended ones are then tested against that
    // depth and mixed over finished colour.
    DrawMeshes(view, false);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawMeshes(view, true);
    // Effect geometry is flat and may be seen from either side.
    glDisable(GL_CULL_FACE);
    DrawEffects(view);
    if (main) DrawDebugLines(view);
    glDepthMask(GL_TRUE);
}

// Called twice for each view. Each call picks its own half of the meshes by alpha, so a mesh is
// drawn in one pass only.
void Renderer::DrawMeshes(const RenderView& view, bool blended) {
    GlProgram& p = gpu_->mesh;
    p.Use();
    p.Set("uViewProjection", view.projection * view.view);
    SetFogUniforms(p, view);
    const std::vector<DirectionalLight*> lights = LightsByReach();
    const DirectionalLight* lit = nullptr;
    // Needed beside lit because null is itself a valid choice, the fixed light; without the flag
    // the first mesh with no light would find lit already null and send no uniforms.
    bool lightSet = false;
    auto useLight = [&](const DirectionalLight* light) {
        if (lightSet && light == lit) return;
        lit = light;
        lightSet = true;
        p.Set("uLightDirection", light ? light->transform().forward() : glm::normalize(glm::vec3(0.35f, -0.8f, 0.45f)));
        p.Set("uLightColor", light ? light->color * light->intensity : glm::vec3(1.0f, 0.97f, 0.9f));
        p.Set("uSkyAmbient", light ? light->skyAmbient : glm::vec3(0.45f, 0.47f, 0.52f));
        p.Set("uGroundAmbient", light ? light->groundAmbient : glm::vec3(0.25f, 0.23f, 0.22f));
    };

    const RenderSettings& settings = RenderSettings::Current();
    // A mesh wholly past the fog's end draws as pure fog colour; it is skipped only where the
    // background is that colour too, so skipping it changes no pixel.
    const bool fogged = settings.fog && settings.fogColor == BackgroundColour();
    const float fogEnd = settings.fogEnd * RenderQuality::Current().fogDistance;
    std::vector<std::pair<float, MeshRenderer*>> order;
    for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || !r->mesh || r->mesh->indices.empty()) continue;
        // An alpha of 0.5 belongs to the blended pass and 1 to the opaque one.
        if ((r->color.a < 1.0f) != blended || !Shown(view, *r)) continue;
        const float distance = glm::distance(view.eye, r->transform().position());
        // Compares the mesh's nearest possible point with the fog's end. At distance 150 with an
        // end of 140, a reach of 5 gives 145 and is skipped, while a reach of 12 gives 138 and is
        // drawn.
        if (fogged && distance - MeshReach(*r, gpu_->meshes.Get(r->mesh)) > fogEnd) continue; // wholly in the fog
        order.emplace_back(distance, r);
    }
    // Blended meshes go far to near so nearer glass covers farther glass.
    if (blended) std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Blended meshes do not write depth, so one cannot hide another that is drawn after it.
    glDepthMask(blended ? GL_FALSE : GL_TRUE);
    for (const auto& [distance, r] : order) {
        useLight(LightFor(lights, r->gameObject()->layer()));
        const glm::mat4& model = r->transform().localToWorldMatrix();
        p.Set("uModel", model);
        // The inverse transpose keeps normals perpendicular to their surfaces under uneven scale,
        // where the model matrix itself would tilt them.
        p.Set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(model))));
        p.Set("uColor", r->color);
        p.Set("uUnlit", r->unlit ? 1 : 0);
        const GlMesh& gl = gpu_->meshes.Get(r->mesh);
        glBindVertexArray(gl.vao);
        glDrawElements(GL_TRIANGLES, gl.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        ++stats_.meshes;
        stats_.triangles += gl.indexCount / 3;
    }
    glBindVertexArray(0);
}

// Draws flat effects over the finished meshes: shadows, then trails and lines, then ordinary
// particles, then glowing ones. Depth is tested but not written, so walls hide effects while
// effects do not cut into each other.
void Renderer::DrawEffects(const RenderView& view) {
    GlProgram& p = gpu_->effect;
    p.Use();
    p.Set("uViewProjection", view.projection * view.view);
    SetFogUniforms(p, view);
    glDepthMask(GL_FALSE);

    // Sends one batch as a single draw call. An empty batch returns early, which is how
    // switched-off shadows cost no draw.
    auto draw = [&](const EffectGeometry& g, bool round, bool additive) {
        if (g.empty()) return;
        p.Set("uRound", round ? 1 : 0);
        p.Set("uAdditive", additive ? 1 : 0);
        // Additive blending only adds light, so glowing particles look the same in any order among
        // themselves.
        glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        gpu_->effects.Upload(g.vertices().data(), g.vertices().size() * sizeof(EffectVertex));
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(g.vertices().size()));
        ++stats_.drawCalls;
        stats_.triangles += int(g.vertices().size() / 3);
    };

    EffectGeometry shadows(view), strips(view), glow(view), soft(view);
    const bool withShadows = RenderQuality::Current().shadows;
    for (BlobShadow* s : FindObjectsOfType<BlobShadow>()) {
        if (!withShadows || !s->isActiveAndEnabled() || !Shown(view, *s)) continue;
        const glm::vec3 at = s->transform().position();
        // The disc lies at groundY rather than at the object's own height, so it stays on the
        // ground when a character jumps. Its radius follows the x scale alone.
        shadows.AddGroundDisc({at.x, s->groundY, at.z}, s->radius * s->transform().lossyScale().x,
                              {0, 0, 0, s->opacity});
    }
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -1.0f); // shadows lie on the ground without fighting it
    draw(shadows, true, false);
    glDisable(GL_POLYGON_OFFSET_FILL);

    for (TrailRenderer* t : FindObjectsOfType<TrailRenderer>())
        if (t->isActiveAndEnabled() && Shown(view, *t)) strips.AddTrail(*t);
    for (LineRenderer* l : FindObjectsOfType<LineRenderer>())
        if (l->isActiveAndEnabled() && Shown(view, *l)) strips.AddLine(*l);
    draw(strips, false, false);

    for (ParticleSystem* s : FindObjectsOfType<ParticleSystem>()) {
        if (!s->isActiveAndEnabled() || s->particleCount() == 0 || !Shown(view, *s)) continue;
        // Counted for each view that shows the system, as meshes and triangles are: 50 particles
        // seen in the main view and one inset add 100.
        stats_.particles += s->particleCount();
        (s->main.blend == ParticleBlend::Additive ? glow : soft).AddParticles(*s);
    }
    draw(soft, true, false);
    draw(glow, true, true);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(0);
}

// Must follow DrawEffects for the same view: it reuses that method's view-projection matrix in the
// effect program and the blending it restores at its end.
void Renderer::DrawDebugLines(const RenderView& view) {
    const std::vector<DebugLine> lines = DebugDraw::CollectFrame();
    if (lines.empty()) return;
    std::vector<EffectVertex> v;
    v.reserve(lines.size() * 2);
    for (const DebugLine& l : lines) {
        v.push_back({l.a, {0, 0}, l.color});
        v.push_back({l.b, {0, 0}, l.color});
    }
    GlProgram& p = gpu_->effect;
    p.Use();
    p.Set("uRound", 0);
    p.Set("uAdditive", 0);
    p.Set("uFog", 0);
    // Not restored here; DrawView turns depth testing back on for each view.
    glDisable(GL_DEPTH_TEST); // seen through walls: that is what the view is for
    gpu_->effects.Upload(v.data(), v.size() * sizeof(EffectVertex));
    glDrawArrays(GL_LINES, 0, GLsizei(v.size()));
    ++stats_.drawCalls;
    glBindVertexArray(0);
}

void Renderer::DrawPainting() {
    const auto& vertices = Painter2D::vertices();
    if (vertices.empty()) return;
    const int w = Screen::width(), h = Screen::height();
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends as usual, but alpha is accumulated so that an opaque window stays opaque:
    // alpha 0.5 over 1 gives 0.5 + 0.5 = 1, where the plain function would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    GlProgram& p = gpu_->paint;
    p.Use();
    p.Set("uScreen", glm::vec2(float(w), float(h)));
    p.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    gpu_->painting.Upload(vertices.data(), vertices.size() * sizeof(PaintVertex));
    // One upload holds the vertices of all batches, and each batch draws its own range. The
    // recorded order is kept, since later painting covers earlier painting.
    for (const PaintBatch& b : Painter2D::batches()) {
        // A negative width means no clipping. A width of 0 is still a clip, and hides the whole
        // batch.
        if (b.clip.z >= 0) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(b.clip.x, b.clip.y, b.clip.z, b.clip.w);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        const PaintTexture* texture = b.texture ? Painter2D::GetTexture(b.texture) : nullptr;
        const GLuint id = texture ? gpu_->Texture(b.texture) : 0;
        // A nonzero id implies that texture is not null, so alphaOnly can be read; a missing
        // texture falls back to plain colour.
        p.Set("uMode", !id ? 0 : texture->alphaOnly ? 2 : 1);
        glBindTexture(GL_TEXTURE_2D, id);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
        ++stats_.drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    // Puts back the ordinary blend function, which also replaces the separate one for alpha.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Returns the window's picture as RGBA bytes, top row first. It reads the back buffer, so it must
// be called after drawing and before the buffers are swapped, with the window's frame buffer
// bound.
std::vector<std::uint8_t> Renderer::ReadPixels(int& width, int& height) const {
    width = Screen::width();
    height = Screen::height();
    std::vector<std::uint8_t> pixels(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows start at the bottom; pictures start at the top.
    const size_t row = size_t(width) * 4;
    // Swaps rows from both ends towards the middle. With 5 rows, 0 trades with 4 and 1 with 3, and
    // row 2 stays where it is.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.begin() + long(y * row), pixels.begin() + long((y + 1) * row),
                         pixels.begin() + long((height - 1 - y) * row));
    return pixels;
}

} // namespace engine
