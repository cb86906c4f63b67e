// Sound recipes: the shipped file, synthesis, and clear messages for bad files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundRecipeReader.h"
#include "platform/audio/SoundSynth.h"

using platform::AudioClip;
using platform::SoundBank;
using platform::SoundRecipe;
using platform::SoundRecipeReader;
using platform::SoundSynth;

namespace {

// Built from this source file's own path, three folders up and then into data, rather than from
// the folder the test is run in.
const std::string kShippedFile =
    (std::filesystem::path(__FILE__).parent_path() / "../../../data/sounds.json").lexically_normal().string();

// Upward zero crossings: the number of periods of a plain tone.
int Periods(const std::vector<float>& samples, size_t from, size_t to) {
  // Counts each step from a negative sample to one at or above zero. Silence gives 0, and a tone
  // that starts at zero does not count its first period, which is why callers allow a difference
  // of 1.
  int count = 0;
  for (size_t i = from + 1; i < to; ++i) count += samples[i - 1] < 0 && samples[i] >= 0;
  return count;
}

TEST(SoundBankTest, ShippedRecipesLoadWithTheirLengths) {
  std::vector<SoundRecipe> recipes;
  std::string error;
  // The recipes are read a second time on their own, so the length of each clip can be compared
  // with the length its recipe states.
  ASSERT_TRUE(SoundRecipeReader::ReadFile(kShippedFile, recipes, error)) << error;
  const auto bank = SoundBank::LoadFile(kShippedFile, error);
  ASSERT_TRUE(bank) << error;
  EXPECT_EQ(bank->size(), 30u);
  std::set<std::string> names;
  for (int id = 0; id < 30; ++id) {
    const auto clip = bank->Clip(id);
    ASSERT_TRUE(clip) << "id " << id;
    names.insert(clip->name());
    // Looked up by id, because the order of entries in the file need not match their ids.
    const auto recipe = std::find_if(recipes.begin(), recipes.end(), [id](const SoundRecipe& r) { return r.id == id; });
    // A clip is a whole number of frames, so its length may differ from the recipe's by up to one
    // frame.
    EXPECT_NEAR(clip->length(), recipe->length, 1.0 / AudioClip::kSampleRate) << clip->name();
    float peak = 0;
    for (float sample : clip->samples()) peak = std::max(peak, std::abs(sample));
    EXPECT_GT(peak, 0.02f) << clip->name() << " is silent";
    EXPECT_LE(peak, 1.0f);
  }
  // The set drops duplicates, so 30 entries mean that all 30 names differ.
  EXPECT_EQ(names.size(), 30u);
  EXPECT_EQ(bank->Find("background music")->id(), 23);
  EXPECT_NEAR(bank->Find("background music")->length(), 6.4, 1e-4) << "the loop's length is its duration";
  // The ids run from 0 to 29; the first one past the end gives null rather than a clip.
  EXPECT_EQ(bank->Clip(30), nullptr);
}

TEST(SoundBankTest, NotesFollowEachOtherAndOscillatorsHitTheirPitch) {
  // A note without "at" starts where the one before it ends: the first fills 0 to 0.5 s and the
  // second 0.5 to 0.75 s. The third is placed at 1.0 s and lasts 0.1 s, which makes the whole clip
  // 1.1 s long.
  const std::string text = R"({"sounds": [
    {"id": 0, "name": "tune", "waveform": "sine", "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0},
     "notes": [{"frequency": "A4", "duration": 0.5}, {"frequency": 882, "duration": 0.25},
               {"frequency": 100, "duration": 0.1, "at": 1.0}]},
    {"id": 1, "name": "square", "waveform": "square", "frequency": 441, "duration": 1,
     "envelope": {"attack": 0, "decay": 0, "sustain": 0.5, "release": 0}, "volume": 0.8},
    {"id": 2, "name": "saw sweep", "waveform": "saw", "frequency": 200, "endFrequency": 800, "duration": 1,
     "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}},
    {"id": 3, "name": "triangle", "waveform": "triangle", "frequency": 300, "duration": 1,
     "envelope": {"attack": 0.1, "decay": 0, "sustain": 1, "release": 0.5}}]})";
  std::string error;
  const auto bank = SoundBank::LoadText(text, "test.json", error);
  ASSERT_TRUE(bank) << error;
  const auto& tune = bank->Clip(0)->samples();
  EXPECT_NEAR(bank->Clip(0)->length(), 1.1, 1e-4);
  const size_t rate = AudioClip::kSampleRate;
  // 440 Hz for half a second is 220 periods. The next note, 882 Hz for a quarter of a second,
  // gives 220.5, so both checks can share the same number.
  EXPECT_NEAR(Periods(tune, 0, rate / 2), 220, 1);
  EXPECT_NEAR(Periods(tune, rate / 2, rate * 3 / 4), 220, 1);
  // Starts ten samples into the gap, so the edge where the second note ends is not counted as a
  // crossing.
  EXPECT_EQ(Periods(tune, rate * 3 / 4 + 10, rate), 0) << "a gap until the note placed at 1 s";
  EXPECT_NEAR(Periods(bank->Clip(1)->samples(), 0, rate), 441, 1);
  // A square at sustain 0.5 and volume 0.8 sits at +-0.4 between its edges.
  EXPECT_NEAR(std::abs(bank->Clip(1)->samples()[rate / 2 + 20]), 0.4f, 0.01f);
  // The sweep rises geometrically: 200 -> 400 Hz over the first half, 400 -> 800 over the second.
  const auto& sweep = bank->Clip(2)->samples();
  // The pitch is 200 * 4^t, so the periods in the first half are 200 / ln 4, about 144, and in the
  // second half 400 / ln 4, about 289. A linear sweep would give 175 and 325, far outside the
  // tolerance of 3.
  EXPECT_NEAR(Periods(sweep, 0, rate / 2), 144, 3);
  EXPECT_NEAR(Periods(sweep, rate / 2, rate), 289, 3);
  // The envelope: rising during the attack, full in the middle, fading in the release.
  const auto& triangle = bank->Clip(3)->samples();
  // Finds the highest level within rate / 300 samples, which is one period of the 300 Hz tone, so
  // the window holds a full swing wherever it starts.
  auto peakAround = [&](double seconds) {
    float peak = 0;
    const size_t at = static_cast<size_t>(seconds * rate);
    for (size_t i = at; i < at + rate / 300; ++i) peak = std::max(peak, std::abs(triangle[i]));
    return peak;
  };
  // Halfway through the 0.1 s attack the level is 0.5. The 0.5 s release starts at 0.5 s in this 1
  // s sound, so 0.75 s is halfway down and gives 0.5 again.
  EXPECT_NEAR(peakAround(0.05), 0.5f, 0.05f);
  EXPECT_NEAR(peakAround(0.3), 1.0f, 0.02f);
  EXPECT_NEAR(peakAround(0.75), 0.5f, 0.05f);

  // Same recipe, same samples: noise is seeded, so a run sounds the same every time.
  std::vector<SoundRecipe> recipes;
  ASSERT_TRUE(SoundRecipeReader::ReadFile(kShippedFile, recipes, error)) << error;
  EXPECT_EQ(SoundSynth::Render(recipes[14]), SoundSynth::Render(recipes[14]));
}

TEST(SoundBankTest, NoteNames) {
  // A frequency of 0 means the text is not a valid note: H is no note letter here, "A" and "A#"
  // lack an octave, and "C10" has an octave of two digits. The others are counted in semitones
  // from A4: C#5 is four above, 440 * 2^(4/12) = 554.365.
  const struct {
    const char* name;
    float hz;
  } cases[] = {{"A4", 440.0f}, {"C4", 261.626f}, {"C#5", 554.365f}, {"Eb3", 155.563f}, {"A0", 27.5f},
               {"H2", 0},      {"A", 0},         {"A#", 0},         {"C10", 0}};
  for (const auto& c : cases) EXPECT_NEAR(SoundRecipeReader::NoteFrequency(c.name), c.hz, 0.01f) << c.name;
}

// Puts a comma before each item but the first, since JSON allows none after the last.
std::string Repeated(const std::string& item, int count) {
  std::string list;
  for (int i = 0; i < count; ++i) list += (i ? ", " : "") + item;
  return list;
}

// count sounds of 60 s each.
std::string LongSounds(int count) {
  // The ids count up from 0, so they never clash and each equals its entry's index. With 21 sounds
  // the total is 1,260 s: entries 0 to 19 reach exactly 1,200 s, which is still allowed, and entry
  // 20 is the one named in the error.
  std::string list;
  for (int i = 0; i < count; ++i) {
    list += (i ? ", " : "") + std::string(R"({"id": )") + std::to_string(i) + R"(, "name": "s)" + std::to_string(i) +
            R"(", "waveform": "sine", "frequency": 440, "duration": 60,
            "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}})";
  }
  return list;
}

TEST(SoundBankTest, BadFilesNameTheFileTheEntryAndTheField) {
  const std::string tone = R"("waveform": "sine", "frequency": 440, "duration": 0.2,
      "envelope": {"attack": 0.01, "decay": 0, "sustain": 1, "release": 0.05})";
  // Each case pairs a bad text with pieces its message must contain. The values sit just past a
  // limit where there is one: 257 notes against 256, or an attack and release of 0.05 s each, 0.1
  // s together, in a sound of 0.05 s.
  const struct {
    std::string text;
    std::vector<std::string> expected;
  } cases[] = {
      {R"({"sounds": [{"id": 0, "name": "click", "waveform": "sine", "frequency": 440,
          "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}}]})",
       {R"(entry 0 (id 0, "click"))", R"(field "duration")", "missing"}},
      {R"({"sounds": [{"id": 0, "name": "a", )" + tone + R"(}, {"id": 4, "name": "b", "waveform": "sinus",
          "frequency": 440, "duration": 0.2, "envelope": {}}]})",
       {R"(entry 1 (id 4, "b"))", R"(field "waveform")", "sinus"}},
      {R"({"sounds": [{"id": 0, "name": "a", "waveform": "sine", "frequency": 440, "duration": 0.05,
          "envelope": {"attack": 0.05, "decay": 0, "sustain": 1, "release": 0.05}}]})",
       {R"(field "duration")", "envelope"}},
      {R"({"sounds": [{"id": 0, "name": "a", )" + tone + R"(}, {"id": 0, "name": "b", )" + tone + "}]}",
       {R"(entry 1 (id 0, "b"))", R"(field "id")", "already used by entry 0"}},
      {R"({"sounds": [{"id": 2, "name": "tune", "waveform": "sine",
          "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0},
          "notes": [{"frequency": "A4", "duration": 0.1}, {"frequency": "X9", "duration": 0.1}]}]})",
       {R"(entry 0 (id 2, "tune"))", R"(field "notes[1].frequency")", "X9"}},
      {R"({"sounds": [{"id": 0, "name": "a", "frequncy": 3, )" + tone + "}]}",
       {R"(field "frequncy")", "unknown field"}},
      {R"({"sounds": [{"id": 0, "name": "a", "waveform": "sine", "frequency": 440, "duration": 0.2,
          "envelope": {"attack": 0, "decay": 0, "sustain": 1.5, "release": 0}}]})",
       {R"(field "envelope.sustain")", "1.5"}},
      {R"({"sounds": [{"id": -1, "name": "a", )" + tone + "}]}", {"entry 0", R"(field "id")", "-1"}},
      {R"({"sounds": [{"id": 0, "name": "a", )" + tone + "}", {"not valid JSON", "line 2"}},
      {R"({"sound": []})", {R"(field "sounds")"}},
      // Sizes that would take minutes and gigabytes to synthesise at start.
      {R"({"sounds": [{"id": 0, "name": "a", "waveform": "sine",
          "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}, "notes": [)" +
           Repeated(R"({"frequency": 440, "duration": 1, "at": 0})", 257) + "]}]}",
       {R"(field "notes")", "at most 256"}},
      {R"({"sounds": [)" + LongSounds(21) + "]}", {"entry 20", "at most 1200 s"}},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(SoundBank::LoadText(c.text, "bad.json", error)) << c.text;
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the message begins with the file name.
    EXPECT_EQ(error.rfind("bad.json: ", 0), 0u) << error;
    for (const std::string& part : c.expected) EXPECT_NE(error.find(part), std::string::npos) << error;
  }

  // From disk the message carries the path.
  const std::string path = testing::TempDir() + "/plumbrook-bad-sounds.json";
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before LoadFile opens it.
  std::ofstream(path) << cases[0].text;
  std::string error;
  EXPECT_FALSE(SoundBank::LoadFile(path, error));
  EXPECT_EQ(error.rfind(path + ": entry 0", 0), 0u) << error;
  std::filesystem::remove(path);
  // The file was just removed, so the same path now serves as the missing one. The error string
  // still holds the previous message, and the exact comparison below shows that it is replaced,
  // not added to.
  EXPECT_FALSE(SoundBank::LoadFile(path, error));
  EXPECT_EQ(error, path + ": cannot be read: there is no such file (looked for " + path + ")");
}

}  // namespace
