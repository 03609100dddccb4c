#pragma once
// Control-type codes of the skinned controls: the section a control gets
// when none is named, and the groups the common message handling tests.
#include <string>

namespace zz::skin {

// Empty when the code has no section of its own (the owner's class name is
// used then).
std::string DefaultSectionFor(int controlTypeCode);

bool InFocusGroup(int code);      // edits, combo boxes and the like
bool InContainerGroup(int code);  // panels and other containers: no hover state
bool InNoGlowGroup(int code);
bool IsButtonCode(int code);  // 92-94: buttons handle their glow themselves
bool IsEditCode(int code);    // the codes whose default section is "EDIT"

}  // namespace zz::skin
