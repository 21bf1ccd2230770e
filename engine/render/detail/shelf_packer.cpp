// Shelf packer.
#include "engine/render/detail/shelf_packer.h"

#include <algorithm>

namespace tusk {

// Packs blocks left to right into rows as high as their tallest block; only Clear gives space
// back.
bool ShelfPacker::Allocate(int width, int height, int& x, int& y) {
    if (width <= 0 || height <= 0 || width + 2 * kPadding > size) return false;
    // With size 64, a block 40 wide moves shelfX to 42, so one 30 wide opens a new row.
    if (shelfX + width + kPadding > size) {
        shelfX = kPadding;
        shelfY += shelfHeight + kPadding;
        shelfHeight = 0;
    }
    if (shelfY + height + kPadding > size) return false;
    x = shelfX;
    y = shelfY;
    shelfX += width + kPadding;
    shelfHeight = std::max(shelfHeight, height);
    return true;
}

void ShelfPacker::Clear() {
    shelfX = shelfY = kPadding;
    shelfHeight = 0;
}

}  // namespace tusk
