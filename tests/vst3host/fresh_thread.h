#pragma once
// Runs a job on a new thread and waits for it. The effect seeds its noise
// from the creating thread's own sequence, so a test that makes its instance
// first on a fresh thread knows the seeds it took.

#include <functional>

#if defined(_WIN32)
#include <windows.h>
#else
#include <thread>
#endif

namespace vst3host {

// Runs job on a new thread while alongside runs on the calling one, and
// waits for both.
inline void onFreshThread(const std::function<void()>& job, const std::function<void()>& alongside = {}) {
#if defined(_WIN32)
    // The win32 threading flavour of MinGW's runtime has no std::thread.
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](LPVOID argument) -> DWORD {
            (*static_cast<const std::function<void()>*>(argument))();
            return 0;
        },
        const_cast<std::function<void()>*>(&job), 0, nullptr);
    if (alongside) alongside();
    if (thread) {
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
#else
    std::thread thread(job);
    if (alongside) alongside();
    thread.join();
#endif
}

}  // namespace vst3host
