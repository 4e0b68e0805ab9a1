/*
 * Turns the command-line arguments into a KitServerOptions and holds the help text. Parse walks
 * the list once from left to right and writes straight into the caller's struct, so an option that
 * is not given keeps the value already there. Two helpers private to this file check numbers and
 * split ROUTE=VALUE arguments. Faults gather in one map entry per route, so several fault options
 * can shape the same route, while --run ends the walk and takes the rest of the list.
 */
#include "KitServerOptions.h"

#include <cstdlib>
#include <sstream>

namespace {

// strtod stops at the first character it cannot use, so "5x" leaves end on the 'x' and is refused.
// Empty text needs its own test because end would then already sit on the terminator. Forms such
// as "1e3" pass and give 1000.
bool Number(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && end && *end == '\0';
}

// "ROUTE=VALUE" (VALUE optional when allowed).
bool RouteValue(const std::string& arg, std::string& route, std::string& value, bool valueOptional) {
  // Splits at the first '=', so "/a=b=c" gives route "/a" and value "b=c". Without one, eq is npos
  // and substr takes the whole argument as the route.
  auto eq = arg.find('=');
  route = arg.substr(0, eq);
  value = eq == std::string::npos ? "" : arg.substr(eq + 1);
  // Both outputs are already filled when this refuses, so a caller must look at the result before
  // using them.
  if (route.empty() || route[0] != '/') return false;
  return valueOptional || eq != std::string::npos;
}

}  // namespace

// A failed parse does not roll back: options read before the bad one stay in out. Giving a plain
// option twice keeps the last value.
bool KitServerOptions::Parse(const std::vector<std::string>& args, KitServerOptions& out, std::string* error) {
  // Returns false so that an error exit is a single return statement; error may be null, and the
  // message is then dropped.
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--run") {
      // The remaining arguments belong to the program, even those that look like options here, so
      // the server's own options must come before --run. For example, "--quiet --run -- prog
      // --port 1" leaves run as prog, --port, 1.
      out.run.assign(args.begin() + static_cast<long>(i) + 1, args.end());
      if (!out.run.empty() && out.run[0] == "--") out.run.erase(out.run.begin());
      if (out.run.empty()) return fail("--run needs a program");
      return true;
    }
    // Handled before the check for a following value, because this flag takes none.
    if (a == "--quiet") {
      out.quiet = true;
      continue;
    }
    // The options below take a value, and the next argument is consumed whatever it looks like:
    // "--host --quiet" makes "--quiet" the host. An unknown option in last place is therefore
    // reported as lacking a value.
    if (i + 1 >= args.size()) return fail(a + " needs a value (see --help)");
    const std::string& v = args[++i];
    std::string route, value;
    double n = 0;
    if (a == "--host") out.host = v;
    else if (a == "--port") {
      if (!Number(v, n) || n < 0 || n > 65535) return fail("--port: expected 0..65535");
      out.port = static_cast<int>(n);
    } else if (a == "--config") out.configFile = v;
    else if (a == "--common") out.commonFile = v;
    else if (a == "--files") out.filesDir = v;
    else if (a == "--games-dir") out.gamesDir = v;
    else if (a == "--graph") out.graphFile = v;
    else if (a == "--graph-dir") out.graphDir = v;
    else if (a == "--graph-picture") {
      int w = 0, h = 0;
      char x = 0;
      std::istringstream in(v);
      // "640x480" reads as 640, 'x', 480. The peek must then find the end of the text, which
      // refuses "640x480px".
      if (!(in >> w >> x >> h) || x != 'x' || w < 1 || h < 1 || w > 20000 || h > 20000 || in.peek() != EOF)
        return fail("--graph-picture: expected WIDTHxHEIGHT, each 1..20000");
      out.pictureWidth = w;
      out.pictureHeight = h;
    } else if (a == "--time") out.timeText = v;
    else if (a == "--answer") {
      // RouteValue accepts "/config=" because the '=' is present, so the empty file name has to be
      // refused separately.
      if (!RouteValue(v, route, value, false) || value.empty()) return fail("--answer: expected ROUTE=FILE");
      out.faults[route].answerFile = value;
    }
    else if (a == "--delay" || a == "--status" || a == "--truncate" || a == "--garble" ||
               a == "--stall") {
      bool optional = a == "--garble";
      if (!RouteValue(v, route, value, optional)) return fail(a + ": expected ROUTE=VALUE, e.g. /config=5");
      // A bare "--garble /config" becomes 0 bytes, which RouteFault defines as the same length as
      // the real body. An empty value after '=' becomes 0 for the other options too.
      if (value.empty()) value = "0";
      if (!Number(value, n) || n < 0) return fail(a + ": '" + value + "' is not a non-negative number");
      // The first mention of a route creates an entry with no faults set; later options for that
      // route add to it.
      RouteFault& f = out.faults[route];
      if (a == "--delay") f.delaySeconds = n;
      else if (a == "--status") f.status = static_cast<int>(n);
      else if (a == "--truncate") f.truncateAt = static_cast<long>(n);
      else if (a == "--stall") f.stallAt = static_cast<long>(n);
      else f.garbleBytes = static_cast<long>(n);
    } else {
      return fail("unknown option '" + a + "' (see --help)");
    }
  }
  return true;
}

// The defaults quoted here are typed out, not read from KitServerOptions, so changing one there
// means changing this text as well.
std::string KitServerOptions::Usage() {
  return R"(usage: kit-server [options] [--run [--] PROGRAM ARGS...]
Serves the service kit's remote configuration and friends on HTTP, for trying a configuration
on the desktop and for tests.
  --host ADDR           address to listen on (default 127.0.0.1)
  --port N              port (default 8750; 0 picks a free one, printed on start)
  --config FILE         GET /config answers this file (the remote configuration document)
  --common FILE         GET /common answers this file
  --files DIR           GET /files/NAME answers DIR/NAME
  --games-dir DIR       keep the games service's state in DIR (survives a restart; default: memory)
                        POST /games/signin {"player"}; GET|POST /games/leaderboards/ID (best score
                        per player); GET /games/achievements?player=P, POST {"player","id","progress"};
                        GET /games/saves/NAME?player=P, POST {"player","data","modified"} (the most
                        recent modification time wins; data over 3 MB answers 413)
  --graph FILE          the social Graph (/graph/...) answers from FILE: {"users": [{"id", "name",
                        "friends": [ids]}], "apprequests": [{"id", "from", "to", "data", "message"}]}.
                        POST /graph/login {"id", "name"} hands out an access token (Authorization:
                        OAuth APP|CLIENT_TOKEN); with "Authorization: Bearer TOKEN": GET /graph/me,
                        /graph/me/picture (the address of a generated picture under
                        /graph/pictures/), /graph/me/friends, /graph/me/apprequests; 401 without
  --graph-dir DIR       keep the Graph's access tokens in DIR (a login survives a restart)
  --graph-picture WxH   size of the generated profile pictures (default 128x128)
  --time TEXT           GET /time answers TEXT (default: local time as DD-MM-YYYY#HH:MM:SS)
                        GET /probe answers 200 "ok"; GET /gamedownload/installcount.php answers 200
                        POST /analytics takes a batch {"events": [...]}; GET /analytics shows every
                        event received, each event id once, and how many repeats were dropped
Faults, for any route (a route ending in '/' covers everything below it; one file's own fault,
e.g. --status /files/minigames/b_I.png=404, wins over its folder's):
  --delay ROUTE=SECONDS     answer late (a large value stands for a server that never answers)
  --status ROUTE=CODE       answer with this HTTP status and an HTML error page
  --truncate ROUTE=BYTES    announce the whole body, close the connection after BYTES
  --stall ROUTE=BYTES       send BYTES of the body, then stall (never finish)
  --garble ROUTE[=BYTES]    answer pseudo-random bytes instead (BYTES long; default same length)
  --answer ROUTE=FILE       answer 200 with FILE's bytes instead (an answer of the wrong shape)
  --quiet               no request log on stderr
  --run PROGRAM ARGS    start PROGRAM once listening, "{port}" in its arguments replaced by the
                        port; stop when it ends and exit with its status
)";
}
