#pragma once
// Edits change a field only when the new value differs from the one it
// holds; a NaN on either side counts as a difference.

namespace varnel {

inline bool setIfDifferent(float& field, float value) {
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace varnel
