/*
 * Holds the process's single window-adoption object and menu-skinning maker as file-level pointers
 * that stay null until set, and the popup-menu seam as a static object created on first access.
 */
#include "skin/manager/sWindowAdoption.h"

#include "skin/manager/sMenuSkinning.h"

namespace zz::skin {
namespace {

IacWindowAdoption* gAdoption = nullptr;
TacMenuSkinningMaker gMenuSkinningMaker = nullptr;

}  // namespace

void SetWindowAdoption(IacWindowAdoption* adoption) { gAdoption = adoption; }

IacWindowAdoption* WindowAdoption() { return gAdoption; }

void SetMenuSkinningMaker(TacMenuSkinningMaker maker) { gMenuSkinningMaker = maker; }

TacMenuSkinningMaker MenuSkinningMaker() { return gMenuSkinningMaker; }

TacPopupMenuSeam& PopupMenuSeam() {
    static TacPopupMenuSeam seam;
    return seam;
}

}  // namespace zz::skin
