# The output bits are part of the product: every build, on every target, must
# give the same bits as the plain per-sample arithmetic. Fusing a multiply
# and an add skips a rounding, fast-math reorders and drops NaN rules, and
# x87 keeps 80-bit intermediates; so contraction is off, fast-math refused,
# and 32-bit x86 does its double arithmetic in SSE2.

if(CMAKE_CXX_FLAGS MATCHES "fast-math|-Ofast")
    message(FATAL_ERROR "fast-math changes the effect's output bits; remove it from CMAKE_CXX_FLAGS")
endif()

add_compile_options(-ffp-contract=off -fno-fast-math)

if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86|X86)$")
    add_compile_options(-msse2 -mfpmath=sse)
endif()
