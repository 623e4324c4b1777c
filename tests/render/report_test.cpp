// The stereo-image report as its users meet it: the table quellane-render
// prints for files of known signals, the picture read back with cairo, and a
// render that reports on itself without a bit of its output changing.

#include <gtest/gtest.h>

#include <cairo.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <map>
#include <sstream>

#include "built_programs.h"
#include "host/plugin_instance.h"
#include "report/report_picture.h"
#include "report/settings_caption.h"
#include "sound_files.h"
#include "stereo_reference.h"
#include "tool_run.h"

namespace rendertest {
namespace {

constexpr int kRate = 48000;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.14159265358979323846;

// The table on stdout: each row's label and its numbers ("-inf", "inf", and
// "-" for no value, read as NaN), as many as there are headings.
std::map<std::string, std::vector<double>> parseTable(const std::string& out) {
    std::istringstream lines(out);
    std::string line;
    std::getline(lines, line);
    std::istringstream headingWords(line);
    size_t columns = 0;
    for (std::string word; headingWords >> word;) {
        ++columns;
    }
    std::map<std::string, std::vector<double>> rows;
    while (std::getline(lines, line)) {
        std::vector<std::string> words;
        std::istringstream wordsOfLine(line);
        for (std::string word; wordsOfLine >> word;) {
            words.push_back(word);
        }
        if (words.size() <= columns) {
            ADD_FAILURE() << "not a row of the table: " << line;
            continue;
        }
        std::string label;
        for (size_t i = 0; i + columns < words.size(); ++i) {
            label += (i > 0 ? " " : "") + words[i];
        }
        std::vector<double>& values = rows[label];
        for (size_t i = words.size() - columns; i < words.size(); ++i) {
            values.push_back(words[i] == "-" ? std::nan("") : std::strtod(words[i].c_str(), nullptr));
        }
    }
    return rows;
}

// Two channels of a signal, a function of the frame, as 32-bit floats.
Sound stereo(double seconds, double (*left)(int64_t), double (*right)(int64_t)) {
    Sound sound{kRate, 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT, {}};
    const int64_t frames = std::llround(seconds * kRate);
    for (int64_t i = 0; i < frames; ++i) {
        sound.samples.push_back(static_cast<float>(left(i)));
        sound.samples.push_back(static_cast<float>(right(i)));
    }
    return sound;
}

// Deterministic noise in -0.5..0.5: each seed its own stream, unrelated to the others.
double noise(uint32_t seed, int64_t frame) {
    uint64_t z = (static_cast<uint64_t>(seed) << 40 ^ static_cast<uint64_t>(frame)) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) / 9007199254740992.0 - 0.5;
}
double noiseA(int64_t i) { return noise(1, i); }
double noiseB(int64_t i) { return noise(2, i); }
double minusNoiseA(int64_t i) { return -noise(1, i); }
// Identical channels for a second, then opposite ones.
double turningNoise(int64_t i) { return i < kRate ? noiseA(i) : -noiseA(i); }
double silence(int64_t) { return 0.0; }
double notANumber(int64_t) { return std::nan(""); }
// 1 kHz at -20 dBFS: every 48th frame is its peak, 0.1.
double sine1k(int64_t i) { return 0.1 * std::sin(2 * kPi * 1000.0 * static_cast<double>(i) / kRate); }
double quietSine(int64_t i) { return 1e-4 * sine1k(i); }  // -100 dBFS: below the loudness gate
// 7 s at -20 dBFS, then 7 s at -30: 10 LU apart.
double steppedSine(int64_t i) { return (i < 7 * kRate ? 1.0 : std::sqrt(0.1)) * sine1k(i); }

// The 5 s sine with ten frames of NaN and infinities from 0.25 s on, in one
// channel or both.
Sound sineWithBadFrames() {
    Sound sound = stereo(5, sine1k, sine1k);
    const double nan = std::nan(""), kinds[][2] = {{nan, 0}, {0, kInf}, {-kInf, -kInf}, {nan, nan}};
    for (int k = 0; k < 10; ++k) {
        const size_t frame = kRate / 4 + 37 * k;
        const double* kind = kinds[k % 4];
        for (int c = 0; c < 2; ++c) {
            if (kind[c] != 0) {
                sound.samples[2 * frame + c] = kind[c];
            }
        }
    }
    return sound;
}

// How far a row's printed value may lie from the figure's definition: half
// its last digit, and for loudness a little more, as BS.1770's published
// filter and libebur128's own differ in their last digits.
struct RowRule {
    const char* row;
    double tolerance;
    double ReferenceFigures::*figure;
};
const RowRule kRowRules[] = {
    {"loudness (LUFS)", 0.06, &ReferenceFigures::loudness},
    {"loudness range (LU)", 0.06, &ReferenceFigures::loudnessRange},
    {"correlation", 0.0005, &ReferenceFigures::correlation},
    {"side-to-mid (dB)", 0.005, &ReferenceFigures::sideToMid},
    {"mono fold (dB)", 0.005, &ReferenceFigures::monoFold},
    {"lowest 100 ms correlation", 0.0005, &ReferenceFigures::lowestWindowCorrelation},
    {"100 ms windows below 0 (%)", 0.05, &ReferenceFigures::windowsBelowZero},
};

// A printed value against what it should be: an infinity exactly, no value
// ("-", read as NaN) as no value, else within the tolerance.
void expectShown(double shown, double expected, double tolerance, const std::string& what) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(shown)) << what << " should have no value";
    } else if (std::isinf(expected)) {
        EXPECT_EQ(shown, expected) << what;
    } else {
        EXPECT_NEAR(shown, expected, tolerance * (1 + 1e-9)) << what;
    }
}

struct Expected {
    const char* row;
    double value;
    double tolerance;
};

struct MeasureCase {
    const char* name;
    Sound sound;
    std::vector<Expected> known;  // values known beforehand, which hold the reference to account too
    const char* warning = "";     // the one line on stderr, if any
};

void PrintTo(const MeasureCase& c, std::ostream* os) { *os << c.name; }

class MeasuredFile : public testing::TestWithParam<MeasureCase> {};

TEST_P(MeasuredFile, HasTheFiguresOfTheirDefinitions) {
    const MeasureCase& c = GetParam();
    ScratchFolder folder;
    writeSound(folder.path("in.wav"), c.sound);

    const ToolRun run = runTool(kRenderTool, {"--analyze", folder.path("in.wav")});

    ASSERT_EQ(run.exitCode, 0) << run.err;
    if (*c.warning == '\0') {
        EXPECT_EQ(run.err, "");
    } else {
        EXPECT_EQ(run.err, "quellane-render: warning: " + folder.path("in.wav") + c.warning + "\n");
    }
    const auto rows = parseTable(run.out);
    ASSERT_EQ(rows.size(), 11u) << run.out;
    for (const auto& [label, values] : rows) {
        ASSERT_EQ(values.size(), 1u) << label;
    }
    const auto shown = [&](const std::string& row) { return rows.at(row)[0]; };
    const ReferenceFigures reference = referenceFigures(c.sound);
    const char* const peakRows[] = {"sample peak L (dBFS)", "sample peak R (dBFS)"};
    const char* const truePeakRows[] = {"true peak L (dBTP)", "true peak R (dBTP)"};
    for (int channel = 0; channel < 2; ++channel) {
        expectShown(shown(peakRows[channel]), reference.samplePeak[channel], 0.005, peakRows[channel]);
        // Between the samples the signal reaches at least its samples.
        if (std::isfinite(reference.samplePeak[channel])) {
            EXPECT_GE(shown(truePeakRows[channel]), shown(peakRows[channel]) - 0.01) << run.out;
        } else {
            expectShown(shown(truePeakRows[channel]), reference.samplePeak[channel], 0, truePeakRows[channel]);
        }
    }
    for (const RowRule& rule : kRowRules) {
        expectShown(shown(rule.row), reference.*rule.figure, rule.tolerance, rule.row);
    }
    for (const Expected& e : c.known) {
        expectShown(shown(e.row), e.value, e.tolerance, std::string(e.row) + " (known)");
    }
    if (testing::Test::HasFailure()) {
        std::cout << run.out;
    }
}

Sound monoNoise() {
    Sound sound{kRate, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16, {}};
    for (int64_t i = 0; i < 2 * kRate; ++i) {
        sound.samples.push_back(std::round(noiseA(i) * 32768.0) / 32768.0);
    }
    return sound;
}

const double kNoValue = std::nan("");

const MeasureCase kMeasureCases[] = {
    {"identical_channels", stereo(2, noiseA, noiseA),
     {{"correlation", 1, 0}, {"side-to-mid (dB)", -kInf, 0}, {"mono fold (dB)", 0, 0},
      {"lowest 100 ms correlation", 1, 0}, {"100 ms windows below 0 (%)", 0, 0}}},
    {"opposite_channels", stereo(2, noiseA, minusNoiseA),
     {{"correlation", -1, 0}, {"side-to-mid (dB)", kInf, 0}, {"mono fold (dB)", -kInf, 0},
      {"lowest 100 ms correlation", -1, 0}, {"100 ms windows below 0 (%)", 100, 0}}},
    {"one_silent_channel", stereo(2, noiseA, silence),
     {{"correlation", kNoValue, 0}, {"side-to-mid (dB)", 0, 0}, {"mono fold (dB)", -3.01, 0},
      {"sample peak R (dBFS)", -kInf, 0}, {"true peak R (dBTP)", -kInf, 0},
      {"sample peak L (dBFS)", -6.02, 0.01}, {"lowest 100 ms correlation", kNoValue, 0},
      {"100 ms windows below 0 (%)", kNoValue, 0}}},
    {"unrelated_noise", stereo(2, noiseA, noiseB),
     {{"correlation", 0, 0.02}, {"side-to-mid (dB)", 0, 0.2}, {"mono fold (dB)", -3.01, 0.1}}},
    {"sine_1_khz_at_minus_20_dbfs", stereo(5, sine1k, sine1k),
     {{"sample peak L (dBFS)", -20, 0.005}, {"true peak L (dBTP)", -20, 0.05},
      {"loudness (LUFS)", -20, 0.05}, {"loudness range (LU)", 0, 0.05}}},
    {"sine_of_300_ms_has_no_loudness", stereo(0.3, sine1k, sine1k),
     {{"loudness (LUFS)", kNoValue, 0}, {"loudness range (LU)", kNoValue, 0}, {"correlation", 1, 0}}},
    {"sine_of_2_s_has_no_loudness_range", stereo(2, sine1k, sine1k),
     {{"loudness (LUFS)", -20, 0.05}, {"loudness range (LU)", kNoValue, 0}}},
    {"sine_of_3_s_has_one_range_block", stereo(3, sine1k, sine1k), {{"loudness range (LU)", kNoValue, 0}}},
    {"sine_of_4_s_has_two_range_blocks", stereo(4, sine1k, sine1k), {{"loudness range (LU)", 0, 0.05}}},
    {"sine_below_the_gate_has_no_loudness", stereo(4, quietSine, quietSine),
     {{"sample peak L (dBFS)", -100, 0.005}, {"loudness (LUFS)", kNoValue, 0}, {"loudness range (LU)", kNoValue, 0}}},
    {"steps_10_lu_apart", stereo(14, steppedSine, steppedSine), {{"loudness range (LU)", 10, 0.05}}},
    {"identical_then_opposite", stereo(2, noiseA, turningNoise),
     {{"correlation", 0, 0.01}, {"lowest 100 ms correlation", -1, 0}, {"100 ms windows below 0 (%)", 50, 0}}},
    // The effect hears a mono file in both channels; so is it measured.
    {"mono_file", monoNoise(),
     {{"correlation", 1, 0}, {"side-to-mid (dB)", -kInf, 0}, {"mono fold (dB)", 0, 0}}},
    {"silence", stereo(2, silence, silence),
     {{"sample peak L (dBFS)", -kInf, 0}, {"loudness (LUFS)", kNoValue, 0}, {"loudness range (LU)", kNoValue, 0},
      {"correlation", kNoValue, 0}, {"side-to-mid (dB)", kNoValue, 0}, {"lowest 100 ms correlation", kNoValue, 0}}},
    {"ten_frames_of_nan_and_infinity", sineWithBadFrames(),
     {{"sample peak L (dBFS)", -20, 0.005}, {"loudness (LUFS)", -20, 0.05}, {"correlation", 1, 0},
      {"lowest 100 ms correlation", 1, 0}, {"100 ms windows below 0 (%)", 0, 0}},
     " holds 10 frames with NaN or infinite samples, the first at 0.250 s; measured without them"},
    {"every_frame_left_out", stereo(1, notANumber, silence),
     {{"sample peak R (dBFS)", kNoValue, 0}, {"loudness (LUFS)", kNoValue, 0}, {"correlation", kNoValue, 0},
      {"mono fold (dB)", kNoValue, 0}, {"100 ms windows below 0 (%)", kNoValue, 0}},
     " holds 48000 frames with NaN or infinite samples, the first at 0.000 s; measured without them"},
};

INSTANTIATE_TEST_SUITE_P(Signals, MeasuredFile, testing::ValuesIn(kMeasureCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Left out means absent: but for the windows, which keep their time, the
// file with bad frames reads as the file without them.
TEST(NonFiniteFrames, AreMeasuredAsIfAbsent) {
    ScratchFolder folder;
    const Sound withBad = sineWithBadFrames();
    Sound without = withBad;
    without.samples.clear();
    for (size_t i = 0; i < withBad.samples.size(); i += 2) {
        if (std::isfinite(withBad.samples[i]) && std::isfinite(withBad.samples[i + 1])) {
            without.samples.insert(without.samples.end(), {withBad.samples[i], withBad.samples[i + 1]});
        }
    }
    ASSERT_EQ(without.frames(), withBad.frames() - 10);
    writeSound(folder.path("bad.wav"), withBad);
    writeSound(folder.path("without.wav"), without);

    const ToolRun bad = runTool(kRenderTool, {"--analyze", folder.path("bad.wav")});
    const ToolRun clean = runTool(kRenderTool, {"--analyze", folder.path("without.wav")});

    ASSERT_EQ(bad.exitCode, 0) << bad.err;
    ASSERT_EQ(clean.exitCode, 0) << clean.err;
    EXPECT_EQ(lineCount(bad.err), 1) << bad.err;
    EXPECT_EQ(clean.err, "");
    auto badRows = parseTable(bad.out), cleanRows = parseTable(clean.out);
    for (const char* windowRow : {"lowest 100 ms correlation", "100 ms windows below 0 (%)"}) {
        badRows.erase(windowRow);
        cleanRows.erase(windowRow);
    }
    EXPECT_EQ(badRows.size(), 9u);
    EXPECT_EQ(badRows, cleanRows) << bad.out << clean.out;
}

// A render's report leaves them out of both files, and its warnings say so.
TEST(NonFiniteFrames, AreLeftOutOfARendersReport) {
    ScratchFolder folder;
    writeSound(folder.path("in.wav"), sineWithBadFrames());
    const ToolRun run = runTool(kRenderTool, {"--plugin", kRecordingPlugin, "--report", folder.path("p.png"),
                                              folder.path("in.wav"), folder.path("out.wav")});

    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string counted = " holds 10 frames with NaN or infinite samples, the first at 0.250 s; ";
    EXPECT_EQ(run.err, "quellane-render: warning: " + folder.path("in.wav") + counted +
                           "rendered as they come, left out of the report\n" +
                           "quellane-render: warning: the plug-in's output" + counted +
                           "written as they are, left out of the report\n");
    // The plug-in passes its input through: both columns read as the sine.
    const auto rows = parseTable(run.out);
    for (int file = 0; file < 2; ++file) {
        EXPECT_NEAR(rows.at("loudness (LUFS)")[file], -20, 0.05) << run.out;
        EXPECT_EQ(rows.at("correlation")[file], 1) << run.out;
    }
}

// Loud, partly shared material whose channels differ in level: what the
// effect's shared term widens.
double loudLeft(int64_t i) { return 0.6 * noise(3, i) + 0.5 * noise(4, i); }
double loudRight(int64_t i) { return 0.6 * noise(3, i) - 0.2 * noise(4, i); }

TEST(RenderReport, ShowsTheSideGrowAndLeavesTheOutputAsItWas) {
    ScratchFolder folder;
    writeSound(folder.path("in.wav"), stereo(2, loudLeft, loudRight));
    const std::vector<std::string> settings = {"--param", "Soar=1", "--param", "Un/Wide=0.8"};
    std::vector<std::string> plain = settings, reported = settings;
    plain.insert(plain.end(), {folder.path("in.wav"), folder.path("plain.wav")});
    reported.insert(reported.end(),
                    {"--report", folder.path("p.png"), folder.path("in.wav"), folder.path("out.wav")});

    const ToolRun plainRun = runTool(kRenderTool, plain);
    const ToolRun run = runTool(kRenderTool, reported);

    ASSERT_EQ(plainRun.exitCode, 0) << plainRun.err;
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(plainRun.out, "") << "without --report the tool prints nothing";
    EXPECT_EQ(run.err, "");
    // The samples, bit for bit (a float file's header holds the time it was written).
    const Sound out = readSound(folder.path("out.wav"));
    const Sound plainOut = readSound(folder.path("plain.wav"));
    EXPECT_EQ(out.format, plainOut.format);
    ASSERT_EQ(out.samples.size(), plainOut.samples.size());
    EXPECT_EQ(std::memcmp(out.samples.data(), plainOut.samples.data(), out.samples.size() * sizeof(double)), 0);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"in.wav", "out.wav", "p.png", "plain.wav"}));
    const auto rows = parseTable(run.out);
    ASSERT_EQ(rows.count("side-to-mid (dB)"), 1u) << run.out;
    const std::vector<double>& sideToMid = rows.at("side-to-mid (dB)");
    ASSERT_EQ(sideToMid.size(), 3u) << "input, output and change";
    EXPECT_GT(sideToMid[1], sideToMid[0] + 1.0) << run.out;
    EXPECT_NEAR(sideToMid[2], sideToMid[1] - sideToMid[0], 0.011);
    // Un/Wide at 0.5 leaves the audio as it came, but for the last bit's dither.
    const ToolRun unchanged = runTool(kRenderTool, {"--report", folder.path("q.png"), folder.path("in.wav"),
                                                    folder.path("same.wav")});
    ASSERT_EQ(unchanged.exitCode, 0) << unchanged.err;
    for (const auto& [label, values] : parseTable(unchanged.out)) {
        ASSERT_EQ(values.size(), 3u) << label;
        expectShown(values[1], values[0], 0.0051, label);
    }
}

// The picture as cairo reads it back: its size, and where its dots lie.
struct Picture {
    cairo_surface_t* surface;
    explicit Picture(const std::string& path) : surface(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Picture() { cairo_surface_destroy(surface); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool read() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface); }
    int height() const { return cairo_image_surface_get_height(surface); }
    // The guides and all text are grey; only the goniometer's dots have a hue.
    bool coloured(int x, int y) const {
        const Rgb c = rgb(x, y);
        return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 40;
    }
    // The shading of windows that lost frames (the blue line is not red).
    bool red(int x, int y) const {
        const Rgb c = rgb(x, y);
        return c.r - std::max(c.g, c.b) > 40;
    }

private:
    struct Rgb {
        int r, g, b;
    };
    Rgb rgb(int x, int y) const {
        const unsigned char* row = cairo_image_surface_get_data(surface) +
                                   static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
        uint32_t pixel;
        std::memcpy(&pixel, row + 4 * x, 4);
        return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                static_cast<int>(pixel & 0xFF)};
    }
};

// --analyze of `sound`, its report drawn into the folder's p.png.
ToolRun analyzeWithReport(const ScratchFolder& folder, const Sound& sound) {
    writeSound(folder.path("in.wav"), sound);
    return runTool(kRenderTool, {"--analyze", folder.path("in.wav"), "--report", folder.path("p.png")});
}

// The coloured pixels of the correlation plot, and the box around them.
struct PlotInk {
    int pixels = 0, red = 0;
    int left = INT32_MAX, right = -1, top = INT32_MAX, bottom = -1;  // of all of them
    int redLeft = INT32_MAX, redRight = -1;
};

PlotInk inkInPlot(const Picture& picture) {
    const render::PixelRectangle box = render::correlationPlotBox();
    PlotInk ink;
    for (int y = box.y; y < box.y + box.height; ++y) {
        for (int x = box.x; x < box.x + box.width; ++x) {
            if (!picture.coloured(x, y)) {
                continue;
            }
            ++ink.pixels;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            if (picture.red(x, y)) {
                ++ink.red;
                ink.redLeft = std::min(ink.redLeft, x);
                ink.redRight = std::max(ink.redRight, x);
            }
        }
    }
    return ink;
}

struct DotSpread {
    int dots = 0;
    int farthestFromVertical = 0;  // pixels from the box's middle column
    int farthestFromHorizontal = 0;  // from its middle row
};

DotSpread dotsIn(const Picture& picture, const render::PixelBox& box) {
    DotSpread spread;
    const int middle = box.size / 2;
    for (int y = 0; y < box.size; ++y) {
        for (int x = 0; x < box.size; ++x) {
            if (!picture.coloured(box.x + x, box.y + y)) {
                continue;
            }
            ++spread.dots;
            spread.farthestFromVertical = std::max(spread.farthestFromVertical, std::abs(x - middle));
            spread.farthestFromHorizontal = std::max(spread.farthestFromHorizontal, std::abs(y - middle));
        }
    }
    return spread;
}

struct GoniometerCase {
    const char* name;
    double (*left)(int64_t);
    double (*right)(int64_t);
    bool vertical;  // else horizontal
};

void PrintTo(const GoniometerCase& c, std::ostream* os) { *os << c.name; }

class Goniometer : public testing::TestWithParam<GoniometerCase> {};

TEST_P(Goniometer, IsALineOnItsAxis) {
    const GoniometerCase& c = GetParam();
    ScratchFolder folder;
    const ToolRun run = analyzeWithReport(folder, stereo(1, c.left, c.right));

    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Picture picture(folder.path("p.png"));
    ASSERT_TRUE(picture.read());
    EXPECT_EQ(picture.width(), render::kPictureWidth);
    EXPECT_EQ(picture.height(), render::kPictureHeight);
    const render::PixelBox box = render::goniometerBox(0);
    const DotSpread spread = dotsIn(picture, box);
    // The noise reaches half of the plot's scale at least: a long line.
    if (c.vertical) {
        EXPECT_LE(spread.farthestFromVertical, 1);
        EXPECT_GT(spread.farthestFromHorizontal, box.size / 4);
    } else {
        EXPECT_LE(spread.farthestFromHorizontal, 1);
        EXPECT_GT(spread.farthestFromVertical, box.size / 4);
    }
    // Nothing is coloured beside the one goniometer but the headings and lines.
    EXPECT_EQ(dotsIn(picture, render::goniometerBox(1)).dots, 0);
}

const GoniometerCase kGoniometerCases[] = {
    {"identical_channels_stand_on_the_mid_axis", noiseA, noiseA, true},
    {"opposite_channels_lie_on_the_side_axis", noiseA, minusNoiseA, false},
};

INSTANTIATE_TEST_SUITE_P(Lines, Goniometer, testing::ValuesIn(kGoniometerCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The pictures at the edges, read back: what is drawn where, for a file
// measured alone.
TEST(ReportPicture, OfASilentFileSaysSoInPlaceOfItsPlots) {
    ScratchFolder folder;
    const ToolRun run = analyzeWithReport(folder, stereo(2, silence, silence));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Picture picture(folder.path("p.png"));
    ASSERT_TRUE(picture.read());
    // The one coloured thing in the goniometer is the word, over its middle.
    const DotSpread spread = dotsIn(picture, render::goniometerBox(0));
    EXPECT_GT(spread.dots, 50);
    EXPECT_LE(spread.farthestFromVertical, 40);
    EXPECT_LE(spread.farthestFromHorizontal, 30);
    // No line at 0 that would read as a measurement; the note is grey.
    EXPECT_EQ(inkInPlot(picture).pixels, 0);
}

TEST(ReportPicture, OfA100MsFileDrawsItsOneWindowAsADot) {
    ScratchFolder folder;
    const ToolRun run = analyzeWithReport(folder, stereo(0.1, sine1k, sine1k));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Picture picture(folder.path("p.png"));
    ASSERT_TRUE(picture.read());
    const render::PixelRectangle box = render::correlationPlotBox();
    const PlotInk ink = inkInPlot(picture);
    ASSERT_GT(ink.pixels, 10) << "the window is drawn";
    // A dot at correlation +1, halfway along an axis that ends with the file.
    EXPECT_LE(ink.right - ink.left, 12);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, box.x + box.width / 2.0, 2);
    EXPECT_LT(ink.bottom, box.y + 15);
}

TEST(ReportPicture, ShadesTheWindowsThatLostFrames) {
    ScratchFolder folder;
    const ToolRun run = analyzeWithReport(folder, sineWithBadFrames());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Picture picture(folder.path("p.png"));
    ASSERT_TRUE(picture.read());
    const render::PixelRectangle box = render::correlationPlotBox();
    const PlotInk ink = inkInPlot(picture);
    // The bad frames lie within 0.25..0.26 s: the window from 0.2 to 0.3 s
    // of 5, on an axis that runs across the plot's frame.
    const auto xAt = [&](double seconds) { return box.x - 1 + (box.width + 2) * seconds / 5; };
    EXPECT_GT(ink.red, 100);
    EXPECT_NEAR(ink.redLeft, xAt(0.2), 2);
    EXPECT_NEAR(ink.redRight, xAt(0.3), 2);
}

// The caption gives each setting as the plug-in itself displays it, not as
// the tool would round the value: Quellane's display truncates 0.7f to 0.699999.
TEST(ReportPicture, CaptionGivesTheSettingsAsThePluginDisplaysThem) {
    const render::PluginInstance quellane(kQuellane);
    quellane.setParameter(0, 0.3f);
    quellane.setParameter(1, 0.7f);
    EXPECT_EQ(render::settingsCaption(quellane, false), "Quellane: Soar 0.300000, Un/Wide 0.699999; 32-bit processing");
    const render::PluginInstance controlText(kControlTextPlugin);
    const std::string caption = render::settingsCaption(controlText, true);
    EXPECT_EQ(caption.find_first_of("\n\x1b"), std::string::npos) << caption;
    EXPECT_EQ(caption.rfind("Two\\nlines\\x1b[31m: Two\\nlines\\x1b[31m Two\\nlines\\x1b[31m xxx", 0), 0u) << caption;
    const std::string precision = "; 64-bit processing";
    EXPECT_EQ(caption.substr(caption.size() - precision.size()), precision);
}

TEST(RenderReport, PictureShowsBothFilesSideBySide) {
    ScratchFolder folder;
    writeSound(folder.path("in.wav"), stereo(1, noiseA, noiseA));
    const ToolRun run = runTool(kRenderTool, {"--param", "Soar=1", "--param", "Un/Wide=1", "--report",
                                              folder.path("p.png"), folder.path("in.wav"), folder.path("out.wav")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Picture picture(folder.path("p.png"));
    ASSERT_TRUE(picture.read());
    EXPECT_EQ(picture.width(), render::kPictureWidth);
    EXPECT_EQ(picture.height(), render::kPictureHeight);
    EXPECT_GT(dotsIn(picture, render::goniometerBox(0)).dots, 0);
    EXPECT_GT(dotsIn(picture, render::goniometerBox(1)).dots, 0);
}

// On a terminal, a long file's report runs under the progress bar: the
// render's own, and one of its own for --analyze; the table follows it.
TEST(RenderReport, RunsUnderTheProgressBar) {
    ScratchFolder folder;
    Sound eleven{8000, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_16, testSignal(11 * 8000, 2)};
    writeSound(folder.path("in.wav"), eleven);
    struct Run {
        std::vector<std::string> args;
        const char* bar;
    };
    const Run runs[] = {
        {{"--report", folder.path("p.png"), folder.path("in.wav"), folder.path("out.wav")}, "rendering ["},
        {{"--analyze", folder.path("in.wav")}, "analyzing ["},
    };
    for (const Run& r : runs) {
        const ToolRun run = runToolOnTerminal(kRenderTool, r.args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const size_t bar = run.err.find(r.bar);
        const size_t done = run.err.find("] 100%");
        const size_t table = run.err.find("correlation");
        EXPECT_NE(bar, std::string::npos) << run.err;
        EXPECT_NE(done, std::string::npos) << run.err;
        EXPECT_NE(table, std::string::npos) << run.err;
        EXPECT_LT(done, table) << "the table comes after the bar";
    }
}

// A picture that fails while it is written (here: past the largest file the
// system allows) fails the run before the audio takes its name.
TEST(RenderReport, PictureThatCannotBeWrittenKeepsTheEarlierOutput) {
    ScratchFolder folder;
    writeSound(folder.path("in.wav"), {kRate, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_16, testSignal(2000, 2)});
    writeBytes(folder.path("out.wav"), "an earlier result");
    // A first picture lets fontconfig write its cache while files may still
    // grow; under the limit its failure to would add a line of its own.
    runTool(kRenderTool, {"--analyze", folder.path("in.wav"), "--report", folder.path("warm.png")});
    std::remove(folder.path("warm.png").c_str());
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit small = before;
    small.rlim_cur = 16 * 1024;  // the audio fits, the picture does not
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const ToolRun run = runTool(kRenderTool, {"--report", folder.path("p.png"), folder.path("in.wav"),
                                              folder.path("out.wav")});
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "quellane-render: cannot write " + folder.path("p.png") + ": File too large\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(readBytes(folder.path("out.wav")), "an earlier result");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"in.wav", "out.wav"}));
}

}  // namespace
}  // namespace rendertest
