#include "cli/program_version.hpp"

namespace orandelum {

std::string_view ProgramVersion() {
  return ORANDELUM_VERSION;
}

}  // namespace orandelum
