#pragma once
// An entry point of a DLL loaded on demand, typed as the caller declares it.
#include <windows.h>

namespace platform {

template <typename Proc>
Proc ProcAddress(HMODULE module, const char* name) {
    // FARPROC is a function of no arguments; passing through a plain pointer
    // says the conversion to the real signature is intended.
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

}  // namespace platform
