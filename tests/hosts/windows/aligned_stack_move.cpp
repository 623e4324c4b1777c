// A fixture for the check of the AVX2 kernel's code in the 64-bit DLL: one
// aligned 256-bit store to the stack, written out, as GCC may emit for a
// spilled AVX2 value on 64-bit Windows, whose stack it cannot align to 32
// bytes. Built as it stands, the check must find it; built with the
// kernel's options, the assembler must have made it an unaligned store.

void alignedStackMove() { asm volatile("vmovapd %%ymm0, 32(%%rsp)" ::: "memory"); }
