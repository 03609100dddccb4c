#include "skin/manager/sWindowAdoption.h"

namespace zz::skin {
namespace {

IacWindowAdoption* gAdoption = nullptr;

}  // namespace

void SetWindowAdoption(IacWindowAdoption* adoption) { gAdoption = adoption; }

IacWindowAdoption* WindowAdoption() { return gAdoption; }

TacPopupMenuSeam& PopupMenuSeam() {
    static TacPopupMenuSeam seam;
    return seam;
}

}  // namespace zz::skin
