/*
 * Turns the argument list into a CommandLine in one left-to-right pass and holds the help text.
 * Parse compares each argument with the known flags; a flag that takes a value fetches it through
 * Next, which also moves Parse's loop index, and numbers are then checked by Integer or strtod.
 * Bad input throws CommandLineError, so the caller gets a complete struct or none. The bounds of
 * level and truck come from the settings, which are not loaded yet, so App::ApplySelection checks
 * those later.
 */
#include "app/CommandLine.h"

#include <cstdlib>

namespace {

// Moves the caller's i onto the value, so the loop's own ++i lands on the next flag. The value is
// not inspected: in "--script --headless" the script is named "--headless".
std::string Next(const std::vector<std::string>& args, size_t& i) {
  if (i + 1 >= args.size()) throw CommandLineError(args[i] + " needs a value");
  return args[++i];
}

long long Integer(const std::string& flag, const std::string& text) {
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  // strtoll stops at the first character it cannot use, so "12x" leaves end at 'x' and is refused.
  // Empty text needs its own test, because end then already points at the terminator.
  if (text.empty() || *end != '\0') throw CommandLineError(flag + ": '" + text + "' is not a whole number");
  return v;
}

}  // namespace

// A repeated flag replaces its earlier value, except --set, whose values collect in the order
// given. --help does not stop the pass, so a bad flag after it still throws.
CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLine c;
  for (size_t i = 0; i < args.size(); ++i) {
    // Stays bound to the flag after Next has moved i, so error messages name the flag and not its
    // value.
    const std::string& a = args[i];
    if (a == "--headless") c.headless = true;
    else if (a == "--data-dir") c.dataDir = Next(args, i);
    else if (a == "--settings") c.settingsFile = Next(args, i);
    else if (a == "--set") c.sets.push_back(Next(args, i));
    else if (a == "--seed") {
      long long s = Integer(a, Next(args, i));
      // Must come before the cast to unsigned, which would turn -1 into 18446744073709551615.
      if (s < 0) throw CommandLineError("--seed must not be negative");
      c.seed = static_cast<unsigned long long>(s);
    } else if (a == "--frame-dt") {
      std::string v = Next(args, i);
      char* end = nullptr;
      double dt = std::strtod(v.c_str(), &end);
      // Written as a negated range because strtod accepts "nan": every comparison with NaN is
      // false, so the negation refuses it.
      if (v.empty() || *end != '\0' || !(dt > 0.0 && dt <= 1.0))
        throw CommandLineError("--frame-dt: expected seconds in (0, 1], got '" + v + "'");
      c.frameDt = static_cast<float>(dt);
    } else if (a == "--script") c.script = Next(args, i);
    else if (a == "--scene") c.scene = Next(args, i);
    else if (a == "--level") c.level = static_cast<int>(Integer(a, Next(args, i)));
    else if (a == "--truck") c.truck = static_cast<int>(Integer(a, Next(args, i)));
    else if (a == "--autopilot") c.autopilot = true;
    else if (a == "--replay") c.replay = Next(args, i);
    else if (a == "--screenshot") c.screenshot = Next(args, i);
    else if (a == "--commit-log") c.commitLog = Next(args, i);
    else if (a == "--frame-report") c.frameReport = Next(args, i);
    else if (a == "--version") c.version = true;
    else if (a == "--help" || a == "-h") c.help = true;
    else throw CommandLineError("unknown option '" + a + "' (see --help)");
  }
  // Checked after the loop so that the order of the flags does not matter. Level and truck are
  // tested for presence, not value, so even "--level 0" conflicts with a replay.
  if (!c.replay.empty() && (c.autopilot || !c.scene.empty() || c.level || c.truck))
    throw CommandLineError("--replay plays the recorded level and truck: it takes no --autopilot, --scene, --level or --truck");
  return c;
}

// The ranges shown are fixed text, while App::ApplySelection reads Game.levelCount and
// Game.truckCount; a change to those settings needs a change here too.
std::string CommandLine::Usage() {
  return R"(usage: hauler [options]
  --headless            no window and no audio device; frames advance by --frame-dt as fast as
                        the machine allows (paced to real time while a web request is in flight)
  --data-dir DIR        persistent data folder (default $XDG_DATA_HOME/hauler)
  --settings FILE       settings overlay on top of content/settings.json
  --set KEY=VALUE       override one setting for this run (repeatable)
  --seed N              seed of the random numbers (runs repeat exactly)
  --frame-dt SECONDS    frame step of headless runs (default 1/60)
  --script FILE         run a scenario; exit 0 when every expect held, else 1
  --scene NAME          start in this scene instead of the first one
  --level N             selected level for this run (1..15)
  --truck K             selected truck for this run (1..8)
  --autopilot           drive the truck with player inputs from parking point to parking point
  --replay FILE         play back a recorded level run (the data folder's replays/ keeps the last
                        20); prints how it ended and exits 1 when that differs from the recording
  --screenshot FILE     write a PNG of the first frame after the start scene settled, then exit
                        (with --script the script goes on); works without an X server through
                        SDL's offscreen video driver, and with --headless on a hidden surface
  --commit-log FILE     append two JSON lines per write of the preferences or GameData.dat to
                        FILE: one before it starts, one once it is durable (for crash checks)
  --frame-report FILE   time every frame (scene loads included) and write, when the run ends, a
                        JSON report: median, 99th percentile, longest, frames over 700 ms, and
                        the same per scene
  --version             print the version and exit
  --help                this text
)";
}
