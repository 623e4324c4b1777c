#pragma once
// A GoogleTest fixture with the built VST 3 module loaded and its factory,
// and a new instance of Quellane made through it.

#include <gtest/gtest.h>

#include "tests/hosts/vst3/module.h"
#include "tests/hosts/vst3/plugin_instance.h"

class QuellaneModule : public testing::Test {
protected:
    // "Quellane-corvask": the class ID in Linux's byte order.
    static constexpr char kClassId[17] = "Quellane-corvask";

    void SetUp() override {
        ASSERT_EQ(loaded.open(QUELLANE_VST3_PATH), "");
        ASSERT_EQ(instance.open(*loaded.factory, kClassId), "");
    }
    void TearDown() override {
        instance.close();
        loaded.factory.reset();
    }

    vst3host::LoadedModule loaded;
    vst3host::PluginInstance instance;
};
