#pragma once
#include <string>

namespace skingen {

// Options.dat of Tideglaze: 65 sections, CR LF line ends.
std::string OptionsText();

}  // namespace skingen
