#pragma once
// The platform's DirectShow interfaces, from mingw-w64's headers, plus the
// few things those headers lack or declare unusably.
#include <windows.h>

// mingw-w64 declares IAMFilterGraphCallback::UnableToRender without the
// stdcall convention, so the graph manager would call it with the wrong stack
// layout. Keep its declaration out and give the correct one below.
#ifdef _IAMFilterGraphCallback_
#error "media/DirectShowApi.h must be included before the platform's DirectShow headers"
#endif
#define _IAMFilterGraphCallback_
#include <dshow.h>
#include <dvdevcod.h>
#include <qedit.h>
#include <servprov.h>

namespace media {

// {56A868FD-0AD4-11CE-B0A3-0020AF0BA770}
inline constexpr GUID IID_IAMFilterGraphCallback = {
    0x56A868FD, 0x0AD4, 0x11CE, {0xB0, 0xA3, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70}};
// {C1F400A0-3F08-11D3-9F0B-006008039E37}
inline constexpr GUID CLSID_SampleGrabber = {
    0xC1F400A0, 0x3F08, 0x11D3, {0x9F, 0x0B, 0x00, 0x60, 0x08, 0x03, 0x9E, 0x37}};
// {F72A76A0-EB0A-11D0-ACE4-0000C0CC16BA}
inline constexpr GUID FORMAT_VideoInfo2_ = {
    0xF72A76A0, 0xEB0A, 0x11D0, {0xAC, 0xE4, 0x00, 0x00, 0xC0, 0xCC, 0x16, 0xBA}};

}  // namespace media

struct IAMFilterGraphCallback : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE UnableToRender(IPin* pin) = 0;
};
