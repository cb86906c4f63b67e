// Parsing and validation of sound recipes; the only place that reads their JSON.
#include "platform/audio/SoundRecipeReader.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/content/ContentFile.h"
#include "platform/content/ContentJson.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// Turns the JSON text of a sound list into checked recipes, or into one message about the first
// problem found. ReadFile passes the text to ReadText, which calls ReadRecipe for the entries,
// which calls ReadNote for the tones, which uses the small readers for single fields. A Place
// travels down with them, so a failure deep inside can name file, entry and field; it leaves as a
// RecipeError that ReadText turns back into false and a message. Rules that span entries, such as
// unique ids and total length, are checked in ReadText.
constexpr float kMaxLength = 60;
constexpr float kMaxFrequency = 20000;
// Every note and every second is synthesised at start: these keep a file from taking minutes and
// gigabytes (the game's own sounds are a few minutes at most, with under 20 notes each).
constexpr size_t kMaxNotes = 256;
constexpr size_t kMaxRecipes = 1000;
// Seconds over all sounds together: 1200 s of mono floats at 44,100 Hz take about 212 MB.
constexpr float kMaxTotalLength = 1200;

// Carries a finished message out of the nested readers; caught in ReadText.
struct RecipeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Cuts long values to 37 bytes plus three dots, 40 in all, so a misplaced list does not fill the
// message.
std::string Shown(const Json& value) {
  std::string text = value.dump();
  return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

// Where in the file a value sits, for messages.
struct Place {
  // A reference, so the name passed in must outlive the Place.
  const std::string& file;
  std::string entry;  // "entry 3 (id 3, "coin")"

  // Never returns, so code after a failed check can rely on the value; this is also why
  // ReadWaveform may end without a return.
  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
    throw RecipeError(file + ": " + entry + ": field \"" + field + "\": " + problem);
  }
};

// Rejects misspelt optional fields, which would otherwise be silently ignored. A key named
// "comment" is let through in any object checked here.
void CheckKeys(const Place& place, const Json& object, const std::string& prefix, const std::set<std::string>& known) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (it.key() != "comment" && !known.count(it.key())) place.Fail(prefix + it.key(), "unknown field");
  }
}

float Number(const Place& place, const Json& value, const std::string& field, float low, float high, bool lowOpen) {
  if (!value.is_number()) place.Fail(field, "must be a number, got " + Shown(value));
  // Compared as a double before narrowing, so a number too big for a float is refused rather than
  // converted.
  const double number = value.get<double>();
  // With lowOpen the lower bound itself is refused: a duration of 0 fails, a volume of 0 passes.
  if (!std::isfinite(number) || number > high || number < low || (lowOpen && number <= low)) {
    std::ostringstream range;
    range << "must be " << (lowOpen ? "above " : "at least ") << low << " and at most " << high << ", got "
          << Shown(value);
    place.Fail(field, range.str());
  }
  return static_cast<float>(number);
}

float Frequency(const Place& place, const Json& value, const std::string& field) {
  if (value.is_string()) {
    const float hz = SoundRecipeReader::NoteFrequency(value.get<std::string>());
    if (hz <= 0) place.Fail(field, "is not a note name like \"A4\" or \"C#5\": " + Shown(value));
    return hz;
  }
  // 0 is refused here, so unfiltered noise is asked for by leaving the frequency out, not by
  // writing 0.
  return Number(place, value, field, 0, kMaxFrequency, true);
}

Waveform ReadWaveform(const Place& place, const Json& value, const std::string& field) {
  static const std::map<std::string, Waveform> names = {{"sine", Waveform::Sine},
                                                        {"square", Waveform::Square},
                                                        {"triangle", Waveform::Triangle},
                                                        {"saw", Waveform::Saw},
                                                        {"noise", Waveform::Noise}};
  if (value.is_string()) {
    const auto found = names.find(value.get<std::string>());
    if (found != names.end()) return found->second;
  }
  place.Fail(field, "must be one of sine, square, triangle, saw, noise; got " + Shown(value));
}

Envelope ReadEnvelope(const Place& place, const Json& value, const std::string& field) {
  if (!value.is_object()) place.Fail(field, "must be an object with attack, decay, sustain, release");
  CheckKeys(place, value, field + ".", {"attack", "decay", "sustain", "release"});
  Envelope envelope;
  // Absent parts keep the Envelope defaults, so an empty object means no ramps and full level.
  auto part = [&](const char* key, float& into, float high) {
    if (value.contains(key)) into = Number(place, value[key], field + "." + key, 0, high, false);
  };
  part("attack", envelope.attack, kMaxLength);
  part("decay", envelope.decay, kMaxLength);
  part("sustain", envelope.sustain, 1);
  part("release", envelope.release, kMaxLength);
  return envelope;
}

Vibrato ReadVibrato(const Place& place, const Json& value, const std::string& field) {
  if (!value.is_object()) place.Fail(field, "must be an object with rate and depth");
  CheckKeys(place, value, field + ".", {"rate", "depth"});
  // Both parts are required, since the default of 0 for either would leave no wobble.
  if (!value.contains("rate")) place.Fail(field + ".rate", "is missing");
  if (!value.contains("depth")) place.Fail(field + ".depth", "is missing");
  Vibrato vibrato;
  vibrato.rate = Number(place, value["rate"], field + ".rate", 0, 50, true);
  vibrato.depth = Number(place, value["depth"], field + ".depth", 0, 0.5f, false);
  return vibrato;
}

std::vector<float> ReadHarmonics(const Place& place, const Json& value, const std::string& field) {
  if (!value.is_array() || value.size() > 16) place.Fail(field, "must be a list of at most 16 numbers");
  std::vector<float> harmonics;
  for (size_t i = 0; i < value.size(); ++i) {
    // Index 0 is the overtone at 2x, so a list of 0.5 and 0.25 sets 2x and 3x.
    harmonics.push_back(Number(place, value[i], field + "[" + std::to_string(i) + "]", 0, 1, false));
  }
  return harmonics;
}

// A tone from `own` (the note object, or the recipe itself for a single tone), taking the
// shared fields from `defaults` when the note does not set them.
SoundNote ReadNote(const Place& place, const Json& own, const Json& defaults, const std::string& prefix) {
  // The note's own value wins. The contains test must come first: operator[] on a const object has
  // no defined result for a missing key.
  auto pick = [&](const char* key) -> const Json* {
    if (own.contains(key)) return &own[key];
    if (defaults.is_object() && defaults.contains(key)) return &defaults[key];
    return nullptr;
  };
  // Names the field where it was really written: notes[2].envelope if the note set it, plain
  // envelope if it came from the sound.
  auto fieldOf = [&](const char* key) { return (own.contains(key) ? prefix : std::string()) + key; };
  SoundNote note;
  const Json* waveform = pick("waveform");
  if (!waveform) place.Fail(prefix + "waveform", "is missing");
  note.waveform = ReadWaveform(place, *waveform, fieldOf("waveform"));

  // A note without a frequency of its own takes the sound's, sweep included.
  const Json* frequency = pick("frequency");
  // Decides whether the sound's endFrequency may apply. With 440 to 880 on the sound, a note
  // without a frequency sweeps 440 to 880, while a note with its own 330 stays at 330 unless it
  // also sets endFrequency.
  const bool ownPitch = own.contains("frequency");
  if (frequency) {
    note.frequency = Frequency(place, *frequency, fieldOf("frequency"));
  } else if (note.waveform == Waveform::Noise) {
    note.frequency = 0;
  } else {
    place.Fail(prefix + "frequency", "is missing");
  }
  note.endFrequency = note.frequency;
  const Json* endFrequency = nullptr;
  if (own.contains("endFrequency")) {
    endFrequency = &own["endFrequency"];
  } else if (!ownPitch) {
    endFrequency = pick("endFrequency");
  }
  if (endFrequency) {
    const std::string field = fieldOf("endFrequency");
    // Noise without a frequency arrives here with 0, and a geometric sweep works by ratios, so it
    // cannot leave 0.
    if (note.frequency <= 0) place.Fail(field, "needs a frequency to sweep from");
    note.endFrequency = Frequency(place, *endFrequency, field);
  }

  // Not taken from the defaults: on a sound with notes, duration is the length of the whole sound.
  if (!own.contains("duration")) place.Fail(prefix + "duration", "is missing");
  note.duration = Number(place, own["duration"], prefix + "duration", 0, kMaxLength, true);

  const Json* envelope = pick("envelope");
  if (!envelope) place.Fail(prefix + "envelope", "is missing");
  note.envelope = ReadEnvelope(place, *envelope, fieldOf("envelope"));
  const Envelope& e = note.envelope;
  // sustain is a level, not a time, so it is left out. Ramps of 0.05 + 0.1 + 0.1 s need 0.25 s and
  // fail on a 0.2 s note; the margin absorbs float rounding.
  if (e.attack + e.decay + e.release > note.duration + 1e-6f) {
    std::ostringstream problem;
    problem << note.duration << " s is shorter than the envelope's attack + decay + release ("
            << e.attack + e.decay + e.release << " s)";
    place.Fail(prefix + "duration", problem.str());
  }
  if (const Json* volume = pick("volume")) note.volume = Number(place, *volume, fieldOf("volume"), 0, 1, false);
  if (const Json* vibrato = pick("vibrato")) note.vibrato = ReadVibrato(place, *vibrato, fieldOf("vibrato"));
  if (const Json* harmonics = pick("harmonics")) {
    note.harmonics = ReadHarmonics(place, *harmonics, fieldOf("harmonics"));
  }
  return note;
}

SoundRecipe ReadRecipe(const std::string& file, const Json& entry, size_t index) {
  Place place{file, "entry " + std::to_string(index)};
  if (!entry.is_object()) throw RecipeError(file + ": " + place.entry + ": must be an object with an id and a name");
  // Name the entry by id and name as soon as they are known; they are checked just below.
  long long id = -1;
  const bool goodId = entry.contains("id") && WholeNumberWithin(entry["id"], 0, 9999, id);
  if (goodId) {
    place.entry += " (id " + std::to_string(id);
    if (entry.contains("name") && entry["name"].is_string())
      place.entry += ", \"" + entry["name"].get<std::string>() + "\"";
    place.entry += ")";
  }
  CheckKeys(place, entry, "",
            {"id", "name", "waveform", "frequency", "endFrequency", "duration", "envelope", "volume", "vibrato",
             "harmonics", "notes"});

  SoundRecipe recipe;
  if (!entry.contains("id")) place.Fail("id", "is missing");
  if (!goodId) place.Fail("id", "must be a whole number from 0 to 9999, got " + Shown(entry["id"]));
  recipe.id = static_cast<int>(id);
  if (!entry.contains("name")) place.Fail("name", "is missing");
  if (!entry["name"].is_string() || entry["name"].get<std::string>().empty()) {
    place.Fail("name", "must be a non-empty text, got " + Shown(entry["name"]));
  }
  recipe.name = entry["name"].get<std::string>();

  if (!entry.contains("notes")) {
    // A single tone: the entry is its own note, with a null value as defaults and no prefix, so
    // messages show bare field names.
    recipe.notes.push_back(ReadNote(place, entry, Json(), ""));
    recipe.length = recipe.notes[0].duration;
    return recipe;
  }

  const Json& notes = entry["notes"];
  if (!notes.is_array() || notes.empty()) place.Fail("notes", "must be a non-empty list of notes");
  if (notes.size() > kMaxNotes) {
    place.Fail("notes",
               "has " + std::to_string(notes.size()) + " notes; a sound may have at most " + std::to_string(kMaxNotes));
  }
  float end = 0;
  for (size_t i = 0; i < notes.size(); ++i) {
    const std::string prefix = "notes[" + std::to_string(i) + "].";
    const Json& own = notes[i];
    if (!own.is_object()) place.Fail("notes[" + std::to_string(i) + "]", "must be an object");
    CheckKeys(
        place, own, prefix,
        {"waveform", "frequency", "endFrequency", "duration", "envelope", "volume", "vibrato", "harmonics", "at"});
    SoundNote note = ReadNote(place, own, entry, prefix);
    // Without "at" a note follows the previous one, which is how a melody reads.
    const float previousEnd = recipe.notes.empty() ? 0 : recipe.notes.back().start + recipe.notes.back().duration;
    // previousEnd follows the list, not the latest end: after a 1 s note at 0 and a 0.1 s note at
    // 0.2, the next one without "at" starts at 0.3.
    note.start = own.contains("at") ? Number(place, own["at"], prefix + "at", 0, kMaxLength, false) : previousEnd;
    // Notes may overlap, so the end is a maximum: for the two notes of that example it is 1, not
    // 0.3.
    end = std::max(end, note.start + note.duration);
    recipe.notes.push_back(std::move(note));
  }
  recipe.length = end;
  if (entry.contains("duration")) {
    recipe.length = Number(place, entry["duration"], "duration", 0, kMaxLength, true);
    if (end > recipe.length + 1e-4f) {
      std::ostringstream problem;
      problem << "the notes end at " << end << " s, after the sound's duration of " << recipe.length << " s";
      place.Fail("duration", problem.str());
    }
  }
  // Matters where no duration is stated: a note lasts at most 60 s, but two of 40 s in a row reach
  // 80.
  if (recipe.length > kMaxLength) {
    place.Fail("notes", "the sound would last longer than " + std::to_string(static_cast<int>(kMaxLength)) + " s");
  }
  return recipe;
}

}  // namespace

float SoundRecipeReader::NoteFrequency(const std::string& name) {
  // Octaves start at C, so A is 9 and B is 11 within the same octave.
  static const int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G above C
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
  int semitone = semitones[name[0] - 'A'];
  size_t at = 1;
  if (name[at] == '#') {
    ++semitone;
    ++at;
  } else if (name[at] == 'b') {
    --semitone;
    ++at;
  }
  // Exactly one octave digit must remain: "C#5" passes, while "C#", "A10" and "A9" return 0.
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return 0;
  const int octave = name[at] - '0';
  // A4 gives 12 * 5 + 9 = 69 and so 440 Hz; C#5 gives 12 * 6 + 1 = 73, four semitones up, about
  // 554 Hz. Cb4 gives 59, the same as B3.
  const int midi = 12 * (octave + 1) + semitone;
  return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

bool SoundRecipeReader::ReadText(const std::string& text, const std::string& fileName,
                                 std::vector<SoundRecipe>& recipes, std::string& error) {
  // Emptied first and again on failure, so the caller never gets a partial list.
  recipes.clear();
  Json root;
  if (!ParseContentJson(text, fileName, root, error)) return false;
  if (!root.is_object() || !root.contains("sounds") || !root["sounds"].is_array()) {
    error = fileName + ": field \"sounds\": must be a list of sound recipes";
    return false;
  }
  try {
    std::map<int, size_t> ids;
    std::map<std::string, size_t> names;
    const Json& sounds = root["sounds"];
    if (sounds.size() > kMaxRecipes) {
      throw RecipeError(fileName + ": field \"sounds\": has " + std::to_string(sounds.size()) +
                        " sounds; the file may have at most " + std::to_string(kMaxRecipes));
    }
    float totalLength = 0;
    for (size_t i = 0; i < sounds.size(); ++i) {
      SoundRecipe recipe = ReadRecipe(fileName, sounds[i], i);
      totalLength += recipe.length;
      // ReadRecipe's own Place is gone by now, so the same label is rebuilt for the checks across
      // entries.
      const Place place{
          fileName, "entry " + std::to_string(i) + " (id " + std::to_string(recipe.id) + ", \"" + recipe.name + "\")"};
      // emplace leaves an existing key alone, so it->second is the index of the first entry with
      // this id.
      if (auto [it, fresh] = ids.emplace(recipe.id, i); !fresh) {
        place.Fail("id", std::to_string(recipe.id) + " is already used by entry " + std::to_string(it->second));
      }
      if (auto [it, fresh] = names.emplace(recipe.name, i); !fresh) {
        place.Fail("name", "\"" + recipe.name + "\" is already used by entry " + std::to_string(it->second));
      }
      // A running sum, so the message names the entry that crosses the limit: of sounds lasting 60
      // s, 20 fit exactly and the 21st fails.
      if (totalLength > kMaxTotalLength) {
        place.Fail("duration", "the sounds up to this one last " + std::to_string(static_cast<int>(totalLength)) +
                                   " s together; all sounds together may last at most " +
                                   std::to_string(static_cast<int>(kMaxTotalLength)) + " s");
      }
      recipes.push_back(std::move(recipe));
    }
  } catch (const RecipeError& failure) {
    recipes.clear();
    error = failure.what();
    return false;
  } catch (const Json::exception& failure) {
    // A value of the wrong type that slipped past the checks above; still name the file.
    recipes.clear();
    error = fileName + ": " + failure.what();
    return false;
  }
  return true;
}

bool SoundRecipeReader::ReadFile(const std::string& path, std::vector<SoundRecipe>& recipes, std::string& error) {
  std::string text;
  if (!ReadContentFile(path, path, text, error)) return false;
  return ReadText(text, path, recipes, error);
}

}  // namespace platform
