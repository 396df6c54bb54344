/*
 * Decodes assets ahead of need on a small pool of worker threads and hands each result to whoever
 * asks with the same decoder and path. Jobs are keyed by that pair and move from QUEUED (listed in
 * m_queue) to DECODING to DONE, all under m_mutex. m_queued wakes workers and m_finished wakes
 * takers. take claims a job: a queued one is decoded on the calling thread, a running one is
 * waited for. The static helpers go through the installed instance and otherwise decode directly.
 */
#include "files/zDecodeAhead.h"

#include "core/zLog.h"
#include "core/zLogCapture.h"
#include "core/zThread.h"
#include "files/zAsset.h"

#include <algorithm>

namespace {

zDecodeAhead* s_instance = nullptr;
constexpr int32_t kMostWorkers = 4;

} // namespace

class zDecodeAhead::Worker : public zThread {
public:
    explicit Worker(zDecodeAhead& owner) : m_owner(owner) {}
    ~Worker() override { join(); }
    void run() override { m_owner.workerLoop(); }

private:
    zDecodeAhead& m_owner;
};

int32_t zDecodeAhead::workerCountFor(int32_t usableCores) {
    // One core is left to the caller and at most four are used: 8 cores give 4 workers, 2 give 1,
    // and 1 or fewer give 0.
    return std::max(0, std::min(kMostWorkers, usableCores - 1));
}

zDecodeAhead* zDecodeAhead::getInstance() {
    return s_instance;
}

void zDecodeAhead::install(zDecodeAhead* instance) {
    s_instance = instance;
}

zDecodeAhead::zDecodeAhead(int32_t workerCount) {
    // At least one worker is started, even for a count of 0 or less.
    for (int32_t i = 0; i < (workerCount > 0 ? workerCount : 1); ++i) {
        m_workers.emplace_back(new Worker(*this));
        m_workers.back()->start();
    }
}

zDecodeAhead::~zDecodeAhead() {
    if (s_instance == this)
        s_instance = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Setting m_stopping under the lock before notifying makes every waiting worker leave
        // nextJob; decodes already running finish first.
        m_stopping = true;
        m_queue.clear();
    }
    m_queued.notify_all();
    // The workers are joined: what they decoded lies in the jobs and goes with them.
    m_workers.clear();
}

void zDecodeAhead::request(Decoder decoder, const zString& path) {
    if (!decoder || path.empty())
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Key key(decoder, path);
        // A pair that is already queued, decoding or done is not queued twice.
        if (m_stopping || m_jobs.count(key))
            return;
        m_jobs.emplace(key, Job());
        m_queue.push_back(key);
    }
    m_queued.notify_one();
}

void zDecodeAhead::deposit(Decoder decoder, const zString& path, std::unique_ptr<zAsset> result) {
    if (!result)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Key key(decoder, path);
        // A result is stored only when no job exists for the pair, so it never replaces one that a
        // worker owns.
        if (!decoder || path.empty() || m_stopping || m_jobs.count(key))
            return;
        Job& job = m_jobs[key];
        job.state = State::DONE;
        job.result = std::move(result);
    }
    m_finished.notify_all();
}

std::unique_ptr<zAsset> zDecodeAhead::take(Decoder decoder, const zString& path, bool& asked) {
    std::vector<zString> log;
    std::unique_ptr<zAsset> result;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const Key key(decoder, path);
        auto found = m_jobs.find(key);
        // asked tells the caller whether a job existed; false means the caller should decode by
        // itself.
        asked = found != m_jobs.end();
        if (!asked)
            return nullptr;
        if (found->second.state == State::QUEUED) {
            // Nobody works on it yet: it is decoded here, and no worker takes it.
            for (auto it = m_queue.begin(); it != m_queue.end(); ++it)
                if (*it == key) {
                    m_queue.erase(it);
                    break;
                }
            m_jobs.erase(found);
            lock.unlock();
            return decoder(path);
        }
        // Waits while a worker holds the job; the predicate also ends the wait if the job is gone.
        m_finished.wait(lock, [&] {
            auto job = m_jobs.find(key);
            return job == m_jobs.end() || job->second.state == State::DONE;
        });
        found = m_jobs.find(key);
        if (found == m_jobs.end()) {
            // Cleared meanwhile.
            lock.unlock();
            return decoder(path);
        }
        result = std::move(found->second.result);
        log.swap(found->second.log);
        m_jobs.erase(found);
    }
    // Log lines captured on the worker are replayed here, on the taking thread and outside the
    // lock.
    zLogCapture::replay(log);
    return result;
}

void zDecodeAhead::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.clear();
    // Jobs in a worker's hands stay until they finish; nobody takes them.
    for (auto it = m_jobs.begin(); it != m_jobs.end();) {
        // finishJob looks the key up with at, which would throw if this job had been erased.
        if (it->second.state == State::DECODING) {
            ++it;
            continue;
        }
        it = m_jobs.erase(it);
    }
}

size_t zDecodeAhead::getOutstandingCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_jobs.size();
}

bool zDecodeAhead::nextJob(Key& key) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // Once stopping, jobs still in the queue are left undone.
    m_queued.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
    if (m_stopping)
        return false;
    key = m_queue.front();
    m_queue.pop_front();
    // Every queued key has a job, since request adds both and take and clear remove both.
    m_jobs.at(key).state = State::DECODING;
    return true;
}

void zDecodeAhead::finishJob(const Key& key, std::unique_ptr<zAsset> result, std::vector<zString> log) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Job& job = m_jobs.at(key);
        job.state = State::DONE;
        job.result = std::move(result);
        job.log = std::move(log);
    }
    m_finished.notify_all();
}

void zDecodeAhead::workerLoop() {
    Key key;
    while (nextJob(key)) {
        zLogCapture capture;
        std::unique_ptr<zAsset> result = key.first(key.second);
        finishJob(key, std::move(result), capture.take());
    }
}

std::unique_ptr<zAsset> zDecodeAhead::takeOrDecode(Decoder decoder, const zString& path) {
    bool asked = false;
    std::unique_ptr<zAsset> result = s_instance ? s_instance->take(decoder, path, asked) : nullptr;
    // When a job existed, its result is final, even a null one; without a job or an instance, the
    // decoder runs here.
    return asked ? std::move(result) : decoder(path);
}

void zDecodeAhead::requestAhead(Decoder decoder, const zString& path) {
    if (s_instance)
        s_instance->request(decoder, path);
}

void zDecodeAhead::depositAhead(Decoder decoder, const zString& path, std::unique_ptr<zAsset> result) {
    if (s_instance)
        s_instance->deposit(decoder, path, std::move(result));
}
