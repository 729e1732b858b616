// Opens a web address with the system opener (xdg-open). The address is passed to the opener as
// one argument, never through a shell, and only https addresses are accepted.
#pragma once

#include <string>

namespace platform {

// True when `url` starts with "https://" and holds no blanks or control characters.
bool isOpenableUrl(const std::string& url);

// Starts `opener` with `url` as its only argument and does not wait for it. Refuses (with a log
// line) anything isOpenableUrl rejects; false when refused or the opener could not be started.
bool openUrl(const std::string& url, const std::string& opener = "xdg-open");

}  // namespace platform
