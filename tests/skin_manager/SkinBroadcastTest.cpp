#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "ManagerTestSupport.h"
#include "TempDir.h"
#include "skin/manager/sSkinMessages.h"

namespace zz::skin {
namespace {

// A real window that records the skin messages it gets and, when asked to,
// answers scmIsSkinned like a skinned control.
struct Recorder {
    bool skinned = false;
    std::vector<std::pair<TacSkinCommand, LPARAM>> received;
};

LRESULT CALLBACK RecorderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* recorder = reinterpret_cast<Recorder*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == SM_ALPHACMD && recorder) {
        if (SkinCommandOf(wParam) == scmIsSkinned)
            return recorder->skinned ? 1 : 0;
        recorder->received.emplace_back(SkinCommandOf(wParam), lParam);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

class RecorderWindow {
public:
    RecorderWindow(HWND parent, bool skinned)
    {
        static const ATOM atom = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = RecorderProc;
            wc.hInstance = ::GetModuleHandleW(nullptr);
            wc.lpszClassName = L"ZzSkinRecorder";
            return ::RegisterClassW(&wc);
        }();
        (void)atom;
        recorder_.skinned = skinned;
        handle_ = ::CreateWindowExW(0, L"ZzSkinRecorder", L"", parent ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW,
                                    0, 0, 50, 50, parent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ::SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&recorder_));
    }
    ~RecorderWindow() { ::DestroyWindow(handle_); }
    RecorderWindow(const RecorderWindow&) = delete;
    RecorderWindow& operator=(const RecorderWindow&) = delete;

    HWND Handle() const { return handle_; }
    const Recorder& Record() const { return recorder_; }
    void Clear() { recorder_.received.clear(); }
    bool Got(TacSkinCommand command, LPARAM argument) const
    {
        for (const auto& [c, a] : recorder_.received)
            if (c == command && a == argument)
                return true;
        return false;
    }

private:
    Recorder recorder_;
    HWND handle_ = nullptr;
};

TEST(SkinBroadcast, NewSkinReachesFormsAndTheirControls)
{
    TempDir dir;
    RecorderWindow form(nullptr, false);
    RecorderWindow panel(form.Handle(), false);         // not skinned: descended into
    RecorderWindow button(panel.Handle(), true);        // skinned: gets it
    RecorderWindow inner(button.Handle(), true);        // its parent forwards, not the manager
    auto manager = test::PlayerManager(dir.Path());
    const LPARAM self = reinterpret_cast<LPARAM>(manager.get());
    EXPECT_TRUE(form.Got(scmNewSkin, self));
    EXPECT_TRUE(button.Got(scmNewSkin, self));
    EXPECT_TRUE(button.Got(scmRefresh, self));
    EXPECT_TRUE(button.Got(scmStopFading, self));
    EXPECT_FALSE(panel.Got(scmNewSkin, self));
    EXPECT_TRUE(inner.Record().received.empty());
}

TEST(SkinBroadcast, DeactivationRemovesTheSkin)
{
    TempDir dir;
    auto manager = test::PlayerManager(dir.Path());
    RecorderWindow form(nullptr, false);
    RecorderWindow button(form.Handle(), true);
    manager->SetActive(false);
    EXPECT_TRUE(button.Got(scmRemoveSkin, reinterpret_cast<LPARAM>(manager.get())));
    EXPECT_FALSE(button.Got(scmNewSkin, reinterpret_cast<LPARAM>(manager.get())));
}

TEST(SkinBroadcast, SkinMessageLayout)
{
    EXPECT_EQ(SM_ALPHACMD, 0xA100u);
    EXPECT_EQ(MakeSkinCommand(scmBGChanged, 1), WPARAM(0x00140001));
    EXPECT_EQ(SkinCommandOf(0x00140001), scmBGChanged);
    EXPECT_EQ(SkinSubValueOf(0x00140001), 1);
}

} // namespace
} // namespace zz::skin
