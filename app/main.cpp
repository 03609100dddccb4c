// The entry routine: one running copy at a time, three windows, the loop.
#include <windows.h>

#include "app/About.h"
#include "app/CommandLineFiles.h"
#include "app/RudedadMain.h"
#include "app/RunningPlayer.h"
#include "app/Snapshot.h"
#include "app/StartupPhases.h"
#include "skin/forms/acDials.h"
#include "skin/manager/sSkinManager.h"
#include "skin/gdi/sGdiPaint.h"
#include "ui/Application.h"

namespace {

// How long a start with files waits for a copy that holds the mutex but has
// no window yet (it is starting up itself).
constexpr DWORD kRunningPlayerWaitMs = 5000;

void ShowRefusal() { MessageBoxW(nullptr, L"프로그램이 이미 실행중입니다.", L"Ziduzuz", MB_OK); }

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    app::startup::Begin();
    // The skin engine's own start-up runs before anything of the player's.
    zz::skin::ShowSkinEngineVersionIfAsked();
    const std::vector<std::wstring> files =
        app::FilesFromArguments(app::FileArguments(app::CommandLineArguments(GetCommandLineW())));
    // The mark is dropped before any box: a box left open must not refuse
    // the starts that follow once the running copy has ended.
    platform::UniqueKernelHandle mutex = app::TakeRunningMark();
    if (!mutex) {
        if (files.empty()) {
            ShowRefusal();
            return 0;
        }
        // Files go to the running copy; this start makes no window and no
        // tray icon of its own.
        switch (app::HandOverToRunningPlayer(files, kRunningPlayerWaitMs, mutex)) {
        case app::TSecondStart::HandedOver:
        case app::TSecondStart::NoPlayer: return 0;
        case app::TSecondStart::Refused: ShowRefusal(); return 0;
        case app::TSecondStart::Running: break;
        }
    }
    {
        ui::TApplication application;
        application.Initialize();
        // Before the main window loads the skin, whose arrival installs the
        // hook that skins the frames of the windows to come.
        zz::skin::EnableAutomaticSkinning();
        zz::skin::InstallPlatformPainting();
        app::startup::Mark(L"COM and common controls");
        auto* main = application.CreateForm<app::TRudedadMainForm>();
        application.CreateForm<app::TAboutForm>();
        application.CreateForm<app::TSnapshotForm>();
        app::startup::Mark(L"about and snapshot windows");
        application.HintPause = 100;
        // Its start-up done and the stored list loaded, the window takes the
        // files of this start and those handed over by later ones.
        main->TakeHandOvers(files);
        application.Run();
    }
    mutex.reset();
    app::startup::WriteReport();
    return 0;
}
