/*
 * Chooses the format of the output audio and wraps libsndfile for reading the input and writing
 * the result. outputFormat combines the container suggested by the output's name with a sample
 * type, either requested or derived from the input, and the resulting integer is what SoundWriter
 * is opened with. The reader accepts mono or stereo, while the writer's output is always stereo. A
 * writer is used in the order construct, write repeatedly, finish: closing errors are reported by
 * finish, whereas the destructor closes silently.
 */
#include "files/sound_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>

#include "render_error.h"

namespace render {

namespace {

struct SampleFormatName {
    SampleFormat format;
    const char* name;
    int subtype;
};

// One table serves three lookups: option text to format, format to libsndfile subtype, and an
// input's subtype back to a format.
const SampleFormatName kSampleFormats[] = {
    {SampleFormat::Int16, "int16", SF_FORMAT_PCM_16},
    {SampleFormat::Int24, "int24", SF_FORMAT_PCM_24},
    {SampleFormat::Float32, "float32", SF_FORMAT_FLOAT},
    {SampleFormat::Float64, "float64", SF_FORMAT_DOUBLE},
};

// Dereferences the search result directly, so every SampleFormat value needs a row in the table.
const SampleFormatName& entryOf(SampleFormat format) {
    return *std::find_if(std::begin(kSampleFormats), std::end(kSampleFormats),
                         [format](const SampleFormatName& e) { return e.format == format; });
}

// Answers null for a subtype without a row, such as 8-bit samples; outputFormat then falls back to
// float32.
const SampleFormatName* entryOfSubtype(int subtype) {
    for (const SampleFormatName& e : kSampleFormats) {
        if (e.subtype == subtype) {
            return &e;
        }
    }
    return nullptr;
}

struct ContainerName {
    const char* extension;
    int container;
};

// Extensions are written in lower case because containerOf lowers the path's own before comparing.
const ContainerName kContainers[] = {
    {"wav", SF_FORMAT_WAV}, {"aif", SF_FORMAT_AIFF}, {"aiff", SF_FORMAT_AIFF},
    {"aifc", SF_FORMAT_AIFF}, {"flac", SF_FORMAT_FLAC},
};

// An unknown or absent extension, including the bare "-", keeps the input's container. The dot
// must come after the last slash: in "mix.wav/out" it belongs to the folder and says nothing about
// the file.
int containerOf(const std::string& path, int inputFormat) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        std::string extension = path.substr(dot + 1);
        // The parameter is unsigned char because tolower is undefined for the negative values a
        // plain char may have.
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        for (const ContainerName& c : kContainers) {
            if (extension == c.extension) {
                return c.container;
            }
        }
    }
    return inputFormat & SF_FORMAT_TYPEMASK;
}

std::string containerName(int container) {
    SF_FORMAT_INFO info{};
    info.format = container;
    if (sf_command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof info) == 0 && info.name != nullptr) {
        return info.name;
    }
    // Worded to fit the callers' messages, which continue with "files".
    return "this kind of";
}

int bytesPerSample(int subtype) {
    switch (subtype) {
    case SF_FORMAT_PCM_16: return 2;
    case SF_FORMAT_PCM_24: return 3;
    case SF_FORMAT_DOUBLE: return 8;
    default: return 4;
    }
}

bool holdsFloats(int format) {
    const int subtype = format & SF_FORMAT_SUBMASK;
    return subtype == SF_FORMAT_FLOAT || subtype == SF_FORMAT_DOUBLE;
}

// WAV and AIFF count their bytes in 32 bits; this leaves room for the
// chunks around the samples.
constexpr uint64_t kLargest32BitData = 0xFFFFFFFFull - 4096;

// The format, or RF64 in place of a WAV too large for itself.
int fitted(int format, sf_count_t frames) {
    // The factor 2 is the stereo output, even for a mono input. At int24 a frame takes 6 bytes, so
    // up to 715827199 frames stay within the limit of 4294963199 bytes, a little over four hours
    // at 48 kHz. A negative frame count is taken as 0.
    const uint64_t bytes =
        static_cast<uint64_t>(frames > 0 ? frames : 0) * 2 * bytesPerSample(format & SF_FORMAT_SUBMASK);
    if (bytes <= kLargest32BitData) {
        return format;
    }
    const int container = format & SF_FORMAT_TYPEMASK;
    if (container == SF_FORMAT_WAV) {
        return SF_FORMAT_RF64 | (format & SF_FORMAT_SUBMASK);
    }
    if (container == SF_FORMAT_AIFF) {
        throw RenderError("AIFF files cannot hold " + std::to_string(frames) +
                          " stereo frames of this sample format (" + std::to_string(bytes >> 20) +
                          " MiB; they hold less than 4 GiB): use a .wav (written as RF64) or .flac output");
    }
    // Other containers, FLAC among them, are not bound by this limit and keep their format.
    return format;
}

// Asks libsndfile about the whole combination, with the two channels the writer uses: FLAC, for
// instance, takes PCM_24 but no floats.
bool canHold(int format, int sampleRate) {
    SF_INFO info{};
    info.format = format;
    info.channels = 2;
    info.samplerate = sampleRate;
    return sf_format_check(&info) != 0;
}

// libsndfile reads what a file holds, and notes in its log a sample chunk
// (WAV's "data", AIFF's "SSND") that claims more: "data : 40000 (should be 400)".
bool claimsMoreThanItHolds(SNDFILE* file) {
    // Starting from zeros leaves an empty string, and so no match, if the command fills in
    // nothing.
    char log[8192] = {};
    sf_command(file, SFC_GET_LOG_INFO, log, sizeof log);
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        // For a line of nothing but spaces the search gives npos, and erasing that many characters
        // empties it.
        line.erase(0, line.find_first_not_of(' '));
        if ((line.rfind("data", 0) == 0 || line.rfind("SSND", 0) == 0) &&
            line.find("(should be") != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

SampleFormat parseSampleFormat(const std::string& text) {
    for (const SampleFormatName& e : kSampleFormats) {
        if (text == e.name) {
            return e.format;
        }
    }
    throw UsageError("unknown sample format '" + text + "' (use int16, int24, float32 or float64)");
}

const char* sampleFormatName(SampleFormat format) { return entryOf(format).name; }

int outputFormat(const std::string& outputPath, const SF_INFO& input,
                 std::optional<SampleFormat> requested, bool doublePrecision) {
    const int container = containerOf(outputPath, input.format);
    // An explicit request is honoured or refused, never replaced by a neighbouring sample format.
    if (requested) {
        if (*requested == SampleFormat::Float64 && !doublePrecision) {
            throw UsageError("float64 output needs the 64-bit path (--precision 64)");
        }
        const int format = container | entryOf(*requested).subtype;
        if (!canHold(format, input.samplerate)) {
            throw RenderError(containerName(container) + " files cannot hold " +
                              sampleFormatName(*requested) + " samples at " +
                              std::to_string(input.samplerate) + " Hz");
        }
        return fitted(format, input.frames);
    }
    // Follow the input where one of ours matches it; the 32-bit path has no
    // more than float32 to give, and other inputs (8-bit, compressed) get
    // float32, or the widest integer a container without floats holds.
    const SampleFormatName* same = entryOfSubtype(input.format & SF_FORMAT_SUBMASK);
    // Example: a float64 input on the 32-bit path with a .flac output starts as DOUBLE, becomes
    // FLOAT, is refused by canHold, and ends as PCM_24.
    int subtype = same != nullptr ? same->subtype : SF_FORMAT_FLOAT;
    if (subtype == SF_FORMAT_DOUBLE && !doublePrecision) {
        subtype = SF_FORMAT_FLOAT;
    }
    // The preferred subtype is tried first, then the integers from wide to narrow. The int{}
    // conversions give the list a single element type, which libsndfile's enumerators would not
    // share with `subtype`.
    for (int candidate : {subtype, int{SF_FORMAT_PCM_24}, int{SF_FORMAT_PCM_16}}) {
        if (canHold(container | candidate, input.samplerate)) {
            return fitted(container | candidate, input.frames);
        }
    }
    throw RenderError(containerName(container) + " files cannot hold this audio at " +
                      std::to_string(input.samplerate) + " Hz");
}

SoundReader::SoundReader(const std::string& path, ReadPurpose purpose) : path_(path) {
    const bool renders = purpose == ReadPurpose::Render;
    // libsndfile's own words for these are less plain.
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        throw RenderError("cannot read " + path + ": " + std::strerror(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        throw RenderError("cannot read " + path + ": it is a folder");
    }
    file_ = sf_open(path.c_str(), SFM_READ, &info_);
    if (file_ == nullptr) {
        // Without a handle, sf_strerror(nullptr) is the way to learn why the open failed.
        const std::string reason = sf_strerror(nullptr);
        // libsndfile's words for a header whose sample rate is 0; a channel
        // count of 0 has its own.
        if (reason.find("SF_INFO struct incomplete") != std::string::npos) {
            throw RenderError("cannot read " + path + ": its header gives a sample rate of 0 Hz");
        }
        throw RenderError("cannot read " + path + ": " + reason);
    }
    // A short file is no error: the warning is kept in shortfall_ and the frames present can still
    // be read.
    if (claimsMoreThanItHolds(file_)) {
        shortfall_ = "warning: " + path + " holds less audio than its header claims; " +
                     (renders ? "rendering" : "analyzing") + " the " +
                     std::to_string(info_.frames) + " frames it holds";
    }
    if (info_.channels > 2) {
        // The destructor does not run when a constructor throws, so the handle must be closed
        // here.
        sf_close(file_);
        throw RenderError(std::string(renders ? "cannot render " : "cannot analyze ") + path +
                          ": it has " + std::to_string(info_.channels) + " channels; only mono and stereo files are " +
                          (renders ? "rendered" : "analyzed"));
    }
}

SoundReader::~SoundReader() { sf_close(file_); }

// Counts are in frames, so the buffer needs frames times the input's channel count: 512 frames
// take 512 samples for mono and 1024 for stereo. The result is smaller than asked at the end of
// the audio.
int64_t SoundReader::read(float* interleaved, int64_t frames) {
    return sf_readf_float(file_, interleaved, frames);
}

int64_t SoundReader::read(double* interleaved, int64_t frames) {
    return sf_readf_double(file_, interleaved, frames);
}

SoundWriter::SoundWriter(int descriptor, const std::string& name, int format, int sampleRate)
    : name_(name), descriptor_(descriptor), integer_(!holdsFloats(format)) {
    SF_INFO info{};
    info.format = format;
    info.channels = 2;
    info.samplerate = sampleRate;
    // SF_FALSE leaves the descriptor open when libsndfile closes its handle. finish needs it for
    // reading back, and closing it remains the caller's task.
    file_ = sf_open_fd(descriptor, SFM_WRITE, &info, SF_FALSE);
    if (file_ == nullptr) {
        throw RenderError("cannot write " + name + ": " + sf_strerror(nullptr));
    }
    // Integer files saturate at full scale instead of wrapping around; with
    // clipping on, libsndfile also scales by exactly 2^(bits-1) (otherwise by
    // 2^(bits-1) - 1), so integer samples come back as they were read.
    sf_command(file_, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    // RF64 was chosen from an expected length; if the audio written turns out to fit, libsndfile
    // turns the header into plain WAV on closing.
    if ((format & SF_FORMAT_TYPEMASK) == SF_FORMAT_RF64) {
        sf_command(file_, SFC_RF64_AUTO_DOWNGRADE, nullptr, SF_TRUE);
    }
}

SoundWriter::~SoundWriter() {
    // The handle is already null after finish, which prevents a second close.
    if (file_ != nullptr) {
        sf_close(file_);
    }
}

// A short count is a failure, and framesWritten_ grows after complete writes alone; finish
// compares that total with the header.
void SoundWriter::check(int64_t written, int64_t frames) {
    if (written != frames) {
        throw RenderError("cannot write " + name_ + ": " + sf_strerror(file_));
    }
    framesWritten_ += written;
}

// An integer file cannot hold NaN, and libsndfile's conversion would give
// whatever the CPU makes of it (full scale on x86, 0 on ARM): it is written
// as 0 everywhere. Infinities saturate like any sample past full scale.
template <class Sample>
const Sample* SoundWriter::storable(const Sample* interleavedStereo, int64_t frames, std::vector<Sample>& scratch) {
    const Sample* end = interleavedStereo + 2 * frames;
    // Floating-point formats and blocks without NaN pass through uncopied. The pointer returned is
    // then the caller's own; otherwise it points into `scratch` and holds until that vector is
    // next changed.
    if (!integer_ || std::none_of(interleavedStereo, end, [](Sample v) { return std::isnan(v); })) {
        return interleavedStereo;
    }
    scratch.assign(interleavedStereo, end);
    std::replace_if(scratch.begin(), scratch.end(), [](Sample v) { return std::isnan(v); }, Sample{0});
    return scratch.data();
}

void SoundWriter::write(const float* interleavedStereo, int64_t frames) {
    check(sf_writef_float(file_, storable(interleavedStereo, frames, floatScratch_), frames), frames);
}

void SoundWriter::write(const double* interleavedStereo, int64_t frames) {
    check(sf_writef_double(file_, storable(interleavedStereo, frames, doubleScratch_), frames), frames);
}

// Call it once, after the last write. With readBack, the descriptor must be seekable and open for
// reading as well as writing.
void SoundWriter::finish(bool readBack) {
    const int error = sf_close(file_);
    // Cleared before any throw, because sf_close frees the handle even when it reports an error.
    // For the same reason the message comes from the error number and not from the handle.
    file_ = nullptr;
    if (error != 0) {
        throw RenderError("cannot write " + name_ + ": " + sf_error_number(error));
    }
    if (!readBack) {
        return;
    }
    SF_INFO info{};
    SNDFILE* written = nullptr;
    // The duplicate shares its file offset with descriptor_, so rewinding one rewinds both.
    // Handing over the duplicate keeps descriptor_ itself open for its owner.
    if (lseek(descriptor_, 0, SEEK_SET) == 0) {
        const int copy = dup(descriptor_);  // libsndfile closes it
        written = copy >= 0 ? sf_open_fd(copy, SFM_READ, &info, SF_TRUE) : nullptr;
    }
    if (written == nullptr) {
        throw RenderError("cannot write " + name_ + ": the file written cannot be read back");
    }
    sf_close(written);
    // A header can be readable and still give the wrong length, so its count is held against the
    // frames actually accepted.
    if (info.frames != framesWritten_) {
        throw RenderError("cannot write " + name_ + ": its header gives " + std::to_string(info.frames) +
                          " frames where " + std::to_string(framesWritten_) + " were written");
    }
}

// The text completes the refusal ReplacementFile builds for streams that cannot seek. An empty
// string tells it that no seeking is needed, which lets FLAC go to a pipe.
std::string seekingNeed(int format) {
    const int container = format & SF_FORMAT_TYPEMASK;
    if (container == SF_FORMAT_FLAC) {
        return "";
    }
    return containerName(container) + " files need to go back to their header";
}

}  // namespace render
