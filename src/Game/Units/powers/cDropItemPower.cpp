/*
 * Holds a bomb or bunker buster above the aimed point and lets it fall there once committed. The
 * constructor builds the bomb at HOLD_HEIGHT, not falling, and owns it through m_unplaced. World
 * initialisation hands the bomb to the layer. activateAt moves the power and the bomb together,
 * and the first update after commit starts the fall and deletes the power.
 */
#include "Game/Units/powers/cDropItemPower.h"

#include "Game/Effects/projectiles/cBomb.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cDropItemPower, cPowerAttack)
Z_REGISTER_CLASS(cDropItemPower, nullptr);

cDropItemPower::cDropItemPower(int32_t kind) {
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cDropItemPower, zEventWorldInitialise>(this, &cDropItemPower::onWorldInitialise)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cDropItemPower, zEventUpdate>(this, &cDropItemPower::onUpdate)));
    itemKind = kind;
    instant = false;
    if (kind == ITEM_BOMB || kind == ITEM_BUNKER_BUSTER) {
        auto* bomb = new cBomb(kind);
        bomb->falling = false;
        bomb->height = HOLD_HEIGHT;
        droppedObject = bomb;
        m_unplaced = bomb;
    }
}

// Deletes only a bomb that never joined a layer; a placed bomb belongs to the layer.
cDropItemPower::~cDropItemPower() { delete m_unplaced; }

void cDropItemPower::onWorldInitialise(zEventWorldInitialise*) {
    cDepthObject* bomb = m_unplaced;
    zWorld2Layer* layer = getLayer();
    if (!bomb || !layer)
        return;
    m_unplaced = nullptr;
    bomb->setPosition(getPosition());
    layer->addObject(bomb);
    bomb->shadowFactorX *= SHADOW_FACTOR_GAIN;
    bomb->shadowFactorY *= SHADOW_FACTOR_GAIN;
}

void cDropItemPower::activateAt(const zVec2f& position) {
    setPosition(position);
    if (cDepthObject* bomb = droppedObject.get())
        bomb->setPosition(position);
}

void cDropItemPower::cancel() {
    cPowerAttack::cancel();
    if (cDepthObject* bomb = droppedObject.get()) {
        // A bomb that is still unplaced has no layer to expire it, so it is deleted here.
        if (bomb == m_unplaced) {
            m_unplaced = nullptr;
            delete bomb;
        } else {
            bomb->expire();
        }
    }
}

void cDropItemPower::onUpdate(zEventUpdate*) {
    if (isDeleted())
        return;
    cDepthObject* bomb = droppedObject.get();
    if (committed && !cancelled && bomb && !bomb->isDeleted() && bomb->getLayer() &&
        (!bomb->falling || bomb->height <= bomb->groundHeight)) {
        bomb->startFalling();
        // Marking it cancelled deletes the power in this same update and stops a second
        // startFalling.
        cancelled = true;
    }
    if (cancelled)
        deleteObject();
}
