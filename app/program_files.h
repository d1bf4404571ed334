// Where the program finds the files it ships with: beside itself in a build
// tree (every binary in build/bin), or in the installed layout relative to
// its own folder (bin/../lib/.../trct for the plug-in, bin/../share/trct for
// the demo database), so that an installed trct runs from any folder and
// from any prefix.
#pragma once

#include <string>

namespace trct {

// The plug-in library that ships with the program.
std::string ShippedPluginPath();

// The demo database that ships with the program.
std::string ShippedDemoDatabasePath();

}  // namespace trct
