/*
 * Gives the mixer's class and interface ids under names with a trailing underscore, apart from any
 * the platform headers declare, and declares the two pin configuration interfaces as abstract
 * structs at global scope, where the order of the pure virtual methods is the vtable the mixer's
 * objects are called through. IMixerPinConfig2 extends the first with the overlay surface colour
 * controls.
 */
#pragma once
// The overlay mixer's interfaces that mingw-w64 does not declare, written
// from their documented layout, and the class and interface ids the overlay
// routing names. The exclusive-mode interfaces, COLORKEY and DDCOLORCONTROL
// come from the platform headers.
#include "media/DirectShowApi.h"

#include <ddraw.h>

namespace media {

// {CD8743A1-3736-11D0-9E69-00C04FD7C15B}
inline constexpr GUID CLSID_OverlayMixer_ = {
    0xCD8743A1, 0x3736, 0x11D0, {0x9E, 0x69, 0x00, 0xC0, 0x4F, 0xD7, 0xC1, 0x5B}};
// {A0025E90-E45B-11D1-ABE9-00A0C905F375}
inline constexpr GUID CLSID_OverlayMixer2_ = {
    0xA0025E90, 0xE45B, 0x11D1, {0xAB, 0xE9, 0x00, 0xA0, 0xC9, 0x05, 0xF3, 0x75}};
// {B87BEB7B-8D29-423F-AE4D-6582C10175AC}
inline constexpr GUID CLSID_VideoMixingRenderer_ = {
    0xB87BEB7B, 0x8D29, 0x423F, {0xAE, 0x4D, 0x65, 0x82, 0xC1, 0x01, 0x75, 0xAC}};
// {E4206432-01A1-4BEE-B3E1-3702C8EDC574}
inline constexpr GUID CLSID_Line21Decoder2_ = {
    0xE4206432, 0x01A1, 0x4BEE, {0xB3, 0xE1, 0x37, 0x02, 0xC8, 0xED, 0xC5, 0x74}};
// {6E8D4A20-310C-11D0-B79A-00AA003767A7}
inline constexpr GUID CLSID_Line21Decoder_ = {
    0x6E8D4A20, 0x310C, 0x11D0, {0xB7, 0x9A, 0x00, 0xAA, 0x00, 0x37, 0x67, 0xA7}};
// {593CDDE1-0759-11D1-9E69-00C04FD7C15B}
inline constexpr GUID IID_IMixerPinConfig_ = {
    0x593CDDE1, 0x0759, 0x11D1, {0x9E, 0x69, 0x00, 0xC0, 0x4F, 0xD7, 0xC1, 0x5B}};
// {EBF47182-8764-11D1-9E69-00C04FD7C15B}
inline constexpr GUID IID_IMixerPinConfig2_ = {
    0xEBF47182, 0x8764, 0x11D1, {0x9E, 0x69, 0x00, 0xC0, 0x4F, 0xD7, 0xC1, 0x5B}};
// {153ACC21-D83B-11D1-82BF-00A0C9696C8F}
inline constexpr GUID IID_IDDrawExclModeVideo_ = {
    0x153ACC21, 0xD83B, 0x11D1, {0x82, 0xBF, 0x00, 0xA0, 0xC9, 0x69, 0x6C, 0x8F}};
// {913C24A0-20AB-11D2-9038-00A0C9697298}
inline constexpr GUID IID_IDDrawExclModeVideoCallback_ = {
    0x913C24A0, 0x20AB, 0x11D2, {0x90, 0x38, 0x00, 0xA0, 0xC9, 0x69, 0x72, 0x98}};

// The values cross the interface as plain integers, so each must keep the number given here.
enum AM_ASPECT_RATIO_MODE_ {
    AM_ARMODE_STRETCHED_ = 0,
    AM_ARMODE_LETTER_BOX_ = 1,
    AM_ARMODE_CROP_ = 2,
    AM_ARMODE_STRETCHED_AS_PRIMARY_ = 3,
};

// All seven DDCOLOR_ bits: brightness to colour enable.
inline constexpr DWORD kAllColorControls = 0x7F;

}  // namespace media

// After IUnknown's three slots come these twelve in this order; moving, adding or removing one
// shifts every later slot, and calls then reach the wrong method.
struct IMixerPinConfig : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetRelativePosition(DWORD left, DWORD top, DWORD right, DWORD bottom) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRelativePosition(DWORD* left, DWORD* top, DWORD* right, DWORD* bottom) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetZOrder(DWORD zOrder) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetZOrder(DWORD* zOrder) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetColorKey(COLORKEY* colorKey) = 0;
    // Besides filling the COLORKEY, the getter returns a colour through its second argument.
    virtual HRESULT STDMETHODCALLTYPE GetColorKey(COLORKEY* colorKey, DWORD* color) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetBlendingParameter(DWORD blending) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBlendingParameter(DWORD* blending) = 0;
    // The mode is passed by value, as an enum of int size.
    virtual HRESULT STDMETHODCALLTYPE SetAspectRatioMode(media::AM_ASPECT_RATIO_MODE_ mode) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAspectRatioMode(media::AM_ASPECT_RATIO_MODE_* mode) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetStreamTransparent(BOOL transparent) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetStreamTransparent(BOOL* transparent) = 0;
};

// Its two methods take the slots right after GetStreamTransparent, so the base must stay unchanged
// for them to line up.
struct IMixerPinConfig2 : public IMixerPinConfig {
    // Both take a DDCOLORCONTROL whose dwFlags say which members are set; kAllColorControls covers
    // all seven.
    virtual HRESULT STDMETHODCALLTYPE SetOverlaySurfaceColorControls(DDCOLORCONTROL* colorControl) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOverlaySurfaceColorControls(DDCOLORCONTROL* colorControl) = 0;
};
