#!/usr/bin/env python3
"""Prints the strings of a Windows file's VERSIONINFO, one KEY=VALUE a line.

usage: version_resource.py FILE

Reads the resource with wrestool (icoutils); fails when there is none.
"""

import struct
import subprocess
import sys


def align(at):
    return (at + 3) & ~3


def node(data, at):
    """One VERSIONINFO node at AT: (key, value text or None, children, end)."""
    length, value_length, kind = struct.unpack_from("<HHH", data, at)
    end = at + length
    key_end = at + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[at + 6:key_end].decode("utf-16-le")
    at = align(key_end + 2)
    value = None
    if kind == 1 and value_length:
        value = data[at:at + 2 * value_length].decode("utf-16-le").rstrip("\0")
        at = align(at + 2 * value_length)
    elif value_length:
        at = align(at + value_length)
    children = []
    while at < end:
        child = node(data, at)
        children.append(child)
        at = align(child[3])
    return key, value, children, end


def strings(tree):
    key, value, children, _ = tree
    if value is not None and not children:
        yield key, value
    for child in children:
        yield from strings(child)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip())
    data = subprocess.run(["wrestool", "-x", "--raw", "--type=16", sys.argv[1]],
                          check=True, capture_output=True).stdout
    if len(data) < 6:
        sys.exit(f"{sys.argv[1]} has no version resource")
    for key, value in strings(node(data, 0)):
        print(f"{key}={value}")


main()
