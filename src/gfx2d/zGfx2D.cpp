// The batcher's state, the batch and its flush.

#include "gfx2d/zGfx2D.h"

#include "core/zLog.h"
#include "core/math/zMatrix4f.h"
#include "gfx2d/zGfx2DHost.h"
#include "render/zMesh.h"
#include "render/zRenderer.h"
#include "render/zScreen.h"
#include "render/zShader.h"
#include "render/zTexture.h"

#include <cstring>

// The names passed to the effect loader or to the renderer.
const char16_t* const zGfx2D::SPRITE_EFFECT_NAME = u"zGfx2D.pfx";
const char16_t* const zGfx2D::COLOUR_EFFECT_NAME = u"Color.pfx";
const char16_t* const zGfx2D::NORMAL_MAP_EFFECT_NAME = u"SpriteNM.pfx";

namespace {

const float kShininess = 2.0f;

// One loader serves every batcher; only constructors that run after setEffectLoader use it.
zGfx2D::EffectLoader s_effectLoader = nullptr;

} // namespace

void zGfx2D::setEffectLoader(EffectLoader loader) {
    s_effectLoader = loader;
}

zVertexFormat zGfx2D::getVertexFormat() {
    // Built once. The attribute order and sizes must match zGfx2DVertex: 8 bytes of position, 4
    // normalised colour bytes, two 8-byte texture coordinates and a 16-byte tangent, 44 bytes in
    // all.
    static const zVertexFormat s_format = [] {
        zVertexFormat format;
        format.addAttribute(makeVertexDescriptor(VERTEX_TYPE_FLOAT, 2, VERTEX_USAGE_POSITION, 0, false));
        format.addAttribute(makeVertexDescriptor(VERTEX_TYPE_UNSIGNED_BYTE, 4, VERTEX_USAGE_COLOUR, 0, true));
        format.addAttribute(makeVertexDescriptor(VERTEX_TYPE_FLOAT, 2, VERTEX_USAGE_TEXCOORD, 0, false));
        format.addAttribute(makeVertexDescriptor(VERTEX_TYPE_FLOAT, 2, VERTEX_USAGE_TEXCOORD, 1, false));
        format.addAttribute(makeVertexDescriptor(VERTEX_TYPE_FLOAT, 4, VERTEX_USAGE_TANGENT, 0, false));
        return format;
    }();
    return s_format;
}

zGfx2D::zGfx2D(zRenderer* renderer, int32_t maxVertices, int32_t maxIndices)
    : m_batch(new zMesh(getVertexFormat(), maxVertices, maxIndices)), m_renderer(renderer) {
    // The storage starts cleared, so fields a primitive leaves unwritten hold zeros.
    std::memset(m_batch->getVertexData(), 0,
                (size_t)m_batch->getVertexCapacity() * (size_t)m_batch->getVertexFormat().getStride());
    std::memset(m_batch->getIndexData(), 0, (size_t)m_batch->getIndexCapacity() * sizeof(uint16_t));
    // The counts start at 0, so the first primitive finds an empty batch.
    m_batch->setVertexCount(0);
    m_batch->setIndexCount(0);
    m_transformStack.reserve(STACK_RESERVE);
    m_colourStack.reserve(STACK_RESERVE);
    m_layerStack.reserve(STACK_RESERVE);

    // Each effect that loads carries one count held by this batcher; the destructor releases it.
    m_spriteEffect = loadEffect(SPRITE_EFFECT_NAME);
    m_colourEffect = loadEffect(COLOUR_EFFECT_NAME);
    m_normalMapEffect = loadEffect(NORMAL_MAP_EFFECT_NAME);

    // The defaults are alpha blending, no depth test or depth write, and no culling.
    m_material.setShader(m_colourEffect.get());
    m_material.setBlendMode(BLEND_MODE_ALPHA);
    m_material.setRenderState(RENDER_STATE_BLEND, 1);
    m_material.setRenderState(RENDER_STATE_DEPTH_TEST, 0);
    m_material.setRenderState(RENDER_STATE_DEPTH_WRITE, 0);
    m_material.setRenderState(RENDER_STATE_CULL, 0);
    m_material.shininess = kShininess;
    m_material.specularColour = zRGBA();
}

zGfx2D::~zGfx2D() {
    // The weak reference is dropped before the count, so a shader whose count reaches zero is not
    // left referenced here. Effects already deleted by the loader's cache read as null and are
    // skipped.
    for (zWeakRefT<zShader>* effect : {&m_spriteEffect, &m_colourEffect, &m_normalMapEffect})
        if (zShader* shader = effect->get()) {
            effect->release();
            shader->releaseRef();
        }
}

zShader* zGfx2D::loadEffect(const char16_t* name) {
    zShader* effect = nullptr;
    // A loader that answers true decides alone, even when its effect is null. The renderer is
    // tried only without a loader or when the loader answers false, and only the renderer's shader
    // is counted here.
    if (!s_effectLoader || !s_effectLoader(name, effect)) {
        effect = m_renderer ? m_renderer->loadShader(name) : nullptr;
        if (effect)
            effect->addRef();
    }
    if (!effect)
        logPrintf(u"ERROR: Missing built-in effect [%s]; what needs it is not drawn", name);
    return effect;
}

int32_t zGfx2D::getScreenWidth() const {
    // A host, when present, takes precedence over the renderer's screen.
    if (const zGfx2DHost* host = zGfx2DHost::getInstance())
        return host->getScreenWidth();
    const zScreen* screen = m_renderer ? m_renderer->getScreen() : nullptr;
    return screen ? screen->getWidth() : 0;
}

int32_t zGfx2D::getScreenHeight() const {
    if (const zGfx2DHost* host = zGfx2DHost::getInstance())
        return host->getScreenHeight();
    const zScreen* screen = m_renderer ? m_renderer->getScreen() : nullptr;
    return screen ? screen->getHeight() : 0;
}

// State.

void zGfx2D::scale(float sx, float sy) {
    // Only the 2x2 matrix changes; the position stays where it was.
    m_transform.matrix.multiply(zMatrix2f(sx, 0.0f, 0.0f, sy));
}

void zGfx2D::pushState() {
    pushTransform();
    pushColour();
    pushLayer();
}

void zGfx2D::popState() {
    popTransform();
    popColour();
    popLayer();
}

void zGfx2D::setShader(zShader* shader) {
    // Setting the same shader keeps the batch. Any other shader flushes first, so queued
    // primitives draw with the shader that was current when they were added.
    if (shader == m_customShader.get())
        return;
    flush();
    m_customShader = shader;
}

void zGfx2D::setBlendMode(int32_t mode) {
    if (mode == m_blendMode)
        return;
    // Any change of mode flushes first, so queued primitives keep the blending they were added
    // under.
    flush();
    m_blendMode = mode;
    switch (mode) {
    case 0: m_material.setRenderState(RENDER_STATE_BLEND, 0); break;
    case BLEND_MODE_ALPHA:
    case BLEND_MODE_ADDITIVE:
        m_material.setRenderState(RENDER_STATE_BLEND, 1);
        m_material.setBlendMode(mode);
        break;
    default: break; // stored; the material stays as it was
    }
}

void zGfx2D::setScissor(int32_t x, int32_t y, int32_t width, int32_t height) {
    // The renderer's scissor applies when the batch is drawn, so queued primitives are drawn under
    // the old scissor first.
    flush();
    if (m_renderer)
        m_renderer->setScissor(zRecti(x, y, width, height));
}

void zGfx2D::resetScissor() {
    flush();
    if (m_renderer)
        m_renderer->setScissor(zRecti(0, 0, getScreenWidth(), getScreenHeight()));
}

void zGfx2D::setViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    flush();
    if (m_renderer)
        m_renderer->setViewport(zRecti(x, y, width, height));
}

void zGfx2D::setScreenProjection() {
    if (!m_renderer)
        return;
    zMatrix4f projection;
    // Top 0 and bottom at the screen height make y grow downward; on a 480-pixel-high screen, y
    // 480 is the bottom edge.
    projection.setOrtho(0.0f, (float)getScreenWidth(), (float)getScreenHeight(), 0.0f, -1.0f, 1.0f);
    m_renderer->setMatrix(MATRIX_PROJECTION, projection);
}

// The batch.

void zGfx2D::startBatch(int32_t kind, zTexture* texture, zTexture* normalMap) {
    flush();
    m_texture = texture;
    m_normalMap = normalMap;
    m_batchKind = kind;
    m_material.setTexture(0, texture);
    m_material.setTexture(1, normalMap);
}

zGfx2DVertex* zGfx2D::reserve(int32_t kind, zTexture* texture, zTexture* normalMap, int32_t vertexCount,
                              int32_t indexCount) {
    zMesh& batch = *m_batch;
    // A different kind, texture or normal map, or too little room, starts a new batch.
    if (texture != m_texture.get() || normalMap != m_normalMap.get() || kind != m_batchKind ||
        batch.getVertexCapacity() < batch.getVertexCount() + vertexCount ||
        batch.getIndexCapacity() < batch.getIndexCount() + indexCount) {
        startBatch(kind, texture, normalMap);
        // After the restart the batch is empty, so this fails only when one primitive exceeds the
        // whole capacity. The batch then keeps the new kind and textures with nothing in it.
        if (batch.getVertexCapacity() < vertexCount || batch.getIndexCapacity() < indexCount)
            return nullptr;
    }
    const int32_t first = batch.getVertexCount();
    const uint16_t b = (uint16_t)first;
    uint16_t* indices = batch.getIndexData() + batch.getIndexCount();
    if (kind == GFX2D_BATCH_LINES) {
        // Open lines join neighbours: 3 points give (b, b+1) and (b+1, b+2), 4 indices. Closed
        // lines add (b+2, b), for 6.
        for (int32_t k = 0; k + 1 < vertexCount; ++k) {
            *indices++ = (uint16_t)(b + k);
            *indices++ = (uint16_t)(b + k + 1);
        }
        if (indexCount == 2 * vertexCount) { // closed
            *indices++ = (uint16_t)(b + vertexCount - 1);
            *indices++ = b;
        }
    } else { // a triangle fan; a quad is the fan of four
        // A fan of 5 points gives (b, b+1, b+2), (b, b+2, b+3) and (b, b+3, b+4): 9 indices, which
        // is 3 * 5 - 6.
        for (int32_t k = 2; k < vertexCount; ++k) {
            *indices++ = b;
            *indices++ = (uint16_t)(b + k - 1);
            *indices++ = (uint16_t)(b + k);
        }
    }
    // The counts come from the arguments, so a caller's index count must equal the number written
    // above.
    batch.setIndexCount(batch.getIndexCount() + indexCount);
    batch.setVertexCount(first + vertexCount);
    return reinterpret_cast<zGfx2DVertex*>(batch.getVertexData()) + first;
}

static int32_t fanIndexCount(int32_t count) {
    // Fewer than three points form no triangle: their vertices are reserved, but no indices.
    return count > 2 ? 3 * count - 6 : 0;
}

zGfx2DVertex* zGfx2D::beginLines(int32_t count, bool closed) {
    if (count <= 0)
        return nullptr;
    return reserve(GFX2D_BATCH_LINES, nullptr, nullptr, count, closed ? 2 * count : 2 * count - 2);
}

zGfx2DVertex* zGfx2D::beginPoly(int32_t count) {
    return beginPolyTextured(count, nullptr);
}

zGfx2DVertex* zGfx2D::beginPolyTextured(int32_t count, zTexture* texture) {
    if (count <= 0)
        return nullptr;
    return reserve(GFX2D_BATCH_TRIANGLES, texture, nullptr, count, fanIndexCount(count));
}

zGfx2DVertex* zGfx2D::beginPolyNrmMap(int32_t count, zTexture* texture, zTexture* normalMap) {
    if (count <= 0)
        return nullptr;
    return reserve(GFX2D_BATCH_NORMAL_MAPPED, texture, normalMap, count, fanIndexCount(count));
}

zGfx2DVertex* zGfx2D::allocVertices(int32_t count) {
    // Vertices added here are not counted as texel-exact, so they turn off nearest sampling for
    // the batch.
    const int32_t first = m_batch->getVertexCount();
    m_batch->setVertexCount(first + count);
    return reinterpret_cast<zGfx2DVertex*>(m_batch->getVertexData()) + first;
}

uint16_t* zGfx2D::allocIndices(int32_t count) {
    const int32_t first = m_batch->getIndexCount();
    m_batch->setIndexCount(first + count);
    return m_batch->getIndexData() + first;
}

// The material holds plain pointers: a texture that went away since the batch
// began is handed on as none.
zTexture* zGfx2D::updateMaterialTextures() {
    zTexture* texture = m_texture.get();
    m_material.setTexture(0, texture);
    m_material.setTexture(1, m_normalMap.get());
    return texture;
}

void zGfx2D::flush() {
    if (m_batch->getVertexCount() == 0)
        return;
    zTexture* texture = updateMaterialTextures();
    zShader* shader = m_customShader.get();
    // A custom shader wins. Otherwise the normal-mapped effect serves that kind, the sprite effect
    // serves a batch with a live texture, and the colour effect serves the rest.
    if (!shader) {
        if (m_batchKind == GFX2D_BATCH_NORMAL_MAPPED)
            shader = m_normalMapEffect.get();
        else
            shader = (texture ? m_spriteEffect : m_colourEffect).get();
    }
    m_material.setShader(shader);
    // Nearest sampling is used only when every vertex came from texel-exact quads: two such quads
    // make 8 of 8 vertices, and one extra vertex breaks the match.
    m_material.setNearestSampling(texture && m_texelExactVertices == m_batch->getVertexCount());
    if (m_renderer) {
        m_renderer->setPrimitiveType(m_batchKind == GFX2D_BATCH_LINES ? PRIMITIVE_LINES : PRIMITIVE_TRIANGLES);
        m_renderer->drawMesh(m_batch.get(), &m_material);
    }
    // Without a renderer, the batch is still emptied.
    m_batch->setVertexCount(0);
    m_batch->setIndexCount(0);
    m_texelExactVertices = 0;
}

void zGfx2D::implDrawMesh(zMesh* mesh, zMaterial* material) {
    if (!mesh)
        return;
    // The batch is drawn first, so the mesh lands over everything queued before it.
    flush();
    if (!m_renderer)
        return;
    const zMatrix4f saved = m_renderer->getMatrix(MATRIX_MODEL);
    // The 2x2 matrix and the position become a 4x4 model matrix with the translation in the last
    // row. The previous model matrix is restored after the draw.
    const float* m = m_transform.matrix.m;
    const float row0[4] = {m[0], m[1], 0.0f, 0.0f};
    const float row1[4] = {m[2], m[3], 0.0f, 0.0f};
    const float row2[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    const float row3[4] = {m_transform.position.x, m_transform.position.y, 0.0f, 1.0f};
    m_renderer->setPrimitiveType(PRIMITIVE_TRIANGLES);
    m_renderer->setMatrix(MATRIX_MODEL, zMatrix4f(row0, row1, row2, row3));
    if (!material) {
        // The default material takes the batch textures and linear sampling. flush sets its shader
        // again, so the next batch is not affected.
        updateMaterialTextures();
        m_material.setNearestSampling(false);
        m_material.setShader(m_colourEffect.get());
        material = &m_material;
    }
    m_renderer->drawMesh(mesh, material);
    m_renderer->setMatrix(MATRIX_MODEL, saved);
}
