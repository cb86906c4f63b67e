// Reads and checks the sound recipe file (data/sounds.json).
#pragma once

#include <string>
#include <vector>

#include "platform/audio/SoundRecipe.h"

namespace platform {

// The file is {"sounds": [recipe, ...]}. A recipe has an id (whole number, unique), a name
// (unique) and either one tone (waveform, frequency, endFrequency, duration, envelope, volume,
// vibrato, harmonics) or a list "notes" of such tones, each starting at "at" seconds (default:
// when the previous note ends); the recipe's waveform, frequency (with its endFrequency),
// envelope, volume, vibrato and harmonics are the notes' defaults, and its duration, if given,
// the length of the whole sound. A
// frequency is in Hz or a note name ("A4", "C#5", "Eb3"). "comment" is allowed anywhere and
// ignored; any other unknown field is an error, so a misspelt field cannot pass unnoticed.
class SoundRecipeReader {
 public:
  // On failure returns false and one message naming the file, the entry and the field.
  static bool ReadText(const std::string& text, const std::string& fileName, std::vector<SoundRecipe>& recipes,
                       std::string& error);
  static bool ReadFile(const std::string& path, std::vector<SoundRecipe>& recipes, std::string& error);
  // Frequency of a note name like "A4" (440 Hz); 0 when it is not one.
  static float NoteFrequency(const std::string& name);
};

}  // namespace platform
