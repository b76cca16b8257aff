#pragma once

// A network printer on 127.0.0.1: accepts connections on a thread of its own
// and keeps what each one sent until it closed.

#include <QByteArray>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class TcpPrinter {
public:
    TcpPrinter();
    ~TcpPrinter();
    TcpPrinter(const TcpPrinter &) = delete;
    TcpPrinter &operator=(const TcpPrinter &) = delete;

    int port() const { return port_; }
    // Waits until `count` connections have closed; what each one sent.
    std::vector<QByteArray> jobs(size_t count = 1, std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    void run();
    int fd_ = -1;
    int port_ = 0;
    int wake_[2] = {-1, -1};
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<QByteArray> jobs_;
};

// An address whose connects never complete: a listener that never accepts,
// its one-place queue already taken, so further handshakes go unanswered.
class SilentTcpPort {
public:
    SilentTcpPort();
    ~SilentTcpPort();
    int port() const { return port_; }

private:
    int fd_ = -1;
    int filler_ = -1;
    int port_ = 0;
};

// A port on 127.0.0.1 where nothing listens (connects are refused).
int closedTcpPort();
