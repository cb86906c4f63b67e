// The welcome-back card: what finished while the game was closed, shown once the farm is in view.
#pragma once

#include <vector>

#include "core/Payload.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"

class BaseUI;

// Shown after at least ten minutes away when something finished meanwhile (fields ripe, pens
// ready, machine lines done) or the decoration house holds idle gems. It only reports: closing it
// grants nothing.
class UIWelcomeBack : public platform::Behaviour {
 public:
  static constexpr int kMinimumAway = 600;
  enum Row { Fields, Pens, Machines, Gems, RowCount };

  BaseUI* popup = nullptr;
  platform::Text* txtAway = nullptr;
  // One row per kind of news, each with its count text; hidden when there is nothing to say.
  std::vector<platform::Handle<platform::GameObject>> rows;
  std::vector<platform::Text*> txtCounts;
  float rowSpacing = 130;
  float firstRowY = 0;
  // The card grows with its rows from the height it has for one.
  platform::Handle<platform::GameObject> card;
  float heightForOneRow = 610;

  // Listens for the end of the loading screen.
  void OnEnable() override;
  void OnDisable() override;

  // Fills the rows from the farm's report; false when there is nothing worth a card.
  bool Compose();

 private:
  void OnAnimationEndLoading(const Observer::Payload&);
  platform::Routine ShowWhenLoaded();
};
