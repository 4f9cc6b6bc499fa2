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

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr int ShadowMapSize = 2048;
constexpr GLint PictureUnit = 0;
constexpr GLint ShadowUnit = 1;
// Pixels a round shape's outline may fall inside the true curve before more segments are drawn.
// Shadows are softened over a few texels of the map, so theirs may stray further.
constexpr float ViewTolerance = 0.5f;
constexpr float ShadowTolerance = 1.0f;

// Scene colours are as seen on screen; lighting adds up in linear terms (gamma 2, as the shaders).
Vec3 linear(const Color& c) {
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

    explicit Look(const RenderSettings& s)
        : skyTop(s.skyTop), skyHorizon(s.skyHorizon), skyBottom(s.skyBottom), ambient(s.ambientColor),
          fogColor(s.fogColor), ambientIntensity(std::max(0.0f, s.ambientIntensity)), fogStart(s.fogStart),
          fogEnd(s.fogEnd), fogDensity(std::max(0.0f, s.fogDensity)), fogMode(static_cast<int>(s.fogMode)) {
        if (fogMode < 0 || fogMode > static_cast<int>(FogMode::Exponential)) fogMode = 0;
    }
    Haze haze() const { return {fogMode, fogStart, fogEnd, fogDensity}; }
};

struct Sun {
    const Light* light = nullptr;
    Vec3 toward{0, 1, 0}; // unit, from the ground toward the sun
    Vec3 color{0, 0, 0};  // linear, intensity applied
    bool shadows = false;
};

struct Spot {
    Vec3 position, direction, color, shape; // shape: cos outer, cos inner, range
    float distance2;
};

} // namespace

struct Renderer::Gpu {
    explicit Gpu(bool gles)
        : mesh(gles, "mesh", shaders::meshVertex, shaders::meshFragment),
          depth(gles, "shadow depth", shaders::depthVertex, shaders::depthFragment),
          sky(gles, "sky", shaders::skyVertex, shaders::skyFragment), shadow(ShadowMapSize),
          white(std::make_shared<Picture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255})) {
        glGenBuffers(1, &instanceBuffer);
        glGenVertexArrays(1, &skyArray);
    }
    ~Gpu() {
        if (!glContextCurrent()) return;
        glDeleteBuffers(1, &instanceBuffer);
        glDeleteVertexArrays(1, &skyArray);
    }

    GlProgram mesh, depth, sky;
    GeometryCache geometry;
    ShadowMap shadow;
    DrawList list;
    std::vector<InstanceData> instances;
    std::vector<Batch> batches;
    std::shared_ptr<Picture> white;
    unsigned instanceBuffer = 0;
    unsigned skyArray = 0;
    std::vector<Spot> spots;
};

Renderer::Renderer(Engine& engine, Window& window) : engine_(engine), window_(window) {
    gpu_ = std::make_unique<Gpu>(window.gles());
}

Renderer::~Renderer() = default;

Vec2 Renderer::frameSize() const {
    return {static_cast<float>(window_.width()), static_cast<float>(window_.height())};
}

std::shared_ptr<Picture> Renderer::picture(const PictureRef& ref) {
    if (ref.empty()) return nullptr;
    auto found = pictures_.find(ref.path);
    if (found != pictures_.end()) return found->second;
    std::shared_ptr<Picture> p;
    std::string error;
    std::filesystem::path file;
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
    if (window_.minimized()) return;
    drawFrame();
}

namespace {

// The frame's drawable objects, with their world matrices and bounds.
void gather(Engine& engine, Renderer& renderer, GeometryCache& geometry, const Picture& white,
            DrawList& list) {
    list.clear();
    for (MeshRenderer* r : engine.findComponents<MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || r->isDestroying()) continue;
        const MeshShape* shape = r->getComponent<MeshShape>();
        if (!shape) continue;
        GeometryCache::Use use = geometry.lookup(*shape);
        DrawItem d;
        d.mesh = use.mesh;
        d.lit = r->lit;
        d.transparent = r->transparent;
        d.castShadows = r->castShadows;
        d.layer = r->object().layer();
        d.instance.model = glm::scale(r->transform().localToWorld(), use.scale);
        d.instance.color = {r->color.r, r->color.g, r->color.b, r->transparent ? r->color.a : 1.0f};
        std::shared_ptr<Picture> p = renderer.picture(r->picture);
        d.texture = p ? p->texture() : white.texture();
        const Mat4& m = d.instance.model;
        d.centre = Vec3(m * Vec4(use.mesh->boundsCentre, 1));
        float stretch = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
        d.radius = use.mesh->boundsRadius * stretch;
        d.roundRadius = worldRoundRadius(*use.mesh, m);
        list.add(d);
    }
}

Sun findSun(Engine& engine, bool& warned) {
    Sun sun;
    int suns = 0;
    for (const Light* l : engine.findComponents<Light>()) {
        if (!l->isActiveAndEnabled() || l->kind != LightKind::Directional) continue;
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
    Vec3 toward = -math::normalizedOrZero(sun.light->transform().forward());
    sun.toward = toward == Vec3(0) ? math::Up : toward;
    sun.color = linear(sun.light->color) * std::max(0.0f, sun.light->intensity);
    sun.shadows = sun.light->castShadows && sun.light->shadowDistance > 0;
    return sun;
}

// The spot lights nearest to `eye`, at most as many as the shader takes.
void nearestSpots(Engine& engine, Vec3 eye, std::vector<Spot>& spots) {
    spots.clear();
    for (const Light* l : engine.findComponents<Light>()) {
        if (!l->isActiveAndEnabled() || l->kind != LightKind::Spot || l->intensity <= 0) continue;
        float half = std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f * math::Deg2Rad;
        Vec3 p = l->transform().position();
        spots.push_back({p, math::normalizedOrZero(l->transform().forward()), linear(l->color) * l->intensity,
                         Vec3(std::cos(half), std::cos(half * 0.8f), std::max(l->range, 0.01f)),
                         glm::dot(p - eye, p - eye)});
    }
    std::sort(spots.begin(), spots.end(),
              [](const Spot& a, const Spot& b) { return a.distance2 < b.distance2; });
    if (spots.size() > static_cast<std::size_t>(shaders::MaxSpotLights)) spots.resize(shaders::MaxSpotLights);
}

void uploadInstances(unsigned buffer, const std::vector<InstanceData>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                 instances.empty() ? nullptr : instances.data(), GL_STREAM_DRAW);
}

void setVec3(const GlProgram& p, const char* name, Vec3 v) {
    glUniform3f(p.uniform(name), v.x, v.y, v.z);
}
void setMat4(const GlProgram& p, const char* name, const Mat4& m) {
    glUniformMatrix4fv(p.uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

// The sky gradient wherever nothing has been drawn yet (the far plane).
void drawSky(const GlProgram& sky, unsigned skyArray, const Camera& camera, const Look& look, const Sun& sun,
             RenderStats& stats) {
    if (!sky.use()) return;
    const Camera::Lens lens = camera.lens();
    const Transform& t = camera.transform();
    float tanY = lens.orthographic ? 0.0f : std::tan(lens.fieldOfView * 0.5f * math::Deg2Rad);
    setVec3(sky, "uForward", t.forward());
    setVec3(sky, "uAcross", t.right() * (tanY * camera.aspect()));
    setVec3(sky, "uUpward", t.up() * tanY);
    setVec3(sky, "uTop", shown(look.skyTop));
    setVec3(sky, "uHorizon", shown(look.skyHorizon));
    setVec3(sky, "uBottom", shown(look.skyBottom));
    setVec3(sky, "uSunDirection", sun.toward);
    setVec3(sky, "uSunGlow", sun.light ? glm::min(glm::sqrt(sun.color), Vec3(1)) : Vec3(0));
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
    ++stats.triangles;
}

} // namespace

void Renderer::drawFrame() {
    stats_ = {};
    Gpu& g = *gpu_;
    const int width = window_.width(), height = window_.height();
    if (width <= 0 || height <= 0) return;

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our world is left-handed (+Z forward, +X right), so the outside of a triangle turns
    // clockwise once the view has flipped Z into GL's right-handed space.
    glFrontFace(GL_CW);
    // Pixels no camera covers are black rather than whatever the last frame left.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    std::vector<Camera*> cameras = Camera::drawOrder(engine_);
    if (cameras.empty()) return;

    const RenderSettings* settings = engine_.findComponent<RenderSettings>();
    const Look look = settings ? Look(*settings) : Look(RenderSettings{});
    gather(engine_, *this, g.geometry, *g.white, g.list);
    const Sun sun = findSun(engine_, warnedSuns_);

    // ---- the sun's shadow map, aimed at the main camera's view ----
    bool shadowsOn = false;
    Camera* main = Camera::findMain(engine_);
    if (sun.shadows && main && g.shadow.valid() && g.depth.valid()) {
        g.shadow.fit(*main, sun.toward, sun.light->shadowDistance);
        Frustum reach = Frustum::of(g.shadow.lightViewProjection());
        // Shadows land near their casters, so they show about as large as the casters do in the
        // main view, and never finer than the map's texels.
        DetailView detail = DetailView::of(*main, ShadowTolerance, look.haze());
        detail.texel = g.shadow.texelWorldSize();
        g.list.batch([&](const DrawItem& d) { return reach.touchesSphere(d.centre, d.radius); }, Vec3(0),
                     detail, true, g.instances, g.batches);
        uploadInstances(g.instanceBuffer, g.instances);
        g.shadow.begin();
        g.depth.use();
        setMat4(g.depth, "uLightViewProjection", g.shadow.lightViewProjection());
        for (const Batch& b : g.batches) {
            GeometryCache::bindInstances(*b.mesh, b.first * sizeof(InstanceData));
            glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(b.count));
            ++stats_.drawCalls;
            stats_.triangles += b.mesh->indexCount / 3 * static_cast<int>(b.count);
        }
        g.shadow.end();
        glViewport(0, 0, width, height);
        shadowsOn = true;
    }

    // ---- every camera, in draw order ----
    for (const Camera* camera : cameras) {
        const Camera::Lens lens = camera->lens();
        const Mat4 view = camera->viewMatrix();
        const Mat4 projection = camera->projectionMatrix();
        const Mat4 viewProjection = projection * view;
        const Vec3 eye = camera->transform().position();

        switch (lens.clear) {
        case CameraClear::SolidColor:
            glClearColor(camera->backgroundColor.r, camera->backgroundColor.g, camera->backgroundColor.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Sky:
        case CameraClear::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Nothing:
            break;
        }
        std::array<float, Camera::LayerCount> reach{};
        for (int layer = 0; layer < Camera::LayerCount; ++layer)
            reach[static_cast<std::size_t>(layer)] = camera->cullDistance(layer);
        const Frustum sees = Frustum::of(viewProjection);
        g.list.batch(
            [&](const DrawItem& d) {
                if (!camera->drawsLayer(d.layer) || !sees.touchesSphere(d.centre, d.radius)) return false;
                return glm::length(d.centre - eye) - d.radius <=
                       reach[static_cast<std::size_t>(d.layer & 31)];
            },
            eye, DetailView::of(*camera, ViewTolerance, look.haze()), false, g.instances, g.batches);
        const bool sky = lens.clear == CameraClear::Sky;
        const auto firstTransparent =
            std::find_if(g.batches.begin(), g.batches.end(), [](const Batch& b) { return b.transparent; });
        if (g.batches.empty() || !g.mesh.use()) {
            if (sky) drawSky(g.sky, g.skyArray, *camera, look, sun, stats_);
            continue;
        }
        uploadInstances(g.instanceBuffer, g.instances);

        const GlProgram& p = g.mesh;
        setMat4(p, "uViewProjection", viewProjection);
        setMat4(p, "uShadowMatrix", g.shadow.textureMatrix());
        glUniform1f(p.uniform("uShadowNormalOffset"), shadowsOn ? g.shadow.texelWorldSize() * 1.5f : 0.0f);
        setVec3(p, "uCameraPosition", eye);
        setVec3(p, "uSunDirection", sun.toward);
        setVec3(p, "uSunColor", sun.color);
        glUniform1i(p.uniform("uShadowOn"), shadowsOn ? 1 : 0);
        glUniform1f(p.uniform("uShadowStrength"),
                    sun.light ? std::clamp(sun.light->shadowStrength, 0.0f, 1.0f) : 0);
        float texel = 1.0f / static_cast<float>(g.shadow.size());
        glUniform2f(p.uniform("uShadowTexel"), texel, texel);
        setVec3(p, "uAmbient", linear(look.ambient) * look.ambientIntensity);
        glUniform1i(p.uniform("uFogMode"), look.fogMode);
        setVec3(p, "uFogColor", shown(look.fogColor));
        setVec3(p, "uFog", {look.fogStart, look.fogEnd, look.fogDensity});

        nearestSpots(engine_, eye, g.spots);
        std::array<Vec3, shaders::MaxSpotLights> position{}, direction{}, color{}, shape{};
        for (std::size_t i = 0; i < g.spots.size(); ++i) {
            position[i] = g.spots[i].position;
            direction[i] = g.spots[i].direction;
            color[i] = g.spots[i].color;
            shape[i] = g.spots[i].shape;
        }
        glUniform1i(p.uniform("uSpotCount"), static_cast<int>(g.spots.size()));
        glUniform3fv(p.uniform("uSpotPosition"), shaders::MaxSpotLights, glm::value_ptr(position[0]));
        glUniform3fv(p.uniform("uSpotDirection"), shaders::MaxSpotLights, glm::value_ptr(direction[0]));
        glUniform3fv(p.uniform("uSpotColor"), shaders::MaxSpotLights, glm::value_ptr(color[0]));
        glUniform3fv(p.uniform("uSpotShape"), shaders::MaxSpotLights, glm::value_ptr(shape[0]));

        glUniform1i(p.uniform("uPicture"), PictureUnit);
        glUniform1i(p.uniform("uShadowMap"), ShadowUnit);
        glActiveTexture(GL_TEXTURE0 + ShadowUnit);
        glBindTexture(GL_TEXTURE_2D, g.shadow.texture());
        glActiveTexture(GL_TEXTURE0 + PictureUnit);

        auto draw = [&](const Batch& b) {
            glBindTexture(GL_TEXTURE_2D, b.texture);
            glUniform1i(p.uniform("uLit"), b.lit ? 1 : 0);
            GeometryCache::bindInstances(*b.mesh, b.first * sizeof(InstanceData));
            glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(b.count));
            ++stats_.drawCalls;
            stats_.triangles += b.mesh->indexCount / 3 * static_cast<int>(b.count);
        };
        std::for_each(g.batches.begin(), firstTransparent, draw);
        // The sky fills what opaque objects left uncovered, so each pixel is shaded once.
        if (sky) {
            drawSky(g.sky, g.skyArray, *camera, look, sun, stats_);
            g.mesh.use();
            glActiveTexture(GL_TEXTURE0 + PictureUnit);
        }
        if (firstTransparent != g.batches.end()) {
            // Transparent objects come last, back to front; they hide nothing behind them.
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            std::for_each(firstTransparent, g.batches.end(), draw);
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
    }
    glBindVertexArray(0);
}

std::shared_ptr<Picture> Renderer::capture() const {
    const int width = window_.width(), height = window_.height();
    if (width <= 0 || height <= 0) return std::make_shared<Picture>(0, 0, std::vector<std::uint8_t>{});
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&topDown[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row);
    for (std::size_t i = 3; i < topDown.size(); i += 4)
        topDown[i] = 255; // a screenshot is opaque
    return std::make_shared<Picture>(width, height, std::move(topDown));
}

} // namespace engine
