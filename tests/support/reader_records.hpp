#pragma once
// Every menu and page record of the reader in one list each, in the order of the parts.

#include <vector>

#include "screens/reader/catalog.hpp"

namespace orandelum {

inline std::vector<const MenuRecord*> AllMenus() {
  std::vector<const MenuRecord*> menus;
  for (const ReaderRecords* part : ReaderParts()) {
    for (const MenuRecord& m : part->menus) menus.push_back(&m);
  }
  return menus;
}

inline std::vector<const PageRecord*> AllPages() {
  std::vector<const PageRecord*> pages;
  for (const ReaderRecords* part : ReaderParts()) {
    for (const PageRecord& p : part->pages) pages.push_back(&p);
  }
  return pages;
}

}  // namespace orandelum
