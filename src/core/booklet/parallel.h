#pragma once
// Independent jobs spread over the machine's cores. Each job writes only its
// own result slot, so the outcome is the same as running them one after the
// other, whatever the number of threads.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace tavrels::booklet {

// The number of threads for `jobs` jobs: the hardware's cores (at least one),
// never more than there are jobs.
inline unsigned threadsFor(std::size_t jobs, unsigned requested = 0) {
    unsigned t = requested != 0 ? requested : std::thread::hardware_concurrency();
    if (t == 0) t = 1;
    return static_cast<unsigned>(std::min<std::size_t>(t, std::max<std::size_t>(jobs, 1)));
}

// Calls job(i) for every i in [0, n). The first exception a job throws is
// rethrown here once every thread has finished.
template <class Job>
void parallelFor(std::size_t n, unsigned requested, const Job& job) {
    const unsigned threads = threadsFor(n, requested);
    if (threads <= 1) {
        for (std::size_t i = 0; i < n; ++i) job(i);
        return;
    }
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto worker = [&] {
        for (std::size_t i = next++; i < n; i = next++) {
            try {
                job(i);
            } catch (...) {
                const std::lock_guard<std::mutex> g(failureLock);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(threads - 1);
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (auto& th : pool) th.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace tavrels::booklet
