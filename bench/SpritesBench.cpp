// quarnel_bench sprites N FRAMES: N alpha-blended 26x37 sprites of one
// generated texture bouncing in a 1024x768 window, drawn through zGfx2D.
// quarnel_bench sprites-gl N FRAMES: the same scene through a lean
// hand-written OpenGL 2.0 batch (client-side arrays, 1024-vertex batches,
// 16-byte vertices, state set once), the reference for the engine's figure.
// Vsync off; after 30 warm-up frames the next FRAMES frames are timed
// (update, batching, GL and present). QUARNEL_BENCH_SCISSOR=1 draws through a
// 1-pixel scissor, leaving the CPU and vertex cost without pixel fill.

#include "BenchMode.h"
#include "BenchWindow.h"

#include "gfx2d/zGfx2D.h"
#include "image/zImage.h"
#include "render/zRenderEnums.h"
#include "render/zRenderer.h"
#include "render/zSprite.h"
#include "render/zTexture.h"
#include "render/zTextureCreation.h"

#include <GL/glew.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;
constexpr int kSpriteWidth = 26;
constexpr int kSpriteHeight = 37;
constexpr int kWarmUpFrames = 30;
constexpr float kGravity = 0.5f;
constexpr float kMaxStartSpeed = 10.0f;
constexpr float kFloorBounce = -0.85f;
constexpr float kMaxKick = 6.0f;
constexpr unsigned kSeed = 5678u;
constexpr uint32_t kClearColour = 0xFF402010u;

// One bouncing sprite: the classic update.
struct Mover {
    float x, y, vx, vy;
};

class Scene {
public:
    // Every mover starts at the top-left corner with vx in 0..10 and vy in -5..5; the fixed seed,
    // also used by update, gives both sprite modes the same motion.
    explicit Scene(int count) : m_random(kSeed), m_unit(0.0f, 1.0f) {
        m_movers.reserve((size_t)count);
        for (int i = 0; i < count; ++i)
            m_movers.push_back(Mover{0.0f, 0.0f, m_unit(m_random) * kMaxStartSpeed,
                                     m_unit(m_random) * kMaxStartSpeed - kMaxStartSpeed / 2});
    }

    // Velocities are per frame, not per second, so the positions depend on the frame count alone,
    // never on frame time.
    void update() {
        const float maxX = (float)(kWindowWidth - kSpriteWidth), maxY = (float)(kWindowHeight - kSpriteHeight);
        for (Mover& m : m_movers) {
            m.x += m.vx;
            m.y += m.vy;
            m.vy += kGravity;
            // Side hits reverse vx and put the sprite back on the edge, so it never stays outside
            // the window between frames.
            if (m.x > maxX) {
                m.vx = -m.vx;
                m.x = maxX;
            } else if (m.x < 0.0f) {
                m.vx = -m.vx;
                m.x = 0.0f;
            }
            if (m.y > maxY) {
                m.vy *= kFloorBounce;
                m.y = maxY;
                // About half the floor hits get an extra upward kick of up to 6; the second draw
                // happens only then, so the number of draws per frame varies.
                if (m_unit(m_random) > 0.5f)
                    m.vy -= m_unit(m_random) * kMaxKick;
            } else if (m.y < 0.0f) {
                m.vy = 0.0f;
                m.y = 0.0f;
            }
        }
    }

    const std::vector<Mover>& movers() const { return m_movers; }

private:
    std::vector<Mover> m_movers;
    std::mt19937 m_random;
    std::uniform_real_distribution<float> m_unit;
};

// A soft disc with a dark rim, transparent outside.
std::unique_ptr<zImage> makeSpriteImage() {
    std::unique_ptr<zImage> image(new zImage(kSpriteWidth, kSpriteHeight, RGBA_8888, 1));
    const float cx = kSpriteWidth * 0.5f, cy = kSpriteHeight * 0.5f;
    for (int y = 0; y < kSpriteHeight; ++y)
        for (int x = 0; x < kSpriteWidth; ++x) {
            // Distances are normalised per axis, so the disc is an ellipse filling the 26x37 box;
            // alpha falls as 1 - d², and the shade falls from 255 at the centre to 135 at the rim.
            const float dx = (x + 0.5f - cx) / cx, dy = (y + 0.5f - cy) / cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            const uint8_t alpha = d >= 1.0f ? 0 : (uint8_t)(255.0f * (1.0f - d * d));
            const uint8_t shade = (uint8_t)(255.0f - 120.0f * d);
            image->setPixel(x, y, zRGBA(shade, (uint8_t)(shade * 0.8f), 90, alpha));
        }
    return image;
}

bool scissorRequested() {
    const char* value = std::getenv("QUARNEL_BENCH_SCISSOR");
    // Only the exact value "1" turns the scissor on; any other value or none leaves it off.
    return value && std::strcmp(value, "1") == 0;
}

// What draws the scene; made once the window's GL context exists and gone
// before the window.
class SceneDrawer {
public:
    virtual ~SceneDrawer() = default;
    virtual void draw(const Scene& scene) = 0;
};

// The window with its OpenGL context, vsync off; runs the frames and prints the line.
int runScene(const char* mode, const char* label, const std::vector<const char*>& args,
             const std::function<std::unique_ptr<SceneDrawer>(zRenderer&)>& makeDrawer) {
    int count = 0, frames = 0;
    if (!parseCountAndFrames(mode, args, count, frames))
        return 2;
    // Declared before the drawer, so the drawer is destroyed first and its GL objects go while the
    // context still exists.
    BenchWindow window(mode, kWindowWidth, kWindowHeight, kClearColour);
    zRenderer* renderer = window.getRenderer();
    if (!renderer)
        return 1;
    std::unique_ptr<SceneDrawer> drawer = makeDrawer(*renderer);

    Scene scene(count);
    using Clock = std::chrono::steady_clock;
    Clock::time_point start;
    for (int frame = 0; frame < kWarmUpFrames + frames; ++frame) {
        // The clock starts at the first timed frame, leaving the 30 warm-up frames out of the
        // figure.
        if (frame == kWarmUpFrames)
            start = Clock::now();
        window.beginFrame();
        scene.update();
        drawer->draw(scene);
        window.present();
    }
    const double elapsedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::printf("%s N=%d frames=%d ms_per_frame=%.3f\n", label, count, frames, elapsedMs / frames);
    return 0;
}

// The engine's way: one sprite drawn at each place through the batcher.
class EngineDrawer : public SceneDrawer {
public:
    explicit EngineDrawer(zRenderer& renderer) : m_batcher(&renderer) {
        std::unique_ptr<zImage> image = makeSpriteImage();
        m_sprite = new zSprite();
        m_sprite->addRef();
        m_sprite->set(nullptr, renderer.createTexture(image.get(), zTextureCreation()), 0, 0, kSpriteWidth,
                      kSpriteHeight);
        m_batcher.setScreenProjection();
        // Clips drawing to a 1x1 rectangle while the sprites are still batched and submitted.
        if (scissorRequested())
            m_batcher.setScissor(0, 0, 1, 1);
    }
    ~EngineDrawer() override { m_sprite->releaseRef(); }

    // One drawSpriteAt per mover, its top-left corner at the mover's position, then a flush so
    // every batched sprite is drawn before present.
    void draw(const Scene& scene) override {
        for (const Mover& m : scene.movers())
            m_batcher.drawSpriteAt(m_sprite, m.x, m.y, ALIGN_LEFT_TOP);
        m_batcher.flush();
    }

private:
    zGfx2D m_batcher;
    zSprite* m_sprite = nullptr; // counted
};

int runEngineSprites(const std::vector<const char*>& args) {
    return runScene("sprites", "engine", args,
                    [](zRenderer& renderer) { return std::unique_ptr<SceneDrawer>(new EngineDrawer(renderer)); });
}

// The reference: a batch as lean as one can write it by hand for these
// sprites: two attributes of 16 bytes a vertex (position and texture
// coordinates; the sprites are untinted, so no colour), the attribute
// pointers and the index list set once (the vertex storage never moves),
// and per flush nothing but the draw call.
struct GLVertex {
    float x, y, u, v;
};

const char* const kReferenceVertex =
    "#version 110\n"
    "attribute vec2 a_position;\n"
    "attribute vec2 a_uv;\n"
    "uniform mat4 u_projection;\n"
    "varying vec2 v_uv;\n"
    "void main() {\n"
    "    v_uv = a_uv;\n"
    "    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);\n"
    "}\n";

const char* const kReferenceFragment =
    "#version 110\n"
    "uniform sampler2D u_texture;\n"
    "varying vec2 v_uv;\n"
    "void main() {\n"
    "    gl_FragColor = texture2D(u_texture, v_uv);\n"
    "}\n";

GLuint compileStage(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

class ReferenceBatch : public SceneDrawer {
public:
    // 256 quads make 1024 vertices, so every index fits the unsigned shorts drawn with
    // GL_UNSIGNED_SHORT.
    static constexpr int kMaxQuads = 1024 / 4;

    ReferenceBatch() {
        m_program = glCreateProgram();
        glAttachShader(m_program, compileStage(GL_VERTEX_SHADER, kReferenceVertex));
        glAttachShader(m_program, compileStage(GL_FRAGMENT_SHADER, kReferenceFragment));
        // Locations bound before linking take effect at link time, matching attribute arrays 0 and
        // 1 enabled below.
        glBindAttribLocation(m_program, 0, "a_position");
        glBindAttribLocation(m_program, 1, "a_uv");
        glLinkProgram(m_program);
        // The program stays current for the whole run, which the uniform calls need; u_texture
        // reads unit 0, where bindTexture binds the sprite.
        glUseProgram(m_program);
        glUniform1i(glGetUniformLocation(m_program, "u_texture"), 0);
        // Column-major: x' = 2x/1024 - 1 and y' = 1 - 2y/768, so pixel (0, 0) maps to the top-left
        // corner (-1, 1) and (1024, 768) to the bottom-right (1, -1).
        const float projection[16] = {2.0f / kWindowWidth, 0, 0, 0, 0, -2.0f / kWindowHeight, 0, 0, 0, 0, -1, 0,
                                      -1, 1, 0, 1};
        glUniformMatrix4fv(glGetUniformLocation(m_program, "u_projection"), 1, GL_FALSE, projection);
        for (int q = 0; q < kMaxQuads; ++q) {
            const uint16_t b = (uint16_t)(4 * q);
            // Two triangles per quad sharing the diagonal from corner 0 to corner 2; quad 1 gets
            // 4, 5, 6, 4, 6, 7.
            const uint16_t quad[6] = {b, (uint16_t)(b + 1), (uint16_t)(b + 2), b, (uint16_t)(b + 2),
                                      (uint16_t)(b + 3)};
            m_indices.insert(m_indices.end(), quad, quad + 6);
        }
        // Sized before its address is taken and never resized afterwards: the attribute pointers
        // below point into this storage, and a reallocation would leave them pointing at freed
        // memory.
        m_vertices.resize(4 * kMaxQuads);
        const char* base = reinterpret_cast<const char*>(m_vertices.data());
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GLVertex), base + offsetof(GLVertex, x));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GLVertex), base + offsetof(GLVertex, u));
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }

    void bindTexture(const zImage& image) {
        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        // A min filter without mipmaps, since the default min filter uses mipmaps and the texture
        // would be incomplete without them.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Uploads the image's RGBA bytes as they are and leaves the texture bound for every draw.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.getWidth(), image.getHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.getData());
    }

    ~ReferenceBatch() override {
        glDeleteTextures(1, &m_texture);
        glDeleteProgram(m_program);
    }

    // Fills quads until the batch holds 256, flushes and goes on, then flushes the last partial
    // batch; 1000 sprites make draws of 256, 256, 256 and 232 quads.
    void draw(const Scene& scene) override {
        for (const Mover& m : scene.movers()) {
            if (m_quads == kMaxQuads)
                flush();
            GLVertex* v = &m_vertices[(size_t)(4 * m_quads++)];
            const float x1 = m.x + kSpriteWidth, y1 = m.y + kSpriteHeight;
            // Corners run clockwise on screen from the top-left; the top edge takes v = 1 and the
            // bottom edge v = 0.
            v[0] = {m.x, m.y, 0.0f, 1.0f};
            v[1] = {x1, m.y, 1.0f, 1.0f};
            v[2] = {x1, y1, 1.0f, 0.0f};
            v[3] = {m.x, y1, 0.0f, 0.0f};
        }
        flush();
    }

private:
    // An empty batch draws nothing; otherwise 6 indices a quad are read from the start of the
    // client-side list, matching vertices rewritten from the start after every flush.
    void flush() {
        if (!m_quads)
            return;
        glDrawElements(GL_TRIANGLES, 6 * m_quads, GL_UNSIGNED_SHORT, m_indices.data());
        m_quads = 0;
    }

    GLuint m_program = 0;
    GLuint m_texture = 0;
    std::vector<GLVertex> m_vertices;
    std::vector<uint16_t> m_indices;
    int m_quads = 0;
};

int runReferenceSprites(const std::vector<const char*>& args) {
    // The renderer goes unused; the batch draws with raw GL in the window's context.
    return runScene("sprites-gl", "gl", args, [](zRenderer&) {
        std::unique_ptr<ReferenceBatch> batch(new ReferenceBatch());
        // The temporary image lives until the end of this statement, so its data is still there
        // while glTexImage2D uploads it.
        batch->bindTexture(*makeSpriteImage());
        if (scissorRequested()) {
            glEnable(GL_SCISSOR_TEST);
            // GL's scissor counts rows from the bottom, so y = 767 keeps only the top-left pixel.
            glScissor(0, kWindowHeight - 1, 1, 1);
        }
        return std::unique_ptr<SceneDrawer>(batch.release());
    });
}

const BenchModeRegistrar s_spritesMode({"sprites", "N FRAMES", runEngineSprites});
const BenchModeRegistrar s_referenceMode({"sprites-gl", "N FRAMES", runReferenceSprites});

} // namespace
