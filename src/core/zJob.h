#pragma once
// A change to a layer's structure deferred until the layer has finished
// walking its objects. The job refers to what it changes by weak reference,
// so a job whose target died runs as a no-op.

#include "core/zObject.h"

class zJob {
public:
    explicit zJob(zObject* target) : m_target(target) {}
    zJob(const zJob&) = delete;
    zJob& operator=(const zJob&) = delete;

    virtual void execute() = 0;
    virtual ~zJob() = default;

    zJob* getNext() const { return m_next; }
    void setNext(zJob* next) { m_next = next; }

protected:
    zObject* getTarget() const { return m_target.get(); }

private:
    zJob* m_next = nullptr;
    zWeakRef m_target;
};
