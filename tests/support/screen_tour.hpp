#pragma once
// A walk through the program that enters each of its 45 screens from the screen before it, for
// the end-to-end tests and the benchmarks: the start screen, then sections that each begin and
// end on the contents menu, then the closing screen.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/screen_model.hpp"
#include "core/screen_name.hpp"

namespace orandelum::testing {

struct TourStep {
  ScreenName screen;  // where the step arrives
  // The code page 866 codes of the keys that lead there from the step before.
  std::string keys;
  // The screen is entered here for the first time in the walk.
  bool entry = true;
  // The screen waits at a line prompt (a calculator's first question), not for a single key.
  bool at_prompt = false;
  // What the step shows, for messages: "" or the state of a screen shown a second time.
  const char* state = "";
  // The key only passes the start screen (it is dropped there).
  bool passes_start = false;
};

// The sections of the walk after the start screen: each starts on the contents menu (the
// first, from the start screen, enters it) and ends back on it.
std::vector<std::vector<TourStep>> TourSections();

// The whole walk: the start screen first (no keys: the program's start), every section, and
// the closing screen ('q' on the contents menu) last.
std::vector<TourStep> ScreenTour();

// The keys as a terminal in UTF-8 sends them: letters beyond ASCII in UTF-8, control codes
// (Enter, Esc) as they are.
std::string TerminalKeys(std::string_view cp866_keys);

// A key that the step's screen does not know, as the terminal sends it: F1, which a line prompt
// ignores, at a prompt; the Latin letter x, which makes any menu or page draw itself again and a
// calculator ask its question again, everywhere else.
std::string UnknownKey(const TourStep& step);

// What the screens show after the keys of steps [0, end) of a walk or a section, from the
// contents menu on, on the in-memory console.
ScreenModel TourModel(const std::vector<TourStep>& steps, std::size_t end);

}  // namespace orandelum::testing
