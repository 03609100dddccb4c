/*
 * Keeps the player's settings in its ini file for the controller, and decides which failures reach
 * the user and when. Open creates the typed settings, writes the first-run content and checks that
 * the file can be read. Until EndStartup, refused writes are held so that at most one is told;
 * after that, every failure goes to the caller or to the error callback. ReadSettings reads each
 * number on its own, so one bad value costs only that value.
 */
#include "app/SettingsFileStore.h"

#include <exception>
#include <utility>

#include "app/Playlist.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "ui/Application.h"

namespace app {

using namespace platform;
using ui::Application;

bool TSettingsFileStore::Open(const std::wstring& path) {
    TIniFile::RemoveLeftScratch(path);
    settings_ = std::make_unique<TPlayerSettings>(path);
    // Set before the first-run write, so that a refusal there is held rather than thrown out of
    // Open.
    collectingWriteErrors_ = true;
    // Decided before writing, since the write creates the file.
    const bool firstRun = !settings_->FileExists();
    if (firstRun) Write([](TPlayerSettings& settings) { settings.WriteFirstRunDefaults(); });
    const FileAccess access = WaitUntilReadable(path, 2000);
    read_ = access.readable;
    if (access.exists && !access.readable) TellReadError(access.cause);
    return firstRun;
}

// The cause is told at once; the writes it refuses need no box of their own.
void TSettingsFileStore::TellReadError(const std::wstring& cause) {
    // Collecting is off only while the box is up. The cause is then kept as the held message, so
    // later refused writes do not replace it and EndStartup can recognise it.
    collectingWriteErrors_ = false;
    Tell(std::make_exception_ptr(EIniFileException(cause)));
    collectingWriteErrors_ = true;
    startupWriteError_ = cause;
}

void TSettingsFileStore::EndStartup() {
    collectingWriteErrors_ = false;
    if (startupWriteError_.empty()) return;
    const std::wstring message = std::exchange(startupWriteError_, {});
    if (!read_ && FileExists()) return;  // the read's box told it
    Tell(std::make_exception_ptr(EIniFileException(message)));
}

void TSettingsFileStore::Tell(std::exception_ptr error) {
    if (tell_) tell_(error);
    else Application->HandleException(error);
}

bool TSettingsFileStore::ReadableNow() const {
    return settings_ && WaitUntilReadable(settings_->File().FileName(), 0).readable;
}

std::vector<TPlayListItem> TSettingsFileStore::StoredPlaylist() const {
    if (!settings_) return {};
    return ReadPlaylist(settings_->File());
}

std::optional<TStoredSettings> TSettingsFileStore::ReadSettings() {
    // Nothing is read from a file that start-up could not read.
    if (!read_) return std::nullopt;
    TStoredSettings stored;
    stored.ColorIndex = ReadInteger(&TPlayerSettings::ColorIndex);
    stored.Volume = ReadInteger(&TPlayerSettings::Volume);
    stored.Balance = ReadInteger(&TPlayerSettings::Balance);
    stored.ListShown = settings_->PlaylistShown();
    stored.ContinuousPlay = settings_->ContinuousPlay();
    return stored;
}

// A value that is not a number is told and left unread; the rest of the
// settings and the playlist still load.
std::optional<int> TSettingsFileStore::ReadInteger(int (TPlayerSettings::*read)() const) {
    try {
        return ((*settings_).*read)();
    } catch (const EConvertError&) {
        Tell(std::current_exception());
        return std::nullopt;
    }
}

void TSettingsFileStore::Write(const std::function<void(TPlayerSettings&)>& write) {
    if (!settings_) return;
    // Outside start-up a refused write is thrown to the caller. During start-up only the first
    // message is kept and the rest are dropped.
    if (!collectingWriteErrors_) {
        write(*settings_);
        return;
    }
    try {
        write(*settings_);
    } catch (const EIniFileException& e) {
        if (startupWriteError_.empty()) startupWriteError_ = e.Message();
    }
}

void TSettingsFileStore::SavePlaylist(const std::vector<TPlayListItem>& entries) {
    // Playlist writes go straight to the file rather than through Write, so their errors are never
    // held, even during start-up.
    if (settings_) WritePlaylist(settings_->File(), entries);
}

void TSettingsFileStore::SaveColorIndex(int index) {
    Write([index](TPlayerSettings& settings) { settings.WriteColorIndex(index); });
}

void TSettingsFileStore::SaveVolume(int position) {
    Write([position](TPlayerSettings& settings) { settings.WriteVolume(position); });
}

void TSettingsFileStore::SaveBalance(int position) {
    Write([position](TPlayerSettings& settings) { settings.WriteBalance(position); });
}

void TSettingsFileStore::SaveContinuousPlay(bool on) {
    Write([on](TPlayerSettings& settings) { settings.WriteContinuousPlay(on); });
}

void TSettingsFileStore::SaveListShown(bool shown) {
    Write([shown](TPlayerSettings& settings) { settings.WritePlaylistShown(shown); });
}

}  // namespace app
