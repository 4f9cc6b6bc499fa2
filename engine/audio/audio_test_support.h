#pragma once
// Sound files for the audio tests: tones written with libsndfile, and sound files read back.

#include <cstddef>
#include <filesystem>
#include <vector>

namespace audio_testing {

struct Tone {
    double seconds = 0.2;
    float amplitude = 0.5f; // 0..1 of full scale
    double hz = 440;
    int channels = 1;
    int sampleRate = 44100;
    int format = 0; // a libsndfile format (major and subtype); 0 is 16-bit WAV
};

// Writes the tone, making the folders on the way.
void writeTone(const std::filesystem::path& file, const Tone& tone = {});

// A sound file's samples, channels interleaved, -1..1.
struct Sound {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;

    std::size_t frames() const { return channels ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    float peak(int channel) const;
    float rms(int channel) const;
    // How strongly the sound holds a frequency over its whole length (the Goertzel power, per frame).
    double energyAt(double hz, int channel) const;
};

// Empty when the file cannot be read.
Sound readSound(const std::filesystem::path& file);

} // namespace audio_testing
