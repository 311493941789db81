#include "engine/core/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace stripes {
namespace {

std::size_t workersFor(std::size_t count) {
#ifdef __EMSCRIPTEN__
    (void)count;
    return 1;
#else
    return std::min<std::size_t>(count, std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
#endif
}

}  // namespace

void parallelFor(std::size_t count, const std::function<void(std::size_t)>& work) {
    const std::size_t workers = workersFor(count);
    std::atomic<std::size_t> next{0};
    std::mutex failing;
    std::exception_ptr failure;
    auto drain = [&] {
        try {
            for (std::size_t i = next++; i < count; i = next++)
                work(i);
        } catch (...) {
            // The others stop at their next piece; the caller hears of the first failure.
            next = count;
            std::lock_guard lock(failing);
            if (!failure)
                failure = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(workers);
    for (std::size_t w = 1; w < workers; ++w) {
        try {
            threads.emplace_back(drain);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: fewer share the work
        }
    }
    drain();  // this thread works too
    for (std::thread& t : threads)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace stripes
