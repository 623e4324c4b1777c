#pragma once
// A test program's own global operator new and delete (counting_allocator.cpp,
// linked into the program and exported, so that a loaded plug-in's
// allocations come here too): they count allocations and can be made to fail.

namespace testhost {

extern long liveAllocations;          // blocks allocated and not yet released
extern long allocationsMade;          // every allocation so far
extern long allocationsUntilFailure;  // the next that many succeed, then one fails; -1: never

}  // namespace testhost
