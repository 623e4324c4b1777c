// A fixture for the check of the AVX2 and AVX-512 kernels' code in the
// 64-bit DLL: one aligned 256-bit and one aligned 512-bit store to the
// stack, written out, as GCC may emit for a spilled vector on 64-bit
// Windows, whose stack it cannot align to 32 or 64 bytes. Built as it
// stands, the check must find both; built with either kernel's options,
// the assembler must have made them unaligned stores.

void alignedStackMoves() {
    asm volatile("vmovapd %%ymm0, 32(%%rsp)\n\tvmovapd %%zmm0, 64(%%rsp)" ::: "memory");
}
