#pragma once
// A fresh application per test with a plain main form, so that test forms
// close by hiding; exception boxes are collected instead of shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "placement/Placemnt.h"
#include "ui/Application.h"
#include "ui/Form.h"

namespace placement_test {

constexpr UINT kProbeMessage = WM_APP + 5;

// A form that lays out its placement component inactive, as the player does,
// and counts what reaches its own window procedure.
class TPlacementTestForm : public ui::TForm {
public:
    explicit TPlacementTestForm(ui::TComponent* owner)
        : ui::TForm(owner), Placement(new placement::TFormPlacement(this)) {
        SetBounds(100, 120, 300, 200);
        Placement->SetActive(false);
    }
    placement::TFormPlacement* Placement;
    int ProbesSeen = 0;
    int DestroysSeen = 0;

protected:
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == kProbeMessage) {
            ++ProbesSeen;
            return 7;
        }
        if (msg == WM_DESTROY) ++DestroysSeen;
        return ui::TForm::WndProc(msg, wp, lp);
    }
};

struct PlacementFixture : ::testing::Test {
    void SetUp() override {
        app = new ui::TApplication();
        app->Initialize();
        app->OnException = [this](const std::wstring& message) { errors.push_back(message); };
        host = app->CreateForm<ui::TForm>();
        iniPath = dir.Path() + L"\\tvFormPct.ini";
    }
    void TearDown() override { delete app; }

    TPlacementTestForm* MakeForm(int version = 0) {
        auto* form = app->CreateForm<TPlacementTestForm>();
        form->Placement->SetIniFileName(iniPath);
        form->Placement->SetVersion(version);
        form->Placement->SetActive(true);
        return form;
    }
    // The test form becomes the application's main window.
    TPlacementTestForm* MakeMainForm() {
        delete host;
        host = nullptr;
        return MakeForm();
    }
    void WriteStore(const std::string& keys) { WriteAllBytes(iniPath, "[TPlacementTestForm]\r\n" + keys); }
    std::wstring StoredValue(const std::wstring& key) {
        wchar_t buffer[256];
        GetPrivateProfileStringW(L"TPlacementTestForm", key.c_str(), L"<none>", buffer, 256, iniPath.c_str());
        return buffer;
    }

    TempDir dir;
    std::wstring iniPath;
    ui::TApplication* app = nullptr;
    ui::TForm* host = nullptr;
    std::vector<std::wstring> errors;
};

inline WINDOWPLACEMENT PlacementOf(HWND wnd) {
    WINDOWPLACEMENT p{};
    p.length = sizeof(p);
    GetWindowPlacement(wnd, &p);
    return p;
}

inline std::string Resolution() {
    return "(" + std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" + std::to_string(GetSystemMetrics(SM_CYSCREEN)) +
           ")";
}

inline int ScreenPpi() {
    HDC dc = GetDC(nullptr);
    const int ppi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return ppi;
}

}  // namespace placement_test
