// Voice mixing with per-channel gains and a request hand-over between threads.
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {
// Turns play, loop, stop and gain requests from one thread into clamped stereo blocks on another.
// The request methods only change state under the lock; Mix takes that state over under the same
// lock and does the rest without it. A block then runs in a fixed order: end stopped voices, start
// queued one-shots, sum loops and one-shots through MixVoice, clamp. Stops and loop changes travel
// as counters, which Mix compares with values kept on its own side.
int Index(AudioChannel channel) { return static_cast<int>(channel); }
}  // namespace

AudioMixer::AudioMixer() {
  // Both lists need the full capacity, since Mix swaps them and either may be the one being
  // filled.
  pending.reserve(kMaxPending);
  intake.reserve(kMaxPending);
}

void AudioMixer::PlayOneShot(std::shared_ptr<const AudioClip> clip, AudioChannel channel, float volumeScale) {
  if (!clip || clip->frameCount() == 0) return;
  std::lock_guard<std::mutex> guard(lock);
  // With nobody mixing (no audio device) the list would grow for ever; the oldest requests are
  // the ones nobody will miss.
  if (pending.size() >= kMaxPending) pending.erase(pending.begin());
  pending.push_back({std::move(clip), channel, volumeScale});
}

void AudioMixer::SetLoop(AudioChannel channel, std::shared_ptr<const AudioClip> clip, float volumeScale) {
  std::lock_guard<std::mutex> guard(lock);
  LoopRequest& request = loopRequests[Index(channel)];
  request.clip = std::move(clip);
  request.volumeScale = volumeScale;
  ++request.serial;
}

void AudioMixer::StopOneShots(AudioChannel channel) {
  std::lock_guard<std::mutex> guard(lock);
  pending.erase(std::remove_if(pending.begin(), pending.end(),
                               [channel](const Request& request) { return request.channel == channel; }),
                pending.end());
  // Voices already playing belong to the audio thread, so they are not touched here: Mix ends
  // those whose number differs.
  ++stopGeneration[Index(channel)];
}

void AudioMixer::SetChannelGain(AudioChannel channel, float gain) {
  std::lock_guard<std::mutex> guard(lock);
  channelGain[Index(channel)] = std::max(0.0f, gain);
}

// Adds one voice to out while its gain moves in equal steps from the last block's end value to
// targetGain. From 0 to 1 over 4 frames the step is 0.25 and the samples are scaled by 0, 0.25,
// 0.5 and 0.75; the next block starts at 1. Needs frames above 0 and a clip of at least one frame.
void AudioMixer::MixVoice(Voice& voice, float targetGain, float* out, int frames, bool loop) {
  const std::vector<float>& samples = voice.clip->samples();
  const size_t length = voice.clip->frameCount();
  const float start = voice.gain;
  const float step = (targetGain - start) / static_cast<float>(frames);
  voice.gain = targetGain;
  if ((start == 0 && targetGain == 0) || voice.clip->silent()) {
    // Silent voices still move on, so unmuting mid-clip resumes at the right place (and a silent
    // clip lasts as long as it would sound).
    const size_t advanced = voice.position + static_cast<size_t>(frames);
    // A loop of 100 frames at position 90, moved on by 30, lands on 20; a one-shot stops at 100,
    // which Mix reads as finished.
    voice.position = loop ? advanced % length : std::min(advanced, length);
    return;
  }
  float gain = start;
  size_t position = voice.position;
  for (int i = 0; i < frames; ++i) {
    if (position >= length) {
      if (!loop) break;
      position = 0;
    }
    const float sample = samples[position++] * gain;
    out[2 * i] += sample;
    out[2 * i + 1] += sample;
    gain += step;
  }
  voice.position = position;
  if (loop && voice.position >= length) voice.position = 0;
}

void AudioMixer::Mix(float* stereoOut, int frames) {
  if (frames <= 0) return;
  std::memset(stereoOut, 0, sizeof(float) * 2 * static_cast<size_t>(frames));

  float gains[kAudioChannelCount];
  uint32_t stops[kAudioChannelCount];
  {
    std::lock_guard<std::mutex> guard(lock);
    // The previous Mix emptied intake, so the swap also hands the main thread an empty list to
    // fill.
    intake.swap(pending);
    for (int c = 0; c < kAudioChannelCount; ++c) {
      gains[c] = channelGain[c];
      stops[c] = stopGeneration[c];
      LoopRequest& request = loopRequests[c];
      if (request.serial == loopSerialSeen[c]) continue;
      loopSerialSeen[c] = request.serial;
      Voice& loop = loops[c];
      // For the same clip only the scale changes; position and gain stay, so the level glides
      // there.
      if (loop.clip == request.clip) {
        loop.volumeScale = request.volumeScale;
        continue;
      }
      loop = Voice{};
      loop.clip = request.clip;
      loop.channel = static_cast<AudioChannel>(c);
      loop.volumeScale = request.volumeScale;
      loop.gain = gains[c] * request.volumeScale;
    }
  }

  for (int v = 0; v < kMaxVoices; ++v) {
    // A stop raises the channel's number, say from 0 to 1: voices carrying 0 end here, while
    // requests queued after the stop start below with 1.
    if (voiceLive[v] && voices[v].stopGeneration != stops[Index(voices[v].channel)]) {
      voiceLive[v] = false;
      voices[v].clip.reset();
    }
  }
  for (Request& request : intake) {
    int slot = -1;
    for (int v = 0; v < kMaxVoices && slot < 0; ++v) {
      if (!voiceLive[v]) slot = v;
    }
    if (slot < 0) {
      // With every slot busy, the smallest startedAt marks the oldest voice, which is cut off.
      slot = 0;
      for (int v = 1; v < kMaxVoices; ++v) {
        if (voices[v].startedAt < voices[slot].startedAt) slot = v;
      }
    }
    Voice& voice = voices[slot];
    voice.clip = std::move(request.clip);
    voice.position = 0;
    voice.channel = request.channel;
    voice.volumeScale = request.volumeScale;
    // A fresh voice starts at its gain: ramping up from 0 would soften every attack.
    voice.gain = gains[Index(request.channel)] * request.volumeScale;
    voice.stopGeneration = stops[Index(request.channel)];
    voice.startedAt = ++startCounter;
    voiceLive[slot] = true;
  }
  // Keeps its capacity for the next hand-over, so the audio thread never allocates.
  intake.clear();

  int sounding = 0;
  for (int c = 0; c < kAudioChannelCount; ++c) {
    Voice& loop = loops[c];
    // MixVoice cannot take a loop without frames: it would divide by its length to wrap the
    // position.
    if (!loop.clip || loop.clip->frameCount() == 0) continue;
    MixVoice(loop, gains[c] * loop.volumeScale, stereoOut, frames, true);
    ++sounding;
  }
  for (int v = 0; v < kMaxVoices; ++v) {
    if (!voiceLive[v]) continue;
    Voice& voice = voices[v];
    MixVoice(voice, gains[Index(voice.channel)] * voice.volumeScale, stereoOut, frames, false);
    if (voice.position >= voice.clip->frameCount()) {
      voiceLive[v] = false;
      voice.clip.reset();
    } else {
      ++sounding;
    }
  }
  for (int i = 0; i < 2 * frames; ++i) stereoOut[i] = std::clamp(stereoOut[i], -1.0f, 1.0f);
  voicesSounding.store(sounding, std::memory_order_relaxed);
}

}  // namespace platform
