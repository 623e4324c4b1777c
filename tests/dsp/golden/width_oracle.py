#!/usr/bin/env python3
"""An independent model of the width processor, written from its description
in plain Python doubles (IEEE binary64, one rounding per operation, no fused
multiply-add). It prints the golden blocks that width_golden_test.cpp checks,
as C++ table rows. Run it again only when the cases change."""

import math
import struct

def to_float(x):
    try:
        return struct.unpack('<f', struct.pack('<f', x))[0]
    except OverflowError:
        return math.copysign(math.inf, x)

def float_bits(x):
    return struct.unpack('<I', struct.pack('<f', x))[0]

def double_bits(x):
    return struct.unpack('<Q', struct.pack('<d', x))[0]

def next_noise(s):
    s ^= (s << 13) & 0xFFFFFFFF
    s ^= s >> 17
    s ^= (s << 5) & 0xFFFFFFFF
    return s

def fmax0(x):
    return 0.0 if math.isnan(x) else (x if x >= 0.0 else 0.0)

def fmin0(x):
    return 0.0 if math.isnan(x) else (x if x <= 0.0 else 0.0)

def shared(sample, own, other, threshold):
    if sample > 0.0:
        return fmax0(math.sqrt(other / own) * own - threshold)
    if sample < 0.0:
        return fmin0(threshold - math.sqrt(other / own) * own)
    return 0.0

def dither(y, s):
    e = math.frexp(to_float(y))[1] if math.isfinite(to_float(y)) else 0
    s = next_noise(s)
    return y + math.ldexp(1.0, e + 62) * ((float(s) - 2147483647.0) * 5.5e-36), s

def process(left, right, soar, unwide, sl, sr, single):
    threshold = 0.3 - soar * 0.3
    floor_term = threshold * threshold
    wet = -(unwide - 0.5)
    dry = 1.0 - wet
    out = []
    for l, r in zip(left, right):
        if single:
            l, r = to_float(l), to_float(r)
        if abs(l) < 1.18e-23:
            l = float(sl) * 1.18e-17
        if abs(r) < 1.18e-23:
            r = float(sr) * 1.18e-17
        level_l = abs(l) + floor_term
        level_r = abs(r) + floor_term
        wl = shared(l, level_l, level_r, threshold)
        wr = shared(r, level_r, level_l, threshold)
        ol = dry * l + wl * wet
        orr = dry * r + wr * wet
        if single:
            ol, sl = dither(ol, sl)
            orr, sr = dither(orr, sr)
            out.append((float_bits(to_float(ol)), float_bits(to_float(orr))))
        else:
            sl, sr = next_noise(sl), next_noise(sr)
            out.append((double_bits(ol), double_bits(orr)))
    return out, sl, sr

LEFT = [0.9, 0.9, 0.1, -0.73, 0.0, 1e-30, 0.25, -0.003, 0.61, 0.3]
RIGHT = [0.5, -0.5, 0.1, 0.41, 0.0, -0.2, -0.97, -0.0, 0.61, 1e-4]
# The last case cancels the blend of frame 0 to a few parts in 10^8 of its
# terms: there a fused multiply-add changes even the 32-bit path's bits.
CASES = [(0.0, 1.0), (0.37, 0.12), (1.0, 0.8), (0.5, 0.5), (1.5, 0.0), (1.0, -3.427051305770874)]
# The first two seeds drawn on a fresh thread.
SEED_L, SEED_R = 4294967255, 4294948829

for single in (True, False):
    width = 8 if single else 16
    print('// %s path' % ('32-bit' if single else '64-bit'))
    for soar, unwide in CASES:
        out, sl, sr = process(LEFT, RIGHT, to_float(soar), to_float(unwide), SEED_L, SEED_R, single)
        rows = ', '.join('{0x%0*X, 0x%0*X}' % (width, a, width, b) for a, b in out)
        print('    {%rf, %rf, {%s}, 0x%08X, 0x%08X},' % (soar, unwide, rows, sl, sr))
