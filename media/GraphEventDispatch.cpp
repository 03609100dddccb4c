// How the graph's queued events reach the GUI thread and become the graph
// component's published events.
#include <cstring>
#include <exception>

#include "media/DSUtil.h"
#include "media/FilterGraph.h"
#include "ui/AppServices.h"
#include "platform/Text.h"

namespace media {

namespace {

// Frees an event's parameters on the queue it came from, also when a
// handler raises: the strings and interfaces in them would leak otherwise.
class EventParams {
public:
    // Keeps its own reference to the queue, so the destructor returns the parameters to the queue
    // they came from even if mediaEvents_ has changed meanwhile.
    EventParams(IMediaEventEx* queue, long event, LONG_PTR p1, LONG_PTR p2)
        : queue_(queue), event_(event), p1_(p1), p2_(p2) {}
    // Copying is deleted so that each fetched event is freed exactly once.
    EventParams(const EventParams&) = delete;
    EventParams& operator=(const EventParams&) = delete;
    ~EventParams() { queue_->FreeEventParams(event_, p1_, p2_); }

private:
    platform::ComPtr<IMediaEventEx> queue_;
    long event_;
    LONG_PTR p1_, p2_;
};

// A null pointer gives an empty string. Otherwise the text is copied, so it outlives
// FreeEventParams.
std::wstring WideParam(LONG_PTR p) {
    auto* text = reinterpret_cast<const wchar_t*>(p);
    return text ? std::wstring(text) : std::wstring();
}

// Calls the handler only when it is set, so an event with no subscriber is dropped.
template <typename... Args, typename Handler>
void Raise(const Handler& handler, Args&&... args) {
    if (handler) handler(std::forward<Args>(args)...);
}

}  // namespace

// Takes four-bit fields from the top down, then two-bit fields from bits 3–2 and 1–0. For example,
// 0x12345678 gives Hours1 1, Hours10 2, Minutes1 3, Minutes10 4, Seconds1 5, Seconds10 6, Frames1
// 7, Frames10 2 (from 0x8 >> 2) and FrameRateCode 0.
TDVDTimeCode UnpackDvdTimecode(std::uint32_t v) {
    auto nibble = [v](int shift) { return static_cast<std::uint8_t>((v >> shift) & 0xF); };
    return TDVDTimeCode{nibble(28),
                        nibble(24),
                        nibble(20),
                        nibble(16),
                        nibble(12),
                        nibble(8),
                        nibble(4),
                        static_cast<std::uint8_t>((v >> 2) & 0x3),
                        static_cast<std::uint8_t>(v & 0x3)};
}

bool TFilterGraph::HandleNotifyMessage(UINT msg, WPARAM, LPARAM, LRESULT& result) {
    if (msg != WM_GRAPHNOTIFY) return false;
    // A throwing handler is reported through HandleException instead of escaping the window
    // procedure. Events after the one that threw stay queued until the next WM_GRAPHNOTIFY. The
    // message counts as handled, with result 0, either way.
    try {
        DrainGraphEvents();
    } catch (...) {
        ui::app_services::HandleException(std::current_exception());
    }
    result = 0;
    return true;
}

void TFilterGraph::DrainGraphEvents() {
    for (;;) {
        // Held across the dispatch: a handler may switch the graph off or
        // build a new one, and the parameters go back to this queue.
        platform::ComPtr<IMediaEventEx> queue = mediaEvents_;
        // Copied afresh on every pass, so a handler that drops or replaces mediaEvents_ is
        // noticed. A null queue ends the loop, and a new queue is drained from then on.
        if (!queue) return;
        long event = 0;
        LONG_PTR param1 = 0, param2 = 0;
        // A timeout of 0 makes GetEvent return at once when the queue is empty, which ends the
        // drain instead of blocking the GUI thread.
        if (queue->GetEvent(&event, &param1, &param2, 0) != S_OK) return;
        // Destroyed at the end of the iteration, after dispatch, so the parameters stay valid for
        // every handler and are freed even if one throws.
        EventParams params(queue.get(), event, param1, param2);
        DispatchGraphEvent(event, param1, param2);
    }
}

void TFilterGraph::DispatchGraphEvent(long event, LONG_PTR param1, LONG_PTR param2) {
    // Observers hear the event first, then the raw OnDSEvent, then the decoded handler.
    BroadcastGraphEvent(event, param1, param2);
    Raise(OnDSEvent, this, event, param1, param2);
    // Codes from EC_DVD_DOMAIN_CHANGE through EC_DVD_KARAOKE_MODE go to the DVD decoder and all
    // other codes to the general table. A code neither switch knows raises only the two calls
    // above.
    if (event >= EC_DVD_DOMAIN_CHANGE && event <= EC_DVD_KARAOKE_MODE) RaiseDvdEvent(event, param1, param2);
    else RaiseTableEvent(event, param1, param2);
}

void TFilterGraph::RaiseTableEvent(long event, LONG_PTR p1, LONG_PTR p2) {
    // Each parameter is reinterpreted per event: hr1 as a result code, and u1 and u2 as 32-bit
    // values.
    const auto hr1 = static_cast<HRESULT>(p1);
    const auto u1 = static_cast<DWORD>(p1), u2 = static_cast<DWORD>(p2);
    switch (event) {
    case EC_COMPLETE: Raise(OnGraphComplete, this, hr1, reinterpret_cast<IBaseFilter*>(p2)); break;
    case EC_USERABORT: Raise(OnGraphUserAbort, this); break;
    case EC_ERRORABORT: Raise(OnGraphErrorAbort, this, hr1); break;
    case EC_STREAM_ERROR_STOPPED: Raise(OnGraphStreamErrorStopped, this, hr1, u2); break;
    case EC_STREAM_ERROR_STILLPLAYING: Raise(OnGraphStreamErrorStillPlaying, this, hr1, u2); break;
    case EC_ERROR_STILLPLAYING: Raise(OnGraphErrorStillPlaying, this, hr1); break;
    case EC_PALETTE_CHANGED: Raise(OnGraphPaletteChanged, this); break;
    // The low word is the width and the high word the height, so 0x01E00280 gives 640 by 480.
    case EC_VIDEO_SIZE_CHANGED: Raise(OnGraphVideoSizeChanged, this, LOWORD(u1), HIWORD(u1)); break;
    case EC_QUALITY_CHANGE: Raise(OnGraphQualityChange, this); break;
    case EC_CLOCK_CHANGED: Raise(OnGraphClockChanged, this); break;
    case EC_PAUSED: Raise(OnGraphPaused, this, hr1); break;
    // True only when the parameter is exactly 1.
    case EC_OPENING_FILE: Raise(OnGraphOpeningFile, this, p1 == 1); break;
    case EC_BUFFERING_DATA: Raise(OnGraphBufferingData, this, p1 == 1); break;
    case EC_FULLSCREEN_LOST: Raise(OnGraphFullscreenLost, this, reinterpret_cast<IBaseFilter*>(p2)); break;
    case EC_OLE_EVENT:
        // The handler is checked before converting, so the strings are copied only when someone
        // listens.
        if (OnGraphOleEvent) OnGraphOleEvent(this, WideParam(p1), WideParam(p2));
        break;
    case EC_STREAM_CONTROL_STOPPED: Raise(OnGraphStreamControlStopped, this, reinterpret_cast<IPin*>(p1), u2); break;
    case EC_STREAM_CONTROL_STARTED: Raise(OnGraphStreamControlStarted, this, reinterpret_cast<IPin*>(p1), u2); break;
    case EC_END_OF_SEGMENT: {
        // The first parameter points at a 64-bit stream time, and a null pointer is reported as 0.
        const auto* time = reinterpret_cast<const std::int64_t*>(p1);
        Raise(OnGraphEndOfSegment, this, time ? *time : 0, u2);
        break;
    }
    case EC_DEVICE_LOST: Raise(OnGraphDeviceLost, this, reinterpret_cast<IUnknown*>(p1), p2 == 1); break;
    case EC_STEP_COMPLETE: Raise(OnGraphStepComplete, this); break;
    case EC_TIMECODE_AVAILABLE: Raise(OnGraphTimeCodeAvailable, this, reinterpret_cast<IBaseFilter*>(p1), u2); break;
    case EC_EXTDEVICE_MODE_CHANGE: Raise(OnGraphEXTDeviceModeChange, this, u1, u2); break;
    case EC_GRAPH_CHANGED: Raise(OnGraphChanged, this); break;
    case EC_CLOCK_UNSET: Raise(OnGraphClockUnset, this); break;
    case EC_VMR_RENDERDEVICE_SET: Raise(OnGraphVMRRenderDevice, this, u1); break;
    case EC_SNDDEV_IN_ERROR: Raise(OnGraphSNDDevInError, this, u1, u2); break;
    case EC_SNDDEV_OUT_ERROR: Raise(OnGraphSNDDevOutError, this, u1, u2); break;
    default: break;
    }
}

void TFilterGraph::RaiseDvdEvent(long event, LONG_PTR p1, LONG_PTR p2) {
    const int i1 = static_cast<int>(p1), i2 = static_cast<int>(p2);
    const auto u1 = static_cast<DWORD>(p1);
    switch (event) {
    case EC_DVD_DOMAIN_CHANGE: {
        const TNotifyEvent* domains[] = {&OnDVDDomainFirstPlay, &OnDVDDomainVideoManagerMenu,
                                         &OnDVDDomainVideoTitleSetMenu, &OnDVDDomainTitle, &OnDVDDomainStop};
        // Values 1 to 5 index the table in order, so 3 raises OnDVDDomainVideoTitleSetMenu; any
        // other value raises nothing.
        if (i1 >= 1 && i1 <= 5) Raise(*domains[i1 - 1], this);
        break;
    }
    case EC_DVD_TITLE_CHANGE: Raise(OnDVDTitleChange, this, i1); break;
    case EC_DVD_CHAPTER_START: Raise(OnDVDChapterStart, this, i1); break;
    case EC_DVD_AUDIO_STREAM_CHANGE:
    // Both go through RaiseDvdLanguage, which looks up the stream's language before raising.
    case EC_DVD_SUBPICTURE_STREAM_CHANGE: RaiseDvdLanguage(event, p1); break;
    case EC_DVD_ANGLE_CHANGE: Raise(OnDVDAngleChange, this, i1, i2); break;
    case EC_DVD_BUTTON_CHANGE: Raise(OnDVDButtonChange, this, i1, i2); break;
    case EC_DVD_VALID_UOPS_CHANGE: Raise(OnDVDValidUOPSChange, this, i1); break;
    case EC_DVD_STILL_ON: Raise(OnDVDStillOn, this, p1 == 1, i2); break;
    case EC_DVD_STILL_OFF: Raise(OnDVDStillOff, this); break;
    case EC_DVD_CURRENT_TIME: {
        const TDVDTimeCode t = UnpackDvdTimecode(u1);
        // FrameRateCode 1 maps to 25 and 3 to 30; any other code gives 0.
        const int frate = t.FrameRateCode == 1 ? 25 : t.FrameRateCode == 3 ? 30 : 0;
        // Each pair is ones plus ten times tens. With 0x12345678 this gives hours 21, minutes 43,
        // seconds 65, frames 27 and a frame rate of 0.
        Raise(OnDVDCurrentTime, this, t.Hours1 + 10 * t.Hours10, t.Minutes1 + 10 * t.Minutes10,
              t.Seconds1 + 10 * t.Seconds10, t.Frames1 + 10 * t.Frames10, frate);
        break;
    }
    case EC_DVD_ERROR: {
        const TNotifyEvent* errors[] = {&OnDVDErrorUnexpected,
                                        &OnDVDErrorCopyProtectFail,
                                        &OnDVDErrorInvalidDVD1_0Disc,
                                        &OnDVDErrorInvalidDiscRegion,
                                        &OnDVDErrorLowParentalLevel,
                                        &OnDVDErrorMacrovisionFail,
                                        &OnDVDErrorIncompatibleSystemAndDecoderRegions,
                                        &OnDVDErrorIncompatibleDiscAndDecoderRegions};
        // Codes 1 to 8 pick one of the eight error events in array order; other codes raise
        // nothing.
        if (i1 >= 1 && i1 <= 8) Raise(*errors[i1 - 1], this);
        break;
    }
    case EC_DVD_WARNING: {
        const TNotifyEvent* warnings[] = {&OnDVDWarningInvalidDVD1_0Disc,
                                          &OnDVDWarningFormatNotSupported,
                                          &OnDVDWarningIllegalNavCommand,
                                          &OnDVDWarningOpen,
                                          &OnDVDWarningSeek,
                                          &OnDVDWarningRead};
        // Codes 1 to 6 pick a warning in array order; other codes raise nothing.
        if (i1 >= 1 && i1 <= 6) Raise(*warnings[i1 - 1], this);
        break;
    }
    case EC_DVD_CHAPTER_AUTOSTOP: Raise(OnDVDChapterAutoStop, this); break;
    case EC_DVD_NO_FP_PGC: Raise(OnDVDNoFP_PGC, this); break;
    // The parameter is in ten-thousandths, so 10000 gives 1.0 and 5000 gives 0.5.
    case EC_DVD_PLAYBACK_RATE_CHANGE: Raise(OnDVDPlaybackRateChange, this, static_cast<float>(i1) / 10000.0f); break;
    case EC_DVD_PARENTAL_LEVEL_CHANGE: Raise(OnDVDParentalLevelChange, this, i1); break;
    case EC_DVD_PLAYBACK_STOPPED: Raise(OnDVDPlaybackStopped, this); break;
    case EC_DVD_ANGLES_AVAILABLE: Raise(OnDVDAnglesAvailable, this, p1 == 1); break;
    case EC_DVD_PLAYPERIOD_AUTOSTOP: Raise(OnDVDPlayPeriodAutoStop, this); break;
    case EC_DVD_BUTTON_AUTO_ACTIVATED: Raise(OnDVDButtonAutoActivated, this, u1); break;
    case EC_DVD_CMD_START: Raise(OnDVDCMDStart, this, u1); break;
    case EC_DVD_CMD_END: Raise(OnDVDCMDEnd, this, u1); break;
    case EC_DVD_DISC_EJECTED: Raise(OnDVDDiscEjected, this); break;
    case EC_DVD_DISC_INSERTED: Raise(OnDVDDiscInserted, this); break;
    case EC_DVD_CURRENT_HMSF_TIME: {
        DVD_HMSF_TIMECODE hmsf;
        static_assert(sizeof(hmsf) == 4);
        // The low four bytes of the first parameter are copied byte for byte into the record. The
        // static_assert keeps the copy from overrunning a record of any other size.
        std::memcpy(&hmsf, &u1, 4);
        Raise(OnDVDCurrentHMSFTime, this, hmsf, UnpackDvdTimecode(static_cast<DWORD>(p2)));
        break;
    }
    // Any non-zero value counts as true here, whereas the other boolean events test for exactly 1.
    case EC_DVD_KARAOKE_MODE: Raise(OnDVDKaraokeMode, this, p1 != 0); break;
    default: break;
    }
}

void TFilterGraph::RaiseDvdLanguage(long event, LONG_PTR p1) {
    const bool audio = event == EC_DVD_AUDIO_STREAM_CHANGE;
    // The event code picks the audio or subpicture handler; both share one signature.
    const TOnDVDStreamChange& handler = audio ? OnDVDAudioStreamChange : OnDVDSubpictureStreamChange;
    if (!handler) return;
    // Without a handler or the DVD info interface, nothing is raised.
    auto info = Query<IDvdInfo2>(IID_IDvdInfo2);
    if (!info) return;
    LCID lcid = 0;
    if (audio) CheckMediaResult(info->GetAudioLanguage(static_cast<ULONG>(p1), &lcid));
    else info->GetSubpictureLanguage(static_cast<ULONG>(p1), &lcid);
    // The buffer is zero-filled, so a failed GetLocaleInfoA yields an empty name. Otherwise it
    // holds the English language name, which is then widened.
    char name[260] = {};
    GetLocaleInfoA(lcid, LOCALE_SENGLANGUAGE, name, 260);
    // The first parameter is the stream number, passed on as an int together with the LCID.
    handler(this, static_cast<int>(p1), static_cast<int>(lcid), platform::AnsiToWide(name));
}

}  // namespace media
