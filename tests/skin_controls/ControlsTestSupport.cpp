/*
 * Helpers for the skinned-control tests. They load the internal skin package from disk or rebuild
 * it with its options text edited, look sections up, copy pixels from the screen or a control's
 * cache, and send synthetic mouse and key messages. `StripTest::SetUp` creates the manager before
 * the form, so the form, image list and panel are built while the skin is active. `Flush` lets
 * fades end first, then repaints, so caches read afterwards hold final frames.
 */
#include "ControlsTestSupport.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "skin/anim/sFade.h"
#include "skin/packwriter/acSkinPackWriter.h"
#include "skin/imagelist/acDibSection.h"
#include "skin/pixels/sBlend.h"
#include "platform/Handles.h"

namespace zz::skin::test {

TacBytes InternalPackage() {
    // The path is relative to the working directory; if the file cannot be opened, the result is
    // empty.
    std::ifstream in("Tideglaze.kvz", std::ios::binary);
    return TacBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TacBytes PackageWithOptions(const TextChanges& changes) {
    auto convertor = std::make_unique<TacSkinConvertor>();
    convertor->SetOwnedSource(InternalPackage());
    ParsePackage(convertor);
    std::string options(convertor->Options->begin(), convertor->Options->end());
    for (const auto& [from, to] : changes) {
        // Only the first occurrence of each text is replaced. Text that is not found fails the
        // test, but the remaining changes still apply.
        const size_t at = options.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) options.replace(at, from.size(), to);
    }
    // The rebuilt package holds "Options.dat" plus every parsed image under its own name.
    std::vector<TacPackageMember> members{{"Options.dat", TacBytes(options.begin(), options.end())}};
    for (const TacImageItem& item : convertor->ImageData) members.push_back({item.Name, item.Data});
    return WritePackage(members);
}

TsSectionRef SectionRef(const TsSkinManager& manager, const char* name) {
    TsSectionRef ref;
    ref.Skin = &manager.Skin();
    ref.SectionName = name;
    ref.SectionIndex = manager.Skin().FindSection(name);
    ref.TextureIndex = manager.Skin().FindTexture(ref.SectionIndex, name, "PATTERN");
    ref.HotTextureIndex = manager.Skin().FindTexture(ref.SectionIndex, name, "HOTPATTERN");
    return ref;
}

TsBitmap ScreenPixels(HWND wnd) {
    RECT r;
    GetClientRect(wnd, &r);
    TsDibSection shot(r.right, r.bottom, 24);
    platform::WindowDc screen(wnd);
    platform::UniqueMemoryDc mem(CreateCompatibleDC(screen.get()));
    {
        platform::ScopedSelect select(mem.get(), shot.Handle());
        // `GdiFlush` runs before `shot`'s pixels are read, so pending GDI drawing has landed in
        // the DIB.
        BitBlt(mem.get(), 0, 0, r.right, r.bottom, screen.get(), 0, 0, SRCCOPY);
        GdiFlush();
    }
    return shot.Pixels().Clone();
}

void FinishFades() {
    const DWORD start = GetTickCount();
    // Gives up after 3000 ms. Unsigned tick subtraction stays correct across a counter wrap. The 5
    // ms wait keeps the loop from spinning.
    while (LiveAnimationTimers() > 0 && GetTickCount() - start < 3000) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

TsBitmap CacheOf(TsCommonData& data) {
    // With no valid cache the result is an empty bitmap, so any comparison reports a difference.
    if (!data.CacheBitmap || !data.CacheBitmap->Valid()) return {};
    GdiFlush();
    return data.CacheBitmap->Pixels().Clone();
}

void MouseMoveTo(HWND wnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(wnd, &p);
    SetCursorPos(p.x, p.y);
    MouseMessage(wnd, WM_MOUSEMOVE, x, y);
}

void MouseMessage(HWND wnd, UINT msg, int x, int y) {
    // Only a down or double-click message carries `MK_LBUTTON`; an up message reports no button
    // held.
    const WPARAM keys = msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK ? MK_LBUTTON : 0;
    SendMessageW(wnd, msg, keys, MAKELPARAM(x, y));
}

void KeyMessage(HWND wnd, UINT msg, WORD key) {
    // For key-up, bits 30 and 31 mark the key as previously down and now released; the repeat
    // count is 1.
    const LPARAM flags = msg == WM_KEYUP ? LPARAM(0xC0000001) : 1;
    SendMessageW(wnd, msg, key, flags);
}

void AddSolidIcons(TsAlphaImageList& list, const std::vector<TColor>& colours) {
    for (const TColor c : colours) {
        TsBitmap bmp = NewBitmap32(16, 16);
        FillRect32(bmp, bmp.Bounds(), c);
        platform::UniqueIcon icon = IconFromBitmap32(bmp);
        list.AddIcon(icon.get());
    }
}

void StripTest::SetUp() {
    app.Initialize();
    manager = ManagerWith(Package());
    ASSERT_TRUE(manager->Skin().SkinData.Active);
    form = app.CreateForm<ui::TForm>();
    form->SetBounds(0, 0, 420, 160);
    form->SetColor(RGBColor(100, 150, 250));
    images = new TsAlphaImageList(form);
    panel = new TsPanel(form);
    panel->SetBounds(0, 80, 357, 35);
    panel->SetParent(form);
    form->Show();
    Flush();
}

void StripTest::TearDown() {
    delete form;
    form = nullptr;
    manager.reset();
}

void StripTest::Flush() {
    FinishFades();
    // `RDW_UPDATENOW | RDW_ALLCHILDREN` paints every pending invalid area of the form and its
    // children before returning.
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
}

TsParentCacheInfo StripTest::PanelBackground() {
    // This needs the panel's cache to exist, which it does once `Flush` has painted the panel.
    return TsParentCacheInfo::Over(panel->SkinData()->CacheBitmap->Pixels());
}

}  // namespace zz::skin::test
