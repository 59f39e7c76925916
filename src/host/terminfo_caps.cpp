#include "host/terminfo_caps.hpp"

#include <fcntl.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/terminfo_entry.hpp"

namespace orandelum {

namespace {

// Where the system keeps its terminfo database, in the order the terminfo library looks.
constexpr std::string_view kSystemFolders[] = {"/etc/terminfo", "/lib/terminfo",
                                               "/usr/share/terminfo"};

// The longest type looked up: the longest file name of the system's file systems.
constexpr std::size_t kLongestEntryName = 255;

// A type that can name an entry: not empty, not longer than a file name can be, no folder and no
// control character in it, not "." or "..". Any other is an unknown terminal, as the terminfo
// library can look none of them up.
bool IsEntryName(std::string_view type) {
  const auto control = [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 32 || b == 127;
  };
  return !type.empty() && type.size() <= kLongestEntryName &&
         type.find('/') == std::string_view::npos &&
         std::none_of(type.begin(), type.end(), control) && type != "." && type != "..";
}

}  // namespace

// The folders to look in: those the environment names first, unless the program runs with
// rights its user does not have (set-user-ID, set-group-ID or file capabilities: the C library's
// own secure mode), then the system's. Each folder comes once, where it is first named, however
// often the environment names it (an empty entry of TERMINFO_DIRS names the system's again).
std::vector<std::string> TerminfoFolders() {
  std::vector<std::string> folders;
  std::unordered_set<std::string> named;
  const auto add = [&folders, &named](std::string_view folder) {
    // "/usr/share/terminfo/" is "/usr/share/terminfo".
    while (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
    if (named.emplace(folder).second) folders.emplace_back(folder);
  };
  const auto add_system = [&add] {
    for (const std::string_view folder : kSystemFolders) add(folder);
  };
  if (getauxval(AT_SECURE) == 0) {
    const char* own = std::getenv("TERMINFO");
    if (own != nullptr && *own != '\0') add(own);
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') add(std::string(home) + "/.terminfo");
    const char* list = std::getenv("TERMINFO_DIRS");
    if (list != nullptr && *list != '\0') {
      // Folders parted by ':'; an empty one stands for the system's.
      std::string_view rest = list;
      while (true) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        if (folder.empty()) {
          add_system();
        } else {
          add(folder);
        }
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
      }
    }
  }
  add_system();
  return folders;
}

namespace {

// The whole of a regular file no larger than any terminfo entry; nothing for anything else (a
// folder, a FIFO or a device is never waited on). `there` tells whether anything is at the path
// at all, even what cannot be read.
std::optional<std::vector<std::uint8_t>> ReadEntryFile(const std::string& path, bool& there) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  // A path too long to open (a long folder before the name) holds nothing either.
  there = fd >= 0 || (errno != ENOENT && errno != ENOTDIR && errno != ENAMETOOLONG);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  std::optional<std::vector<std::uint8_t>> bytes;
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size >= 0 &&
      static_cast<std::uint64_t>(status.st_size) <= terminfo::kLargestEntry) {
    // One byte more than the size, to see the end of the file.
    std::vector<std::uint8_t> data(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t got = 0;
    while (got < data.size()) {
      const ssize_t n = read(fd, data.data() + got, data.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    // A file that grew while it was read is not taken.
    if (got < data.size()) {
      data.resize(got);
      bytes = std::move(data);
    }
  }
  close(fd);
  return bytes;
}

// The two places of an entry in a folder: under its first letter, and under that letter's
// code in hexadecimal (for file systems that do not tell case apart).
std::vector<std::string> EntryPaths(const std::string& folder, std::string_view type) {
  constexpr char kHex[] = "0123456789abcdef";
  const auto first = static_cast<unsigned char>(type.front());
  const std::string name(type);
  return {folder + '/' + type.front() + '/' + name,
          folder + '/' + kHex[first >> 4] + kHex[first & 0xF] + '/' + name};
}

}  // namespace

TerminalCaps CapsOfTerminalType(const char* type, bool* unreadable) {
  if (unreadable != nullptr) *unreadable = false;
  if (type == nullptr || !IsEntryName(type)) return TerminalCaps{};
  bool found = false;
  for (const std::string& folder : TerminfoFolders()) {
    for (const std::string& path : EntryPaths(folder, type)) {
      bool there = false;
      const auto bytes = ReadEntryFile(path, there);
      found = found || there;
      if (!bytes) continue;
      // An entry that cannot be read is passed over for the next one, as the terminfo library
      // passes it over. One whose extended part alone is damaged is read without that part: the
      // reader keeps its predefined capabilities, where the library refuses the whole entry.
      const auto entry = TerminfoEntry::Parse(*bytes);
      if (entry) return CapsOfEntry(*entry, type);
    }
  }
  if (unreadable != nullptr) *unreadable = found;
  return TerminalCaps{};
}

TerminalCaps ReadTerminalCaps(std::string* unreadable_type) {
  const auto read = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
  };
  const char* term = std::getenv("TERM");
  bool unreadable = false;
  const TerminalCaps caps = CapsOfTerminalType(term, &unreadable);
  if (unreadable_type != nullptr) *unreadable_type = unreadable ? term : "";
  ColourEnvironment env;
  env.term = read("TERM");
  env.colorterm = read("COLORTERM");
  env.xterm_version = read("XTERM_VERSION");
  if (const char* no_color = std::getenv("NO_COLOR")) env.no_color = no_color;
  env.inside_gnu_screen = std::getenv("STY") != nullptr;
  return WithColourEnvironment(caps, env);
}

}  // namespace orandelum
