/*
 * Holds the main window's control rows as one constant table. MainWindowLayout exposes the whole
 * table, and MainLayoutOf finds a single row by name. MainClientSize sums the form-level rows into
 * the client size, computed at compile time. The rows give position, size, alignment, skin
 * section, image index, hint and resize rule.
 */
#include "app/MainLayoutTable.h"

#include <algorithm>
#include <stdexcept>

namespace app {
namespace {

using enum TControlKind;
using enum TResizeRule;
using ui::TAlign;

// Each row's parent appears above it, and rows with an empty Parent sit on the form.
constexpr TControlLayout kMainWindow[] = {
    {L"MainPanel", Panel, L"", 0, 0, 357, 242, TAlign::alLeft, nullptr, -1, nullptr, FillsWindowLeftOfList},
    {L"Panel1", Panel, L"MainPanel", 0, 0, 357, 242, TAlign::alClient, nullptr, -1, nullptr},
    {L"sPanel1", SkinnedPanel, L"Panel1", 0, 207, 357, 35, TAlign::alBottom, "PANEL", -1, nullptr},
    {L"sButton1", IconButton, L"sPanel1", 4, 5, 25, 27, TAlign::alNone, "TABBOTTOM", 0, nullptr},
    {L"sButton2", IconButton, L"sPanel1", 29, 5, 25, 27, TAlign::alNone, "TABBOTTOM", 1, nullptr},
    {L"sButton3", IconButton, L"sPanel1", 54, 5, 25, 27, TAlign::alNone, "TABBOTTOM", 2, nullptr},
    {L"sButton4", IconButton, L"sPanel1", 79, 5, 25, 27, TAlign::alNone, "TABBOTTOM", 4, nullptr},
    {L"sButton5", IconButton, L"sPanel1", 104, 5, 25, 27, TAlign::alNone, "TABBOTTOM", 5, nullptr},
    {L"sButton6", IconButton, L"sPanel1", 129, 5, 25, 27, TAlign::alNone, "TABBOTTOM", 6, nullptr},
    {L"sButton7", IconButton, L"sPanel1", 154, 5, 25, 27, TAlign::alNone, "TABBOTTOM", 7, nullptr},
    {L"rChkBox", CheckBox, L"sPanel1", 179, 3, 17, 15, TAlign::alNone, "CHECKBOX", 0, nullptr},
    {L"VolumeBar", ScrollBar, L"sPanel1", 198, 4, 155, 14, TAlign::alNone, nullptr, -1, L"볼륨 [1]"},
    {L"BalanceBar", ScrollBar, L"sPanel1", 198, 19, 155, 14, TAlign::alNone, nullptr, -1, L"밸런스 [1]"},
    {L"VideoWin", VideoWindow, L"Panel1", 0, 0, 357, 207, TAlign::alClient, nullptr, -1, L"Snapshot(F7): 불가능"},
    {L"TimeLabel", EffectLabel, L"VideoWin", 3, 3, 83, 13, TAlign::alNone, nullptr, -1, nullptr},
    {L"ListBox", ListBox, L"", 357, 0, 200, 242, TAlign::alLeft, nullptr, -1, nullptr},
    {L"sPanel2", SkinnedPanel, L"", 0, 242, 557, 24, TAlign::alBottom, "PANEL", -1, nullptr},
    {L"Prograss", TrackBar, L"sPanel2", 5, 2, 320, 20, TAlign::alNone, nullptr, -1, L"진행사항", WidthToListEdge, 38},
    {L"sButton8", IconButton, L"sPanel2", 334, 1, 21, 21, TAlign::alNone, "TABBOTTOM", 6, nullptr, LeftFromParentRight,
     25},
    {L"BottomBevel", Bevel, L"sPanel2", 357, 2, 1, 20, TAlign::alNone, nullptr, -1, nullptr, LeftAtListEdge, 0},
    {L"sButton9", IconButton, L"sPanel2", 361, 1, 21, 21, TAlign::alNone, "TABBOTTOM", 5, nullptr, LeftAtListEdge, 0},
    {L"ColorBox", ColorBox, L"sPanel2", 387, 0, 40, 22, TAlign::alNone, nullptr, -1, L"Video Color", LeftAtListEdge,
     25},
    {L"tvImage", Picture, L"sPanel2", 507, 6, 45, 13, TAlign::alNone, nullptr, -1, L"About", LeftAtListEdge, 142},
};

// Only form-level rows count; example: MainPanel (alLeft, 357) and ListBox (alLeft, 200) give
// width 557 and height 242, and sPanel2 (alBottom, 24) brings the height to 266.
constexpr TClientSize ClientSizeOf(std::span<const TControlLayout> rows) {
    TClientSize size;
    int sideBySideHeight = 0, stackedHeight = 0;
    for (const TControlLayout& row : rows) {
        if (!row.Parent.empty()) continue;
        // Form rows aligned alClient or alNone add nothing to either dimension.
        if (row.Align == TAlign::alLeft || row.Align == TAlign::alRight) {
            size.Width += row.Width;
            sideBySideHeight = std::max(sideBySideHeight, row.Height);
        } else if (row.Align == TAlign::alTop || row.Align == TAlign::alBottom) {
            stackedHeight += row.Height;
        }
    }
    size.Height = sideBySideHeight + stackedHeight;
    return size;
}

}  // namespace

std::span<const TControlLayout> MainWindowLayout() { return kMainWindow; }

TClientSize MainClientSize() {
    // constexpr, so the sum is computed once at compile time.
    static constexpr TClientSize kSize = ClientSizeOf(kMainWindow);
    return kSize;
}

const TControlLayout& MainLayoutOf(std::wstring_view name) {
    // A linear search with exact, case-sensitive name comparison.
    const auto* row = std::find_if(std::begin(kMainWindow), std::end(kMainWindow),
                                   [name](const TControlLayout& r) { return r.Name == name; });
    // A name the table lacks raises std::out_of_range.
    if (row == std::end(kMainWindow)) throw std::out_of_range("no such control in the main window's layout");
    return *row;
}

}  // namespace app
