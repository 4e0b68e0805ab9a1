/*
 * Runs App and exits with its status.
 */
#include "app/App.h"

int main(int argc, char** argv) {
  App app;
  // Skips argv[0], the program name.
  return app.Main(std::vector<std::string>(argv + 1, argv + argc));
}
