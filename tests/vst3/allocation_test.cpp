// The audio path allocates nothing, and a failed allocation when an
// instance is made is answered, not thrown. This test program replaces the
// global allocation functions; the loaded module's allocations come here too.

#include <vector>

#include "counting_allocator.h"
#include "quellane_module_fixture.h"
#include "stereo_block.h"
#include "tests/hosts/vst3/memory_stream.h"
#include "tests/hosts/vst3/parameter_changes.h"
#include "tests/hosts/vst3/stereo_process.h"

using testhost::allocationsUntilFailure;

namespace {

using Vst3Allocation = QuellaneModule;

// Returns how many allocations the process calls alone make. Everything the host side needs is
// built before the count is taken, and the difference is read before processing stops, so neither
// setup nor teardown is counted.
template <class Sample>
long allocationsWhileProcessing(vst3host::PluginInstance& instance) {
    vst3host::startProcessing(*instance.component, *instance.processor, vst3::kSampleSizeOf<Sample>);
    testhost::Stereo<Sample> in(512, 5);
    std::vector<Sample> outL(512), outR(512);
    vst3host::ParameterChanges changes;
    // Besides ordinary points this includes one past the 512 frames (600) and one for an id that
    // names no parameter (7), so those paths are measured as well.
    changes.add(0, 0, 0.1).add(0, 100, 0.4).add(0, 511, 0.9).add(1, 37, 0.2).add(1, 600, 0.6).add(7, 5, 0.5);
    vst3host::StereoProcess<Sample> separate(in.left.data(), in.right.data(), outL.data(), outR.data(), 512, &changes);
    vst3host::StereoProcess<Sample> inPlace(in.left.data(), in.right.data(), in.left.data(), in.right.data(), 512,
                                            &changes);
    // No buffers and no frames: a call that only delivers parameter changes.
    vst3host::StereoProcess<Sample> flush(nullptr, nullptr, nullptr, nullptr, 0, &changes);
    const long before = testhost::allocationsMade;
    // Eight rounds over the same calls also catch an allocation that comes only after the first
    // block.
    for (int block = 0; block < 8; ++block) {
        separate.run(*instance.processor);
        inPlace.run(*instance.processor);
        flush.run(*instance.processor);
    }
    const long during = testhost::allocationsMade - before;
    vst3host::stopProcessing(*instance.component, *instance.processor);
    return during;
}

// Both sample sizes use one instance, which works because the helper stops processing before the
// next setup.
TEST_F(Vst3Allocation, ProcessWithParameterChangesAllocatesNothing) {
    EXPECT_EQ(allocationsWhileProcessing<float>(instance), 0);
    EXPECT_EQ(allocationsWhileProcessing<double>(instance), 0);
}

TEST_F(Vst3Allocation, StateAndParametersAllocateNothing) {
    vst3host::MemoryStream stream;
    // The stream belongs to this program, so its growth would be counted too. Reserving up front
    // keeps that out of the result.
    stream.bytes.reserve(64);
    const long before = testhost::allocationsMade;
    instance.component->getState(&stream);
    stream.rewind();
    instance.component->setState(&stream);
    instance.controller->setParamNormalized(1, 0.25);
    vst3::String128 text;
    instance.controller->getParamStringByValue(1, 0.25, text);
    EXPECT_EQ(testhost::allocationsMade - before, 0);
}

TEST_F(Vst3Allocation, AFailedAllocationWhenMakingAnInstanceIsAnswered) {
    // Starts as some non-null address, so the null expected at the end must have been written by
    // createInstance.
    void* obj = &allocationsUntilFailure;
    // 0 makes the next allocation fail. The counter goes back to -1 before the expectations,
    // because GoogleTest allocates through the same functions when it reports.
    allocationsUntilFailure = 0;
    const vst3::tresult answer = loaded.factory->createInstance(kClassId, vst3::IComponent::iid.bytes, &obj);
    allocationsUntilFailure = -1;
    EXPECT_EQ(answer, vst3::kOutOfMemory);
    EXPECT_EQ(obj, nullptr);
}

}  // namespace
