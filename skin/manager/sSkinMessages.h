/*
 * Defines the one window message all skin commands travel in, and how a command and its sub-value
 * are packed into and read back from WParam.
 */
#pragma once
// The skin message: one window message whose WParam carries a command in
// its high word and a sub-value in its low word, LParam an argument.
#include <windows.h>

#include <cstdint>

namespace zz::skin {

// Lies in the range Windows sets aside for private window messages (WM_APP to 0xBFFF).
constexpr UINT SM_ALPHACMD = 0xA100;

// The values are sent across windows in the high word, so existing numbers must not change.
enum TacSkinCommand : uint16_t {
    scmNewSkin = 1,
    scmRemoveSkin = 2,
    scmRefresh = 3,
    scmGetProvider = 4,
    scmRepaintFrame = 5,
    scmParentPainted = 6,
    scmIsSkinned = 7,
    scmSetPaintingSuspended = 8,
    scmSetForceParentBG = 9,
    scmIsDirty = 10,
    scmIsPartlyHidden = 11,
    scmDirtyIfTransparent = 12,
    scmBeginFrameDraw = 14,
    scmStopFading = 16,
    scmSetCacheDirty = 17,
    scmFadeFinished = 18,
    scmIsTextured = 19,
    scmBGChanged = 20,
    scmGetBGColor = 21,
    scmSetPartlyHidden = 22,
    scmPrepareCache = 23,
    scmPaintFadeStep = 24,
    scmControlCreated = 25,
    scmGetSectionIndex = 26,
    scmGetCaptionHeight = 27,
    scmMouseEnter = 29,
    scmMouseLeave = 30,
    scmBeginChildUpdate = 31,
    scmEndChildUpdate = 32,
    scmGetBG = 34,
    scmBeforeBGCopy = 35,
    scmOpaqueFlags = 36,
    scmGetScrollInfo = 51,
    scmSetScrollPos = 52,
    scmGetApplication = 60,
};

// Example: MakeSkinCommand(scmRefresh, 2) gives 0x00030002. SkinCommandOf reads 3 back from bits
// 16–31, and SkinSubValueOf reads 2 from the low word.
constexpr WPARAM MakeSkinCommand(TacSkinCommand command, uint16_t subValue = 0) {
    return WPARAM(uint32_t(command) << 16 | subValue);
}
constexpr TacSkinCommand SkinCommandOf(WPARAM wParam) { return TacSkinCommand(uint16_t(uint32_t(wParam) >> 16)); }
constexpr uint16_t SkinSubValueOf(WPARAM wParam) { return uint16_t(wParam); }

}  // namespace zz::skin
