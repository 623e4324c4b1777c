#!/usr/bin/env python3
"""Zips a folder so that the same files always give the same bytes.

usage: reproducible_zip.py FOLDER ARCHIVE

The archive holds FOLDER itself (its name as the top entry), every entry in
name order, each stamped with SOURCE_DATE_EPOCH and given plain permissions
(folders 755, files 644), whatever the files' own times, owners and modes.
It is written beside ARCHIVE and takes its name only when complete.
"""

import os
import sys
import time
import zipfile

# A zip's DOS timestamps start in 1980.
EARLIEST_ZIP_TIME = 315532800


def entry(name, is_folder, when):
    info = zipfile.ZipInfo(name + ("/" if is_folder else ""), date_time=when)
    info.create_system = 3  # Unix, so that the permissions below are read
    mode = 0o40755 if is_folder else 0o100644
    info.external_attr = (mode << 16) | (0x10 if is_folder else 0)
    info.compress_type = zipfile.ZIP_STORED if is_folder else zipfile.ZIP_DEFLATED
    return info


def tree(folder):
    """Every path below folder, relative to its parent, folders before their contents, in name order."""
    top = os.path.basename(os.path.normpath(folder))
    parent = os.path.dirname(os.path.normpath(folder))
    paths = [(top, True)]
    for root, folders, files in os.walk(folder):
        folders.sort()
        relative = os.path.relpath(root, parent)
        paths += [(os.path.join(relative, name), True) for name in folders]
        paths += [(os.path.join(relative, name), False) for name in sorted(files)]
    return parent, sorted(paths)


def main(argv):
    if len(argv) != 3:
        sys.exit("usage: reproducible_zip.py FOLDER ARCHIVE")
    folder, archive = argv[1], argv[2]
    if not os.path.isdir(folder):
        sys.exit(f"reproducible_zip.py: {folder} is not a folder")
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if epoch is None or not epoch.isdigit():
        sys.exit("reproducible_zip.py: SOURCE_DATE_EPOCH must be set to a number of seconds")
    when = time.gmtime(max(int(epoch), EARLIEST_ZIP_TIME))[:6]

    parent, paths = tree(folder)
    partial = archive + ".partial"
    try:
        with zipfile.ZipFile(partial, "w") as zip_file:
            for name, is_folder in paths:
                info = entry(name, is_folder, when)
                if is_folder:
                    zip_file.writestr(info, b"")
                else:
                    with open(os.path.join(parent, name), "rb") as source:
                        zip_file.writestr(info, source.read(), compresslevel=9)
        os.replace(partial, archive)
    finally:
        if os.path.exists(partial):
            os.remove(partial)


if __name__ == "__main__":
    main(sys.argv)
