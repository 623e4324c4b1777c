// The state chunk: 8 bytes, soar then unWide, limited to 0..1 on restore.

#include <cstring>
#include <string>
#include <vector>

#include "guarded_chunk.h"
#include "host_cases.h"
#include "host_checks.h"
#include "host_requests.h"
#include "plugin_host.h"

namespace testhost {

namespace {

using checks::Check;
using checks::Findings;

// Lets the string form of expectEqual compare chunk bytes and print them escaped. Built from a
// range, the string keeps zero bytes, where a C string would end at the first.
std::string asText(const std::vector<unsigned char>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

void afterConstructionHoldsTheDefaults(Findings& f) {
    Effect effect;
    // Two little-endian floats: 00 00 00 00 is soar at 0.0, and 00 00 00 3F is unWide at 0.5.
    const std::vector<unsigned char> defaults = {0, 0, 0, 0, 0, 0, 0, 0x3F};
    f.expectEqual(asText(saveChunk(effect)), asText(defaults), "bank chunk");
    f.expectEqual(asText(saveChunk(effect, 1)), asText(defaults), "program chunk");
}

// Both values lie inside 0..1, so the limit on restore must leave them alone and they can be
// compared exactly. Saving again also shows that the second instance writes the same bytes as the
// first.
void roundTripsIntoAFreshInstance(Findings& f) {
    Effect first;
    first->setParameter(first.record(), 0, 0.3f);
    first->setParameter(first.record(), 1, 0.7f);
    const auto saved = saveChunk(first);
    Effect second;
    restore(second, saved);
    f.expectEqualFloat(parameter(second, 0), 0.3f, "Soar");
    f.expectEqualFloat(parameter(second, 1), 0.7f, "Un/Wide");
    f.expectEqual(asText(saveChunk(second)), asText(saved), "saved again");
}

void valuesOutsideTheRangeComeBackLimited(Findings& f) {
    Effect first;
    // setParameter stores 1.5 as it is, so the value has to be brought down to 1.0 on its way
    // through the chunk.
    first->setParameter(first.record(), 0, 1.5f);
    Effect second;
    restore(second, saveChunk(first));
    f.expectEqualFloat(parameter(second, 0), 1.0f, "Soar");
}

void staysValidUntilTheNextRequest(Findings& f) {
    Effect effect;
    void* data = nullptr;
    effect.dispatch(effGetChunk, 0, 0, &data);
    effect->setParameter(effect.record(), 0, 0.25f);
    void* again = nullptr;
    effect.dispatch(effGetChunk, 0, 0, &again);
    // The second answer must carry the Soar set between the two requests; 0.5 is the default of
    // Un/Wide, which was not touched.
    f.expect(again && std::memcmp(again, chunkOf(0.25f, 0.5f).data(), 8) == 0, "the new values");
}

// Sizes 0 to 8 cover each way to cut two four-byte floats. With 6 bytes, Soar is whole and becomes
// 0.25, while Un/Wide lacks two of its bytes and keeps its default 0.5. Each size gets a fresh
// Effect, so values restored by one size cannot pass for the result of the next.
void shortChunksRestoreOnlyWholeValuesAndReadNothingBeyond(Findings& f) {
    const auto full = chunkOf(0.25f, 0.75f);
    GuardedChunk guard;
    for (size_t size = 0; size <= 8; ++size) {
        Effect effect;
        std::vector<unsigned char> bytes(full.begin(), full.begin() + size);
        const std::string what = std::to_string(size) + " bytes: ";
        f.expectEqual(effect.dispatch(effSetChunk, 0, static_cast<intptr_t>(size), guard.place(bytes)),
                      0, what + "answer");
        f.expectEqualFloat(parameter(effect, 0), size >= 4 ? 0.25f : 0.0f, what + "Soar");
        f.expectEqualFloat(parameter(effect, 1), size >= 8 ? 0.75f : 0.5f, what + "Un/Wide");
    }
    Effect effect;
    f.expectEqual(effect.dispatch(effSetChunk, 0, 0, nullptr), 0, "no chunk");
    // full holds 0.25 and 0.75, so a size of -8 taken for a large unsigned one would show below as
    // values other than the defaults.
    f.expectEqual(effect.dispatch(effSetChunk, 0, -8, guard.place(full)), 0, "negative size");
    f.expectEqualFloat(parameter(effect, 0), 0.0f, "Soar after both");
    f.expectEqualFloat(parameter(effect, 1), 0.5f, "Un/Wide after both");
}

}  // namespace

std::vector<Check> chunkChecks() {
    std::vector<Check> list = {
        {"chunk/after_construction_holds_the_defaults", afterConstructionHoldsTheDefaults},
        {"chunk/round_trips_into_a_fresh_instance", roundTripsIntoAFreshInstance},
        {"chunk/values_outside_the_range_come_back_limited", valuesOutsideTheRangeComeBackLimited},
        {"chunk/stays_valid_until_the_next_request", staysValidUntilTheNextRequest},
        {"chunk/short_chunks_restore_only_whole_values_and_read_nothing_beyond",
         shortChunksRestoreOnlyWholeValuesAndReadNothingBeyond},
    };
    for (size_t i = 0; i < sizeof kRestores / sizeof kRestores[0]; ++i) {
        // Copied, and captured by value, so the check holds its own row when it runs after this
        // loop.
        const Restore r = kRestores[i];
        list.push_back({"chunk/restore_limits_to_the_normal_range/" + std::to_string(i),
                        [r](Findings& f) {
                            Effect effect;
                            // One instance takes the chunk first as a bank and then as a program,
                            // so the second pass starts from the values the first one left.
                            for (int32_t isPreset : {0, 1}) {
                                const std::string what = isPreset ? "program: " : "bank: ";
                                f.expectEqual(restore(effect, chunkOf(r.soar, r.unWide), isPreset),
                                              0, what + "answer");
                                f.expectEqualFloat(parameter(effect, 0), r.wantSoar, what + "Soar");
                                f.expectEqualFloat(parameter(effect, 1), r.wantUnWide,
                                                   what + "Un/Wide");
                            }
                        }});
    }
    return list;
}

}  // namespace testhost
