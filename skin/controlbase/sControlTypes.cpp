/*
 * Maps a control-type code to the skin section it gets by default and to the groups that the
 * common message handling tests. Every test checks the code against inclusive ranges.
 * DefaultSectionFor scans a fixed table row by row and returns the first section whose ranges hold
 * the code. IsEditCode reuses that lookup, so a code added to the "EDIT" row also becomes an edit.
 */
#include "skin/controlbase/sControlTypes.h"

#include <algorithm>
#include <initializer_list>

namespace zz::skin {
namespace {

// An inclusive span of codes; a single code is written with First equal to Last.
struct Range {
    int First, Last;
};

// Returns true when any range holds the code; an empty list gives false.
bool InRanges(int code, std::initializer_list<Range> ranges) {
    return std::any_of(ranges.begin(), ranges.end(), [&](Range r) { return code >= r.First && code <= r.Last; });
}

struct SectionRow {
    std::initializer_list<Range> Codes;
    const char* Section;
};

// Rows are tested top to bottom and the first match wins, so a code listed in two rows would take
// the earlier section.
const SectionRow kDefaultSections[] = {
    {{{2, 8}, {10, 10}, {41, 41}, {76, 76}, {78, 78}, {83, 84}, {96, 97}, {131, 131}, {140, 140}, {227, 227}}, "EDIT"},
    {{{11, 18}, {81, 82}}, "COMBOBOX"},
    {{{19, 19}}, "BAR"},
    {{{20, 20}}, "BARTITLE"},
    {{{32, 32}, {152, 152}}, "CHECKBOX"},
    {{{33, 33}}, "RADIOBUTTON"},
    {{{51, 51}, {59, 59}, {68, 68}, {73, 73}}, "PANEL"},
    {{{52, 52}, {58, 58}}, "PANEL_LOW"},
    {{{53, 54}, {60, 60}}, "TOOLBAR"},
    {{{56, 56}}, "DRAGBAR"},
    {{{57, 57}}, "TABSHEET"},
    {{{74, 74}, {226, 226}}, "GROUPBOX"},
    {{{75, 75}}, "SPLITTER"},
    {{{92, 92}, {95, 95}}, "SPEEDBUTTON"},
    {{{93, 94}}, "BUTTON"},
    {{{98, 98}}, "TOOLBUTTON"},
    {{{141, 141}, {143, 143}}, "PAGECONTROL"},
    {{{151, 151}}, "STATUSBAR"},
    {{{161, 161}}, "GAUGE"},
    {{{165, 165}}, "TRACKBAR"},
};

}  // namespace

// Example: 93 falls in the {93, 94} span of the "BUTTON" row, and 95 falls in the "SPEEDBUTTON"
// row. A code such as 1 matches no row and returns the empty string.
std::string DefaultSectionFor(int code) {
    for (const SectionRow& row : kDefaultSections)
        if (InRanges(code, row.Codes)) return row.Section;
    return {};
}

bool InFocusGroup(int code) { return InRanges(code, {{2, 18}, {41, 41}, {76, 84}, {96, 97}, {131, 140}}); }
bool InContainerGroup(int code) { return InRanges(code, {{19, 19}, {51, 74}, {110, 110}, {141, 161}}); }
bool InNoGlowGroup(int code) {
    return InRanges(code, {{51, 52},
                           {54, 54},
                           {56, 60},
                           {68, 68},
                           {73, 74},
                           {110, 110},
                           {141, 141},
                           {143, 143},
                           {151, 151},
                           {161, 161},
                           {226, 226}});
}
bool IsButtonCode(int code) { return code >= 92 && code <= 94; }
// Each call scans the section table and compares strings.
bool IsEditCode(int code) { return DefaultSectionFor(code) == "EDIT"; }

}  // namespace zz::skin
