/*
 * Plays the far end of a network printer, in working and failing forms. TcpPrinter's thread serves
 * one connection at a time, stores its bytes as one job and wakes jobs(); a pipe tells that thread
 * to stop. SilentTcpPort and closedTcpPort() share the same loopback listener set-up.
 */
#include "tests/support/tcp_printer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {
int listenLocal(int backlog, int *port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || ::listen(fd, backlog) != 0)
        throw std::runtime_error("listen failed");
    // The bind asked for port 0, so the kernel chose a free one; only getsockname tells which.
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
    *port = ntohs(addr.sin_port);
    return fd;
}
}  // namespace

TcpPrinter::TcpPrinter() {
    fd_ = listenLocal(8, &port_);
    if (::pipe(wake_) != 0) throw std::runtime_error("pipe failed");
    thread_ = std::thread([this] { run(); });
}

TcpPrinter::~TcpPrinter() {
    const char c = 0;
    (void)!::write(wake_[1], &c, 1);
    thread_.join();
    ::close(fd_);
    ::close(wake_[0]);
    ::close(wake_[1]);
}

void TcpPrinter::run() {
    for (;;) {
        pollfd p[2] = {{fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (::poll(p, 2, -1) < 0) continue;
        // The wake byte is never read, so it stays visible to both polls and ends the thread
        // whether it is idle or amid a connection.
        if (p[1].revents) return;
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        QByteArray data;
        char buffer[4096];
        for (;;) {
            pollfd c[2] = {{client, POLLIN, 0}, {wake_[0], POLLIN, 0}};
            ::poll(c, 2, -1);
            if (c[1].revents) {
                ::close(client);
                return;
            }
            const ssize_t n = ::read(client, buffer, sizeof buffer);
            // End of stream or a read error closes the job; a client that sent nothing still adds
            // an empty one.
            if (n <= 0) break;
            data.append(buffer, n);
        }
        ::close(client);
        std::lock_guard lock(mutex_);
        jobs_.push_back(data);
        changed_.notify_all();
    }
}

// Jobs accumulate and are never taken out, so `count` includes earlier ones; on time-out the list
// may be shorter.
std::vector<QByteArray> TcpPrinter::jobs(size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, timeout, [&] { return jobs_.size() >= count; });
    return jobs_;
}

SilentTcpPort::SilentTcpPort() {
    fd_ = listenLocal(0, &port_);
    // With a backlog of 0, Linux still queues one connection; this one takes that place and must
    // stay open as long as the listener.
    filler_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port_));
    if (::connect(filler_, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0)
        throw std::runtime_error("filler connect failed");
}

SilentTcpPort::~SilentTcpPort() {
    ::close(filler_);
    ::close(fd_);
}

int closedTcpPort() {
    int port = 0;
    const int fd = listenLocal(1, &port);
    ::close(fd);
    return port;
}
