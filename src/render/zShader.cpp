#include "render/zShader.h"

Z_DEFINE_ABSTRACT_CLASS(zShader, zObject);

zShader::zShader() = default;

zShader::~zShader() = default;

void zShader::onReload() {}
