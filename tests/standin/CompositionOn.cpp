// Stands in for the desktop window manager's library of a Windows that
// composes the desktop at all times (8 and later): every question about
// composition is answered "on". Each answer adds a line to "dwmapi.asked"
// beside the library, so a test can tell that the process used it.
#include <windows.h>

#include <string>

namespace {

HMODULE gSelf = nullptr;

void RecordQuestion() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(gSelf, path, MAX_PATH);
    if (length == 0 || length == MAX_PATH) return;
    std::wstring record(path, length);
    record.replace(record.size() - 4, 4, L".asked");  // "dwmapi.dll" -> "dwmapi.asked"
    HANDLE file = CreateFileW(record.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, "on\n", 3, &written, nullptr);
    CloseHandle(file);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) gSelf = instance;
    return TRUE;
}

extern "C" HRESULT WINAPI DwmIsCompositionEnabled(BOOL* enabled) {
    if (!enabled) return E_INVALIDARG;
    RecordQuestion();
    *enabled = TRUE;
    return S_OK;
}
