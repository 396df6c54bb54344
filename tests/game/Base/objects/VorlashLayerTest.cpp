// The game's component of the "Main" layer.

#include "Game/Base/objects/cVorlashLayer.h"

#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Obj.h"

#include <gtest/gtest.h>

namespace {

// The component is added before the layer is initialised. Each of the seven event classes must
// have a handler owned by it on the layer's dispatcher, and its table must hold exactly seven.
TEST(VorlashLayer, ListensToTheLayersSevenNotificationsAndLeavesTheLayerAsItWas) {
    zWorld2 world;
    auto* layer = new zWorld2Layer();
    world.addLayer(layer);
    auto* component = new cVorlashLayer();
    layer->addLayerComponent(component);
    const zClass* events[] = {zEventUpdate::getStaticClass(),
                              zEventAddObjectToLayer::getStaticClass(),
                              zEventRemoveObjectFromLayer::getStaticClass(),
                              zEventTransformChanged::getStaticClass(),
                              zEventSyncTransformFromPhysics::getStaticClass(),
                              zEventRenderablesChanged::getStaticClass(),
                              zEventObjectComponentsChanged::getStaticClass()};
    for (const zClass* event : events)
        EXPECT_NE(layer->getDispatcher().findEventHandler(component, event), nullptr) << toNarrow(event->getName());
    EXPECT_EQ(component->getHandlerTable().size(), 7u);

    layer->initialise();
    auto* object = new zWorld2Obj();
    object->setName(u"A");
    // Adding, moving, adding and removing a component, and updating each fire one of those
    // notifications. The checks that follow show the layer's own bookkeeping is unchanged.
    layer->addObject(object);
    object->setPosition(zVec2f(3.0f, 4.0f));
    auto* sprite = new zRenderableSprite();
    object->addComponent(sprite);
    object->removeComponent(sprite);
    zEventUpdate step;
    step.timeStep = 1.0f / 60.0f;
    step.stepsPerSecond = 60.0f;
    layer->update(&step);
    EXPECT_EQ(layer->getObjectByName(u"A"), object);
    EXPECT_EQ(object->getPosition().x, 3.0f);
    EXPECT_EQ(layer->getUpdateCount(), 1);
    layer->removeObject(object);
    EXPECT_EQ(layer->getObjectCount(), 0);
    // The object is deleted here, by hand, once it has been removed from the layer.
    delete object;
    // createInstance on this class answers null.
    EXPECT_EQ(cVorlashLayer::getStaticClass()->createInstance(), nullptr);
}

} // namespace
