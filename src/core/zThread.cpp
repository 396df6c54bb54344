#include "core/zThread.h"

zThread::zThread() : m_impl(createThreadImpl(this)) {}

zThread::~zThread() {
    m_impl->join();
    delete m_impl;
}

void zThread::start() {
    m_impl->start();
}

zMutex::zMutex() : m_impl(createMutexImpl()) {}

zMutex::~zMutex() {
    delete m_impl;
}
