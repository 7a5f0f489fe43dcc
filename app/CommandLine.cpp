/*
 * Turns the argument strings into a CommandLine value in one left-to-right pass that stops at the
 * first argument it cannot accept. Failure is reported only through the error text, so a caller
 * has to test that before it uses the other fields, which may be partly filled by then. Options
 * with a value consume the argument after them, and the numeric ones go through a strict
 * range-checked parser. The rules that tie --screenshot to other options run after the loop, so
 * the order of options does not matter to them.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace app {

namespace {
// Writes out only on success. strtol stops at the first character it cannot use, so end must sit
// on the terminator: "12" passes, while "12x" and "abc" fail.
bool ParseInt(const std::string& text, long min, long max, long& out) {
  if (text.empty()) return false;
  // strtol sets errno on overflow but does not clear it on success, so a stale value would reject
  // a good number.
  errno = 0;
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < min || value > max) return false;
  out = value;
  return true;
}
}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLine cl;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop's own ++i then lands on the next option. The value is
    // taken whatever it looks like: "--scene --headless" asks for a scene called "--headless".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        cl.error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    long n = 0;
    if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--frames") {
      if (!value(v)) break;
      if (!ParseInt(v, 0, INT_MAX, n)) {
        cl.error = "--frames needs a whole number of frames, not '" + v + "'";
        break;
      }
      cl.frames = static_cast<int>(n);
    } else if (a == "--seed") {
      if (!value(v)) break;
      // The limit has to fit in a long: 4294967295 where long has 64 bits, 2147483647 where it has
      // 32.
      if (!ParseInt(v, 0, UINT_MAX > LONG_MAX ? LONG_MAX : static_cast<long>(UINT_MAX), n)) {
        cl.error = "--seed needs a non-negative whole number, not '" + v + "'";
        break;
      }
      cl.seed = static_cast<unsigned>(n);
    } else if (a == "--content") {
      if (!value(cl.contentDir)) break;
    } else if (a == "--data-dir") {
      if (!value(cl.dataDir)) break;
    } else if (a == "--scene") {
      if (!value(cl.scene)) break;
    } else if (a == "--check-content") {
      cl.checkContent = true;
      // The folder is optional: the next argument is consumed only if it does not begin with "--".
      // Searching backwards from position 0 tests just that prefix.
      if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) cl.checkContentDir = args[++i];
    } else if (a == "--screenshot") {
      if (!value(cl.screenshot)) break;
    } else {
      cl.error = "unknown option '" + a + "' (see --help)";
      break;
    }
  }
  if (cl.error.empty() && !cl.screenshot.empty()) {
    if (cl.headless) cl.error = "--screenshot needs the window; drop --headless (SDL_VIDEODRIVER=offscreen works without a display)";
    else if (cl.frames == 0) cl.error = "--screenshot needs at least one frame";
    else if (cl.frames < 0) cl.frames = 1;
  }
  return cl;
}

std::string CommandLine::Usage() {
  return "Usage: rings [options]\n"
         "\n"
         "Options:\n"
         "  --help            show this text and exit\n"
         "  --headless        run without a window, with a fixed 1/60 s frame\n"
         "  --frames N        run N frames, then exit (default: until quit)\n"
         "  --seed N          seed of the random generator (default 12345)\n"
         "  --content DIR     content folder (default: content)\n"
         "  --data-dir DIR    where settings and saves are kept (default: the user's data folder)\n"
         "  --check-content [DIR]  load every file of a content folder (default: --content), report\n"
         "                    every problem and exit with 1 if there is any\n"
         "  --scene NAME      open this scene instead of the boot scene\n"
         "  --screenshot FILE write the last frame (see --frames, default 1) to a PNG file\n";
}

}  // namespace app
