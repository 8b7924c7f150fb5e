/*
 * Joins the program name and BOXER_VERSION, a string literal, at compile time.
 */
#include "app/desktop/Version.h"

namespace app {

const char* VersionText() { return "boxer " BOXER_VERSION; }

}  // namespace app
