#pragma once
// Frames that hold a NaN or an infinity in either channel, counted as a
// stream goes by, for the one warning line that says how many and where the
// first lies.

#include <cmath>
#include <cstdint>
#include <string>

namespace render {

class NonFiniteFrames {
public:
    // Counts the next frame of the stream; answers whether both samples are finite.
    bool check(double left, double right) {
        const bool finite = std::isfinite(left) && std::isfinite(right);
        if (!finite) {
            first_ = count_ == 0 ? position_ : first_;
            ++count_;
        }
        ++position_;
        return finite;
    }

    template <class Sample>
    void add(const Sample* left, const Sample* right, int64_t frames) {
        for (int64_t i = 0; i < frames; ++i) {
            check(left[i], right[i]);
        }
    }

    int64_t count() const { return count_; }

    // "NAME holds 10 frames with NaN or infinite samples, the first at 0.250 s";
    // empty when there were none.
    std::string summary(const std::string& name, int sampleRate) const;

private:
    int64_t position_ = 0;
    int64_t count_ = 0;
    int64_t first_ = 0;
};

}  // namespace render
