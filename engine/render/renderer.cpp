/*
 * Turns the live scene into GL draw calls. drawFrame sets the shared GL state, copies the look,
 * gathers the drawables and picks the sun; Gpu then draws the shadow map for the main camera and
 * one view per camera. The draw list is gathered once and serves every pass, while `instances` and
 * `batches` are scratch that each pass refills, so a pass must upload and draw before the next one
 * batches. Passes that change GL state put it back by hand, because later views rely on it.
 * capture() reads the default framebuffer back.
 */
#include "engine/render/renderer.h"

#include "engine/core/engine.h"
#include "engine/core/mesh_shape.h"
#include "engine/data/assets.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/frustum.h"
#include "engine/render/geometry_cache.h"
#include "engine/render/gl_context.h"
#include "engine/render/gl_program.h"
#include "engine/render/level_of_detail.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/picture.h"
#include "engine/render/render_settings.h"
#include "engine/render/shaders.h"
#include "engine/render/shadow_map.h"
#include "engine/render/uniforms.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Also sets the texel size given to the mesh shader in setLights, so map and shader agree.
constexpr int ShadowMapSize = 2048;
constexpr GLint PictureUnit = 0;
constexpr GLint ShadowUnit = 1;
// Pixels a round shape's outline may fall inside the true curve before more segments are drawn.
// Shadows are softened over a few texels of the map, so theirs may stray further.
constexpr float ViewTolerance = 0.5f;
constexpr float ShadowTolerance = 1.0f;

// Scene colours are as seen on screen; lighting adds up in linear terms (gamma 2, as the shaders).
Vec3 linear(const Color& c) {
    // A screen value of 0.5 becomes 0.25. Intensities are multiplied in after this step.
    return {c.r * c.r, c.g * c.g, c.b * c.b};
}
Vec3 shown(const Color& c) {
    return {c.r, c.g, c.b};
}

// The look the frame is drawn with: the scene's RenderSettings copied, or their defaults.
struct Look {
    Color skyTop, skyHorizon, skyBottom, ambient, fogColor;
    float ambientIntensity, fogStart, fogEnd, fogDensity;
    int fogMode;

    // Negative ambient and fog density are raised to 0 here, so the passes can use the values
    // unchecked.
    explicit Look(const RenderSettings& s)
        : skyTop(s.skyTop), skyHorizon(s.skyHorizon), skyBottom(s.skyBottom), ambient(s.ambientColor),
          fogColor(s.fogColor), ambientIntensity(std::max(0.0f, s.ambientIntensity)), fogStart(s.fogStart),
          fogEnd(s.fogEnd), fogDensity(std::max(0.0f, s.fogDensity)), fogMode(static_cast<int>(s.fogMode)) {
        // The enum may hold a number outside its range; such a value falls back to mode 0 before
        // it reaches the shader.
        if (fogMode < 0 || fogMode > static_cast<int>(FogMode::Exponential)) fogMode = 0;
    }
    Haze haze() const { return {fogMode, fogStart, fogEnd, fogDensity}; }
};

// The frame's one directional light. With no such light `light` stays null, the colour black and
// `shadows` false, so code that reads `light` must check it or `shadows` first.
struct Sun {
    const Light* light = nullptr;
    Vec3 toward{0, 1, 0}; // unit, from the ground toward the sun
    Vec3 color{0, 0, 0};  // linear, intensity applied
    bool shadows = false;
};

struct Spot {
    Vec3 position, direction, color, shape; // shape: cos outer, cos inner, range
    // Squared distance from the eye, enough for sorting without a square root.
    float distance2;
};

} // namespace

// Everything the renderer keeps on the GL side, plus the working lists its passes share. It is
// built and used with the window's context current.
struct Renderer::Gpu {
    explicit Gpu(bool gles)
        : mesh(gles, "mesh", shaders::meshVertex, shaders::meshFragment),
          depth(gles, "shadow depth", shaders::depthVertex, shaders::depthFragment),
          sky(gles, "sky", shaders::skyVertex, shaders::skyFragment), meshAt(mesh), depthAt(depth),
          skyAt(sky), white(std::make_shared<Picture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255})) {
        glGenBuffers(1, &instanceBuffer);
        glGenVertexArrays(1, &skyArray);
    }
    ~Gpu() {
        // Without a current context the GL calls would have nothing to act on, so the names are
        // left alone.
        if (!glContextCurrent()) return;
        glDeleteBuffers(1, &instanceBuffer);
        glDeleteVertexArrays(1, &skyArray);
    }

    bool drawShadowMap(const Camera& main, const Sun& sun, const Look& look, RenderStats& stats);
    void drawView(const Camera& camera, const Look& look, const Sun& sun, bool shadowsOn, Engine& engine,
                  RenderStats& stats);
    void setLights(const Look& look, const Sun& sun, bool shadowsOn, Engine& engine, Vec3 eye);
    void drawSky(const Camera& camera, const Look& look, const Sun& sun, RenderStats& stats);
    // The batches in [from, to) from the instance buffer; with their materials unless depth only.
    void drawBatches(std::vector<Batch>::const_iterator from, std::vector<Batch>::const_iterator to,
                     bool materials, RenderStats& stats) const;
    void uploadInstances();

    // Members are initialised in declaration order, so the three programs must stay ahead of the
    // uniform structs built from them.
    GlProgram mesh, depth, sky;
    MeshUniforms meshAt;
    DepthUniforms depthAt;
    SkyUniforms skyAt;
    GeometryCache geometry;
    std::unique_ptr<ShadowMap> shadow; // made for the first sun that casts shadows
    DrawList list;
    // Rebuilt by each batch call; a Batch refers to a run of these by its `first` and `count`.
    std::vector<InstanceData> instances;
    std::vector<Batch> batches;
    std::vector<Camera*> cameras;
    std::shared_ptr<Picture> white;
    unsigned instanceBuffer = 0;
    std::size_t instanceRoom = 0; // instances the buffer holds
    unsigned skyArray = 0;
    std::vector<Spot> spots;
};

Renderer::Renderer(Engine& engine, Window& window) : engine_(engine), window_(window) {
    // The GL objects exist before the window is told of this renderer, so a throw here leaves
    // nothing registered.
    gpu_ = std::make_unique<Gpu>(window.gles());
    window.watch(*this);
}

Renderer::~Renderer() {
    // Runs before the members go, so the window no longer refers to this object while `gpu_` is
    // being destroyed.
    window_.unwatch(*this);
}

bool Renderer::changedSinceShown() {
    const bool cameras = engine_.live<Camera>().size() > 0;
    // The frame after the last view went away is drawn once more, to clear it.
    const bool changed = cameras || hadCameras_;
    // Remembered for the next call, so the answer depends on being asked once per shown frame.
    // Cameras present yes, yes, no, no gives true, true, true, false.
    hadCameras_ = cameras;
    return changed;
}

Vec2 Renderer::frameSize() const {
    return {static_cast<float>(window_.width()), static_cast<float>(window_.height())};
}

// The cache also stores failures as null. A missing file is therefore looked for and logged once,
// and a picture that turns up later under the same path is not noticed.
std::shared_ptr<Picture> Renderer::picture(const PictureRef& ref) {
    if (ref.empty()) return nullptr;
    auto found = pictures_.find(ref.path);
    if (found != pictures_.end()) return found->second;
    std::shared_ptr<Picture> p;
    std::string error;
    std::filesystem::path file;
    // The path is checked before it is used to search for a file; each later branch runs only if
    // the one before it succeeded.
    if (!Assets::validResourcePath(ref.path))
        engine_.log().fail("picture '{}': not a resource path; drawn without it", ref.path);
    else if ((file = engine_.assets().find("pictures", ref.path, {".png"})).empty())
        engine_.log().fail("picture '{}': no such picture; drawn without it", ref.path);
    else if (!(p = Picture::load(file, error)))
        engine_.log().fail("picture '{}': {}; drawn without it", ref.path, error);
    pictures_.emplace(ref.path, p);
    return p;
}

void Renderer::render() {
    if (window_.minimized() || !window_.drawingThisFrame()) return;
    drawFrame();
}

namespace {

// The frame's drawable objects, with their world matrices and bounds.
void gather(Engine& engine, Renderer& renderer, GeometryCache& geometry, const Picture& white,
            DrawList& list) {
    list.clear();
    // Builds one DrawItem per drawable, whatever the camera. Layer, frustum and distance tests are
    // left to the passes, since each camera answers them differently.
    for (MeshRenderer* r : engine.live<MeshRenderer>()) {
        if (r->isDestroying()) continue;
        const MeshShape* shape = r->getComponent<MeshShape>();
        if (!shape) continue;
        GeometryCache::Use use = geometry.lookup(*shape);
        DrawItem d;
        d.mesh = use.mesh;
        d.lit = r->lit;
        d.transparent = r->transparent;
        d.castShadows = r->castShadows;
        d.layer = r->object().layer();
        // The mesh's own scale is applied first, then the object's transform. This lets shapes of
        // different sizes share one mesh and differ only in their matrix.
        d.instance.model = glm::scale(r->transform().localToWorld(), use.scale);
        // Opaque objects get alpha 1 whatever their colour says.
        d.instance.color = {r->color.r, r->color.g, r->color.b, r->transparent ? r->color.a : 1.0f};
        const Mat4& m = d.instance.model;
        // Picture repeats follow world size, with column lengths of the matrix as the extents.
        // Extents (4, 2, 1) with a tile of (2, 1) give (2, 2, 0.5, 1). A zero or negative tile
        // skips the division and leaves the default.
        if (r->pictureTile.x > 0 && r->pictureTile.y > 0) {
            const Vec3 unit{glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
            d.instance.tile = {unit.x / r->pictureTile.x, unit.y / r->pictureTile.y,
                               unit.z / r->pictureTile.x, unit.z / r->pictureTile.y};
        }
        const Picture* p = r->picture.empty() ? nullptr : renderer.picture(r->picture).get();
        // An object without a usable picture gets the 1x1 white one, so drawBatches can bind a
        // texture without asking.
        d.texture = p ? p->texture() : white.texture();
        d.centre = Vec3(m * Vec4(use.mesh->boundsCentre, 1));
        // The longest axis scales the bounding sphere, so uneven scaling doesn't cull too early:
        // radius 0.5 under scale (1, 3, 2) becomes 1.5.
        float stretch = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
        d.radius = use.mesh->boundsRadius * stretch;
        d.roundRadius = worldRoundRadius(*use.mesh, m);
        list.add(d);
    }
}

// Picks one directional light and reports extra ones once: `warned` is the renderer's own flag and
// is never cleared, so the message doesn't repeat each frame.
Sun findSun(Engine& engine, bool& warned) {
    Sun sun;
    int suns = 0;
    for (const Light* l : engine.live<Light>()) {
        if (l->kind != LightKind::Directional) continue;
        ++suns;
        // The shadow-casting light is the sun; otherwise the first directional light is.
        if (sun.light && (sun.light->castShadows || !l->castShadows)) continue;
        sun.light = l;
    }
    if (suns > 1 && !warned) {
        warned = true;
        engine.log().fail("{} directional lights are on; only '{}' lights the scene", suns,
                          sun.light->object().name());
    }
    if (!sun.light) return sun;
    // A light's forward is the way it shines, hence the minus sign. A zero direction would leave
    // the shader without a usable vector, so straight up stands in.
    Vec3 toward = -math::normalizedOrZero(sun.light->transform().forward());
    sun.toward = toward == Vec3(0) ? math::Up : toward;
    sun.color = linear(sun.light->color) * std::max(0.0f, sun.light->intensity);
    // A shadow distance of zero or less leaves nothing to fit the map to, so it counts as no
    // shadows.
    sun.shadows = sun.light->castShadows && sun.light->shadowDistance > 0;
    return sun;
}

// The spot lights nearest to `eye`, at most as many as the shader takes.
void nearestSpots(Engine& engine, Vec3 eye, std::vector<Spot>& spots) {
    spots.clear();
    for (const Light* l : engine.live<Light>()) {
        if (l->kind != LightKind::Spot || l->intensity <= 0) continue;
        // The clamp keeps the cone between a sliver and just under a half space. An angle of 60
        // gives a half angle of 30 degrees: cos outer 0.866, and cos inner 0.914 at 24 degrees,
        // the band between them being the soft edge.
        float half = std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f * math::Deg2Rad;
        Vec3 p = l->transform().position();
        spots.push_back({p, math::normalizedOrZero(l->transform().forward()), linear(l->color) * l->intensity,
                         Vec3(std::cos(half), std::cos(half * 0.8f), std::max(l->range, 0.01f)),
                         glm::dot(p - eye, p - eye)});
    }
    std::sort(spots.begin(), spots.end(),
              [](const Spot& a, const Spot& b) { return a.distance2 < b.distance2; });
    // Besides choosing the nearest, this cap keeps setLights inside its fixed arrays of
    // MaxSpotLights entries.
    if (spots.size() > static_cast<std::size_t>(shaders::MaxSpotLights)) spots.resize(shaders::MaxSpotLights);
}

void setVec3(int location, Vec3 v) {
    glUniform3f(location, v.x, v.y, v.z);
}
void setMat4(int location, const Mat4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

// The scene's look: its first live RenderSettings, else the defaults.
Look lookOf(Engine& engine) {
    // Returns on the first pass; the loop is only a way to take the first element if there is one.
    for (const RenderSettings* s : engine.live<RenderSettings>())
        return Look(*s);
    return Look(RenderSettings{});
}

} // namespace

// The buffer keeps its size and is refilled in place: a new store every pass piles up in
// drivers that hold the old ones until frames are presented.
void Renderer::Gpu::uploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    if (instances.size() > instanceRoom) {
        // At least doubling keeps reallocations rare: with room for 100 and 120 needed, the buffer
        // grows to 200. It never shrinks.
        instanceRoom = std::max(instances.size(), instanceRoom * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceRoom * sizeof(InstanceData)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    // glBufferSubData overwrites from the start, so offsets in `batches` match the buffer only
    // until the next upload.
    if (!instances.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                        instances.data());
}

// Draws with whichever program is in use, and expects uploadInstances to have run for the current
// batches. Depth-only passes skip the mesh program's uniforms, which would otherwise be set on the
// wrong program.
void Renderer::Gpu::drawBatches(std::vector<Batch>::const_iterator from,
                                std::vector<Batch>::const_iterator to, bool materials,
                                RenderStats& stats) const {
    for (; from != to; ++from) {
        const Batch& b = *from;
        if (materials) {
            glBindTexture(GL_TEXTURE_2D, b.texture);
            glUniform1i(meshAt.lit, b.lit ? 1 : 0);
            setVec3(meshAt.tileOrigin, b.mesh->boundsMin);
        }
        // The batch's start is passed as a byte offset into the shared instance buffer, so batches
        // need no buffers of their own.
        GeometryCache::bindInstances(*b.mesh, b.first * sizeof(InstanceData));
        glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.count));
        ++stats.drawCalls;
        // Three indices make a triangle: 36 indices drawn for 10 instances add 120.
        stats.triangles += b.mesh->indexCount / 3 * static_cast<int>(b.count);
    }
}

// The sun's shadow map, aimed at the main camera's view; false when there is none to draw.
bool Renderer::Gpu::drawShadowMap(const Camera& main, const Sun& sun, const Look& look, RenderStats& stats) {
    // Each false return happens before any drawing, and drawFrame then runs the views with shadows
    // off.
    if (!sun.shadows || !depth.valid()) return false;
    if (!shadow) shadow = std::make_unique<ShadowMap>(ShadowMapSize);
    if (!shadow->valid()) return false;
    // Must precede the frustum, the texel size and the matrix uniform below, which all come from
    // this fit.
    shadow->fit(main, sun.toward, sun.light->shadowDistance);
    const Frustum reach = Frustum::of(shadow->lightViewProjection());
    // Shadows land near their casters, so they show about as large as the casters do in the
    // main view, and never finer than the map's texels.
    DetailView detail = DetailView::of(main, ShadowTolerance, look.haze());
    detail.texel = shadow->texelWorldSize();
    // Casters are tested against the light's volume, not the camera's: an object out of view can
    // still throw a shadow into it.
    list.batch([&](const DrawItem& d) { return reach.touchesSphere(d.centre, d.radius); }, Vec3(0), detail,
               true, instances, batches);
    uploadInstances();
    shadow->begin();
    depth.use();
    setMat4(depthAt.lightViewProjection, shadow->lightViewProjection());
    drawBatches(batches.begin(), batches.end(), false, stats);
    shadow->end();
    return true;
}

// The mesh program's sun, shadow, ambient, fog and spot light uniforms for a view from `eye`.
void Renderer::Gpu::setLights(const Look& look, const Sun& sun, bool shadowsOn, Engine& engine, Vec3 eye) {
    const MeshUniforms& u = meshAt;
    // `shadow` may still be null when shadows are off, so it is read only behind `shadowsOn`; the
    // identity matrix and zero offset fill in.
    setMat4(u.shadowMatrix, shadowsOn ? shadow->textureMatrix() : Mat4(1.0f));
    glUniform1f(u.shadowNormalOffset, shadowsOn ? shadow->texelWorldSize() * 1.5f : 0.0f);
    setVec3(u.sunDirection, sun.toward);
    setVec3(u.sunColor, sun.color);
    glUniform1i(u.shadowOn, shadowsOn ? 1 : 0);
    glUniform1f(u.shadowStrength, sun.light ? std::clamp(sun.light->shadowStrength, 0.0f, 1.0f) : 0);
    const float texel = 1.0f / static_cast<float>(ShadowMapSize);
    glUniform2f(u.shadowTexel, texel, texel);
    setVec3(u.ambient, linear(look.ambient) * look.ambientIntensity);
    glUniform1i(u.fogMode, look.fogMode);
    setVec3(u.fogColor, shown(look.fogColor));
    setVec3(u.fog, {look.fogStart, look.fogEnd, look.fogDensity});

    // Chosen anew for each view, so two cameras far apart can be lit by different spots.
    nearestSpots(engine, eye, spots);
    // Zero-filled and uploaded whole; entries past spotCount carry zeros rather than an earlier
    // view's lights.
    std::array<Vec3, shaders::MaxSpotLights> position{}, direction{}, color{}, shape{};
    for (std::size_t i = 0; i < spots.size(); ++i) {
        position[i] = spots[i].position;
        direction[i] = spots[i].direction;
        color[i] = spots[i].color;
        shape[i] = spots[i].shape;
    }
    glUniform1i(u.spotCount, static_cast<int>(spots.size()));
    glUniform3fv(u.spotPosition, shaders::MaxSpotLights, glm::value_ptr(position[0]));
    glUniform3fv(u.spotDirection, shaders::MaxSpotLights, glm::value_ptr(direction[0]));
    glUniform3fv(u.spotColor, shaders::MaxSpotLights, glm::value_ptr(color[0]));
    glUniform3fv(u.spotShape, shaders::MaxSpotLights, glm::value_ptr(shape[0]));
}

// The sky gradient wherever nothing has been drawn yet (the far plane).
void Renderer::Gpu::drawSky(const Camera& camera, const Look& look, const Sun& sun, RenderStats& stats) {
    if (!sky.use()) return;
    const Camera::Lens lens = camera.lens();
    const Transform& t = camera.transform();
    // Half the view's extent at distance 1. A 60 degree field gives 0.577 upward and, at 16:9,
    // 1.026 across. An orthographic lens has parallel rays, so both are zero and only `forward` is
    // left.
    float tanY = lens.orthographic ? 0.0f : std::tan(lens.fieldOfView * 0.5f * math::Deg2Rad);
    setVec3(skyAt.forward, t.forward());
    setVec3(skyAt.across, t.right() * (tanY * camera.aspect()));
    setVec3(skyAt.upward, t.up() * tanY);
    setVec3(skyAt.top, shown(look.skyTop));
    setVec3(skyAt.horizon, shown(look.skyHorizon));
    setVec3(skyAt.bottom, shown(look.skyBottom));
    setVec3(skyAt.sunDirection, sun.toward);
    // The root undoes the squaring in linear(), since the sky works in screen colours. A channel
    // of 0.5 at intensity 1 is 0.25 here and returns to 0.5; the cap at 1 holds back strong suns.
    setVec3(skyAt.sunGlow, sun.light ? glm::min(glm::sqrt(sun.color), Vec3(1)) : Vec3(0));
    // With culling off, the triangle shows whichever way it winds. Depth writes are off so the sky
    // can't hide the transparent objects drawn after it.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // A vertex array must be bound to draw in a core profile. No attributes are set up in this
    // one; one triangle of three vertices is drawn.
    glBindVertexArray(skyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
    ++stats.triangles;
}

// One camera's pass: its clear, its objects (opaque, then the sky, then transparent), its layers.
void Renderer::Gpu::drawView(const Camera& camera, const Look& look, const Sun& sun, bool shadowsOn,
                             Engine& engine, RenderStats& stats) {
    const Camera::Lens lens = camera.lens();
    const Mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    const Vec3 eye = camera.transform().position();

    switch (lens.clear) {
    case CameraClear::SolidColor:
        glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClear::Sky:
    // Both keep the colours already there: DepthOnly to lay its objects over earlier cameras'
    // output, Sky because the gradient is painted later in this pass.
    case CameraClear::DepthOnly:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClear::Nothing:
        break;
    }
    // Looked up once per view rather than once per object in the filter below.
    std::array<float, Camera::LayerCount> reach{};
    for (int layer = 0; layer < Camera::LayerCount; ++layer)
        reach[static_cast<std::size_t>(layer)] = camera.cullDistance(layer);
    const Frustum sees = Frustum::of(viewProjection);
    list.batch(
        [&](const DrawItem& d) {
            if (!camera.drawsLayer(d.layer) || !sees.touchesSphere(d.centre, d.radius)) return false;
            // Measured to the near side of the sphere: a centre 110 away with radius 15 passes a
            // limit of 100, since 95 is within it. The mask keeps the index inside 32 entries.
            return glm::length(d.centre - eye) - d.radius <= reach[static_cast<std::size_t>(d.layer & 31)];
        },
        eye, DetailView::of(camera, ViewTolerance, look.haze()), false, instances, batches);
    const bool withSky = lens.clear == CameraClear::Sky;
    // A view with nothing to draw still owes its sky, so that is drawn before leaving.
    if (batches.empty() || !mesh.use()) {
        if (withSky) drawSky(camera, look, sun, stats);
        return;
    }
    uploadInstances();
    setMat4(meshAt.viewProjection, viewProjection);
    setVec3(meshAt.cameraPosition, eye);
    setLights(look, sun, shadowsOn, engine, eye);
    glUniform1i(meshAt.picture, PictureUnit);
    glUniform1i(meshAt.shadowMap, ShadowUnit);
    // The shadow map goes on its own unit first, and the picture unit is made active last, because
    // drawBatches binds its textures to whichever unit is active.
    glActiveTexture(GL_TEXTURE0 + ShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadow ? shadow->texture() : 0);
    glActiveTexture(GL_TEXTURE0 + PictureUnit);

    // Relies on the batches having opaque ones first; everything from the first transparent batch
    // on is drawn blended.
    const auto firstTransparent =
        std::find_if(batches.cbegin(), batches.cend(), [](const Batch& b) { return b.transparent; });
    drawBatches(batches.cbegin(), firstTransparent, true, stats);
    // The sky fills what opaque objects left uncovered, so each pixel is shaded once.
    if (withSky) {
        drawSky(camera, look, sun, stats);
        // drawSky switched to its own program, and drawBatches sets mesh uniforms, so the mesh
        // program must be back in use.
        mesh.use();
        glActiveTexture(GL_TEXTURE0 + PictureUnit);
    }
    if (firstTransparent != batches.cend()) {
        // Transparent objects come last, back to front; they hide nothing behind them.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Depth testing stays on, so opaque objects still cover transparent ones; only the writes
        // stop.
        glDepthMask(GL_FALSE);
        drawBatches(firstTransparent, batches.cend(), true, stats);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

void Renderer::drawFrame() {
    stats_ = {};
    Gpu& g = *gpu_;
    const int width = window_.width(), height = window_.height();
    if (width <= 0 || height <= 0) return;

    // State is set in full each frame instead of trusting what was left behind. Scissor and write
    // masks must be reset before the clear below, as glClear obeys them.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    // LEQUAL lets the sky pass at the far plane, where its depth equals the cleared value; LESS
    // would reject it.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our world is left-handed (+Z forward, +X right), so the outside of a triangle turns
    // clockwise once the view has flipped Z into GL's right-handed space.
    glFrontFace(GL_CW);
    // Pixels no camera covers are black rather than whatever the last frame left.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    Camera::drawOrder(engine_, g.cameras);
    // Leaving after the clear is what blanks the window once the last camera is gone.
    if (g.cameras.empty()) return;

    const Look look = lookOf(engine_);
    gather(engine_, *this, g.geometry, *g.white, g.list);
    const Sun sun = findSun(engine_, warnedSuns_);

    bool shadowsOn = false;
    // One map, fitted to the main camera, serves all views. The viewport is set again because the
    // shadow pass draws at the map's size.
    if (const Camera* main = Camera::findMain(engine_); main && g.drawShadowMap(*main, sun, look, stats_)) {
        glViewport(0, 0, width, height);
        shadowsOn = true;
    }
    for (const Camera* camera : g.cameras)
        g.drawView(*camera, look, sun, shadowsOn, engine_, stats_);
    glBindVertexArray(0);
    flushWhereSwapDoesNot();
}

std::shared_ptr<Picture> Renderer::capture() const {
    const int width = window_.width(), height = window_.height();
    if (width <= 0 || height <= 0) return std::make_shared<Picture>(0, 0, std::vector<std::uint8_t>{});
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rows are packed without padding, matching the `row` stride the copy below uses.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // GL returns the bottom row first and Picture wants the top one first: with height 720, row 0
    // is copied from row 719.
    for (int y = 0; y < height; ++y)
        std::memcpy(&topDown[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row);
    for (std::size_t i = 3; i < topDown.size(); i += 4)
        topDown[i] = 255; // a screenshot is opaque
    return std::make_shared<Picture>(width, height, std::move(topDown));
}

} // namespace engine
