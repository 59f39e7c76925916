#pragma once
// Every menu and text page record of the reader, found by screen name. Each part of the reader
// (the contents menu, the commandments, the prayers, the feasts, the sacraments, the troparia)
// lists its records once, in its own file; a menu or page is added as one record there.

#include <vector>

#include "screens/reader/record_types.hpp"

namespace orandelum {

// The menus drawn by the menu procedure (the contents menu first) and the text pages, in the
// order of the parts. The troparia menu is not among them: it has a procedure of its own.
std::vector<const MenuRecord*> AllMenus();
std::vector<const PageRecord*> AllPages();

// The record of a screen, or nullptr.
const MenuRecord* FindMenu(ScreenName name);
const PageRecord* FindPage(ScreenName name);

}  // namespace orandelum
