#include "reader/catalog.hpp"

namespace orandelum {

namespace {

constexpr const MenuRecord* kMenus[] = {&kMainMenu};

}  // namespace

std::span<const MenuRecord* const> AllMenus() { return kMenus; }

std::span<const PageRecord* const> AllPages() { return {}; }

const MenuRecord* FindMenu(ScreenName name) {
  for (const MenuRecord* m : AllMenus()) {
    if (m->name == name) return m;
  }
  return nullptr;
}

const PageRecord* FindPage(ScreenName name) {
  for (const PageRecord* p : AllPages()) {
    if (p->name == name) return p;
  }
  return nullptr;
}

}  // namespace orandelum
