#!/usr/bin/env python3
"""Exits 0 when two WAV files hold the same samples, 1 when not.

usage: same_samples.py A.wav B.wav

Only the data chunks count: libsndfile stamps float WAV files with the time
they were written (the PEAK chunk).
"""

import sys


def samples(path):
    data = open(path, "rb").read()
    at = 12
    while at + 8 <= len(data):
        size = int.from_bytes(data[at + 4:at + 8], "little")
        if data[at:at + 4] == b"data":
            return data[at + 8:at + 8 + size]
        at += 8 + size + (size & 1)
    sys.exit(f"{path} has no data chunk")


if len(sys.argv) != 3:
    sys.exit(__doc__.strip())
sys.exit(0 if samples(sys.argv[1]) == samples(sys.argv[2]) else 1)
