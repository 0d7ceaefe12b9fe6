#pragma once
// Whether the Windows build of the tests runs under Wine, which leaves out a few of Windows'
// security features (see the tests that ask). Always false elsewhere.

#ifdef _WIN32
#include <windows.h>
#endif

namespace zumi::testing {

inline bool underWine() {
#ifdef _WIN32
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
    return false;
#endif
}

}  // namespace zumi::testing
