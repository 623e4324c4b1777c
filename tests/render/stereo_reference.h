#pragma once
// The report's figures computed straight from their definitions, for the
// tests to hold the tool's table against: plain loops over the samples, the
// loudness after ITU-R BS.1770 with its published 48 kHz filter, the
// loudness range after EBU Tech 3342. NaN where a figure has no value.

#include <cstdint>

#include "sound_files.h"

namespace rendertest {

struct ReferenceFigures {
    double samplePeak[2];  // dBFS
    double loudness;       // LUFS
    double loudnessRange;  // LU
    double correlation;
    double sideToMid;  // dB
    double monoFold;   // dB
    double lowestWindowCorrelation;
    double windowsBelowZero;  // per cent
    int64_t nonFiniteFrames;
};

// A 48 kHz file, mono or stereo. A frame holding NaN or an infinity counts
// as absent from every figure; the 100 ms windows stay where they are in time.
ReferenceFigures referenceFigures(const Sound& sound);

}  // namespace rendertest
