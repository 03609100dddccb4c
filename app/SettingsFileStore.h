#pragma once
// Where the player's controller keeps what outlives the session: Config.ini,
// through the typed settings. Values that cannot be read and writes the file
// refuses are told here, in the application's error box.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/PlayerController.h"
#include "app/Settings.h"

namespace app {

class TSettingsFileStore final : public IPlayerStore {
public:
    // How an error reaches the user: the application's error box, unless
    // given otherwise.
    using TTellError = std::function<void(std::exception_ptr error)>;
    explicit TSettingsFileStore(TTellError tell = {}) : tell_(std::move(tell)) {}

    // Opens the file at `path`, writing a first run's content where there is
    // none, and looks a moment longer at a file another program holds. Until
    // EndStartup, the first refused write waits to be told once. True on a
    // first run.
    bool Open(const std::wstring& path);
    void EndStartup();
    // The file is open from start-up to close; changes outside that time
    // have nowhere to go.
    void Close() { settings_.reset(); }
    bool IsOpen() const { return settings_ != nullptr; }

    // Whether start-up could read the file.
    bool WasRead() const { return read_; }
    bool FileExists() const { return settings_ && settings_->FileExists(); }
    // Whether the file can be read at this moment.
    bool ReadableNow() const;
    std::vector<TPlayListItem> StoredPlaylist() const;

    std::optional<TStoredSettings> ReadSettings() override;
    void SavePlaylist(const std::vector<TPlayListItem>& entries) override;
    void SaveColorIndex(int index) override;
    void SaveVolume(int position) override;
    void SaveBalance(int position) override;
    void SaveContinuousPlay(bool on) override;
    void SaveListShown(bool shown) override;

private:
    void Write(const std::function<void(TPlayerSettings&)>& write);
    std::optional<int> ReadInteger(int (TPlayerSettings::*read)() const);
    void TellReadError(const std::wstring& cause);
    void Tell(std::exception_ptr error);

    TTellError tell_;
    std::unique_ptr<TPlayerSettings> settings_;
    bool read_ = false;
    // During start-up, a refused write is told once at its end; the first
    // one waits here.
    bool collectingWriteErrors_ = false;
    std::wstring startupWriteError_;
};

}  // namespace app
