// The welcome-back card: a title, how long the player was away, one row per kind of news.
#include "core/LanguageManager.h"
#include "presentation/BaseUI.h"
#include "presentation/SoundClick.h"
#include "presentation/UIWelcomeBack.h"
#include "scenes/UiFactory.h"
#include "scenes/hud/HudBuild.h"

using platform::Color;
using platform::GameObject;
using platform::Handle;
namespace ui = UiFactory;

namespace {

// A negative textId adds no ItemChangeLanguage, which leaves the text for other code to fill, as
// with the away line. The outline flag goes both to the text and to its font component.
platform::Text* Caption(GameObject* parent, platform::Vector2 anchor, platform::Vector2 position,
                        platform::Vector2 size, int textId, float fontSize, Color color, bool outline) {
  platform::Text* text = ui::Label("Caption", parent, anchor, position, size, "", fontSize, color, true);
  text->outline = outline;
  if (textId >= 0) text->gameObject()->AddComponent<ItemChangeLanguage>(textId);
  text->gameObject()->AddComponent<OnChangeFontTextmesh>(outline);
  return text;
}

}  // namespace

void BuildWelcomeBack(GameObject* canvas) {
  constexpr float kRowsTop = -330;  // from the card's top edge
  ui::PopupFrame frame = ui::Popup("UIWelcomeBack", canvas, {0, 40}, {860, 1000}, ui::kGreen, "icon_house");
  Caption(frame.card, {0.5f, 1}, {40, -70}, {560, 120}, 235, 62, Color(1, 1, 1, 1), true);
  platform::Text* away =
      Caption(frame.card, {0.5f, 1}, {0, -210}, {760, 80}, -1, 44, Color::FromHex(ui::kBrown), false);

  // The component gets its references here because the objects it works on are made by this
  // function. Its popup link follows further down, once the BaseUI exists.
  auto* card = frame.root->AddComponent<UIWelcomeBack>();
  card->txtAway = away;
  card->card = Handle<GameObject>(frame.card);
  card->firstRowY = kRowsTop;
  struct RowLook {
    const char* name;
    const char* icon;
    int textId;
  };
  // The order here is the order of card->rows and card->txtCounts, so each index must mean the
  // same kind of news to UIWelcomeBack. The array size comes from RowCount; a raised count without
  // a new line here would leave a null name and icon.
  const RowLook looks[UIWelcomeBack::RowCount] = {{"RowFields", "icon_field", 237},
                                                  {"RowPens", "icon_henhouse", 238},
                                                  {"RowMachines", "icon_bakery", 239},
                                                  {"RowGems", "icon_gem", 240}};
  for (const RowLook& look : looks) {
    // The rows all start at the same height. This loop does not spread them; the card gets that
    // height as firstRowY.
    platform::Image* row =
        ui::Panel(look.name, frame.card, {0.5f, 1}, {0, kRowsTop}, {760, 110}, Color(1, 1, 1, 0.92f), 55);
    // The row and its icon let touches through, so that a tap on them can reach the card behind,
    // which closes the popup.
    row->raycastTarget = false;
    ui::Panel("Icon", row->gameObject(), {0, 0.5f}, {65, 0}, {90, 90}, Color(1, 1, 1, 1), 0, look.icon)->raycastTarget =
        false;
    platform::Text* label =
        Caption(row->gameObject(), {0, 0.5f}, {385, 0}, {530, 90}, look.textId, 38, Color::FromHex(ui::kBrown), false);
    label->alignment = platform::Alignment::MiddleLeft;
    platform::Text* count = ui::Label("Count", row->gameObject(), {1, 0.5f}, {-60, 0}, {100, 90}, "0", 54,
                                      Color::FromHex(ui::kBrown), true);
    // Row and count are appended in the same pass, which keeps the two lists in step.
    card->rows.emplace_back(row->gameObject());
    card->txtCounts.push_back(count);
  }

  // One tap closes it: the button, the card or the dimmed screen around it.
  platform::Button* ok =
      ui::Button("BtnOk", frame.card, {0.5f, 0}, {0, 100}, {420, 130}, Color::FromHex(ui::kGreen), "", "OK");
  ok->gameObject()->AddComponent<SoundClick>(2);
  // The lookup depends on ui::Button naming its text child "Label".
  GameObject* okLabel = ok->gameObject()->FindChild("Label");
  okLabel->AddComponent<ItemChangeLanguage>(30);
  okLabel->AddComponent<OnChangeFontTextmesh>(true);

  auto* popup = frame.root->AddComponent<BaseUI>();
  popup->isChangeControl = true;
  popup->soundClose = true;
  popup->PopupShow = Handle<GameObject>(frame.card);
  card->popup = popup;
  // The listeners hold a plain pointer to the popup, so it must live as long as the buttons that
  // call it.
  for (platform::Button* closer : {ok, frame.close}) closer->onClick.AddListener([popup] { popup->HidePopup(true); });
  for (GameObject* area : {frame.root->FindChild("Dim"), frame.card}) {
    area->AddComponent<platform::Button>()->onClick.AddListener([popup] { popup->HidePopup(true); });
  }
  // Switched on last, when the components, links and listeners are in place.
  frame.root->SetActive(true);
}
