// The parameters' info, values and texts, and values set by flush.

#include <cstring>
#include <limits>
#include <string>

#include "event_list.h"
#include "host_checks.h"
#include "test_host.h"

namespace claphost {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using checks::Check;
using checks::Findings;

// One row of expected getInfo results; defaultValue is also what a new instance must report as its
// current value.
struct InfoCase {
    clap::Id id;
    const char* name;
    double defaultValue;
};

// A row's position is the index handed to getInfo. The check below has the count 2 written out in
// its loop and its first expectation, so a new row needs both changed.
const InfoCase kInfos[] = {
    {0, "Soar", 0.0},
    {1, "Un/Wide", 0.5},
};

// Compares each getInfo answer with its row in kInfos, then asks for indexes and ids that do not
// exist and passes null destinations, which must be refused.
void twoAutomatableParameters(Findings& f) {
    Session session;
    Instance instance(session);
    const clap::PluginParams& params = instance.params();
    f.expectEqual(params.count(instance.get()), 2, "count");
    for (uint32_t index = 0; index < 2; ++index) {
        const InfoCase& c = kInfos[index];
        clap::ParamInfo info;
        // The nonzero fill exposes fields that getInfo leaves unset: an unwritten cookie would not
        // be null, nor an unwritten module empty.
        std::memset(&info, 0xA5, sizeof info);
        if (!params.getInfo(instance.get(), index, &info)) {
            f.expect(false, "no info at index " + std::to_string(index));
            // Without an answer the struct holds only the fill, so comparing its fields would add
            // nothing but noise.
            continue;
        }
        const std::string what = c.name;
        f.expectEqual(info.id, c.id, what + " id");
        f.expectEqual(info.flags, clap::kParamIsAutomatable, what + " flags");
        f.expect(info.cookie == nullptr, what + " cookie");
        // strnlen keeps the read inside the array even when no NUL was written.
        f.expectEqual(std::string(info.name, strnlen(info.name, sizeof info.name)), c.name, what + " name");
        f.expectEqual(std::string(info.module, strnlen(info.module, sizeof info.module)), "", what + " module");
        f.expect(info.minValue == 0.0 && info.maxValue == 1.0, what + " range 0..1");
        f.expect(info.defaultValue == c.defaultValue, what + " default");
        f.expect(instance.value(c.id) == c.defaultValue, what + " value is the default");
    }
    clap::ParamInfo info;
    // The first index past the end, one well past it, and the largest uint32_t, which would pass
    // for -1 if it were compared as signed.
    for (uint32_t index : {2u, 100u, 0xFFFFFFFFu}) {
        f.expect(!params.getInfo(instance.get(), index, &info), "no info at " + std::to_string(index));
    }
    f.expect(!params.getInfo(instance.get(), 0, nullptr), "info into null");
    // 7.0 lies outside 0..1, so a refused call that stored a parameter value anyway would be
    // noticed.
    double v = 7.0;
    for (clap::Id id : {2u, 0xFFFFFFFFu}) {
        f.expect(!params.getValue(instance.get(), id, &v) && v == 7.0, "no value for id " + std::to_string(id));
    }
    f.expect(!params.getValue(instance.get(), 0, nullptr), "value into null");
}

// A canary buffer: the text, its NUL, and not one byte more.
std::string textOf(const Instance& instance, clap::Id id, double value, uint32_t capacity, bool& ok,
                   bool& overran) {
    // Must stay larger than every capacity passed in. The largest is 256, which leaves 44 canary
    // bytes behind it.
    char buffer[300];
    std::memset(buffer, '#', sizeof buffer);
    ok = instance.params().valueToText(instance.get(), id, value, buffer, capacity);
    overran = false;
    // Everything from capacity on must still hold the fill.
    for (std::size_t i = capacity; i < sizeof buffer; ++i) overran = overran || buffer[i] != '#';
    const std::size_t length = strnlen(buffer, capacity);
    // strnlen answers capacity when it finds no NUL, so a call that reports success without
    // terminating its text counts as an overrun too.
    overran = overran || (ok && length == capacity);
    return std::string(buffer, length);
}

// The VST 2.4 display of the value the engine would hold: a float, limited
// to 0..1, none for a NaN.
struct ShownCase {
    double value;
    const char* text;  // null: no text
};

// 0.7 becomes the float 0.69999998..., whose digits are cut after the sixth decimal, giving
// 0.699999 where rounding would give 0.700000. 1e300 is beyond the float range and must still end
// at 1, and -0.0 must show no minus sign.
const ShownCase kShown[] = {
    {0.0, "0.000000"},   {0.5, "0.500000"},        {0.7, "0.699999"},   {0.25, "0.250000"},
    {1.0, "1.000000"},   {1.5, "1.000000"},        {-0.25, "0.000000"}, {-0.0, "0.000000"},
    {1e30, "1.000000"},  {1e300, "1.000000"},      {kInf, "1.000000"},  {-kInf, "0.000000"},
    {kNaN, nullptr},     {-kNaN, nullptr},
};

// Runs the kShown table for both parameters, then narrows the buffer step by step down to capacity
// 0 and null.
void valueToTextIsTheDisplayText(Findings& f) {
    Session session;
    Instance instance(session);
    bool ok, overran;
    for (clap::Id id : {0u, 1u}) {
        for (const ShownCase& c : kShown) {
            const std::string what = "id " + std::to_string(id) + " text of " + std::to_string(c.value);
            const std::string shown = textOf(instance, id, c.value, 256, ok, overran);
            f.expect(ok == (c.text != nullptr) && !overran, what);
            if (c.text) {
                f.expectEqual(shown, c.text, what);
            } else {
                // textOf returns what stands before the first NUL, so an untouched buffer comes
                // back as 256 fill characters.
                f.expect(shown.find_first_not_of('#') == std::string::npos, what + ": written");
            }
        }
    }
    // A buffer too small for the text takes what fits, and its NUL.
    for (uint32_t capacity : {1u, 2u, 5u, 8u, 9u}) {
        const std::string shown = textOf(instance, 0, 0.25, capacity, ok, overran);
        f.expect(ok && !overran, "capacity " + std::to_string(capacity));
        // The text has 8 characters, so 9 is the smallest capacity that holds it whole. Capacity 5
        // leaves "0.25" and capacity 1 only the NUL.
        f.expectEqual(shown, std::string("0.250000").substr(0, capacity - 1), "capacity " + std::to_string(capacity));
    }
    // With capacity 0 there is no room even for a NUL, so the call must fail and leave the first
    // byte alone.
    char untouched[4] = {'#', '#', '#', '#'};
    f.expect(!instance.params().valueToText(instance.get(), 0, 0.5, untouched, 0) && untouched[0] == '#',
             "capacity 0");
    f.expect(!instance.params().valueToText(instance.get(), 0, 0.5, nullptr, 16), "null buffer");
    textOf(instance, 2, 0.5, 256, ok, overran);
    f.expect(!ok, "no text for id 2");
}

struct ParseCase {
    const char* text;
    bool ok;
    float value;
};

// Finite numbers outside the range are limited, as -0.25 to 0 and 1e30 to 1, while "inf" and "nan"
// are refused. Trailing spaces are accepted, a leading space is not. The value of a refused row is
// not used.
const ParseCase kParses[] = {
    {"0.500000", true, 0.5f},  {"0.699999", true, 0.699999f}, {"1.000000", true, 1.0f},
    {"0.25", true, 0.25f},     {"-0.25000", true, 0.0f},      {"1.00e+30", true, 1.0f},
    {"0.3  ", true, 0.3f},     {"+0.75", true, 0.75f},        {".5", true, 0.5f},
    {"", false, 0},            {"abc", false, 0},             {"nan", false, 0},
    {"inf", false, 0},         {"0.5x", false, 0},            {" 0.5", false, 0},
    {"0,5", false, 0},
};

// Parses the kParses table, then sends values through valueToText and back, and ends with a bad id
// and null arguments.
void textToValueReadsTheDisplayBack(Findings& f) {
    Session session;
    Instance instance(session);
    const clap::PluginParams& params = instance.params();
    for (const ParseCase& c : kParses) {
        // No accepted text can give -9.0, so finding it afterwards shows that a refused text wrote
        // nothing.
        double value = -9.0;
        const bool ok = params.textToValue(instance.get(), 1, c.text, &value);
        f.expect(ok == c.ok, std::string("\"") + c.text + "\" read " + (ok ? "as a value" : "as no value"));
        // The result must be the float widened to double: "0.3" has to give 0.3f, which differs
        // from the double 0.3.
        f.expect(ok ? value == static_cast<double>(c.value) : value == -9.0, std::string("\"") + c.text + "\" value");
    }
    // A value the digits hold exactly reads back as itself. (Others do not:
    // the text truncates, so 0.7 shows "0.699999", which reads just below.)
    bool ok, overran;
    // Each of these is exact both as a float and in six decimals, so == is the right comparison.
    for (double v : {0.0, 0.125, 0.25, 0.5, 0.75, 1.0}) {
        const std::string shown = textOf(instance, 0, v, 64, ok, overran);
        double back = -1.0;
        f.expect(params.textToValue(instance.get(), 0, shown.c_str(), &back) && back == v, "reads back " + shown);
    }
    double value = 0.0;
    f.expect(!params.textToValue(instance.get(), 2, "0.5", &value), "id 2");
    f.expect(!params.textToValue(instance.get(), 0, nullptr, &value), "null text");
    f.expect(!params.textToValue(instance.get(), 0, "0.5", nullptr), "into null");
}

// Outside processing, flush applies the value events, the last one for a
// parameter winning, and ignores what is not a value event for its ids.
void flushAppliesValueEvents(Findings& f) {
    Session session;
    Instance instance(session);
    RefusingOutput out;
    // This event and the modulation below aim at parameter 1 with values other than its default
    // 0.5, so applying either would fail the Un/Wide expectation.
    clap::EventParamValue otherSpace = paramValue(0, 1, 0.9);
    otherSpace.header.spaceId = 1;
    clap::EventParamValue modulation = paramValue(0, 1, 0.8);
    modulation.header.type = clap::kEventParamMod;
    EventList events;
    events.add(paramValue(0, 0, 0.3))
        .add(paramValue(5, 0, 0.6))
        .add(paramValue(0, 7, 0.1))
        .add(otherSpace)
        .add(modulation)
        .addMissing();
    instance.params().flush(instance.get(), events.list(), &out.record);
    // 0.6f widened is about 0.60000002, not the double 0.6, so the cast is needed for the
    // comparison to hold.
    f.expect(instance.value(0) == static_cast<double>(0.6f), "Soar takes the last event's value");
    f.expect(instance.value(1) == 0.5, "Un/Wide keeps its default");
    instance.params().flush(instance.get(), nullptr, &out.record);  // no list: nothing to do
    f.expect(instance.value(0) == static_cast<double>(0.6f), "a flush without events changes nothing");
}

}  // namespace

// A check in this file runs only if it is listed here; main joins this list to those of the other
// subjects.
std::vector<Check> parameterChecks() {
    return {
        {"two_automatable_parameters", twoAutomatableParameters},
        {"value_to_text_is_the_display_text", valueToTextIsTheDisplayText},
        {"text_to_value_reads_the_display_back", textToValueReadsTheDisplayBack},
        {"flush_applies_value_events", flushAppliesValueEvents},
    };
}

}  // namespace claphost
