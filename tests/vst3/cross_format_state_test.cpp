// A preset saved by one format's state loads in the other: the VST 2.4
// chunk and the VST 3 state are the same bytes. Each library is loaded as
// its hosts load it, and spoken to only through its own entry point.

#include <cstring>
#include <vector>

#include "host_requests.h"
#include "plugin_host.h"
#include "quellane_module_fixture.h"
#include "tests/hosts/vst3/memory_stream.h"

namespace {

class CrossFormatState : public QuellaneModule {
protected:
    testhost::Effect vst2;
};

struct Values {
    float soar, unWide;
};

const Values kPresets[] = {{0.3f, 0.8f}, {0.0f, 1.0f}, {0.7f, 0.123f}, {1.0f, 0.0f}};

TEST_F(CrossFormatState, AVst2ChunkLoadsIntoVst3) {
    for (const Values& v : kPresets) {
        vst2->setParameter(vst2.record(), 0, v.soar);
        vst2->setParameter(vst2.record(), 1, v.unWide);
        vst3host::MemoryStream stream(testhost::saveChunk(vst2));
        EXPECT_EQ(instance.component->setState(&stream), vst3::kResultOk);
        EXPECT_EQ(instance.controller->getParamNormalized(0), static_cast<double>(v.soar));
        EXPECT_EQ(instance.controller->getParamNormalized(1), static_cast<double>(v.unWide));
    }
}

TEST_F(CrossFormatState, AVst3StateLoadsIntoVst2) {
    for (const Values& v : kPresets) {
        instance.controller->setParamNormalized(0, v.soar);
        instance.controller->setParamNormalized(1, v.unWide);
        vst3host::MemoryStream stream;
        ASSERT_EQ(instance.component->getState(&stream), vst3::kResultOk);
        testhost::restore(vst2, stream.bytes);
        EXPECT_EQ(testhost::parameter(vst2, 0), v.soar);
        EXPECT_EQ(testhost::parameter(vst2, 1), v.unWide);
        EXPECT_EQ(testhost::saveChunk(vst2), stream.bytes);
    }
}

}  // namespace
