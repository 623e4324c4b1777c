// libFuzzer target: drives the built VST 3 module through its factory with
// what a host may send, and fails on any crash, any access outside what the
// host gave, a parameter beyond 0..1, a layout other than stereo after any
// request, a NaN from well-formed audio, any output bit other than the plain
// kernel's (reference_oracle.h) for the values the points put in force
// within the block, or a text read as a value that is no finite one in 0..1.
//
// An input is a sequence of steps, each one byte choosing the step and the
// arguments it reads after it: state in and out through streams that fail
// or deliver little at a time, bus layouts, parameter values and texts,
// setup calls with odd values, process calls of 0 to 4096 frames in either
// sample size (or none, or one that does not match the buffers), with
// hostile parameter queues and buffers that are missing, too few or too
// many; and the calls hosts make around them: the factory, unknown
// interfaces, bus info, activateBus, parameter info, latency and tail,
// setIoMode, createView, the newer factories, the controller's state,
// routing, value mapping and the context requirements.

#include <cstddef>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "process_request.h"
#include "effect/facts.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/library_path.h"
#include "fuzz/parameter_text_input.h"
#include "fuzz/reference_oracle.h"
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
    // A text of up to 127 units, ended, in a buffer of exactly that size;
    // now and then a unit beyond ASCII.
    const std::string typed = fuzz::takeParameterText(input, 127);
    std::vector<char16> text(typed.begin(), typed.end());
    if (!text.empty() && input.byte() % 8 == 0) text[input.byte() % text.size()] = input.take<char16>();
    text.push_back(0);
    ParamValue value = 0.0;
    if (e.getParamValueByString(id, text.data(), &value) == kResultOk && !(std::isfinite(value) && value >= 0.0 && value <= 1.0)) {
        std::fprintf(stderr, "vst3_fuzzer: \"%s\" read as %g\n", typed.c_str(), value);
        fail("a text read as a value that is no finite one in 0..1");
    }
}

// Any TUID: mostly one the plug-in knows with a byte changed, or random.
void takeUid(fuzz::FuzzInput& input, TUID uid) {
    const Uid* known[] = {&FUnknown::iid,        &IComponent::iid,      &IAudioProcessor::iid,
                          &IEditController::iid, &IPluginFactory2::iid, &IPluginFactory3::iid,
                          &IProcessContextRequirements::iid};
    std::memcpy(uid, known[input.byte() % 7]->bytes, sizeof(TUID));
    const uint8_t change = input.byte();
    if (change % 2) uid[change / 2 % 16] = static_cast<char>(input.byte());
    if (change % 8 == 0) {
        for (int i = 0; i < 16; ++i) uid[i] = static_cast<char>(input.byte());
    }
}

// The newer factories' calls, through whatever the module answers for an ID.
void scanNewerFactory(IPluginFactory& factory, fuzz::FuzzInput& input, int32_t classes) {
    TUID iid;
    takeUid(input, iid);
    void* object = nullptr;
    if (factory.queryInterface(iid, input.byte() % 8 ? &object : nullptr) != kResultOk) return;
    if (!object) fail("the factory answered ok with no object");
    const bool third = IPluginFactory3::iid.matches(iid);
    if (third || IPluginFactory2::iid.matches(iid)) {
        const int32_t index = input.byte() % 4 ? input.byte() % 3 : input.take<int32_t>();
        PClassInfo2 info;
        if (static_cast<IPluginFactory2*>(object)->getClassInfo2(index, input.byte() % 8 ? &info : nullptr) == kResultOk &&
            (index >= classes || !std::memchr(info.subCategories, 0, sizeof info.subCategories))) {
            fail("class info 2 beyond the class count, or without its end");
        }
    }
    if (third) {
        auto& newest = *static_cast<IPluginFactory3*>(object);
        const int32_t index = input.byte() % 4 ? input.byte() % 3 : input.take<int32_t>();
        PClassInfoW info;
        if (newest.getClassInfoUnicode(index, input.byte() % 8 ? &info : nullptr) == kResultOk && index >= classes) {
            fail("unicode class info beyond the class count");
        }
        newest.setHostContext(nullptr);
    }
    static_cast<FUnknown*>(object)->release();
}

// The factory, as a host scans a module. An instance it makes takes seeds,
// so the scan runs on a thread of its own, which leaves the instances'
// seed sequence alone.
void scanFactory(fuzz::FuzzInput& input) {
    fuzz::runOnFreshThread([&] {
        IPluginFactory& factory = *loaded->factory;
        PFactoryInfo info;
        factory.getFactoryInfo(input.byte() % 8 ? &info : nullptr);
        const int32_t classes = factory.countClasses();
        PClassInfo classInfo;
        const int32_t index = input.byte() % 4 ? input.byte() % 3 : input.take<int32_t>();
        if (factory.getClassInfo(index, input.byte() % 8 ? &classInfo : nullptr) == kResultOk && index >= classes) {
            fail("class info beyond the class count");
        }
        TUID cid, iid;
        std::memcpy(cid, kClassId, sizeof cid);
        if (input.byte() % 2) takeUid(input, cid);
        takeUid(input, iid);
        void* object = reinterpret_cast<void*>(1);
        const tresult made = factory.createInstance(cid, iid, input.byte() % 8 ? &object : nullptr);
        if (made == kResultOk) {
            if (!object) fail("createInstance answered ok with no object");
            static_cast<FUnknown*>(object)->release();
        }
        scanNewerFactory(factory, input, classes);
    });
}

// The instance's other calls, with arguments of any kind: none may change
// a value, the layout or the state.
void probe(vst3host::PluginInstance& instance, fuzz::FuzzInput& input) {
    IComponent& c = *instance.component;
    IAudioProcessor& p = *instance.processor;
    IEditController& e = *instance.controller;
    switch (input.byte() % 12) {
    case 0: {
        TUID iid;
        takeUid(input, iid);
        void* object = nullptr;
        if (c.queryInterface(iid, input.byte() % 8 ? &object : nullptr) == kResultOk) {
            if (!object) fail("queryInterface answered ok with no object");
            static_cast<FUnknown*>(object)->release();
        }
        break;
    }
    case 1: {
        BusInfo bus;
        const MediaType type = static_cast<MediaType>(input.byte() % 3);
        const BusDirection dir = static_cast<BusDirection>(input.byte() % 3);
        const int32_t index = input.byte() % 4 ? input.byte() % 2 : input.take<int32_t>();
        if (c.getBusInfo(type, dir, index, input.byte() % 8 ? &bus : nullptr) == kResultOk && index >= c.getBusCount(type, dir)) {
            fail("bus info beyond the bus count");
        }
        break;
    }
    case 2:
        c.activateBus(static_cast<MediaType>(input.byte() % 3), static_cast<BusDirection>(input.byte() % 3),
                      input.byte() % 4 ? input.byte() % 2 : input.take<int32_t>(), input.byte() % 2);
        break;
    case 3: {
        ParameterInfo info;
        const int32_t index = input.byte() % 4 ? input.byte() % 3 : input.take<int32_t>();
        if (e.getParameterInfo(index, input.byte() % 8 ? &info : nullptr) == kResultOk && index >= e.getParameterCount()) {
            fail("parameter info beyond the count");
        }
        break;
    }
    case 4:
        if (p.getLatencySamples() != 0) fail("a latency");
        (void)p.getTailSamples();
        break;
    case 5:
        c.setIoMode(input.take<int32_t>());
        break;
    case 6: {
        const char* names[] = {"editor", "", "nothing", nullptr};
        if (IPlugView* view = e.createView(names[input.byte() % 4])) reinterpret_cast<FUnknown*>(view)->release();
        break;
    }
    case 7: {
        TUID cid;
        c.getControllerClassId(input.byte() % 8 ? cid : nullptr);
        RoutingInfo in{}, out{};
        c.getRoutingInfo(input.byte() % 2 ? &in : nullptr, input.byte() % 2 ? &out : nullptr);
        break;
    }
    case 8: {
        // The controller's own state, which it has none of.
        vst3host::MemoryStream stream;
        makeHostile(stream, input, true);
        e.setState(input.byte() % 8 ? &stream : nullptr);
        e.getState(input.byte() % 8 ? &stream : nullptr);
        break;
    }
    case 9: {
        const ParamID id = input.byte() % 4 ? input.byte() % 3 : input.take<uint32_t>();
        const ParamValue v = input.real<double>();
        const ParamValue plain = e.normalizedParamToPlain(id, v), normalized = e.plainParamToNormalized(id, v);
        if (id < 2 && v >= 0.0 && v <= 1.0 && !(plain >= 0.0 && plain <= 1.0 && normalized >= 0.0 && normalized <= 1.0)) {
            fail("a value in 0..1 mapped outside the parameter's range");
        }
        break;
    }
    case 10: {
        e.setComponentHandler(nullptr);
        TUID iid;
        std::memcpy(iid, IProcessContextRequirements::iid.bytes, sizeof iid);
        void* object = nullptr;
        if (c.queryInterface(iid, &object) == kResultOk && object) {
            (void)static_cast<IProcessContextRequirements*>(object)->getProcessContextRequirements();
            static_cast<FUnknown*>(object)->release();
        }
        break;
    }
    default: {
        // Setup with any values, or none at all.
        ProcessSetup setup{input.take<int32_t>(), input.byte() % 4 ? static_cast<int32_t>(input.byte() % 3) : input.take<int32_t>(),
                           input.take<int32_t>(), input.real<double>()};
        p.setupProcessing(input.byte() % 8 ? &setup : nullptr);
        if (input.byte() % 8 == 0) p.process(nullptr);
        break;
    }
    }
}

bool sameValue(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The values in force as the instance reports them.
void takeReportedValues(IEditController& e, float (&values)[2]) {
    for (ParamID id : {0u, 1u}) values[id] = static_cast<float>(e.getParamNormalized(id));
}

void expectValuesInForce(IEditController& e, const float (&values)[2]) {
    for (ParamID id : {0u, 1u}) {
        if (!sameValue(static_cast<float>(e.getParamNormalized(id)), values[id])) fail("a value other than the one set");
    }
}

void runSteps(fuzz::FuzzInput& input) {
    vst3host::PluginInstance instance;
    if (!instance.open(*loaded->factory, kClassId).empty() || !instance.controller) fail("cannot make an instance");
    fuzz::ReferenceInstance reference;
    float values[2] = {quellane::kParameters[0].defaultValue, quellane::kParameters[1].defaultValue};
    IComponent& c = *instance.component;
    IAudioProcessor& p = *instance.processor;
    IEditController& e = *instance.controller;
    for (int step = 0; step < kMaxSteps && !input.empty(); ++step) {
        switch (input.byte() % 11) {
        case 0: {
            vst3host::MemoryStream stream;
            makeHostile(stream, input, true);
            c.setState(&stream);
            takeReportedValues(e, values);
            break;
        }
        case 1: {
            vst3host::MemoryStream stream;
            makeHostile(stream, input, true);
            e.setComponentState(&stream);
            takeReportedValues(e, values);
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
        case 4: {
            const auto id = static_cast<ParamID>(input.take<int8_t>());
            const double value = input.real<double>();
            e.setParamNormalized(id, value);
            if (id < 2) fuzz::takeLimited(values[id], value);
            break;
        }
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
            expectValuesInForce(e, values);
            const bool inRange = parametersInRange(e);
            fuzz::ProcessRequest<float>(input).run(p, inRange, reference, values);
            break;
        }
        case 8: {
            expectValuesInForce(e, values);
            const bool inRange = parametersInRange(e);
            fuzz::ProcessRequest<double>(input).run(p, inRange, reference, values);
            break;
        }
        case 9:
            probe(instance, input);
            break;
        default:
            scanFactory(input);
            break;
        }
        if (!parametersInRange(e)) fail("a parameter beyond 0..1");
    }
    if (instance.close() != 0) fail("the instance was not freed by its last release");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    loaded = new vst3host::LoadedModule;
    const std::string error = loaded->open(fuzz::libraryPath(QUELLANE_VST3_PATH));
    if (!error.empty()) fail(error.c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput input(data, size);
    fuzz::runOnFreshThread([&] { runSteps(input); });
    return 0;
}
