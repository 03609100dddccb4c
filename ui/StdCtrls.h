#pragma once
// The standard windowed controls over the system's classes.
#include <memory>
#include <string>
#include <vector>

#include "ui/Control.h"

namespace ui {

enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* owner);
    bool Checked() const { return state_ == TCheckBoxState::cbChecked; }
    // A change of state raises OnClick, as a click would.
    void SetChecked(bool checked);
    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState state);
    // The grey state is then part of a click's cycle.
    bool AllowGrayed = false;

protected:
    void CreateParams(ui::CreateParams& params) override;
    void HandleCreated() override;
    bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    // What a click does: unchecked, (grey,) checked, unchecked again.
    void Toggle();

    TCheckBoxState state_ = TCheckBoxState::cbUnchecked;
};

enum class TScrollBarKind { sbHorizontal, sbVertical };

class TScrollBar : public TWinControl {
public:
    explicit TScrollBar(TComponent* owner);
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    int PageSize() const { return pageSize_; }
    // Values outside Min..Max are clamped; a changed position raises OnChange.
    void SetPosition(int position);
    void SetParams(int position, int min, int max);
    void SetPageSize(int pageSize);
    TScrollBarKind Kind = TScrollBarKind::sbHorizontal;
    int SmallChange = 1;
    int LargeChange = 1;
    TNotifyEvent OnChange;

protected:
    void CreateParams(ui::CreateParams& params) override;
    void HandleCreated() override;
    bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    virtual void Change();
    void UpdateScrollInfo();
    int PositionForScrollCode(int code, int thumb) const;

    int min_ = 0, max_ = 100, position_ = 0, pageSize_ = 0;
};

// Data attached to a list line; the line owns it.
struct TListItemData {
    virtual ~TListItemData() = default;
};

class TListBox : public TWinControl {
public:
    explicit TListBox(TComponent* owner);
    int Count() const { return static_cast<int>(items_.size()); }
    int Add(const std::wstring& text, std::unique_ptr<TListItemData> data = nullptr);
    void Delete(int index);
    void Clear();
    const std::wstring& ItemText(int index) const { return items_.at(index).text; }
    TListItemData* ItemData(int index) const { return items_.at(index).data.get(); }
    int ItemIndex() const;
    void SetItemIndex(int index);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);
    // Stops repainting while many lines change.
    void BeginUpdate();
    void EndUpdate();

protected:
    void CreateParams(ui::CreateParams& params) override;
    void HandleCreated() override;
    bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    struct Item {
        std::wstring text;
        std::unique_ptr<TListItemData> data;
    };
    std::vector<Item> items_;
    int itemIndex_ = -1;  // kept while there is no window
    int itemHeight_ = 13;
    int updateCount_ = 0;
};

}  // namespace ui
