// posix_spawnp of the system opener with an argument vector; a detached thread reaps the child
// so no zombie is left behind.
#include "platform/system/OpenUrl.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cstring>
#include <thread>
#include <vector>

#include "platform/core/Log.h"

// Checks an address, then starts the opener as a child process with this process's environment.
// openUrl runs the check itself, and its true result means only that the opener started.
extern char** environ;

namespace platform {

bool isOpenableUrl(const std::string& url) {
    static constexpr const char kScheme[] = "https://";
    // A search limited to position 0 is a prefix test; the bare scheme fails too.
    if (url.rfind(kScheme, 0) != 0 || url.size() == std::strlen(kScheme)) return false;
    // As plain char, UTF-8 bytes from 0x80 up could be negative and fail the control character
    // test.
    for (unsigned char ch : url)
        if (ch <= 0x20 || ch == 0x7f) return false;
    return true;
}

bool openUrl(const std::string& url, const std::string& opener) {
    if (!isOpenableUrl(url)) {
        log::warning(url.empty() ? "no web address configured; nothing opened"
                                 : "refused to open a web address that is not plain https");
        return false;
    }
#ifdef __EMSCRIPTEN__
    // In a browser the page opens it, in a new tab that cannot reach back into the game's page.
    (void)opener;
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
#else
    std::vector<char*> argv{const_cast<char*>(opener.c_str()), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        log::warning("could not start " + opener + ": " + std::strerror(err));
        return false;
    }
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
#endif
    log::info("opened " + url);
    return true;
}

}  // namespace platform
