// The state through the host's stream: the same 8 bytes as the VST 2.4
// chunk (the two values as little-endian floats), the mended rules for what
// comes back, states cut short, and streams that deliver little at a time or
// fail.

#include <cstring>
#include <limits>

#include "host_checks.h"
#include "tests/hosts/vst3/memory_stream.h"

namespace vst3checks {

using checks::Check;
using checks::Findings;
using namespace vst3;

namespace {

// Lays the values end to end, four bytes each, which is the layout of the state. floats({0.25f,
// 0.75f}) gives the eight bytes 00 00 80 3E 00 00 40 3F.
std::vector<unsigned char> floats(std::initializer_list<float> values) {
    // x86 and ARM are both little-endian, as the state is.
    std::vector<unsigned char> bytes(4 * values.size());
    size_t at = 0;
    // The value with index i lands at byte 4 * i, since the index moves on after use. Copying the
    // bytes keeps the exact bit pattern, which lets NaN and the infinities through unchanged.
    for (float v : values) std::memcpy(&bytes[at++ * 4], &v, 4);
    return bytes;
}

// Compares with no tolerance, so the expected numbers must be exactly what the effect holds. A
// value that passed through the state is a float widened to double: 0.3 would not match there, but
// static_cast<double>(0.3f) does. A NaN in the effect fails too, as it equals nothing.
void expectValues(Findings& f, IEditController& e, double soar, double unWide, const std::string& after) {
    f.expect(e.getParamNormalized(0) == soar, "Soar after " + after + ": " + std::to_string(e.getParamNormalized(0)));
    f.expect(e.getParamNormalized(1) == unWide, "Un/Wide after " + after + ": " + std::to_string(e.getParamNormalized(1)));
}

// An instance whose values start from 0.125 and 0.625, which the cases'
// expected values assume.
bool openAtStartingValues(vst3host::PluginInstance& instance, Findings& f) {
    if (!openQuellane(instance, f)) return false;
    // Both numbers are exact in binary. They also differ from the 0.25 and 0.75 that most cases
    // send and from the 0.0 and 0.5 of a new instance, so a value left alone can be told from one
    // restored and from one reset to its default.
    instance.controller->setParamNormalized(0, 0.125);
    instance.controller->setParamNormalized(1, 0.625);
    return true;
}

}  // namespace

// Builds the table of checks on saving and restoring. They set and read values through the
// controller, while the bytes travel through the component or setComponentState, so they rely on
// both sides sharing the same two values. Each case opens a new instance, so what one case
// restored cannot hide a failure in the next. The parts build on each other: a plain round trip,
// then odd values, short states, and streams that misbehave.
std::vector<Check> stateChecks() {
    return {
        {"state_round_trip",
         [](Findings& f) {
             // Here loaded is the instance that receives the state; the name hides the function
             // loaded() that gives the module.
             vst3host::PluginInstance saved, loaded;
             if (!openQuellane(saved, f) || !openQuellane(loaded, f)) return;
             saved.controller->setParamNormalized(0, 0.3);
             saved.controller->setParamNormalized(1, 0.8);
             vst3host::MemoryStream stream;
             f.expectEqual(saved.component->getState(&stream), kResultOk, "getState");
             // The whole vectors are compared, so this also fixes the length at eight bytes:
             // anything written after the two values fails.
             f.expect(stream.bytes == floats({0.3f, 0.8f}), "the state is not the two values as little-endian floats");
             // Writing left the stream at its end. Without going back to the start, setState would
             // find no bytes and answer kResultFalse, as the case of 0 bytes in state_cut_short
             // does.
             stream.rewind();
             f.expectEqual(loaded.component->setState(&stream), kResultOk, "setState");
             // The doubles 0.3 and 0.8 were set but the state carries floats, so the restored
             // values are those floats widened: 0.3f comes back as about 0.300000012.
             expectValues(f, *loaded.controller, static_cast<double>(0.3f), static_cast<double>(0.8f), "setState");
             // What hosts do next: the same bytes to the controller.
             vst3host::MemoryStream again(floats({0.25f, 0.75f}));
             // These bytes differ from the ones setState has just restored. With the same values,
             // a setComponentState that did nothing would pass unnoticed.
             f.expectEqual(loaded.controller->setComponentState(&again), kResultOk, "setComponentState");
             expectValues(f, *loaded.controller, 0.25, 0.75, "setComponentState");
             // The controller's own state is empty.
             vst3host::MemoryStream own;
             f.expectEqual(loaded.controller->getState(&own), kResultOk, "the controller's getState");
             f.expect(own.bytes.empty(), "the controller wrote a state of its own");
             // An empty stream is a complete state for this call and answers kResultOk, unlike the
             // component's setState, for which 0 bytes is a state cut short. The two must not be
             // merged into one reader.
             f.expectEqual(loaded.controller->setState(&own), kResultOk, "the controller's setState");
             expectValues(f, *loaded.controller, 0.25, 0.75, "the controller's own setState");
             // The streams are local objects, so the effect may not keep a reference past the
             // call. A count of 1 is the check's own hold.
             for (FUnknown* counted : {static_cast<FUnknown*>(&stream), static_cast<FUnknown*>(&again)}) {
                 f.expectEqual(static_cast<vst3host::MemoryStream*>(static_cast<IBStream*>(counted))->count(), 1,
                               "a stream's count after the call");
             }
         }},
        {"state_mended_cases",
         [](Findings& f) {
             const float nan = std::numeric_limits<float>::quiet_NaN();
             const float inf = std::numeric_limits<float>::infinity();
             struct Case {
                 const char* name;
                 std::vector<unsigned char> bytes;
                 double soar, unWide;  // starting from 0.125 and 0.625
             };
             // Each value is mended by itself. A NaN leaves its own parameter at the starting
             // value and the other is still restored; numbers out of range are brought to the
             // nearest end, so 1.5 gives 1.0 and negative infinity gives 0.0. Bytes after the
             // first eight are ignored.
             const Case cases[] = {
                 {"both values", floats({0.25f, 0.75f}), 0.25, 0.75},
                 {"a NaN first", floats({nan, 0.75f}), 0.125, 0.75},
                 {"a NaN second", floats({0.25f, nan}), 0.25, 0.625},
                 {"values beyond 0..1", floats({1.5f, -2.0f}), 1.0, 0.0},
                 {"infinities", floats({-inf, inf}), 0.0, 1.0},
                 {"a longer state", floats({0.25f, 0.75f, 0.5f}), 0.25, 0.75},
             };
             for (const Case& c : cases) {
                 vst3host::PluginInstance instance;
                 if (!openAtStartingValues(instance, f)) return;
                 vst3host::MemoryStream stream(c.bytes);
                 // A state that needed mending still counts as loaded: the answer is kResultOk in
                 // every row, and the host is not told of the change.
                 f.expectEqual(instance.component->setState(&stream), kResultOk, std::string("setState, ") + c.name);
                 expectValues(f, *instance.controller, c.soar, c.unWide, c.name);
             }
         }},
        {"state_cut_short",
         [](Findings& f) {
             // 0 to 7 of the state's bytes: each whole value that came is
             // restored, and both calls answer that the state was cut short.
             const std::vector<unsigned char> whole = floats({0.25f, 0.75f});
             struct Case {
                 size_t bytes;
                 double soar, unWide;  // starting from 0.125 and 0.625
             };
             // The number of values restored is the byte count divided by four, rounded down. With
             // 5 bytes the first value is complete and becomes 0.25, while the single byte of the
             // second is dropped and 0.625 stays.
             const Case cases[] = {
                 {0, 0.125, 0.625}, {1, 0.125, 0.625}, {2, 0.125, 0.625}, {3, 0.125, 0.625},
                 {4, 0.25, 0.625},  {5, 0.25, 0.625},  {6, 0.25, 0.625},  {7, 0.25, 0.625},
             };
             struct Call {
                 const char* name;
                 // A plain function pointer is enough because the lambdas below capture nothing;
                 // they get the instance and the stream as arguments.
                 tresult (*call)(vst3host::PluginInstance&, IBStream*);
             };
             const Call calls[] = {
                 {"setState", [](vst3host::PluginInstance& i, IBStream* s) { return i.component->setState(s); }},
                 {"setComponentState",
                  [](vst3host::PluginInstance& i, IBStream* s) { return i.controller->setComponentState(s); }},
             };
             // Both ways in must treat a short state alike, so each runs through all eight
             // lengths, with a new instance for every pair.
             for (const Call& call : calls) {
                 for (const Case& c : cases) {
                     const std::string what = std::string(call.name) + " of " + std::to_string(c.bytes) + " bytes";
                     vst3host::PluginInstance instance;
                     if (!openAtStartingValues(instance, f)) return;
                     vst3host::MemoryStream stream(std::vector<unsigned char>(whole.begin(), whole.begin() + c.bytes));
                     // kResultFalse here does not mean that nothing changed: from 4 bytes on, the
                     // first value has been restored even so. A change that made loading all or
                     // nothing would break these rows.
                     f.expectEqual(call.call(instance, &stream), kResultFalse, what);
                     expectValues(f, *instance.controller, c.soar, c.unWide, what);
                 }
             }
         }},
        {"state_stream_faults",
         [](Findings& f) {
             // In the rows below, perCall is the most bytes the stream moves in one call, with 0
             // for no limit, and failAfter is the number of bytes after which it fails, with -1
             // for a stream that does not.
             struct Case {
                 const char* name;
                 int32_t perCall;
                 int64_t failAfter;
                 tresult answer;
                 double soar, unWide;  // starting from 0.125 and 0.625
             };
             // A read that delivers less than was asked is not the end of the state: at three
             // bytes a call the eight arrive as 3, 3 and 2, and the reader has to keep asking.
             // When the stream fails after six bytes, the first four make a whole value that is
             // kept, and the other two are dropped.
             const Case reads[] = {
                 {"a byte a call", 1, -1, kResultOk, 0.25, 0.75},
                 {"three bytes a call", 3, -1, kResultOk, 0.25, 0.75},
                 {"failing at once", 0, 0, kResultFalse, 0.125, 0.625},
                 {"failing after one value", 0, 4, kResultFalse, 0.25, 0.625},
                 {"failing after six bytes, two a call", 2, 6, kResultFalse, 0.25, 0.625},
             };
             for (const Case& c : reads) {
                 vst3host::PluginInstance instance;
                 if (!openAtStartingValues(instance, f)) return;
                 vst3host::MemoryStream stream(floats({0.25f, 0.75f}));
                 stream.perCall = c.perCall;
                 stream.failAfter = c.failAfter;
                 f.expectEqual(instance.component->setState(&stream), c.answer, std::string("setState, ") + c.name);
                 expectValues(f, *instance.controller, c.soar, c.unWide, c.name);
             }
             // The last two numbers of each row are not used when writing and are there just to
             // fill the structure.
             const Case writes[] = {
                 {"a byte a call", 1, -1, kResultOk, 0, 0},
                 {"failing at once", 0, 0, kResultFalse, 0, 0},
                 {"failing after five bytes", 0, 5, kResultFalse, 0, 0},
             };
             for (const Case& c : writes) {
                 vst3host::PluginInstance instance;
                 // Opened without the starting values, because the bytes compared below are those
                 // of a new instance.
                 if (!openQuellane(instance, f)) return;
                 vst3host::MemoryStream stream;
                 stream.perCall = c.perCall;
                 stream.failAfter = c.failAfter;
                 f.expectEqual(instance.component->getState(&stream), c.answer, std::string("getState, ") + c.name);
                 // A new instance holds 0.0 and 0.5, so changing a parameter's default means
                 // changing this line. The content is compared just for the row that succeeds;
                 // after a failure the stream may hold part of a state, and the answer is all that
                 // counts.
                 if (c.answer == kResultOk) f.expect(stream.bytes == floats({0.0f, 0.5f}), "the state written a byte at a time");
             }
             vst3host::PluginInstance instance;
             if (!openQuellane(instance, f)) return;
             // A missing stream is an argument error, kept apart from the kResultFalse that a
             // short or failing stream gets.
             f.expectEqual(instance.component->setState(nullptr), kInvalidArgument, "setState(null)");
             f.expectEqual(instance.component->getState(nullptr), kInvalidArgument, "getState(null)");
             f.expectEqual(instance.controller->setComponentState(nullptr), kInvalidArgument, "setComponentState(null)");
         }},
    };
}

}  // namespace vst3checks
