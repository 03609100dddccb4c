// Repainting the player's whole main window, built as the player builds it
// (its form, skin manager and every control), after the skin manager's
// refresh has marked every skinned control's cache dirty; beside it the same
// repaint with clean caches, and the refresh with the caches rebuilt but no
// window painted: what is left is the platform's paint messages.
#include <windows.h>

#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "app/RudedadMain.h"
#include "skin/controlbase/sCommonData.h"
#include "skin/manager/sSkinManager.h"
#include "skin/manager/sSkinnedControl.h"
#include "ui/Application.h"

using namespace bench;

namespace {

void Settle(ui::TApplication& app) {
    for (int i = 0; i < 20; ++i) {
        app.ProcessMessages();
        Sleep(10);
    }
}

void RepaintNow(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    GdiFlush();
}

void CollectSkinned(ui::TControl* control, std::vector<ui::TControl*>& out) {
    if (dynamic_cast<zz::skin::IacSkinnedControl*>(control)) out.push_back(control);
    if (auto* windowed = dynamic_cast<ui::TWinControl*>(control))
        for (ui::TControl* child : windowed->Controls()) CollectSkinned(child, out);
}

}  // namespace

int main() {
    ui::TApplication app;
    app.Initialize();
    auto* form = app.CreateForm<app::TRudedadMainForm>();
    form->Show();
    Settle(app);
    const HWND window = form->WindowHandle();
    std::vector<ui::TControl*> skinned;
    CollectSkinned(form, skinned);

    const int runs = 200;
    const double dirty = MedianMilliseconds(runs, [&] {
        form->sSkinManager1->RefreshAllWindows();
        RepaintNow(window);
    });
    const double clean = MedianMilliseconds(runs, [&] { RepaintNow(window); });
    const double rebuildOnly = MedianMilliseconds(runs, [&] {
        form->sSkinManager1->RefreshAllWindows();
        for (ui::TControl* control : skinned) zz::skin::SendSkinCommand(control, zz::skin::scmPrepareCache);
        ValidateRect(window, nullptr);
    });
    std::printf("main window repaint: %zu skinned controls, every cache dirty: %.2f ms (goal 2 ms)\n", skinned.size(),
                dirty);
    std::printf("main window repaint: the same with clean caches (block copies only): %.2f ms\n", clean);
    std::printf(
        "main window repaint: of a dirty repaint, refresh and every cache rebuilt, no window painted: %.2f ms\n",
        rebuildOnly);
    form->Close();
    Settle(app);
    return 0;
}
