#pragma once
// Jobs that attach a component to, or detach it from, a container. The job
// holds one count of the component until it is deleted.

#include "core/zComponent.h"
#include "core/zJob.h"

class zComponentContainer;

class zJobComponent : public zJob {
public:
    zJobComponent(zComponentContainer* container, zComponent* component);
    // Gives back the count when the component still exists.
    ~zJobComponent() override;

protected:
    zComponentContainer* getContainer() const;
    zComponent* getComponent() const { return m_component.get(); }

private:
    zWeakRefT<zComponent> m_component;
};

class zJobAddComponent : public zJobComponent {
public:
    using zJobComponent::zJobComponent;
    void execute() override;
};

class zJobRemoveComponent : public zJobComponent {
public:
    using zJobComponent::zJobComponent;
    void execute() override;
};
