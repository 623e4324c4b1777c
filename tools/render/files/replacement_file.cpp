#include "files/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "render_error.h"

namespace render {

namespace {

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string reasonOf(int error) { return std::strerror(error); }

// The folder's real path and the file's name: equal for two spellings of a
// file that does not exist yet ("out.wav" and "./out.wav").
std::string canonicalName(const std::string& path) {
    char resolved[PATH_MAX];
    if (realpath(folderOf(path).c_str(), resolved) == nullptr) {
        return path;
    }
    return std::string(resolved) + "/" + nameOf(path);
}

// Where an output name leads once its symbolic links are followed.
struct Target {
    enum Kind { NewFile, RegularFile, Stream, Refused } kind = NewFile;
    std::string path;        // the file to write or replace, or the stream to open
    int descriptor = -1;     // a stream that is one of this process's own descriptors
    struct stat status {};   // of an existing file or stream
    std::string refusal;     // why a Refused target cannot be written
};

constexpr int kMostLinks = 40;
constexpr const char* kOwnDescriptor = "/proc/self/fd/0";

std::string realFolder(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(folderOf(path).c_str(), resolved) != nullptr ? resolved : "";
}

Target classify(const std::string& name) {
    Target target;
    if (name == "-") {
        target.kind = Target::Stream;
        target.descriptor = STDOUT_FILENO;
        target.path = "standard output";
        return target;
    }
    std::string path = name;
    for (int hop = 0;; ++hop) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0) {
            target.kind = Target::NewFile;
            target.path = path;
            return target;
        }
        if (!S_ISLNK(status.st_mode)) {
            break;
        }
        if (hop == kMostLinks) {
            target.kind = Target::Refused;
            target.refusal = "too many levels of symbolic links";
            return target;
        }
        // /dev/stdout, /dev/fd/N and /proc/self/fd/N name one of our own
        // descriptors: that descriptor is the stream meant, whatever it is
        // open on, and never the file it may show as its target.
        if (realFolder(path) == realFolder(kOwnDescriptor)) {
            const std::string number = nameOf(path);
            if (!number.empty() && number.size() < 9 &&
                number.find_first_not_of("0123456789") == std::string::npos) {
                target.kind = Target::Stream;
                target.descriptor = std::atoi(number.c_str());
                target.path = name;
                return target;
            }
        }
        char link[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), link, sizeof link - 1);
        if (length < 0) {
            break;
        }
        const std::string next(link, static_cast<size_t>(length));
        path = next.front() == '/' ? next : folderOf(path) + "/" + next;
    }
    target.path = path;
    stat(path.c_str(), &target.status);
    const mode_t mode = target.status.st_mode;
    if (S_ISREG(mode)) {
        target.kind = Target::RegularFile;
    } else if (S_ISCHR(mode) || S_ISFIFO(mode)) {
        target.kind = Target::Stream;
    } else {
        target.kind = Target::Refused;
        target.refusal = S_ISDIR(mode)    ? "it is a folder"
                         : S_ISBLK(mode)  ? "it is a block device"
                         : S_ISSOCK(mode) ? "it is a socket"
                                          : "it is not a file";
    }
    return target;
}

// The temporary files not yet renamed, kept where a signal handler can reach
// them without allocating: an interrupted run must not leave them behind.
constexpr int kMostPending = 8;
char pendingNames[kMostPending][PATH_MAX];
volatile sig_atomic_t pendingInUse[kMostPending];
volatile sig_atomic_t exitAllowed = 0;

int addPending(const std::string& name) {
    for (int slot = 0; slot < kMostPending; ++slot) {
        if (!pendingInUse[slot] && name.size() < PATH_MAX) {
            std::memcpy(pendingNames[slot], name.c_str(), name.size() + 1);
            pendingInUse[slot] = 1;
            return slot;
        }
    }
    return -1;
}

void removePending(int slot) {
    if (slot >= 0) {
        pendingInUse[slot] = 0;
    }
}

// Only async-signal-safe calls from here on.
void unlinkAllPending() {
    for (int slot = 0; slot < kMostPending; ++slot) {
        if (pendingInUse[slot]) {
            unlink(pendingNames[slot]);
            pendingInUse[slot] = 0;
        }
    }
}

extern "C" void removePendingAndStop(int signalNumber) {
    unlinkAllPending();
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

extern "C" void removePendingOnForeignExit() {
    if (exitAllowed) {
        return;
    }
    unlinkAllPending();
    const char message[] = "quellane-render: the plug-in ended the program before the work was done\n";
    const ssize_t ignored = write(STDERR_FILENO, message, sizeof message - 1);
    (void)ignored;
    _exit(1);
}

mode_t creationMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// ".NAME.XXXXXX", with NAME cut short where the whole would pass the file
// system's limit on names: the user's own name may use all of it.
std::string temporaryPattern(const std::string& path) {
    const std::string folder = folderOf(path);
    long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
    if (limit <= 0) {
        limit = NAME_MAX;
    }
    const std::string suffix = ".XXXXXX";
    std::string stem = "." + nameOf(path);
    const size_t room = static_cast<size_t>(limit) - suffix.size();
    if (stem.size() > room) {
        stem.resize(room);
    }
    return folder + "/" + stem + suffix;
}

}  // namespace

ReplacementFile::ReplacementFile(std::string target, const std::string& seekingNeed)
    : target_(std::move(target)) {
    const Target where = classify(target_);
    const std::string prefix = "cannot write " + target_ + ": ";
    if (where.kind == Target::Refused) {
        throw RenderError(prefix + where.refusal);
    }
    if (where.kind == Target::Stream) {
        stream_ = true;
        const std::string refusal =
            "it is a stream that cannot seek (a pipe or terminal), and " + seekingNeed +
            "; write to a file instead";
        if (!seekingNeed.empty() && where.descriptor < 0 && S_ISFIFO(where.status.st_mode)) {
            throw RenderError(prefix + refusal);
        }
        descriptor_ = where.descriptor >= 0 ? dup(where.descriptor)
                                            : open(where.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (descriptor_ < 0) {
            throw RenderError(prefix + reasonOf(errno));
        }
        if (!seekingNeed.empty() && lseek(descriptor_, 0, SEEK_CUR) < 0) {
            close(descriptor_);
            descriptor_ = -1;
            throw RenderError(prefix + refusal);
        }
        return;
    }
    finalPath_ = where.path;
    std::string pattern = temporaryPattern(finalPath_);
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    descriptor_ = mkstemp(name.data());
    if (descriptor_ < 0) {
        throw RenderError(prefix + reasonOf(errno));
    }
    temporary_ = name.data();
    pendingSlot_ = addPending(temporary_);
    if (where.kind == Target::RegularFile) {
        // The replacement keeps the old file's owner (where this user may
        // give it) and its permissions; ownership first, as it clears the
        // set-ID bits.
        const int ownerKept = fchown(descriptor_, where.status.st_uid, where.status.st_gid);
        (void)ownerKept;
        fchmod(descriptor_, where.status.st_mode & 07777);
        otherNames_ = where.status.st_nlink > 1 ? static_cast<unsigned>(where.status.st_nlink - 1) : 0;
    } else {
        // mkstemp makes the file private; a new result gets the permissions
        // any new file of the user's gets.
        fchmod(descriptor_, creationMode());
    }
}

ReplacementFile::~ReplacementFile() {
    if (descriptor_ >= 0) {
        close(descriptor_);
    }
    if (!committed_ && !temporary_.empty()) {
        unlink(temporary_.c_str());
    }
    removePending(pendingSlot_);
}

void ReplacementFile::flush() {
    if (flushed_) {
        return;
    }
    // Streams such as pipes cannot be synced; what they were given is final.
    const bool synced = fsync(descriptor_) == 0 || (stream_ && (errno == EINVAL || errno == EROFS));
    const int syncError = errno;
    const bool closed = close(descriptor_) == 0;
    const int closeError = errno;
    descriptor_ = -1;
    if (!synced || !closed) {
        throw RenderError("cannot write " + target_ + ": " + reasonOf(synced ? closeError : syncError));
    }
    flushed_ = true;
}

void ReplacementFile::commit() {
    flush();
    if (!stream_ && rename(temporary_.c_str(), finalPath_.c_str()) != 0) {
        throw RenderError("cannot write " + target_ + ": " + reasonOf(errno));
    }
    committed_ = true;
}

std::vector<std::string> PendingOutputs::commitAll() {
    for (ReplacementFile* file : files_) {
        file->flush();
    }
    std::vector<std::string> warnings;
    for (ReplacementFile* file : files_) {
        file->commit();
        if (file->otherNames() > 0) {
            warnings.push_back("warning: " + file->target() + " had " +
                               std::to_string(file->otherNames() + 1) +
                               " hard links; it is now a file of its own, and its other names "
                               "keep the earlier content");
        }
    }
    return warnings;
}

void guardTemporaryFiles() {
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2,
                             SIGXCPU, SIGVTALRM, SIGPROF, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT,
                             SIGTRAP, SIGSYS}) {
        std::signal(signalNumber, removePendingAndStop);
    }
    std::signal(SIGXFSZ, SIG_IGN);
    std::atexit(removePendingOnForeignExit);
}

void allowExit() { exitAllowed = 1; }

std::string nameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool sameFile(const std::string& a, const std::string& b) {
    if (a == "-" || b == "-") {
        return a == b;
    }
    struct stat statA {}, statB {};
    const bool existsA = stat(a.c_str(), &statA) == 0;
    const bool existsB = stat(b.c_str(), &statB) == 0;
    if (existsA && existsB) {
        return statA.st_dev == statB.st_dev && statA.st_ino == statB.st_ino;
    }
    if (existsA || existsB) {
        return false;
    }
    return canonicalName(a) == canonicalName(b);
}

void checkWritableTarget(const std::string& target, const std::string& protectedFile) {
    const Target where = classify(target);
    if (where.kind == Target::Refused) {
        throw RenderError("cannot write " + target + ": " + where.refusal);
    }
    if (!protectedFile.empty() && where.kind != Target::Stream && sameFile(target, protectedFile)) {
        throw RenderError("refusing to write " + target + ": it is the input file " +
                          protectedFile);
    }
}

}  // namespace render
