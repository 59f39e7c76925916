#pragma once
// Every menu and text page record of the reader, found by screen name. Each part of the reader
// (the contents menu, the commandments, the prayers, the feasts, the sacraments, the troparia)
// lists its records once, in its own file; a menu or page is added as one record there.

#include <span>

#include "screens/reader/record_types.hpp"

namespace orandelum {

// The records of every part, in order (the contents menu first): the menus drawn by the menu
// procedure and the text pages. The troparia menu is not among them: it has a procedure of its
// own.
std::span<const ReaderRecords* const> ReaderParts();

// The record of a screen, or nullptr.
const MenuRecord* FindMenu(ScreenName name);
const PageRecord* FindPage(ScreenName name);

}  // namespace orandelum
