/*
 * Provides media error texts and exceptions, registration of a graph in the running object table,
 * and snapshot lists of a graph's filters and a filter's pins. MediaErrorText tries the platform
 * media library, then the system message table, then a built-in table. CheckMediaResult turns any
 * failing result into an exception carrying that text and the code.
 */
#include "media/DSUtil.h"

#include <cstdio>

#include "platform/ProcAddress.h"
#include "platform/Text.h"

namespace media {

namespace {

// Texts for the DirectShow codes, used where the platform has none of its
// own (Wine's AMGetErrorText is a stub that only repeats the code).
struct CodeText {
    HRESULT code;
    const wchar_t* text;
};
constexpr CodeText kDirectShowTexts[] = {
    {VFW_E_INVALIDMEDIATYPE, L"The specified media type is invalid."},
    {VFW_E_ENUM_OUT_OF_SYNC, L"The state of the enumerated objects changed during the enumeration."},
    {VFW_E_NO_ACCEPTABLE_TYPES, L"The pins have no media type in common."},
    {VFW_E_NOT_CONNECTED, L"The pin is not connected."},
    {VFW_E_RUNTIME_ERROR, L"A run-time error occurred."},
    {VFW_E_NO_CLOCK, L"The graph has no reference clock."},
    {VFW_E_NO_INTERFACE, L"The object does not support the requested interface."},
    {VFW_E_NOT_FOUND, L"The object or name was not found."},
    {VFW_E_CANNOT_CONNECT, L"No combination of intermediate filters could be found to make the connection."},
    {VFW_E_CANNOT_RENDER, L"No combination of filters could be found to render the stream."},
    {VFW_E_NOT_STOPPED, L"The operation needs the graph to be stopped."},
    {VFW_E_NOT_PAUSED, L"The operation needs the graph to be paused."},
    {VFW_E_NOT_RUNNING, L"The operation needs the graph to be running."},
    {VFW_E_WRONG_STATE, L"The operation is not possible in the current state."},
    {VFW_E_TYPE_NOT_ACCEPTED, L"The media type is not accepted."},
    {VFW_E_TIMEOUT, L"The operation timed out."},
    {VFW_E_INVALID_FILE_FORMAT, L"The file format is invalid."},
    {VFW_E_UNKNOWN_FILE_TYPE, L"The media type of this file is not recognized."},
    {VFW_E_CANNOT_LOAD_SOURCE_FILTER, L"The source filter for this file could not be loaded."},
    {VFW_E_FILE_TOO_SHORT, L"The file is shorter than its header says."},
    {VFW_E_INVALID_FILE_VERSION, L"The file's version number is invalid."},
    {VFW_E_INVALID_CLSID, L"The file holds an invalid class identifier."},
    {VFW_E_NO_DECOMPRESSOR, L"No decompressor could be found for the stream."},
    {VFW_E_NO_AUDIO_HARDWARE, L"No audio device is available."},
    {VFW_E_NOT_IN_GRAPH, L"The object is not in the filter graph."},
    {VFW_E_UNSUPPORTED_STREAM, L"The file's format is not supported."},
};

// The media library is loaded on first need: imported, it would pull its
// audio and codec libraries into every start of the player.
std::wstring PlatformMediaText(HRESULT hr) {
    using ErrorTextProc = DWORD(WINAPI*)(HRESULT, char*, DWORD);
    // Being static, the library is loaded and the function looked up once per process. If either
    // step fails, the pointer is null and every platform text comes back empty.
    static const ErrorTextProc errorText =
        platform::ProcAddress<ErrorTextProc>(LoadLibraryW(L"quartz.dll"), "AMGetErrorTextA");
    // The function is given one byte less than the buffer and the last byte is forced to zero, so
    // the text stays terminated even when it fills the space.
    char buffer[256] = {};
    if (errorText) errorText(hr, buffer, 255);
    buffer[255] = '\0';
    return platform::AnsiToWide(buffer);
}

// A text that says nothing beyond the number is no explanation.
bool OnlyRepeatsCode(const std::wstring& text, HRESULT hr) {
    // Compares with the exact text this format produces for the code in lower-case hex; an empty
    // text counts the same.
    return text.empty() || text == platform::FormatW(L"Error: 0x%lx", static_cast<unsigned long>(hr));
}

std::wstring SystemText(HRESULT hr) {
    wchar_t buffer[512] = {};
    // A failure returns 0 characters and so an empty text. The line break and spaces the system
    // appends are trimmed below.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                   static_cast<DWORD>(hr), 0, buffer, 512, nullptr);
    std::wstring text(buffer, n);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
    return text;
}

}  // namespace

// If no source has anything better, the platform text is returned unchanged, which may be empty or
// just the code.
std::wstring MediaErrorText(HRESULT hr) {
    std::wstring text = PlatformMediaText(hr);
    if (!OnlyRepeatsCode(text, hr)) return text;
    if (std::wstring system = SystemText(hr); !system.empty()) return system;
    for (const CodeText& entry : kDirectShowTexts)
        if (entry.code == hr) return entry.text;
    return text;
}

// The message is the text followed by the code in upper-case hex inside ($...); success codes pass
// through unchanged.
HRESULT CheckMediaResult(HRESULT hr) {
    if (SUCCEEDED(hr)) return hr;
    // Only the code goes through the formatter: a platform text holding a
    // percent sign must not be read as a format.
    std::wstring message = MediaErrorText(hr) + platform::FormatW(L" ($%lX).", static_cast<unsigned long>(hr));
    throw EDirectShowException(std::move(message), hr);
}

// The pointer and process id are printed in hex, so two graphs of one process get different names
// while both exist.
std::wstring RotItemName(const void* graph, DWORD processId) {
    return platform::FormatW(L"FilterGraph %08lX pid %lX",
                             static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(graph)),
                             static_cast<unsigned long>(processId));
}

// cookie is written only when Register succeeds, and RevokeGraphFromROT needs that value.
HRESULT RegisterGraphInROT(IUnknown* graph, DWORD& cookie) {
    platform::ComPtr<IRunningObjectTable> rot;
    HRESULT hr = GetRunningObjectTable(0, rot.put());
    if (FAILED(hr)) return hr;
    const std::wstring name = RotItemName(graph, GetCurrentProcessId());
    platform::ComPtr<IMoniker> moniker;
    hr = CreateItemMoniker(L"!", name.c_str(), moniker.put());
    if (SUCCEEDED(hr)) hr = rot->Register(0, graph, moniker.get(), &cookie);
    return hr;
}

HRESULT RevokeGraphFromROT(DWORD cookie) {
    platform::ComPtr<IRunningObjectTable> rot;
    HRESULT hr = GetRunningObjectTable(0, rot.put());
    if (SUCCEEDED(hr)) hr = rot->Revoke(cookie);
    return hr;
}

// A null graph, or one that cannot be enumerated, gives an empty list; each listed filter is held
// by reference.
TFilterList::TFilterList(IFilterGraph* graph) : graph_(graph) {
    if (!graph) return;
    platform::ComPtr<IEnumFilters> filters;
    if (FAILED(graph->EnumFilters(filters.put())) || !filters) return;
    platform::ComPtr<IBaseFilter> filter;
    while (filters->Next(1, filter.put(), nullptr) == S_OK) items_.push_back(filter);
}

TPinList::TPinList(IBaseFilter* filter) : filter_(filter) { Refresh(); }

// Clearing first means a failed enumeration leaves an empty list rather than the old pins.
void TPinList::Refresh() {
    items_.clear();
    if (!filter_) return;
    platform::ComPtr<IEnumPins> pins;
    if (FAILED(filter_->EnumPins(pins.put())) || !pins) return;
    platform::ComPtr<IPin> pin;
    while (pins->Next(1, pin.put(), nullptr) == S_OK) items_.push_back(pin);
}

}  // namespace media
