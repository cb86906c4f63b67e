// A scratch copy of the shipped content that a fuzz target damages one file at a time.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fuzzscratch {

class ContentCopy {
 public:
  // Copies data/ once; the files listed can then be replaced by fuzz input and put back.
  explicit ContentCopy(std::vector<std::string> files) : files(std::move(files)) {
    namespace fs = std::filesystem;
    root = fs::temp_directory_path() / ("plumbrook-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(PLUMBROOK_DATA_DIR, root, fs::copy_options::recursive);
    for (const std::string& file : this->files) {
      std::ifstream in(root / file);
      std::stringstream text;
      text << in.rdbuf();
      originals[file] = text.str();
    }
  }
  ~ContentCopy() { std::filesystem::remove_all(root); }

  // The first byte picks the file, the rest becomes its text. Returns the file's name.
  const std::string& Damage(const uint8_t* bytes, size_t size) {
    const std::string& file = files[size > 0 ? bytes[0] % files.size() : 0];
    const std::string text(reinterpret_cast<const char*>(bytes) + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0);
    std::ofstream(root / file, std::ios::binary | std::ios::trunc) << text;
    return file;
  }
  void Restore(const std::string& file) { std::ofstream(root / file, std::ios::binary | std::ios::trunc) << originals[file]; }

  std::string folder() const { return root.string(); }

 private:
  std::vector<std::string> files;
  std::map<std::string, std::string> originals;
  std::filesystem::path root;
};

}  // namespace fuzzscratch
