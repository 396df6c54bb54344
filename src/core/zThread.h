#pragma once
// Platform-neutral threads and re-entrant locks. The implementation objects
// come from factories: core's own kinds over the C++ standard library serve
// until the platform installs its kinds, which serve every thread and lock
// made after that.

class zThread;

class zThread_Impl {
public:
    virtual ~zThread_Impl() = default;
    virtual void join() = 0;
    virtual void start() = 0;
};

class zMutex_Impl {
public:
    virtual ~zMutex_Impl() = default;
    virtual void lock() = 0;
    virtual void unlock() = 0;
};

struct zThreadFactories {
    zThread_Impl* (*createThread)(zThread* runnable);
    zMutex_Impl* (*createMutex)();
};
// Installs the factories (from the layer above that has them); null entries
// bring back core's own.
void setThreadFactories(const zThreadFactories& factories);
const zThreadFactories& getThreadFactories();

// Through the installed factories.
zThread_Impl* createThreadImpl(zThread* runnable);
zMutex_Impl* createMutexImpl();

class zThread {
public:
    // How urgently the system runs the thread. Core's own kinds run every
    // thread at normal priority.
    enum Priority { PRIORITY_NORMAL, PRIORITY_HIGHEST };

    explicit zThread(Priority priority = PRIORITY_NORMAL);
    // Joins. A subclass must make run() return before this runs, so its own
    // destructor stops the body and calls join().
    virtual ~zThread();
    virtual void run() = 0;
    void start();
    // Waits until run() has returned; returns at once if never started.
    void join() { m_impl->join(); }
    Priority getPriority() const { return m_priority; }

    zThread(const zThread&) = delete;
    zThread& operator=(const zThread&) = delete;

private:
    Priority m_priority;
    zThread_Impl* m_impl;
};

class zMutex {
public:
    zMutex();
    ~zMutex();
    void lock() { m_impl->lock(); }
    void unlock() { m_impl->unlock(); }

    zMutex(const zMutex&) = delete;
    zMutex& operator=(const zMutex&) = delete;

private:
    zMutex_Impl* m_impl;
};

// Holds a zMutex for a scope.
class zMutexLock {
public:
    explicit zMutexLock(zMutex& mutex) : m_mutex(mutex) { m_mutex.lock(); }
    ~zMutexLock() { m_mutex.unlock(); }
    zMutexLock(const zMutexLock&) = delete;
    zMutexLock& operator=(const zMutexLock&) = delete;

private:
    zMutex& m_mutex;
};
