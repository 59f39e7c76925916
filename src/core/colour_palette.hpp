#pragma once
// The sixteen colours of the text palette by their usual values, and the nearest of them in the
// 256-colour set that terminals share. Pure constants.

#include <array>
#include <cstddef>
#include <cstdint>

namespace orandelum {

// Whose colours the screens are shown in.
enum class PaletteChoice : std::uint8_t {
  // The text palette's own values, as exactly as the terminal takes them: direct colour, else
  // the nearest of 256 colours, else the terminal's sixteen.
  kExact,
  // The terminal's own sixteen colours, whatever its palette makes of them.
  kTerminal,
};

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Colour index 0 black ... 15 white, as the text palette shows them.
inline constexpr std::array<Rgb, 16> kTextPalette = {{
    {0x00, 0x00, 0x00},  // 0 black
    {0x00, 0x00, 0xAA},  // 1 blue
    {0x00, 0xAA, 0x00},  // 2 green
    {0x00, 0xAA, 0xAA},  // 3 cyan
    {0xAA, 0x00, 0x00},  // 4 red
    {0xAA, 0x00, 0xAA},  // 5 magenta
    {0xAA, 0x55, 0x00},  // 6 brown
    {0xAA, 0xAA, 0xAA},  // 7 light grey
    {0x55, 0x55, 0x55},  // 8 dark grey
    {0x55, 0x55, 0xFF},  // 9 light blue
    {0x55, 0xFF, 0x55},  // 10 light green
    {0x55, 0xFF, 0xFF},  // 11 light cyan
    {0xFF, 0x55, 0x55},  // 12 light red
    {0xFF, 0x55, 0xFF},  // 13 light magenta
    {0xFF, 0xFF, 0x55},  // 14 yellow
    {0xFF, 0xFF, 0xFF},  // 15 white
}};

// The colour of the 256-colour set nearest to `colour` (by the sum of the squared differences of
// red, green and blue; the lower index where two are as near): one of the 6 x 6 x 6 cube (16 to
// 231, each part 0, 95, 135, 175, 215 or 255) or of the 24 greys (232 to 255, 8 to 238 in steps
// of 10). Those values are the same on every terminal with 256 colours; the first sixteen are
// the terminal's own palette and are not taken.
constexpr int Nearest256(Rgb colour) {
  constexpr std::array<int, 6> kLevels = {0, 95, 135, 175, 215, 255};
  const auto distance = [colour](int r, int g, int b) {
    const int dr = r - colour.red;
    const int dg = g - colour.green;
    const int db = b - colour.blue;
    return dr * dr + dg * dg + db * db;
  };
  int best = 16;
  int best_distance = distance(0, 0, 0);
  for (int index = 17; index < 256; ++index) {
    int d = 0;
    if (index < 232) {
      const int cube = index - 16;
      d = distance(kLevels[static_cast<std::size_t>(cube / 36)],
                   kLevels[static_cast<std::size_t>(cube / 6 % 6)],
                   kLevels[static_cast<std::size_t>(cube % 6)]);
    } else {
      const int grey = 8 + 10 * (index - 232);
      d = distance(grey, grey, grey);
    }
    if (d < best_distance) {
      best = index;
      best_distance = d;
    }
  }
  return best;
}

}  // namespace orandelum
