#include "cli/output_text.hpp"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <clocale>
#include <cstdint>
#include <optional>

#include "core/cp866.hpp"

namespace orandelum {

namespace {

// True for the sets that get UTF-8 from the program's own table.
bool WritesUtf8(std::string_view codeset) {
  return codeset == "UTF-8" || codeset == "utf-8" || codeset == "utf8" ||
         codeset == "ANSI_X3.4-1968" || codeset == "ASCII" || codeset == "US-ASCII" ||
         codeset.empty();
}

std::string Utf8FromCp866(std::string_view cp866) {
  std::string out;
  out.reserve(cp866.size() * 2);
  for (const char c : cp866) {
    char utf8[4];
    out.append(utf8, AppendUtf8(static_cast<std::uint8_t>(c), utf8));
  }
  return out;
}

// A converter that is closed when it goes.
class Converter {
 public:
  Converter(const std::string& to, const std::string& from)
      : cd_(iconv_open(to.c_str(), from.c_str())) {}
  ~Converter() {
    if (Open()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // iconv_open's failure is the value -1 as a descriptor.
  [[nodiscard]] bool Open() const {
    return cd_ != reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)
  }

  // Converts `in`; at a character that cannot be converted (or an invalid byte) one '?' is written
  // and the input goes on after `skip(rest)` bytes.
  template <typename Skip>
  std::string Convert(std::string_view in, Skip skip) {
    std::string out;
    char buffer[256];
    std::size_t done = 0;
    while (done < in.size()) {
      // iconv takes a non-const input pointer but does not write through it.
      char* from = const_cast<char*>(in.data() + done);
      std::size_t from_left = in.size() - done;
      char* to = buffer;
      std::size_t to_left = sizeof buffer;
      const std::size_t result = iconv(cd_, &from, &from_left, &to, &to_left);
      const int error = errno;
      out.append(buffer, static_cast<std::size_t>(to - buffer));
      done = in.size() - from_left;
      if (result != static_cast<std::size_t>(-1)) continue;
      if (error == E2BIG) continue;
      // EILSEQ or EINVAL: a character the set lacks, or a broken or cut sequence.
      out += '?';
      done += skip(in.substr(done));
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  iconv_t cd_;
};

// The length of the UTF-8 sequence at the start of `text` (at least 1).
std::size_t Utf8Length(std::string_view text) {
  const auto b = static_cast<unsigned char>(text[0]);
  std::size_t n = 1;
  if ((b & 0xE0) == 0xC0) n = 2;
  if ((b & 0xF0) == 0xE0) n = 3;
  if ((b & 0xF8) == 0xF0) n = 4;
  std::size_t i = 1;
  while (i < n && i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  return i;
}

// Code page 866 text of UTF-8 text, '?' for what the code page lacks, for controls and for broken
// sequences.
std::string Cp866FromUtf8(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t n = Utf8Length(text.substr(i));
    const auto b0 = static_cast<unsigned char>(text[i]);
    std::optional<char32_t> c;
    if (n == 1 && b0 < 0x80) {
      c = b0;
    } else if (n >= 2) {
      const std::size_t expected = (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : 4;
      if (n == expected) {
        char32_t v = b0 & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) v = (v << 6) | (text[i + k] & 0x3F);
        c = v;
      }
    }
    const auto code = c ? UnicodeToCp866(*c) : std::nullopt;
    out += code ? static_cast<char>(*code) : '?';
    i += n;
  }
  return out;
}

// A byte below 32 or 127 becomes '?': no converter's table may let a control character out.
std::string WithoutControls(std::string text) {
  for (char& c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 32 || b == 127) c = '?';
  }
  return text;
}

}  // namespace

const std::string& LocaleCodeset() {
  static const std::string codeset = [] {
    std::setlocale(LC_CTYPE, "");
    const char* name = nl_langinfo(CODESET);
    return std::string(name != nullptr ? name : "");
  }();
  return codeset;
}

std::string ToOutputText(std::string_view cp866) {
  return ToCharset(cp866, LocaleCodeset());
}

std::string ToCharset(std::string_view cp866, const std::string& codeset) {
  // Every code page 866 byte, control glyphs included, becomes its character first; the UTF-8
  // text is then converted to the locale's set.
  std::string utf8 = Utf8FromCp866(cp866);
  if (WritesUtf8(codeset)) return utf8;
  Converter converter(codeset, "UTF-8");
  if (!converter.Open()) return utf8;  // a set the C library does not know: UTF-8
  return WithoutControls(converter.Convert(utf8, Utf8Length));
}

std::string FromArgumentText(std::string_view text) {
  return FromCharset(text, LocaleCodeset());
}

std::string FromCharset(std::string_view text, const std::string& codeset) {
  if (WritesUtf8(codeset)) return Cp866FromUtf8(text);
  Converter converter("UTF-8", codeset);
  if (!converter.Open()) return Cp866FromUtf8(text);
  const auto one_byte = [](std::string_view /*rest*/) { return std::size_t{1}; };
  return Cp866FromUtf8(converter.Convert(text, one_byte));
}

}  // namespace orandelum
