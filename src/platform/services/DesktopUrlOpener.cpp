/*
 * Starts xdg-open as a child process for an address that isAllowed accepts, and keeps its pid in
 * children_. open() and the destructor collect the children that have ended, without waiting for
 * the others, so finished ones don't pile up as zombies.
 */
#include "platform/services/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "platform/core/Trace.h"

extern char** environ;

namespace plat {

DesktopUrlOpener::~DesktopUrlOpener() {
    reap(false);
}

void DesktopUrlOpener::reap(bool wait) {
    std::vector<pid_t> running;
    for (pid_t pid : children_) {
        // With WNOHANG, 0 means the child is still running. One that has ended, or that waitpid
        // reports an error for, leaves the list.
        if (::waitpid(pid, nullptr, wait ? 0 : WNOHANG) == 0) running.push_back(pid);
    }
    children_ = std::move(running);
}

bool DesktopUrlOpener::open(const std::string& url) {
    reap(false);
    if (!isAllowed(url)) {
        trace("UrlOpener: refused an address that is not http, https or market");
        return false;
    }
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        trace(std::string("UrlOpener: cannot start xdg-open: ") + std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    // Scheme and host only: a query may carry anything.
    auto hostEnd = url.find_first_of("/?#", url.find("://") + 3);
    trace("UrlOpener: opening " + url.substr(0, hostEnd));
    return true;
}

}  // namespace plat
