#pragma once
// The validation host's own malloc, calloc, realloc, free and aligned
// variants, and every operator new and delete. They live in the executable
// and are exported, so a loaded plug-in's allocations land here too. They
// count live blocks, for leaks, and allocations made while an audio call
// runs on the thread that makes it.

#include <cstdint>

namespace validation {

// Heap blocks allocated and not yet released, by anyone in the process.
long liveHeapBlocks();

// Allocations (malloc, calloc, realloc, aligned and new) made on this thread
// while an AudioCall is open, since the program started.
long audioAllocations();

// Audio calls made so far.
long audioCalls();

// Marks one processReplacing or processDoubleReplacing call.
class AudioCall {
public:
    AudioCall();
    ~AudioCall();
    AudioCall(const AudioCall&) = delete;
    AudioCall& operator=(const AudioCall&) = delete;
};

}  // namespace validation
