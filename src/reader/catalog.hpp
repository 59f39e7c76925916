#pragma once
// Every menu and text page record of the reader, found by screen name.

#include <span>

#include "reader/records.hpp"

namespace orandelum {

extern const MenuRecord kMainMenu;

// All menus drawn by the menu procedure (the contents menu first), and all text pages.
std::span<const MenuRecord* const> AllMenus();
std::span<const PageRecord* const> AllPages();

const MenuRecord* FindMenu(ScreenName name);
const PageRecord* FindPage(ScreenName name);

}  // namespace orandelum
