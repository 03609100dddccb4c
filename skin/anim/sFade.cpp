/*
 * Cross-fades a skinned control from the image it showed to its newly rendered cache, one blended
 * frame per 10 ms GUI timer tick. StartFadeChange decides between a fade and an immediate repaint.
 * StartFade captures the old image, has the control render the new look and arms the timer. Each
 * tick finds its TsFadeTimer through a process-wide registry and calls FadeStep, which blends the
 * old image toward the cache by step index. When the index passes the count, the control is asked
 * to stop and frees the timer. A global switch, set only at session end, stops every fade from
 * starting or advancing.
 */
#include "skin/anim/sFade.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/Handles.h"
#include "skin/anim/acGlow.h"
#include "skin/pixels/sFadeMix.h"
#include "ui/AppServices.h"

namespace zz::skin {
namespace {

constexpr UINT kStepInterval = 10;

// Thread timers have no window, so TimerProc finds the object by its timer id in this list.
std::vector<TsFadeTimer*>& LiveTimers() {
    static std::vector<TsFadeTimer*> timers;
    return timers;
}

bool noFade = false;

bool OwnerGone(const TsCommonData& data) { return !data.OwnerComponent || data.OwnerComponent->IsDestroying(); }

TsBitmap CopyOf(const TsBitmap& bmp) { return bmp.Empty() ? TsBitmap() : bmp.Clone(); }

bool CacheReady(const TsCommonData& data) {
    return data.CacheBitmap && data.CacheBitmap->Valid() && !data.CacheBitmap->Pixels().Empty();
}

void RepaintNow(TsCommonData& data) {
    const HWND wnd = data.Window();
    if (wnd && IsWindowVisible(wnd)) RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOERASE);
}

// A fade needs an explicit request, a fading section, a live manager and a cache that is valid and
// not yet marked dirty, because that cache is taken as the old look.
bool FadeAllowed(const TsCommonData& data, bool animated) {
    const TsGeneralData* section = data.Section();
    const TsSkinManager* manager = data.SkinManager();
    return animated && !SkinLoading() && section && section->FadingEnabled && !noFade && manager &&
           !manager->IsDestroying() && data.CacheBitmap && !data.CacheDirty && CacheReady(data);
}

// The old look: what the running fade shows now, else the cache.
void TakeOldImage(TsFadeTimer& timer, TsCommonData& data) {
    // A fade started over a running one continues from the blended frame on screen, so the look
    // does not jump back.
    if (timer.RunMode != 0 && timer.FrameShown && timer.Frame) {
        timer.OldImage = CopyOf(timer.Frame->Pixels());
        return;
    }
    if (data.CacheDirty && !CacheReady(data)) SendSkinCommand(data.Control, scmPrepareCache);
    timer.OldImage = data.CacheBitmap ? CopyOf(data.CacheBitmap->Pixels()) : TsBitmap();
}

void StartFade(TsFadeSlot& slot, TsCommonData& data, bool halfLength) {
    const TsGeneralData* section = data.Section();
    if (!section || !section->FadingEnabled) return;
    const int iterations = section->FadingIterations;
    if (!slot) slot = std::make_unique<TsFadeTimer>(data);
    TsFadeTimer& timer = *slot;
    timer.Data = &data;
    TakeOldImage(timer, data);
    int count = iterations;
    // A fade started over a mode-2 fade runs only the steps that fade had left. Example: 10
    // iterations at step 4 gives 6, and halfLength halves it to 3.
    if (timer.Enabled() && timer.RunMode == 2) count = iterations - timer.StepIndex;
    if (halfLength) count /= 2;
    timer.StepCount = count;
    // A fade that starts over a running one begins at the first level again
    // (from the frame it showed).
    timer.StepIndex = 1;
    if (timer.StepIndex >= timer.StepCount || timer.StepIndex <= 0) timer.StepIndex = 1;
    timer.FrameShown = false;
    // The cache is rendered again now, so it holds the new look that each frame blends toward.
    SendSkinCommand(data.Control, scmPrepareCache);
    timer.RunMode = 1;
    timer.SetEnabled(true);
}

void ShowFrame(TsFadeTimer& timer, HWND wnd) {
    TsCommonData& data = *timer.Data;
    const TsBitmap& next = data.CacheBitmap->Pixels();
    const int w = timer.OldImage.Width(), h = timer.OldImage.Height();
    // The frame follows the old image's size and is made again only when that size changes.
    if (!timer.Frame || timer.Frame->Pixels().Width() != w || timer.Frame->Pixels().Height() != h)
        timer.Frame = std::make_unique<TsDibSection>(w, h, 24);
    if (!timer.Frame->Valid()) return;
    TsBitmap& frame = timer.Frame->Pixels();
    std::memcpy(frame.Bits(), timer.OldImage.Bits(), std::min(frame.ByteSize(), timer.OldImage.ByteSize()));
    MixFadeStep(frame, next, FadeOldWeight(timer.StepIndex, timer.StepCount));
    timer.FrameShown = true;
    // A non-zero answer means the control drew the frame itself, so nothing is copied to the
    // window.
    if (SendSkinCommand(data.Control, scmPaintFadeStep, 0, reinterpret_cast<LPARAM>(timer.Frame.get())) != 0) return;
    platform::WindowDc dc(wnd);
    if (!dc.get()) return;
    GdiFlush();
    timer.Frame->CopyTo(dc.get(), 0, 0);
}

}  // namespace

TsFadeTimer::TsFadeTimer(TsCommonData& data) : Data(&data) { LiveTimers().push_back(this); }

TsFadeTimer::~TsFadeTimer() {
    // Tick ignores a timer that is being destroyed, and StopFade will not reset its slot again.
    destroying_ = true;
    SetEnabled(false);
    auto& live = LiveTimers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void TsFadeTimer::SetEnabled(bool value) {
    if (value == Enabled()) return;
    if (value) {
        // With no window, SetTimer returns a new id, which is zero on failure, so Enabled stays
        // false.
        id_ = SetTimer(nullptr, 0, kStepInterval, &TsFadeTimer::TimerProc);
    } else {
        KillTimer(nullptr, id_);
        id_ = 0;
    }
}

void CALLBACK TsFadeTimer::TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
    for (TsFadeTimer* timer : LiveTimers())
        if (timer->id_ == id) return timer->Tick();
}

void TsFadeTimer::Tick() {
    if (!Data || destroying_ || noFade) return;
    if (OwnerGone(*Data) || ui::app_services::Terminating()) {
        RunMode = 0;
        return;
    }
    // Example: with StepCount 5 the ticks draw steps 1 to 5, and step 6 ends the fade. After the
    // command the object may be freed, so no member is touched.
    if (StepIndex > StepCount || StepIndex < 0) {
        // The control frees this timer while handling the message.
        SendSkinCommand(Data->Control, scmStopFading);
        return;
    }
    if (RunMode == 1 || RunMode == 2) FadeStep(*this);
}

int LiveAnimationTimers() { return int(LiveTimers().size()); }

bool NoFadeSwitch() { return noFade; }

void EndFadesForEndSession(DWORD timeoutMs) {
    noFade = true;
    // Works on a copy because stopping a fade frees timers and edits the registry. Each timer is
    // checked again before use, since an earlier stop may have freed it.
    const std::vector<TsFadeTimer*> running = LiveTimers();
    for (TsFadeTimer* timer : running) {
        const auto& live = LiveTimers();
        if (std::find(live.begin(), live.end(), timer) == live.end() || !timer->Data) continue;
        SendSkinCommand(timer->Data->Control, scmStopFading);
    }
    const DWORD start = GetTickCount();
    // Unsigned subtraction keeps the elapsed time correct when GetTickCount wraps.
    while (LiveAnimationTimers() > 0 && GetTickCount() - start < timeoutMs) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // With no handles, this only sleeps up to 10 ms or until a message arrives.
        if (LiveAnimationTimers() > 0) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

bool IsFading(const TsFadeSlot& slot) { return slot && slot->RunMode != 0 && slot->Enabled(); }

void StartFadeChange(TsFadeSlot& slot, TsCommonData& data, bool halfLength, bool animated) {
    if (!data.IsSkinned()) return;
    if (FadeAllowed(data, animated)) {
        // Both paths mark the cache dirty. Without a fade, the old timer is dropped and the
        // control repaints at once.
        data.CacheDirty = true;
        StartFade(slot, data, halfLength);
    } else {
        data.CacheDirty = true;
        StopFade(slot);
        RepaintNow(data);
    }
    // halfLength is passed on as the glow's clicked flag.
    UpdateGlow(data, halfLength);
}

void StopFade(TsFadeSlot& slot) {
    if (!slot || slot->IsDestroying()) return;
    slot->SetEnabled(false);
    slot->RunMode = 0;
    slot.reset();
}

void FadeStep(TsFadeTimer& timer) {
    if (!timer.Data || OwnerGone(*timer.Data) || timer.StepCount == 0 || noFade) return;
    TsCommonData& data = *timer.Data;
    const HWND wnd = data.Window();
    // A hidden window ends the fade: the timer stops, and StepCount 0 makes any later step a
    // no-op, with a normal repaint requested instead.
    if (!wnd || !IsWindowVisible(wnd)) {
        timer.SetEnabled(false);
        timer.StepCount = 0;
        data.RequestRepaint();
        return;
    }
    if (CacheReady(data) && !timer.OldImage.Empty()) ShowFrame(timer, wnd);
    ++timer.StepIndex;
}

const TsDibSection* FadeFrameOf(LPARAM lp) { return reinterpret_cast<const TsDibSection*>(lp); }

}  // namespace zz::skin
