/*
 * Provides test doubles for the skin tests: a manager loaded with the skin file kept beside the
 * test, and two controls that each carry a TsCommonData and pass skin commands to it. The windowed
 * panel also paints its section into its own cache, so children can ask it for a background.
 */
#include "SkinnedTestControls.h"

#include <fstream>
#include <iterator>

#include "skin/controlbase/sControlPaint.h"

namespace zz::skin::test {

std::unique_ptr<TsSkinManager> InternalSkinManager() {
    // Replaces the manager's message sink with one that drops every message.
    TsSkinManager::SetMessageSink([](const std::wstring&, UINT) {});
    auto manager = std::make_unique<TsSkinManager>(nullptr);
    std::ifstream in("Tideglaze.kvz", std::ios::binary);
    TsStoredSkin& skin = manager->InternalSkins().Add();
    skin.Name = L"Tideglaze (internal)";
    skin.Data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // This folder does not exist, so the name below can only match the internal skin just added.
    manager->SetSkinDirectory(L"c:\\no-such-skin-folder");
    manager->SetSkinName(L"Tideglaze (internal)");
    return manager;
}

TTestPanel::TTestPanel(ui::TComponent* owner, const std::string& section, int code)
    : ui::TWinControl(owner), data_(this, true, code) {
    data_.SetSkinSection(section);
}

void TTestPanel::RebuildCache() {
    data_.PrepareCache();
    // Returns early when there is no cache or it is invalid, as with a zero size; otherwise the
    // section is painted over the parent's background at the control's own position.
    if (!data_.CacheBitmap || !data_.CacheBitmap->Valid()) return;
    TsBitmap& bmp = data_.CacheBitmap->Pixels();
    PaintControlImage(data_, ParentBackground(data_), true, true, bmp, {Left(), Top()}, bmp.Bounds(), 0);
    data_.CacheDirty = false;
}

LRESULT TTestPanel::SkinCommand(WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    // The cache is rebuilt before the common handler sees scmPrepareCache.
    if (SkinCommandOf(wp) == scmPrepareCache) RebuildCache();
    data_.HandleSkinCommand(wp, lp, result);
    return result;
}

LRESULT TTestPanel::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    // Skin commands stop here; every other message passes through the common data first and then
    // the base window procedure.
    if (msg == SM_ALPHACMD) return SkinCommand(wp, lp);
    data_.HandleStandardMessage(msg, wp, lp);
    return ui::TWinControl::WndProc(msg, wp, lp);
}

TTestGraphic::TTestGraphic(ui::TComponent* owner, const std::string& section, int code)
    : ui::TControl(owner), data_(this, true, code) {
    data_.SetSkinSection(section);
}

LRESULT TTestGraphic::SkinCommand(WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    data_.HandleSkinCommand(wp, lp, result);
    return result;
}

}  // namespace zz::skin::test
