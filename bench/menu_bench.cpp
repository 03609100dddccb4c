// Opening the player's list menu in-process: from the call that shows the
// menu to the end of the popup window's first paint, with the menu skinned
// (owner-drawn from the internal skin, outline region, icons from the alpha
// image list) and the same menu left to the system, in the same run. Runs
// alternate between the two so that the machine's load falls on both.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchSkin.h"
#include "BenchSupport.h"
#include "skin/imagelist/acAlphaImageList.h"
#include "skin/manager/sSkinManager.h"
#include "skin/menus/sSkinMenus.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Menus.h"

using namespace zz::skin;
using namespace bench;

namespace {

double gPainted = 0;

bool IsPopup(HWND window) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    return std::wstring_view(name) == L"#32768";
}

// The popup's paint has returned: the menu is on the screen; close it.
LRESULT CALLBACK AfterMessage(int code, WPARAM wp, LPARAM lp) {
    const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lp);
    if (code == HC_ACTION && message->message == WM_PAINT && IsPopup(message->hwnd) && gPainted == 0) {
        gPainted = NowMs();
        PostMessageW(message->hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

double OpenOnce(ui::TPopupMenu& menu) {
    gPainted = 0;
    const double start = NowMs();
    menu.Popup(100, 100);
    return gPainted > 0 ? gPainted - start : -1;
}

}  // namespace

int main() {
    ui::TApplication app;
    app.Initialize();
    InstallMenuSkinning();
    auto manager = InternalSkin();
    auto* form = app.CreateForm<ui::TForm>();
    form->SetBounds(0, 0, 300, 200);
    auto* images = new TsAlphaImageList(form);
    images->SetSize(16, 16);
    LoadPlayerItems(*images);
    auto* menu = new ui::TPopupMenu(form);
    menu->SetImages(images);
    const std::pair<const wchar_t*, int> items[] = {
        {L"재생 (&A)", 1}, {L"추가 (&B)", 9}, {L"비우기 (&C)", 10}, {L"전체비우기 (&D)", 11}};
    for (const auto& [caption, image] : items) {
        auto* item = new ui::TMenuItem(form);
        item->Caption = caption;
        item->ImageIndex = image;
        menu->Add(item);
    }
    form->Show();
    menu->OwnerWindow = form->Handle();
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROCRET, &AfterMessage, nullptr, GetCurrentThreadId());
    TsSkinableMenus& menus = *SkinableMenusOf(*manager);
    auto skinned = [&](bool on) {
        menus.SwitchSkinning(false);
        menus.SwitchSkinning(on);
    };
    std::vector<double> skinnedTimes, plainTimes;
    constexpr int kRuns = 15;
    for (int i = 0; i < kRuns + 1; ++i) {
        skinned(true);
        const double withSkin = OpenOnce(*menu);
        skinned(false);
        const double without = OpenOnce(*menu);
        if (i == 0) continue;  // the first opening loads fonts and classes
        if (withSkin > 0) skinnedTimes.push_back(withSkin);
        if (without > 0) plainTimes.push_back(without);
    }
    UnhookWindowsHookEx(hook);
    if (skinnedTimes.empty() || plainTimes.empty()) {
        std::printf("menu bench: the popup never painted\n");
        return 1;
    }
    const double s = Median(skinnedTimes), p = Median(plainTimes);
    std::printf("list menu, call to painted popup (median of %d):\n", kRuns);
    std::printf("  skinned   %8.2f ms\n", s);
    std::printf("  unskinned %8.2f ms\n", p);
    std::printf("  ratio     %8.2f (goal <= 1.20)\n", s / p);
    delete form;
    return 0;
}
