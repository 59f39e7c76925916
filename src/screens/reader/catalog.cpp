#include "screens/reader/catalog.hpp"

namespace orandelum {

// Defined by the file of each part.
extern const ReaderRecords kMainMenuRecords;
extern const ReaderRecords kCommandmentsRecords;
extern const ReaderRecords kPrayersRecords;
extern const ReaderRecords kFeastsRecords;
extern const ReaderRecords kSacramentsRecords;
extern const ReaderRecords kTropariaRecords;

namespace {

const ReaderRecords* const kParts[] = {&kMainMenuRecords, &kCommandmentsRecords, &kPrayersRecords,
                                       &kFeastsRecords,   &kSacramentsRecords,   &kTropariaRecords};

}  // namespace

std::vector<const MenuRecord*> AllMenus() {
  std::vector<const MenuRecord*> menus;
  for (const ReaderRecords* part : kParts) {
    for (const MenuRecord& m : part->menus) menus.push_back(&m);
  }
  return menus;
}

std::vector<const PageRecord*> AllPages() {
  std::vector<const PageRecord*> pages;
  for (const ReaderRecords* part : kParts) {
    for (const PageRecord& p : part->pages) pages.push_back(&p);
  }
  return pages;
}

const MenuRecord* FindMenu(ScreenName name) {
  for (const ReaderRecords* part : kParts) {
    for (const MenuRecord& m : part->menus) {
      if (m.name == name) return &m;
    }
  }
  return nullptr;
}

const PageRecord* FindPage(ScreenName name) {
  for (const ReaderRecords* part : kParts) {
    for (const PageRecord& p : part->pages) {
      if (p.name == name) return &p;
    }
  }
  return nullptr;
}

}  // namespace orandelum
