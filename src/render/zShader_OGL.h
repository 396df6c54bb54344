#pragma once
// A GLSL program: compiled, linked, its attributes bound to fixed locations
// by name and its known uniforms tied to their semantics.

#include "render/zShader.h"

#include <GL/glew.h>

class zShader_OGL : public zShader {
    Z_DECLARE_CLASS(zShader_OGL)
public:
    explicit zShader_OGL(const zString& shaderName);
    ~zShader_OGL() override;

    // A shader from a path: an effect file when its extension is "pfx" (any
    // case), else the pair of sources beside it with the extensions ".vsh"
    // and ".fsh". Sets loaded.
    static zShader_OGL* load(const zString& path);
    // Parses the effect file and compiles the code of its first vertex and
    // fragment shaders; false when the file is missing, too large or does
    // not parse (logged with the parser's message and the file's name).
    bool loadEffectFile(const zString& path);
    // A file that cannot be opened (or is too large) gives empty text.
    bool loadSourceFiles(const zString& vertexPath, const zString& fragmentPath);

    // Compiles and links two sources; sets loaded.
    bool loadSources(const char* vertexSource, const char* fragmentSource);
    bool compile(const char* vertexSource, const char* fragmentSource);
    bool link();

    GLuint getProgram() const { return m_program; }

private:
    GLuint compileStage(GLenum stage, const char* source);
    bool checkLink();
    void deleteObjects();

    GLuint m_program = 0;
    GLuint m_vertexShader = 0;
    GLuint m_fragmentShader = 0;
};

// The attribute record of an active attribute, by the naming rules.
zShaderAttribute makeShaderAttribute(const char* name, GLenum glType);
