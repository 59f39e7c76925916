#include "support/frame_recorder.hpp"

namespace orandelum::testing {

FrameRecorder::FrameRecorder(const RenderOptions& options, int frames_a_second, int frame_count)
    : renderer_(options), frames_a_second_(frames_a_second), frame_count_(frame_count) {}

void FrameRecorder::Present(const ScreenModel& model) {
  Frame frame{{}, model};
  renderer_.Render(model, frame.bytes);
  frames.push_back(std::move(frame));
  if (frames.size() % static_cast<std::size_t>(frames_a_second_) == 0) {
    time_.second = (time_.second + 1) % 60;
  }
}

void FrameRecorder::PaceFrame(const ScreenModel& model) {
  Present(model);
}

std::optional<Key> FrameRecorder::TakeKey(const ScreenModel& model, bool wait) {
  if (frames.size() >= static_cast<std::size_t>(frame_count_) || wait) return CharKey(' ');
  // The first poll shows the screen drawn afresh; the clock's prints show the others.
  if (frames.empty()) Present(model);
  return std::nullopt;
}

bool FrameRecorder::AwaitKey(const ScreenModel& /*model*/, std::chrono::nanoseconds /*time*/,
                             bool (* /*wanted*/)(Key)) {
  return false;
}

void FrameRecorder::End(const ScreenModel& model, int status) {
  Present(model);
  renderer_.AppendRestore(restore);
  throw ProgramEnded{status};
}

}  // namespace orandelum::testing
