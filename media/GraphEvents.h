/*
 * Declares the handler types and the TGraphEvents record of std::function fields that the event
 * dispatcher raises, plus three graph-building filters consulted while a graph is built. Each
 * handler gets the component as sender, with the event's parameters already converted into
 * HRESULTs, sizes, booleans, strings or decoded DVD time codes. An empty field means that event is
 * simply not raised. TDVDTimeCode together with UnpackDvdTimecode splits a packed 32-bit time code
 * into its digit fields.
 */
#pragma once
// The published events of the graph component: one per platform event code,
// with the event's parameters decoded. Pointer arguments belong to the graph
// manager and are valid only during the call.
#include "media/DirectShowApi.h"

#include <cstdint>
#include <functional>
#include <string>

#include "ui/Component.h"

namespace media {

using ui::TComponent;
using ui::TNotifyEvent;

// The nine four-bit and two-bit fields of a DVD time code, in bit order from
// the top.
struct TDVDTimeCode {
    // Each field is one byte. Frames10 and FrameRateCode come from two-bit fields, so they range 0
    // to 3; the others come from four-bit fields and range 0 to 15.
    std::uint8_t Hours1, Hours10, Minutes1, Minutes10, Seconds1, Seconds10, Frames1, Frames10, FrameRateCode;
};
// Used both for the current-time event and for the second half of the HMSF time event.
TDVDTimeCode UnpackDvdTimecode(std::uint32_t value);

using TOnDSEvent = std::function<void(TComponent* sender, long Event, LONG_PTR Param1, LONG_PTR Param2)>;
using TOnGraphComplete = std::function<void(TComponent* sender, HRESULT Result, IBaseFilter* Renderer)>;
using TOnDSResult = std::function<void(TComponent* sender, HRESULT Result)>;
using TOnGraphBufferingData = std::function<void(TComponent* sender, bool Buffering)>;
using TOnGraphOpeningFile = std::function<void(TComponent* sender, bool opening)>;
using TOnGraphDeviceLost = std::function<void(TComponent* sender, IUnknown* Device, bool Removed)>;
using TOnGraphEndOfSegment = std::function<void(TComponent* sender, std::int64_t StreamTime, DWORD NumSegment)>;
using TOnGraphFullscreenLost = std::function<void(TComponent* sender, IBaseFilter* Renderer)>;
using TOnGraphOleEvent =
    std::function<void(TComponent* sender, const std::wstring& String1, const std::wstring& String2)>;
using TOnGraphSNDDevError = std::function<void(TComponent* sender, DWORD OccurWhen, DWORD ErrorCode)>;
using TOnGraphStreamControl = std::function<void(TComponent* sender, IPin* PinSender, DWORD Cookie)>;
using TOnGraphStreamError = std::function<void(TComponent* sender, HRESULT Operation, DWORD Value)>;
using TOnGraphVideoSizeChanged = std::function<void(TComponent* sender, WORD Width, WORD height)>;
using TOnGraphTimeCodeAvailable = std::function<void(TComponent* sender, IBaseFilter* From, DWORD DeviceID)>;
using TOnGraphEXTDeviceModeChange = std::function<void(TComponent* sender, DWORD NewMode, DWORD DeviceID)>;
using TOnGraphVMRRenderDevice = std::function<void(TComponent* sender, DWORD RenderDevice)>;
using TOnDVDStreamChange = std::function<void(TComponent* sender, int stream, int lcid, const std::wstring& Lang)>;
using TOnDVDAudioStreamChange = TOnDVDStreamChange;
using TOnDVDSubpictureStreamChange = TOnDVDStreamChange;
using TOnDVDCurrentTime =
    std::function<void(TComponent* sender, int Hours, int minutes, int seconds, int frames, int frate)>;
using TOnDVDCurrentHMSFTime =
    std::function<void(TComponent* sender, DVD_HMSF_TIMECODE HMSFTimeCode, TDVDTimeCode TimeCode)>;
using TOnDVDInteger = std::function<void(TComponent* sender, int value)>;
using TOnDVDTitleChange = TOnDVDInteger;
using TOnDVDChapterStart = TOnDVDInteger;
using TOnDVDValidUOPSChange = TOnDVDInteger;
using TOnDVDParentalLevelChange = TOnDVDInteger;
using TOnDVDChange = std::function<void(TComponent* sender, int total, int current)>;
using TOnDVDStillOn = std::function<void(TComponent* sender, bool NoButtonAvailable, int seconds)>;
using TOnDVDPlaybackRateChange = std::function<void(TComponent* sender, float rate)>;
using TOnDVDAnglesAvailable = std::function<void(TComponent* sender, bool available)>;
using TOnDVDButtonAutoActivated = std::function<void(TComponent* sender, DWORD Button)>;
using TOnDVDCMD = std::function<void(TComponent* sender, DWORD CmdID)>;
using TOnDVDKaraokeMode = std::function<void(TComponent* sender, bool Played)>;
// Graph-building callbacks: true accepts the filter.
using TOnSelectedFilter = std::function<bool(IMoniker* Moniker, const std::wstring& FilterName, const GUID& ClassID)>;
using TOnCreatedFilter = std::function<bool(IBaseFilter* Filter, const GUID& ClassID)>;
using TOnUnableToRender = std::function<bool(IPin* Pin)>;

// The graph component's published events.
struct TGraphEvents {
    // Raised for every fetched event, before any decoded event, with the raw parameters.
    TOnDSEvent OnDSEvent;
    // The result is taken from the first parameter and the renderer from the second.
    TOnGraphComplete OnGraphComplete;
    TNotifyEvent OnGraphUserAbort;
    TOnDSResult OnGraphErrorAbort;
    TOnGraphStreamError OnGraphStreamErrorStopped;
    TOnGraphStreamError OnGraphStreamErrorStillPlaying;
    TOnDSResult OnGraphErrorStillPlaying;
    TNotifyEvent OnGraphPaletteChanged;
    // Width and height are the low and high words of the first parameter.
    TOnGraphVideoSizeChanged OnGraphVideoSizeChanged;
    TNotifyEvent OnGraphQualityChange;
    TNotifyEvent OnGraphClockChanged;
    TOnDSResult OnGraphPaused;
    // True only when the parameter is exactly 1; the same holds for OnGraphBufferingData.
    TOnGraphOpeningFile OnGraphOpeningFile;
    TOnGraphBufferingData OnGraphBufferingData;
    TOnGraphFullscreenLost OnGraphFullscreenLost;
    // Both strings are copied out of the event, and a null pointer arrives as an empty string.
    TOnGraphOleEvent OnGraphOleEvent;
    TOnGraphStreamControl OnGraphStreamControlStopped;
    TOnGraphStreamControl OnGraphStreamControlStarted;
    // The stream time is read through the pointer in the first parameter, and is 0 when that
    // pointer is null.
    TOnGraphEndOfSegment OnGraphEndOfSegment;
    TOnGraphDeviceLost OnGraphDeviceLost;
    TNotifyEvent OnGraphStepComplete;
    TOnGraphTimeCodeAvailable OnGraphTimeCodeAvailable;
    TOnGraphEXTDeviceModeChange OnGraphEXTDeviceModeChange;
    TNotifyEvent OnGraphChanged;
    TNotifyEvent OnGraphClockUnset;
    TOnGraphVMRRenderDevice OnGraphVMRRenderDevice;
    TOnGraphSNDDevError OnGraphSNDDevInError;
    TOnGraphSNDDevError OnGraphSNDDevOutError;

    // These five are raised for domain numbers 1 to 5 in this order; any other number raises none
    // of them.
    TNotifyEvent OnDVDDomainFirstPlay;
    TNotifyEvent OnDVDDomainVideoManagerMenu;
    TNotifyEvent OnDVDDomainVideoTitleSetMenu;
    TNotifyEvent OnDVDDomainTitle;
    TNotifyEvent OnDVDDomainStop;
    TOnDVDTitleChange OnDVDTitleChange;
    TOnDVDChapterStart OnDVDChapterStart;
    // Both stream-change events carry the stream number, its LCID and the English name of its
    // language.
    TOnDVDAudioStreamChange OnDVDAudioStreamChange;
    TOnDVDSubpictureStreamChange OnDVDSubpictureStreamChange;
    // For angle and button changes, the first and second event parameters are passed as total and
    // current.
    TOnDVDChange OnDVDAngleChange;
    TOnDVDChange OnDVDButtonChange;
    TOnDVDValidUOPSChange OnDVDValidUOPSChange;
    TOnDVDStillOn OnDVDStillOn;
    TNotifyEvent OnDVDStillOff;
    // Receives the digit pairs combined into whole numbers, and a frame rate of 25, 30 or 0.
    TOnDVDCurrentTime OnDVDCurrentTime;
    // The eight error events are chosen by error codes 1 to 8, in declaration order.
    TNotifyEvent OnDVDErrorUnexpected;
    TNotifyEvent OnDVDErrorCopyProtectFail;
    TNotifyEvent OnDVDErrorInvalidDVD1_0Disc;
    TNotifyEvent OnDVDErrorInvalidDiscRegion;
    TNotifyEvent OnDVDErrorLowParentalLevel;
    TNotifyEvent OnDVDErrorMacrovisionFail;
    TNotifyEvent OnDVDErrorIncompatibleSystemAndDecoderRegions;
    TNotifyEvent OnDVDErrorIncompatibleDiscAndDecoderRegions;
    // The six warning events are chosen by codes 1 to 6, in declaration order.
    TNotifyEvent OnDVDWarningInvalidDVD1_0Disc;
    TNotifyEvent OnDVDWarningFormatNotSupported;
    TNotifyEvent OnDVDWarningIllegalNavCommand;
    TNotifyEvent OnDVDWarningOpen;
    TNotifyEvent OnDVDWarningSeek;
    TNotifyEvent OnDVDWarningRead;
    TNotifyEvent OnDVDChapterAutoStop;
    TNotifyEvent OnDVDNoFP_PGC;
    // The rate is the parameter divided by 10000, so 10000 gives 1.0.
    TOnDVDPlaybackRateChange OnDVDPlaybackRateChange;
    TOnDVDParentalLevelChange OnDVDParentalLevelChange;
    TNotifyEvent OnDVDPlaybackStopped;
    TOnDVDAnglesAvailable OnDVDAnglesAvailable;
    TNotifyEvent OnDVDPlayPeriodAutoStop;
    TOnDVDButtonAutoActivated OnDVDButtonAutoActivated;
    TOnDVDCMD OnDVDCMDStart;
    TOnDVDCMD OnDVDCMDEnd;
    TNotifyEvent OnDVDDiscEjected;
    TNotifyEvent OnDVDDiscInserted;
    // Gets the four-byte HMSF record from the first parameter and the unpacked time code from the
    // second.
    TOnDVDCurrentHMSFTime OnDVDCurrentHMSFTime;
    TOnDVDKaraokeMode OnDVDKaraokeMode;

    // Consulted on the component's thread by way of GraphBuildSite. When it returns false the
    // callback answers E_FAIL; when it is empty the filter is accepted.
    TOnSelectedFilter OnSelectedFilter;
    TOnCreatedFilter OnCreatedFilter;
    // True gives S_OK. False, or no handler at all, gives S_FALSE.
    TOnUnableToRender OnUnableToRender;
};

}  // namespace media
