// The text palette's values, their nearest of the 256 colours (worked out by hand from the cube's
// levels and the greys), and how COLORTERM, xterm's version, NO_COLOR and GNU screen amend a
// terminal's colours.

#include "core/colour_palette.hpp"

#include <gtest/gtest.h>

#include "core/terminal_caps.hpp"

namespace orandelum {
namespace {

TEST(ColourPalette, TheSixteenColoursAndTheirNearestOf256) {
  // The cube's levels are 0, 95, 135, 175, 215, 255 (index 16 + 36 r + 6 g + b), the greys 8 to
  // 238 in steps of 10 (index 232 + n). #AA is nearest 175 (level 3) in the cube, but the grey
  // 168 is nearer still for a grey; #55 is nearest 95 (level 1), and the grey 88 for a grey.
  const struct {
    Rgb rgb;
    int nearest = 0;
  } cases[] = {
      {{0x00, 0x00, 0x00}, 16},   // 0 black: the cube's own black
      {{0x00, 0x00, 0xAA}, 19},   // 1 blue: 0, 0, 175
      {{0x00, 0xAA, 0x00}, 34},   // 2 green: 0, 175, 0
      {{0x00, 0xAA, 0xAA}, 37},   // 3 cyan
      {{0xAA, 0x00, 0x00}, 124},  // 4 red
      {{0xAA, 0x00, 0xAA}, 127},  // 5 magenta
      {{0xAA, 0x55, 0x00}, 130},  // 6 brown: 175, 95, 0
      {{0xAA, 0xAA, 0xAA}, 248},  // 7 light grey: the grey 168, nearer than the cube's 175
      {{0x55, 0x55, 0x55}, 240},  // 8 dark grey: the grey 88
      {{0x55, 0x55, 0xFF}, 63},   // 9 light blue: 95, 95, 255
      {{0x55, 0xFF, 0x55}, 83},   // 10 light green
      {{0x55, 0xFF, 0xFF}, 87},   // 11 light cyan
      {{0xFF, 0x55, 0x55}, 203},  // 12 light red
      {{0xFF, 0x55, 0xFF}, 207},  // 13 light magenta
      {{0xFF, 0xFF, 0x55}, 227},  // 14 yellow
      {{0xFF, 0xFF, 0xFF}, 231},  // 15 white: the cube's own white
  };
  for (std::size_t i = 0; i < kTextPalette.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(kTextPalette[i], cases[i].rgb);
    EXPECT_EQ(Nearest256(kTextPalette[i]), cases[i].nearest);
  }
  // Between two levels, and among the greys: the nearer one; never one of the first sixteen.
  EXPECT_EQ(Nearest256({114, 0, 0}), 52);       // 114 is nearer 95 than 135
  EXPECT_EQ(Nearest256({116, 0, 0}), 88);       // and 116 nearer 135
  EXPECT_EQ(Nearest256({128, 128, 128}), 244);  // the grey 128
  EXPECT_EQ(Nearest256({3, 3, 3}), 16);         // black is nearer than the grey 8
  EXPECT_EQ(Nearest256({5, 5, 5}), 232);        // the grey 8 is nearer than black
  EXPECT_EQ(Nearest256({255, 255, 254}), 231);
}

TEST(ColourPalette, TheEnvironmentAmendsTheTerminalsColours) {
  TerminalCaps sixteen;
  TerminalCaps none;
  none.colours = 0;
  TerminalCaps direct;
  direct.direct_colour = true;
  TerminalCaps colourless;
  colourless.colours = 0;
  const struct {
    const char* what = nullptr;
    TerminalCaps caps;
    ColourEnvironment env;
    TerminalCaps want;
  } cases[] = {
      {"nothing set", sixteen, {}, sixteen},
      {"COLORTERM=truecolor", sixteen, {.colorterm = "truecolor"}, direct},
      {"COLORTERM=24bit", sixteen, {.colorterm = "24bit"}, direct},
      {"another COLORTERM", sixteen, {.colorterm = "rxvt-xpm"}, sixteen},
      {"COLORTERM on a terminal without colours", none, {.colorterm = "truecolor"}, none},
      {"COLORTERM inside GNU screen",
       sixteen,
       {.colorterm = "truecolor", .inside_gnu_screen = true},
       sixteen},
      {"NO_COLOR=1", sixteen, {.no_color = "1"}, colourless},
      {"NO_COLOR over direct colour",
       direct,
       {.colorterm = "truecolor", .no_color = "x"},
       colourless},
      {"NO_COLOR empty", sixteen, {.no_color = ""}, sixteen},
      {"xterm 379", sixteen, {.term = "xterm", .xterm_version = "XTerm(379)"}, direct},
      {"xterm 331", sixteen, {.term = "xterm-256color", .xterm_version = "XTerm(331)"}, direct},
      {"xterm 330", sixteen, {.term = "xterm", .xterm_version = "XTerm(330)"}, sixteen},
      {"another type in an xterm",
       sixteen,
       {.term = "screen", .xterm_version = "XTerm(379)"},
       sixteen},
      {"mlterm 3.9.3", sixteen, {.term = "mlterm", .mlterm_version = "3.9.3"}, direct},
      {"mlterm 3.9", sixteen, {.term = "mlterm-256color", .mlterm_version = "3.9"}, direct},
      {"mlterm 10.0", sixteen, {.term = "mlterm", .mlterm_version = "10.0"}, direct},
      {"mlterm 3.8.9", sixteen, {.term = "mlterm", .mlterm_version = "3.8.9"}, sixteen},
      {"mlterm 2.9", sixteen, {.term = "mlterm", .mlterm_version = "2.9.4"}, sixteen},
      {"mlterm with TERM=xterm", sixteen, {.term = "xterm", .mlterm_version = "3.9.3"}, direct},
      {"MLTERM through tmux",
       sixteen,
       {.term = "tmux-256color", .mlterm_version = "3.9.3"},
       sixteen},
      {"mlterm inside GNU screen",
       sixteen,
       {.term = "mlterm", .mlterm_version = "3.9.3", .inside_gnu_screen = true},
       sixteen},
      {"mlterm on a terminal without colours",
       none,
       {.term = "mlterm", .mlterm_version = "3.9.3"},
       none},
      {"xterm inside GNU screen",
       sixteen,
       {.term = "xterm", .xterm_version = "XTerm(379)", .inside_gnu_screen = true},
       sixteen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WithColourEnvironment(c.caps, c.env), c.want);
  }
}

TEST(ColourPalette, XtermsPatchFromItsVersion) {
  EXPECT_EQ(XtermPatch("XTerm(379)"), 379);
  EXPECT_EQ(XtermPatch("XTerm(1)"), 1);
  EXPECT_EQ(XtermPatch("XTerm()"), 0);
  EXPECT_EQ(XtermPatch("XTerm(37a)"), 0);
  EXPECT_EQ(XtermPatch("XTerm(379"), 0);
  EXPECT_EQ(XtermPatch("xterm(379)"), 0);
  EXPECT_EQ(XtermPatch("XTerm(9999999999)"), 0);
  EXPECT_EQ(XtermPatch(""), 0);
}

TEST(ColourPalette, MltermsVersionFromItsNumbers) {
  const struct {
    const char* version;
    bool direct;
  } cases[] = {
      {"3.9", true},  {"3.9.0", true},    {"3.9.3", true},  {"3.10", true},  {"4.0", true},
      {"10.0", true}, {"3.8", false},     {"3.8.9", false}, {"2.99", false}, {"3", false},
      {"3.", false},  {".9", false},      {"3..9", false},  {"3.9a", false}, {"v3.9", false},
      {"", false},    {"99999.9", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MltermShowsDirectColour(c.version), c.direct) << c.version;
  }
}

}  // namespace
}  // namespace orandelum
