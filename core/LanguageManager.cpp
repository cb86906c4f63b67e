// Text lookup by id and the two text-widget helpers.
#include "core/LanguageManager.h"

#include <algorithm>

#include "core/EventDispatcher.h"
#include "core/PlayerPrefSave.h"
#include "platform/GameObject.h"

// Looks up texts and fonts by the language id held in the save, which is read afresh on each
// lookup. SetLanguage stores the id and then posts one event for texts and one for fonts. The two
// widget classes listen only while enabled, take their text widget in Awake and refresh once from
// Start, so they need no event to show the current language.
LanguageManager* LanguageManager::instance = nullptr;

void LanguageManager::Awake() {
  if (instance && instance != this) {
    platform::GameObject::Destroy(gameObject());
  } else {
    instance = this;
  }
  // Every run starts in English unless the player picked a language in the settings.
  const int chosen = PlayerPrefSave::LanguageChosen();
  // Only a stored choice of 1 selects language 1; every other value gives 0.
  PlayerPrefSave::SetIdLanguage(chosen == 1 ? 1 : 0);
}

void LanguageManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

const std::string& LanguageManager::GetValueLanguage(int id) const {
  // Static, so the returned reference outlives the call.
  static const std::string none;
  if (id < 0 || id >= static_cast<int>(Language.data.size())) return none;
  const ItemLanguage& row = Language.data[static_cast<size_t>(id)];
  return PlayerPrefSave::IdLanguage() == 0 ? row.eng : row.vni;
}

namespace {
const FontAsset& Pick(const std::vector<FontAsset>& fonts) {
  static const FontAsset fallback;
  if (fonts.empty()) return fallback;
  // An id past the end takes the last font: with two fonts, id 5 gives index 1. The empty list is
  // handled first because its upper bound would be -1.
  const int index = std::clamp(PlayerPrefSave::IdLanguage(), 0, static_cast<int>(fonts.size()) - 1);
  return fonts[static_cast<size_t>(index)];
}
}  // namespace

FontAsset LanguageManager::GetFont() const { return Pick(listFontTmp); }
FontAsset LanguageManager::GetFontOutLine() const { return Pick(listFontTmpOutline); }

void LanguageManager::SetLanguage(int idLanguage) {
  // Stored before the events, because the listeners read the id from the save and not from the
  // payload.
  PlayerPrefSave::SetIdLanguage(idLanguage);
  Observer::PostEvent(this, Observer::EventID::OnChangeLaguage);
  Observer::PostEvent(this, Observer::EventID::OnChangeFont);
}

void ItemChangeLanguage::Awake() { text = gameObject()->GetComponent<platform::Text>(); }

void ItemChangeLanguage::OnEnable() {
  Observer::EventDispatcher::Instance().RegisterListener(
      Observer::EventID::OnChangeLaguage, Observer::Callback::Bind(this, &ItemChangeLanguage::OnChangeLaguage));
}

void ItemChangeLanguage::OnDisable() {
  // Names the same event, object and method as the registration in OnEnable, so change the two
  // together.
  Observer::EventDispatcher::Instance().RemoveListener(
      Observer::EventID::OnChangeLaguage, Observer::Callback::Bind(this, &ItemChangeLanguage::OnChangeLaguage));
}

void ItemChangeLanguage::OnChangeLaguage(const Observer::Payload&) {
  if (!text) return;
  text->text = LanguageManager::instance ? LanguageManager::instance->GetValueLanguage(idLanguage) : "";
}

void OnChangeFontTextmesh::Awake() { text = gameObject()->GetComponent<platform::Text>(); }

void OnChangeFontTextmesh::OnEnable() {
  Observer::EventDispatcher::Instance().RegisterListener(
      Observer::EventID::OnChangeFont, Observer::Callback::Bind(this, &OnChangeFontTextmesh::OnChangeFont));
}

void OnChangeFontTextmesh::OnDisable() {
  Observer::EventDispatcher::Instance().RemoveListener(
      Observer::EventID::OnChangeFont, Observer::Callback::Bind(this, &OnChangeFontTextmesh::OnChangeFont));
}

void OnChangeFontTextmesh::OnChangeFont(const Observer::Payload&) {
  if (!text) return;
  // Bold depends on the saved id alone and is set even without a manager; the outline below needs
  // the manager's font lists.
  text->bold = PlayerPrefSave::IdLanguage() == 1;
  if (!LanguageManager::instance) return;
  const FontAsset font = isOutline ? LanguageManager::instance->GetFontOutLine() : LanguageManager::instance->GetFont();
  text->outline = font.outline;
}
