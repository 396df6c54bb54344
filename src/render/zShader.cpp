/*
 * Registers the abstract shader asset, with empty construction and reload.
 */
#include "render/zShader.h"

Z_DEFINE_ABSTRACT_CLASS(zShader, zAsset);
Z_REGISTER_CLASS(zShader, nullptr);

zShader::zShader() = default;

zShader::~zShader() = default;

void zShader::onReload() {}
