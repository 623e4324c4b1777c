#pragma once
// Audio and parameter events of one process call, and the events of a
// flush: what both do to the engine.

#include "abi/clap/events.h"
#include "abi/clap/process.h"
#include "effect/engine.h"

namespace quellane::clap_shell {

// Audio thread. Parameter value events split the block at their times; each
// piece is processed as one block with the values then in force, through
// channel pointers offset into the host's buffers: nothing is allocated or
// locked. A block without buffers the engine can use still takes its events
// but touches no audio (and answers kProcessError, so that the host discards
// what the outputs hold).
int32_t processBlock(Engine& engine, const clap::Process* block);

// Applies every parameter value event of the list, as flush does outside
// processing.
void applyEvents(Engine& engine, const clap::InputEvents* events);

}  // namespace quellane::clap_shell
