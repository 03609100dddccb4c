#pragma once
// The main window's controls in one table: what each is, where it sits as
// laid out, which skin section and image it shows, its hint, and how it
// follows a change of the window's size. The window is built from these
// rows, and the resize arithmetic reads its numbers from them.
#include <span>
#include <string_view>

#include "ui/Control.h"

namespace app {

enum class TControlKind {
    Panel,         // plain panel, no bevel
    SkinnedPanel,  // TsPanel
    IconButton,    // TsBitBtn with a glyph from the image list
    CheckBox,      // TsCheckBox
    ScrollBar,     // TsScrollBar
    EffectLabel,   // TsLabelFX
    VideoWindow,
    ListBox,
    TrackBar,
    Bevel,
    ColorBox,
    Picture,
};

// How a control follows the window's width. The list edge is where the
// playlist begins: the main panel's right side.
enum class TResizeRule {
    None,
    FillsWindowLeftOfList,  // width: window width minus the list and frame
    LeftAtListEdge,         // left: list edge + Offset
    LeftFromParentRight,    // left: parent's width - Offset
    WidthToListEdge,        // width: list edge - Offset
};

struct TControlLayout {
    std::wstring_view Name;
    TControlKind Kind;
    std::wstring_view Parent;  // empty: the form
    int X, Y, Width, Height;
    ui::TAlign Align;
    const char* Section;  // skin section, or nullptr for the control's own
    int Image;            // image list index, -1 for none
    const wchar_t* Hint;  // nullptr: no hint, or the hint of the command the control runs
    TResizeRule Rule = TResizeRule::None;
    int Offset = 0;
};

std::span<const TControlLayout> MainWindowLayout();
// The row of a control; raises for a name the table does not hold.
const TControlLayout& MainLayoutOf(std::wstring_view name);

// The client area the rows fill as laid out: the form's left-aligned rows
// side by side, with the rows at its top and bottom above and below them.
struct TClientSize {
    int Width = 0;
    int Height = 0;
    bool operator==(const TClientSize&) const = default;
};
TClientSize MainClientSize();

// The window's frame beside the client area, in pixels, and its least height.
inline constexpr int kWindowFrameWidth = 8;
inline constexpr int kMinimumWindowHeight = 300;

}  // namespace app
