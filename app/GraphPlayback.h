#pragma once
// The player's playback over the filter graph and the progress bar linked to
// it.
#include "app/Playback.h"
#include "media/DirectShowApi.h"

namespace media {
class TFilterGraph;
class TDSTrackBar;
}  // namespace media

namespace app {

class TGraphPlayback final : public IPlayback {
public:
    // Both are borrowed: the main window owns them.
    TGraphPlayback(media::TFilterGraph& graph, media::TDSTrackBar& progress) : graph_(graph), progress_(progress) {}

    TOpenResult Open(const std::wstring& path) override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    void Close() override;
    bool IsOpen() const override;
    std::optional<std::int64_t> Length() override;
    std::optional<std::int64_t> Position() override;
    void SetVolume(int volume) override;
    void SetBalance(int balance) override;

private:
    std::optional<std::int64_t> ReadPosition(HRESULT (STDMETHODCALLTYPE IMediaSeeking::*read)(LONGLONG*));

    media::TFilterGraph& graph_;
    media::TDSTrackBar& progress_;
};

}  // namespace app
