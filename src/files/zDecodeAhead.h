#pragma once
// Decodes files on worker threads ahead of the main thread's need. Whoever
// knows which files a load is about to read asks for them (request); the
// loader of that kind later takes the result (take), waiting while a worker
// still decodes it, or decodes on its own thread when nobody asked. Only the
// decoding runs on the workers: nothing is cached, counted or given to the
// renderer there, and what a decoder logs is kept and written when the
// result is taken, on the taker's thread. Results nobody takes go with
// clear() and with the instance. The engine makes one and installs it.
//
// Threads: one mutex guards the job map and the queue; workers hold it only
// to pick a job and to file its result, never while decoding. A job moves
// QUEUED -> DECODING -> DONE. A taker that finds its job still queued takes
// it off the queue and decodes it itself (waiting would only add a worker's
// latency); one that finds it decoding waits on m_finished. clear() drops
// queued and done jobs but leaves those in a worker's hands, so a worker
// never files into a job that has gone. The destructor stops the workers
// first (they finish the file in hand), then drops every result. Results
// are owned by their job until taken, then by the taker.

#include "core/zString.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <deque>
#include <utility>
#include <vector>

class zAsset;
class zThread;

class zDecodeAhead {
public:
    // A new uncounted asset decoded from the file, or null. Must be safe to
    // run on several threads at once.
    using Decoder = std::unique_ptr<zAsset> (*)(const zString& path);

    // How many workers pay on that many usable cores: one core each beside
    // the loader's, within a limit; none on a single core, where a worker
    // only takes time from the loader.
    static int32_t workerCountFor(int32_t usableCores);

    // The installed instance, or null.
    static zDecodeAhead* getInstance();
    // Null uninstalls.
    static void install(zDecodeAhead* instance);

    // Starts the workers (at least one).
    explicit zDecodeAhead(int32_t workerCount);
    // Stops the workers after the file each decodes now and drops every result.
    ~zDecodeAhead();
    zDecodeAhead(const zDecodeAhead&) = delete;
    zDecodeAhead& operator=(const zDecodeAhead&) = delete;

    // Queues the file unless it is queued, being decoded or done already.
    void request(Decoder decoder, const zString& path);
    // The result of an earlier request, waited for and handed over with its
    // log lines written; null when it failed. asked tells whether there was
    // a request (when not, nothing happens and null comes back).
    std::unique_ptr<zAsset> take(Decoder decoder, const zString& path, bool& asked);
    // A result decoded elsewhere, handed over by the next take as a
    // request's would be; dropped when the file is already asked for.
    void deposit(Decoder decoder, const zString& path, std::unique_ptr<zAsset> result);
    // Drops the queue and every result not taken; waits for none.
    void clear();
    // Requests not taken yet, whatever their state.
    size_t getOutstandingCount() const;

    // Through the installed instance: the decoded result of an earlier
    // request, else the decoder run here and now.
    static std::unique_ptr<zAsset> takeOrDecode(Decoder decoder, const zString& path);
    // Through the installed instance; nothing without one.
    static void requestAhead(Decoder decoder, const zString& path);
    // Through the installed instance; without one the result is dropped.
    static void depositAhead(Decoder decoder, const zString& path, std::unique_ptr<zAsset> result);

private:
    class Worker;
    using Key = std::pair<Decoder, zString>;
    enum class State { QUEUED, DECODING, DONE };
    struct Job {
        State state = State::QUEUED;
        std::unique_ptr<zAsset> result;
        std::vector<zString> log;
    };

    // The next queued job, marked as decoding; false when stopping.
    bool nextJob(Key& key);
    void finishJob(const Key& key, std::unique_ptr<zAsset> result, std::vector<zString> log);
    void workerLoop();

    mutable std::mutex m_mutex;
    std::condition_variable m_queued;
    std::condition_variable m_finished;
    std::map<Key, Job> m_jobs;
    std::deque<Key> m_queue;
    bool m_stopping = false;
    std::vector<std::unique_ptr<Worker>> m_workers;
};
