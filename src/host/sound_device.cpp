#include "host/sound_device.hpp"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "core/tone_timeline.hpp"
#include "host/alsa_pcm.hpp"

namespace orandelum {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::nanoseconds;

constexpr unsigned kLatencyMicroseconds = 40000;
// The longest a worker waits before it looks at the device again while a tone plays.
constexpr nanoseconds kLongestNap = std::chrono::milliseconds(20);
constexpr nanoseconds kShortestNap = std::chrono::milliseconds(2);
// The longest Stop waits for the worker to drop the buffer, and the longest the end of the
// program or of a sink waits for the worker to close the device. A worker held up inside the
// sound library (a hung sound server, a device that takes no samples) is not waited for longer:
// the process ends anyway.
constexpr nanoseconds kLongestStopWait = std::chrono::milliseconds(100);
constexpr nanoseconds kLongestShutdownWait = std::chrono::milliseconds(100);
// Faults stay open to the worker, so that a crash inside the sound library runs the program's
// crash handler (which hands the terminal back) and then the default action.
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// A tone handed over, or (with `cut`) what is placed from `at` on taken back.
struct Request {
  int frequency;
  nanoseconds duration;
  Clock::time_point at;
  bool cut = false;
};

class SoundWorker;

// The workers alive in the process, stopped when the process ends by std::exit: each is given a
// short while to close its device; one that does not answer in time is left to the end of the
// process.
class WorkerRegistry {
 public:
  static WorkerRegistry& Get() {
    static WorkerRegistry registry;
    return registry;
  }
  WorkerRegistry(const WorkerRegistry&) = delete;
  WorkerRegistry& operator=(const WorkerRegistry&) = delete;
  ~WorkerRegistry();

  void Add(const std::shared_ptr<SoundWorker>& w) {
    const std::lock_guard lock(mutex_);
    std::erase_if(workers_, [](const std::weak_ptr<SoundWorker>& p) { return p.expired(); });
    workers_.push_back(w);
  }

 private:
  WorkerRegistry() = default;
  std::mutex mutex_;
  std::vector<std::weak_ptr<SoundWorker>> workers_;
};

// The thread that owns the device and its mailbox: the main thread hands over tones and stops,
// the worker places them on the timeline and keeps the device fed from it. The thread shares the
// worker with its owner, so that a thread left held up in the sound library still has it, and
// frees it should it ever come out.
class SoundWorker {
 public:
  SoundWorker(std::string pcm_name, std::string config)
      : pcm_name_(std::move(pcm_name)), config_text_(std::move(config)) {}
  SoundWorker(const SoundWorker&) = delete;
  SoundWorker& operator=(const SoundWorker&) = delete;
  ~SoundWorker() = default;

  // Starts a worker's thread; throws std::system_error when no thread can be had.
  static std::shared_ptr<SoundWorker> Launch(std::string pcm_name, std::string config) {
    auto worker = std::make_shared<SoundWorker>(std::move(pcm_name), std::move(config));
    // The worker takes no signals but faults: the others are the main thread's.
    sigset_t all;
    sigset_t old;
    sigfillset(&all);
    for (const int sig : kFaultSignals) sigdelset(&all, sig);
    pthread_sigmask(SIG_BLOCK, &all, &old);
    try {
      worker->thread_ = std::thread([worker] { worker->Run(); });
    } catch (...) {
      pthread_sigmask(SIG_SETMASK, &old, nullptr);
      throw;
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    WorkerRegistry::Get().Add(worker);
    return worker;
  }

  void Start(int frequency, nanoseconds duration, Clock::time_point at) {
    {
      const std::lock_guard lock(mutex_);
      if (dead_ || quit_) return;
      requests_.push_back({frequency, duration, at});
    }
    wake_.notify_one();
  }

  void CutAt(Clock::time_point at) {
    {
      const std::lock_guard lock(mutex_);
      if (dead_ || quit_) return;
      requests_.push_back({0, nanoseconds(0), at, true});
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
    if (!done_.wait_for(lock, kLongestStopWait,
                        [&] { return stops_done_ >= ticket || !serving_; })) {
      unanswered_ = true;
    }
  }

  // Stops the worker, which drops what it holds and closes the device, and waits for it a short
  // while (not at all when it left a stop unanswered). A thread that has ended is joined; one
  // that has not is detached and ends with the process, or frees the worker if it comes out.
  void Shutdown() {
    std::unique_lock lock(mutex_);
    quit_ = true;
    wake_.notify_one();
    const nanoseconds bound = unanswered_ ? nanoseconds(0) : kLongestShutdownWait;
    const bool ended = done_.wait_for(lock, bound, [&] { return ended_; });
    if (!ended) unanswered_ = true;
    lock.unlock();
    const std::lock_guard join_lock(join_mutex_);
    if (!thread_.joinable()) return;
    if (ended) {
      thread_.join();
    } else {
      thread_.detach();
    }
  }

 private:
  void Run();
  bool Open();
  void Schedule(const Request& r);
  void Fill();
  void Fail();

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
  bool unanswered_ = false;        // a stop timed out; guarded by mutex_
  bool ended_ = false;             // Run has returned; guarded by mutex_
  std::mutex join_mutex_;
  std::thread thread_;

  // The worker thread's own.
  AlsaPcm pcm_;
  std::optional<ToneTimeline> timeline_;
  nanoseconds nap_ = std::chrono::milliseconds(10);
  std::vector<std::int16_t> chunk_;
};

WorkerRegistry::~WorkerRegistry() {
  std::vector<std::weak_ptr<SoundWorker>> workers;
  {
    const std::lock_guard lock(mutex_);
    workers = workers_;
  }
  for (const auto& w : workers) {
    if (const auto worker = w.lock()) worker->Shutdown();
  }
}

void SoundWorker::Run() {
  const bool opened = Open();
  std::unique_lock lock(mutex_);
  if (!opened) {
    dead_ = true;
    requests_.clear();
    ended_ = true;
    done_.notify_all();
    return;
  }
  serving_ = true;
  for (;;) {
    if (quit_) break;
    if (stop_) {
      stop_ = false;
      const std::uint64_t ticket = stops_asked_;
      lock.unlock();
      pcm_.Drop();
      timeline_->Drop();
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
    // A device that failed holds no tones and runs no stream: the worker only waits.
    if (pcm_.IsOpen() && timeline_->Unwritten()) {
      lock.unlock();
      Fill();
      lock.lock();
      if (quit_ || stop_ || !requests_.empty()) continue;
      wake_.wait_for(lock, nap_);
    } else if (pcm_.IsOpen() && timeline_->Running()) {
      // Everything is written; the stream ends with the last tone's time.
      if (Clock::now() >= timeline_->End()) {
        lock.unlock();
        pcm_.Drain();
        timeline_->Drop();
        lock.lock();
      } else {
        wake_.wait_until(lock, timeline_->End());
      }
    } else {
      wake_.wait(lock);
    }
  }
  serving_ = false;
  done_.notify_all();
  lock.unlock();
  pcm_.Close();
  lock.lock();
  ended_ = true;
  done_.notify_all();
}

bool SoundWorker::Open() {
  if (!pcm_.Open(pcm_name_, config_text_, kSoundSampleRate, kLatencyMicroseconds)) return false;
  const unsigned rate = pcm_.Rate();
  nap_ = std::clamp<nanoseconds>(nanoseconds(pcm_.PeriodFrames() * 1000000000 / rate), kShortestNap,
                                 kLongestNap);
  timeline_.emplace(rate);
  chunk_.resize(static_cast<std::size_t>(pcm_.BufferFrames()) * pcm_.Channels());
  return true;
}

void SoundWorker::Schedule(const Request& r) {
  if (!pcm_.IsOpen()) return;
  if (r.cut) {
    timeline_->CutAt(r.at);
    return;
  }
  if (!timeline_->Running() && !pcm_.Prepare()) {
    Fail();
    return;
  }
  timeline_->Add(r.frequency, r.duration, r.at, Clock::now());
}

void SoundWorker::Fill() {
  // Every write keeps the stream one buffer ahead of the clock as it stands then. The bound only
  // guards against a device that keeps failing and recovering.
  const unsigned channels = pcm_.Channels();
  for (int round = 0; round < 64; ++round) {
    const std::int64_t due = timeline_->Due(Clock::now(), pcm_.BufferFrames());
    if (due <= 0) break;
    const std::int64_t avail = pcm_.Avail();
    if (avail == AlsaPcm::kGone) return Fail();
    if (avail == AlsaPcm::kRetry) continue;
    const std::int64_t room =
        std::min<std::int64_t>({avail, due, static_cast<std::int64_t>(chunk_.size() / channels)});
    if (room <= 0) break;
    const std::span<std::int16_t> out(chunk_.data(), static_cast<std::size_t>(room) * channels);
    timeline_->Render(out, channels);
    const std::int64_t done = pcm_.Write(out.data(), room);
    if (done == AlsaPcm::kGone) return Fail();
    if (done == AlsaPcm::kRetry) continue;
    timeline_->Advance(done);
    if (done < room) break;
  }
}

void SoundWorker::Fail() {
  pcm_.Close();
  timeline_->Drop();
  const std::lock_guard lock(mutex_);
  dead_ = true;
  serving_ = false;
  requests_.clear();
  done_.notify_all();
}

// The worker, and with it alsa-lib and the device, comes only once sound is wanted: on Prepare,
// or with the first tone. Called from one thread.
class AlsaToneSink final : public ToneSink {
 public:
  AlsaToneSink(std::string pcm_name, std::string config)
      : pcm_name_(std::move(pcm_name)), config_(std::move(config)) {}
  AlsaToneSink(const AlsaToneSink&) = delete;
  AlsaToneSink& operator=(const AlsaToneSink&) = delete;
  ~AlsaToneSink() override {
    if (worker_) worker_->Shutdown();
  }
  void Prepare() override { Worker(); }
  void Start(int frequency, nanoseconds duration, SteadyClock::TimePoint at) override {
    if (SoundWorker* w = Worker()) w->Start(frequency, duration, at);
  }
  void CutAt(SteadyClock::TimePoint at) override {
    if (worker_) worker_->CutAt(at);
  }
  void Stop() override {
    if (worker_) worker_->Stop();
  }

 private:
  SoundWorker* Worker() {
    if (!worker_ && !no_thread_) {
      try {
        worker_ = SoundWorker::Launch(pcm_name_, config_);
      } catch (const std::system_error&) {
        // No thread to be had: the program goes on without sound.
        no_thread_ = true;
      }
    }
    return worker_.get();
  }

  const std::string pcm_name_;
  const std::string config_;
  std::shared_ptr<SoundWorker> worker_;
  bool no_thread_ = false;
};

}  // namespace

std::unique_ptr<ToneSink> OpenSoundDevice(const std::string& pcm_name, const std::string& config) {
  return std::make_unique<AlsaToneSink>(pcm_name, config);
}

}  // namespace orandelum
