#pragma once
// TacMenuSupport: the skin manager's menu painting options.
#include <string>

#include "ui/Graphics.h"

namespace zz::skin {

struct TacMenuSupport {
    // Section painted under the icon column.
    std::wstring IcoLineSkin;
    // A vertical band with text at the left of every popup.
    bool UseExtraLine = false;
    int ExtraLineWidth = 32;
    ui::TFont ExtraLineFont;
};

}  // namespace zz::skin
