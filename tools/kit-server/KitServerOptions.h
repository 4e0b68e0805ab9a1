#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A fault injected into the answers of one route.
struct RouteFault {
  double delaySeconds = 0.0;  // wait before answering (a long one stands for a stalled server)
  int status = 0;             // answer with this status and an HTML error page instead
  long truncateAt = -1;       // announce the full length but close after this many body bytes
  long garbleBytes = -1;      // replace the body by this many pseudo-random bytes (0: same length)
  long stallAt = -1;          // send this many body bytes, then nothing more until the server stops
  std::filesystem::path answerFile;  // answer 200 with this file's bytes instead (a wrong-shaped answer)
};

// What kit-server serves and how it misbehaves; filled from the command line.
struct KitServerOptions {
  std::string host = "127.0.0.1";
  int port = 8750;  // 0 picks a free port
  std::filesystem::path configFile;  // GET /config
  std::filesystem::path commonFile;  // GET /common
  std::filesystem::path filesDir;    // GET /files/<name>
  std::filesystem::path gamesDir;    // the games service's state (/games/...); empty: in memory
  std::filesystem::path graphFile;   // the social Graph's users, friends and requests (/graph/...)
  std::filesystem::path graphDir;    // where the Graph's tokens are kept; empty: in memory
  int pictureWidth = 128, pictureHeight = 128;  // the generated profile pictures
  std::optional<std::string> timeText;  // GET /time; default: the local time now
  // Route ("/config", "/time", "/probe", "/files/" for every file ...) -> fault.
  std::map<std::string, RouteFault> faults;
  // --run: a program to start once the server listens ("{port}" in it becomes the port); the
  // server stops when it ends and exits with its status.
  std::vector<std::string> run;
  bool quiet = false;

  // Parses argv (without the program name); false with a message in *error.
  static bool Parse(const std::vector<std::string>& args, KitServerOptions& out, std::string* error);
  static std::string Usage();
};
