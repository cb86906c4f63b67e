// Fuzz target: the farm layout files, one at a time, through the load, the playability rules and
// the trial build of the farm that every start runs.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "fuzz/FuzzScratch.h"
#include "platform/Log.h"
#include "scenes/GameScenes.h"
#include "scenes/layout/LayoutRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static fuzzscratch::ContentCopy copy({"layout/player.json", "layout/fields.json", "layout/trees.json",
                                        "layout/pens.json", "layout/machines.json", "layout/buildings.json"});
  static std::optional<GameContent> shipped = [] {
    std::string error;
    return LoadGameContent(PLUMBROOK_DATA_DIR, &error, false);
  }();
  if (!shipped) __builtin_trap();
  platform::Log::SetQuiet(true);
  const std::string file = copy.Damage(bytes, size);
  std::string error;
  std::optional<LayoutDocument> layout = LayoutDocument::Load(copy.folder() + "/layout", &error);
  if (layout && CheckPlayableLayout(*layout, shipped->data).empty()) {
    GameContent content = *shipped;
    content.layout = std::make_shared<const LayoutDocument>(std::move(*layout));
    CheckFarmLayout(content, &error);
  }
  copy.Restore(file);
  return 0;
}
