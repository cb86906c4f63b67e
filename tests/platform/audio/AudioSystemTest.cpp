// The audio system: the play record, channel volume and mute, loops, stops and the mixer output.
#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "platform/Time.h"
#include "platform/audio/AudioSystem.h"

using platform::AudioChannel;
using platform::AudioClip;
using platform::AudioRecord;
using platform::AudioSystem;
using platform::SoundBank;

namespace {

// A clip holding one value, so mixed samples can be checked exactly.
std::shared_ptr<const AudioClip> Constant(float value, size_t frames, int id = -1) {
  // Takes one float per frame, so a frame count is also the sample count. Clips built this way are
  // handed to the system directly and need no bank entry; the id defaults to -1.
  return std::make_shared<const AudioClip>(id, "constant", std::vector<float>(frames, value));
}

// Each test gets a new engine holding one AudioSystem with two sounds: id 0 "breeze" and id 1
// "coin". Tests that need other settings or another bank build their own AudioSystem on the stack
// and pass it to Mix.
class AudioSystemTest : public EngineFixture {
 protected:
  AudioSystemTest() {
    std::string error;
    bank = SoundBank::LoadText(R"({"sounds": [
        {"id": 0, "name": "breeze", "waveform": "noise", "duration": 2,
         "envelope": {"attack": 0.5, "decay": 0, "sustain": 1, "release": 0.5}},
        {"id": 1, "name": "coin", "waveform": "square", "frequency": 988, "duration": 0.25,
         "envelope": {"attack": 0.002, "decay": 0.05, "sustain": 0.5, "release": 0.1}}]})",
                               "test.json", error);
    // The system is moved into the engine, so the audio pointer only borrows it and must not be
    // deleted here.
    audio = &engine.AddSystem(std::make_unique<AudioSystem>(engine.time, bank));
  }

  // Output of one mix block.
  std::vector<float> Mix(AudioSystem& system, int frames) {
    // The buffer holds two floats per frame, so frame n starts at index 2 * n. The -9 fill is a
    // value no test expects, so a sample that Mix leaves unwritten shows up as a failure.
    std::vector<float> out(2 * static_cast<size_t>(frames), -9.0f);
    system.Mix(out.data(), frames);
    return out;
  }

  std::shared_ptr<SoundBank> bank;
  AudioSystem* audio = nullptr;
};

TEST_F(AudioSystemTest, PlaysAndStopsAreRecordedWithBothClocks) {
  EXPECT_EQ(AudioSystem::Current(), audio);
  platform::Time::SetTimeScale(0.5f);
  // At a time scale of 0.5 the real clock reaches 1.0 s while the game clock reaches 0.5 s. The
  // two expected times differ, so a record that mixed up the clocks would be caught.
  Frames(60);  // one real second, half a game second
  audio->SetVolume(AudioChannel::Sfx, 0.8f);
  EXPECT_TRUE(audio->PlayOneShot(1, AudioChannel::Sfx, 0.5f));
  EXPECT_TRUE(audio->PlayLoop(AudioChannel::Ambience, 0));
  audio->StopChannel(AudioChannel::Ambience);
  // A play that fails returns false and leaves no record. That is why the list below holds three
  // entries: the one-shot, the loop and the stop.
  EXPECT_FALSE(audio->PlayOneShot(7)) << "no sound with that id";

  const auto& played = audio->Played();
  ASSERT_EQ(played.size(), 3u);
  const AudioRecord& coin = played[0];
  EXPECT_EQ(coin.kind, AudioRecord::Kind::OneShot);
  EXPECT_NEAR(coin.gameTime, 0.5, 1e-9);
  EXPECT_NEAR(coin.realTime, 1.0, 1e-9);
  EXPECT_EQ(coin.clipId, 1);
  EXPECT_EQ(coin.clipName, "coin");
  EXPECT_EQ(coin.channel, AudioChannel::Sfx);
  // The recorded volume is the channel volume times the scale of the play: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(coin.volume, 0.4f);
  EXPECT_FALSE(coin.muted);
  EXPECT_EQ(played[1].kind, AudioRecord::Kind::Loop);
  EXPECT_EQ(played[1].clipName, "breeze");
  EXPECT_EQ(played[2].kind, AudioRecord::Kind::StopChannel);
  EXPECT_EQ(played[2].channel, AudioChannel::Ambience);
  // Stopping the channel also clears its loop clip, while the record of the loop stays in the
  // list.
  EXPECT_EQ(audio->LoopClip(AudioChannel::Ambience), nullptr);
  EXPECT_NEAR(audio->ClipLength(1), 0.25, 1e-4);
  EXPECT_EQ(audio->ClipLength(7), 0.0);
}

TEST_F(AudioSystemTest, MixerOutputFollowsVolumeScaleAndMute) {
  struct Case {
    float volume;
    float scale;
    bool muted;
    float expected;  // every sample of a clip of 0.5
  };
  const Case cases[] = {
      {1, 1, false, 0.5f},       {0.5f, 1, false, 0.25f}, {1, 0.5f, false, 0.25f},
      {0.4f, 0.5f, false, 0.1f}, {1, 1, true, 0.0f},
  };
  for (const Case& c : cases) {
    // A new system for each case keeps voices and volumes of earlier cases out of the mix. The
    // volume is set before the first block, so it applies in full from the first sample, with no
    // glide.
    AudioSystem system(engine.time);
    system.SetVolume(AudioChannel::Sfx, c.volume);
    system.SetMute(AudioChannel::Sfx, c.muted);
    system.PlayOneShot(Constant(0.5f, 1000), AudioChannel::Sfx, c.scale);
    EXPECT_EQ(system.Played().back().muted, c.muted);
    // The clip holds 0.5, so doubling the expected sample gives the volume alone: for 0.4 and 0.5
    // that is 0.1 * 2 = 0.2. In the muted case the record holds a volume of 0, not the channel's
    // volume of 1.
    EXPECT_FLOAT_EQ(system.Played().back().volume, c.expected * 2);
    for (float sample : Mix(system, 256)) ASSERT_FLOAT_EQ(sample, c.expected) << c.volume << " " << c.scale;
  }
}

TEST_F(AudioSystemTest, VolumeChangesGlideOverOneBlockAndUnmutingResumesMidClip) {
  // No channel is given, yet the Sfx volume and mute below act on this clip, so Sfx is the default
  // channel. The clip has 2,000 frames, and each Mix call uses up some of them, so changing one
  // block size shifts the counts at the end of the test.
  audio->PlayOneShot(Constant(0.5f, 2000));
  EXPECT_FLOAT_EQ(Mix(*audio, 100)[0], 0.5f);
  audio->SetVolume(AudioChannel::Sfx, 0.5f);
  const auto glide = Mix(*audio, 100);
  // Over 100 frames the gain falls from 1 to 0.5, about 0.0025 per frame in the output, so both
  // ends of the block lie well within the 0.01 tolerance.
  EXPECT_NEAR(glide.front(), 0.5f, 0.01f) << "no jump at the block start";
  EXPECT_NEAR(glide.back(), 0.25f, 0.01f);
  EXPECT_FLOAT_EQ(Mix(*audio, 100)[0], 0.25f);

  audio->SetMute(AudioChannel::Sfx, true);
  Mix(*audio, 100);  // glides down
  // The comparison is exact: after the glide the gain must be 0 itself, not a small remainder.
  for (float sample : Mix(*audio, 1000)) ASSERT_EQ(sample, 0.0f);
  audio->SetMute(AudioChannel::Sfx, false);
  Mix(*audio, 100);  // glides up
  // 1,500 frames have gone by, muted ones included: 500 are left, then silence.
  const auto rest = Mix(*audio, 600);
  // Frame 499 is the last of the 500 that are left, and frame 500 is the first one past the end.
  // The clip thus kept advancing through the 1,000 muted frames.
  EXPECT_FLOAT_EQ(rest[2 * 499], 0.25f);
  EXPECT_EQ(rest[2 * 500], 0.0f);
  EXPECT_EQ(audio->Mixer().VoiceCount(), 0);
}

TEST_F(AudioSystemTest, StopAllOneShotsKeepsLoopsAndStopChannelStopsOneChannel) {
  audio->PlayLoop(AudioChannel::Music, Constant(0.1f, 50));
  audio->PlayOneShot(Constant(0.2f, 5000), AudioChannel::Sfx);
  audio->PlayOneShot(Constant(0.3f, 5000), AudioChannel::Ambience);
  // Index 150 is frame 75, which lies in the second pass of the 50-frame loop. The three channels
  // add up there: 0.1 + 0.2 + 0.3.
  EXPECT_NEAR(Mix(*audio, 200)[150], 0.6f, 1e-6f) << "the 50-frame loop wraps";
  EXPECT_EQ(audio->Mixer().VoiceCount(), 3);

  audio->StopAllOneShots();
  audio->PlayOneShot(Constant(0.2f, 5000));  // after the stop: plays
  audio->StopAllOneShots();                  // queued but never mixed: stopped as well
  // The check starts at the first sample, so stopped one-shots drop out at the start of the next
  // block without fading.
  for (float sample : Mix(*audio, 200)) ASSERT_NEAR(sample, 0.1f, 1e-6f);
  EXPECT_EQ(audio->Played().back().kind, AudioRecord::Kind::StopAllOneShots);
  ASSERT_NE(audio->LoopClip(AudioChannel::Music), nullptr);

  audio->PlayOneShot(Constant(0.2f, 5000), AudioChannel::Sfx);
  audio->StopChannel(AudioChannel::Music);
  // Only the Music loop goes: the one-shot on Sfx, started before the stop, is heard alone from
  // the first sample.
  for (float sample : Mix(*audio, 200)) ASSERT_NEAR(sample, 0.2f, 1e-6f);
  EXPECT_EQ(audio->Mixer().VoiceCount(), 1);
}

}  // namespace

TEST_F(AudioSystemTest, SilentClipsKeepTheirLengthsWithoutSamplesAndSoundForThatLong) {
  std::string error;
  // The last argument, false, loads the recipes without filling in samples. The lengths still come
  // from the recipe.
  const auto silent = SoundBank::LoadText(
      R"({"sounds": [{"id": 0, "name": "coin", "waveform": "square", "frequency": 988, "duration": 0.25,
          "envelope": {"attack": 0.002, "decay": 0.05, "sustain": 0.5, "release": 0.1}}]})",
      "test.json", error, false);
  ASSERT_TRUE(silent) << error;
  const auto clip = silent->Clip(0);
  ASSERT_TRUE(clip);
  EXPECT_TRUE(clip->silent());
  EXPECT_TRUE(clip->samples().empty()) << "nothing is filled for a run nobody hears";
  EXPECT_EQ(clip->frameCount(), static_cast<size_t>(0.25 * AudioClip::kSampleRate));
  EXPECT_NEAR(clip->length(), 0.25, 1e-4);

  AudioSystem system(engine.time, silent);
  EXPECT_TRUE(system.PlayOneShot(0));
  system.PlayLoop(AudioChannel::Ambience, clip);
  // 10,000 frames end just before the clip does and the 2,000 after them pass its end, so these
  // block sizes depend on a frame count between 10,000 and 12,000.
  for (float sample : Mix(system, 10000)) ASSERT_EQ(sample, 0.0f);
  EXPECT_EQ(system.Mixer().VoiceCount(), 2) << "a silent one-shot lasts as long as the sound";
  Mix(system, 2000);
  EXPECT_EQ(system.Mixer().VoiceCount(), 1) << "the one-shot has ended, the loop goes on";
  // This block is longer than the clip, so the loop has to wrap although it has no samples to
  // read.
  for (float sample : Mix(system, 20000)) ASSERT_EQ(sample, 0.0f);
}

// The record keeps the latest plays, oldest first, however often the oldest made room.
TEST_F(AudioSystemTest, TheRecordKeepsTheLatestPlaysInOrderAsItWraps) {
  // Enough plays to fill the record twice and then overwrite seven more entries, so the oldest
  // entry no longer sits where the first play was stored.
  const size_t extra = 2 * AudioSystem::kMaxRecords + 7;
  for (size_t i = 0; i < extra; ++i) {
    // Loops replace each other, so no voices pile up in the mixer.
    ASSERT_TRUE(audio->PlayLoop(AudioChannel::Ambience, i % 3 == 0 ? 0 : 1, static_cast<float>(i)));
  }
  const auto& played = audio->Played();
  ASSERT_EQ(played.size(), AudioSystem::kMaxRecords);
  // Of the plays numbered 0 to extra - 1, the first kMaxRecords + 7 have been pushed out, so the
  // oldest one left carries exactly that number.
  const size_t dropped = extra - AudioSystem::kMaxRecords;
  EXPECT_FLOAT_EQ(played.front().volumeScale, static_cast<float>(dropped));
  EXPECT_FLOAT_EQ(played.back().volumeScale, static_cast<float>(extra - 1));
  size_t i = dropped;
  for (const AudioRecord& record : played) {
    ASSERT_FLOAT_EQ(record.volumeScale, static_cast<float>(i)) << i;
    ASSERT_EQ(record.clipName, i % 3 == 0 ? "breeze" : "coin") << i;
    ++i;
  }
  EXPECT_EQ(i, extra);

  audio->ClearPlayed();
  // The reference taken before the clear is used again here and below, so Played() has to keep
  // returning the same container, emptied in place.
  EXPECT_TRUE(played.empty());
  audio->PlayOneShot(1);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played.front().clipName, "coin");
}
