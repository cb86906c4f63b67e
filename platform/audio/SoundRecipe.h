// How a sound is synthesised: one or more notes of a simple oscillator with an envelope.
#pragma once

#include <string>
#include <vector>

namespace platform {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Attack, decay and release in seconds, all inside the note's duration; sustain is a level 0..1.
struct Envelope {
  float attack = 0;
  float decay = 0;
  float sustain = 1;
  float release = 0;
};

// Pitch wobble: rate in Hz, depth as a fraction of the frequency.
struct Vibrato {
  float rate = 0;
  float depth = 0;
};

// One tone. The frequency sweeps (geometrically) from frequency to endFrequency over the note;
// for noise it is the cut-off of a low-pass filter (0: unfiltered white noise).
struct SoundNote {
  Waveform waveform = Waveform::Sine;
  float frequency = 440;
  float endFrequency = 440;
  float start = 0;  // seconds from the start of the sound
  float duration = 0.1f;
  Envelope envelope;
  float volume = 1;  // 0..1
  Vibrato vibrato;
  // Relative strengths of the overtones at 2x, 3x, ... the frequency.
  std::vector<float> harmonics;
};

struct SoundRecipe {
  int id = 0;
  std::string name;
  float length = 0;  // seconds of the whole sound
  std::vector<SoundNote> notes;
};

}  // namespace platform
