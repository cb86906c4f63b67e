// Player-facing texts by id in two languages, and the font of each language.
#pragma once

#include <string>
#include <vector>

#include "core/DataRecords.h"
#include "core/Payload.h"
#include "platform/Behaviour.h"
#include "platform/ui/Text.h"

// A font as the text widgets use it: a family drawn plain or with an outline.
struct FontAsset {
  std::string family = "DejaVuSans";
  bool outline = false;
};

class LanguageManager : public platform::Behaviour {
 public:
  static LanguageManager* instance;

  explicit LanguageManager(ExcelLanguage table) : Language(std::move(table)) {}

  ExcelLanguage Language;
  std::vector<FontAsset> listFontTmp{{"DejaVuSans", false}, {"DejaVuSans", false}};
  std::vector<FontAsset> listFontTmpOutline{{"DejaVuSans", true}, {"DejaVuSans", true}};

  // Every start is in English; a second service removes itself (and still resets it).
  void Awake() override;
  void OnDestroy() override;

  // Text of row id in the current language; an id outside the table gives "". The text is the
  // table's own (valid while the table is), so a panel refreshed twice a second copies nothing.
  const std::string& GetValueLanguage(int id) const;
  FontAsset GetFont() const;
  FontAsset GetFontOutLine() const;
  // The language switch of the settings panel: stores the choice and tells every text.
  void SetLanguage(int idLanguage);
};

// Shows one text id on the text widget of its object, and follows language changes.
class ItemChangeLanguage : public platform::Behaviour {
 public:
  explicit ItemChangeLanguage(int idLanguage = 0) : idLanguage(idLanguage) {}
  int idLanguage = 0;

  void Awake() override;
  void Start() override { OnChangeLaguage({}); }
  void OnEnable() override;
  void OnDisable() override;
  void OnChangeLaguage(const Observer::Payload& payload);

 private:
  platform::Text* text = nullptr;
};

// Applies the current language's font (bold for Vietnamese) to the text widget of its object.
class OnChangeFontTextmesh : public platform::Behaviour {
 public:
  explicit OnChangeFontTextmesh(bool isOutline = false) : isOutline(isOutline) {}
  bool isOutline = false;

  void Awake() override;
  void Start() override { OnChangeFont({}); }
  void OnEnable() override;
  void OnDisable() override;
  void OnChangeFont(const Observer::Payload& payload);

 private:
  platform::Text* text = nullptr;
};
