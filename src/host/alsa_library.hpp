#pragma once
// alsa-lib, loaded when sound is first wanted rather than linked: a program that never shows the
// tone screen neither maps it nor reads its configuration, and one on a system without it runs
// silent. Only the functions the sound device calls are looked up; alsa-lib's headers give their
// types.

#include <alsa/asoundlib.h>

namespace orandelum {

struct AlsaLibrary {
  decltype(&snd_lib_error_set_handler) lib_error_set_handler;
  decltype(&snd_pcm_open) pcm_open;
  decltype(&snd_pcm_open_lconf) pcm_open_lconf;
  decltype(&snd_input_buffer_open) input_buffer_open;
  decltype(&snd_input_close) input_close;
  decltype(&snd_config_top) config_top;
  decltype(&snd_config_load) config_load;
  decltype(&snd_config_delete) config_delete;
  decltype(&snd_pcm_set_params) pcm_set_params;
  decltype(&snd_pcm_get_params) pcm_get_params;
  decltype(&snd_pcm_hw_params_malloc) pcm_hw_params_malloc;
  decltype(&snd_pcm_hw_params_free) pcm_hw_params_free;
  decltype(&snd_pcm_hw_params_current) pcm_hw_params_current;
  decltype(&snd_pcm_hw_params_get_rate) pcm_hw_params_get_rate;
  decltype(&snd_pcm_state) pcm_state;
  decltype(&snd_pcm_prepare) pcm_prepare;
  decltype(&snd_pcm_avail_update) pcm_avail_update;
  decltype(&snd_pcm_writei) pcm_writei;
  decltype(&snd_pcm_recover) pcm_recover;
  decltype(&snd_pcm_drop) pcm_drop;
  decltype(&snd_pcm_drain) pcm_drain;
  decltype(&snd_pcm_close) pcm_close;
};

// Loads libasound.so.2 the first time (from any thread), looks up every function above and
// silences alsa-lib's error reports, which would otherwise go to standard error. Nothing when the
// library or one of its functions cannot be had; it is then never tried again.
const AlsaLibrary* LoadAlsaLibrary();

}  // namespace orandelum
