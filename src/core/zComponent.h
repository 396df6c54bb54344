#pragma once
// Behaviour attached to a container. The component owns its handlers; they
// are registered in the container's dispatcher while it is attached.
// Constructors use the idiom:
//     registerEventHandler(addEventHandler(new zEventHandlerT<T, E>(this, &T::onE)));

#include "core/zEventHandlerTable.h"
#include "core/zObject.h"

class zComponentContainer;
class zWorld2Obj;

class zComponent : public zObject {
    Z_DECLARE_CLASS(zComponent)
public:
    zComponent();
    zComponent(const zComponent&) = delete;
    zComponent& operator=(const zComponent&) = delete;
    // Unregisters and deletes the owned handlers. Does not detach: an
    // attached component dies by its container's release.
    ~zComponent() override;

    // Called by the world when the owner joins or leaves an initialised layer.
    virtual void onAddedToWorld(zWorld2Obj* owner);
    virtual void onRemovedFromWorld(zWorld2Obj* owner);

    zComponentContainer* getOwner() const { return m_owner; }
    void setOwner(zComponentContainer* owner) {
        m_owner = owner;
        onOwnerChanged();
    }
    int32_t getPriority() const { return m_priority; }
    // The class the owner is meant to be; not enforced.
    zClass* getRequiredOwnerClass() const { return m_requiredOwnerClass; }
    void setRequiredOwnerClass(zClass* record) { m_requiredOwnerClass = record; }

    // Takes ownership of the handler.
    zEventHandler* addEventHandler(zEventHandler* handler);
    // Stamps the priority; registers in the owner's dispatcher when attached.
    zEventHandler* registerEventHandler(zEventHandler* handler);
    void unregisterEventHandler(zEventHandler* handler);
    // Gives up ownership without unregistering; the caller takes it over.
    void removeEventHandler(zEventHandler* handler);
    void deleteEventHandlers(const zObject* owner, const zClass* eventClass);
    const zEventHandlerTable& getHandlerTable() const { return m_handlers; }

    // Detaches through the owner (which releases it), or deletes a detached
    // component at once.
    void removeFromOwner();

protected:
    // Orders the components of a container, highest first.
    void setPriority(int32_t priority) { m_priority = priority; }
    // After every setOwner, for what a component derives from its owner.
    virtual void onOwnerChanged() {}

private:
    zComponentContainer* m_owner = nullptr;
    zClass* m_requiredOwnerClass;
    int32_t m_priority = 0;
    zEventHandlerTable m_handlers;
};
