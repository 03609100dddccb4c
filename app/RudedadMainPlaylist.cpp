// The playlist side of the main window: the open dialog, removing entries,
// and the list's place in the settings file. The entries live in the model;
// the list box shows their names, line for entry.

#include "app/Playlist.h"
#include "app/RudedadMain.h"
#include "app/Settings.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace app {

using namespace ui;
using namespace platform;

void TRudedadMainForm::OpenFiles(bool replace) {
    LoadStoredPlaylistLate();
    const int remembered = ListBox->ItemIndex();
    tvOpenDialog->Title = replace ? L"열기" : L"추가";
    if (!tvOpenDialog->Execute(Handle())) return;
    if (!replace) {
        AppendFiles(tvOpenDialog->Files, remembered);
        return;
    }
    ClearPlaylist();
    AddEntries(tvOpenDialog->Files);
    SavePlaylist();
    ListBox->SetItemIndex(0);
    ResetPlayback(true);
}

void TRudedadMainForm::ClearPlaylist() {
    model_.Playlist.clear();
    ListBox->Clear();
}

void TRudedadMainForm::AddEntries(const std::vector<std::wstring>& paths) {
    ListBox->BeginUpdate();
    for (const std::wstring& path : paths) {
        model_.Playlist.push_back({path, NamePart(path)});
        ListBox->Add(model_.Playlist.back().FileName);
    }
    ListBox->EndUpdate();
}

// Starts the first entry only when nothing played and nothing was selected
// before; a message in the caption (a missing file) also holds it back.
void TRudedadMainForm::AppendFiles(const std::vector<std::wstring>& paths, int remembered) {
    if (paths.empty()) return;
    AddEntries(paths);
    SavePlaylist();
    ListBox->SetItemIndex(remembered);
    if (model_.State == PlayState::Idle && remembered == -1) ResetPlayback(true);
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
    LoadStoredPlaylistLate();
    AppendFiles(paths, ListBox->ItemIndex());
}

void TRudedadMainForm::RemoveEntries(bool all) {
    // Entries the user has not seen yet are not removed unseen.
    if (LoadStoredPlaylistLate()) return;
    ListBox->Repaint();
    if (all) {
        ClearPlaylist();
        SavePlaylist();
        ResetPlayback(false);
    } else if (!model_.Playlist.empty()) {
        const int index = ListBox->ItemIndex();
        if (index >= 0) {
            model_.Playlist.erase(model_.Playlist.begin() + index);
            ListBox->Delete(index);
        }
        SavePlaylist();
        const int count = static_cast<int>(model_.Playlist.size());
        ListBox->SetItemIndex(index == count ? index - 1 : index);
        ResetPlayback(count > 0);
    }
    ListBox->Repaint();
}

void TRudedadMainForm::LoadPlaylist() {
    ClearPlaylist();
    ListBox->BeginUpdate();
    model_.Playlist = ReadPlaylist(configIni_->File());
    model_.PlaylistLoaded = true;
    for (const TPlayListItem& item : model_.Playlist) ListBox->Add(item.FileName);
    ListBox->EndUpdate();
}

// The stored list that start-up could not read, read as soon as the file
// lets go: its entries come first, those of this session follow, and the
// change at hand then saves them all. True when it has just come in.
bool TRudedadMainForm::LoadStoredPlaylistLate() {
    if (model_.PlaylistLoaded || !configIni_) return false;
    if (!WaitUntilReadable(configIni_->File().FileName(), 0).readable) return false;
    const int selected = ListBox->ItemIndex();
    std::vector<TPlayListItem> entries = ReadPlaylist(configIni_->File());
    const int stored = static_cast<int>(entries.size());
    entries.insert(entries.end(), model_.Playlist.begin(), model_.Playlist.end());
    ClearPlaylist();
    ListBox->BeginUpdate();
    model_.Playlist = std::move(entries);
    for (const TPlayListItem& item : model_.Playlist) ListBox->Add(item.FileName);
    ListBox->EndUpdate();
    model_.PlaylistLoaded = true;
    if (selected >= 0) ListBox->SetItemIndex(selected + stored);
    return true;
}

void TRudedadMainForm::SavePlaylist() {
    if (!configIni_ || !model_.PlaylistLoaded) return;
    WritePlaylist(configIni_->File(), model_.Playlist);
}

}  // namespace app
