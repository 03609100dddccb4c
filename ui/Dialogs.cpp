/*
 * Runs the platform's open or save file dialog with an in-memory child template that puts a
 * preview pane to the right of the standard controls. Execute fills an OPENFILENAMEW whose hook
 * receives a per-run PreviewState through lCustData. The hook stores that state in the child
 * dialog's user slot on WM_INITDIALOG, reloads the picture on each selection change and paints it
 * when the owner-drawn pane asks. After a successful run the selection buffer is split into Files
 * and FileName.
 */
#include "ui/Dialogs.h"

#include <commdlg.h>

#include <cstdint>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Exceptions.h"
#include "ui/Picture.h"
#include "platform/ProcAddress.h"
#include "platform/Text.h"

namespace ui {

namespace {

// The common dialogs library brings the print spooler and its libraries
// with it; the player needs it only when a dialog opens, so it is loaded
// then (and stays loaded) rather than at start.
using FileDialogEntry = BOOL(WINAPI*)(OPENFILENAMEW*);

// The module handle is a function-local static, so the library is loaded only on the first call.
// If that load fails the handle stays null and every later call throws as well. Open and save
// share the module and differ only in the exported name looked up.
FileDialogEntry LoadFileDialogEntry(bool forSaving) {
    static HMODULE module = ::LoadLibraryW(L"comdlg32.dll");
    if (!module) throw platform::Exception(L"The system's common dialogs (comdlg32.dll) could not be loaded.");
    return platform::ProcAddress<FileDialogEntry>(module, forSaving ? "GetSaveFileNameW" : "GetOpenFileNameW");
}

constexpr int kStandardArea = 0x045F;  // stc32: where the dialog puts its own controls
// The pane's control id; the hook matches it in WM_DRAWITEM and uses it to invalidate the pane.
constexpr int kPreviewId = 0x0500;
constexpr int kPreviewWidth = 110;  // dialog units
// Smaller than the dialog's own controls need: the system grows the area to
// fit them and moves the preview along, so wide fonts do not widen it twice.
constexpr int kStandardWidth = 120;

// The hook's state for one run of the dialog.
struct PreviewState {
    TPicture picture;
};

// An in-memory template: the standard area at the left, the preview pane
// at the right.
class PreviewTemplate {
public:
    // Layout in dialog units: the whole template is 120 + 4 + 110 + 4 = 238 wide and 150 high. The
    // standard area sits at x 0 at full height, and the preview at x 124, y 20, 110 by 100. cdit
    // must equal the number of Item calls.
    PreviewTemplate() {
        DLGTEMPLATE dialog{};
        dialog.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | DS_3DLOOK | DS_CONTROL;
        dialog.cdit = 2;
        dialog.cx = kStandardWidth + 4 + kPreviewWidth + 4;
        dialog.cy = 150;
        Append(&dialog, sizeof(dialog));
        // Each variable-length field after the header is a single zero WORD here.
        Words({0, 0, 0});  // no menu, default class, no title
        Item(kStandardArea, SS_LEFT, 0, 0, kStandardWidth, 150);
        Item(kPreviewId, SS_OWNERDRAW | WS_BORDER, kStandardWidth + 4, 20, kPreviewWidth, 100);
    }
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(bytes_.data()); }

private:
    void Append(const void* data, size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + size);
    }
    void Words(std::initializer_list<WORD> words) {
        for (WORD w : words) Append(&w, sizeof(w));
    }
    // Every item header must start on a 4-byte boundary, so zero bytes are padded until the size
    // is a multiple of 4.
    void Item(WORD id, DWORD style, short x, short y, short cx, short cy) {
        while (bytes_.size() % 4) bytes_.push_back(0);
        DLGITEMTEMPLATE item{};
        item.style = WS_CHILD | WS_VISIBLE | style;
        item.x = x;
        item.y = y;
        item.cx = cx;
        item.cy = cy;
        item.id = id;
        Append(&item, sizeof(item));
        // 0xFFFF followed by a class atom selects a predefined class; the two zeros are an empty
        // title and zero bytes of creation data.
        Words({0xFFFF, 0x0082, 0, 0});  // static class, no text, no creation data
    }
    std::vector<std::uint8_t> bytes_;
};

// The extension with its dot, in lower case.
std::wstring LowerExtension(const std::wstring& path) {
    // Searching for the last dot or slash keeps a dot in a folder name from counting:
    // "C:\a.b\file" yields nothing, and "x\Photo.JPG" yields ".jpg".
    const size_t dot = path.find_last_of(L".\\/");
    if (dot == std::wstring::npos || path[dot] != L'.') return {};
    std::wstring ext = path.substr(dot);
    for (wchar_t& c : ext) c = static_cast<wchar_t>(std::towlower(c));
    return ext;
}

bool HasPictureExtension(const std::wstring& path) {
    const std::wstring ext = LowerExtension(path);
    return ext == L".bmp" || ext == L".jpg" || ext == L".jpeg";
}

void LoadPreview(PreviewState& state, const std::wstring& path) {
    // Clearing first means a non-picture selection or a failed load leaves the pane empty rather
    // than showing the previous file.
    state.picture.Clear();
    if (!HasPictureExtension(path)) return;
    try {
        if (LowerExtension(path) == L".bmp") {
            HANDLE bmp = LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
            if (bmp) state.picture.AssignBitmap(static_cast<HBITMAP>(bmp));
            return;
        }
        // JPEG files are read whole into memory and then decoded; an unreadable file gives an
        // empty vector and no picture.
        std::ifstream in(std::filesystem::path(path), std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!bytes.empty()) state.picture.LoadJpeg(bytes.data(), bytes.size());
    } catch (...) {
        state.picture.Clear();  // a damaged file simply shows no preview
    }
}

// The picture scaled into the pane with its proportions kept.
void DrawPreview(const PreviewState& state, const DRAWITEMSTRUCT& item) {
    const RECT r = item.rcItem;
    FillRect(item.hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
    if (state.picture.Empty()) return;
    const int w = r.right - r.left, h = r.bottom - r.top;
    const int pw = state.picture.Width(), ph = state.picture.Height();
    // Fits to the width first, then to the height if that is too tall. For a 200×100 pane and a
    // 400×300 picture: dh = 150 > 100, so dh = 100 and dw = 133, centred 33 pixels from the left.
    int dw = w, dh = ph * w / pw;
    if (dh > h) {
        dh = h;
        dw = pw * h / ph;
    }
    const RECT target{r.left + (w - dw) / 2, r.top + (h - dh) / 2, r.left + (w - dw) / 2 + dw,
                      r.top + (h - dh) / 2 + dh};
    state.picture.Draw(item.hDC, target);
}

// The system places the dialog at its owner's corner; with the preview pane
// it is wide enough to run off the screen there.
void KeepOnScreen(HWND dialog) {
    RECT r;
    GetWindowRect(dialog, &r);
    MONITORINFO monitor{sizeof(monitor)};
    if (!GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    const RECT& area = monitor.rcWork;
    // Clamps each edge into the work area, with the left and top winning when the window is
    // larger. For an area 0..1920, a 500-wide window at 1700 moves to min(1700, 1420) = 1420.
    const LONG left = std::max(area.left, std::min(r.left, area.right - (r.right - r.left)));
    const LONG top = std::max(area.top, std::min(r.top, area.bottom - (r.bottom - r.top)));
    if (left != r.left || top != r.top)
        SetWindowPos(dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The hook serves the child dialog built from the template, so the common dialog itself is
// GetParent(dlg). The state read here is null until WM_INITDIALOG stores lCustData, which is why
// the later branches check it.
UINT_PTR CALLBACK PreviewHook(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    auto* state = reinterpret_cast<PreviewState*>(GetWindowLongPtrW(dlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dlg, DWLP_USER, reinterpret_cast<const OPENFILENAMEW*>(lp)->lCustData);
        return TRUE;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const OFNOTIFYW*>(lp);
        // Handled before the state check; the dialog's final size is known only once
        // initialisation is done.
        if (header->hdr.code == CDN_INITDONE) KeepOnScreen(GetParent(dlg));
        if (!state || header->hdr.code != CDN_SELCHANGE) return 0;
        wchar_t path[MAX_PATH * 2] = {};
        // Asks the common dialog for the full path of the current selection.
        SendMessageW(GetParent(dlg), CDM_GETFILEPATH, MAX_PATH * 2, reinterpret_cast<LPARAM>(path));
        LoadPreview(*state, path);
        // Invalidating the owner-drawn pane makes it send WM_DRAWITEM, which redraws it through
        // DrawPreview.
        InvalidateRect(GetDlgItem(dlg, kPreviewId), nullptr, TRUE);
        return 0;
    }
    case WM_DRAWITEM:
        if (state && wp == kPreviewId) {
            DrawPreview(*state, *reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
            return TRUE;
        }
        return 0;
    default: return 0;
    }
}

// Turns the "Text|pattern" form into the platform's zero-separated list, ended by two extra zeros:
// "Pics|*.bmp" becomes "Pics", "*.bmp", then an empty string.
std::wstring PlatformFilter(const std::wstring& filter) {
    std::wstring out = filter;
    for (wchar_t& c : out)
        if (c == L'|') c = L'\0';
    out.push_back(L'\0');
    out.push_back(L'\0');
    return out;
}

DWORD PlatformFlags(const TOpenOptions& o) {
    // The hook and template-handle flags are always set because the preview depends on them;
    // NOCHANGEDIR keeps the process's current directory unchanged.
    DWORD flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLETEMPLATEHANDLE | OFN_NOCHANGEDIR;
    if (o.hideReadOnly) flags |= OFN_HIDEREADONLY;
    if (o.allowMultiSelect) flags |= OFN_ALLOWMULTISELECT;
    if (o.pathMustExist) flags |= OFN_PATHMUSTEXIST;
    if (o.fileMustExist) flags |= OFN_FILEMUSTEXIST;
    if (o.enableSizing) flags |= OFN_ENABLESIZING;
    if (o.overwritePrompt) flags |= OFN_OVERWRITEPROMPT;
    return flags;
}

}  // namespace

// Reads zero-terminated strings until an empty one. A single entry is returned as it is. With
// several, the first is joined to each name: "C:\pics", "a.jpg", "b.bmp" gives "C:\pics\a.jpg" and
// "C:\pics\b.bmp". An empty buffer yields no files.
std::vector<std::wstring> SplitSelection(const wchar_t* buffer) {
    std::vector<std::wstring> parts;
    for (const wchar_t* p = buffer; *p; p += wcslen(p) + 1) parts.emplace_back(p);
    if (parts.size() <= 1) return parts;
    const std::wstring folder = platform::IncludeTrailingBackslash(parts[0]);
    std::vector<std::wstring> files;
    for (size_t i = 1; i < parts.size(); ++i) files.push_back(folder + parts[i]);
    return files;
}

bool TPictureDialog::Execute(HWND owner) {
    // The template is built once and shared by every run.
    static const PreviewTemplate dialogTemplate;
    PreviewState state;
    std::vector<wchar_t> buffer(64 * 1024, L'\0');
    // The buffer starts zero-filled, and at most size − 2 characters are copied, so the initial
    // name always ends in at least two zeros.
    FileName.copy(buffer.data(), std::min(FileName.size(), buffer.size() - 2));
    const std::wstring filter = PlatformFilter(Filter);

    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    // With the template-handle flag this field carries the template's memory rather than a module.
    ofn.hInstance = reinterpret_cast<HINSTANCE>(const_cast<DLGTEMPLATE*>(dialogTemplate.Get()));
    ofn.lpstrFilter = Filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = FilterIndex;
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    ofn.lpstrInitialDir = InitialDir.empty() ? nullptr : InitialDir.c_str();
    ofn.lpstrTitle = Title.empty() ? nullptr : Title.c_str();
    ofn.lpstrDefExt = DefaultExt.empty() ? nullptr : DefaultExt.c_str();
    ofn.Flags = PlatformFlags(Options);
    // Points at a local, so it is valid only while the modal call below runs.
    ofn.lCustData = reinterpret_cast<LPARAM>(&state);
    ofn.lpfnHook = &PreviewHook;

    const FileDialogEntry showDialog = LoadFileDialogEntry(ForSaving());
    // A missing entry point counts the same as a cancel.
    const BOOL ok = showDialog && showDialog(&ofn);
    if (!ok) return false;
    FilterIndex = static_cast<int>(ofn.nFilterIndex);
    // Without multi-select the buffer holds exactly one path, taken whole.
    Files = Options.allowMultiSelect ? SplitSelection(buffer.data()) : std::vector<std::wstring>{buffer.data()};
    FileName = Files.empty() ? std::wstring() : Files.front();
    return true;
}

}  // namespace ui
