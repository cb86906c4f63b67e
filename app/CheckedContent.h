// Remembers content folders that passed the trial build of the farm, so that later starts of the
// same program on the same files skip a check whose answer cannot have changed.
#pragma once

#include <string>

namespace checkedcontent {

// A key over this program's build id and every file of the content folder (names and bytes);
// empty when it cannot be made (no build id, a file that is not a plain file or cannot be read),
// and then the content is checked every time.
std::string KeyOf(const std::string& contentFolder);

// Whether a start with this key already passed the check; false for an empty key or folder.
bool WasChecked(const std::string& cacheFolder, const std::string& key);

// Records that the content with this key passed. A cache: written without sync, and a failure to
// write it only means the next start checks again.
void MarkChecked(const std::string& cacheFolder, const std::string& key);

}  // namespace checkedcontent
