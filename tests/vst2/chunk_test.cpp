// The state chunk: 8 bytes, soar then unWide, limited to 0..1 on restore.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tools/vst2-validate/guarded_chunk.h"
#include "host_cases.h"
#include "host_requests.h"
#include "plugin_host.h"
#include "tests/hosts/console/check.h"

// How a case is named: found by argument-dependent lookup.
namespace testhost {
std::string checkName(const Restore& r) {
    return std::to_string(r.soar) + "_" + std::to_string(r.unWide);
}
}  // namespace testhost

namespace {

using testhost::chunkOf;
using testhost::Effect;
using validation::GuardedChunk;
using testhost::parameter;
using testhost::restore;
using testhost::Restore;
using testhost::saveChunk;

CHECK_CASE(Chunk, AfterConstructionHoldsTheDefaults) {
    Effect effect;
    // The first four bytes are 0.0f. The last four, 00 00 00 3F, are 0x3F000000 in little-endian
    // order, which is 0.5f.
    CHECK_EQ(saveChunk(effect), (std::vector<unsigned char>{0, 0, 0, 0, 0, 0, 0, 0x3F}));
    // The index, 1 or 0, must make no difference to the bytes.
    CHECK_EQ(saveChunk(effect, 1), saveChunk(effect, 0));
}

CHECK_EACH(Restores, LimitToTheNormalRange, testhost::kRestores, r) {
    Effect effect;
    // Both values of isPreset go to the same instance and must give the same limited parameters.
    for (int32_t isPreset : {0, 1}) {
        CHECK_EQ(restore(effect, chunkOf(r.soar, r.unWide), isPreset), 0);
        CHECK_EQ(parameter(effect, 0), r.wantSoar);
        CHECK_EQ(parameter(effect, 1), r.wantUnWide);
    }
}

CHECK_CASE(Chunk, RoundTripsIntoAFreshInstance) {
    Effect first;
    // Neither 0.3 nor 0.7 is exact in binary, so the equalities below hold only if the chunk keeps
    // each float unrounded.
    first->setParameter(first.record(), 0, 0.3f);
    first->setParameter(first.record(), 1, 0.7f);
    const auto saved = saveChunk(first);
    Effect second;
    restore(second, saved);
    CHECK_EQ(parameter(second, 0), 0.3f);
    CHECK_EQ(parameter(second, 1), 0.7f);
    CHECK_EQ(saveChunk(second), saved);
}

CHECK_CASE(Chunk, ValuesOutsideTheRangeComeBackLimited) {
    Effect first;
    first->setParameter(first.record(), 0, 1.5f);
    Effect second;
    restore(second, saveChunk(first));
    // Only the end result counts: the test passes whether 1.5 is limited when set, saved or
    // restored.
    CHECK_EQ(parameter(second, 0), 1.0f);
}

CHECK_CASE(Chunk, StaysValidUntilTheNextRequest) {
    Effect effect;
    void* data = nullptr;
    effect.dispatch(effGetChunk, 0, 0, &data);
    effect->setParameter(effect.record(), 0, 0.25f);
    void* again = nullptr;
    effect.dispatch(effGetChunk, 0, 0, &again);
    // Soar has the new 0.25 and Un/Wide its default 0.5, so a change made after one request must
    // appear in the next.
    CHECK_EQ(std::memcmp(again, chunkOf(0.25f, 0.5f).data(), 8), 0);
}

CHECK_CASE(Chunk, ShortChunksRestoreOnlyWholeValuesAndReadNothingBeyond) {
    const auto full = chunkOf(0.25f, 0.75f);
    GuardedChunk guard;
    for (size_t size = 0; size <= 8; ++size) {
        // A fresh instance for each size, so a value that was not restored shows its default and
        // not one left by the size before.
        Effect effect;
        std::vector<unsigned char> bytes(full.begin(), full.begin() + size);
        CHECK_EQ(effect.dispatch(effSetChunk, 0, static_cast<intptr_t>(size), guard.place(bytes)),
                  0);
        // Sizes 4 to 7 restore the first value only: 5 bytes give 0.25 and the default 0.5, while
        // 3 bytes leave both defaults.
        CHECK_EQ(parameter(effect, 0), size >= 4 ? 0.25f : 0.0f) << size;
        CHECK_EQ(parameter(effect, 1), size >= 8 ? 0.75f : 0.5f) << size;
    }
    Effect effect;
    CHECK_EQ(effect.dispatch(effSetChunk, 0, 0, nullptr), 0);
    // Eight good bytes with a negative size: the answer is still 0 and both defaults stay.
    CHECK_EQ(effect.dispatch(effSetChunk, 0, -8, guard.place(full)), 0);
    CHECK_EQ(parameter(effect, 0), 0.0f);
    CHECK_EQ(parameter(effect, 1), 0.5f);
}

// The size is pointer-sized: on a 64-bit host -2^32 + 8 must not narrow to 8
// (on a 32-bit one that value is 8 itself).
CHECK_CASE(Chunk, ANegativeSizeRestoresNothing) {
    // The bytes are a complete chunk, so a size wrongly taken as positive would show as 0.25 or
    // 0.75.
    GuardedChunk guard;
    const std::vector<unsigned char> full = chunkOf(0.25f, 0.75f);
    Effect effect;
    // INTPTR_MIN has no positive counterpart, so code that negates the size would overflow on it.
    std::vector<intptr_t> sizes = {-1, INTPTR_MIN};
    // The shift is done in int64_t because 1 << 32 does not fit a 32-bit int.
    if (sizeof(intptr_t) == 8) sizes.push_back(static_cast<intptr_t>(-(int64_t{1} << 32) + 8));
    for (const intptr_t size : sizes) {
        CHECK_EQ(effect.dispatch(effSetChunk, 0, size, guard.place(full)), 0) << size;
        CHECK_EQ(parameter(effect, 0), 0.0f) << size;
        CHECK_EQ(parameter(effect, 1), 0.5f) << size;
    }
}

}  // namespace
