// libFuzzer target: drives the built Quellane.clap through clap_entry with
// what a host may send, and fails on any crash, any access outside the
// buffers the host gave, a NaN from well-formed audio with values in range,
// any output bit other than the plain kernel's (reference_oracle.h) for the
// values the events put in force within the block, or a text read as a
// value that is not a finite one in 0..1.
//
// An input is a sequence of steps, each one byte choosing the step and the
// arguments it reads after it: a process call (0 to 4096 frames, either
// sample size, buffers laid out apart, in place or crossed, or missing in
// one of the ways hosts get wrong, with events at hostile times, of hostile
// ids, spaces, types and sizes, in a list that may lack its functions; now
// and then before activate), a flush, a state save or load through a stream
// that moves odd byte counts, fails or is null, a parameter request, a life
// cycle call, the audio ports or an unknown extension, a new instance, or
// create_plugin with bad arguments.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "abi/clap/entry.h"
#include "abi/clap/ext/audio_ports.h"
#include "abi/clap/ext/params.h"
#include "abi/clap/ext/state.h"
#include "abi/clap/plugin.h"
#include "abi/clap/process.h"
#include "effect/facts.h"
#include "event_list.h"
#include "main_ports.h"
#include "platform.h"
#include "streams.h"
#include "test_host.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/library_path.h"
#include "fuzz/parameter_text_input.h"
#include "fuzz/reference_oracle.h"
#include "fuzz/stereo_buffers.h"

namespace {

constexpr int kMaxSteps = 64;

const clap::PluginFactory* factory = nullptr;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

bool sameValue(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0 || (a != a && b != b); }

struct Instance {
    const clap::Plugin* plugin = nullptr;
    const clap::PluginParams* params = nullptr;
    const clap::PluginState* state = nullptr;
    bool active = false, processing = false;
    fuzz::ReferenceInstance reference;
    float values[quellane::kParameterCount];  // in force, as the host has set them

    Instance() {
        plugin = factory->createPlugin(factory, &claphost::hostRecord(), "corvask.quellane");
        if (!plugin || !plugin->init(plugin)) fail("no instance");
        params = static_cast<const clap::PluginParams*>(plugin->getExtension(plugin, clap::kExtParams));
        state = static_cast<const clap::PluginState*>(plugin->getExtension(plugin, clap::kExtState));
        if (!params || !state) fail("no params or state extension");
        for (const quellane::Parameter& p : quellane::kParameters) values[p.index] = p.defaultValue;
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
    // After a state load: what the instance reports is now in force.
    void takeReportedValues() {
        for (int i = 0; i < quellane::kParameterCount; ++i) {
            double v = 0.0;
            params->getValue(plugin, static_cast<clap::Id>(i), &v);
            values[i] = static_cast<float>(v);
        }
    }
    void expectValuesInForce() const {
        for (int i = 0; i < quellane::kParameterCount; ++i) {
            double v = 0.0;
            params->getValue(plugin, static_cast<clap::Id>(i), &v);
            if (!sameValue(static_cast<float>(v), values[i])) fail("a value other than the events set");
        }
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

// The list as the host passes it: now and then without its size or get.
const clap::InputEvents* eventsAsPassed(fuzz::FuzzInput& input, claphost::EventList& events,
                                        clap::InputEvents& broken) {
    const uint8_t choice = input.byte() % 16;
    if (choice == 0) return nullptr;
    broken = *events.list();
    if (choice == 1) broken.size = nullptr;
    if (choice == 2) broken.get = nullptr;
    return &broken;
}

// Walks the events as the plug-in must: each well-formed parameter value
// event of the core space ends a piece at its time (limited to the block;
// one out of order takes effect where it is met) and sets its value,
// limited to 0..1, from there on. Answers the pieces over frames; with frames 0, only the values.
std::vector<fuzz::Piece> piecesOf(const clap::InputEvents* events, uint32_t frames, float (&values)[2]) {
    std::vector<fuzz::Piece> pieces;
    uint32_t done = 0;
    const auto upTo = [&](uint32_t end) {
        if (end <= done) return;
        pieces.push_back({done, end, values[0], values[1]});
        done = end;
    };
    const uint32_t count = events && events->size && events->get ? events->size(events) : 0;
    for (uint32_t i = 0; i < count; ++i) {
        const clap::EventHeader* header = events->get(events, i);
        if (!header || header->size < sizeof(clap::EventParamValue) || header->spaceId != clap::kCoreEventSpace ||
            header->type != clap::kEventParamValue) {
            continue;
        }
        const auto* event = reinterpret_cast<const clap::EventParamValue*>(header);
        upTo(header->time < frames ? header->time : frames);
        if (event->paramId < 2) fuzz::takeLimited(values[event->paramId], event->value);
    }
    upTo(frames);
    return pieces;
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
        : frames(input.blockLength(4096)), shape(static_cast<Shape>(input.byte() % kShapes)),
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
        const std::vector<fuzz::Piece> pieces = piecesOf(events, laidOut ? frames : 0, instance.values);
        if (laidOut) {
            instance.reference.expectSameBits(buffers.inputBefore(0), buffers.inputBefore(1), buffers.outputs,
                                              pieces, "clap");
            return;
        }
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

// Now and then before activate, a host bug: the block is processed all the same.
template <class Sample>
void processStep(Instance& instance, fuzz::FuzzInput& input) {
    if (input.byte() % 8 || instance.active) instance.ensureProcessing();
    Block<Sample> block(input);
    claphost::EventList events;
    const bool eventsInRange = takeEvents(input, events, block.frames);
    const bool inRange = instance.valuesInRange() && eventsInRange;
    clap::InputEvents broken{};
    instance.expectValuesInForce();
    block.run(instance, eventsAsPassed(input, events, broken), inRange);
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
    const uint8_t kind = input.byte();
    if (kind % 16 == 0) {  // no stream at all
        if (kind & 16 ? instance.state->save(instance.plugin, nullptr) : instance.state->load(instance.plugin, nullptr)) {
            fail("a state call with no stream succeeded");
        }
        instance.expectValuesInForce();
        return;
    }
    if (kind % 2) {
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
    instance.takeReportedValues();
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
        // The text in a buffer of its exact size.
        const std::string typed = fuzz::takeParameterText(input, 40);
        std::unique_ptr<char[]> text(new char[typed.size() + 1]);
        std::memcpy(text.get(), typed.c_str(), typed.size() + 1);
        double value = 0.0;
        if (instance.params->textToValue(instance.plugin, id, text.get(), &value) &&
            !(std::isfinite(value) && value >= 0.0 && value <= 1.0)) {
            fail("text_to_value accepted \"" + typed + "\" as a value that is no finite one in 0..1");
        }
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

// The audio ports at any index, either way, and extension ids the plug-in
// does not know (or none), which it must answer with null.
void extensionStep(Instance& instance, fuzz::FuzzInput& input) {
    const clap::Plugin* p = instance.plugin;
    if (input.byte() % 2) {
        const auto* ports = static_cast<const clap::PluginAudioPorts*>(p->getExtension(p, clap::kExtAudioPorts));
        if (!ports) fail("no audio-ports extension");
        const bool isInput = input.byte() % 2;
        const uint32_t count = ports->count(p, isInput);
        const uint32_t index = input.byte() % 4 ? input.byte() % 3 : input.take<uint32_t>();
        clap::AudioPortInfo info;
        std::memset(&info, 0x5A, sizeof info);
        const bool given = ports->get(p, index, isInput, input.byte() % 8 ? &info : nullptr);
        if (given && index >= count) fail("audio port info beyond the count");
        if (given && strnlen(info.name, clap::kNameSize) >= clap::kNameSize) fail("a port name without its end");
        return;
    }
    std::string id = input.byte() % 2 ? "clap.params." : "clap.";
    for (size_t n = input.byte() % 24; n > 0; --n) id += static_cast<char>(input.byte() | 1);
    const bool none = input.byte() % 8 == 0;
    if (id == clap::kExtAudioPorts || id == clap::kExtParams || id == clap::kExtState) return;
    if (p->getExtension(p, none ? nullptr : id.c_str())) fail("an extension for an unknown id");
}

// create_plugin without a host, without an id or with another plug-in's id
// gives no instance.
void createBadly(fuzz::FuzzInput& input) {
    const char* const ids[] = {nullptr, "", "corvask.quellane.other", "corvask.quellan", "CORVASK.QUELLANE"};
    const uint8_t choice = input.byte();
    const clap::Host* host = choice % 2 ? &claphost::hostRecord() : nullptr;
    const char* id = choice % 2 ? ids[(choice >> 1) % 5] : "corvask.quellane";
    if (factory->createPlugin(factory, host, id)) fail("an instance for bad arguments");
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

void runSteps(fuzz::FuzzInput& input) {
    auto instance = std::make_unique<Instance>();
    for (int step = 0; step < kMaxSteps && !input.empty(); ++step) {
        switch (input.byte() % 10) {
        case 0: processStep<float>(*instance, input); break;
        case 1: processStep<double>(*instance, input); break;
        case 2: {
            if (instance->processing) break;  // flush is never called during processing
            claphost::EventList events;
            takeEvents(input, events, 0);
            claphost::RefusingOutput out;
            clap::InputEvents broken{};
            const clap::InputEvents* passed = eventsAsPassed(input, events, broken);
            instance->params->flush(instance->plugin, passed, &out.record);
            piecesOf(passed, 0, instance->values);
            break;
        }
        case 3: stateStep(*instance, input); break;
        case 4: parameterStep(*instance, input); break;
        case 5: lifeCycleStep(*instance, input); break;
        case 6: instance = std::make_unique<Instance>(); break;
        case 7: extensionStep(*instance, input); break;
        case 8: createBadly(input); break;
        default: processStep<float>(*instance, input); break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string error;
    const char* path = fuzz::libraryPath(QUELLANE_CLAP_PATH);
    const clap::PluginEntry* entry = claphost::loadEntry(path, error);
    if (!entry || !entry->init(path)) fail("cannot load the library: " + error);
    factory = static_cast<const clap::PluginFactory*>(entry->getFactory(clap::kPluginFactoryId));
    if (!factory) fail("no plug-in factory");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput input(data, size);
    fuzz::runOnFreshThread([&] { runSteps(input); });
    return 0;
}
