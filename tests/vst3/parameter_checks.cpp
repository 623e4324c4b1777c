// The two parameters as the controller shows them: their info, values,
// display texts and the reading back of what the display writes.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "host_checks.h"

namespace vst3checks {

using checks::Check;
using checks::Findings;
using namespace vst3;

namespace {

// Turns a refusal into a text of its own, so that callers can compare one string whether or not
// the call succeeded. The buffer is filled first so that a text written without its terminating 0
// shows up as trailing question marks.
std::string display(IEditController& e, ParamID id, ParamValue value) {
    String128 text;
    std::memset(text, 0x55, sizeof text);
    if (e.getParamStringByValue(id, value, text) != kResultOk) return "(refused)";
    return narrow(text, 128);
}

// Widens byte by byte, which is right for ASCII only; a text with other characters has to be
// written as a u"" literal, as the accented one below is. The result is a terminated, writable
// string.
std::u16string utf16(const char* text) { return std::u16string(text, text + std::strlen(text)); }

}  // namespace

// Each check opens an instance of its own, so values set in one cannot reach another. The check of
// the defaults relies on this, since it reads the values before any change.
std::vector<Check> parameterChecks() {
    return {
        {"parameter_info",
         [](Findings& f) {
             vst3host::PluginInstance instance;
             if (!openQuellane(instance, f)) return;
             IEditController& e = *instance.controller;
             f.expectEqual(e.getParameterCount(), 2, "getParameterCount");
             struct Case {
                 const char* title;
                 double defaultValue;
             };
             // The position in this table is the parameter's index and also its ID, as the loop
             // compares info.id with index. Both defaults are exact in binary, so they can be
             // compared with == even if the value passes through a float.
             const Case cases[] = {{"Soar", 0.0}, {"Un/Wide", 0.5}};
             for (int32_t index = 0; index < 2; ++index) {
                 ParameterInfo info;
                 std::memset(&info, 0x55, sizeof info);
                 f.expectEqual(e.getParameterInfo(index, &info), kResultOk, "getParameterInfo");
                 f.expectEqual(info.id, index, "id");
                 f.expectEqual(narrow(info.title, 128), cases[index].title, "title");
                 f.expectEqual(narrow(info.shortTitle, 128), cases[index].title, "shortTitle");
                 f.expectEqual(narrow(info.units, 128), "", "units");
                 f.expectEqual(info.stepCount, 0, "stepCount");
                 f.expect(info.defaultNormalizedValue == cases[index].defaultValue, "defaultNormalizedValue");
                 f.expectEqual(info.unitId, 0, "unitId");
                 // The whole flags word is compared, so any further flag set beside kCanAutomate
                 // fails the check too.
                 f.expectEqual(info.flags, ParameterInfo::kCanAutomate, "flags");
                 f.expect(e.getParamNormalized(info.id) == cases[index].defaultValue, "the value before any change");
             }
             ParameterInfo info;
             // With two parameters, 2 is the first index past the end; the others are a negative
             // index and the largest int32_t.
             for (int32_t index : {2, -1, 0x7FFFFFFF}) {
                 f.expectEqual(e.getParameterInfo(index, &info), kInvalidArgument, "getParameterInfo out of range");
             }
             f.expectEqual(e.getParameterInfo(0, nullptr), kInvalidArgument, "getParameterInfo(null)");
         }},
        {"parameter_values",
         [](Findings& f) {
             vst3host::PluginInstance instance;
             if (!openQuellane(instance, f)) return;
             IEditController& e = *instance.controller;
             struct Case {
                 ParamValue set;
                 tresult answer;
                 ParamValue got;  // what the engine holds, as a float
             };
             const double nan = std::numeric_limits<double>::quiet_NaN();
             // The rows run in order on one instance, and the last depends on the one before it:
             // -0.5 is limited to 0.0, so 0.0 is what must remain after the NaN is refused. The
             // float casts are needed because 0.3 stored as a float reads back as about
             // 0.300000012, which is not equal to the double 0.3.
             const Case cases[] = {
                 {0.3, kResultOk, static_cast<double>(0.3f)},
                 {1.0, kResultOk, 1.0},
                 {0.0, kResultOk, 0.0},
                 {0.7, kResultOk, static_cast<double>(0.7f)},
                 {1.5, kResultOk, 1.0},   // limited to 0..1
                 {-0.5, kResultOk, 0.0},
                 {nan, kInvalidArgument, 0.0},  // and the value stays
             };
             for (ParamID id : {0u, 1u}) {
                 for (const Case& c : cases) {
                     f.expectEqual(e.setParamNormalized(id, c.set), c.answer, "setParamNormalized");
                     f.expect(e.getParamNormalized(id) == c.got,
                              "getParamNormalized after " + std::to_string(c.set) + ": " +
                                  std::to_string(e.getParamNormalized(id)));
                 }
                 // The plain range is the normalised range, so both conversions must hand back the
                 // very same double.
                 for (ParamValue v : {0.0, 0.25, 0.5, 1.0}) {
                     f.expect(e.normalizedParamToPlain(id, v) == v && e.plainParamToNormalized(id, v) == v,
                              "plain and normalised values differ");
                 }
             }
             // IDs 0 and 1 are the only ones. Setting another can be refused with a result code,
             // but getParamNormalized returns just a value, so an unknown ID is expected to read
             // as 0.0.
             f.expectEqual(e.setParamNormalized(2, 0.5), kInvalidArgument, "setParamNormalized of id 2");
             f.expectEqual(e.setParamNormalized(kNoParamId, 0.5), kInvalidArgument, "setParamNormalized of kNoParamId");
             f.expect(e.getParamNormalized(2) == 0.0, "getParamNormalized of id 2");
         }},
        {"parameter_texts",
         [](Findings& f) {
             vst3host::PluginInstance instance;
             if (!openQuellane(instance, f)) return;
             IEditController& e = *instance.controller;
             struct Case {
                 ParamValue value;
                 const char* text;
             };
             // The VST 2.4 display: seven digits, truncated.
             const Case cases[] = {{0.0, "0.000000"}, {0.5, "0.500000"}, {1.0, "1.000000"},
                                   {0.7, "0.699999"}, {0.25, "0.250000"}, {0.123456789, "0.123456"},
                                   {1.5, "1.000000"}, {-1.0, "0.000000"}};
             for (ParamID id : {0u, 1u}) {
                 for (const Case& c : cases) {
                     f.expectEqual(display(e, id, c.value), c.text, "display of " + std::to_string(c.value));
                     // The text reads back as the value shown; its digits are
                     // truncated, so to within the last one.
                     std::u16string text = utf16(c.text);
                     // Starts outside 0..1, so a call that reports success without storing a value
                     // fails the comparison below.
                     ParamValue back = -1.0;
                     // The text shows the limited value, so the comparison has to use it as well:
                     // for 1.5 the value to read back is 1.0.
                     const double shown = std::min(1.0, std::max(0.0, c.value));
                     f.expectEqual(e.getParamValueByString(id, &text[0], &back), kResultOk,
                                   std::string("reading back ") + c.text);
                     // Cutting after six decimals loses up to 1e-6: 0.7 comes back from 0.699999.
                     // The extra half unit leaves room for float rounding on top of that.
                     f.expect(std::fabs(back - shown) <= 1.5e-6, std::string("the value read back from ") + c.text);
                 }
             }
             struct Parse {
                 const char* text;
                 tresult answer;
                 ParamValue value;
             };
             // Trailing spaces are accepted and numbers beyond the range are limited, so 2.5 gives
             // 1.0 and -3 gives 0.0. A stray character refuses the whole text rather than keeping
             // the number before it. The -1.0 in the refused rows is the value set before the
             // call, which must stay untouched.
             const Parse parses[] = {{"0.25  ", kResultOk, 0.25}, {"1", kResultOk, 1.0},
                                     {"2.5", kResultOk, 1.0},     {"-3", kResultOk, 0.0},
                                     {"", kResultFalse, -1.0},    {"wide", kResultFalse, -1.0},
                                     {"0.5x", kResultFalse, -1.0}};
             for (const Parse& p : parses) {
                 std::u16string text = utf16(p.text);
                 ParamValue value = -1.0;
                 f.expectEqual(e.getParamValueByString(0, &text[0], &value), p.answer, std::string("parsing \"") + p.text + "\"");
                 f.expect(value == p.value, std::string("the value parsed from \"") + p.text + "\"");
             }
             // The accented letter is a single unit, 0xE9. Ignoring it would leave a valid 0.5, so
             // the parser must refuse the text instead of dropping what it cannot represent.
             std::u16string accented = u"0.5\u00e9";
             ParamValue value = -1.0;
             f.expectEqual(e.getParamValueByString(0, &accented[0], &value), kResultFalse, "parsing a non-ASCII text");
             // The text is one that parses for ID 0, so the refusal that follows can only come
             // from the ID.
             std::u16string half = u"0.5";
             f.expectEqual(e.getParamValueByString(2, &half[0], &value), kResultFalse, "parsing for id 2");
             f.expectEqual(e.getParamValueByString(0, nullptr, &value), kResultFalse, "parsing null");
             f.expectEqual(display(e, 2, 0.5), "(refused)", "display of id 2");
             String128 text;
             // Null is answered differently in the two directions: kInvalidArgument when there is
             // nowhere to write the display, but kResultFalse above when there is no text to
             // parse.
             f.expectEqual(e.getParamStringByValue(0, 0.5, nullptr), kInvalidArgument, "display into null");
             f.expectEqual(e.getParamStringByValue(0, std::numeric_limits<double>::quiet_NaN(), text), kInvalidArgument,
                           "display of a NaN");
         }},
    };
}

}  // namespace vst3checks
