// The playlist side of the main window: the open dialog, removing entries,
// and the list's place in the settings file.

#include "app/Playlist.h"
#include "app/RudedadMain.h"
#include "app/Settings.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace app {

using namespace ui;

namespace {

TPlayListItem* ItemAt(const TListBox& list, int index) { return static_cast<TPlayListItem*>(list.ItemData(index)); }

}  // namespace

void TRudedadMainForm::OpenFiles(bool replace) {
    const int remembered = ListBox->ItemIndex();
    tvOpenDialog->Title = replace ? L"열기" : L"추가";
    if (!tvOpenDialog->Execute(Handle())) return;
    if (!replace) {
        AppendFiles(tvOpenDialog->Files, remembered);
        return;
    }
    ListBox->Clear();
    AddEntries(tvOpenDialog->Files);
    SavePlaylist();
    ListBox->SetItemIndex(0);
    ResetPlayback(true);
}

void TRudedadMainForm::AddEntries(const std::vector<std::wstring>& paths) {
    ListBox->BeginUpdate();
    for (const std::wstring& path : paths) ListBox->Add(NamePart(path), std::make_unique<TPlayListItem>(path, NamePart(path)));
    ListBox->EndUpdate();
}

// Starts the first entry only when nothing played and nothing was selected
// before; a message in the caption (a missing file) also holds it back.
void TRudedadMainForm::AppendFiles(const std::vector<std::wstring>& paths, int remembered) {
    if (paths.empty()) return;
    AddEntries(paths);
    SavePlaylist();
    ListBox->SetItemIndex(remembered);
    if (Caption() == AppTitle && remembered == -1) ResetPlayback(true);
}

void TRudedadMainForm::FilesDropped(HDROP drop) {
    std::vector<std::wstring> paths;
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
        path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
        // Folders are not playable entries; the add dialog offers only files.
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) paths.push_back(path);
    }
    DragFinish(drop);
    AppendFiles(paths, ListBox->ItemIndex());
}

void TRudedadMainForm::RemoveEntries(bool all) {
    ListBox->Repaint();
    if (all) {
        ListBox->Clear();
        SavePlaylist();
        ResetPlayback(false);
    } else if (ListBox->Count() > 0) {
        const int index = ListBox->ItemIndex();
        if (index >= 0) ListBox->Delete(index);
        SavePlaylist();
        ListBox->SetItemIndex(index == ListBox->Count() ? index - 1 : index);
        ResetPlayback(ListBox->Count() > 0);
    }
    ListBox->Repaint();
}

void TRudedadMainForm::LoadPlaylist() {
    ListBox->Clear();
    ListBox->BeginUpdate();
    for (PlaylistEntry& e : ReadPlaylist(*configIni_))
        ListBox->Add(e.fileName, std::make_unique<TPlayListItem>(std::move(e.fullPath), e.fileName));
    ListBox->EndUpdate();
}

void TRudedadMainForm::SavePlaylist() {
    if (!configIni_) return;
    std::vector<PlaylistEntry> entries;
    entries.reserve(ListBox->Count());
    for (int i = 0; i < ListBox->Count(); ++i) entries.push_back({ItemAt(*ListBox, i)->FullPath, ItemAt(*ListBox, i)->FileName});
    WritePlaylist(*configIni_, entries);
}

}  // namespace app
