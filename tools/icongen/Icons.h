// The player's icon designs, one function per image of the button image list
// plus the application badge. Each draws into a canvas of any size.
#pragma once
#include <string>
#include <vector>

#include "tools/icongen/Raster.h"

namespace icongen {

struct IconDesign {
    std::string fileStem;  // "00-open" ...
    void (*draw)(Canvas&);
};

// The 13 images in image-list order.
const std::vector<IconDesign>& ImageListDesigns();
void DrawPlayerBadge(Canvas& c);

}  // namespace icongen
