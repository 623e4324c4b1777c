#pragma once
// One process call: the audio buffers of each port and the events of the
// block. Every pointer in it is valid only during that call.

#include "events.h"
#include "version.h"

namespace clap {

// One port's channels. One of data32/data64 carries the samples; 32-bit is
// what every port must take, 64-bit only a port that declares it.
struct AudioBuffer {
    float** data32;
    double** data64;
    uint32_t channelCount;
    uint32_t latency;       // to or from the audio interface; information only
    uint64_t constantMask;  // bit n: channel n holds one value throughout (a hint)
};

struct Process {
    int64_t steadyTime;  // -1 if unknown, else grows by at least frameCount each call
    uint32_t framesCount;
    const void* transport;  // a transport event, or null when free-running
    const AudioBuffer* audioInputs;  // one per input port, in the ports' order
    AudioBuffer* audioOutputs;
    uint32_t audioInputsCount;
    uint32_t audioOutputsCount;
    const InputEvents* inEvents;  // sorted by time
    const OutputEvents* outEvents;
};

// What process answers.
enum ProcessStatus : int32_t {
    kProcessError = 0,               // the host discards the output
    kProcessContinue = 1,
    kProcessContinueIfNotQuiet = 2,
    kProcessTail = 3,                // ask the tail extension
    kProcessSleep = 4,               // nothing more until an event or the input changes
};

}  // namespace clap
