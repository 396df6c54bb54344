/*
 * Registers the abstract renderer base; construction and destruction only use member defaults.
 */
#include "render/zRenderer.h"

Z_DEFINE_ABSTRACT_CLASS(zRenderer, zObject);
Z_REGISTER_CLASS(zRenderer, nullptr);

zRenderer::zRenderer() = default;

zRenderer::~zRenderer() = default;
