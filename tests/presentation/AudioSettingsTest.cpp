// The sound service and the settings switches.
#include "GameFixture.h"
#include "core/LanguageManager.h"
#include "core/PlayerPrefSave.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"
#include "presentation/AudioManager.h"
#include "presentation/UISetting.h"

using platform::AudioChannel;
using platform::GameObject;

namespace {

// Runs the audio manager and the settings window against a real audio system and checks the
// channel volumes, the play log and the stored preferences. The fixture adds the audio system to
// the engine before it creates the manager, and the tests share that pair. A change travels from a
// switch or a preference through the manager to the channels, so the tests read both ends: the
// stored value and the channel volume or played record. Time moves only when a test advances it.
class AudioSettingsTest : public GameFixture {
 protected:
  AudioSettingsTest() {
    std::string error;
    auto bank = platform::SoundBank::LoadFile(std::string(PLUMBROOK_DATA_DIR) + "/sounds.json", error);
    audio = &engine.AddSystem(std::make_unique<platform::AudioSystem>(engine.time, bank));
    manager = GameObject::Create("Audio")->AddComponent<AudioManager>();
  }
  platform::AudioSystem* audio = nullptr;
  AudioManager* manager = nullptr;
};

TEST_F(AudioSettingsTest, MutedForThreeSecondsThenPlaysWithSavedVolumes) {
  Frames(1);
  EXPECT_TRUE(audio->IsMuted(AudioChannel::Music));
  EXPECT_FLOAT_EQ(audio->Volume(AudioChannel::Music), 0.3f);
  EXPECT_FLOAT_EQ(audio->Volume(AudioChannel::Sfx), 1);
  // The extra tenth steps past the three-second mute, so the check does not sit on the boundary
  // frame.
  Seconds(3.1);
  EXPECT_FALSE(audio->IsMuted(AudioChannel::Ambience));
  // The ambient loop plays clip 0 or 1 back to back.
  int ambient = 0;
  for (const auto& record : audio->Played()) {
    if (record.channel == AudioChannel::Ambience && record.kind == platform::AudioRecord::Kind::OneShot) {
      EXPECT_TRUE(record.clipId == 0 || record.clipId == 1);
      ++ambient;
    }
  }
  // Without this the loop above would also pass when no ambient clip had played at all.
  EXPECT_GE(ambient, 1);
  manager->PauseAllSound();
  EXPECT_TRUE(audio->IsMuted(AudioChannel::Ambience));
  manager->ContinueAllSound();
  EXPECT_FALSE(audio->IsMuted(AudioChannel::Music));
}

TEST_F(AudioSettingsTest, SoundOffStillStartsOneShotsSilently) {
  Seconds(3.1);
  // Storing the value comes first, and the call after it makes the manager apply the stored volume
  // to its channel.
  PlayerPrefSave::SetSound(0);
  manager->OnChangeVolumeSound();
  // The ambient loop has been logging by now; an empty log ensures that the record read below
  // comes from the call under test.
  audio->ClearPlayed();
  manager->PlaySound(27);
  // An assertion that stops the test, because back() on an empty log would be undefined.
  ASSERT_FALSE(audio->Played().empty());
  EXPECT_EQ(audio->Played().back().clipId, 27);
  EXPECT_FLOAT_EQ(audio->Played().back().volume, 0);
  manager->PlayRandomSound({9, 10, 11});
  const int id = audio->Played().back().clipId;
  // The pick is random, but the three ids are consecutive, so a range check is the same as
  // membership.
  EXPECT_TRUE(id >= 9 && id <= 11);
}

TEST_F(AudioSettingsTest, SwitchesStoreTheirValuesAndShowTheirMarks) {
  GameObject* panel = GameObject::Create("Settings");
  auto* settings = panel->AddComponent<UISetting>();
  auto mark = [](const char* name) { return platform::Handle<GameObject>(GameObject::Create(name)); };
  // Index 0 holds the mark for off and index 1 the mark for on; the three pairs are filled before
  // the first frame.
  settings->objMusic = {mark("music off"), mark("music on")};
  settings->objSound = {mark("sound off"), mark("sound on")};
  settings->objVibration = {mark("vibration off"), mark("vibration on")};
  Frames(1);
  // A fresh install shows all three on.
  EXPECT_TRUE(settings->objMusic[1]->activeSelf());
  EXPECT_FALSE(settings->objMusic[0]->activeSelf());
  EXPECT_TRUE(settings->objSound[1]->activeSelf());
  EXPECT_TRUE(settings->objVibration[1]->activeSelf());
  settings->ChangeMusic();
  EXPECT_FLOAT_EQ(PlayerPrefSave::Music(), 0);
  EXPECT_FLOAT_EQ(audio->Volume(AudioChannel::Music), 0);
  EXPECT_TRUE(settings->objMusic[0]->activeSelf());
  // Switching music back on restores 0.3, the default level, and not full volume.
  settings->ChangeMusic();
  EXPECT_FLOAT_EQ(PlayerPrefSave::Music(), 0.3f);
  settings->ChangeSound();
  EXPECT_FLOAT_EQ(PlayerPrefSave::Sound(), 0);
  EXPECT_FLOAT_EQ(audio->Volume(AudioChannel::Sfx), 0);
  settings->ChangeVibration();
  EXPECT_FLOAT_EQ(PlayerPrefSave::Vibration(), 0);
  settings->QuitGame();
  // Together the two waits bracket the delay before quitting: not yet at 1.9 s, done by 2.1 s.
  Seconds(1.9);
  EXPECT_FALSE(engine.quitRequested);
  Seconds(0.2);
  EXPECT_TRUE(engine.quitRequested);
}

// The window draws 60 frames a second unless the player picks 30; the choice is kept, and a
// stored value that is neither reads as 60.
TEST_F(AudioSettingsTest, FrameRateSwitchesBetweenSixtyAndThirtyAndIsKept) {
  GameObject* panel = GameObject::Create("Settings");
  auto* settings = panel->AddComponent<UISetting>();
  settings->objFrameRate = {platform::Handle<GameObject>(GameObject::Create("30")),
                            platform::Handle<GameObject>(GameObject::Create("60"))};
  Frames(1);
  EXPECT_EQ(PlayerPrefSave::FrameRate(), 60);
  EXPECT_TRUE(settings->objFrameRate[1]->activeSelf());
  settings->ChangeFrameRate();
  EXPECT_EQ(PlayerPrefSave::FrameRate(), 30);
  EXPECT_EQ(engine.targetFrameRate, 30);
  EXPECT_TRUE(settings->objFrameRate[0]->activeSelf());
  EXPECT_FALSE(settings->objFrameRate[1]->activeSelf());
  settings->ChangeFrameRate();
  EXPECT_EQ(engine.targetFrameRate, 60);
  // Writes 45 directly to the store, since the switch itself moves between 30 and 60.
  PlayerPrefSave::SetFrameRate(45);
  EXPECT_EQ(PlayerPrefSave::FrameRate(), 60);
}

TEST_F(AudioSettingsTest, LanguageResetsAtStartAndTheSwitchChangesTextsAndFonts) {
  // Stored before the service exists, so that the reset to 0 on adding the component, with no
  // frame in between, can be seen.
  PlayerPrefSave::SetIdLanguage(1);
  ExcelLanguage table;
  // One row, picked by the 0 given to ItemChangeLanguage; language 0 shows its first text and
  // language 1 its second.
  table.data = {{0, "Seed", "Gieo hạt"}};
  GameObject* services = GameObject::Create("Language");
  auto* language = services->AddComponent<LanguageManager>(table);
  EXPECT_EQ(PlayerPrefSave::IdLanguage(), 0);
  GameObject* label = GameObject::Create("Label", nullptr, true);
  auto* text = label->AddComponent<platform::Text>();
  label->AddComponent<ItemChangeLanguage>(0);
  label->AddComponent<OnChangeFontTextmesh>(true);
  Frames(1);
  EXPECT_EQ(text->text, "Seed");
  EXPECT_FALSE(text->bold);
  EXPECT_TRUE(text->outline);
  language->SetLanguage(1);
  // Text and font change inside SetLanguage itself; no frame runs before these checks.
  EXPECT_EQ(text->text, "Gieo hạt");
  EXPECT_TRUE(text->bold);
  // A second service removes itself and still resets the language.
  GameObject::Create("Second")->AddComponent<LanguageManager>(table);
  Frames(1);
  EXPECT_EQ(LanguageManager::instance, language);
  EXPECT_EQ(PlayerPrefSave::IdLanguage(), 0);
  EXPECT_EQ(GameObject::Find("Second"), nullptr);
}

}  // namespace
