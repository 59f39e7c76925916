#pragma once
// Presents the screen model on a terminal. Pure: it keeps what the terminal shows and turns the
// difference to the model into bytes; the terminal backend writes them.

#include <array>
#include <string>

#include "console/screen_model.hpp"

namespace orandelum {

struct RenderOptions {
  // A terminal with only eight colours (the Linux virtual console): bright foregrounds are bold.
  bool eight_colors = false;
  // The terminal's size; the 80 x 25 area stands at the top left and is clipped to it.
  int rows = kRows;
  int columns = kColumns;
};

class Renderer {
 public:
  explicit Renderer(RenderOptions options = {});

  // Appends to `out` the bytes that bring the terminal from what it shows to the model: only
  // changed cells, with a colour change or cursor move only where needed, and the cursor's
  // position, visibility and shape. A model equal to what is shown appends nothing.
  void Render(const ScreenModel& model, std::string& out);
  // Forgets what the terminal shows (after a resize or SIGCONT), so the next Render repaints all.
  void Invalidate();
  void SetOptions(RenderOptions options);

 private:
  RenderOptions options_;
  // Implementation state (what the terminal shows) is kept by the implementation.
};

}  // namespace orandelum
