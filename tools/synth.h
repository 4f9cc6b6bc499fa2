#pragma once
// Building blocks for the generated sounds: seeded noise, filters, envelopes, struck and blown
// tones, and the mono track they are mixed into. Nothing here reads a clock or the system's
// random device, so every build writes the same samples.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

inline constexpr int SampleRate = 44100; // samples per second of every generated sound
inline constexpr double Pi = 3.14159265358979323846;

// White noise from a fixed seed (xorshift64*): the same seed gives the same noise on every machine.
class Noise {
public:
    explicit Noise(std::uint64_t seed);
    float next();                      // -1..1
    float between(float lo, float hi); // uniform in lo..hi
private:
    std::uint64_t state_;
};

// A two-pole filter in the usual low, high and band-pass shapes; `q` sets the resonance.
class Biquad {
public:
    static Biquad lowPass(double hz, double q = 0.7071);
    static Biquad highPass(double hz, double q = 0.7071);
    static Biquad bandPass(double hz, double q); // gain 1 at hz
    float process(float x);

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A sine whose frequency may change every sample, keeping its phase continuous.
class Oscillator {
public:
    float next(double hz); // the next sample at this frequency, -1..1
private:
    double phase_ = 0; // radians
};

// Envelopes of time t in seconds since the start of a voice: 0 before it, 1 at the peak.
float decay(double t, double seconds);                      // exp(-t / seconds)
float attackDecay(double t, double attack, double seconds); // linear rise, then exponential fall

// One resonance of a struck object: a damped sine.
struct Mode {
    double hz;
    float amplitude;
    double decay; // seconds for the ring to fall by e
};

// A mono sound under construction, `seconds` long. Voices are added at a start time; what a voice
// plays past the end is dropped, or folded onto the start when the track loops, so that a looping
// track joins its end to its start without a seam.
class Track {
public:
    Track(double seconds, bool loops);

    std::size_t size() const { return samples_.size(); }
    double seconds() const { return static_cast<double>(samples_.size()) / SampleRate; }
    bool loops() const { return loops_; }
    const std::vector<float>& samples() const { return samples_; }

    // Adds voice(t) for t from 0 to `length` seconds, starting `at` seconds into the track.
    template <class Voice>
    void add(double at, double length, Voice&& voice) {
        auto start = static_cast<std::ptrdiff_t>(at * SampleRate);
        auto count = static_cast<std::ptrdiff_t>(length * SampleRate);
        for (std::ptrdiff_t i = 0; i < count; ++i)
            mix(start + i, voice(static_cast<double>(i) / SampleRate));
    }

    // A struck object ringing in its modes, with a short noise burst for the moment of impact.
    void strike(double at, const std::vector<Mode>& modes, Noise& noise, float burst, double burstHz);

    // A note of a brass-like horn: harmonics that brighten as it swells and darken as it fades.
    struct Horn {
        double hz;
        double length; // seconds the note is held
        float loudness = 1;
        double vibratoHz = 0;    // wobble of the held note; 0 for none
        double vibratoDepth = 0; // fraction of the pitch
        double slide = 0;        // fraction of the pitch it sags by at the end of the note
    };
    void horn(double at, const Horn& note);

    void saturate(float drive);          // soft clipping: fattens transients without hard edges
    void reverb(float wet, double size); // a small room; `size` scales its echo lengths
    void normalise(float peak);          // scales the track so its largest sample is `peak`
    void fadeOut(double seconds);        // a short ramp to silence at the end (not for loops)

private:
    void mix(std::ptrdiff_t index, float value);

    std::vector<float> samples_;
    bool loops_;
};

} // namespace synth
