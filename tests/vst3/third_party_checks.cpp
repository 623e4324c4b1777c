// What a host reads of any module and how it runs one: the factory and its
// audio classes, then for the first one its buses, parameters, state, and
// blocks of audio with a parameter change in the queue. Prints what it found.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "host_checks.h"
#include "tests/hosts/vst3/memory_stream.h"
#include "tests/hosts/vst3/parameter_changes.h"
#include "tests/hosts/vst3/stereo_process.h"

namespace vst3checks {

using checks::Check;
using checks::Findings;
using namespace vst3;

namespace {

// The first class in the "Audio Module Class" category, or false.
bool firstAudioClass(PClassInfo& info) {
    // The class count is asked anew on each turn, and a class whose info is refused is passed
    // over. The first match ends the search with its data left in info, so info is the caller's to
    // use only when the answer is true.
    for (int32_t i = 0; i < factory().countClasses(); ++i) {
        if (factory().getClassInfo(i, &info) == kResultOk && bounded(info.category, 32) == "Audio Module Class") {
            return true;
        }
    }
    return false;
}

// An instance set up as hosts do, the controller fed the component's state.
bool openFirst(vst3host::PluginInstance& instance, Findings& f) {
    PClassInfo info;
    // The comma records the failure first and then makes false the returned value, so callers can
    // leave without adding a finding of their own.
    if (!firstAudioClass(info)) return f.expect(false, "no audio module class"), false;
    const std::string error = instance.open(factory(), info.cid);
    f.expect(error.empty(), error);
    if (!error.empty()) return false;
    // A module may come without a controller. A component that refuses getState is not failed
    // here; its controller just gets no state.
    if (instance.controller) {
        vst3host::MemoryStream state;
        if (instance.component->getState(&state) == kResultOk) {
            // getState leaves the stream's position behind the last byte written. Without the
            // rewind the controller would start reading at the end and find nothing.
            state.rewind();
            instance.controller->setComponentState(&state);
        }
    }
    return true;
}

// The first index is the direction, the second the module's own bus index; the value is that bus's
// channel count.
struct Buses {
    std::vector<int32_t> channels[2];  // by direction
};

Buses audioBuses(IComponent& c) {
    Buses buses;
    for (BusDirection dir : {kInput, kOutput}) {
        for (int32_t i = 0; i < c.getBusCount(kAudio, dir); ++i) {
            BusInfo bus{};
            // A bus whose info is refused still gets an entry, with 0 channels, so that the later
            // ones keep the index the module knows them by.
            buses.channels[dir].push_back(c.getBusInfo(kAudio, dir, i, &bus) == kResultOk ? bus.channelCount : 0);
        }
    }
    return buses;
}

}  // namespace

// The checks that need an instance each open their own, so none sees parameters or state another
// one left behind.
std::vector<Check> thirdPartyChecks() {
    return {
        {"factory_and_classes",
         [](Findings& f) {
             PFactoryInfo info{};
             f.expectEqual(factory().getFactoryInfo(&info), kResultOk, "getFactoryInfo");
             std::printf("     vendor \"%s\", flags 0x%x, %d classes\n", bounded(info.vendor, 64).c_str(),
                         static_cast<unsigned>(info.flags), static_cast<int>(factory().countClasses()));
             // The second factory interface is optional. Without it c2 below stays zeroed, and the
             // sub-categories and version print as empty texts.
             auto factory2 = vst3host::query<IPluginFactory2>(&factory());
             for (int32_t i = 0; i < factory().countClasses(); ++i) {
                 PClassInfo c{};
                 f.expectEqual(factory().getClassInfo(i, &c), kResultOk, "getClassInfo");
                 PClassInfo2 c2{};
                 if (factory2 && factory2->getClassInfo2(i, &c2) == kResultOk) {
                     // An index must mean the same class through both interfaces; the 16 bytes of
                     // the class ID decide, not the name.
                     f.expect(std::memcmp(c2.cid, c.cid, 16) == 0, "getClassInfo2 names another class");
                 }
                 std::printf("     class %d: \"%s\", \"%s\", sub-categories \"%s\", version \"%s\"\n", static_cast<int>(i),
                             bounded(c.name, 64).c_str(), bounded(c.category, 32).c_str(),
                             bounded(c2.subCategories, 128).c_str(), bounded(c2.version, 64).c_str());
             }
             PClassInfo audio;
             f.expect(firstAudioClass(audio), "no audio module class");
         }},
        {"buses_and_parameters",
         [](Findings& f) {
             vst3host::PluginInstance instance;
             // openFirst has already recorded why it failed, so leaving is enough.
             if (!openFirst(instance, f)) return;
             const Buses buses = audioBuses(*instance.component);
             std::printf("     audio buses: %zu in, %zu out; first bus %d in, %d out; controller %s\n",
                         buses.channels[kInput].size(), buses.channels[kOutput].size(),
                         buses.channels[kInput].empty() ? 0 : buses.channels[kInput][0],
                         buses.channels[kOutput].empty() ? 0 : buses.channels[kOutput][0],
                         !instance.controller ? "none" : instance.separateController ? "a class of its own" : "the component");
             // The emptiness test comes first because it guards the [0] after it.
             f.expect(!buses.channels[kOutput].empty() && buses.channels[kOutput][0] > 0, "no audio output");
             if (!instance.controller) return;
             IEditController& e = *instance.controller;
             const int32_t count = e.getParameterCount();
             f.expect(count >= 0, "a negative parameter count");
             // A negative count has been recorded above and makes this loop run zero times.
             for (int32_t i = 0; i < count; ++i) {
                 ParameterInfo p{};
                 f.expectEqual(e.getParameterInfo(i, &p), kResultOk, "getParameterInfo");
                 String128 text{};
                 // This asks for the text of the current value, while the line printed below also
                 // gives the default; the two can differ. A refusal is printed, not counted as a
                 // failure.
                 const tresult shown = e.getParamStringByValue(p.id, e.getParamNormalized(p.id), text);
                 // Keeps the print short: of 10 parameters it shows 0 to 3 and 9. The checks
                 // around it still run for all ten.
                 if (i < 4 || i == count - 1) {
                     std::printf("     parameter %u \"%s\" [%s] default %.4f shows \"%s\"%s\n", p.id,
                                 narrow(p.title, 128).c_str(), narrow(p.units, 128).c_str(), p.defaultNormalizedValue,
                                 narrow(text, 128).c_str(), shown == kResultOk ? "" : " (refused)");
                 }
                 // Normalized values lie within 0..1. A NaN default fails too, since both
                 // comparisons are then false.
                 f.expect(p.defaultNormalizedValue >= 0.0 && p.defaultNormalizedValue <= 1.0, "a default beyond 0..1");
             }
             std::printf("     %d parameters\n", static_cast<int>(count));
         }},
        {"state_round_trip",
         [](Findings& f) {
             vst3host::PluginInstance instance;
             if (!openFirst(instance, f)) return;
             vst3host::MemoryStream stream;
             f.expectEqual(instance.component->getState(&stream), kResultOk, "getState");
             std::printf("     state: %zu bytes\n", stream.bytes.size());
             // setState has to read from the first byte, not from where getState stopped writing.
             stream.rewind();
             f.expectEqual(instance.component->setState(&stream), kResultOk, "setState of its own state");
             // The 1 is the check's own hold on the stream. A higher count means a call kept a
             // reference, a lower one that it released too often.
             f.expectEqual(stream.count(), 1, "the stream's count after the calls");
         }},
        {"processes_audio",
         [](Findings& f) {
             vst3host::PluginInstance instance;
             if (!openFirst(instance, f)) return;
             IComponent& c = *instance.component;
             IAudioProcessor& p = *instance.processor;
             const Buses buses = audioBuses(c);
             constexpr int32_t kFrames = 512;
             // Every channel of every bus gets a buffer; input a quiet sine.
             std::vector<std::unique_ptr<float[]>> storage;
             // pointers and bufs are indexed by direction and then by bus. storage owns the
             // samples; these two only refer to them.
             std::vector<std::vector<float*>> pointers[2];
             std::vector<AudioBusBuffers> bufs[2];
             for (BusDirection dir : {kInput, kOutput}) {
                 for (int32_t channels : buses.channels[dir]) {
                     std::vector<float*> bus;
                     for (int32_t ch = 0; ch < channels; ++ch) {
                         // The parentheses zero the buffer. A module that answers kResultOk but
                         // writes nothing therefore leaves a peak of 0 and fails the silence test
                         // at the end.
                         storage.emplace_back(new float[kFrames]());
                         bus.push_back(storage.back().get());
                     }
                     pointers[dir].push_back(bus);
                 }
             }
             for (BusDirection dir : {kInput, kOutput}) {
                 // By reference, because b keeps the address of the vector's data: it must be the
                 // one in pointers, which lasts until the check ends, not a copy gone after this
                 // turn.
                 for (auto& bus : pointers[dir]) {
                     AudioBusBuffers b{};
                     b.numChannels = static_cast<int32_t>(bus.size());
                     b.channelBuffers32 = bus.data();
                     bufs[dir].push_back(b);
                 }
             }
             // kFrames is given here as the block size, and the blocks below have exactly that
             // many frames. This has to come before the first process call.
             f.expect(vst3host::startProcessing(c, p, kSample32, kFrames), "setupProcessing, setActive, setProcessing");
             ParameterInfo first{};
             // The tests run left to right, so first holds a usable ID only when hasParameter is
             // true.
             const bool hasParameter = instance.controller && instance.controller->getParameterCount() > 0 &&
                                       instance.controller->getParameterInfo(0, &first) == kResultOk;
             double peak = 0.0;
             for (int block = 0; block < 8; ++block) {
                 for (auto& bus : pointers[kInput]) {
                     for (float* ch : bus) {
                         // The sine runs on across blocks: block 1 starts at sample 512, where
                         // block 0 ended with 511, so there is no jump at the seam. All input
                         // channels get the same signal.
                         for (int32_t i = 0; i < kFrames; ++i) ch[i] = 0.25f * std::sin(0.05f * (block * kFrames + i));
                     }
                 }
                 vst3host::ParameterChanges changes, reported;  // hosts take the module's own changes too
                 // Even blocks move the parameter to 0.75 and odd ones to 0.25, so the value
                 // changes in every block. Position 100 of 512 puts the change inside the block,
                 // not at its edge.
                 if (hasParameter) changes.add(first.id, 100, block % 2 ? 0.25 : 0.75);
                 // Starts zeroed, so the fields not set below reach the module as null or 0.
                 ProcessData data{};
                 data.processMode = kRealtime;
                 data.symbolicSampleSize = kSample32;
                 data.numSamples = kFrames;
                 data.numInputs = static_cast<int32_t>(bufs[kInput].size());
                 data.numOutputs = static_cast<int32_t>(bufs[kOutput].size());
                 // A module without buses in a direction gets a plain null, since data() of an
                 // empty vector need not be null.
                 data.inputs = bufs[kInput].empty() ? nullptr : bufs[kInput].data();
                 data.outputs = bufs[kOutput].empty() ? nullptr : bufs[kOutput].data();
                 data.inputParameterChanges = &changes;
                 data.outputParameterChanges = &reported;
                 f.expectEqual(p.process(&data), kResultOk, "process");
                 for (auto& bus : pointers[kOutput]) {
                     for (float* ch : bus) {
                         for (int32_t i = 0; i < kFrames; ++i) {
                             // This must come before the maximum: std::max keeps peak when
                             // compared with a NaN, so a NaN would otherwise go unnoticed, and an
                             // infinity would pass as a loud output.
                             if (!std::isfinite(ch[i])) return f.expect(false, "an output sample is not finite");
                             peak = std::max(peak, static_cast<double>(std::fabs(ch[i])));
                         }
                     }
                 }
             }
             std::printf("     8 blocks of %d frames: output peak %.4f\n", static_cast<int>(kFrames), peak);
             // One sample other than zero, in any output channel of the 8 blocks, is enough. The
             // level itself is only printed.
             f.expect(peak > 0.0, "the output is silent");
             vst3host::stopProcessing(c, p);
         }},
    };
}

}  // namespace vst3checks
