// Stands in for a web browser in the about window's tests: writes the
// command line it was started with to a file beside itself (its own path
// followed by ".cmdline", UTF-16) and ends. Opens nothing, reaches no network.
#include <windows.h>

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (length == 0 || length == MAX_PATH) return 1;
    const std::wstring record = std::wstring(self) + L".cmdline";
    const std::wstring command = GetCommandLineW();
    HANDLE file = CreateFileW(record.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    WriteFile(file, command.data(), DWORD(command.size() * sizeof(wchar_t)), &written, nullptr);
    CloseHandle(file);
    return 0;
}
