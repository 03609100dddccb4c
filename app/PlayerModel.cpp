/*
 * Derives what the window shows from the model. This covers the time label, the caption and
 * taskbar title by play state, and the pause button's hint, menu caption and image, which follow
 * the pause state.
 */
#include "app/PlayerModel.h"

#include "app/AppTitle.h"
#include "app/PlaybackTime.h"

namespace app {

namespace {
const std::wstring kMissingFileCaption = L"지정된 파일을 찾을수 없습니다.";
}

// An unread length shows as zero time.
std::wstring TPlayerModel::TotalTimeText() const { return FormatTime(TotalTime.value_or(0)); }

std::wstring TPlayerModel::TimeLabelText() const { return FormatTime(Elapsed) + L" / " + TotalTimeText(); }

std::wstring CaptionText(const TPlayerModel& model) {
    switch (model.State) {
    case PlayState::Playing: return model.CurrentName;
    case PlayState::FileMissing: return kMissingFileCaption;
    // Idle leaves the switch and falls to the player's title.
    case PlayState::Idle: break;
    }
    return AppTitle;
}

// A missing file changes the caption only; the taskbar keeps the title.
std::wstring ApplicationTitleText(const TPlayerModel& model) {
    return model.State == PlayState::Playing ? model.CurrentName : AppTitle;
}

std::wstring PauseButtonHint(PauseState pause) { return pause == PauseState::Paused ? L"F3: 계속" : L"F3: 멈춤"; }

std::wstring PauseMenuCaption(PauseState pause) { return pause == PauseState::Paused ? L"계속" : L"멈춤"; }

// These index the player's image list; PauseResume's own record carries -1 and takes this instead.
int PauseImageIndex(PauseState pause) { return pause == PauseState::Paused ? 3 : 2; }

// A volume of 5 puts "[5]" after the label.
std::wstring VolumeHint(int volume) { return L"볼륨 [" + std::to_wstring(volume) + L"]"; }

std::wstring BalanceHint(int balance) { return L"밸런스 [" + std::to_wstring(balance) + L"]"; }

}  // namespace app
