// The Windows program without its window: the console front end runs by
// itself, as on Linux without a display.
#include "app/commands.h"

namespace app {

bool displayAvailable() { return false; }

int runWindowed(int, char**, const Options& options) { return runConsole(options); }

}  // namespace app
