#pragma once
// What every adapter of an adopted dialog's child window shares: it
// subclasses the child for its lifetime (RAII), leaves its behaviour to the
// system and takes over only its look, from one skin section. While the
// skin lacks the section the child keeps the system look. A child that
// turns out to skin itself (it answers scmIsSkinned once it is created) is
// let go at once. GUI thread only.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/Handles.h"
#include "platform/WindowSubclass.h"
#include "skin/data/sSkinTables.h"
#include "skin/forms/acDialogBackground.h"
#include "skin/paint/sSectionPaint.h"

namespace zz::skin {

class TacChildAdapter {
public:
    // `released` is called when the child goes (destroyed, or found to skin
    // itself); it may free the adapter, which touches nothing afterwards.
    TacChildAdapter(HWND child, TacDialogBackground& background, std::string section);
    virtual ~TacChildAdapter();
    TacChildAdapter(const TacChildAdapter&) = delete;
    TacChildAdapter& operator=(const TacChildAdapter&) = delete;

    HWND Window() const { return window_; }
    const std::string& SectionName() const { return section_; }
    bool Skinned() const;
    // Adapters alive in the process, for the checks that they all go.
    static int LiveCount();

    std::function<void(TacChildAdapter*)> Released;

protected:
    virtual LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
    // The whole look of the child onto `dc` (its client area).
    virtual void Paint(HDC dc) = 0;
    LRESULT Default(UINT msg, WPARAM wp, LPARAM lp);
    // Paints now, over whatever the system has just drawn.
    void Repaint();
    // The system's handling (which may paint the child directly, or free
    // the adapter by closing the dialog), then the skin's look over it.
    LRESULT DefaultThenRepaint(UINT msg, WPARAM wp, LPARAM lp);
    TsSectionRef Section() const;
    const TsSkinTables& Skin() const;
    TacDialogBackground& Background() const { return background_; }
    // The child's own font, or the dialog's.
    HFONT Font() const;
    // The dialog asks its controls to hide focus frames and accelerator
    // underlines until the keyboard is used.
    bool HidesFocus() const;
    bool HidesAccelerators() const;

private:
    LRESULT Dispatch(UINT msg, WPARAM wp, LPARAM lp);
    void Release();

    HWND window_;
    TacDialogBackground& background_;
    std::string section_;
    platform::WindowSubclass subclass_;
    // Cleared when the adapter goes, for handlers that outlive it on the stack.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Paints a child's look off screen: a 24-bit canvas of the child's client
// size that starts as the dialog's background under it, with a DC for text;
// Show() copies it to the window in one block.
class TacChildCanvas {
public:
    TacChildCanvas(HWND child, TacDialogBackground& background);
    ~TacChildCanvas();
    TacChildCanvas(const TacChildCanvas&) = delete;
    TacChildCanvas& operator=(const TacChildCanvas&) = delete;

    bool Valid() const { return dib_.Valid(); }
    TsBitmap& Pixels() { return dib_.Pixels(); }
    // The dialog's background under the child, as the painters take it.
    const TsBitmap& Under() const { return under_; }
    TsParentCacheInfo Parent() const { return TsParentCacheInfo::Over(under_); }
    // Text goes through this DC; GdiFlush() before touching pixels again.
    HDC Dc() const { return dc_.get(); }
    void Show(HDC target) const;

private:
    TsDibSection dib_;
    TsBitmap under_;
    platform::UniqueMemoryDc dc_;
    HGDIOBJ old_ = nullptr;
};

}  // namespace zz::skin
