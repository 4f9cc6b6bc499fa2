/*
 * Decodes a whole sound file to 16-bit samples through libsndfile and, if asked, copies them into
 * an OpenAL buffer that the clip then owns. The samples are dropped after load(), so a clip loaded
 * without upload keeps only its length and format.
 */
#include "engine/audio/audio_clip.h"

#include <AL/al.h>
#include <fmt/format.h>
#include <sndfile.h>

#include <climits>
#include <vector>

namespace engine {

namespace {

struct CloseFile {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

} // namespace

AudioClip::AudioClip(std::string path, std::int64_t frames, int sampleRate, int channels)
    : path_(std::move(path)), frames_(frames), sampleRate_(sampleRate), channels_(channels) {}

AudioClip::~AudioClip() {
    releaseDeviceBuffer();
}

double AudioClip::length() const {
    // load() rejects a sample rate of 0 or less, so this never divides by zero.
    return static_cast<double>(frames_) / sampleRate_;
}

void AudioClip::releaseDeviceBuffer() {
    // Both Audio's destructor and the clip's own call this; clearing `buffer_` makes the second
    // call do nothing.
    if (!buffer_) return;
    ALuint buffer = buffer_;
    alDeleteBuffers(1, &buffer);
    buffer_ = 0;
}

std::shared_ptr<AudioClip> AudioClip::load(std::string path, const std::filesystem::path& file, bool upload,
                                           std::string& error) {
    SF_INFO info{};
    std::unique_ptr<SNDFILE, CloseFile> in(sf_open(file.c_str(), SFM_READ, &info));
    if (!in) {
        error = sf_strerror(nullptr);
        return nullptr;
    }
    if (info.channels != 1 && info.channels != 2) {
        error = fmt::format("it has {} channels; only mono and stereo sounds play", info.channels);
        return nullptr;
    }
    if (info.frames <= 0 || info.samplerate <= 0) {
        error = "it holds no samples";
        return nullptr;
    }
    // The device takes the samples in one block whose size in bytes must fit an int.
    if (info.frames > INT_MAX / 2 / info.channels) {
        // At two bytes a sample, stereo stops at 2147483647 / 2 / 2 = 536870911 frames.
        error = "it is too long to play";
        return nullptr;
    }
    std::vector<short> samples(static_cast<std::size_t>(info.frames * info.channels));
    sf_count_t read = sf_readf_short(in.get(), samples.data(), info.frames);
    if (read != info.frames) {
        error = fmt::format("only {} of its {} samples could be read", read, info.frames);
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<AudioClip> clip(
        new AudioClip(std::move(path), info.frames, info.samplerate, info.channels));
    if (!upload) return clip;

    // OpenAL keeps an error until it is read. Clearing it here makes the check below speak for
    // this upload alone.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, info.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(short)), info.samplerate);
    if (ALenum failure = alGetError(); failure != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        error = fmt::format("the sound device refused its samples (error 0x{:x})", failure);
        return nullptr;
    }
    // Set only once the upload has succeeded, so a nonzero `buffer_` always names a filled buffer.
    clip->buffer_ = buffer;
    return clip;
}

} // namespace engine
