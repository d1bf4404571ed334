// How the host shell talks to the user: the modal message box, the opening
// of a saved file, the progress display and the stop request. The command-
// line program writes to standard error; tests install their own.
#pragma once

#include <functional>
#include <string>

namespace trct {

struct HostShell {
  std::function<void(const std::string& text)> showMessage;
  std::function<void(const std::string& path)> openFile;
  // Shows progress; returns true when the user asked the run to stop.
  std::function<bool(int position, int total)> progress;
};

// The shell in use (standard error by default).
HostShell& Shell();
// The command-line shell: messages and progress on standard error, saved
// files handed to the desktop's opener when there is a desktop session.
HostShell CommandLineShell();

}  // namespace trct
