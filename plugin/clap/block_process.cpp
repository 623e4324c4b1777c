#include "block_process.h"

#include <cstdint>

#include "effect/facts.h"

namespace quellane::clap_shell {

namespace {

uint32_t eventCount(const clap::InputEvents* events) {
    return events && events->size && events->get ? events->size(events) : 0;
}

// The event at index if it is a well-formed parameter value event of the
// core space, else null. Anything else (other spaces and types, events
// shorter than their kind, a null entry) is skipped.
const clap::EventParamValue* paramValueAt(const clap::InputEvents* events, uint32_t index) {
    const clap::EventHeader* header = events->get(events, index);
    if (!header || header->size < sizeof(clap::EventParamValue) ||
        header->spaceId != clap::kCoreEventSpace || header->type != clap::kEventParamValue) {
        return nullptr;
    }
    return reinterpret_cast<const clap::EventParamValue*>(header);
}

// Ids that are no parameter do nothing; the value is limited to the range
// the parameter declares, and a NaN is ignored, from whatever source it came.
void apply(Engine& engine, const clap::EventParamValue& event) {
    if (event.paramId < static_cast<clap::Id>(kParameterCount)) {
        engine.setParameterLimited(static_cast<int>(event.paramId), event.value);
    }
}

// A port's channel pointers in one sample size.
template <class Sample>
Sample* const* channelsOf(const clap::AudioBuffer& buffer);

template <>
float* const* channelsOf<float>(const clap::AudioBuffer& buffer) {
    return buffer.data32;
}

template <>
double* const* channelsOf<double>(const clap::AudioBuffer& buffer) {
    return buffer.data64;
}

// Whether the port has both channels in that size.
template <class Sample>
bool hasStereo(const clap::AudioBuffer& buffer) {
    Sample* const* channels = channelsOf<Sample>(buffer);
    return buffer.channelCount >= 2 && channels && channels[0] && channels[1];
}

// Processes the block in pieces between the events' times. Events come
// sorted; one out of order, or past the block, takes effect where it is met.
template <class Sample>
void processPieces(Engine& engine, const clap::Process& block, const clap::AudioBuffer& input,
                   const clap::AudioBuffer& output) {
    Sample* const* in = channelsOf<Sample>(input);
    Sample* const* out = channelsOf<Sample>(output);
    const uint32_t frames = block.framesCount;
    uint32_t done = 0;
    auto processUpTo = [&](uint32_t end) {
        if (end <= done) return;
        const Sample* pieceIn[2] = {in[0] + done, in[1] + done};
        Sample* pieceOut[2] = {out[0] + done, out[1] + done};
        engine.process(pieceIn, pieceOut, static_cast<int32_t>(end - done));
        done = end;
    };
    const uint32_t count = eventCount(block.inEvents);
    for (uint32_t i = 0; i < count; ++i) {
        const clap::EventParamValue* event = paramValueAt(block.inEvents, i);
        if (!event) continue;
        processUpTo(event->header.time < frames ? event->header.time : frames);
        apply(engine, *event);
    }
    processUpTo(frames);
}

}  // namespace

void applyEvents(Engine& engine, const clap::InputEvents* events) {
    const uint32_t count = eventCount(events);
    for (uint32_t i = 0; i < count; ++i) {
        if (const clap::EventParamValue* event = paramValueAt(events, i)) apply(engine, *event);
    }
}

int32_t processBlock(Engine& engine, const clap::Process* block) {
    if (!block) return clap::kProcessError;
    // The engine takes at most INT32_MAX frames a call, as activate promises.
    const bool ports = block->audioInputs && block->audioOutputs && block->audioInputsCount >= 1 &&
                       block->audioOutputsCount >= 1 && block->framesCount <= INT32_MAX;
    if (ports) {
        const clap::AudioBuffer& input = block->audioInputs[0];
        clap::AudioBuffer& output = block->audioOutputs[0];
        // The ports require one sample size: both 64-bit, else both 32-bit.
        const bool wide = hasStereo<double>(input) && hasStereo<double>(output);
        if (wide || (hasStereo<float>(input) && hasStereo<float>(output))) {
            if (wide) {
                processPieces<double>(engine, *block, input, output);
            } else {
                processPieces<float>(engine, *block, input, output);
            }
            output.constantMask = 0;  // no channel is claimed constant
            return clap::kProcessContinue;
        }
    }
    applyEvents(engine, block->inEvents);
    return block->framesCount == 0 ? clap::kProcessContinue : clap::kProcessError;
}

}  // namespace quellane::clap_shell
