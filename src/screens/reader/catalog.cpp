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

std::span<const ReaderRecords* const> ReaderParts() {
  return kParts;
}

const MenuRecord* FindMenu(ScreenName name) {
  for (const ReaderRecords* part : ReaderParts()) {
    for (const MenuRecord& m : part->menus) {
      if (m.name == name) return &m;
    }
  }
  return nullptr;
}

const PageRecord* FindPage(ScreenName name) {
  for (const ReaderRecords* part : ReaderParts()) {
    for (const PageRecord& p : part->pages) {
      if (p.name == name) return &p;
    }
  }
  return nullptr;
}

}  // namespace orandelum
