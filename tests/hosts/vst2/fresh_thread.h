#pragma once
// Runs a job on a thread of its own and waits for it: a fresh thread draws
// the first seeds of its own sequence. Windows builds of MinGW with Win32
// threads have no std::thread, so there it is the system's own.

#include <functional>
#include <stdexcept>

#if defined(_WIN32)
#include <windows.h>
#else
#include <thread>
#endif

namespace testhost {

#if defined(_WIN32)
inline DWORD WINAPI runFreshThreadJob(LPVOID job) {
    (*static_cast<const std::function<void()>*>(job))();
    return 0;
}
#endif

// Runs job on a new thread while alongside, if given, runs on the calling
// one, and waits for both.
inline void onFreshThread(const std::function<void()>& job,
                          const std::function<void()>& alongside = {}) {
#if defined(_WIN32)
    HANDLE thread = CreateThread(nullptr, 0, runFreshThreadJob,
                                 const_cast<std::function<void()>*>(&job), 0, nullptr);
    if (!thread) throw std::runtime_error("cannot start a thread");
    const auto join = [thread] {
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    };
#else
    std::thread thread(job);
    const auto join = [&thread] { thread.join(); };
#endif
    try {
        if (alongside) alongside();
    } catch (...) {
        join();
        throw;
    }
    join();
}

}  // namespace testhost
