/*
 * Writes a file under a hidden temporary name and renames it over its target on commit. The
 * constructor creates the temporary file and enters it in a small fixed table; the destructor
 * removes the file unless it was committed, then frees its slot. A signal handler walks the same
 * table, since destructors do not run when a signal ends the process. The path checks at the end
 * compare files by inode, or by resolved folder and name.
 */
#include "replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "render_error.h"

namespace render {

namespace {

// "a/b.wav" gives "a", "b.wav" gives "." and "/b.wav" gives "/", where a plain substr would give
// an empty string.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string reasonOf(int error) { return std::strerror(error); }

// The folder's real path and the file's name: equal for two spellings of a
// file that does not exist yet ("out.wav" and "./out.wav").
std::string canonicalName(const std::string& path) {
    char resolved[PATH_MAX];
    if (realpath(folderOf(path).c_str(), resolved) == nullptr) {
        // A folder that cannot be resolved leaves the path as spelled, so only identical spellings
        // then match.
        return path;
    }
    return std::string(resolved) + "/" + nameOf(path);
}

// The temporary files not yet renamed, kept where a signal handler can reach
// them without allocating: an interrupted run must not leave them behind.
constexpr int kMostPending = 4;
char pendingNames[kMostPending][PATH_MAX];
volatile sig_atomic_t pendingInUse[kMostPending];

int addPending(const std::string& name) {
    for (int slot = 0; slot < kMostPending; ++slot) {
        // A name must be shorter than PATH_MAX to leave room for its terminating zero.
        if (!pendingInUse[slot] && name.size() < PATH_MAX) {
            std::memcpy(pendingNames[slot], name.c_str(), name.size() + 1);
            // Set only after the name is in place, as the flag is what lets the handler read it.
            pendingInUse[slot] = 1;
            return slot;
        }
    }
    // Without a slot the file still works and its destructor still removes it; only the signal
    // handler does not know of it.
    return -1;
}

void removePending(int slot) {
    if (slot >= 0) {
        pendingInUse[slot] = 0;
    }
}

extern "C" void removePendingAndStop(int signalNumber) {
    for (int slot = 0; slot < kMostPending; ++slot) {
        if (pendingInUse[slot]) {
            unlink(pendingNames[slot]);
        }
    }
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

// The mask can only be read by setting it, so it is put back at once. A mask of 022 gives mode
// 0644.
mode_t creationMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

ReplacementFile::ReplacementFile(std::string target) : target_(std::move(target)) {
    std::string pattern = folderOf(target_) + "/." + nameOf(target_) + ".XXXXXX";
    // mkstemp writes the chosen name over the six X's, so it needs a writable, zero-terminated
    // copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    descriptor_ = mkstemp(name.data());
    if (descriptor_ < 0) {
        throw RenderError("cannot write " + target_ + ": " + reasonOf(errno));
    }
    temporary_ = name.data();
    pendingSlot_ = addPending(temporary_);
    // mkstemp makes the file private; the result should get the permissions
    // any new file of the user's gets.
    fchmod(descriptor_, creationMode());
}

ReplacementFile::~ReplacementFile() {
    if (descriptor_ >= 0) {
        close(descriptor_);
    }
    if (!committed_) {
        unlink(temporary_.c_str());
    }
    removePending(pendingSlot_);
}

void ReplacementFile::commit() {
    const bool synced = fsync(descriptor_) == 0;
    // Kept now because close may overwrite errno; the message below then names the fsync error if
    // there was one, and the close error otherwise.
    const int syncError = errno;
    const bool closed = close(descriptor_) == 0;
    // Cleared before any throw, so the destructor does not close the descriptor a second time.
    descriptor_ = -1;
    if (!synced || !closed) {
        throw RenderError("cannot write " + target_ + ": " + reasonOf(synced ? errno : syncError));
    }
    if (rename(temporary_.c_str(), target_.c_str()) != 0) {
        throw RenderError("cannot write " + target_ + ": " + reasonOf(errno));
    }
    committed_ = true;
}

void removeTemporaryFilesWhenInterrupted() {
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        std::signal(signalNumber, removePendingAndStop);
    }
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat statA {}, statB {};
    const bool existsA = stat(a.c_str(), &statA) == 0;
    const bool existsB = stat(b.c_str(), &statB) == 0;
    if (existsA && existsB) {
        // Device and inode together identify a file, so links to it match as well.
        return statA.st_dev == statB.st_dev && statA.st_ino == statB.st_ino;
    }
    // One path exists and the other does not, so they cannot name the same file.
    if (existsA || existsB) {
        return false;
    }
    return canonicalName(a) == canonicalName(b);
}

void checkWritableTarget(const std::string& target, const std::string& protectedFile) {
    struct stat status {};
    // A target that does not exist yet fails stat and passes this test.
    if (stat(target.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        throw RenderError("cannot write " + target + ": it is a folder");
    }
    if (!protectedFile.empty() && sameFile(target, protectedFile)) {
        throw RenderError("refusing to write " + target + ": it is the input file " +
                          protectedFile);
    }
}

}  // namespace render
