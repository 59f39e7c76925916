#include "host/alsa_library.hpp"

#include <dlfcn.h>

#include <optional>

namespace orandelum {

namespace {

// alsa-lib reports errors on standard error unless told otherwise; nothing may reach the
// terminal from the sound layer.
void SilentAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                     const char* /*fmt*/, ...) {}

template <typename F>
bool Find(void* handle, const char* name, F& function) {
  void* symbol = dlsym(handle, name);
  // POSIX lets a data pointer from dlsym be converted to a function pointer.
  function = reinterpret_cast<F>(symbol);  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
  return symbol != nullptr;
}

std::optional<AlsaLibrary> Load() {
  // Kept loaded for the rest of the process: its plugins and configuration live on in it.
  void* handle = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return std::nullopt;
  AlsaLibrary lib{};
  const bool found = Find(handle, "snd_lib_error_set_handler", lib.lib_error_set_handler) &&
                     Find(handle, "snd_pcm_open", lib.pcm_open) &&
                     Find(handle, "snd_pcm_open_lconf", lib.pcm_open_lconf) &&
                     Find(handle, "snd_input_buffer_open", lib.input_buffer_open) &&
                     Find(handle, "snd_input_close", lib.input_close) &&
                     Find(handle, "snd_config_top", lib.config_top) &&
                     Find(handle, "snd_config_load", lib.config_load) &&
                     Find(handle, "snd_config_delete", lib.config_delete) &&
                     Find(handle, "snd_pcm_set_params", lib.pcm_set_params) &&
                     Find(handle, "snd_pcm_get_params", lib.pcm_get_params) &&
                     Find(handle, "snd_pcm_hw_params_malloc", lib.pcm_hw_params_malloc) &&
                     Find(handle, "snd_pcm_hw_params_free", lib.pcm_hw_params_free) &&
                     Find(handle, "snd_pcm_hw_params_current", lib.pcm_hw_params_current) &&
                     Find(handle, "snd_pcm_hw_params_get_rate", lib.pcm_hw_params_get_rate) &&
                     Find(handle, "snd_pcm_state", lib.pcm_state) &&
                     Find(handle, "snd_pcm_prepare", lib.pcm_prepare) &&
                     Find(handle, "snd_pcm_avail_update", lib.pcm_avail_update) &&
                     Find(handle, "snd_pcm_writei", lib.pcm_writei) &&
                     Find(handle, "snd_pcm_recover", lib.pcm_recover) &&
                     Find(handle, "snd_pcm_drop", lib.pcm_drop) &&
                     Find(handle, "snd_pcm_drain", lib.pcm_drain) &&
                     Find(handle, "snd_pcm_close", lib.pcm_close);
  if (!found) {
    dlclose(handle);
    return std::nullopt;
  }
  lib.lib_error_set_handler(&SilentAlsaError);
  return lib;
}

}  // namespace

const AlsaLibrary* LoadAlsaLibrary() {
  static const std::optional<AlsaLibrary> library = Load();
  return library ? &*library : nullptr;
}

}  // namespace orandelum
