// libFuzzer target: drives the built Quellane.clap through clap_entry with
// what a host may send, and fails on any crash, any access outside the
// buffers the host gave, or a NaN from well-formed audio with values in range.
//
// An input is a sequence of steps, each one byte choosing the step and the
// arguments it reads after it: a process call (0 to 4096 frames, either
// sample size, buffers laid out apart, in place or crossed, or missing in
// one of the ways hosts get wrong, with events at hostile times, of hostile
// ids, spaces, types and sizes), a flush, a state save or load through a
// stream that moves odd byte counts or fails, a parameter request, a life
// cycle call, or a new instance.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "abi/clap/entry.h"
#include "abi/clap/ext/params.h"
#include "abi/clap/ext/state.h"
#include "abi/clap/plugin.h"
#include "abi/clap/process.h"
#include "event_list.h"
#include "main_ports.h"
#include "platform.h"
#include "streams.h"
#include "test_host.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/stereo_buffers.h"

namespace {

constexpr int kMaxSteps = 64;

const clap::PluginFactory* factory = nullptr;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

struct Instance {
    const clap::Plugin* plugin = nullptr;
    const clap::PluginParams* params = nullptr;
    const clap::PluginState* state = nullptr;
    bool active = false, processing = false;

    Instance() {
        plugin = factory->createPlugin(factory, &claphost::hostRecord(), "corvask.quellane");
        if (!plugin || !plugin->init(plugin)) fail("no instance");
        params = static_cast<const clap::PluginParams*>(plugin->getExtension(plugin, clap::kExtParams));
        state = static_cast<const clap::PluginState*>(plugin->getExtension(plugin, clap::kExtState));
        if (!params || !state) fail("no params or state extension");
    }
    ~Instance() {
        if (processing) plugin->stopProcessing(plugin);
        if (active) plugin->deactivate(plugin);
        plugin->destroy(plugin);
    }
    void ensureProcessing() {
        if (!active) active = plugin->activate(plugin, 48000.0, 1, 4096);
        if (!processing) processing = plugin->startProcessing(plugin);
    }
    bool valuesInRange() const {
        for (clap::Id id : {0u, 1u}) {
            double v = -1.0;
            if (!params->getValue(plugin, id, &v)) fail("get_value failed");
            if (!(v >= 0.0 && v <= 1.0)) return false;
        }
        return true;
    }
};

// Up to 15 events, most of them parameter values, at times, for ids, in
// spaces, of types and sizes that a careless host might send. Answers
// whether every value it sets is in 0..1.
bool takeEvents(fuzz::FuzzInput& input, claphost::EventList& events, uint32_t frames) {
    bool inRange = true;
    const int count = input.byte() % 16;
    for (int i = 0; i < count; ++i) {
        uint32_t time = 0;
        switch (input.byte() % 4) {
        case 0: time = input.byte(); break;
        case 1: time = frames ? frames - 1 : 0; break;
        case 2: time = input.take<uint32_t>(); break;
        default: break;
        }
        clap::Id id = 0;
        switch (input.byte() % 4) {
        case 0: id = 0; break;
        case 1: id = 1; break;
        case 2: id = input.take<uint32_t>(); break;
        default: id = static_cast<clap::Id>(input.take<int8_t>()); break;
        }
        clap::EventParamValue event = claphost::paramValue(time, id, input.real<double>());
        const uint8_t oddity = input.byte();
        if (oddity % 8 == 1) event.header.spaceId = input.take<uint16_t>();
        if (oddity % 8 == 2) event.header.type = input.take<uint16_t>() % 16;
        if (oddity % 8 == 3) event.header.size = input.byte();
        if (oddity % 8 == 4) {
            events.addMissing();
            continue;
        }
        if (event.header.spaceId == 0 && event.header.type == clap::kEventParamValue &&
            event.header.size >= sizeof event && id < 2 && !(event.value >= 0.0 && event.value <= 1.0)) {
            inRange = false;
        }
        events.add(event);
    }
    return inRange;
}

enum class Shape { Separate, InPlace, Crossed, NoInputs, NoOutputs, NoPorts, Mono, NullChannel, OtherSize };
constexpr int kShapes = 9;

// The laid-out shapes give the buffers' layout; the others are laid out
// apart and then broken.
fuzz::Layout layoutOf(Shape shape) {
    return shape == Shape::InPlace ? fuzz::Layout::InPlace
           : shape == Shape::Crossed ? fuzz::Layout::Crossed
                                     : fuzz::Layout::Separate;
}

template <class Sample>
class Block {
public:
    explicit Block(fuzz::FuzzInput& input)
        : frames(input.take<uint16_t>() % 4097), shape(static_cast<Shape>(input.byte() % kShapes)),
          buffers(input, frames, layoutOf(shape)) {
        for (int c = 0; c < 2; ++c) {
            inChannels[c] = buffers.inputs[c];
            outChannels[c] = buffers.outputs[c];
        }
        claphost::setStereoChannels(inPort, inChannels);
        claphost::setStereoChannels(outPort, outChannels);
        claphost::setMainPorts(process, inPort, outPort, frames);
        switch (shape) {
        case Shape::NoInputs: process.audioInputs = nullptr; break;
        case Shape::NoOutputs: process.audioOutputs = nullptr; break;
        case Shape::NoPorts: process.audioInputsCount = process.audioOutputsCount = 0; break;
        case Shape::Mono: outPort.channelCount = 1; break;
        case Shape::NullChannel: outChannels[1] = nullptr; break;
        case Shape::OtherSize:
            // The output offers only the other sample size, over no channels.
            outPort.data32 = nullptr;
            outPort.data64 = nullptr;
            if (sizeof(Sample) == 4) outPort.data64 = noChannels64; else outPort.data32 = noChannels32;
            break;
        default: break;
        }
    }

    void run(Instance& instance, const clap::InputEvents* events, bool valuesInRange) {
        process.inEvents = events;
        instance.plugin->process(instance.plugin, &process);
        const bool laidOut = shape == Shape::Separate || shape == Shape::InPlace || shape == Shape::Crossed;
        buffers.check(laidOut && valuesInRange);
        if (laidOut) return;
        for (Sample* channel : buffers.outputs) {
            for (uint32_t i = 0; i < frames; ++i) {
                if (channel[i] != Sample(0) || std::signbit(channel[i])) fail("a block without usable buffers wrote");
            }
        }
    }

    const uint32_t frames;

private:
    const Shape shape;
    fuzz::StereoBuffers<Sample> buffers;
    Sample* inChannels[2];
    Sample* outChannels[2];
    float* noChannels32[2] = {nullptr, nullptr};
    double* noChannels64[2] = {nullptr, nullptr};
    clap::AudioBuffer inPort{}, outPort{};
    clap::Process process{};
};

template <class Sample>
void processStep(Instance& instance, fuzz::FuzzInput& input) {
    instance.ensureProcessing();
    Block<Sample> block(input);
    claphost::EventList events;
    const bool eventsInRange = takeEvents(input, events, block.frames);
    const bool inRange = instance.valuesInRange() && eventsInRange;
    block.run(instance, input.byte() % 8 ? events.list() : nullptr, inRange);
}

claphost::StreamHabits takeHabits(fuzz::FuzzInput& input) {
    claphost::StreamHabits habits;
    habits.perCall = 1 + input.byte() % 9;
    const uint8_t failAt = input.byte() % 16;
    if (failAt < 12) habits.failAt = failAt;
    habits.overclaim = input.byte() % 8 == 0;
    return habits;
}

void stateStep(Instance& instance, fuzz::FuzzInput& input) {
    if (input.byte() % 2) {
        claphost::OutputStream out(takeHabits(input));
        const bool ok = instance.state->save(instance.plugin, out.stream());
        if (ok && out.bytes.size() != 8) fail("save succeeded without eight bytes");
        return;
    }
    std::vector<unsigned char> bytes(input.byte() % 13);
    for (unsigned char& b : bytes) b = input.byte();
    if (input.byte() % 2 && bytes.size() >= 8) {  // now and then values of the right kind
        const float a = input.real<float>(), b = input.real<float>();
        std::memcpy(bytes.data(), &a, 4);
        std::memcpy(bytes.data() + 4, &b, 4);
    }
    claphost::InputStream in(bytes, takeHabits(input));
    const bool inRange = instance.valuesInRange();
    instance.state->load(instance.plugin, in.stream());
    // Restored values are limited to 0..1; only events may set others.
    if (inRange && !instance.valuesInRange()) fail("a load left a value outside 0..1");
}

void parameterStep(Instance& instance, fuzz::FuzzInput& input) {
    const clap::Id id = input.byte() % 4 == 0 ? input.take<uint32_t>() : input.byte() % 3;
    switch (input.byte() % 3) {
    case 0: {
        const uint32_t capacity = input.byte() % 24;
        std::unique_ptr<char[]> text(new char[capacity ? capacity : 1]);
        if (instance.params->valueToText(instance.plugin, id, input.real<double>(), capacity ? text.get() : nullptr,
                                         capacity) &&
            strnlen(text.get(), capacity) >= capacity) {
            fail("value_to_text left no NUL within the capacity");
        }
        break;
    }
    case 1: {
        const size_t length = input.byte() % 24;
        std::unique_ptr<char[]> text(new char[length + 1]);
        for (size_t i = 0; i < length; ++i) text[i] = static_cast<char>(input.byte());
        text[length] = '\0';
        double value;
        instance.params->textToValue(instance.plugin, id, text.get(), &value);
        break;
    }
    default: {
        double value;
        instance.params->getValue(instance.plugin, id, &value);
        clap::ParamInfo info;
        instance.params->getInfo(instance.plugin, id, &info);
        break;
    }
    }
}

void lifeCycleStep(Instance& instance, fuzz::FuzzInput& input) {
    const clap::Plugin* p = instance.plugin;
    switch (input.byte() % 3) {
    case 0:
        if (instance.processing) {
            p->stopProcessing(p);
            instance.processing = false;
        } else if (instance.active) {
            p->deactivate(p);
            instance.active = false;
        }
        break;
    case 1:
        if (instance.active) p->reset(p);
        break;
    default:
        p->onMainThread(p);
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string error;
    const clap::PluginEntry* entry = claphost::loadEntry(QUELLANE_CLAP_PATH, error);
    if (!entry || !entry->init(QUELLANE_CLAP_PATH)) fail("cannot load the library: " + error);
    factory = static_cast<const clap::PluginFactory*>(entry->getFactory(clap::kPluginFactoryId));
    if (!factory) fail("no plug-in factory");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput input(data, size);
    auto instance = std::make_unique<Instance>();
    for (int step = 0; step < kMaxSteps && !input.empty(); ++step) {
        switch (input.byte() % 8) {
        case 0: processStep<float>(*instance, input); break;
        case 1: processStep<double>(*instance, input); break;
        case 2: {
            if (instance->processing) break;  // flush is never called during processing
            claphost::EventList events;
            takeEvents(input, events, 0);
            claphost::RefusingOutput out;
            instance->params->flush(instance->plugin, events.list(), &out.record);
            break;
        }
        case 3: stateStep(*instance, input); break;
        case 4: parameterStep(*instance, input); break;
        case 5: lifeCycleStep(*instance, input); break;
        case 6: instance = std::make_unique<Instance>(); break;
        default: processStep<float>(*instance, input); break;
        }
    }
    return 0;
}
