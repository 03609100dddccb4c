#pragma once
// TsPanel: a panel painted from a skin section ("PANEL" by default; never
// hot). Its cache is also the background its transparent children ask for.
#include <windows.h>

#include <functional>

#include "skin/controlbase/sCommonData.h"
#include "skin/controls/sControlCache.h"
#include "skin/paint/sButtonLayout.h"
#include "ui/ExtCtrls.h"

namespace zz::skin {

// The canvas being painted: the cache's DC when skinned, else the window's.
using TPaintEvent = std::function<void(ui::TComponent* sender, HDC canvas)>;

class TsPanel : public ui::TPanel, public IacSkinnedControl, private TsCachedPaint {
public:
    static constexpr int kControlTypeCode = 51;

    explicit TsPanel(ui::TComponent* owner);

    TsCommonData* SkinData() override { return &data_; }
    LRESULT SkinCommand(WPARAM wp, LPARAM lp) override;

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    ui::TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(ui::TBevelCut value);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int value);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int value);

    void SetCaption(const std::wstring& caption) override;
    void SetEnabled(bool enabled) override;
    void SetColor(ui::TColor color) override;

    // The whole panel into `dc`; with children, the windowless ones too.
    virtual void PaintInto(HDC dc, bool withChildren);
    // The caption, centred vertically inside the bevels and border.
    virtual void DrawCaptionText(HDC dc, RECT rect);

    // Rebuilds the cache now when it is dirty (and the panel is skinned).
    void PrepareCacheNow() override;

    TPaintEvent OnPaint;
    ui::TNotifyEvent OnMouseEnter;
    ui::TNotifyEvent OnMouseLeave;

protected:
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void PaintWindow(HDC dc) override;
    void MouseEnter() override;
    void MouseLeave() override;

private:
    void RebuildCache();
    bool HasVisibleGraphicChildren() const;
    TsCommonData& CacheData() override { return data_; }
    void PaintFromCache(HDC dc) override;
    void PrintFromCache(HDC dc) override;
    void ParentPainted();

    TsCommonData data_;
    TAlignment alignment_ = TAlignment::taCenter;
    ui::TBevelCut bevelInner_ = ui::TBevelCut::bvNone;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
};

}  // namespace zz::skin
