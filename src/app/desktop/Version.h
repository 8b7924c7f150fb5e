#pragma once

namespace app {

// "boxer <version>", as --version prints it.
const char* VersionText();

}  // namespace app
