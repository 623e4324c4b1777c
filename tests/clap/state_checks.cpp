// The state through the host's streams: the VST 2.4 chunk's eight bytes,
// whatever pace the stream keeps, and the short-chunk rules when it ends or
// fails early.

#include <cstring>
#include <limits>
#include <string>

#include "event_list.h"
#include "host_checks.h"
#include "streams.h"
#include "test_host.h"

namespace claphost {

namespace {

using checks::Check;
using checks::Findings;

// Reaches the parameters by events through flush, which works here on an instance that was never
// activated. The second argument is the id that value() later reads: 0 for soar, 1 for unWide.
void setValues(const Instance& instance, double soar, double unWide) {
    EventList events;
    events.add(paramValue(0, 0, soar)).add(paramValue(0, 1, unWide));
    RefusingOutput out;
    instance.params().flush(instance.get(), events.list(), &out.record);
}

// A limit of 3 bytes cannot carry a four-byte float in one call, so the save has to go on from the
// middle of a value. Each pass gets an empty stream, since bytes accumulate in it.
void savesTheChunksBytes(Findings& f) {
    Session session;
    Instance instance(session);
    for (uint64_t perCall : {UINT64_MAX, uint64_t{1}, uint64_t{3}}) {
        OutputStream out(StreamHabits{perCall});
        f.expect(instance.state().save(instance.get(), out.stream()), "save");
        f.expect(out.bytes == stateOf(0.0f, 0.5f), "the defaults' bytes, " + std::to_string(perCall) + " a call");
    }
    // At one byte a call, eight bytes take exactly eight writes; a ninth would mean the save
    // called again after its last byte.
    OutputStream single(StreamHabits{1});
    instance.state().save(instance.get(), single.stream());
    f.expectEqual(single.calls, 8, "a byte-at-a-time stream is called eight times");
}

// Saved by one instance, loaded into another, a byte at a time both ways.
void roundTripsAByteAtATime(Findings& f) {
    // The session is declared before the instances, so they are destroyed first and deinit comes
    // last.
    Session session;
    Instance source(session);
    setValues(source, 0.3, 0.8);
    OutputStream out(StreamHabits{1});
    f.expect(source.state().save(source.get(), out.stream()), "save");
    Instance target(session);
    InputStream in(out.bytes, StreamHabits{1});
    f.expect(target.state().load(target.get(), in.stream()), "load");
    // The state holds 32-bit floats, so 0.3 comes back as 0.3f widened, about 0.300000012.
    // Comparing with the double 0.3 would fail.
    f.expect(target.value(0) == static_cast<double>(0.3f), "Soar");
    f.expect(target.value(1) == static_cast<double>(0.8f), "Un/Wide");
    f.expectEqual(static_cast<long long>(in.position), 8, "reads the eight bytes and no more");
}

// With two bytes a call and a failure at byte 3, the stream takes 2, then 1, then answers -1:
// three calls. Byte 7 needs five, so a count of ten or more means the save kept retrying after -1.
// Byte 4 fails exactly between the two floats, byte 0 before anything is written.
void saveFailsOnAFailingStream(Findings& f) {
    Session session;
    Instance instance(session);
    for (uint64_t failAt : {0u, 3u, 4u, 7u}) {
        OutputStream out(StreamHabits{2, failAt});
        f.expect(!instance.state().save(instance.get(), out.stream()), "fails at byte " + std::to_string(failAt));
        f.expect(out.calls < 10, "gives up at the failure");
    }
}

// What arrives restores whole values only, limited to 0..1, a NaN leaving
// its value; the load succeeds only when all eight bytes came.
struct LoadCase {
    const char* name;
    std::vector<unsigned char> bytes;
    // Filled in the order perCall, failAt, overclaim; what a case leaves out stays unlimited or
    // false.
    StreamHabits habits;
    bool ok;
    float soar, unWide;  // after loading into an instance at 0.2 and 0.6
};

// Works on its own copy. A count above the size would append zeros instead of cutting.
std::vector<unsigned char> firstBytes(std::vector<unsigned char> bytes, std::size_t count) {
    bytes.resize(count);
    return bytes;
}

// Soar is bytes 0 to 3 and Un/Wide bytes 4 to 7. Five bytes therefore restore 0.25 and leave
// Un/Wide at 0.6, while three restore nothing. Failing at six, two bytes a call, delivers 2, 2, 2
// and then -1: the first value is kept and the half-read second one dropped. The overclaiming
// stream does copy the bytes, but its answer exceeds the request, so the load must refuse it and
// change nothing.
std::vector<LoadCase> loadCases() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<unsigned char> longer = stateOf(0.1f, 0.9f);
    // These four bytes make over-reading visible: the position passes 8 if the load asks for more
    // than the state still lacks.
    longer.insert(longer.end(), {1, 2, 3, 4});
    return {
        {"whole", stateOf(0.25f, 0.75f), {}, true, 0.25f, 0.75f},
        {"three a call", stateOf(0.25f, 0.75f), {3}, true, 0.25f, 0.75f},
        {"longer than the state", longer, {5}, true, 0.1f, 0.9f},
        {"limited", stateOf(1.5f, -0.25f), {1}, true, 1.0f, 0.0f},
        {"infinities", stateOf(inf, -inf), {}, true, 1.0f, 0.0f},
        {"NaN", stateOf(nan, 0.9f), {}, true, 0.2f, 0.9f},
        {"ends after five", firstBytes(stateOf(0.25f, 0.75f), 5), {1}, false, 0.25f, 0.6f},
        {"ends after three", firstBytes(stateOf(0.25f, 0.75f), 3), {}, false, 0.2f, 0.6f},
        {"empty", {}, {}, false, 0.2f, 0.6f},
        {"fails at six", stateOf(0.25f, 0.75f), {2, 6}, false, 0.25f, 0.6f},
        {"fails at once", stateOf(0.25f, 0.75f), {1, 0}, false, 0.2f, 0.6f},
        {"claims more than asked", stateOf(0.25f, 0.75f), {UINT64_MAX, UINT64_MAX, true}, false, 0.2f, 0.6f},
    };
}

void loadKeepsToTheShortChunkRules(Findings& f) {
    Session session;
    for (const LoadCase& c : loadCases()) {
        // A new instance for each case, so that a value left by the previous one cannot pass for a
        // restored one.
        Instance instance(session);
        setValues(instance, 0.2, 0.6);
        InputStream in(c.bytes, c.habits);
        const bool ok = instance.state().load(instance.get(), in.stream());
        // The answer and the values are checked apart, because a load that answers false may still
        // have restored Soar.
        f.expect(ok == c.ok, std::string(c.name) + ": load answered " + (ok ? "true" : "false"));
        f.expect(instance.value(0) == static_cast<double>(c.soar), std::string(c.name) + ": Soar " + std::to_string(instance.value(0)));
        f.expect(instance.value(1) == static_cast<double>(c.unWide), std::string(c.name) + ": Un/Wide " + std::to_string(instance.value(1)));
        f.expect(in.position <= 8, std::string(c.name) + ": reads no more than the state");
    }
}

void nullStreamsAreRefused(Findings& f) {
    Session session;
    Instance instance(session);
    f.expect(!instance.state().save(instance.get(), nullptr), "save into null");
    f.expect(!instance.state().load(instance.get(), nullptr), "load from null");
    // Here the record exists but its function pointer is null, so checking the stream pointer
    // alone is not enough.
    const clap::OutputStream noWrite{nullptr, nullptr};
    const clap::InputStream noRead{nullptr, nullptr};
    f.expect(!instance.state().save(instance.get(), &noWrite), "save without a write function");
    f.expect(!instance.state().load(instance.get(), &noRead), "load without a read function");
    // The defaults 0.0 and 0.5 are exact in a float, so they compare without a cast.
    f.expect(instance.value(0) == 0.0 && instance.value(1) == 0.5, "values unchanged");
}

}  // namespace

// Each check opens its own Session, so none depends on another's state, but setEntry must have
// been given the library's entry before they run.
std::vector<Check> stateChecks() {
    return {
        {"state_saves_the_chunks_bytes", savesTheChunksBytes},
        {"state_round_trips_a_byte_at_a_time", roundTripsAByteAtATime},
        {"state_save_fails_on_a_failing_stream", saveFailsOnAFailingStream},
        {"state_load_keeps_to_the_short_chunk_rules", loadKeepsToTheShortChunkRules},
        {"state_null_streams_are_refused", nullStreamsAreRefused},
    };
}

}  // namespace claphost
