/*
 * Wraps each OpenGL entry point the renderer uses in a function that records the call and then
 * issues it with the same arguments. Each recording adds one to a global call counter. Only while
 * tracing is on, it also appends the call, formatted as text, to a global list. The counter, the
 * list and the force flag are file statics shared by every wrapper. On every call, the framebuffer
 * and renderbuffer wrappers use usesCoreFramebuffers to choose between the core and the EXT entry
 * points.
 */
#include "render/zGLCalls.h"

namespace zGL {

// Off at start, so calls are only counted until setTracing(true).
static bool s_tracing = false;
// Grows by one string per traced call. Only clearTrace empties it; turning tracing off keeps what
// is there.
static std::vector<std::string> s_trace;
// Counts every wrapped call, traced or not, and nothing here resets it.
static uint64_t s_callCount = 0;
// When set, every framebuffer and renderbuffer wrapper takes the EXT path, even if the core
// pointers are loaded.
static bool s_forceExtFramebuffers = false;

void setTracing(bool on) { s_tracing = on; }
const std::vector<std::string>& getTrace() { return s_trace; }
void clearTrace() { s_trace.clear(); }
uint64_t getCallCount() { return s_callCount; }
bool isTracing() { return s_tracing; }
void countCall() { ++s_callCount; }
void recordText(std::string text) { s_trace.push_back(std::move(text)); }

void setForceExtFramebuffers(bool forceExt) { s_forceExtFramebuffers = forceExt; }

// Core only when not forced and all ten core pointers are loaded; one missing pointer sends every
// framebuffer call to EXT. It is evaluated on each call, so a change of the force flag applies
// from the next call.
bool usesCoreFramebuffers() {
    return !s_forceExtFramebuffers && glGenFramebuffers && glBindFramebuffer && glDeleteFramebuffers &&
           glGenRenderbuffers && glBindRenderbuffer && glDeleteRenderbuffers && glRenderbufferStorage &&
           glFramebufferTexture2D && glFramebufferRenderbuffer && glCheckFramebufferStatus;
}

// value starts at 0, so a query the driver rejects without writing returns 0; genTexture and the
// other getters follow the same pattern.
GLint getInteger(GLenum pname) {
    record("glGetIntegerv", pname);
    GLint value = 0;
    glGetIntegerv(pname, &value);
    return value;
}

// The pointer comes from the driver as it is; the cast changes only the type, from GLubyte.
const char* getString(GLenum name) {
    record("glGetString", name);
    return (const char*)glGetString(name);
}

// getStringIndexed calls the pointer directly, so check this first.
bool hasGetStringIndexed() { return glGetStringi != nullptr; }

const char* getStringIndexed(GLenum name, GLuint index) {
    record("glGetStringi", name, index);
    return (const char*)glGetStringi(name, index);
}

void enable(GLenum cap) {
    record("glEnable", cap);
    glEnable(cap);
}

void disable(GLenum cap) {
    record("glDisable", cap);
    glDisable(cap);
}

// The bool is turned into GL_TRUE or GL_FALSE, and the trace shows it as 1 or 0.
void depthMask(bool on) {
    record("glDepthMask", (int)on);
    glDepthMask(on ? GL_TRUE : GL_FALSE);
}

void depthFunc(GLenum func) {
    record("glDepthFunc", func);
    glDepthFunc(func);
}

void blendFunc(GLenum source, GLenum destination) {
    record("glBlendFunc", source, destination);
    glBlendFunc(source, destination);
}

void frontFace(GLenum mode) {
    record("glFrontFace", mode);
    glFrontFace(mode);
}

// glFogf takes the mode as a float, so the enum is converted. The trace shows GL_FOG_MODE and the
// mode as integers.
void fogMode(GLenum mode) {
    record("glFogf", (unsigned)GL_FOG_MODE, mode);
    glFogf(GL_FOG_MODE, (GLfloat)mode);
}

void viewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    record("glViewport", x, y, width, height);
    glViewport(x, y, width, height);
}

void scissor(GLint x, GLint y, GLsizei width, GLsizei height) {
    record("glScissor", x, y, width, height);
    glScissor(x, y, width, height);
}

void clearColor(float red, float green, float blue, float alpha) {
    record("glClearColor", red, green, blue, alpha);
    glClearColor(red, green, blue, alpha);
}

void clearStencil(GLint value) {
    record("glClearStencil", value);
    glClearStencil(value);
}

void clear(GLbitfield mask) {
    record("glClear", mask);
    glClear(mask);
}

void pixelStore(GLenum pname, GLint value) {
    record("glPixelStorei", pname, value);
    glPixelStorei(pname, value);
}

void flush() {
    record("glFlush");
    glFlush();
}

void useProgram(GLuint program) {
    record("glUseProgram", program);
    glUseProgram(program);
}

void enableVertexAttribArray(GLuint index) {
    record("glEnableVertexAttribArray", index);
    glEnableVertexAttribArray(index);
}

void disableVertexAttribArray(GLuint index) {
    record("glDisableVertexAttribArray", index);
    glDisableVertexAttribArray(index);
}

// The data pointer is left out of the trace, so calls with different arrays trace the same.
void vertexAttribPointer(GLuint index, GLint size, GLenum type, bool normalised, GLsizei stride, const void* data) {
    record("glVertexAttribPointer", index, size, type, (int)normalised, stride);
    glVertexAttribPointer(index, size, type, normalised ? GL_TRUE : GL_FALSE, stride, data);
}

void vertexAttrib4f(GLuint index, float x, float y, float z, float w) {
    record("glVertexAttrib4f", index, x, y, z, w);
    glVertexAttrib4f(index, x, y, z, w);
}

// Indices are always 16-bit, so one draw can address at most 65536 distinct vertices.
void drawElements(GLenum mode, GLsizei count, const uint16_t* indices) {
    record("glDrawElements", mode, count, (unsigned)GL_UNSIGNED_SHORT);
    glDrawElements(mode, count, GL_UNSIGNED_SHORT, indices);
}

void activeTexture(GLenum unit) {
    record("glActiveTexture", unit);
    glActiveTexture(unit);
}

GLuint genTexture() {
    record("glGenTextures", 1);
    GLuint name = 0;
    glGenTextures(1, &name);
    return name;
}

void bindTexture(GLenum target, GLuint name) {
    record("glBindTexture", target, name);
    glBindTexture(target, name);
}

void deleteTexture(GLuint name) {
    record("glDeleteTextures", 1, name);
    glDeleteTextures(1, &name);
}

// Always aims at GL_TEXTURE_2D, so the texture must be bound to that target on the active unit
// first.
void texParameter(GLenum pname, GLint value) {
    record("glTexParameteri", (unsigned)GL_TEXTURE_2D, pname, value);
    glTexParameteri(GL_TEXTURE_2D, pname, value);
}

// format serves as both the internal and the pixel format, so data must already be in the
// texture's layout, for example GL_RGBA for both. The border is always 0.
void texImage2D(GLint level, GLint format, GLsizei width, GLsizei height, GLenum type, const void* data) {
    record("glTexImage2D", (unsigned)GL_TEXTURE_2D, level, format, width, height, 0, (unsigned)format, type);
    glTexImage2D(GL_TEXTURE_2D, level, format, width, height, 0, (GLenum)format, type, data);
}

// size is the byte count of this compressed level; the bytes are passed through unchanged.
void compressedTexImage2D(GLint level, GLenum format, GLsizei width, GLsizei height, GLsizei size, const void* data) {
    record("glCompressedTexImage2D", (unsigned)GL_TEXTURE_2D, level, format, width, height, 0, size);
    glCompressedTexImage2D(GL_TEXTURE_2D, level, format, width, height, 0, size, data);
}

// With no sampler support the call is still counted and traced, and 0 is returned.
GLuint genSampler() {
    record("glGenSamplers", 1);
    GLuint name = 0;
    if (glGenSamplers)
        glGenSamplers(1, &name);
    return name;
}

// Unlike genSampler, this and the two sampler wrappers after it call their entry points directly.
// Use them only after genSampler has returned a nonzero name.
void samplerParameter(GLuint sampler, GLenum pname, GLint value) {
    record("glSamplerParameteri", sampler, pname, value);
    glSamplerParameteri(sampler, pname, value);
}

void bindSampler(GLuint unit, GLuint sampler) {
    record("glBindSampler", unit, sampler);
    glBindSampler(unit, sampler);
}

void deleteSampler(GLuint sampler) {
    record("glDeleteSamplers", 1, sampler);
    glDeleteSamplers(1, &sampler);
}

// Reads from the texture bound to GL_TEXTURE_2D on the active unit.
GLint getTexLevelParameter(GLint level, GLenum pname) {
    record("glGetTexLevelParameteriv", (unsigned)GL_TEXTURE_2D, level, pname);
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, pname, &value);
    return value;
}

// Always reads unsigned bytes. pixels must hold the whole level at pack alignment: 64 x 64 GL_RGBA
// needs 16384 bytes.
void getTexImage(GLint level, GLenum format, void* pixels) {
    record("glGetTexImage", (unsigned)GL_TEXTURE_2D, level, format, (unsigned)GL_UNSIGNED_BYTE);
    glGetTexImage(GL_TEXTURE_2D, level, format, GL_UNSIGNED_BYTE, pixels);
}

// x and y count from the bottom-left corner. The buffer is sized as for getTexImage.
void readPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, void* pixels) {
    record("glReadPixels", x, y, width, height, format, (unsigned)GL_UNSIGNED_BYTE);
    glReadPixels(x, y, width, height, format, GL_UNSIGNED_BYTE, pixels);
}

// Each framebuffer wrapper traces the name of the entry point it actually calls, so the trace
// shows which family was used.
GLuint genFramebuffer() {
    GLuint name = 0;
    if (usesCoreFramebuffers()) {
        record("glGenFramebuffers", 1);
        glGenFramebuffers(1, &name);
    } else {
        record("glGenFramebuffersEXT", 1);
        glGenFramebuffersEXT(1, &name);
    }
    return name;
}

// GL_FRAMEBUFFER covers both drawing and reading; 0 returns to the window's framebuffer.
void bindFramebuffer(GLuint name) {
    if (usesCoreFramebuffers()) {
        record("glBindFramebuffer", (unsigned)GL_FRAMEBUFFER, name);
        glBindFramebuffer(GL_FRAMEBUFFER, name);
    } else {
        record("glBindFramebufferEXT", (unsigned)GL_FRAMEBUFFER_EXT, name);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, name);
    }
}

void deleteFramebuffer(GLuint name) {
    if (usesCoreFramebuffers()) {
        record("glDeleteFramebuffers", 1, name);
        glDeleteFramebuffers(1, &name);
    } else {
        record("glDeleteFramebuffersEXT", 1, name);
        glDeleteFramebuffersEXT(1, &name);
    }
}

GLuint genRenderbuffer() {
    GLuint name = 0;
    if (usesCoreFramebuffers()) {
        record("glGenRenderbuffers", 1);
        glGenRenderbuffers(1, &name);
    } else {
        record("glGenRenderbuffersEXT", 1);
        glGenRenderbuffersEXT(1, &name);
    }
    return name;
}

void bindRenderbuffer(GLuint name) {
    if (usesCoreFramebuffers()) {
        record("glBindRenderbuffer", (unsigned)GL_RENDERBUFFER, name);
        glBindRenderbuffer(GL_RENDERBUFFER, name);
    } else {
        record("glBindRenderbufferEXT", (unsigned)GL_RENDERBUFFER_EXT, name);
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, name);
    }
}

void deleteRenderbuffer(GLuint name) {
    if (usesCoreFramebuffers()) {
        record("glDeleteRenderbuffers", 1, name);
        glDeleteRenderbuffers(1, &name);
    } else {
        record("glDeleteRenderbuffersEXT", 1, name);
        glDeleteRenderbuffersEXT(1, &name);
    }
}

// Gives storage to the renderbuffer last bound through bindRenderbuffer.
void renderbufferStorage(GLenum format, GLsizei width, GLsizei height) {
    if (usesCoreFramebuffers()) {
        record("glRenderbufferStorage", (unsigned)GL_RENDERBUFFER, format, width, height);
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    } else {
        record("glRenderbufferStorageEXT", (unsigned)GL_RENDERBUFFER_EXT, format, width, height);
        glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, format, width, height);
    }
}

// Always attaches mip level 0 of a 2D texture.
void framebufferTexture(GLenum attachment, GLuint texture) {
    if (usesCoreFramebuffers()) {
        record("glFramebufferTexture2D", (unsigned)GL_FRAMEBUFFER, attachment, (unsigned)GL_TEXTURE_2D, texture, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, 0);
    } else {
        record("glFramebufferTexture2DEXT", (unsigned)GL_FRAMEBUFFER_EXT, attachment, (unsigned)GL_TEXTURE_2D,
               texture, 0);
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, attachment, GL_TEXTURE_2D, texture, 0);
    }
}

void framebufferRenderbuffer(GLenum attachment, GLuint renderbuffer) {
    if (usesCoreFramebuffers()) {
        record("glFramebufferRenderbuffer", (unsigned)GL_FRAMEBUFFER, attachment, (unsigned)GL_RENDERBUFFER,
               renderbuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer);
    } else {
        record("glFramebufferRenderbufferEXT", (unsigned)GL_FRAMEBUFFER_EXT, attachment,
               (unsigned)GL_RENDERBUFFER_EXT, renderbuffer);
        glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, attachment, GL_RENDERBUFFER_EXT, renderbuffer);
    }
}

// Checks whichever framebuffer is bound at the time of the call.
GLenum checkFramebufferStatus() {
    if (usesCoreFramebuffers()) {
        record("glCheckFramebufferStatus", (unsigned)GL_FRAMEBUFFER);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER);
    }
    record("glCheckFramebufferStatusEXT", (unsigned)GL_FRAMEBUFFER_EXT);
    return glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
}

}  // namespace zGL

namespace zGL {

GLuint createShader(GLenum stage) {
    record("glCreateShader", stage);
    return glCreateShader(stage);
}

// One string, terminated by a 0 byte, so the lengths argument is null and GL reads up to that
// byte.
void shaderSource(GLuint shader, const char* source) {
    record("glShaderSource", shader, 1);
    glShaderSource(shader, 1, &source, nullptr);
}

void compileShader(GLuint shader) {
    record("glCompileShader", shader);
    glCompileShader(shader);
}

GLint getShaderParameter(GLuint shader, GLenum pname) {
    record("glGetShaderiv", shader, pname);
    GLint value = 0;
    glGetShaderiv(shader, pname, &value);
    return value;
}

// length is the buffer size, normally GL_INFO_LOG_LENGTH from getShaderParameter, which counts the
// terminator. With length 12 and 11 characters written, the result has 11 characters. Below 1 the
// result is empty, but the call is still counted and traced.
std::string getShaderInfoLog(GLuint shader, GLint length) {
    record("glGetShaderInfoLog", shader, length);
    if (length < 1)
        return std::string();
    std::string text((size_t)length, '\0');
    GLsizei written = 0;
    glGetShaderInfoLog(shader, length, &written, &text[0]);
    // Taking the smaller of written and length keeps the resize within the buffer.
    text.resize((size_t)(written < length ? written : length));
    return text;
}

void deleteShader(GLuint shader) {
    record("glDeleteShader", shader);
    glDeleteShader(shader);
}

GLuint createProgram() {
    record("glCreateProgram");
    return glCreateProgram();
}

void attachShader(GLuint program, GLuint shader) {
    record("glAttachShader", program, shader);
    glAttachShader(program, shader);
}

void linkProgram(GLuint program) {
    record("glLinkProgram", program);
    glLinkProgram(program);
}

GLint getProgramParameter(GLuint program, GLenum pname) {
    record("glGetProgramiv", program, pname);
    GLint value = 0;
    glGetProgramiv(program, pname, &value);
    return value;
}

std::string getProgramInfoLog(GLuint program, GLint length) {
    record("glGetProgramInfoLog", program, length);
    if (length < 1)
        return std::string();
    std::string text((size_t)length, '\0');
    GLsizei written = 0;
    glGetProgramInfoLog(program, length, &written, &text[0]);
    text.resize((size_t)(written < length ? written : length));
    return text;
}

void deleteProgram(GLuint program) {
    record("glDeleteProgram", program);
    glDeleteProgram(program);
}

// A bufferSize below 1 is raised to 1 so that &name[0] is valid. The result is cut to the written
// length, which excludes the terminator. The element count is read but dropped.
std::string getActiveAttrib(GLuint program, GLuint index, GLsizei bufferSize, GLenum& type) {
    record("glGetActiveAttrib", program, index);
    std::string name((size_t)(bufferSize > 0 ? bufferSize : 1), '\0');
    GLsizei written = 0;
    GLint size = 0;
    // Zeroed first, so type reads 0 when the driver writes nothing, for example for an index out
    // of range.
    type = 0;
    glGetActiveAttrib(program, index, (GLsizei)name.size(), &written, &size, &type, &name[0]);
    name.resize((size_t)written);
    return name;
}

std::string getActiveUniform(GLuint program, GLuint index, GLsizei bufferSize, GLenum& type) {
    record("glGetActiveUniform", program, index);
    std::string name((size_t)(bufferSize > 0 ? bufferSize : 1), '\0');
    GLsizei written = 0;
    GLint size = 0;
    type = 0;
    glGetActiveUniform(program, index, (GLsizei)name.size(), &written, &size, &type, &name[0]);
    name.resize((size_t)written);
    return name;
}

// Takes effect only at the next linkProgram, so call it between attachShader and linkProgram.
void bindAttribLocation(GLuint program, GLuint location, const char* name) {
    record("glBindAttribLocation", program, location);
    glBindAttribLocation(program, location, name);
}

// Only the program is traced, not the name. -1 means the program has no active uniform of that
// name.
GLint getUniformLocation(GLuint program, const char* name) {
    record("glGetUniformLocation", program);
    return glGetUniformLocation(program, name);
}

// These setters act on the program made current by useProgram.
void uniform1i(GLint location, GLint value) {
    record("glUniform1i", location, value);
    glUniform1i(location, value);
}

void uniform1f(GLint location, float value) {
    record("glUniform1f", location, value);
    glUniform1f(location, value);
}

void uniform2i(GLint location, GLint x, GLint y) {
    record("glUniform2i", location, x, y);
    glUniform2i(location, x, y);
}

void uniform3f(GLint location, float x, float y, float z) {
    record("glUniform3f", location, x, y, z);
    glUniform3f(location, x, y, z);
}

// One matrix, not transposed: values must be 9 floats in column order.
void uniformMatrix3(GLint location, const float* values) {
    record("glUniformMatrix3fv", location, 1, 0);
    glUniformMatrix3fv(location, 1, GL_FALSE, values);
}

// As uniformMatrix3, with 16 floats.
void uniformMatrix4(GLint location, const float* values) {
    record("glUniformMatrix4fv", location, 1, 0);
    glUniformMatrix4fv(location, 1, GL_FALSE, values);
}

}  // namespace zGL
