#pragma once
// The layouts hosts hard-code: every record that crosses the library boundary
// keeps its size and its fields' places. Pinned for 64-bit targets (Linux and
// Windows agree) and for 32-bit Windows, where 8-byte fields are 8-aligned.
// 32-bit x86 Linux aligns them to 4 and is not pinned: nothing is built there.

#include <cstddef>
#include <cstdint>

#include "entry.h"
#include "events.h"
#include "ext/audio_ports.h"
#include "ext/params.h"
#include "ext/state.h"
#include "plugin.h"
#include "process.h"

namespace clap::layout {

static_assert(sizeof(bool) == 1, "the interface's booleans are one byte");
static_assert(sizeof(Version) == 12 && alignof(Version) == 4);
static_assert(offsetof(Version, minor) == 4 && offsetof(Version, revision) == 8);
static_assert(sizeof(EventHeader) == 16);
static_assert(offsetof(EventHeader, time) == 4 && offsetof(EventHeader, spaceId) == 8 &&
              offsetof(EventHeader, type) == 10 && offsetof(EventHeader, flags) == 12);

#if INTPTR_MAX == INT64_MAX
static_assert(sizeof(PluginEntry) == 40);
static_assert(offsetof(PluginEntry, init) == 16 && offsetof(PluginEntry, deinit) == 24 &&
              offsetof(PluginEntry, getFactory) == 32);
static_assert(sizeof(PluginFactory) == 24);
static_assert(offsetof(PluginFactory, getPluginDescriptor) == 8 &&
              offsetof(PluginFactory, createPlugin) == 16);
static_assert(sizeof(PluginDescriptor) == 88);
static_assert(offsetof(PluginDescriptor, id) == 16 && offsetof(PluginDescriptor, name) == 24 &&
              offsetof(PluginDescriptor, vendor) == 32 && offsetof(PluginDescriptor, supportUrl) == 56 &&
              offsetof(PluginDescriptor, version) == 64 &&
              offsetof(PluginDescriptor, description) == 72 &&
              offsetof(PluginDescriptor, features) == 80);
static_assert(sizeof(Plugin) == 96);
static_assert(offsetof(Plugin, pluginData) == 8 && offsetof(Plugin, init) == 16 &&
              offsetof(Plugin, activate) == 32 && offsetof(Plugin, startProcessing) == 48 &&
              offsetof(Plugin, reset) == 64 && offsetof(Plugin, process) == 72 &&
              offsetof(Plugin, getExtension) == 80 && offsetof(Plugin, onMainThread) == 88);
static_assert(sizeof(Host) == 88);
static_assert(offsetof(Host, hostData) == 16 && offsetof(Host, name) == 24 &&
              offsetof(Host, version) == 48 && offsetof(Host, getExtension) == 56 &&
              offsetof(Host, requestRestart) == 64 && offsetof(Host, requestCallback) == 80);
static_assert(sizeof(Process) == 64);
static_assert(offsetof(Process, framesCount) == 8 && offsetof(Process, transport) == 16 &&
              offsetof(Process, audioInputs) == 24 && offsetof(Process, audioOutputs) == 32 &&
              offsetof(Process, audioInputsCount) == 40 &&
              offsetof(Process, audioOutputsCount) == 44 && offsetof(Process, inEvents) == 48 &&
              offsetof(Process, outEvents) == 56);
static_assert(sizeof(AudioBuffer) == 32);
static_assert(offsetof(AudioBuffer, data64) == 8 && offsetof(AudioBuffer, channelCount) == 16 &&
              offsetof(AudioBuffer, latency) == 20 && offsetof(AudioBuffer, constantMask) == 24);
static_assert(sizeof(InputEvents) == 24 && offsetof(InputEvents, size) == 8 &&
              offsetof(InputEvents, get) == 16);
static_assert(sizeof(OutputEvents) == 16 && offsetof(OutputEvents, tryPush) == 8);
static_assert(sizeof(EventParamValue) == 56);
static_assert(offsetof(EventParamValue, paramId) == 16 && offsetof(EventParamValue, cookie) == 24 &&
              offsetof(EventParamValue, noteId) == 32 && offsetof(EventParamValue, portIndex) == 36 &&
              offsetof(EventParamValue, channel) == 38 && offsetof(EventParamValue, key) == 40 &&
              offsetof(EventParamValue, value) == 48);
static_assert(sizeof(EventParamMod) == 56 && offsetof(EventParamMod, amount) == 48);
static_assert(sizeof(AudioPortInfo) == 288);
static_assert(offsetof(AudioPortInfo, name) == 4 && offsetof(AudioPortInfo, flags) == 260 &&
              offsetof(AudioPortInfo, channelCount) == 264 &&
              offsetof(AudioPortInfo, portType) == 272 && offsetof(AudioPortInfo, inPlacePair) == 280);
static_assert(sizeof(PluginAudioPorts) == 16 && offsetof(PluginAudioPorts, get) == 8);
static_assert(sizeof(ParamInfo) == 1320);
static_assert(offsetof(ParamInfo, flags) == 4 && offsetof(ParamInfo, cookie) == 8 &&
              offsetof(ParamInfo, name) == 16 && offsetof(ParamInfo, module) == 272 &&
              offsetof(ParamInfo, minValue) == 1296 && offsetof(ParamInfo, maxValue) == 1304 &&
              offsetof(ParamInfo, defaultValue) == 1312);
static_assert(sizeof(PluginParams) == 48);
static_assert(offsetof(PluginParams, getInfo) == 8 && offsetof(PluginParams, getValue) == 16 &&
              offsetof(PluginParams, valueToText) == 24 && offsetof(PluginParams, textToValue) == 32 &&
              offsetof(PluginParams, flush) == 40);
static_assert(sizeof(PluginState) == 16 && offsetof(PluginState, load) == 8);
static_assert(sizeof(InputStream) == 16 && offsetof(InputStream, read) == 8);
static_assert(sizeof(OutputStream) == 16 && offsetof(OutputStream, write) == 8);
#elif defined(_WIN32)
static_assert(sizeof(PluginEntry) == 24);
static_assert(offsetof(PluginEntry, init) == 12 && offsetof(PluginEntry, deinit) == 16 &&
              offsetof(PluginEntry, getFactory) == 20);
static_assert(sizeof(PluginFactory) == 12);
static_assert(offsetof(PluginFactory, getPluginDescriptor) == 4 &&
              offsetof(PluginFactory, createPlugin) == 8);
static_assert(sizeof(PluginDescriptor) == 48);
static_assert(offsetof(PluginDescriptor, id) == 12 && offsetof(PluginDescriptor, name) == 16 &&
              offsetof(PluginDescriptor, vendor) == 20 && offsetof(PluginDescriptor, supportUrl) == 32 &&
              offsetof(PluginDescriptor, version) == 36 &&
              offsetof(PluginDescriptor, description) == 40 &&
              offsetof(PluginDescriptor, features) == 44);
static_assert(sizeof(Plugin) == 48);
static_assert(offsetof(Plugin, pluginData) == 4 && offsetof(Plugin, init) == 8 &&
              offsetof(Plugin, activate) == 16 && offsetof(Plugin, startProcessing) == 24 &&
              offsetof(Plugin, reset) == 32 && offsetof(Plugin, process) == 36 &&
              offsetof(Plugin, getExtension) == 40 && offsetof(Plugin, onMainThread) == 44);
static_assert(sizeof(Host) == 48);
static_assert(offsetof(Host, hostData) == 12 && offsetof(Host, name) == 16 &&
              offsetof(Host, version) == 28 && offsetof(Host, getExtension) == 32 &&
              offsetof(Host, requestRestart) == 36 && offsetof(Host, requestCallback) == 44);
static_assert(sizeof(Process) == 40);
static_assert(offsetof(Process, framesCount) == 8 && offsetof(Process, transport) == 12 &&
              offsetof(Process, audioInputs) == 16 && offsetof(Process, audioOutputs) == 20 &&
              offsetof(Process, audioInputsCount) == 24 &&
              offsetof(Process, audioOutputsCount) == 28 && offsetof(Process, inEvents) == 32 &&
              offsetof(Process, outEvents) == 36);
static_assert(sizeof(AudioBuffer) == 24);
static_assert(offsetof(AudioBuffer, data64) == 4 && offsetof(AudioBuffer, channelCount) == 8 &&
              offsetof(AudioBuffer, latency) == 12 && offsetof(AudioBuffer, constantMask) == 16);
static_assert(sizeof(InputEvents) == 12 && offsetof(InputEvents, size) == 4 &&
              offsetof(InputEvents, get) == 8);
static_assert(sizeof(OutputEvents) == 8 && offsetof(OutputEvents, tryPush) == 4);
static_assert(sizeof(EventParamValue) == 48);
static_assert(offsetof(EventParamValue, paramId) == 16 && offsetof(EventParamValue, cookie) == 20 &&
              offsetof(EventParamValue, noteId) == 24 && offsetof(EventParamValue, portIndex) == 28 &&
              offsetof(EventParamValue, channel) == 30 && offsetof(EventParamValue, key) == 32 &&
              offsetof(EventParamValue, value) == 40);
static_assert(sizeof(EventParamMod) == 48 && offsetof(EventParamMod, amount) == 40);
static_assert(sizeof(AudioPortInfo) == 276);
static_assert(offsetof(AudioPortInfo, name) == 4 && offsetof(AudioPortInfo, flags) == 260 &&
              offsetof(AudioPortInfo, channelCount) == 264 &&
              offsetof(AudioPortInfo, portType) == 268 && offsetof(AudioPortInfo, inPlacePair) == 272);
static_assert(sizeof(PluginAudioPorts) == 8 && offsetof(PluginAudioPorts, get) == 4);
static_assert(sizeof(ParamInfo) == 1320);
static_assert(offsetof(ParamInfo, flags) == 4 && offsetof(ParamInfo, cookie) == 8 &&
              offsetof(ParamInfo, name) == 12 && offsetof(ParamInfo, module) == 268 &&
              offsetof(ParamInfo, minValue) == 1296 && offsetof(ParamInfo, maxValue) == 1304 &&
              offsetof(ParamInfo, defaultValue) == 1312);
static_assert(sizeof(PluginParams) == 24);
static_assert(offsetof(PluginParams, getInfo) == 4 && offsetof(PluginParams, getValue) == 8 &&
              offsetof(PluginParams, valueToText) == 12 && offsetof(PluginParams, textToValue) == 16 &&
              offsetof(PluginParams, flush) == 20);
static_assert(sizeof(PluginState) == 8 && offsetof(PluginState, load) == 4);
static_assert(sizeof(InputStream) == 8 && offsetof(InputStream, read) == 4);
static_assert(sizeof(OutputStream) == 8 && offsetof(OutputStream, write) == 4);
#else
#error "no pinned CLAP layout for this target's 32-bit ABI"
#endif

}  // namespace clap::layout
