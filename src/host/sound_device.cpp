#include "host/sound_device.hpp"

#include <alsa/asoundlib.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <numbers>
#include <numeric>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace orandelum {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::nanoseconds;

constexpr unsigned kLatencyMicroseconds = 40000;
// Peak of the wave as a share of full scale; the overshoot at the edges stays below full scale.
constexpr double kAmplitude = 0.3;
// The longest a worker waits before it looks at the device again while a tone plays.
constexpr nanoseconds kLongestNap = std::chrono::milliseconds(20);
constexpr nanoseconds kShortestNap = std::chrono::milliseconds(2);
// The longest Stop waits for the worker to drop the buffer.
constexpr nanoseconds kLongestStopWait = std::chrono::milliseconds(200);

// alsa-lib reports errors on standard error unless told otherwise; nothing may reach the
// terminal from the sound layer.
void SilentAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                     const char* /*fmt*/, ...) {}

void SilenceAlsa() {
  static std::once_flag once;
  std::call_once(once, [] { snd_lib_error_set_handler(&SilentAlsaError); });
}

// Frames of `rate` per second in `d`, rounded down.
std::int64_t FramesIn(nanoseconds d, unsigned rate) {
  const std::int64_t ns = d.count();
  const std::int64_t seconds = ns / 1000000000;
  const std::int64_t rest = ns % 1000000000;
  return seconds * rate + rest * static_cast<std::int64_t>(rate) / 1000000000;
}

// A square wave of a whole frequency sampled at a whole rate, built from its odd harmonics below
// half the rate. Its samples repeat after rate / gcd(frequency, rate) of them; that period is
// computed once, the first time through, and read from then on.
class SquareWave {
 public:
  SquareWave(int frequency, unsigned rate, const std::vector<float>& sine)
      : frequency_(frequency > 0 ? static_cast<std::uint64_t>(frequency) : 0),
        rate_(rate),
        sine_(sine) {
    // No frequency at all is silence, as is one at or above half the rate.
    const std::uint64_t half = frequency_ == 0 ? 0 : rate / 2;
    for (std::uint64_t m = 1; m * frequency_ < half; m += 2) {
      weights_.push_back(static_cast<float>(4.0 / std::numbers::pi / static_cast<double>(m) *
                                            kAmplitude * 32767.0));
    }
    const auto period = rate / std::gcd(static_cast<std::uint64_t>(rate), frequency_);
    period_.resize(weights_.empty() ? 1 : period);
  }

  // Sample `n` of the tone, counted from its start.
  std::int16_t At(std::int64_t n) {
    const auto j = static_cast<std::size_t>(n) % period_.size();
    while (filled_ <= j) {
      period_[filled_] = Compute(filled_);
      ++filled_;
    }
    return period_[j];
  }

 private:
  std::int16_t Compute(std::size_t j) const {
    if (weights_.empty()) return 0;
    // The phase of sample j in steps of 1/rate of a turn; harmonic m stands at m times it.
    const std::uint64_t phase = (frequency_ * j) % rate_;
    const std::uint64_t step = (2 * phase) % rate_;
    std::uint64_t index = phase;
    float sum = 0.0F;
    for (const float w : weights_) {
      sum += w * sine_[index];
      index += step;
      if (index >= rate_) index -= rate_;
    }
    return static_cast<std::int16_t>(std::lround(sum));
  }

  std::uint64_t frequency_;
  std::uint64_t rate_;
  const std::vector<float>& sine_;
  std::vector<float> weights_;  // of harmonics 1, 3, 5, ...
  std::vector<std::int16_t> period_;
  std::size_t filled_ = 0;
};

struct Request {
  int frequency;
  nanoseconds duration;
  Clock::time_point at;
};

// A stretch of the stream, in frames from its start: a tone, or silence without a wave.
struct Segment {
  std::int64_t begin;
  std::int64_t end;
  std::int64_t offset;  // tone samples already due before `begin`
  std::unique_ptr<SquareWave> wave;
};

class SoundWorker;

// The workers alive in the process, stopped and joined when the process ends by std::exit.
class WorkerRegistry {
 public:
  static WorkerRegistry& Get() {
    static WorkerRegistry registry;
    return registry;
  }
  WorkerRegistry(const WorkerRegistry&) = delete;
  WorkerRegistry& operator=(const WorkerRegistry&) = delete;
  ~WorkerRegistry();

  void Add(SoundWorker* w) {
    const std::lock_guard lock(mutex_);
    workers_.push_back(w);
  }
  void Remove(SoundWorker* w) {
    const std::lock_guard lock(mutex_);
    std::erase(workers_, w);
  }

 private:
  WorkerRegistry() = default;
  std::mutex mutex_;
  std::vector<SoundWorker*> workers_;
};

class SoundWorker {
 public:
  SoundWorker(std::string pcm_name, std::string config)
      : pcm_name_(std::move(pcm_name)), config_text_(std::move(config)) {
    SilenceAlsa();
    // The worker takes no signals: they are the main thread's.
    sigset_t all;
    sigset_t old;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &old);
    try {
      thread_ = std::thread([this] { Run(); });
    } catch (...) {
      pthread_sigmask(SIG_SETMASK, &old, nullptr);
      throw;
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    WorkerRegistry::Get().Add(this);
  }
  SoundWorker(const SoundWorker&) = delete;
  SoundWorker& operator=(const SoundWorker&) = delete;
  ~SoundWorker() {
    Shutdown();
    WorkerRegistry::Get().Remove(this);
  }

  void Start(int frequency, nanoseconds duration, Clock::time_point at) {
    {
      const std::lock_guard lock(mutex_);
      if (dead_ || quit_) return;
      requests_.push_back({frequency, duration, at});
    }
    wake_.notify_one();
  }

  // Drops what is buffered and waits (briefly) until the worker has done so, so that the tone is
  // silent even if the process ends at once.
  void Stop() {
    std::unique_lock lock(mutex_);
    requests_.clear();
    stop_ = true;
    const std::uint64_t ticket = ++stops_asked_;
    wake_.notify_one();
    if (!serving_) return;  // still opening, or gone: nothing sounds
    done_.wait_for(lock, kLongestStopWait, [&] { return stops_done_ >= ticket || !serving_; });
  }

  // Stops the worker, which drops what it holds and closes the device, and waits for it.
  void Shutdown() {
    {
      const std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_one();
    const std::lock_guard join_lock(join_mutex_);
    if (thread_.joinable()) thread_.join();
  }

 private:
  void Run();
  bool Open();
  void Close();
  void Schedule(const Request& r);
  void Fill();
  void Drop();
  void Drain();
  // Handles a failed device call; false when the device is gone for good.
  bool Recover(long err);
  void Fail();
  [[nodiscard]] std::int64_t PositionAt(Clock::time_point t) const {
    return t <= anchor_ ? 0 : FramesIn(t - anchor_, rate_);
  }

  const std::string pcm_name_;
  const std::string config_text_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<Request> requests_;   // guarded by mutex_
  bool stop_ = false;              // guarded by mutex_
  std::uint64_t stops_asked_ = 0;  // guarded by mutex_
  std::uint64_t stops_done_ = 0;   // guarded by mutex_
  bool serving_ = false;           // the device is open and the worker serves it; by mutex_
  bool quit_ = false;              // guarded by mutex_
  bool dead_ = false;              // guarded by mutex_
  std::mutex join_mutex_;
  std::thread thread_;

  // The worker thread's own.
  snd_pcm_t* pcm_ = nullptr;
  snd_config_t* config_ = nullptr;
  unsigned rate_ = kSoundSampleRate;
  unsigned channels_ = 1;
  std::int64_t ahead_ = 0;  // frames kept written ahead of the clock
  nanoseconds nap_ = std::chrono::milliseconds(10);
  std::vector<float> sine_;
  std::vector<std::int16_t> chunk_;
  bool running_ = false;          // the stream holds or plays tones
  Clock::time_point anchor_{};    // the moment of the stream's first frame
  std::int64_t written_ = 0;      // frames written since
  std::int64_t scheduled_ = 0;    // frames scheduled since
  Clock::time_point last_end_{};  // when the last tone handed over ends
  std::deque<Segment> segments_;
};

WorkerRegistry::~WorkerRegistry() {
  std::vector<SoundWorker*> workers;
  {
    const std::lock_guard lock(mutex_);
    workers = workers_;
  }
  for (SoundWorker* w : workers) w->Shutdown();
}

void SoundWorker::Run() {
  const bool opened = Open();
  std::unique_lock lock(mutex_);
  if (!opened) {
    dead_ = true;
    requests_.clear();
    return;
  }
  serving_ = true;
  for (;;) {
    if (quit_) break;
    if (stop_) {
      stop_ = false;
      const std::uint64_t ticket = stops_asked_;
      lock.unlock();
      Drop();
      lock.lock();
      stops_done_ = ticket;
      done_.notify_all();
      continue;
    }
    if (!requests_.empty()) {
      std::deque<Request> batch;
      batch.swap(requests_);
      lock.unlock();
      for (const Request& r : batch) Schedule(r);
      lock.lock();
      continue;
    }
    // A device that failed holds no segments and runs no stream: the worker only waits.
    if (!segments_.empty()) {
      lock.unlock();
      Fill();
      lock.lock();
      if (quit_ || stop_ || !requests_.empty()) continue;
      wake_.wait_for(lock, nap_);
    } else if (running_) {
      // Everything is written; the stream ends with the last tone's time.
      if (Clock::now() >= last_end_) {
        lock.unlock();
        Drain();
        lock.lock();
      } else {
        wake_.wait_until(lock, last_end_);
      }
    } else {
      wake_.wait(lock);
    }
  }
  serving_ = false;
  done_.notify_all();
  lock.unlock();
  Close();
}

bool SoundWorker::Open() {
  int err = 0;
  if (config_text_.empty()) {
    err = snd_pcm_open(&pcm_, pcm_name_.c_str(), SND_PCM_STREAM_PLAYBACK, 0);
  } else {
    snd_input_t* input = nullptr;
    err = snd_input_buffer_open(&input, config_text_.data(),
                                static_cast<ssize_t>(config_text_.size()));
    if (err >= 0) err = snd_config_top(&config_);
    if (err >= 0) err = snd_config_load(config_, input);
    if (input != nullptr) snd_input_close(input);
    if (err >= 0) {
      err = snd_pcm_open_lconf(&pcm_, pcm_name_.c_str(), SND_PCM_STREAM_PLAYBACK, 0, config_);
    }
  }
  if (err < 0) {
    pcm_ = nullptr;
    Close();
    return false;
  }
  err = -1;
  for (const unsigned channels : {1U, 2U}) {
    err = snd_pcm_set_params(pcm_, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, channels,
                             kSoundSampleRate, 1, kLatencyMicroseconds);
    if (err >= 0) {
      channels_ = channels;
      break;
    }
  }
  snd_pcm_hw_params_t* hw = nullptr;
  if (err >= 0) err = snd_pcm_hw_params_malloc(&hw);
  if (err >= 0) err = snd_pcm_hw_params_current(pcm_, hw);
  int dir = 0;
  if (err >= 0) err = snd_pcm_hw_params_get_rate(hw, &rate_, &dir);
  if (hw != nullptr) snd_pcm_hw_params_free(hw);
  snd_pcm_uframes_t buffer = 0;
  snd_pcm_uframes_t period = 0;
  if (err >= 0) err = snd_pcm_get_params(pcm_, &buffer, &period);
  if (err < 0 || rate_ == 0 || buffer == 0 || period == 0) {
    Close();
    return false;
  }
  ahead_ = static_cast<std::int64_t>(buffer);
  nap_ =
      std::clamp<nanoseconds>(nanoseconds(static_cast<std::int64_t>(period) * 1000000000 / rate_),
                              kShortestNap, kLongestNap);
  sine_.resize(rate_);
  for (unsigned k = 0; k < rate_; ++k) {
    sine_[k] = static_cast<float>(std::sin(2.0 * std::numbers::pi * k / rate_));
  }
  chunk_.resize(static_cast<std::size_t>(buffer) * channels_);
  return true;
}

void SoundWorker::Close() {
  if (pcm_ != nullptr) {
    snd_pcm_drop(pcm_);
    snd_pcm_close(pcm_);
    pcm_ = nullptr;
  }
  if (config_ != nullptr) {
    snd_config_delete(config_);
    config_ = nullptr;
  }
  segments_.clear();
  running_ = false;
}

void SoundWorker::Schedule(const Request& r) {
  if (pcm_ == nullptr) return;
  const auto now = Clock::now();
  std::int64_t frames = FramesIn(r.duration, rate_);
  std::int64_t begin = 0;
  std::int64_t offset = 0;
  if (!running_) {
    // A new stream starts now; a tone that should have begun earlier loses what is past, so that
    // it still ends with its time.
    if (now > r.at) offset = FramesIn(now - r.at, rate_);
    if (offset >= frames) return;
    if (snd_pcm_state(pcm_) != SND_PCM_STATE_PREPARED) {
      const int err = snd_pcm_prepare(pcm_);
      if (err < 0 && !Recover(err)) return;
    }
    anchor_ = now;
    written_ = 0;
    scheduled_ = 0;
    last_end_ = r.at + r.duration;
    running_ = true;
  } else if (r.at <= last_end_) {
    // Handed over for the end of the tone before it: joined without a gap.
    begin = scheduled_;
    last_end_ = std::max(last_end_, r.at + r.duration);
  } else {
    begin = std::max(scheduled_, PositionAt(r.at));
    last_end_ = r.at + r.duration;
  }
  if (begin > scheduled_) segments_.push_back({scheduled_, begin, 0, nullptr});
  segments_.push_back({begin, begin + frames - offset, offset,
                       std::make_unique<SquareWave>(r.frequency, rate_, sine_)});
  scheduled_ = begin + frames - offset;
}

void SoundWorker::Fill() {
  // Every write keeps the stream one buffer ahead of the clock as it stands then. The bound only
  // guards against a device that keeps failing and recovering.
  for (int round = 0; round < 64; ++round) {
    const std::int64_t target = PositionAt(Clock::now()) + ahead_;
    if (written_ >= target || written_ >= scheduled_ || pcm_ == nullptr) break;
    const snd_pcm_sframes_t avail = snd_pcm_avail_update(pcm_);
    if (avail < 0) {
      if (!Recover(avail)) return;
      continue;
    }
    const std::int64_t room = std::min<std::int64_t>(
        {static_cast<std::int64_t>(avail), target - written_, scheduled_ - written_,
         static_cast<std::int64_t>(chunk_.size() / channels_)});
    if (room <= 0) break;
    std::size_t s = 0;
    std::size_t i = 0;
    for (std::int64_t pos = written_; pos < written_ + room; ++pos) {
      while (segments_[s].end <= pos) ++s;
      const Segment& seg = segments_[s];
      const std::int16_t v = seg.wave ? seg.wave->At(pos - seg.begin + seg.offset) : 0;
      for (unsigned c = 0; c < channels_; ++c) chunk_[i++] = v;
    }
    const snd_pcm_sframes_t done =
        snd_pcm_writei(pcm_, chunk_.data(), static_cast<snd_pcm_uframes_t>(room));
    if (done < 0) {
      if (!Recover(done)) return;
      continue;
    }
    written_ += done;
    while (!segments_.empty() && segments_.front().end <= written_) segments_.pop_front();
    if (done < room) break;
  }
}

void SoundWorker::Drop() {
  if (pcm_ != nullptr) snd_pcm_drop(pcm_);
  segments_.clear();
  running_ = false;
}

void SoundWorker::Drain() {
  if (pcm_ != nullptr && snd_pcm_drain(pcm_) < 0) snd_pcm_drop(pcm_);
  segments_.clear();
  running_ = false;
}

bool SoundWorker::Recover(long err) {
  if (err == -EAGAIN) return true;
  if (snd_pcm_recover(pcm_, static_cast<int>(err), 1) >= 0) return true;
  Fail();
  return false;
}

void SoundWorker::Fail() {
  Close();
  const std::lock_guard lock(mutex_);
  dead_ = true;
  serving_ = false;
  requests_.clear();
  done_.notify_all();
}

class AlsaToneSink final : public ToneSink {
 public:
  AlsaToneSink(const std::string& pcm_name, const std::string& config)
      : worker_(std::make_unique<SoundWorker>(pcm_name, config)) {}
  void Start(int frequency, nanoseconds duration, SteadyClock::TimePoint at) override {
    worker_->Start(frequency, duration, at);
  }
  void Stop() override { worker_->Stop(); }

 private:
  std::unique_ptr<SoundWorker> worker_;
};

}  // namespace

std::unique_ptr<ToneSink> OpenSoundDevice() {
  return OpenSoundDevice("default", "");
}

std::unique_ptr<ToneSink> OpenSoundDevice(const std::string& pcm_name, const std::string& config) {
  try {
    return std::make_unique<AlsaToneSink>(pcm_name, config);
  } catch (const std::system_error&) {
    // No thread to be had: the program goes on without sound.
    return std::make_unique<NullToneSink>();
  }
}

}  // namespace orandelum
