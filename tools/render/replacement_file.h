#pragma once
// Writing a user's file safely: everything goes to a temporary file beside
// the target, which takes the target's name only once it is complete. A run
// that fails leaves whatever was at the target untouched.

#include <string>

namespace render {

class ReplacementFile {
public:
    // Creates the temporary file in the target's folder, so that the final
    // rename never crosses file systems. Throws RenderError if it cannot.
    explicit ReplacementFile(std::string target);
    // Removes the temporary file unless commit() succeeded.
    ~ReplacementFile();

    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    int descriptor() const { return descriptor_; }
    const std::string& target() const { return target_; }

    // Flushes the file to disk and renames it over the target.
    void commit();

private:
    std::string target_;
    std::string temporary_;
    int descriptor_ = -1;
    int pendingSlot_ = -1;
    bool committed_ = false;
};

// Ctrl-C, a kill or a closed terminal removes the temporary files of the
// ReplacementFiles still open, then ends the program as the signal would.
void removeTemporaryFilesWhenInterrupted();

// True when both paths name one file: the same inode when both exist, or
// the same folder and name when they do not yet.
bool sameFile(const std::string& a, const std::string& b);

// Throws RenderError unless `target` may be replaced by a regular file: it
// must not be a folder, nor the same file as `protectedFile` (the input).
void checkWritableTarget(const std::string& target, const std::string& protectedFile);

}  // namespace render
