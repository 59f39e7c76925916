// The tone generator on a pseudo-terminal with real sound through ALSA: the program's default
// device is ALSA's file plugin, which writes the samples to a file, over a device that takes them
// as fast as they come. The program's steady clock alone paces the samples.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/tone_timeline.hpp"
#include "host/sound_device.hpp"
#include "screens/calc/tone_screen.hpp"
#include "support/memory_backend.hpp"
#include "support/pty_terminal.hpp"
#include "support/sound_capture.hpp"
#include "support/sound_folder_test.hpp"

namespace orandelum {
namespace {

using namespace std::chrono_literals;
using testing::PtyOptions;
using testing::PtyTerminal;

using Clock = std::chrono::steady_clock;

constexpr double kRate = kSoundSampleRate;
constexpr std::size_t kSecondFrames = kSoundSampleRate;

class AudioOnTerminal : public testing::SoundFolderTest {
 protected:
  void SetUp() override {
    SoundFolderTest::SetUp();
    capture_ = dir_ + "/capture.raw";
  }

  std::string capture_;
};

// The tone screen as the in-memory console draws it after `keys`, waiting for the next key.
ScreenModel ToneScreenAfter(std::string_view keys) {
  MemoryBackend backend;
  Console console(backend);
  console.SetColor(8, 7);
  console.ClearScreen();
  backend.PushText(keys);
  try {
    ToneScreen(console);
    ADD_FAILURE() << "the keys left the tone screen";
  } catch (const ScriptExhausted&) {
    // Waiting for the next key.
  }
  return backend.waits.back();
}

// Opens the tone screen, types a frequency and a duration of 1 second, and waits for the
// question. `ready`, when given, is waited for before the duration is sent (as a user types it
// while the device opens); `sent`, when given, is the moment before the duration was sent: the
// tone begins after it.
void SoundOneSecond(PtyTerminal& term, const std::string& frequency,
                    const std::function<bool()>& ready = {}, Clock::time_point* sent = nullptr) {
  ASSERT_TRUE(testing::OpenContentsMenu(term)) << term.ScreenText();
  term.Send("ы");
  ASSERT_TRUE(term.WaitForText(2, 32, "Генератор звуков")) << term.ScreenText();
  term.Send(frequency + "\r");
  ASSERT_TRUE(term.WaitForText(7, 1, " Введите продолжительность")) << term.ScreenText();
  if (ready) {
    ASSERT_TRUE(testing::PollUntil(ready)) << "not ready for the duration";
  }
  if (sent != nullptr) *sent = Clock::now();
  term.Send("1\r");
  const ScreenModel expected = ToneScreenAfter(frequency + "\r1\r");
  EXPECT_TRUE(term.WaitUntil([&](const PtyTerminal& t) {
    return testing::CompareScreen(t, expected).empty();
  })) << testing::CompareScreen(term, expected);
}

void Quit(PtyTerminal& term) {
  term.Send("q");
  const auto status = term.WaitExit();
  ASSERT_TRUE(status.has_value()) << "the program did not end after q";
  EXPECT_TRUE(status->exited && status->code == 0) << testing::Describe(*status);
}

TEST_F(AudioOnTerminal, ToneIsWrittenWithItsFrequencyAndLength) {
  struct Case {
    std::string frequency;
    double expected;  // 0 for silence
  };
  for (const Case& c : {Case{"440", 440.0}, Case{"32767", 0.0}}) {
    SCOPED_TRACE(c.frequency);
    std::filesystem::remove(capture_);
    WriteConfig(testing::FileCaptureConfig(capture_));
    PtyTerminal term(Options());
    Clock::time_point sent;
    // The file plugin makes its file when the device opens.
    SoundOneSecond(
        term, c.frequency, [&] { return testing::FileSize(capture_) >= 0; }, &sent);
    if (HasFatalFailure()) return;
    // The tone begins after its duration was sent and ends with its time; the sound worker,
    // which a loaded machine may run late, takes it before its first samples reach the file,
    // and it loses only what was past by then.
    ASSERT_TRUE(testing::PollUntil([&] { return testing::FileSize(capture_) > 0; }));
    const auto first_samples = Clock::now();
    const auto least = static_cast<std::size_t>(
        std::max<std::int64_t>(0, FramesIn(sent + 1s - first_samples, kSoundSampleRate) - 2));
    // The last samples reach the file when the tone's time is up.
    EXPECT_TRUE(testing::PollUntil([&] {
      return testing::FileSize(capture_) >= static_cast<long long>(2 * least);
    })) << testing::FileSize(capture_) / 2
        << " frames";
    Quit(term);
    EXPECT_EQ(term.StderrText(), "");

    const auto s = testing::ReadSamples(capture_);
    EXPECT_GE(s.size(), least);
    EXPECT_LE(s.size(), kSecondFrames);
    if (c.expected > 0) {
      EXPECT_NEAR(testing::ZeroCrossingFrequency(s, 0, s.size(), kRate), c.expected,
                  c.expected * 0.005);
    } else {
      EXPECT_EQ(testing::LongestZeroRun(s, 0, s.size()), s.size());
    }
  }
}

TEST_F(AudioOnTerminal, QuitWhileAToneSoundsEndsTheProgramCleanly) {
  WriteConfig(testing::FileCaptureConfig(capture_));
  PtyTerminal term(Options());
  ASSERT_TRUE(testing::OpenContentsMenu(term)) << term.ScreenText();
  term.Send("ы");
  ASSERT_TRUE(term.WaitForText(2, 32, "Генератор звуков")) << term.ScreenText();
  term.Send("440\r");
  ASSERT_TRUE(term.WaitForText(7, 1, " Введите продолжительность")) << term.ScreenText();
  term.Send("3600\r");
  ASSERT_TRUE(term.WaitForText(10, 1, " Будем еще генерировать звуки?")) << term.ScreenText();
  ASSERT_TRUE(testing::PollUntil([&] { return testing::FileSize(capture_) > 0; }));
  // n leaves the tone sounding over the contents menu; q there ends the program, which silences
  // the tone and stops the sound worker on its way out.
  term.Send("n");
  ASSERT_TRUE(term.WaitForText(2, 35, "Содержание:")) << term.ScreenText();
  Quit(term);
  EXPECT_EQ(term.StderrText(), "");
}

TEST_F(AudioOnTerminal, WithoutAUsableDeviceTheScreenIsUnchangedAndNothingIsPrinted) {
  for (const std::string& config :
       {std::string(), std::string("pcm.!default { type hw card 97 }\n"),
        std::string("pcm.!default { type")}) {
    SCOPED_TRACE(config);
    WriteConfig(config);
    PtyTerminal term(Options());
    SoundOneSecond(term, "440");
    // A second tone waits for the first as ever, and the screen shows the same question.
    term.Send("y");
    ASSERT_TRUE(term.WaitForText(5, 1, " Введите частоту")) << term.ScreenText();
    term.Send("440\r1\r");
    const ScreenModel expected = ToneScreenAfter("440\r1\r");
    EXPECT_TRUE(term.WaitUntil([&](const PtyTerminal& t) {
      return testing::CompareScreen(t, expected).empty();
    })) << testing::CompareScreen(term, expected);
    Quit(term);
    EXPECT_EQ(term.StderrText(), "");
  }
}

TEST_F(AudioOnTerminal, WithoutAlsaLibTheToneScreenIsSilentAndUnchanged) {
  WriteConfig(testing::FileCaptureConfig(capture_));
  PtyOptions o = Options();
  o.env.push_back(std::string("LD_LIBRARY_PATH=") + NO_ALSA_LIBRARY_DIR);
  PtyTerminal term(o);
  SoundOneSecond(term, "440");
  // A second tone waits for the first as ever.
  term.Send("y");
  ASSERT_TRUE(term.WaitForText(5, 1, " Введите частоту")) << term.ScreenText();
  term.Send("440\r1\r");
  ASSERT_TRUE(term.WaitForText(10, 1, " Будем еще генерировать звуки?")) << term.ScreenText();
  // The device (the file plugin) was never opened.
  EXPECT_EQ(testing::FileSize(capture_), -1);
  Quit(term);
  EXPECT_EQ(term.StderrText(), "");
}

// The threads of a process, and whether it has mapped alsa-lib.
std::size_t ThreadsOf(pid_t pid) {
  std::size_t n = 0;
  const std::string dir = "/proc/" + std::to_string(pid) + "/task";
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

bool MapsAlsaLib(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  const std::string text((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
  return text.find("libasound") != std::string::npos;
}

TEST_F(AudioOnTerminal, SoundComesOnlyWithTheToneScreen) {
  WriteConfig(testing::FileCaptureConfig(capture_));
  PtyTerminal term(Options());
  ASSERT_TRUE(testing::OpenContentsMenu(term)) << term.ScreenText();
  // On the contents menu: no sound thread, no sound library, no device.
  term.Pump(300ms);
  EXPECT_EQ(ThreadsOf(term.Pid()), 1U);
  EXPECT_FALSE(MapsAlsaLib(term.Pid()));
  EXPECT_EQ(testing::FileSize(capture_), -1);

  // The tone screen: the device opens in the background while nothing is typed yet.
  term.Send("ы");
  ASSERT_TRUE(term.WaitForText(2, 32, "Генератор звуков")) << term.ScreenText();
  EXPECT_TRUE(testing::PollUntil([&] { return testing::FileSize(capture_) >= 0; }))
      << "the device was not opened on the tone screen";
  EXPECT_TRUE(MapsAlsaLib(term.Pid()));
  EXPECT_EQ(ThreadsOf(term.Pid()), 2U);
  EXPECT_EQ(testing::FileSize(capture_), 0);
  term.Send("440\r1\r");
  ASSERT_TRUE(term.WaitForText(10, 1, " Будем еще генерировать звуки?")) << term.ScreenText();
  Quit(term);
  EXPECT_EQ(term.StderrText(), "");
}

}  // namespace
}  // namespace orandelum
