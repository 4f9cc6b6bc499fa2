/*
 * Writes sine tones to sound files, reads sound files back as floats and measures single channels
 * of them. Samples are interleaved throughout, so each measurement starts at the channel's index
 * and steps by the channel count.
 */
#include "engine/audio/audio_test_support.h"

#include <sndfile.h>

#include <cmath>
#include <numbers>

namespace audio_testing {

void writeTone(const std::filesystem::path& file, const Tone& tone) {
    std::filesystem::create_directories(file.parent_path());
    SF_INFO info{};
    info.samplerate = tone.sampleRate;
    info.channels = tone.channels;
    info.format = tone.format ? tone.format : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!out) return;
    // Rounded, because a product such as 0.15 * 44100 may land just under 6615 and a plain cast
    // would lose a frame.
    auto frames = static_cast<std::size_t>(std::lround(tone.seconds * tone.sampleRate));
    std::vector<float> samples(frames * static_cast<std::size_t>(tone.channels));
    // Every channel gets the same value. In stereo, frame 2 of channel 1 lands at index 2 * 2 + 1
    // = 5.
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < tone.channels; ++c)
            samples[i * static_cast<std::size_t>(tone.channels) + static_cast<std::size_t>(c)] =
                static_cast<float>(tone.amplitude * std::sin(2 * std::numbers::pi * tone.hz *
                                                             static_cast<double>(i) / tone.sampleRate));
    sf_writef_float(out, samples.data(), static_cast<sf_count_t>(frames));
    sf_close(out);
}

Sound readSound(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
    if (!in) return {};
    Sound sound{info.samplerate, info.channels, {}};
    sound.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    sf_count_t read = sf_readf_float(in, sound.samples.data(), info.frames);
    // Cut to the frames really read, which may be fewer than the header promised.
    sound.samples.resize(static_cast<std::size_t>(read * info.channels));
    sf_close(in);
    return sound;
}

// An empty Sound has 0 channels, but also no samples, so the loop is never entered with a step of
// 0.
float Sound::peak(int channel) const {
    float largest = 0;
    for (std::size_t i = static_cast<std::size_t>(channel); i < samples.size();
         i += static_cast<std::size_t>(channels))
        largest = std::max(largest, std::fabs(samples[i]));
    return largest;
}

float Sound::rms(int channel) const {
    double sum = 0;
    for (std::size_t i = static_cast<std::size_t>(channel); i < samples.size();
         i += static_cast<std::size_t>(channels))
        sum += static_cast<double>(samples[i]) * samples[i];
    return frames() ? static_cast<float>(std::sqrt(sum / static_cast<double>(frames()))) : 0.0f;
}

// s1 and s2 hold the last two states of the filter. The result grows with length: 0.2 s of a 440
// Hz tone at amplitude 0.5 and 44100 Hz gives about 0.25 * 8820 / 4 = 551, so compare sounds of
// equal length.
double Sound::energyAt(double hz, int channel) const {
    double coefficient = 2 * std::cos(2 * std::numbers::pi * hz / sampleRate);
    double s1 = 0, s2 = 0;
    for (std::size_t i = static_cast<std::size_t>(channel); i < samples.size();
         i += static_cast<std::size_t>(channels)) {
        double s = samples[i] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return frames() ? (s1 * s1 + s2 * s2 - coefficient * s1 * s2) / static_cast<double>(frames()) : 0.0;
}

} // namespace audio_testing
