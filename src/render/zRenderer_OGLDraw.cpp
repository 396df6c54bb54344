/*
 * Draws a mesh with a material. drawMesh pushes the material's blend mode and render states
 * through the cached setters and makes its shader current. applyUniforms then feeds the shader's
 * semantic uniforms with matrices, light, material values and textures. bindAttributes points the
 * shader's attributes at the mesh's vertex data before the elements are drawn. setShader and
 * loadShader keep m_currentShader matching the GL program in use, and the draw path reads that
 * cache back. Enabled vertex attribute arrays are tracked as a bitmask in m_enabledAttributes so
 * that only changes reach GL.
 */
#include "render/zRenderer_OGL.h"

#include "core/zLog.h"
#include "files/zPath.h"
#include "render/zGLCalls.h"
#include "render/zMaterial.h"
#include "render/zMesh.h"
#include "render/zShaderSemantics.h"
#include "render/zShader_OGL.h"
#include "render/zTexture.h"

// Indexed by a vertex element's type value, from 0 up to VERTEX_TYPE_UNSIGNED_BYTE; bindAttributes
// checks that range before reading the table.
static const GLenum s_glVertexTypes[] = {GL_FLOAT, GL_INT, GL_SHORT, GL_BYTE,
                                         GL_UNSIGNED_INT, GL_UNSIGNED_SHORT, GL_UNSIGNED_BYTE};

void zRenderer_OGL::setShader(zShader* shader) {
    // Only zShader_OGL shaders can be made current; any other kind is treated like null and
    // unbinds the program. The cache compare below then skips useProgram when nothing changes, so
    // m_shaderChanges counts only real switches.
    zShader* wanted = shader && shader->isKindOf(zShader_OGL::getStaticClass()) ? shader : nullptr;
    if (wanted == m_currentShader.get())
        return;
    m_currentShader = wanted;
    ++m_shaderChanges;
    zGL::useProgram(wanted ? static_cast<zShader_OGL*>(wanted)->getProgram() : 0);
}

zShader* zRenderer_OGL::getShader() {
    return m_currentShader.get();
}

zShader* zRenderer_OGL::loadShader(const zString& name) {
    // Shaders are looked up under res/shaders/OGL joined with the given name.
    zShader_OGL* shader = zShader_OGL::load(joinPath(u"res/shaders/OGL", name));
    // Loading leaves its own program in use: put back the one the cache names.
    zShader* current = m_currentShader.get();
    zGL::useProgram(current ? static_cast<zShader_OGL*>(current)->getProgram() : 0);
    // The name is set even on a shader that failed to load; such a shader is then deleted and the
    // caller gets null.
    shader->setName(name);
    if (!shader->isLoaded()) {
        delete shader;
        return nullptr;
    }
    return shader;
}

// True when every index in use names a vertex inside the mesh's storage.
// A plain maximum, without an early exit, so the compiler can vectorise it.
static bool indicesInsideStorage(const zMesh& mesh) {
    const uint16_t* indices = mesh.getIndexData();
    const int32_t count = mesh.getIndexCount();
    uint16_t largest = 0;
    for (int32_t i = 0; i < count; ++i)
        largest = indices[i] > largest ? indices[i] : largest;
    // An empty index list passes. With a vertex capacity of 4, a largest index of 3 passes and a
    // largest index of 4 fails.
    return count == 0 || (int32_t)largest < mesh.getVertexCapacity();
}

void zRenderer_OGL::drawMesh(zMesh* mesh, zMaterial* material) {
    if (!material)
        return;
    // Blend mode and every render state are pushed before the shader and mesh checks, so a
    // material with no usable shader, or a null mesh, still changes this state while nothing is
    // drawn.
    setBlendMode(material->getBlendMode());
    for (uint32_t i = 0; i < RENDER_STATE_COUNT; ++i)
        setRenderState(i, material->getRenderState(i));
    setShader(material->getShader());
    zShader* shader = m_currentShader.get();
    if (!shader || !mesh)
        return;
    // Uniforms bind the material's textures, sampling sets unit 0's filter, and attributes point
    // at the mesh's vertices, all before the index check, so a refused mesh still leaves this
    // state set.
    applyUniforms(shader, material);
    applySampling(material->getNearestSampling());
    bindAttributes(shader, mesh, material);
    if (!indicesInsideStorage(*mesh)) {
        logPrintfNarrow("ERROR: Mesh index beyond its %d vertices; not drawn", (int)mesh->getVertexCapacity());
        return;
    }
    zGL::drawElements(m_glPrimitive, mesh->getIndexCount(), mesh->getIndexData());
}

static void uploadColour3(GLint location, const zRGBA& colour) {
    // Channels of 0 to 255 become 0 to 1; 128, for example, becomes about 0.502. Alpha is not
    // sent.
    zGL::uniform3f(location, colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f);
}

void zRenderer_OGL::applyUniforms(zShader* shader, zMaterial* material) {
    if (!shader || !material)
        return;
    // Reads the first light, so m_lights must hold at least one entry.
    const zLight& light = m_lights[0];
    // Each entry maps a semantic to a uniform location; a semantic that no case below handles
    // uploads nothing.
    for (const auto& entry : shader->getUniforms()) {
        const int32_t semantic = entry.first;
        const GLint location = entry.second.location;
        switch (semantic) {
        case SEMANTIC_MODEL: zGL::uniformMatrix4(location, m_model.m); break;
        case SEMANTIC_VIEW: zGL::uniformMatrix4(location, m_view.m); break;
        case SEMANTIC_PROJECTION: zGL::uniformMatrix4(location, m_projection.m); break;
        case SEMANTIC_MODEL_VIEW: zGL::uniformMatrix4(location, m_modelView.m); break;
        case SEMANTIC_VIEW_PROJECTION: zGL::uniformMatrix4(location, m_viewProjection.m); break;
        case SEMANTIC_MODEL_VIEW_PROJECTION: zGL::uniformMatrix4(location, m_modelViewProjection.m); break;
        case SEMANTIC_MODEL_IT: zGL::uniformMatrix4(location, m_inverseTransposes[DERIVED_MODEL].m); break;
        case SEMANTIC_VIEW_IT: zGL::uniformMatrix4(location, m_inverseTransposes[DERIVED_VIEW].m); break;
        case SEMANTIC_PROJECTION_IT:
            zGL::uniformMatrix4(location, m_inverseTransposes[DERIVED_PROJECTION].m);
            break;
        case SEMANTIC_MODEL_VIEW_IT:
            zGL::uniformMatrix4(location, m_inverseTransposes[DERIVED_MODEL_VIEW].m);
            break;
        case SEMANTIC_VIEW_PROJECTION_IT:
            zGL::uniformMatrix4(location, m_inverseTransposes[DERIVED_VIEW_PROJECTION].m);
            break;
        case SEMANTIC_MODEL_VIEW_PROJECTION_IT:
            zGL::uniformMatrix4(location, m_inverseTransposes[DERIVED_MODEL_VIEW_PROJECTION].m);
            break;
        case SEMANTIC_NORMAL: zGL::uniformMatrix3(location, m_normalMatrix); break;
        case SEMANTIC_LIGHT_DIR_WORLD:
            zGL::uniform3f(location, light.directionX, light.directionY, light.directionZ);
            break;
        case SEMANTIC_LIGHT_DIR_MODEL: {
            // Each output component i sums get(i, 0), get(i, 1) and get(i, 2) of the model matrix
            // times the world direction; with an identity model the direction passes through
            // unchanged.
            float turned[3];
            for (int i = 0; i < 3; ++i)
                turned[i] = m_model.get(i, 0) * light.directionX + m_model.get(i, 1) * light.directionY +
                            m_model.get(i, 2) * light.directionZ;
            zGL::uniform3f(location, turned[0], turned[1], turned[2]);
            break;
        }
        case SEMANTIC_LIGHT_AMBIENT: uploadColour3(location, light.ambient); break;
        case SEMANTIC_LIGHT_DIFFUSE: uploadColour3(location, light.diffuse); break;
        case SEMANTIC_LIGHT_SPECULAR: uploadColour3(location, light.specular); break;
        case SEMANTIC_SHININESS: zGL::uniform1f(location, material->shininess); break;
        case SEMANTIC_SPECULAR: uploadColour3(location, material->specularColour); break;
        case SEMANTIC_TIME: zGL::uniform1f(location, material->time); break;
        case SEMANTIC_USER_VALUE1: zGL::uniform1f(location, material->userValue1); break;
        case SEMANTIC_USER_VALUE2: zGL::uniform1f(location, material->userValue2); break;
        default:
            if (semantic >= SEMANTIC_TEXTURE0 && semantic <= SEMANTIC_TEXTURE7) {
                // Units past the material's slots bind nothing: what they hold stays.
                const uint32_t unit = (uint32_t)(semantic - SEMANTIC_TEXTURE0);
                if (unit < zMaterial::TEXTURE_SLOTS)
                    bindTexture(unit, material->getTexture(unit));
            } else if (semantic >= SEMANTIC_TEXTURE0_SIZE && semantic <= SEMANTIC_TEXTURE7_SIZE) {
                // Reads the unit cache as it stands at this point of the loop, so it reports
                // whatever texture that unit holds now, from this draw or an earlier one; an empty
                // unit, or one past the cache, uploads nothing.
                if (zTexture* held = getUnitTexture((uint32_t)(semantic - SEMANTIC_TEXTURE0_SIZE)))
                    zGL::uniform2i(location, held->getWidth(), held->getHeight());
            }
            break;
        }
    }
}

void zRenderer_OGL::disableAttribute(uint32_t location) {
    zGL::disableVertexAttribArray(location);
    // Locations 32 and up have no bit in the mask, so they are disabled in GL but never tracked.
    if (location < 32)
        m_enabledAttributes &= ~(1u << location);
}

void zRenderer_OGL::bindAttributes(zShader* shader, zMesh* mesh, zMaterial* material) {
    if (!shader || !mesh)
        return;
    const zVertexFormat& format = mesh->getVertexFormat();
    uint32_t used = 0;
    for (const zShaderAttribute& attribute : shader->getAttributes()) {
        // Only usage index 0 of each descriptor is looked for in the mesh's vertex format.
        const zVertexElement wanted = {attribute.descriptor, 0};
        const uint32_t location = (uint32_t)attribute.location;
        // Locations past 31 get a zero bit: they are enabled on every call, and the sweep at the
        // end never disables them.
        const uint32_t bit = location < 32 ? 1u << location : 0u;
        const zVertexElement* element = format.findElement(wanted.getUsage(), wanted.getUsageIndex());
        if (element) {
            if (!(m_enabledAttributes & bit) || !bit) {
                zGL::enableVertexAttribArray(location);
                m_enabledAttributes |= bit;
            }
            used |= bit;
            const int32_t type = element->getType();
            // An element type outside the table leaves the array enabled but sets no pointer in
            // this call.
            if (type >= 0 && type <= VERTEX_TYPE_UNSIGNED_BYTE)
                zGL::vertexAttribPointer(location, element->getCount(), s_glVertexTypes[type], element->isNormalised(),
                                         format.getStride(), mesh->getVertexData() + element->offset);
            continue;
        }
        // The shader wants an element the mesh lacks, so its array is turned off and GL reads a
        // constant attribute value instead.
        if (m_enabledAttributes & bit) {
            disableAttribute(location);
            used &= ~bit;
        }
        // For a colour attribute that constant is the material's colour scaled to 0..1, so (255,
        // 128, 0, 255) becomes (1, about 0.502, 0, 1). With no material it comes from a
        // default-constructed zRGBA.
        if (wanted.getUsage() == VERTEX_USAGE_COLOUR) {
            const zRGBA& c = material ? material->colour : zRGBA();
            zGL::vertexAttrib4f(location, c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
        }
    }
    // Arrays that an earlier shader left enabled and this one does not use are turned off, so the
    // draw does not read their old pointers.
    if (used == m_enabledAttributes)
        return;
    for (uint32_t location = 0; location < 32; ++location)
        if ((m_enabledAttributes & (1u << location)) && !(used & (1u << location)))
            disableAttribute(location);
}
