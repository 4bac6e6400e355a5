// The same stream of valid ten-byte frames on several pseudo-terminals at once,
// for comparing programs that read a serial line. Prints one slave path a line,
// then takes commands on standard input:
//   rate N   writes N bytes a second, one whole frame per write, the same frame
//            to every terminal in the same instant;
//   rate 0   stops writing (the terminals stay open).
// Standard input closed: ends. What the readers write back is read and dropped.
// A terminal whose reader is away keeps at most its kernel buffer; frames that
// do not fit are counted and reported on exit.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

struct Terminal {
    int master = -1;
    int slave = -1; // kept open, so the line stays up while no reader has it
    std::string path;
};

double NowSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// A frame as the controller sends it: FF AA 00, target, command, four data
// bytes, the low 8 bits of the sum of the nine bytes before.
std::array<std::uint8_t, 10> Frame(unsigned n) {
    std::array<std::uint8_t, 10> f{
        0xFF, 0xAA, 0x00, std::uint8_t(1 + n % 6), 0x05, std::uint8_t(n), std::uint8_t(n >> 8),
        0,    0,    0};
    unsigned sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += f[i];
    f[9] = std::uint8_t(sum);
    return f;
}

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 1;
    std::vector<Terminal> terminals(std::size_t(count > 0 ? count : 1));
    for (Terminal& t : terminals) {
        char name[256] = {};
        if (openpty(&t.master, &t.slave, name, nullptr, nullptr) != 0) {
            std::perror("openpty");
            return 1;
        }
        termios raw{};
        tcgetattr(t.slave, &raw);
        cfmakeraw(&raw);
        tcsetattr(t.slave, TCSANOW, &raw);
        fcntl(t.master, F_SETFL, fcntl(t.master, F_GETFL) | O_NONBLOCK);
        t.path = name;
        std::printf("%s\n", name);
    }
    std::fflush(stdout);

    double rate = 0;
    double next = 0;
    unsigned sent = 0;
    unsigned long dropped = 0;
    std::string command;
    for (;;) {
        int timeout = -1;
        if (rate > 0) {
            const double left = next - NowSeconds();
            timeout = left > 0 ? int(std::ceil(left * 1000)) : 0;
        }
        std::vector<pollfd> fds{{STDIN_FILENO, POLLIN, 0}};
        for (const Terminal& t : terminals)
            fds.push_back({t.master, POLLIN, 0});
        poll(fds.data(), fds.size(), timeout);
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            char buffer[256];
            const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0)
                break;
            command.append(buffer, std::size_t(n));
            for (std::size_t end; (end = command.find('\n')) != std::string::npos;) {
                const std::string line = command.substr(0, end);
                command.erase(0, end + 1);
                if (line.rfind("rate ", 0) == 0) {
                    rate = std::atof(line.c_str() + 5);
                    next = NowSeconds();
                }
            }
        }
        for (std::size_t i = 1; i < fds.size(); ++i)
            if (fds[i].revents & POLLIN) {
                char drop[1024];
                while (read(fds[i].fd, drop, sizeof drop) > 0) {
                }
            }
        // Frames at their due times, one period apart (10 bytes / rate). A rate
        // beyond what the terminals take (a flood) writes for at most 10 ms at a
        // time, so that commands are still read.
        const double passEnds = NowSeconds() + 0.01;
        while (rate > 0 && NowSeconds() >= next && NowSeconds() < passEnds) {
            const auto frame = Frame(sent++);
            for (const Terminal& t : terminals)
                if (write(t.master, frame.data(), frame.size()) != ssize_t(frame.size()))
                    ++dropped;
            next += 10.0 / rate;
        }
        if (rate > 0 && NowSeconds() >= passEnds)
            next = NowSeconds(); // behind: the flood goes on, the backlog is dropped
    }
    std::fprintf(stderr, "feed: %u frames, %lu writes dropped\n", sent, dropped);
    return 0;
}
