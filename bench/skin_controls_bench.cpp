// Repainting the player's control strip as real skinned windows: a TsPanel
// of 357 x 35 ("PANEL") holding nine TsBitBtn icon buttons ("TABBOTTOM",
// 16 x 16 alpha-list glyphs): the seven 25 x 27 strip buttons at their
// places and the two 21 x 21 playlist buttons, put where the volume bars
// sit. One run marks every cache dirty and repaints the strip through the
// windows' paint messages; the same repaint with clean caches (block copies
// only) is shown beside it, with the parts of a dirty repaint that are our
// own pixel work: rebuilding every cache without painting a window, and
// fetching one glyph from the image list.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchSkin.h"
#include "BenchSupport.h"
#include "skin/controls/sBitBtn.h"
#include "skin/controls/sPanel.h"
#include "skin/imagelist/acAlphaImageList.h"
#include "skin/imagelist/acDibSection.h"
#include "ui/Application.h"
#include "ui/Form.h"

using namespace zz::skin;
using namespace bench;

namespace {

struct Strip {
    TsPanel* panel = nullptr;
    std::vector<TsBitBtn*> buttons;

    void MarkAllDirty() {
        panel->SkinData()->CacheDirty = true;
        for (TsBitBtn* b : buttons) b->SkinData()->CacheDirty = true;
    }
    // The caches rebuilt without any window painting: our own pixel work.
    void RebuildCaches() {
        SendSkinCommand(panel, scmPrepareCache);
        for (TsBitBtn* b : buttons) SendSkinCommand(b, scmPrepareCache);
    }
    void Repaint() {
        RedrawWindow(panel->WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        GdiFlush();
    }
};

}  // namespace

int main() {
    ui::TApplication app;
    app.Initialize();
    auto manager = InternalSkin();
    if (!manager->Skin().SkinData.Active) {
        std::printf("skin controls: the internal skin did not load\n");
        return 1;
    }
    auto* form = app.CreateForm<ui::TForm>();
    form->SetBounds(0, 0, 420, 120);
    auto* images = new TsAlphaImageList(form);
    LoadPlayerItems(*images);

    Strip strip;
    strip.panel = new TsPanel(form);
    strip.panel->SetBounds(0, 40, 357, 35);
    strip.panel->SetParent(form);
    const RECT places[] = {{4, 5, 25, 27},   {29, 5, 25, 27},  {54, 5, 25, 27},  {79, 5, 25, 27}, {104, 5, 25, 27},
                           {129, 5, 25, 27}, {154, 5, 25, 27}, {198, 7, 21, 21}, {221, 7, 21, 21}};
    for (int i = 0; i < 9; ++i) {
        auto* b = new TsBitBtn(form);
        b->SkinData()->SetSkinSection("TABBOTTOM");
        b->SetBounds(places[i].left, places[i].top, places[i].right, places[i].bottom);
        b->SetImages(images);
        b->SetImageIndex(i);
        b->SetParent(strip.panel);
        strip.buttons.push_back(b);
    }
    form->Show();
    strip.Repaint();

    const int runs = 400;
    const double dirty = 1000.0 * MedianMilliseconds(runs, [&] {
                             strip.MarkAllDirty();
                             strip.Repaint();
                         });
    const double clean = 1000.0 * MedianMilliseconds(runs, [&] { strip.Repaint(); });
    const double rebuild = 1000.0 * MedianMilliseconds(runs, [&] {
                               strip.MarkAllDirty();
                               strip.RebuildCaches();
                           });
    // Each glyph is fetched from the list on every rebuild of its button.
    TsBitmap glyph;
    const double fetch = 1000.0 * MedianMilliseconds(runs, [&] { images->FetchImage32(0, glyph); });

    std::printf("skin controls: strip (TsPanel 357x35 + 9 TsBitBtn), every cache dirty: %.1f us per full repaint\n",
                dirty);
    std::printf("skin controls: the same repaint with clean caches (block copies only): %.1f us\n", clean);
    std::printf("skin controls: of a dirty repaint, every cache rebuilt without painting a window: %.1f us\n", rebuild);
    std::printf("skin controls: of a dirty repaint, one glyph fetch from the alpha image list: %.1f us (9 per strip)\n",
                fetch);
    delete form;
    return 0;
}
