// PointerCapture: what a windowed platform offers for looking around with the mouse.
#pragma once

namespace tusk {

// Reached as an engine system (GetSystem<PointerCapture>()); without a window there is none, and the
// mouse is taken to look whenever play wants it to.
class PointerCapture {
public:
    // Hides the cursor and reports only mouse movement, as long as the capture lasts.
    virtual void CaptureCursor() = 0;
    // Shows the cursor again, free to point at menus and panels.
    virtual void ReleaseCursor() = 0;
    virtual bool IsCursorCaptured() const = 0;

protected:
    ~PointerCapture() = default;
};

}  // namespace tusk
