/* The floor: the least a program can do to show a menu, or a clock, on a terminal, for the
 * benchmarks to measure against.
 *
 *   floor          draws a menu like the contents menu (dark grey on light grey, a red title,
 *                  six black items, a blue hint) and ends at the first key;
 *   floor clock    draws the time at row 16, column 37 in the colours 9 to 15 in turn, one
 *                  colour a frame at most every 17 ms (the pacing of the start screen's clock),
 *                  and ends at the first key.
 *
 * Raw mode, a hidden cursor, one write a frame; nothing else. Written as plainly as possible: it
 * is the figure no program can beat on this machine.
 */
#define _DEFAULT_SOURCE  // NOLINT(bugprone-reserved-identifier): the C library's own switch

#include <poll.h>
#include <stdio.h>
#include <string.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

static void Put(const char* s) {
  size_t n = strlen(s);
  while (n > 0) {
    const ssize_t w = write(STDOUT_FILENO, s, n);
    if (w <= 0) return;
    s += w;
    n -= (size_t)w;
  }
}

static int Menu(void) {
  Put("\x1b[?25l\x1b[0;90;47m\x1b[2J"
      "\x1b[2;35H\x1b[31mСодержание:"
      "\x1b[3;35H----------"
      "\x1b[5;22H\x1b[30m1. Заповеди"
      "\x1b[6;22H2. Наиболее часто используемые молитвы"
      "\x1b[7;22H3. Великие церковные праздники"
      "\x1b[8;22H4. Таинства"
      "\x1b[9;22H5. Тропари"
      "\x1b[10;22H6. Расчет дня православной ПАСХИ"
      "\x1b[23;55H\x1b[34m[цифра - выбор, q - выход]");
  char key;
  return read(STDIN_FILENO, &key, 1) == 1 ? 0 : 1;
}

static int ClockLoop(void) {
  Put("\x1b[?25l\x1b[0;90;47m\x1b[2J\x1b[16;37H");
  time_t shown_second = (time_t)-1;
  char digits[9] = "00:00:00";
  int colour = 0;
  int first = 1;
  for (;;) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    if (now.tv_sec != shown_second) {
      struct tm local;
      localtime_r(&now.tv_sec, &local);
      const int parts[3] = {local.tm_hour, local.tm_min, local.tm_sec};
      for (size_t i = 0; i < 3; ++i) {
        digits[i * 3] = (char)('0' + parts[i] / 10 % 10);
        digits[i * 3 + 1] = (char)('0' + parts[i] % 10);
      }
      shown_second = now.tv_sec;
    }
    /* Colours 9 to 15: SGR 94 92 96 91 95 93 97. */
    static const char* const sgr[7] = {"94", "92", "96", "91", "95", "93", "97"};
    char frame[32];
    snprintf(frame, sizeof frame, "%s\x1b[%sm%s", first ? "" : "\x1b[8D", sgr[colour], digits);
    first = 0;
    Put(frame);
    colour = (colour + 1) % 7;
    struct pollfd in = {STDIN_FILENO, POLLIN, 0};
    if (poll(&in, 1, 17) > 0) return 0;
  }
}

int main(int argc, char** argv) {
  struct termios saved;
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return 1;
  struct termios raw = saved;
  cfmakeraw(&raw);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  const int status = argc > 1 && strcmp(argv[1], "clock") == 0 ? ClockLoop() : Menu();
  Put("\x1b[0m\x1b[?25h");
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return status;
}
