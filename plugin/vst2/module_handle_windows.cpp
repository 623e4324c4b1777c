// Windows tells a DLL its module handle when it is attached to a process.
// It is recorded for whatever may need to find the library's own file; for
// now nothing reads it.

#include <windows.h>

namespace quellane {
HMODULE moduleHandle = nullptr;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) {
        quellane::moduleHandle = instance;
    }
    return TRUE;
}
