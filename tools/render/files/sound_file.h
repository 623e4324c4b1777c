#pragma once
// Audio files through libsndfile: the input read in blocks of interleaved
// frames, the output written as stereo to an open descriptor.

#include <sndfile.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace render {

enum class SampleFormat { Int16, Int24, Float32, Float64 };

// "int16", "int24", "float32" or "float64"; throws UsageError otherwise.
SampleFormat parseSampleFormat(const std::string& text);
const char* sampleFormatName(SampleFormat format);

// What a file is read for, which its messages name.
enum class ReadPurpose { Render, Analyze };

class SoundReader {
public:
    // Opens for reading only; throws RenderError if the file cannot be read
    // as audio or has more than two channels.
    explicit SoundReader(const std::string& path, ReadPurpose purpose = ReadPurpose::Render);
    ~SoundReader();

    SoundReader(const SoundReader&) = delete;
    SoundReader& operator=(const SoundReader&) = delete;

    const SF_INFO& info() const { return info_; }
    int channels() const { return info_.channels; }
    // Empty, or a warning for a file whose header claims more audio than it
    // holds (what is there is read).
    const std::string& shortfall() const { return shortfall_; }

    // Up to `frames` interleaved frames; answers how many were read.
    int64_t read(float* interleaved, int64_t frames);
    int64_t read(double* interleaved, int64_t frames);

    // Frames read, as two channels: a mono file's one channel feeds both,
    // as the effect hears it.
    template <class Sample>
    void splitStereo(const Sample* interleaved, int64_t frames, Sample* left, Sample* right) const {
        const int count = channels();
        for (int64_t i = 0; i < frames; ++i) {
            left[i] = interleaved[i * count];
            right[i] = interleaved[i * count + count - 1];
        }
    }

private:
    std::string path_;
    SF_INFO info_{};
    SNDFILE* file_ = nullptr;
    std::string shortfall_;
};

class SoundWriter {
public:
    // `format` is a full libsndfile format (container and sample format).
    SoundWriter(int descriptor, const std::string& name, int format, int sampleRate);
    ~SoundWriter();

    SoundWriter(const SoundWriter&) = delete;
    SoundWriter& operator=(const SoundWriter&) = delete;

    void write(const float* interleavedStereo, int64_t frames);
    void write(const double* interleavedStereo, int64_t frames);
    // Completes the header; throws RenderError if anything failed. With
    // `readBack`, the descriptor is read again from its start, and a header
    // that does not give every frame written is an error too.
    void finish(bool readBack);

    // Whether the file's samples are integers, which hold no NaN.
    bool integer() const { return integer_; }

private:
    void check(int64_t written, int64_t frames);
    template <class Sample>
    const Sample* storable(const Sample* interleavedStereo, int64_t frames, std::vector<Sample>& scratch);

    std::string name_;
    int descriptor_;
    bool integer_;
    SNDFILE* file_ = nullptr;
    int64_t framesWritten_ = 0;
    std::vector<float> floatScratch_;
    std::vector<double> doubleScratch_;
};

// Empty when the format can be written to a stream that cannot seek;
// otherwise why it cannot, as part of a sentence.
std::string seekingNeed(int format);

// The libsndfile format for an output: its container from the file name's
// extension (.wav, .aif/.aiff, .flac), else the input's; its sample format
// as asked, else the input's, narrowed to what the precision and container
// can hold. A WAV file too large for its 32-bit sizes is written as RF64
// (plain WAV again if it stays small after all). Throws RenderError for a
// combination that cannot be written, and for a container too small to hold
// all the input's frames.
int outputFormat(const std::string& outputPath, const SF_INFO& input,
                 std::optional<SampleFormat> requested, bool doublePrecision);

}  // namespace render
