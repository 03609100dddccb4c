#pragma once
// A skin manager of the test process (the default one while it is the
// only one) whose active skin is `package`, held as its one internal skin
// under the player's skin name.
#include <memory>

#include "skin/manager/sSkinManager.h"

namespace zz::skin::test {

std::unique_ptr<TsSkinManager> ManagerWith(const TacBytes& package);

}  // namespace zz::skin::test
