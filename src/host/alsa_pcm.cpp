#include "host/alsa_pcm.hpp"

#include <cerrno>

#include "host/alsa_library.hpp"

namespace orandelum {

bool AlsaPcm::Open(const std::string& name, const std::string& config, unsigned rate,
                   unsigned latency_us) {
  lib_ = LoadAlsaLibrary();
  if (lib_ == nullptr) return false;
  int err = 0;
  if (config.empty()) {
    err = lib_->pcm_open(&pcm_, name.c_str(), SND_PCM_STREAM_PLAYBACK, 0);
  } else {
    snd_input_t* input = nullptr;
    err = lib_->input_buffer_open(&input, config.data(), static_cast<ssize_t>(config.size()));
    if (err >= 0) err = lib_->config_top(&config_);
    if (err >= 0) err = lib_->config_load(config_, input);
    if (input != nullptr) lib_->input_close(input);
    if (err >= 0) {
      err = lib_->pcm_open_lconf(&pcm_, name.c_str(), SND_PCM_STREAM_PLAYBACK, 0, config_);
    }
  }
  if (err < 0) {
    pcm_ = nullptr;
    Close();
    return false;
  }
  err = -1;
  for (const unsigned channels : {1U, 2U}) {
    err = lib_->pcm_set_params(pcm_, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, channels,
                               rate, 1, latency_us);
    if (err >= 0) {
      channels_ = channels;
      break;
    }
  }
  snd_pcm_hw_params_t* hw = nullptr;
  if (err >= 0) err = lib_->pcm_hw_params_malloc(&hw);
  if (err >= 0) err = lib_->pcm_hw_params_current(pcm_, hw);
  int dir = 0;
  if (err >= 0) err = lib_->pcm_hw_params_get_rate(hw, &rate_, &dir);
  if (hw != nullptr) lib_->pcm_hw_params_free(hw);
  snd_pcm_uframes_t buffer = 0;
  snd_pcm_uframes_t period = 0;
  if (err >= 0) err = lib_->pcm_get_params(pcm_, &buffer, &period);
  if (err < 0 || rate_ == 0 || buffer == 0 || period == 0) {
    Close();
    return false;
  }
  buffer_ = static_cast<std::int64_t>(buffer);
  period_ = static_cast<std::int64_t>(period);
  return true;
}

bool AlsaPcm::Prepare() {
  if (pcm_ == nullptr) return false;
  if (lib_->pcm_state(pcm_) == SND_PCM_STATE_PREPARED) return true;
  const int err = lib_->pcm_prepare(pcm_);
  return err >= 0 || Recover(err);
}

std::int64_t AlsaPcm::Avail() {
  if (pcm_ == nullptr) return kGone;
  const snd_pcm_sframes_t avail = lib_->pcm_avail_update(pcm_);
  if (avail >= 0) return avail;
  return Recover(avail) ? kRetry : kGone;
}

std::int64_t AlsaPcm::Write(const std::int16_t* samples, std::int64_t frames) {
  if (pcm_ == nullptr) return kGone;
  const snd_pcm_sframes_t done =
      lib_->pcm_writei(pcm_, samples, static_cast<snd_pcm_uframes_t>(frames));
  if (done >= 0) return done;
  return Recover(done) ? kRetry : kGone;
}

void AlsaPcm::Drop() {
  if (pcm_ != nullptr) lib_->pcm_drop(pcm_);
}

void AlsaPcm::Drain() {
  if (pcm_ != nullptr && lib_->pcm_drain(pcm_) < 0) lib_->pcm_drop(pcm_);
}

void AlsaPcm::Close() {
  if (pcm_ != nullptr) {
    lib_->pcm_drop(pcm_);
    lib_->pcm_close(pcm_);
    pcm_ = nullptr;
  }
  if (config_ != nullptr) {
    lib_->config_delete(config_);
    config_ = nullptr;
  }
}

bool AlsaPcm::Recover(long err) {
  if (err == -EAGAIN) return true;
  if (lib_->pcm_recover(pcm_, static_cast<int>(err), 1) >= 0) return true;
  Close();
  return false;
}

}  // namespace orandelum
