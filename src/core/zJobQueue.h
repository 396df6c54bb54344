#pragma once
// A layer's queue of deferred jobs, run first in, first out. The queue owns
// its jobs.

class zJob;

class zJobQueue {
public:
    zJobQueue() = default;
    zJobQueue(const zJobQueue&) = delete;
    zJobQueue& operator=(const zJobQueue&) = delete;
    ~zJobQueue() { deleteAll(); }

    void append(zJob* job);
    // Executes and deletes every job in order of appending; jobs appended
    // meanwhile run in further passes until the queue stays empty.
    void run();
    // Deletes every job without running it.
    void deleteAll();

    bool isEmpty() const { return m_head == nullptr; }

private:
    zJob* m_head = nullptr;
    zJob* m_tail = nullptr;
};
