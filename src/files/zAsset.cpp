/*
 * Registers the abstract asset class; a dying asset makes its owning cache forget it.
 */
#include "files/zAsset.h"

Z_DEFINE_ABSTRACT_CLASS(zAsset, zObject);
Z_REGISTER_CLASS(zAsset, nullptr);

zAsset::~zAsset() {
    if (m_owningCache)
        m_owningCache->forgetAsset(this);
}
