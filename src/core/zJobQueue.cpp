/*
 * Keeps jobs in a singly linked list through their own next pointers, with a tail pointer so each
 * append takes constant time.
 */
#include "core/zJobQueue.h"

#include "core/zJob.h"

void zJobQueue::append(zJob* job) {
    job->setNext(nullptr);
    if (m_tail)
        m_tail->setNext(job);
    else
        m_head = job;
    m_tail = job;
}

void zJobQueue::run() {
    while (m_head) {
        zJob* job = m_head;
        // The list is detached before running, so jobs appended by execute start a fresh list for
        // the next outer pass.
        m_head = nullptr;
        m_tail = nullptr;
        while (job) {
            zJob* next = job->getNext();
            job->execute();
            delete job;
            job = next;
        }
    }
}

void zJobQueue::deleteAll() {
    zJob* job = m_head;
    m_head = nullptr;
    m_tail = nullptr;
    while (job) {
        zJob* next = job->getNext();
        delete job;
        job = next;
    }
}
