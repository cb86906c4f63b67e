// Oscillators, envelopes and note mixing for synthesised sounds.
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

// Renders a recipe's notes into one float buffer, sample by sample. Render sizes the buffer from
// the recipe's length, RenderNote adds each note into it, and the sum is clamped at the end. Waves
// are read at a phase counted in cycles (0 to 1) that advances by frequency / sample rate.
// Oscillator, noise and filter state start afresh for each note, so notes share only the buffer.
constexpr double kTwoPi = 6.283185307179586;

// Softens the jump of square and saw waves so high notes do not alias into a hiss.
double PolyBlep(double phase, double step) {
  if (step <= 0) return 0;
  // Just after the wrap the correction runs from -1 up to 0, and just before it from 0 up to 1. A
  // saw therefore passes through 0 at the wrap instead of leaping from 1 to -1.
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    const double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0;
}

double Oscillator(Waveform waveform, double phase, double step) {
  switch (waveform) {
    case Waveform::Sine: return std::sin(kTwoPi * phase);
    case Waveform::Square: {
      double value = phase < 0.5 ? 1.0 : -1.0;
      value += PolyBlep(phase, step);
      // The downward jump sits half a cycle after the upward one, so its correction is shifted by
      // 0.5 and subtracted.
      value -= PolyBlep(phase < 0.5 ? phase + 0.5 : phase - 0.5, step);
      return value;
    }
    case Waveform::Triangle: return 1.0 - 4.0 * std::abs(phase - 0.5);
    case Waveform::Saw: return 2.0 * phase - 1.0 - PolyBlep(phase, step);
    case Waveform::Noise: return 0;
  }
  return 0;
}

// Release is measured back from the note's end and tested first, so in a short note it overrides
// attack and decay. It falls from the sustain level: with duration 1, release 0.2 and sustain 0.5,
// t = 0.9 gives 0.25. An attack or decay of 0 fails its test, so it is never a divisor.
double EnvelopeAt(const Envelope& e, double t, double duration) {
  const double releaseStart = duration - e.release;
  if (t >= releaseStart) return e.release > 0 ? e.sustain * std::max(0.0, (duration - t) / e.release) : 0.0;
  if (t < e.attack) return t / e.attack;
  if (t < e.attack + e.decay) return 1.0 - (1.0 - e.sustain) * (t - e.attack) / e.decay;
  return e.sustain;
}

// xorshift32: cheap, and the same sequence on every machine.
struct NoiseSource {
  // Xorshift never leaves state 0, so a zero seed is replaced.
  explicit NoiseSource(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
  double Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483647.5 - 1.0;
  }
  uint32_t state;
};

void RenderNote(const SoundNote& note, uint32_t seed, std::vector<float>& out) {
  const double rate = AudioClip::kSampleRate;
  const size_t first = static_cast<size_t>(std::lround(note.start * rate));
  const size_t count = static_cast<size_t>(std::lround(note.duration * rate));
  // A geometric glide needs both ends above 0; otherwise the start frequency holds.
  const bool sweeps = note.endFrequency != note.frequency && note.frequency > 0 && note.endFrequency > 0;
  const double ratio = sweeps ? static_cast<double>(note.endFrequency) / note.frequency : 1.0;
  double harmonicSum = 0;
  for (float h : note.harmonics) harmonicSum += h;
  // The fundamental counts as 1, so harmonics 0.5 and 0.25 scale the sum by 1 / 1.75.
  const double normalise = 1.0 / (1.0 + harmonicSum);

  NoiseSource noise(seed);
  double filtered = 0;
  double phase = 0;
  // The sweep multiplies the frequency by the same factor every sample (a geometric glide).
  const double sweepStep = sweeps && count > 0 ? std::pow(ratio, 1.0 / static_cast<double>(count)) : 1.0;
  double sweptFrequency = note.frequency;
  // -1 matches no cut-off, so the first filtered sample computes the coefficients.
  double filterFrequency = -1, filterCoefficient = 0, filterGain = 0;
  // A note running past the buffer is cut off there.
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    double frequency = sweptFrequency;
    sweptFrequency *= sweepStep;
    // Vibrato bends only this sample's frequency; the sweep continues from its own unbent value.
    if (note.vibrato.rate > 0) frequency *= 1.0 + note.vibrato.depth * std::sin(kTwoPi * note.vibrato.rate * t);

    double value = 0;
    if (note.waveform == Waveform::Noise) {
      const double white = noise.Next();
      if (frequency > 0) {
        // One-pole low-pass; the gain brings the filtered noise back to a loudness like white
        // noise, otherwise a low cut-off would be nearly silent.
        if (frequency != filterFrequency) {
          filterFrequency = frequency;
          filterCoefficient = 1.0 - std::exp(-kTwoPi * std::min(frequency, rate / 2) / rate);
          // The filter scales white noise's variance by c / (2 - c); the root undoes that before
          // the 0.6 trim.
          filterGain = std::sqrt((2.0 - filterCoefficient) / filterCoefficient) * 0.6;
        }
        filtered += filterCoefficient * (white - filtered);
        value = filtered * filterGain;
      } else {
        value = white;
      }
    } else {
      const double step = frequency / rate;
      if (note.waveform == Waveform::Sine && !note.harmonics.empty()) {
        // sin((k+1)x) = 2 cos(x) sin(kx) - sin((k-1)x): two calls instead of one per overtone.
        const double angle = kTwoPi * phase;
        const double twoCos = 2.0 * std::cos(angle);
        // Starting from sin(0) and sin(x), the first pass yields sin(2x), so harmonics[0] is twice
        // the fundamental.
        double previous = 0, current = std::sin(angle);
        value = current;
        for (float strength : note.harmonics) {
          const double next = twoCos * current - previous;
          previous = current;
          current = next;
          value += strength * current;
        }
      } else {
        value = Oscillator(note.waveform, phase, step);
        for (size_t k = 0; k < note.harmonics.size(); ++k) {
          const double multiple = static_cast<double>(k + 2);
          const double overtone = phase * multiple - std::floor(phase * multiple);
          value += note.harmonics[k] * Oscillator(note.waveform, overtone, step * multiple);
        }
      }
      value *= normalise;
      // Accumulating phase, rather than computing it from t, keeps the wave continuous while the
      // frequency changes.
      phase += step;
      phase -= std::floor(phase);
    }
    out[first + i] += static_cast<float>(value * EnvelopeAt(note.envelope, t, note.duration) * note.volume);
  }
}

}  // namespace

std::vector<float> SoundSynth::Render(const SoundRecipe& recipe) {
  std::vector<float> samples(static_cast<size_t>(std::lround(recipe.length * AudioClip::kSampleRate)), 0.0f);
  for (size_t i = 0; i < recipe.notes.size(); ++i) {
    // The note index enters the seed, so noise notes in one recipe differ; unsigned overflow
    // simply wraps.
    const uint32_t seed = static_cast<uint32_t>(recipe.id + 1) * 2654435761u + static_cast<uint32_t>(i) * 40503u;
    RenderNote(recipe.notes[i], seed, samples);
  }
  // Clamping waits until all notes are summed, since an earlier clamp would make overlaps depend
  // on note order.
  for (float& sample : samples) sample = std::clamp(sample, -1.0f, 1.0f);
  return samples;
}

AudioClip SoundSynth::Synthesise(const SoundRecipe& recipe) {
  return AudioClip(recipe.id, recipe.name, Render(recipe));
}

}  // namespace platform
