#include "core/tone_timeline.hpp"

#include <algorithm>

namespace orandelum {

std::int64_t FramesIn(std::chrono::nanoseconds d, unsigned rate) {
  const std::int64_t ns = d.count();
  const std::int64_t seconds = ns / 1000000000;
  const std::int64_t rest = ns % 1000000000;
  return seconds * rate + rest * static_cast<std::int64_t>(rate) / 1000000000;
}

ToneTimeline::ToneTimeline(unsigned rate) : rate_(rate), sine_(SineTable(rate)) {}

void ToneTimeline::Add(int frequency, std::chrono::nanoseconds duration, TimePoint at,
                       TimePoint now) {
  const std::int64_t frames = FramesIn(duration, rate_);
  std::int64_t begin = 0;
  std::int64_t offset = 0;
  if (!running_) {
    if (now > at) offset = FramesIn(now - at, rate_);
    if (offset >= frames) return;
    anchor_ = now;
    written_ = 0;
    scheduled_ = 0;
    last_end_ = at + duration;
    running_ = true;
    // A tone for a later moment begins then, after silence.
    begin = PositionAt(at);
  } else if (at <= last_end_) {
    // Handed over for the end of the tone before it: joined without a gap.
    begin = scheduled_;
    last_end_ = std::max(last_end_, at + duration);
  } else {
    begin = std::max(scheduled_, PositionAt(at));
    last_end_ = at + duration;
  }
  if (frames - offset <= 0) return;
  if (begin > scheduled_) segments_.push_back({scheduled_, begin, 0, nullptr});
  segments_.push_back({begin, begin + frames - offset, offset,
                       std::make_unique<SquareWave>(frequency, rate_, sine_)});
  scheduled_ = begin + frames - offset;
}

std::int64_t ToneTimeline::PositionAt(TimePoint t) const {
  return t <= anchor_ ? 0 : FramesIn(t - anchor_, rate_);
}

std::int64_t ToneTimeline::Due(TimePoint now, std::int64_t ahead) const {
  const std::int64_t target = std::min(PositionAt(now) + ahead, scheduled_);
  return std::max<std::int64_t>(0, target - written_);
}

void ToneTimeline::Render(std::span<std::int16_t> out, unsigned channels) {
  const auto frames = static_cast<std::int64_t>(out.size() / channels);
  std::size_t s = 0;
  std::size_t i = 0;
  for (std::int64_t pos = written_; pos < written_ + frames; ++pos) {
    while (s < segments_.size() && segments_[s].end <= pos) ++s;
    std::int16_t v = 0;
    if (s < segments_.size() && segments_[s].wave) {
      const Segment& seg = segments_[s];
      v = seg.wave->At(pos - seg.begin + seg.offset);
    }
    for (unsigned c = 0; c < channels; ++c) out[i++] = v;
  }
}

void ToneTimeline::Advance(std::int64_t frames) {
  written_ += frames;
  while (!segments_.empty() && segments_.front().end <= written_) segments_.pop_front();
}

void ToneTimeline::CutAt(TimePoint at) {
  if (!running_) return;
  const std::int64_t frame = std::max(written_, PositionAt(at));
  while (!segments_.empty() && segments_.back().begin >= frame) segments_.pop_back();
  if (!segments_.empty() && segments_.back().end > frame) segments_.back().end = frame;
  scheduled_ = std::min(scheduled_, frame);
  last_end_ = std::min(last_end_, at);
}

void ToneTimeline::Drop() {
  segments_.clear();
  running_ = false;
  scheduled_ = written_;
}

}  // namespace orandelum
