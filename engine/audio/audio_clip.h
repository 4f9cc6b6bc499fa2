#pragma once
// A decoded sound, ready to play: loaded by Audio::clip from a WAV, OGG or FLAC file and shared by
// every source that plays it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioClip {
public:
    // Decodes `file` (16-bit samples); with `upload` they are handed to the current sound device.
    // Null, with `error` saying why, for a file that is no playable sound.
    static std::shared_ptr<AudioClip> load(std::string path, const std::filesystem::path& file, bool upload,
                                           std::string& error);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& path() const { return path_; } // the sound path it was loaded by
    double length() const;                            // seconds
    std::int64_t frames() const { return frames_; }   // samples per channel
    int sampleRate() const { return sampleRate_; }    // samples per second
    int channels() const { return channels_; }        // 1 (can be positioned) or 2 (always flat)

    // The device's copy of the samples, for the audio code; 0 without a device.
    unsigned deviceBuffer() const { return buffer_; }
    // Frees the device's copy; done by Audio before it closes the device.
    void releaseDeviceBuffer();

private:
    AudioClip(std::string path, std::int64_t frames, int sampleRate, int channels);

    std::string path_;
    std::int64_t frames_;
    int sampleRate_;
    int channels_;
    unsigned buffer_ = 0;
};

} // namespace engine
