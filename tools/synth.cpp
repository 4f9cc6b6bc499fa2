/*
 * Provides the building blocks of the sounds: seeded noise, second-order filters, an oscillator,
 * envelopes and the track they are mixed into. Voices such as strike and horn add themselves to
 * the track sample by sample, so several can overlap. Saturation, reverb, levelling and fading
 * then rework the whole buffer and belong after the voices. Noise, filters and oscillators carry
 * state from one call to the next, so the order of calls shapes the result.
 */
#include "tools/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace synth {

// The added 1 gives seed 0 a usable state; the shifts and xors in next would keep a zero state at
// zero for ever.
Noise::Noise(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

// Gives values from -1 up to, but not including, 1.
float Noise::next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    std::uint64_t mixed = state_ * 2685821657736338717ull;
    // The top 24 bits fill a float's mantissa exactly.
    return static_cast<float>(mixed >> 40) / static_cast<float>(1 << 24) * 2.0f - 1.0f;
}

float Noise::between(float lo, float hi) {
    return lo + (next() + 1.0f) * 0.5f * (hi - lo);
}

namespace {

struct Shape {
    double cosine, alpha;
};

Shape shapeAt(double hz, double q) {
    // The cap stays below half the sample rate, where the sine would reach zero and then turn
    // negative. With a positive hz and q, alpha is therefore positive and the filter stable.
    double w0 = 2 * Pi * std::min(hz, SampleRate * 0.49) / SampleRate;
    return {std::cos(w0), std::sin(w0) / (2 * q)};
}

} // namespace

// Dividing by a0 here lets process leave out that coefficient.
Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

Biquad Biquad::lowPass(double hz, double q) {
    auto [c, a] = shapeAt(hz, q);
    return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::highPass(double hz, double q) {
    auto [c, a] = shapeAt(hz, q);
    return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::bandPass(double hz, double q) {
    auto [c, a] = shapeAt(hz, q);
    return Biquad(a, 0, -a, 1 + a, -2 * c, 1 - a);
}

// Keeps the last two inputs and outputs, so one filter serves one signal. The older value must be
// moved along before the newer one replaces it.
float Biquad::process(float x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

float Oscillator::next(double hz) {
    // Adding up the phase, rather than computing it from the time, lets the pitch change between
    // samples without a jump in the wave.
    phase_ = std::fmod(phase_ + 2 * Pi * hz / SampleRate, 2 * Pi);
    return static_cast<float>(std::sin(phase_));
}

// Falls to 0.37 after the given seconds and to about 0.001 after seven times as long.
float decay(double t, double seconds) {
    return t < 0 ? 0.0f : static_cast<float>(std::exp(-t / seconds));
}

// Rises in a straight line to 1 and decays from there. An attack of 0 skips the rise, so nothing
// is divided by it.
float attackDecay(double t, double attack, double seconds) {
    if (t < 0) return 0;
    if (t < attack) return static_cast<float>(t / attack);
    return decay(t - attack, seconds);
}

Track::Track(double seconds, bool loops)
    : samples_(static_cast<std::size_t>(std::lround(seconds * SampleRate)), 0.0f), loops_(loops) {}

void Track::mix(std::ptrdiff_t index, float value) {
    auto n = static_cast<std::ptrdiff_t>(samples_.size());
    // The remainder of a negative number is negative in C++, hence the second step: with n at 100,
    // -1 becomes 99 and 105 becomes 5. Sound past the end of a loop thus lands at its start.
    if (loops_) index = ((index % n) + n) % n;
    // In a track that does not loop, whatever falls outside is dropped.
    if (index >= 0 && index < n) samples_[static_cast<std::size_t>(index)] += value;
}

void Track::strike(double at, const std::vector<Mode>& modes, Noise& noise, float burst, double burstHz) {
    double ring = 0;
    for (const Mode& m : modes)
        ring = std::max(ring, m.decay * 7); // about -60 dB
    add(at, ring, [&](double t) {
        double sum = 0;
        for (const Mode& m : modes)
            sum += m.amplitude * std::sin(2 * Pi * m.hz * t) * std::exp(-t / m.decay);
        return static_cast<float>(sum);
    });
    // A short filtered burst of noise gives the contact itself; the modes above are the body
    // ringing on.
    Biquad tone = Biquad::bandPass(burstHz, 0.8);
    add(at, 0.012,
        [&](double t) { return tone.process(noise.next()) * burst * attackDecay(t, 0.0002, 0.0015); });
}

// The envelope rises to 1, sinks to 0.8 by the end of the note and dies away from 0.8. The pieces
// meet only if the note is longer than Attack.
void Track::horn(double at, const Horn& note) {
    constexpr double Attack = 0.035; // seconds to full breath
    constexpr double Release = 0.09; // seconds for the sound to fall by e after the note
    constexpr int Harmonics = 14;
    double phase = 0;
    add(at, note.length + Release * 10, [&](double t) {
        double env;
        if (t < Attack)
            env = t / Attack;
        else if (t < note.length)
            env = 1 - 0.2 * (t - Attack) / (note.length - Attack);
        else
            env = 0.8 * std::exp(-(t - note.length) / Release);
        double held = std::min(1.0, t / 0.3); // vibrato creeps in as the note settles
        double wobble = note.vibratoDepth * held * std::sin(2 * Pi * note.vibratoHz * t);
        // The pitch starts to drop at 60 percent of the note and stays down through the release: a
        // slide of 0.1 takes 440 Hz to 396.
        double sag = note.slide * std::clamp((t - 0.6 * note.length) / (0.4 * note.length), 0.0, 1.0);
        double hz = note.hz * (1 + wobble) * (1 - sag);
        // Wrapping is harmless to the harmonics because h is a whole number, so h times a full
        // turn is still whole turns.
        phase = std::fmod(phase + 2 * Pi * hz / SampleRate, 2 * Pi);
        // Brass brightens with breath: the upper harmonics grow faster than the fundamental.
        double bright = 0.3 + 0.45 * env;
        double sum = 0, amplitude = 1;
        // Harmonics stop below 0.4 of the sample rate, since those above half of it would fold
        // back as false lower tones.
        for (int h = 1; h <= Harmonics && h * hz < SampleRate * 0.4; ++h, amplitude *= bright)
            sum += amplitude * std::sin(h * phase);
        return static_cast<float>(sum * env * note.loudness * 0.3);
    });
}

void Track::saturate(float drive) {
    float peak = 0;
    for (float s : samples_)
        peak = std::max(peak, std::fabs(s));
    if (peak == 0) return;
    float norm = std::tanh(drive);
    // Scaling by the peak and by norm keeps the loudest sample where it was and lifts the quieter
    // ones: with a drive of 2, half the peak becomes 0.79 of it. The drive must not be 0, which
    // would make norm 0.
    for (float& s : samples_)
        s = std::tanh(drive * s / peak) / norm * peak;
}

void Track::reverb(float wet, double size) {
    // Four damped feedback combs in parallel, then two all-passes: a plain small-room reverb.
    constexpr std::array<int, 4> CombLengths{1557, 1617, 1491, 1422};
    constexpr std::array<int, 2> PassLengths{556, 441};
    constexpr float Feedback = 0.8f, Damping = 0.3f, PassGain = 0.5f;
    struct Line {
        std::vector<float> buffer;
        std::size_t at = 0;
        float filtered = 0;
    };
    std::array<Line, 4> combs;
    std::array<Line, 2> passes;
    for (std::size_t i = 0; i < combs.size(); ++i)
        combs[i].buffer.assign(static_cast<std::size_t>(CombLengths[i] * size) + 1, 0.0f);
    for (std::size_t i = 0; i < passes.size(); ++i)
        passes[i].buffer.assign(static_cast<std::size_t>(PassLengths[i] * size) + 1, 0.0f);

    const std::vector<float> dry = samples_;
    // A loop runs through twice so that the echoes of its end are heard at its start.
    int rounds = loops_ ? 2 : 1;
    for (int round = 0; round < rounds; ++round)
        for (std::size_t i = 0; i < dry.size(); ++i) {
            float in = dry[i] * 0.25f, out = 0;
            for (Line& c : combs) {
                float delayed = c.buffer[c.at];
                // Averaging with the previous value dulls the echo a little on each trip, and a
                // feedback below 1 makes it die away.
                c.filtered = delayed * (1 - Damping) + c.filtered * Damping;
                c.buffer[c.at] = in + c.filtered * Feedback;
                c.at = (c.at + 1) % c.buffer.size();
                out += delayed;
            }
            for (Line& p : passes) {
                float delayed = p.buffer[p.at];
                // Stored before out is overwritten, because out is still this stage's input here.
                p.buffer[p.at] = out + delayed * PassGain;
                p.at = (p.at + 1) % p.buffer.size();
                out = delayed - out;
            }
            // For a loop the first round only fills the delay lines; adding in both would double
            // the echoes.
            if (round == rounds - 1) samples_[i] += wet * out;
        }
}

void Track::normalise(float peak) {
    float largest = 0;
    for (float s : samples_)
        largest = std::max(largest, std::fabs(s));
    // Silence has no level to scale and would divide by zero.
    if (largest == 0) return;
    for (float& s : samples_)
        s *= peak / largest;
}

void Track::fadeOut(double seconds) {
    auto n = std::min(samples_.size(), static_cast<std::size_t>(seconds * SampleRate));
    // Counts back from the end: the last sample is multiplied by 0, the one before by 1/n, and so
    // on up to the untouched part.
    for (std::size_t i = 0; i < n; ++i)
        samples_[samples_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

} // namespace synth
