#pragma once
// What a render shows to whoever watches it: each block of the effect's
// input before the effect sees it, and of its output after. A tap only reads.

#include <cstdint>

namespace render {

enum class RenderSide { Input, Output };

class RenderTap {
public:
    virtual ~RenderTap() = default;
    virtual void block(RenderSide side, const float* left, const float* right, int64_t frames) = 0;
    virtual void block(RenderSide side, const double* left, const double* right, int64_t frames) = 0;
};

}  // namespace render
