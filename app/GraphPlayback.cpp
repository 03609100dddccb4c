/*
 * Implements IPlayback over a borrowed filter graph and track bar. Open activates the graph and
 * renders the file. Stop and Close also rewind the track bar. Length and Position both go through
 * ReadPosition, which takes a pointer to the IMediaSeeking method to call.
 */
#include "app/GraphPlayback.h"

#include "media/DSTrackBar.h"
#include "media/FilterGraph.h"

namespace app {

TOpenResult TGraphPlayback::Open(const std::wstring& path) {
    graph_.SetActive(true);
    // Only VFW_E_TIMEOUT maps to GaveUp; every other returned code counts as Opened, and errors
    // the graph raises pass through.
    return graph_.RenderFile(path) == VFW_E_TIMEOUT ? TOpenResult::GaveUp : TOpenResult::Opened;
}

void TGraphPlayback::Play() { graph_.Play(); }

void TGraphPlayback::Pause() { graph_.Pause(); }

void TGraphPlayback::Stop() {
    graph_.Stop();
    progress_.SetPosition(0);
}

void TGraphPlayback::Close() {
    graph_.Stop();
    // Deactivates only when active, so a repeated Close just stops and rewinds.
    if (graph_.Active()) graph_.SetActive(false);
    progress_.SetPosition(0);
}

bool TGraphPlayback::IsOpen() const { return graph_.Active(); }

std::optional<std::int64_t> TGraphPlayback::Length() { return ReadPosition(&IMediaSeeking::GetStopPosition); }

std::optional<std::int64_t> TGraphPlayback::Position() { return ReadPosition(&IMediaSeeking::GetCurrentPosition); }

void TGraphPlayback::SetVolume(int volume) { graph_.SetVolume(volume); }

void TGraphPlayback::SetBalance(int balance) { graph_.SetBalance(balance); }

// The graph answers for its media-seeking interface only while active.
std::optional<std::int64_t> TGraphPlayback::ReadPosition(HRESULT (STDMETHODCALLTYPE IMediaSeeking::*read)(LONGLONG*)) {
    auto seeking = graph_.Query<IMediaSeeking>(IID_IMediaSeeking);
    // No seeking interface yields an empty value, which IPlayback defines as nothing being open.
    if (!seeking) return std::nullopt;
    LONGLONG value = 0;
    (seeking.get()->*read)(&value);
    return value;
}

}  // namespace app
