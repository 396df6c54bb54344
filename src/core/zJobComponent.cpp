/*
 * Carries out a deferred attach or detach of a component to or from a container. The base job
 * holds one count on the component from construction until the job is deleted. Execute does
 * nothing once either the container or the component has been destroyed.
 */
#include "core/zJobComponent.h"

#include "core/zComponentContainer.h"

zJobComponent::zJobComponent(zComponentContainer* container, zComponent* component)
    : zJob(container), m_component(component) {
    component->addRef();
}

zJobComponent::~zJobComponent() {
    // The weak reference reads null if the component was destroyed anyway, so no count is given
    // back to freed memory.
    if (zComponent* component = m_component.get())
        component->releaseRef();
}

zComponentContainer* zJobComponent::getContainer() const {
    return static_cast<zComponentContainer*>(getTarget());
}

void zJobAddComponent::execute() {
    zComponentContainer* container = getContainer();
    zComponent* component = getComponent();
    if (container && component)
        container->addComponent(component);
}

void zJobRemoveComponent::execute() {
    zComponentContainer* container = getContainer();
    zComponent* component = getComponent();
    if (container && component)
        container->removeComponent(component);
}
