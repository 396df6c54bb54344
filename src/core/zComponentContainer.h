#pragma once
// Holds counted components in priority order (highest first, equal
// priorities in the order added) and registers their handlers in its own
// dispatcher while they are attached. Base of the world, layers and objects.

#include "core/zEventHandlerObject.h"

#include <functional>
#include <vector>

class zComponent;

class zComponentContainer : public zEventHandlerObject {
    Z_DECLARE_CLASS(zComponentContainer)
public:
    // Unlinks every handler, then releases each component once, in order.
    ~zComponentContainer() override;

    // Counts and attaches the component and registers its handler table.
    // A component attached to another container is detached from it first.
    virtual void addComponent(zComponent* component);
    // Detaches the component, unregisters its handlers and releases it
    // (destroying it when that was the last count). Ignores a component
    // that is not attached here.
    virtual void removeComponent(zComponent* component);

    // Removes, in list order, every component whose class is or derives
    // from the record (through the virtual removeComponent).
    void removeComponentsOfClass(const zClass* record);

    // First component, in order, whose class is or derives from the record.
    zComponent* findComponent(const zClass* record) const;
    // Appends every such component; the vector is not emptied first.
    void findComponents(const zClass* record, std::vector<zComponent*>& out) const;
    zComponent* findComponentByClassName(const zString& className) const;

    const std::vector<zComponent*>& getComponents() const { return m_components; }
    // Calls the function for each component attached when the walk begins
    // that is still attached here when its turn comes. The components are
    // counted meanwhile, so one that a call removes is never freed under
    // the walk.
    void forEachAttachedComponent(const std::function<void(zComponent*)>& function);

protected:
    zComponentContainer() = default;
    // Removes each component of the list through removeComponent; the list is
    // taken by copy, so passing getComponents() itself is safe.
    void removeEach(std::vector<zComponent*> components);

private:
    std::vector<zComponent*> m_components;
};
