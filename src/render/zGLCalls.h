#pragma once
// The one door through which the renderer reaches OpenGL. Every call is
// counted, and can be traced as text, so that callers can see which calls a
// cached setter really issued.

#include <GL/glew.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace zGL {

// Trace of the calls made since tracing was turned on.
void setTracing(bool on);
const std::vector<std::string>& getTrace();
void clearTrace();
uint64_t getCallCount();

// Framebuffer entry points: core when the driver has them, else EXT.
// forceExt makes every framebuffer call use the EXT form.
void setForceExtFramebuffers(bool forceExt);
bool usesCoreFramebuffers();

void countCall();
void recordText(std::string text);
bool isTracing();

inline void appendArg(std::ostringstream& out, GLboolean v) { out << (int)v; }
inline void appendArg(std::ostringstream& out, int v) { out << v; }
inline void appendArg(std::ostringstream& out, unsigned v) { out << v; }
inline void appendArg(std::ostringstream& out, float v) { out << v; }

// "glViewport(0, 430, 100, 50)": the form every traced call takes.
template <typename... Args>
std::string formatCall(const char* name, Args... args) {
    std::ostringstream out;
    out << name << '(';
    int n = 0;
    ((out << (n++ ? ", " : ""), appendArg(out, args)), ...);
    out << ')';
    return out.str();
}

template <typename... Args>
void record(const char* name, Args... args) {
    countCall();
    if (isTracing())
        recordText(formatCall(name, args...));
}

// Queries.
GLint getInteger(GLenum pname);
const char* getString(GLenum name);
const char* getStringIndexed(GLenum name, GLuint index);
bool hasGetStringIndexed();

// State.
void enable(GLenum cap);
void disable(GLenum cap);
void depthMask(bool on);
void depthFunc(GLenum func);
void blendFunc(GLenum source, GLenum destination);
void frontFace(GLenum mode);
void fogMode(GLenum mode);
void viewport(GLint x, GLint y, GLsizei width, GLsizei height);
void scissor(GLint x, GLint y, GLsizei width, GLsizei height);
void clearColor(float red, float green, float blue, float alpha);
void clearStencil(GLint value);
void clear(GLbitfield mask);
void pixelStore(GLenum pname, GLint value);
void flush();

// Programs and vertex arrays.
void useProgram(GLuint program);
void enableVertexAttribArray(GLuint index);
void disableVertexAttribArray(GLuint index);
void vertexAttribPointer(GLuint index, GLint size, GLenum type, bool normalised, GLsizei stride, const void* data);
void vertexAttrib4f(GLuint index, float x, float y, float z, float w);
void drawElements(GLenum mode, GLsizei count, const uint16_t* indices);

// Shaders and programs.
GLuint createShader(GLenum stage);
void shaderSource(GLuint shader, const char* source);
void compileShader(GLuint shader);
GLint getShaderParameter(GLuint shader, GLenum pname);
std::string getShaderInfoLog(GLuint shader, GLint length);
void deleteShader(GLuint shader);
GLuint createProgram();
void attachShader(GLuint program, GLuint shader);
void linkProgram(GLuint program);
GLint getProgramParameter(GLuint program, GLenum pname);
std::string getProgramInfoLog(GLuint program, GLint length);
void deleteProgram(GLuint program);
// Name and type of an active attribute or uniform.
std::string getActiveAttrib(GLuint program, GLuint index, GLsizei bufferSize, GLenum& type);
std::string getActiveUniform(GLuint program, GLuint index, GLsizei bufferSize, GLenum& type);
void bindAttribLocation(GLuint program, GLuint location, const char* name);
GLint getUniformLocation(GLuint program, const char* name);
void uniform1i(GLint location, GLint value);
void uniform1f(GLint location, float value);
void uniform2i(GLint location, GLint x, GLint y);
void uniform3f(GLint location, float x, float y, float z);
void uniformMatrix3(GLint location, const float* values);
void uniformMatrix4(GLint location, const float* values);

// Textures.
void activeTexture(GLenum unit);
GLuint genTexture();
void bindTexture(GLenum target, GLuint name);
void deleteTexture(GLuint name);
void texParameter(GLenum pname, GLint value);
void texImage2D(GLint level, GLint format, GLsizei width, GLsizei height, GLenum type, const void* data);
void compressedTexImage2D(GLint level, GLenum format, GLsizei width, GLsizei height, GLsizei size, const void* data);
GLint getTexLevelParameter(GLint level, GLenum pname);
// Sampler objects; 0 from genSampler when the context has none.
GLuint genSampler();
void samplerParameter(GLuint sampler, GLenum pname, GLint value);
void bindSampler(GLuint unit, GLuint sampler);
void deleteSampler(GLuint sampler);
void getTexImage(GLint level, GLenum format, void* pixels);
void readPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, void* pixels);

// Framebuffers and renderbuffers.
GLuint genFramebuffer();
void bindFramebuffer(GLuint name);
void deleteFramebuffer(GLuint name);
GLuint genRenderbuffer();
void bindRenderbuffer(GLuint name);
void deleteRenderbuffer(GLuint name);
void renderbufferStorage(GLenum format, GLsizei width, GLsizei height);
void framebufferTexture(GLenum attachment, GLuint texture);
void framebufferRenderbuffer(GLenum attachment, GLuint renderbuffer);
GLenum checkFramebufferStatus();

}  // namespace zGL
