#pragma once
// A named scope of the frame profiler, opened for its lifetime. The profiler
// installs a zProfilerHooks; without one (or while it is not active) a scope
// costs one test.

class zProfilerHooks {
public:
    virtual ~zProfilerHooks() = default;
    virtual bool isActive() const = 0;
    virtual void openScope(const char* name) = 0;
    virtual void closeScope() = 0;
};

zProfilerHooks* getProfilerHooks();
void setProfilerHooks(zProfilerHooks* hooks);

class zProfileScope {
public:
    explicit zProfileScope(const char* name) {
        zProfilerHooks* hooks = getProfilerHooks();
        if (hooks && hooks->isActive()) {
            m_hooks = hooks;
            hooks->openScope(name);
        }
    }
    ~zProfileScope() {
        if (m_hooks)
            m_hooks->closeScope();
    }
    zProfileScope(const zProfileScope&) = delete;
    zProfileScope& operator=(const zProfileScope&) = delete;

private:
    zProfilerHooks* m_hooks = nullptr;
};
