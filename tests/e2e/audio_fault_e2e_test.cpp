// The program on a pseudo-terminal while the sound device misbehaves: a device that blocks (ALSA's
// file plugin on a FIFO that no one reads, as a hung sound server behaves), a plugin that crashes
// on the sound thread, and keys and signals that come while a tone is waited for.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "host/sound_device.hpp"
#include "support/process_stats.hpp"
#include "support/pty_terminal.hpp"
#include "support/sound_capture.hpp"
#include "support/sound_folder_test.hpp"

namespace orandelum {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::PtyOptions;
using testing::PtyTerminal;

// How soon the program must end once asked, whatever the sound device does.
constexpr auto kEndBound = 1s;

class AudioFaults : public testing::SoundFolderTest {
 protected:
  void SetUp() override {
    SoundFolderTest::SetUp();
    fifo_ = dir_ + "/fifo";
  }
  void TearDown() override {
    if (fifo_reader_ >= 0) close(fifo_reader_);
    fifo_reader_ = -1;
    SoundFolderTest::TearDown();
  }

  // The file plugin writing to a FIFO: with `held_open` a reader holds it open and never reads,
  // so the device opens and then blocks in a write once the pipe is full; without, no one opens
  // it and the device blocks in its open.
  void BlockingDevice(bool held_open) {
    ASSERT_EQ(mkfifo(fifo_.c_str(), 0600), 0);
    if (held_open) {
      fifo_reader_ = open(fifo_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      ASSERT_GE(fifo_reader_, 0);
    }
    WriteConfig(testing::FileCaptureConfig(fifo_));
  }

  std::string fifo_;
  int fifo_reader_ = -1;
};

// Opens the tone screen, types a frequency and a duration, and waits for the question.
// `sent`, when given, is the moment before the duration was sent: the tone begins after it.
void SoundTone(PtyTerminal& term, const std::string& frequency, const std::string& seconds,
               Clock::time_point* sent = nullptr) {
  ASSERT_TRUE(testing::OpenContentsMenu(term)) << term.ScreenText();
  term.Send("ы");
  ASSERT_TRUE(term.WaitForText(2, 32, "Генератор звуков")) << term.ScreenText();
  term.Send(frequency + "\r");
  ASSERT_TRUE(term.WaitForText(7, 1, " Введите продолжительность")) << term.ScreenText();
  if (sent != nullptr) *sent = Clock::now();
  term.Send(seconds + "\r");
  ASSERT_TRUE(term.WaitForText(10, 1, " Будем еще генерировать звуки?")) << term.ScreenText();
}

// Answers y at the question and waits until the screen is cleared for a new tone: the frequency
// is asked again, and the old duration and question are gone (until then the old screen still
// shows the same prompts).
void AskForANewTone(PtyTerminal& term) {
  term.Send("y");
  ASSERT_TRUE(term.WaitUntil([](const PtyTerminal& t) {
    const std::string blank(80, ' ');
    return t.TextAt(5, 1, 16) == " Введите частоту" && t.RowText(7) == blank &&
           t.RowText(10) == blank;
  })) << term.ScreenText();
}

void ExpectTerminalRestored(const PtyTerminal& term) {
  EXPECT_TRUE(testing::SameMode(term.SlaveTermios(), term.CurrentSlaveTermios()))
      << testing::DescribeModeDifference(term.SlaveTermios(), term.CurrentSlaveTermios());
  EXPECT_TRUE(term.CursorVisible());
}

TEST_F(AudioFaults, QuitOrBreakEndsTheProgramAtOnceWhileTheSoundDeviceBlocks) {
  for (const bool held_open : {false, true}) {
    for (const bool by_break : {false, true}) {
      SCOPED_TRACE(held_open ? "blocked in a write" : "blocked in its open");
      SCOPED_TRACE(by_break ? "Ctrl+C at the frequency, then a key" : "q at the question");
      TearDown();
      SetUp();
      BlockingDevice(held_open);
      PtyTerminal term(Options());
      SoundTone(term, "440", "60");
      if (by_break) {
        AskForANewTone(term);
        if (HasFatalFailure()) return;
      }
      // Long enough for the worker to reach the blocking call (and fill the pipe when held open).
      std::this_thread::sleep_for(1500ms);
      if (by_break) {
        term.Send("\x03");
        ASSERT_TRUE(term.WaitUntil([](const PtyTerminal& t) {
          return t.ScreenText().find("Hit any key to return to system") != std::string::npos;
        })) << term.ScreenText();
      }
      const auto asked = Clock::now();
      term.Send(by_break ? "x" : "q");
      const auto status = term.WaitExit();
      ASSERT_TRUE(status.has_value()) << "the program did not end";
      EXPECT_LT(Clock::now() - asked, kEndBound);
      EXPECT_TRUE(status->exited && status->code == 0) << testing::Describe(*status);
      if (!by_break) {
        EXPECT_EQ(term.TextAt(2, 11, 27), "Tarnveld (R) Orandelum 1.03") << term.ScreenText();
        EXPECT_EQ(term.TextAt(5, 31, 20), "All rights reserved.");
      }
      ExpectTerminalRestored(term);
      EXPECT_EQ(term.StderrText(), "");
    }
  }
}

TEST_F(AudioFaults, TerminateSignalEndsTheProgramAtOnceWhileTheSoundDeviceBlocks) {
  for (const bool held_open : {false, true}) {
    SCOPED_TRACE(held_open ? "blocked in a write" : "blocked in its open");
    TearDown();
    SetUp();
    BlockingDevice(held_open);
    PtyTerminal term(Options());
    SoundTone(term, "440", "60");
    std::this_thread::sleep_for(1500ms);
    const auto asked = Clock::now();
    term.Signal(SIGTERM);
    const auto status = term.WaitExit();
    ASSERT_TRUE(status.has_value()) << "the program did not end after SIGTERM";
    EXPECT_LT(Clock::now() - asked, kEndBound);
    EXPECT_TRUE(!status->exited && status->signal == SIGTERM) << testing::Describe(*status);
    ExpectTerminalRestored(term);
  }
}

TEST_F(AudioFaults, CrashOnTheSoundThreadRestoresTheTerminalAndDiesByTheSignal) {
  WriteConfig(std::string("pcm_type.crash { lib \"") + CRASH_PCM_PLUGIN +
              "\" }\npcm.!default { type crash }\n");
  PtyTerminal term(Options());
  // The plugin is loaded only with the tone screen, on the sound thread.
  ASSERT_TRUE(testing::OpenContentsMenu(term)) << term.ScreenText();
  term.Send("ы");
  const auto status = term.WaitExit();
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_TRUE(!status->exited && status->signal == SIGSEGV) << testing::Describe(*status);
  ExpectTerminalRestored(term);
}

// Asks for a second tone of 880 Hz for 1 second while the first sounds: the keys are read, the
// question does not come back, and the program waits for the first tone to end.
void AskForASecondTone(PtyTerminal& term) {
  AskForANewTone(term);
  if (::testing::Test::HasFatalFailure()) return;
  term.Send("880\r");
  ASSERT_TRUE(term.WaitForText(7, 1, " Введите продолжительность")) << term.ScreenText();
  ASSERT_TRUE(term.SendAndWaitRead("1\r"));
  term.Pump(300ms);
  ASSERT_EQ(term.RowText(10), std::string(80, ' ')) << term.ScreenText();
}

// The message a break leaves below the duration's row.
bool ShowsTheBreak(const PtyTerminal& t) {
  return t.TextAt(8, 1, 7) == "*Break*" && t.TextAt(9, 1, 31) == "Hit any key to return to system";
}

TEST_F(AudioFaults, BreakOrTerminateWhileASecondToneWaitsForTheFirstEndsTheProgramAtOnce) {
  // The first tone lasts 20 seconds; none of these ways out waits for it.
  for (const bool blocking : {true, false}) {
    for (const bool by_break : {true, false}) {
      SCOPED_TRACE(blocking ? "a device blocked in a write" : "a device captured to a file");
      SCOPED_TRACE(by_break ? "Ctrl+C, then a key" : "SIGTERM");
      TearDown();
      SetUp();
      if (blocking) {
        BlockingDevice(true);
      } else {
        WriteConfig(testing::FileCaptureConfig(dir_ + "/capture.raw"));
      }
      PtyTerminal term(Options());
      SoundTone(term, "440", "20");
      if (HasFatalFailure()) return;
      // Long enough for the worker to reach the blocking call.
      if (blocking) std::this_thread::sleep_for(1500ms);
      AskForASecondTone(term);
      if (HasFatalFailure()) return;
      if (by_break) {
        term.Send("\x03");
        // The message comes at once: a deadline on the wait for it, not a measurement.
        ASSERT_TRUE(term.WaitUntil(ShowsTheBreak, 100ms)) << term.ScreenText();
        EXPECT_TRUE(term.CursorVisible());
        term.Send("x");
      } else {
        term.Signal(SIGTERM);
      }
      const auto asked = Clock::now();
      const auto status = term.WaitExit();
      ASSERT_TRUE(status.has_value()) << "the program did not end";
      EXPECT_LT(Clock::now() - asked, kEndBound);
      if (by_break) {
        EXPECT_TRUE(status->exited && status->code == 0) << testing::Describe(*status);
        EXPECT_TRUE(ShowsTheBreak(term)) << term.ScreenText();
      } else {
        EXPECT_TRUE(!status->exited && status->signal == SIGTERM) << testing::Describe(*status);
      }
      ExpectTerminalRestored(term);
      EXPECT_EQ(term.StderrText(), "");
    }
  }
}

// ALSA's null device: it takes every sample and keeps none.
constexpr const char* kNullDevice = "pcm.!default {\n  type null\n}\n";

TEST_F(AudioFaults, BreakAfterAPasteWhileASecondToneWaitsEndsTheProgramAtOnce) {
  for (const bool to_file : {false, true}) {
    SCOPED_TRACE(to_file ? "a device captured to a file" : "ALSA's null device");
    TearDown();
    SetUp();
    WriteConfig(to_file ? testing::FileCaptureConfig(dir_ + "/capture.raw") : kNullDevice);
    PtyTerminal term(Options());
    SoundTone(term, "440", "20");
    if (HasFatalFailure()) return;
    AskForASecondTone(term);
    if (HasFatalFailure()) return;
    const long before_kib = testing::MemoryOf(term.Pid()).anonymous;
    ASSERT_GT(before_kib, 0);
    // Far more keys than the queue holds: every byte is read all the same, those beyond the
    // queue's room dropped with a beep, and memory does not grow with the paste.
    const int bells = term.BellCount();
    ASSERT_TRUE(term.SendAndWaitRead(std::string(2000, 'x')));
    ASSERT_TRUE(term.SendAndWaitRead(std::string(std::size_t{1} << 20, 'x'), 30s));
    term.Pump(100ms);
    EXPECT_GT(term.BellCount(), bells);
    const long after_kib = testing::MemoryOf(term.Pid()).anonymous;
    EXPECT_LE(after_kib, before_kib + 256) << "before the paste " << before_kib << " KiB";
    term.Send("\x03");
    // The message comes at once: a deadline on the wait for it, not a measurement.
    ASSERT_TRUE(term.WaitUntil(ShowsTheBreak, 100ms)) << term.ScreenText();
    term.Send("x");
    const auto status = term.WaitExit();
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    EXPECT_TRUE(status->exited && status->code == 0) << testing::Describe(*status);
    ExpectTerminalRestored(term);
    EXPECT_EQ(term.StderrText(), "");
  }
}

TEST_F(AudioFaults, KeysBeyondAFullQueueWhileASecondToneWaitsAreDroppedAndTheQueuedKept) {
  WriteConfig(testing::FileCaptureConfig(dir_ + "/capture.raw"));
  PtyTerminal term(Options());
  SoundTone(term, "440", "3");
  if (HasFatalFailure()) return;
  AskForASecondTone(term);
  if (HasFatalFailure()) return;
  // The q among the first keys is queued and taken once the second tone begins; the keys far
  // behind it, dropped, are never taken (a second q among them would change nothing either).
  const int bells = term.BellCount();
  ASSERT_TRUE(term.SendAndWaitRead(std::string(100, 'x') + "q" + std::string(1000, 'x')));
  term.Pump(100ms);
  EXPECT_GT(term.BellCount(), bells) << "no beep for the dropped keys";
  const auto status = term.WaitExit();
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_TRUE(status->exited && status->code == 0) << testing::Describe(*status);
  EXPECT_EQ(term.TextAt(2, 11, 27), "Tarnveld (R) Orandelum 1.03") << term.ScreenText();
}

TEST_F(AudioFaults, ToneBrokenOffBeforeItBeganNeverSounds) {
  const std::string capture = dir_ + "/capture.raw";
  WriteConfig(testing::FileCaptureConfig(capture));
  PtyTerminal term(Options());
  SoundTone(term, "440", "2");
  if (HasFatalFailure()) return;
  AskForASecondTone(term);
  if (HasFatalFailure()) return;
  term.Send("\x03");
  ASSERT_TRUE(term.WaitUntil(ShowsTheBreak)) << term.ScreenText();
  // The message waits for its key past the end of the first tone: the first plays out, and the
  // second, taken back, does not follow it.
  std::this_thread::sleep_for(2500ms);
  term.Send("x");
  const auto status = term.WaitExit();
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_TRUE(status->exited && status->code == 0) << testing::Describe(*status);
  const auto s = testing::ReadSamples(capture);
  EXPECT_LE(s.size(), 2U * kSoundSampleRate);
  EXPECT_GE(s.size(), kSoundSampleRate);
  EXPECT_NEAR(testing::ZeroCrossingFrequency(s, 0, s.size(), kSoundSampleRate), 440, 2.2);
}

TEST_F(AudioFaults, KeysTypedWhileASecondToneWaitsAreTakenOnceItBegins) {
  WriteConfig(testing::FileCaptureConfig(dir_ + "/capture.raw"));
  PtyTerminal term(Options());
  constexpr auto kFirstTone = 2s;
  Clock::time_point sent;
  SoundTone(term, "440", "2", &sent);
  if (HasFatalFailure()) return;
  AskForASecondTone(term);
  if (HasFatalFailure()) return;
  // Read during the wait and kept: the question takes them when it comes, x changing nothing
  // and q leading to the closing screen.
  ASSERT_TRUE(term.SendAndWaitRead("xq"));
  const auto status = term.WaitExit();
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_TRUE(status->exited && status->code == 0) << testing::Describe(*status);
  EXPECT_GE(Clock::now() - sent, kFirstTone);
  EXPECT_EQ(term.TextAt(2, 11, 27), "Tarnveld (R) Orandelum 1.03") << term.ScreenText();
}

TEST_F(AudioFaults, ResizeOrContinueDoesNotCutShortTheWaitForAnEarlierTone) {
  WriteConfig(testing::FileCaptureConfig(dir_ + "/capture.raw"));
  PtyTerminal term(Options());
  constexpr auto kFirstTone = 6s;
  Clock::time_point sent;
  SoundTone(term, "440", "6", &sent);
  if (HasFatalFailure()) return;
  // A second tone, asked for while the first sounds, waits for it.
  // The keys of the second tone typed at once, as a paste: the screen that asks for them must
  // still be shown while the second tone waits, not the first tone's.
  ASSERT_TRUE(term.SendAndWaitRead("y880\r1\r"));
  ASSERT_TRUE(term.WaitUntil([](const PtyTerminal& t) {
    return t.ScreenText().find("Будем еще") == std::string::npos &&
           t.ScreenText().find(" 880") != std::string::npos;
  })) << term.ScreenText();
  std::this_thread::sleep_for(300ms);
  for (const int sig : {SIGWINCH, SIGCONT, SIGWINCH}) {
    term.Signal(sig);
    std::this_thread::sleep_for(100ms);
  }
  // The question comes back only once the first tone, which began after its duration was sent,
  // has ended.
  ASSERT_TRUE(term.WaitForText(10, 1, " Будем еще генерировать звуки?", 20s)) << term.ScreenText();
  EXPECT_GE(Clock::now() - sent, kFirstTone);
  term.Send("q");
  const auto status = term.WaitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(status->exited && status->code == 0) << testing::Describe(*status);
}

}  // namespace
}  // namespace orandelum
