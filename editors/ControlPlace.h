#pragma once
// Where a dialog puts one of its controls: the control's id and its box in
// device pixels of the client area.

namespace varnel {

struct ControlPlace {
    int id;
    int x, y, width, height;
};

}  // namespace varnel
