// The state chunk: 8 bytes, soar then unWide, limited to 0..1 on restore.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "guarded_chunk.h"
#include "host_cases.h"
#include "host_requests.h"
#include "plugin_host.h"

// How GoogleTest shows a case: found by argument-dependent lookup.
namespace testhost {
void PrintTo(const Restore& r, std::ostream* os) { *os << r.soar << ", " << r.unWide; }
}  // namespace testhost

namespace {

using testhost::chunkOf;
using testhost::Effect;
using testhost::GuardedChunk;
using testhost::parameter;
using testhost::restore;
using testhost::Restore;
using testhost::saveChunk;

TEST(Chunk, AfterConstructionHoldsTheDefaults) {
    Effect effect;
    EXPECT_EQ(saveChunk(effect), (std::vector<unsigned char>{0, 0, 0, 0, 0, 0, 0, 0x3F}));
    EXPECT_EQ(saveChunk(effect, 1), saveChunk(effect, 0));
}

class Restores : public testing::TestWithParam<Restore> {};

TEST_P(Restores, LimitToTheNormalRange) {
    Effect effect;
    const Restore& r = GetParam();
    for (int32_t isPreset : {0, 1}) {
        EXPECT_EQ(restore(effect, chunkOf(r.soar, r.unWide), isPreset), 0);
        EXPECT_EQ(parameter(effect, 0), r.wantSoar);
        EXPECT_EQ(parameter(effect, 1), r.wantUnWide);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, Restores, testing::ValuesIn(testhost::kRestores));

TEST(Chunk, RoundTripsIntoAFreshInstance) {
    Effect first;
    first->setParameter(first.record(), 0, 0.3f);
    first->setParameter(first.record(), 1, 0.7f);
    const auto saved = saveChunk(first);
    Effect second;
    restore(second, saved);
    EXPECT_EQ(parameter(second, 0), 0.3f);
    EXPECT_EQ(parameter(second, 1), 0.7f);
    EXPECT_EQ(saveChunk(second), saved);
}

TEST(Chunk, ValuesOutsideTheRangeComeBackLimited) {
    Effect first;
    first->setParameter(first.record(), 0, 1.5f);
    Effect second;
    restore(second, saveChunk(first));
    EXPECT_EQ(parameter(second, 0), 1.0f);
}

TEST(Chunk, StaysValidUntilTheNextRequest) {
    Effect effect;
    void* data = nullptr;
    effect.dispatch(effGetChunk, 0, 0, &data);
    effect->setParameter(effect.record(), 0, 0.25f);
    void* again = nullptr;
    effect.dispatch(effGetChunk, 0, 0, &again);
    EXPECT_EQ(std::memcmp(again, chunkOf(0.25f, 0.5f).data(), 8), 0);
}

TEST(Chunk, ShortChunksRestoreOnlyWholeValuesAndReadNothingBeyond) {
    const auto full = chunkOf(0.25f, 0.75f);
    GuardedChunk guard;
    for (size_t size = 0; size <= 8; ++size) {
        Effect effect;
        std::vector<unsigned char> bytes(full.begin(), full.begin() + size);
        EXPECT_EQ(effect.dispatch(effSetChunk, 0, static_cast<intptr_t>(size), guard.place(bytes)),
                  0);
        EXPECT_EQ(parameter(effect, 0), size >= 4 ? 0.25f : 0.0f) << size;
        EXPECT_EQ(parameter(effect, 1), size >= 8 ? 0.75f : 0.5f) << size;
    }
    Effect effect;
    EXPECT_EQ(effect.dispatch(effSetChunk, 0, 0, nullptr), 0);
    EXPECT_EQ(effect.dispatch(effSetChunk, 0, -8, guard.place(full)), 0);
    EXPECT_EQ(parameter(effect, 0), 0.0f);
    EXPECT_EQ(parameter(effect, 1), 0.5f);
}

// The size is pointer-sized: on a 64-bit host -2^32 + 8 must not narrow to 8.
TEST(Chunk, ANegativeSizeRestoresNothing) {
    GuardedChunk guard;
    const std::vector<unsigned char> full = chunkOf(0.25f, 0.75f);
    Effect effect;
    const intptr_t sizes[] = {-1, INTPTR_MIN, static_cast<intptr_t>(-(int64_t{1} << 32) + 8)};
    for (const intptr_t size : sizes) {
        EXPECT_EQ(effect.dispatch(effSetChunk, 0, size, guard.place(full)), 0) << size;
        EXPECT_EQ(parameter(effect, 0), 0.0f) << size;
        EXPECT_EQ(parameter(effect, 1), 0.5f) << size;
    }
}

}  // namespace
