#pragma once
// A fixture for end-to-end tests of the program's sound: a temporary folder of its own for each
// test, an ALSA configuration file in it, and the program's options that point ALSA at that file.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/pty_terminal.hpp"

namespace orandelum::testing {

class SoundFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "orandelum-sound-XXXXXX");
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    config_ = dir_ + "/asound.conf";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void WriteConfig(const std::string& text) const { std::ofstream(config_) << text; }

  // The program with ALSA's configuration from the folder, and its standard error kept apart.
  [[nodiscard]] PtyOptions Options() const {
    PtyOptions o;
    o.env = {"ALSA_CONFIG_PATH=" + config_};
    o.capture_stderr = true;
    return o;
  }

  std::string dir_;
  std::string config_;
};

}  // namespace orandelum::testing
