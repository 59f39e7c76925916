/* An ALSA PCM plugin whose open crashes (a write through a null pointer) a little after it is
 * called, so that the program has its terminal in raw mode by then: the end-to-end test of a
 * crash on the sound thread loads it through an ALSA configuration naming it. */

#include <alsa/asoundlib.h>
#include <alsa/pcm_external.h>
#include <time.h>

SND_PCM_PLUGIN_DEFINE_FUNC(crash) {
  (void)pcmp;
  (void)name;
  (void)root;
  (void)conf;
  (void)stream;
  (void)mode;
  const struct timespec pause = {0, 300000000};
  nanosleep(&pause, NULL);
  volatile int* volatile nowhere = NULL;
  *nowhere = 1;
  return -1;
}

SND_PCM_PLUGIN_SYMBOL(crash);
