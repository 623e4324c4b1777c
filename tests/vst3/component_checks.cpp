// The instance's interfaces and counts, its buses and layouts, and the
// answers of its setup calls.

#include <cstring>

#include "host_checks.h"
#include "tests/hosts/vst3/stereo_process.h"
#include "abi/vst3/other_interfaces.h"

namespace vst3checks {

using checks::Check;
using checks::Findings;
using namespace vst3;

namespace {

// The getControllerClassId check compares 16 raw bytes with this array. The buffer it inspects is
// filled with 0x55 beforehand, so bytes the effect leaves untouched cannot pass for the expected
// result.
constexpr char kZeroId[16] = {};
// Sixteen characters and no terminator: an interface ID is 16 raw bytes, and a string literal of
// this text would need a 17th element. Keep the length at exactly 16 when changing the text.
constexpr char kUnknownId[16] = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'n', 't', 'e', 'r', 'f', 'a', 'c', 'e'};

// The host's handler, which the effect never needs to call.
class Handler final : public vst3host::HostObject<IComponentHandler> {
public:
    // Shared by all four callbacks, so it counts calls of every kind together. A callback still
    // answers kResultOk, so an unexpected call does not disturb the effect at that moment; it
    // shows up when setup_answers compares this with 0 at its end.
    int calls = 0;
    // The comma operator counts the call first and then yields kResultOk as the returned value;
    // the other three callbacks work the same way.
    tresult PLUGIN_API beginEdit(ParamID) override { return ++calls, kResultOk; }
    tresult PLUGIN_API performEdit(ParamID, ParamValue) override { return ++calls, kResultOk; }
    tresult PLUGIN_API endEdit(ParamID) override { return ++calls, kResultOk; }
    tresult PLUGIN_API restartComponent(int32_t) override { return ++calls, kResultOk; }
};

}  // namespace

// Builds the table of named checks about one Quellane object. Each check makes its own object, so
// none depends on what another left behind and they can run in any order. Four of them open a
// PluginInstance through openQuellane and return at once when that fails, since it has already
// recorded the reason; the reference count check goes to the factory directly to see every count
// itself. Results go into the Findings, and a failed expectation does not stop the rest of its
// check.
std::vector<Check> componentChecks() {
    return {
        {"query_interface_answers",
         [](Findings& f) {
             vst3host::PluginInstance instance;
             if (!openQuellane(instance, f)) return;
             // The rows marked false are interfaces a host may well ask for, or ones that belong
             // to other objects such as the factory or a stream. They must be refused with
             // kNoInterface and a null pointer. An effect that gains one of these interfaces needs
             // its row changed to true.
             const std::vector<InterfaceCase> cases = {
                 {"FUnknown", FUnknown::iid.bytes, true},
                 {"IPluginBase", IPluginBase::iid.bytes, true},
                 {"IComponent", IComponent::iid.bytes, true},
                 {"IAudioProcessor", IAudioProcessor::iid.bytes, true},
                 {"IEditController", IEditController::iid.bytes, true},
                 {"IProcessContextRequirements", IProcessContextRequirements::iid.bytes, true},
                 {"IEditController2", kIEditController2Iid.bytes, false},
                 {"IConnectionPoint", kIConnectionPointIid.bytes, false},
                 {"IUnitInfo", kIUnitInfoIid.bytes, false},
                 {"IAudioPresentationLatency", kIAudioPresentationLatencyIid.bytes, false},
                 {"IPlugView", kIPlugViewIid.bytes, false},
                 {"IPluginFactory", IPluginFactory::iid.bytes, false},
                 {"IBStream", IBStream::iid.bytes, false},
                 {"an unknown ID", kUnknownId, false},
             };
             // Asked from each of the object's interfaces, every answer is the same pointer.
             FUnknown* const from[] = {instance.component.get(), instance.processor.get(), instance.controller.get()};
             // The answers obtained through the component become the reference: one pointer per
             // row, null where the interface is refused. They are kept for comparison only,
             // because expectInterfaces has already released each one.
             const std::vector<void*> first = expectInterfaces(f, *from[0], cases);
             // The component is asked a second time here, which shows that its answers are stable
             // between calls. The processor and the controller must then give the same list,
             // refusals included, so a host can start from any interface and reach the same
             // object.
             for (FUnknown* asked : from) {
                 f.expect(expectInterfaces(f, *asked, cases) == first, "an interface answered another pointer");
                 // IComponent is an interface the object does have, so the missing place for the
                 // answer is the one thing wrong with the request, and kInvalidArgument must come
                 // from that.
                 f.expectEqual(asked->queryInterface(IComponent::iid.bytes, nullptr), kInvalidArgument,
                               "queryInterface with nowhere to store");
             }
             // Starting from null means that a refused query which stores nothing fails the
             // comparison below and also skips the release.
             void* processor = nullptr;
             instance.component->queryInterface(IAudioProcessor::iid.bytes, &processor);
             f.expect(processor == instance.processor.get(), "IAudioProcessor is not one pointer");
             // A successful query adds a reference that belongs to this check. Without this
             // release the count after close() would be 1 and not 0.
             if (processor) static_cast<FUnknown*>(processor)->release();
             // close() answers the count left after its last release. Zero shows that every
             // reference taken by the queries above was given back; a reference leaked by
             // queryInterface, or by this check, would leave a higher number.
             f.expectEqual(instance.close(), 0, "the count after the last release");
         }},
        {"reference_counts_reach_zero",
         [](Findings& f) {
             // The object is held by a bare pointer and not by a PluginInstance, which would hold
             // references of its own and shift the numbers. The count runs 1 after creation, 2
             // after addRef, 4 after the two queries, and then 3, 2, 1 and 0 through the four
             // releases.
             FUnknown* object = nullptr;
             loaded().factory->createInstance(quellaneClassId(), FUnknown::iid.bytes, reinterpret_cast<void**>(&object));
             // Nothing below can run without an object, so the failure is recorded and the check
             // ends here.
             if (!object) return f.expect(false, "createInstance failed");
             f.expectEqual(object->addRef(), 2, "addRef of a new instance");
             void* component = nullptr;
             void* controller = nullptr;
             object->queryInterface(IComponent::iid.bytes, &component);
             object->queryInterface(IEditController::iid.bytes, &controller);
             // This gives back the reference from addRef. The one from createInstance, the
             // component and the controller remain, hence 3.
             f.expectEqual(object->release(), 3, "release with two interfaces held");
             // Released through the component pointer, yet the answer continues the same sequence:
             // the interfaces share one count. Separate counts for each interface would not give 2
             // here.
             f.expectEqual(static_cast<FUnknown*>(component)->release(), 2, "release of the component");
             f.expectEqual(static_cast<FUnknown*>(controller)->release(), 1, "release of the controller");
             f.expectEqual(object->release(), 0, "the last release");  // freed: the sanitizer sees any leak
         }},
        {"buses",
         [](Findings& f) {
             vst3host::PluginInstance instance;
             if (!openQuellane(instance, f)) return;
             IComponent& c = *instance.component;
             struct Count {
                 MediaType type;
                 BusDirection dir;
                 int32_t buses;
             };
             // Only audio has buses, one each way. Media type 7 and direction 5 are no known
             // values; getBusCount has no error code to answer with, so such questions must get a
             // count of 0.
             for (const Count& n : {Count{kAudio, kInput, 1}, Count{kAudio, kOutput, 1}, Count{kEvent, kInput, 0},
                                    Count{kEvent, kOutput, 0}, Count{7, kInput, 0}, Count{kAudio, 5, 0}}) {
                 f.expectEqual(c.getBusCount(n.type, n.dir), n.buses,
                               "getBusCount(" + std::to_string(n.type) + ", " + std::to_string(n.dir) + ")");
             }
             struct Info {
                 BusDirection dir;
                 const char* name;
             };
             for (const Info& i : {Info{kInput, "Main In"}, Info{kOutput, "Main Out"}}) {
                 BusInfo bus;
                 // Every field starts as 0x55 bytes, so one that getBusInfo forgets to write shows
                 // a wrong value and does not match by luck of what was on the stack.
                 std::memset(&bus, 0x55, sizeof bus);
                 f.expectEqual(c.getBusInfo(kAudio, i.dir, 0, &bus), kResultOk, std::string("getBusInfo ") + i.name);
                 f.expectEqual(bus.mediaType, kAudio, "mediaType");
                 f.expectEqual(bus.direction, i.dir, "direction");
                 f.expectEqual(bus.channelCount, 2, "channelCount");
                 // The limit of 128 units stops the read even if the name came back without a
                 // terminator; units left at 0x5555 would show up as question marks.
                 f.expectEqual(narrow(bus.name, 128), i.name, "name");
                 f.expectEqual(bus.busType, kMain, "busType");
                 f.expectEqual(bus.flags, kDefaultActive, "flags");
                 // With one bus in each direction, index 1 is the first one out of range. The
                 // structure can be reused for the refused calls because its fields have been
                 // checked by now.
                 f.expectEqual(c.getBusInfo(kAudio, i.dir, 1, &bus), kInvalidArgument, "getBusInfo of bus 1");
                 f.expectEqual(c.getBusInfo(kEvent, i.dir, 0, &bus), kInvalidArgument, "getBusInfo of an event bus");
                 f.expectEqual(c.getBusInfo(kAudio, i.dir, 0, nullptr), kInvalidArgument, "getBusInfo(null)");
                 // Activation must follow the same index rule as getBusInfo: bus 0 is accepted and
                 // bus 1 is refused with kInvalidArgument.
                 f.expectEqual(c.activateBus(kAudio, i.dir, 0, 1), kResultOk, "activateBus of the main bus");
                 f.expectEqual(c.activateBus(kAudio, i.dir, 1, 1), kInvalidArgument, "activateBus of bus 1");
             }
             RoutingInfo in{}, out{};
             // Any answer but kResultOk passes, so the effect may refuse in whichever way it likes
             // as long as it does not claim to have filled in the routing.
             f.expect(c.getRoutingInfo(&in, &out) != kResultOk, "getRoutingInfo answered routing");
         }},
        {"bus_arrangements",
         [](Findings& f) {
             vst3host::PluginInstance instance;
             if (!openQuellane(instance, f)) return;
             IAudioProcessor& p = *instance.processor;
             using namespace speaker;
             struct Case {
                 const char* name;
                 std::vector<SpeakerArrangement> ins, outs;
                 tresult answer;
             };
             // Stereo in with stereo out is the one accepted pair; a wrong layout on either side,
             // or a wrong number of buses, refuses the whole request. The rows run in order
             // against a single instance, and the last repeats the first to show that the refusals
             // between them did not stop the effect from accepting stereo.
             const Case cases[] = {
                 {"stereo in, stereo out", {kStereo}, {kStereo}, kResultTrue},
                 {"mono in, mono out", {kMono}, {kMono}, kResultFalse},
                 {"stereo in, mono out", {kStereo}, {kMono}, kResultFalse},
                 {"mono in, stereo out", {kMono}, {kStereo}, kResultFalse},
                 {"5 channels", {kStereo | kCenter | (1 << 2) | (1 << 3)}, {kStereo}, kResultFalse},
                 {"empty", {kEmpty}, {kEmpty}, kResultFalse},
                 {"no buses", {}, {}, kResultFalse},
                 {"two stereo inputs", {kStereo, kStereo}, {kStereo}, kResultFalse},
                 {"stereo in, stereo out again", {kStereo}, {kStereo}, kResultTrue},
             };
             for (const Case& c : cases) {
                 // The call takes pointers to arrays that are not const, while the cases are, so
                 // each request is made from copies. For the row without buses both counts are 0
                 // and data() may or may not be null.
                 std::vector<SpeakerArrangement> ins = c.ins, outs = c.outs;
                 f.expectEqual(p.setBusArrangements(ins.data(), static_cast<int32_t>(ins.size()), outs.data(),
                                                    static_cast<int32_t>(outs.size())),
                               c.answer, std::string("setBusArrangements, ") + c.name);
                 // Both directions must still read as stereo after every row. After "mono in, mono
                 // out", for instance, the request answers kResultFalse and the layout is kStereo
                 // as before: a refusal may not leave a half-applied layout.
                 for (BusDirection dir : {kInput, kOutput}) {
                     // A start value that is not stereo, so the comparison below fails if the call
                     // answers kResultOk without storing anything.
                     SpeakerArrangement arrangement = 0x5555;
                     f.expectEqual(p.getBusArrangement(dir, 0, &arrangement), kResultOk, "getBusArrangement");
                     f.expectEqual(static_cast<long long>(arrangement), static_cast<long long>(kStereo),
                                   std::string("the layout after ") + c.name);
                 }
             }
             // The counts promise one bus each way but there are no arrays to read. The effect
             // must refuse without following the null pointers, and with kResultFalse, unlike the
             // null and range errors of getBusArrangement below.
             f.expectEqual(p.setBusArrangements(nullptr, 1, nullptr, 1), kResultFalse, "setBusArrangements(null, 1)");
             SpeakerArrangement arrangement = 0;
             f.expectEqual(p.getBusArrangement(kInput, 1, &arrangement), kInvalidArgument, "getBusArrangement of bus 1");
             f.expectEqual(p.getBusArrangement(kOutput, 0, nullptr), kInvalidArgument, "getBusArrangement(null)");
         }},
        {"setup_answers",
         [](Findings& f) {
             vst3host::PluginInstance instance;
             if (!openQuellane(instance, f)) return;
             IComponent& c = *instance.component;
             IAudioProcessor& p = *instance.processor;
             IEditController& e = *instance.controller;
             f.expectEqual(p.canProcessSampleSize(kSample32), kResultTrue, "canProcessSampleSize(32)");
             f.expectEqual(p.canProcessSampleSize(kSample64), kResultTrue, "canProcessSampleSize(64)");
             // 2 is neither of the two sample size constants. The question must get kResultFalse
             // as a plain no, not an argument error.
             f.expectEqual(p.canProcessSampleSize(2), kResultFalse, "canProcessSampleSize(2)");
             f.expectEqual(p.getLatencySamples(), 0, "latency");
             f.expectEqual(p.getTailSamples(), kNoTail, "tail");
             // The query result holds a reference to the effect until it is reset further down,
             // before the instance closes.
             auto requirements = vst3host::query<IProcessContextRequirements>(instance.component.get());
             // A mask of 0 means the effect asks the host for none of the process context fields.
             // A missing interface fails the same expectation, since the pointer is tested first.
             f.expect(requirements && requirements->getProcessContextRequirements() == 0, "needs a transport");
             TUID controllerId;
             std::memset(controllerId, 0x55, sizeof controllerId);
             // The component answers IEditController itself, so there is no separate controller
             // class to name. The call must say so with kResultFalse and still overwrite all 16
             // bytes, which held 0x55 before.
             f.expectEqual(c.getControllerClassId(controllerId), kResultFalse, "getControllerClassId");
             f.expect(std::memcmp(controllerId, kZeroId, 16) == 0, "a controller class ID that is not zero");
             f.expectEqual(c.setIoMode(kSimple), kResultOk, "setIoMode");
             // Ardour initializes the one object again as the controller, and
             // its scanner switches off what it never switched on.
             f.expectEqual(e.initialize(nullptr), kResultOk, "initialize as the controller too");
             f.expectEqual(p.setProcessing(0), kResultOk, "setProcessing(false) before any processing");
             f.expectEqual(c.setActive(0), kResultOk, "setActive(false) before activation");
             // Declared after the instance, so it is destroyed before it when the check ends. The
             // effect must therefore have let go of the handler by then, which the explicit
             // setComponentHandler(nullptr) and close() below bring about.
             Handler handler;
             f.expectEqual(e.setComponentHandler(&handler), kResultOk, "setComponentHandler");
             // The effect has no editor: a request for the editor view and one without any view
             // name must both give null.
             f.expect(e.createView(kEditorViewType) == nullptr && e.createView(nullptr) == nullptr, "createView answered a view");
             // The mode, block size and rate are ordinary ones; only the sample size 5 is out of
             // place, so the refusal can be put down to it.
             ProcessSetup unsupported{kRealtime, 5, 512, 48000.0};
             // A sample size the effect lacks gets kResultFalse, in line with
             // canProcessSampleSize; kInvalidArgument is kept for the missing structure.
             f.expectEqual(p.setupProcessing(&unsupported), kResultFalse, "setupProcessing of a sample size it lacks");
             f.expectEqual(p.setupProcessing(nullptr), kInvalidArgument, "setupProcessing(null)");
             // Both sample sizes are taken through a full start and stop on the same instance.
             // Stopping inside the loop matters, because VST 3 allows setupProcessing only while
             // the component is inactive, and the second round begins with that call.
             for (int32_t size : {kSample32, kSample64}) {
                 f.expect(vst3host::startProcessing(c, p, size), "setupProcessing, setActive, setProcessing");
                 vst3host::stopProcessing(c, p);
             }
             // Clearing the handler is a valid request, not an argument error, and it comes while
             // the effect is still alive.
             f.expectEqual(e.setComponentHandler(nullptr), kResultOk, "setComponentHandler(null)");
             // This pointer still counts as one reference to the effect. Left in place, it would
             // make the close() below answer 1 instead of 0.
             requirements.reset();
             f.expectEqual(instance.close(), 0, "the count after the last release");
             // The 1 is the check's own hold on its local object. A higher count would mean that
             // the effect kept a reference to a handler which is about to go out of scope.
             f.expectEqual(handler.count(), 1, "the handler's count after the instance is gone");
             // Read last, so it covers everything done since the handler was set: the views, the
             // refused setups, both rounds of processing and the closing.
             f.expectEqual(handler.calls, 0, "calls into the handler");
         }},
    };
}

}  // namespace vst3checks
