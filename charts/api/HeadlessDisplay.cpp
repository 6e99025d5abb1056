#include "api/HeadlessDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Under a loaded machine Xvfb can take a few seconds; a server that is not up
// by then is not coming.
constexpr std::chrono::seconds kStartTimeout(20);
// The descriptor Xvfb writes its display number to once it accepts clients.
constexpr int kDisplayFd = 3;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool xDisplayReachable() {
    if (environment("DISPLAY").empty()) {
        return false;
    }
    // A full connection, authentication included: a stale DISPLAY (an ended
    // ssh session, a closed desktop) must count as none, or Qt aborts later.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reachable;
}

bool waylandDisplayReachable() {
    const std::string display = environment("WAYLAND_DISPLAY");
    if (display.empty()) {
        return false;
    }
    const std::string path = display.front() == '/' ? display : environment("XDG_RUNTIME_DIR") + "/" + display;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    std::strcpy(address.sun_path, path.c_str());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const bool reachable = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return reachable;
}

// A platform other than X chosen by the caller is the caller's business.
bool callerChosePlatform() {
    const std::string platform = environment("QT_QPA_PLATFORM");
    return !platform.empty() && platform.rfind("xcb", 0) != 0;
}

std::optional<std::string> findOnPath(const std::string& program) {
    std::istringstream directories(environment("PATH"));
    std::string directory;
    while (std::getline(directories, directory, ':')) {
        const std::string candidate = (directory.empty() ? "." : directory) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

[[noreturn]] void fail(const std::string& reason) {
    throw std::runtime_error("No display server is reachable (DISPLAY and WAYLAND_DISPLAY are unset or refuse "
                             "connections) and no private one could be started: " +
                             reason + ".");
}

// Only async-signal-safe calls: the parent may have threads.
[[noreturn]] void execXvfb(const char* path, char* const* argv, int displayWriteFd, pid_t parent) {
    // The server must not outlive the process, whatever ends it (a crash or
    // SIGKILL included); once Qt's connection closes, -terminate ends it too.
    // The signal follows the thread that forks, which is Qt's GUI thread and
    // lives as long as the application object.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) {
        _exit(127);
    }
    const int devNull = open("/dev/null", O_RDWR);
    // Holding the caller's output pipes open would keep whoever reads them
    // (a test runner, a shell) waiting for the server.
    dup2(devNull, STDIN_FILENO);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    dup2(displayWriteFd, kDisplayFd);
    close_range(kDisplayFd + 1, ~0U, 0);
    execv(path, argv);
    _exit(127);
}

std::string readDisplayNumber(int fd, pid_t server) {
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
            fail("Xvfb did not report a display within " + std::to_string(kStartTimeout.count()) + " seconds");
        }
        pollfd readable{fd, POLLIN, 0};
        const int ready = poll(&readable, 1, static_cast<int>(left.count()));
        if (ready <= 0) {
            continue;  // interrupted, or the deadline is checked again
        }
        std::array<char, 32> buffer{};
        const ssize_t count = read(fd, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            int status = 0;
            waitpid(server, &status, 0);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
                fail("Xvfb could not be run");
            }
            fail("Xvfb ended before it accepted connections (wait status " + std::to_string(status) + ")");
        }
        number.append(buffer.data(), static_cast<size_t>(count));
        if (const size_t end = number.find('\n'); end != std::string::npos) {
            return number.substr(0, end);
        }
    }
}

// Starts Xvfb on a free display and returns that display's name (":N").
std::string startXvfb() {
    const std::optional<std::string> path = findOnPath("Xvfb");
    if (!path) {
        fail("Xvfb is not installed (Debian package xvfb) or not on PATH");
    }
    std::vector<std::string> arguments = {"Xvfb",    "-displayfd",  std::to_string(kDisplayFd),
                                          "-screen", "0",           "1920x1080x24",
                                          "-nolisten", "tcp",       "-terminate"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    std::array<int, 2> pipeFds{};
    if (pipe2(pipeFds.data(), O_CLOEXEC) != 0) {
        fail(std::string("no pipe for Xvfb: ") + std::strerror(errno));
    }
    const pid_t parent = getpid();
    const pid_t server = fork();
    if (server < 0) {
        const int error = errno;
        close(pipeFds[0]);
        close(pipeFds[1]);
        fail(std::string("Xvfb could not be started: ") + std::strerror(error));
    }
    if (server == 0) {
        execXvfb(path->c_str(), argv.data(), pipeFds[1], parent);
    }
    close(pipeFds[1]);
    try {
        const std::string number = readDisplayNumber(pipeFds[0], server);
        close(pipeFds[0]);
        return ":" + number;
    } catch (...) {
        close(pipeFds[0]);
        throw;
    }
}

bool& privateDisplayStarted() {
    static bool started = false;
    return started;
}

}  // namespace

void HeadlessDisplay::ensureDisplay() {
    if (privateDisplayStarted() || callerChosePlatform() || xDisplayReachable() || waylandDisplayReachable()) {
        return;
    }
    const std::string display = startXvfb();
    setenv("DISPLAY", display.c_str(), 1);
    // Unreachable, so Qt must not try it before the private server.
    unsetenv("WAYLAND_DISPLAY");
    privateDisplayStarted() = true;
}

bool HeadlessDisplay::isPrivate() { return privateDisplayStarted(); }
