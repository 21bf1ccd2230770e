// ShelfPacker: places rectangles in rows ("shelves") inside a square texture; the atlases' allocator.
#pragma once

namespace tusk {

class ShelfPacker {
public:
    explicit ShelfPacker(int size) : size(size) {}

    // The top-left corner of a free width x height block, one texel apart from its neighbours;
    // false when there is no room left (then Clear and start over).
    bool Allocate(int width, int height, int& x, int& y);
    void Clear();
    int Size() const { return size; }

private:
    static constexpr int kPadding = 1;
    int size;
    int shelfX = kPadding, shelfY = kPadding, shelfHeight = 0;
};

}  // namespace tusk
