/* A stand-in for alsa-lib with none of its functions, found first through LD_LIBRARY_PATH: the
 * program then sees a system without a usable alsa-lib. */

int orandelum_no_alsa_library_marker = 1;
