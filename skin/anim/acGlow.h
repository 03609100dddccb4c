#pragma once
// Glows: a soft halo from the skin round a hot control, shown in a layered
// window of its own that never takes the mouse. Every shown glow sits in one
// process-wide list; a control keeps its glow's index in GlowSlot.
#include <windows.h>

#include <memory>
#include <string>

#include "platform/Handles.h"
#include "skin/controlbase/sCommonData.h"
#include "skin/imagelist/acDibSection.h"

namespace zz::skin {

using UniqueGlowWindow = platform::UniqueWindow;

class TacGlowEffect {
public:
    TacGlowEffect(TsSkinManager& manager, int maskIndex, int margin);
    virtual ~TacGlowEffect() = default;
    TacGlowEffect(const TacGlowEffect&) = delete;
    TacGlowEffect& operator=(const TacGlowEffect&) = delete;

    // The 32-bit image, cleared, with the mask's border painted round an
    // empty centre.
    virtual void BuildGlowImage(int width, int height);
    // Shows the glow over `screen` (the control), cut to `clip` (the
    // control's visible part, in its own coordinates).
    void Show(const RECT& screen, const RECT& clip, HWND owner);
    HWND Window() const { return window_.get(); }

protected:
    const TsDibSection* Image() const { return image_.get(); }

private:
    void CutToClip(const RECT& screen, const RECT& clip, int& left, int& top);

    TsSkinManager* manager_;
    int maskIndex_;
    int margin_;
    UniqueGlowWindow window_;
    std::unique_ptr<TsDibSection> image_;
};

// The manager's AllowGlowing, and the system can show layered windows, and
// a 32-bit process on a 64-bit system has desktop composition.
bool GlowingAllowed(const TsSkinManager& manager);

// The index in the glow list, or -1 when nothing is shown.
int OpenGlow(const RECT& screen, const RECT& clip, const std::string& section, TsSkinManager& manager, HWND owner,
             int margin);
// Both also clear the GlowSlot of the control that showed the glow.
void CloseGlow(int index);
void CloseAllGlows();
// Glow windows open now.
int OpenGlowCount();
HWND GlowWindowAt(int index);

// Shows or hides the control's glow after a change of its state.
void UpdateGlow(TsCommonData& data, bool clicked);
// Hands the common data the glow services.
void InstallGlowHooks();

}  // namespace zz::skin
