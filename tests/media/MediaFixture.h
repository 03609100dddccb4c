#pragma once
// What the media suites share: an initialised application (COM for the GUI
// thread), a temporary folder with generated media files, and a message pump
// that waits for a condition.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

#include "TempDir.h"
#include "TestMedia.h"
#include "ui/Application.h"
#include "ui/Form.h"

class MediaFixture : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = new ui::TApplication();
        app_->Initialize();
        // A test must never stop at a message box.
        app_->OnException = [this](const std::wstring& message) { shownErrors_.push_back(message); };
    }
    void TearDown() override { delete app_; }

    std::wstring WriteFile(const std::wstring& name, const std::string& bytes) {
        const std::wstring path = dir_.Path() + L"\\" + name;
        WriteAllBytes(path, bytes);
        return path;
    }
    std::wstring Avi(const testmedia::AviSpec& clip = {}, const std::wstring& name = L"clip.avi") {
        return WriteFile(name, testmedia::AviBytes(clip));
    }
    std::wstring Wav(const testmedia::WavSpec& clip = {}) { return WriteFile(L"tone.wav", testmedia::WavBytes(clip)); }

    // Dispatches messages until the condition holds or the time is up.
    static bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 10000) {
        const DWORD start = GetTickCount();
        while (!done()) {
            if (GetTickCount() - start > timeoutMs) return false;
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
        return true;
    }
    static void PumpFor(DWORD ms) {
        const DWORD start = GetTickCount();
        PumpUntil([&] { return GetTickCount() - start >= ms; }, ms + 1000);
    }

    ui::TApplication* app_ = nullptr;
    TempDir dir_;
    std::vector<std::wstring> shownErrors_;
};

// A plain form to parent visible media controls.
class HostForm : public ui::TForm {
public:
    explicit HostForm(ui::TComponent* owner) : ui::TForm(owner) {}
};
