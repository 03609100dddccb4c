// The playlist side of the main window: the open dialog, dropped files, and
// the list's place in the settings file. The entries live in the model; the
// list box shows their names, line for entry.

#include "app/Playlist.h"
#include "app/RudedadMain.h"
#include "app/SettingsFileStore.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace app {

using namespace ui;
using namespace platform;

void TRudedadMainForm::OpenFiles(bool replace) {
    LoadStoredPlaylistLate();
    tvOpenDialog->Title = replace ? L"열기" : L"추가";
    if (!tvOpenDialog->Execute(Handle())) return;
    if (replace) controller_->ReplacePlaylist(tvOpenDialog->Files);
    else controller_->AppendFiles(tvOpenDialog->Files);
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
    TakeListSelection();
    LoadStoredPlaylistLate();
    controller_->AppendFiles(paths);
}

void TRudedadMainForm::RemoveEntries(bool all) {
    // Entries the user has not seen yet are not removed unseen.
    if (LoadStoredPlaylistLate()) return;
    if (all) controller_->RemoveAll();
    else controller_->Remove();
}

void TRudedadMainForm::LoadPlaylist() { controller_->LoadPlaylist(settings_->StoredPlaylist()); }

// The stored list that start-up could not read, read as soon as the file
// lets go: its entries come first, those of this session follow, and the
// change at hand then saves them all. True when it has just come in.
bool TRudedadMainForm::LoadStoredPlaylistLate() {
    if (Model().PlaylistLoaded || !settings_->IsOpen()) return false;
    if (!settings_->ReadableNow()) return false;
    controller_->MergeStoredPlaylist(settings_->StoredPlaylist());
    return true;
}

}  // namespace app
