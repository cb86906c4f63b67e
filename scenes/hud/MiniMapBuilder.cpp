// The mini-map: a round button under the order mark on the right edge, shown once the tutorial
// is over, and its popup with the farm drawn as a green square of markers.
#include "core/LanguageManager.h"
#include "presentation/BaseUI.h"
#include "presentation/MiniMapView.h"
#include "presentation/SoundClick.h"
#include "presentation/UIMiniMap.h"
#include "progression/UIMain.h"
#include "scenes/UiFactory.h"
#include "scenes/hud/HudBuild.h"

using platform::Color;
using platform::GameObject;
using platform::Handle;
namespace ui = UiFactory;

// Builds the mini-map's button and its popup and joins them through one UIMiniMap component on the
// popup's root. A tap on the button calls Open there and the popup's close button calls Close,
// while the popup's eventShow entry refreshes the MiniMapView on the marker layer. FarmButtons and
// the UIMain component must exist before this runs, otherwise neither the button nor the popup is
// built.
void BuildMiniMap(GameObject* canvas) {
  GameObject* buttons = canvas->FindChild("UIMain/FarmButtons");
  GameObject* hudObject = canvas->FindChild("UIMain");
  UIMain* hud = hudObject ? hudObject->GetComponent<UIMain>() : nullptr;
  if (!buttons || !hud) return;
  platform::Button* open =
      ui::Button("BtnMiniMap", buttons, {1, 1}, {-90, -1130}, {130, 130}, Color::FromHex(ui::kCream), "icon_map", "");
  open->gameObject()->AddComponent<SoundClick>(2);
  // The reason a UIMain component is required above: the button has to be entered in its
  // AllUITutorial list.
  hud->AllUITutorial.emplace_back(open->gameObject());

  ui::PopupFrame frame = ui::Popup("UIMiniMap", canvas, {0, 0}, {900, 1080}, 0x3E7CB1, "icon_map");
  platform::Text* title =
      ui::Label("Title", frame.card, {0.5f, 1}, {40, -70}, {560, 120}, "", 60, Color(1, 1, 1, 1), true);
  title->outline = true;
  title->gameObject()->AddComponent<ItemChangeLanguage>(303);
  platform::Image* land =
      ui::Panel("Land", frame.card, {0.5f, 0.5f}, {0, -60}, {800, 800}, Color::FromHex(0x7CC45A), 30);
  land->raycastTarget = false;
  ui::Panel("PathNorth", land->gameObject(), {0.5f, 0.5f}, {0, 0}, {36, 520}, Color::FromHex(0xE3C98F), 8)
      ->raycastTarget = false;
  ui::Panel("PathEast", land->gameObject(), {0.5f, 0.5f}, {0, 52}, {435, 36}, Color::FromHex(0xE3C98F), 8)
      ->raycastTarget = false;
  // Same size and centre as the land, so a position inside this node is also a position on the
  // green square.
  GameObject* markers = ui::Node("Markers", land->gameObject(), {0.5f, 0.5f}, {0, 0}, {800, 800});
  auto* view = markers->AddComponent<MiniMapView>();

  auto* popup = frame.root->AddComponent<BaseUI>();
  popup->isChangeControl = true;
  popup->soundOpen = true;
  popup->soundClose = true;
  popup->PopupShow = Handle<GameObject>(frame.card);
  popup->eventShow.push_back({[view] { view->Refresh(); }});
  auto* miniMap = frame.root->AddComponent<UIMiniMap>();
  miniMap->mapView = Handle<BaseUI>(popup);
  open->onClick.AddListener([miniMap] { miniMap->Open(); });
  frame.close->onClick.AddListener([miniMap] { miniMap->Close(); });
  // Comes last, so that whatever runs on activation finds mapView, PopupShow and the listeners
  // already set.
  frame.root->SetActive(true);
}
