#pragma once
// Writing a user's output safely. A regular file (new, or one to replace) is
// written to a temporary file beside it, which takes its name only once it
// is complete: a run that fails leaves whatever was there untouched. A
// symbolic link is followed to the file it names, and the link stays. A
// stream (standard output as "-", a character device, a FIFO) is written
// straight through and never renamed over. Folders, block devices and
// sockets are refused.

#include <string>
#include <vector>

namespace render {

class ReplacementFile {
public:
    // Creates the temporary file in the target's folder, so that the final
    // rename never crosses file systems, or opens the stream. A non-empty
    // `seekingNeed` says why the content needs an output it can seek in: a
    // stream that cannot seek is then refused, before a FIFO is opened.
    // Throws RenderError if the output cannot be written.
    explicit ReplacementFile(std::string target, const std::string& seekingNeed = "");
    // Removes the temporary file unless commit() succeeded.
    ~ReplacementFile();

    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    int descriptor() const { return descriptor_; }
    const std::string& target() const { return target_; }
    bool isStream() const { return stream_; }

    // Flushes the content to disk and closes it: the first half of commit(),
    // done for every file of a group before any is renamed.
    void flush();
    // Flushes (if not yet done) and renames the file over its target.
    void commit();

    // For a replaced file that had other names (hard links): they keep the
    // earlier content. Zero otherwise.
    unsigned otherNames() const { return otherNames_; }

private:
    std::string target_;     // as the user named it, for messages
    std::string temporary_;  // empty for a stream
    std::string finalPath_;  // the file renamed over: the target with its links followed
    int descriptor_ = -1;
    int pendingSlot_ = -1;
    bool stream_ = false;
    bool flushed_ = false;
    bool committed_ = false;
    unsigned otherNames_ = 0;
};

// Outputs that take their names together: each is flushed, and only when
// all are complete are they renamed, one after the other. Any file written
// through a ReplacementFile can join (the audio, the preset, a picture).
class PendingOutputs {
public:
    void add(ReplacementFile& file) { files_.push_back(&file); }
    // Throws RenderError, renaming nothing, if any file cannot be flushed.
    // Answers a warning line for each file whose other names were left with
    // the earlier content.
    std::vector<std::string> commitAll();

private:
    std::vector<ReplacementFile*> files_;
};

// Every catchable signal that ends the program (Ctrl-C, a kill, a closed
// pipe, a crash in the plug-in) first removes the temporary files still
// open, then ends it as the signal would. A file-size limit fails the write
// instead of killing the program. An exit that the tool did not make itself
// (a plug-in calling exit) removes them too and ends the program with
// status 1 and a line on stderr.
void guardTemporaryFiles();
// Marks the tool's own, deliberate end, just before main returns.
void allowExit();

// The last part of a path: the file's own name.
std::string nameOf(const std::string& path);

// True when both paths name one file: the same inode when both exist, or
// the same folder and name when they do not yet.
bool sameFile(const std::string& a, const std::string& b);

// Throws RenderError unless `target` may be written: it must be a regular
// file, a new name, a stream or a link to one of these, and not the same
// file as `protectedFile` (the input).
void checkWritableTarget(const std::string& target, const std::string& protectedFile);

}  // namespace render
