// Content check stamps: FNV-1a over the build id and the content files, one empty file per key.
#include "app/CheckedContent.h"

#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/SavePaths.h"

namespace checkedcontent {
namespace {

namespace fs = std::filesystem;

// Content files are small; anything larger is not hashed on every start.
constexpr uintmax_t kLargestFile = 16u << 20;

// The order of the two steps, xor then multiply, is what makes this FNV-1a, and the product wraps
// modulo 2^64. Each Add continues from the last value, so the order of the calls shapes the
// result.
struct Hash {
  uint64_t value = 14695981039346656037ull;
  void Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      value ^= bytes[i];
      value *= 1099511628211ull;
    }
  }
  // The closing zero keeps neighbours apart: "ab" then "c" hashes differently from "a" then "bc".
  void Add(const std::string& text) { Add(text.data(), text.size() + 1); }  // with its end
};

// The GNU build id the linker wrote into this program: it changes with any change of the code.
int FindBuildId(dl_phdr_info* info, size_t, void* out) {
  auto& id = *static_cast<std::vector<unsigned char>*>(out);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info->dlpi_phdr[i];
    if (header.p_type != PT_NOTE) continue;
    // Program headers hold link-time addresses; dlpi_addr is the offset at which the program was
    // really loaded.
    const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + header.p_vaddr);
    const unsigned char* end = at + header.p_memsz;
    while (at + sizeof(ElfW(Nhdr)) <= end) {
      const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
      const unsigned char* name = at + sizeof(ElfW(Nhdr));
      // Name and descriptor are each padded to four bytes, so a size of 5 takes up 8 and one of 20
      // stays 20.
      const unsigned char* desc = name + ((note->n_namesz + 3u) & ~3u);
      const unsigned char* next = desc + ((note->n_descsz + 3u) & ~3u);
      if (next > end) break;
      // The size of 4 counts the terminating zero of "GNU", which the comparison covers too.
      if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::equal(name, name + 4, "GNU")) {
        id.assign(desc, desc + note->n_descsz);
        return 1;
      }
      at = next;
    }
  }
  return 1;  // the first object is the program itself; the libraries are not asked
}

std::string StampPath(const std::string& cacheFolder, const std::string& key) {
  return cacheFolder + "/content-checked-" + key;
}

}  // namespace

std::string KeyOf(const std::string& contentFolder) {
  std::vector<unsigned char> buildId;
  dl_iterate_phdr(FindBuildId, &buildId);
  if (buildId.empty()) return "";
  Hash hash;
  // Changing this text changes every key, so stamps made before no longer match.
  hash.Add(std::string("plumbrook content check 1"));
  hash.Add(buildId.data(), buildId.size());

  std::error_code error;
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(contentFolder, error), end; !error && it != end; it.increment(error)) {
    const fs::file_status status = it->status(error);
    if (error) return "";
    if (fs::is_directory(status)) continue;
    if (!fs::is_regular_file(status)) return "";  // a pipe or device is never read here
    files.push_back(it->path());
  }
  if (error) return "";
  // Directory iteration has no fixed order; without sorting, the same files could give different
  // keys.
  std::sort(files.begin(), files.end());
  std::string bytes;
  for (const fs::path& file : files) {
    const uintmax_t size = fs::file_size(file, error);
    if (error || size > kLargestFile) return "";
    std::ifstream in(file, std::ios::binary);
    bytes.resize(static_cast<size_t>(size));
    // The read fails if the file shrank since its size was taken, and the peek catches one that
    // grew. An empty file passes both.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())) || in.peek() != EOF) return "";
    hash.Add(fs::relative(file, contentFolder, error).generic_string());
    if (error) return "";
    const uint64_t length = bytes.size();
    // The length goes in ahead of the bytes, so content cannot run into the next file's name.
    hash.Add(&length, sizeof length);
    hash.Add(bytes.data(), bytes.size());
  }
  // Sixteen hex digits and the terminator.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash.value));
  return text;
}

bool WasChecked(const std::string& cacheFolder, const std::string& key) {
  if (cacheFolder.empty() || key.empty()) return false;
  std::error_code error;
  // An error counts as not checked, which only costs another check.
  return fs::is_regular_file(StampPath(cacheFolder, key), error);
}

void MarkChecked(const std::string& cacheFolder, const std::string& key) {
  if (cacheFolder.empty() || key.empty()) return;
  std::string why;
  if (!platform::EnsurePrivateDirectory(cacheFolder, &why)) return;
  // The temporary stream creates the file and closes it at once; its existence is the whole
  // record.
  std::ofstream(StampPath(cacheFolder, key), std::ios::binary);
}

}  // namespace checkedcontent
