// The entry routine: one running copy at a time, three windows, the loop.
#include <windows.h>

#include "app/About.h"
#include "app/RudedadMain.h"
#include "app/Snapshot.h"
#include "app/StartupPhases.h"
#include "skin/forms/acDials.h"
#include "skin/manager/sSkinManager.h"
#include "skin/gdi/sGdiPaint.h"
#include "ui/Application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    app::startup::Begin();
    // The skin engine's own start-up runs before anything of the player's.
    zz::skin::ShowSkinEngineVersionIfAsked();
    HANDLE mutex = CreateMutexW(nullptr, TRUE, L"Ziduzuz");
    if (!mutex || GetLastError() != 0) {
        // The mark goes before the box: a box left open must not refuse the
        // starts that follow once the running copy has ended.
        if (mutex) CloseHandle(mutex);
        MessageBoxW(nullptr, L"프로그램이 이미 실행중입니다.", L"Ziduzuz", MB_OK);
        return 0;
    }
    {
        ui::TApplication application;
        application.Initialize();
        // Before the main window loads the skin, whose arrival installs the
        // hook that skins the frames of the windows to come.
        zz::skin::EnableAutomaticSkinning();
        zz::skin::InstallPlatformPainting();
        app::startup::Mark(L"COM and common controls");
        application.CreateForm<app::TRudedadMainForm>();
        application.CreateForm<app::TAboutForm>();
        application.CreateForm<app::TSnapshotForm>();
        app::startup::Mark(L"about and snapshot windows");
        application.HintPause = 100;
        application.Run();
    }
    CloseHandle(mutex);
    app::startup::WriteReport();
    return 0;
}
