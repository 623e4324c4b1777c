// libFuzzer target: drives the built VST 3 module through its factory with
// what a host may send, and fails on any crash, any access outside what the
// host gave, a parameter beyond 0..1, a layout other than stereo after any
// request, or a NaN from well-formed audio.
//
// An input is a sequence of steps, each one byte choosing the step and the
// arguments it reads after it: state in and out through streams that fail
// or deliver little at a time, bus layouts, parameter values and texts,
// setup calls, and process calls of 0 to 4096 frames in either sample size,
// with hostile parameter queues and buffers that are missing or too few.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "process_request.h"
#include "fuzz/fuzz_input.h"
#include "tests/hosts/vst3/memory_stream.h"
#include "tests/hosts/vst3/module.h"
#include "tests/hosts/vst3/plugin_instance.h"

namespace {

using namespace vst3;

constexpr int kMaxSteps = 64;
constexpr char kClassId[17] = "Quellane-corvask";

vst3host::LoadedModule* loaded = nullptr;  // for the whole run

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "vst3_fuzzer: %s\n", what);
    std::abort();
}

bool parametersInRange(IEditController& e) {
    for (ParamID id : {0u, 1u}) {
        const ParamValue v = e.getParamNormalized(id);
        if (!(v >= 0.0 && v <= 1.0)) return false;
    }
    return true;
}

// Up to 23 bytes of any kind, a few at a time or failing part way.
void makeHostile(vst3host::MemoryStream& stream, fuzz::FuzzInput& input, bool withBytes) {
    if (withBytes) {
        stream.bytes.resize(input.byte() % 24);
        for (unsigned char& b : stream.bytes) b = input.byte();
    }
    stream.perCall = input.byte() % 5;
    stream.failAfter = static_cast<int64_t>(input.byte() % 12) - 1;
}

void arrangeBuses(IAudioProcessor& p, fuzz::FuzzInput& input) {
    const int32_t numIns = static_cast<int32_t>(input.byte() % 4);
    const int32_t numOuts = static_cast<int32_t>(input.byte() % 4);
    const bool nulls = input.byte() % 8 == 0;
    std::vector<SpeakerArrangement> ins(numIns), outs(numOuts);
    for (SpeakerArrangement& a : ins) a = input.byte() % 2 ? speaker::kStereo : input.take<uint64_t>();
    for (SpeakerArrangement& a : outs) a = input.byte() % 2 ? speaker::kStereo : input.take<uint64_t>();
    p.setBusArrangements(nulls ? nullptr : ins.data(), numIns, nulls ? nullptr : outs.data(), numOuts);
    for (BusDirection dir : {kInput, kOutput}) {
        SpeakerArrangement a = 0;
        if (p.getBusArrangement(dir, 0, &a) != kResultOk || a != speaker::kStereo) fail("the layout is not stereo");
    }
}

void texts(IEditController& e, fuzz::FuzzInput& input) {
    const ParamID id = input.byte() % 4;
    String128 shown;
    shown[127] = 0x5555;
    if (e.getParamStringByValue(id, input.real<double>(), shown) == kResultOk) {
        size_t n = 0;
        while (n < 128 && shown[n]) ++n;
        if (n == 128) fail("a display text without its end");
    }
    // A text of up to 127 units, ended, in a buffer of exactly that size.
    std::vector<char16> text(input.byte() % 128 + 1);
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        text[i] = input.byte() % 4 ? static_cast<char16>("0123456789.-e +x"[input.byte() % 16]) : input.take<char16>();
    }
    text.back() = 0;
    ParamValue value = 0.0;
    if (e.getParamValueByString(id, text.data(), &value) == kResultOk && !(value >= 0.0 && value <= 1.0)) {
        fail("a text read as a value beyond 0..1");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    loaded = new vst3host::LoadedModule;
    const std::string error = loaded->open(QUELLANE_VST3_PATH);
    if (!error.empty()) fail(error.c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput input(data, size);
    vst3host::PluginInstance instance;
    if (!instance.open(*loaded->factory, kClassId).empty() || !instance.controller) fail("cannot make an instance");
    IComponent& c = *instance.component;
    IAudioProcessor& p = *instance.processor;
    IEditController& e = *instance.controller;
    for (int step = 0; step < kMaxSteps && !input.empty(); ++step) {
        switch (input.byte() % 9) {
        case 0: {
            vst3host::MemoryStream stream;
            makeHostile(stream, input, true);
            c.setState(&stream);
            break;
        }
        case 1: {
            vst3host::MemoryStream stream;
            makeHostile(stream, input, true);
            e.setComponentState(&stream);
            break;
        }
        case 2: {
            vst3host::MemoryStream stream;
            makeHostile(stream, input, false);
            if (c.getState(&stream) == kResultOk && stream.bytes.size() != 8) fail("a state that is not 8 bytes");
            break;
        }
        case 3:
            arrangeBuses(p, input);
            break;
        case 4:
            e.setParamNormalized(static_cast<ParamID>(input.take<int8_t>()), input.real<double>());
            break;
        case 5:
            texts(e, input);
            break;
        case 6: {
            ProcessSetup setup{kRealtime, static_cast<int32_t>(input.byte() % 3), 4096, 48000.0};
            p.setupProcessing(&setup);
            c.setActive(input.byte() % 2);
            p.setProcessing(input.byte() % 2);
            break;
        }
        case 7: {
            const bool inRange = parametersInRange(e);
            fuzz::ProcessRequest<float>(input).run(p, inRange);
            break;
        }
        default: {
            const bool inRange = parametersInRange(e);
            fuzz::ProcessRequest<double>(input).run(p, inRange);
            break;
        }
        }
        if (!parametersInRange(e)) fail("a parameter beyond 0..1");
    }
    if (instance.close() != 0) fail("the instance was not freed by its last release");
    return 0;
}
