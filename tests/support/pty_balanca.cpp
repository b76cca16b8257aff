/*
 * Plays a serial device on a pseudo-terminal: a thread watches the master end and answers each
 * 0x05 byte, while the other side opens the slave by name like a port. Replies set by the test and
 * the records it reads back are shared with that thread under one mutex.
 */
#include "tests/support/pty_balanca.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/file.h>
#include <unistd.h>

#include <stdexcept>

// Raw mode comes before the thread starts: a terminal's default mode would echo replies back to
// the master and hold input until a line end.
PtyBalanca::PtyBalanca() {
    char name[128] = {};
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) throw std::runtime_error("openpty failed");
    termios raw{};
    ::tcgetattr(slave_, &raw);
    ::cfmakeraw(&raw);
    ::cfsetispeed(&raw, B9600);
    ::cfsetospeed(&raw, B9600);
    ::tcsetattr(slave_, TCSANOW, &raw);
    slaveName_ = QString::fromLocal8Bit(name);
    thread_ = std::thread([this] { loop(); });
}

PtyBalanca::~PtyBalanca() {
    stop_ = true;
    // Joined before the closes, since the loop still uses both descriptors; it sees the flag
    // within about 20 ms.
    if (thread_.joinable()) thread_.join();
    ::close(master_);
    ::close(slave_);
}

void PtyBalanca::responder(std::vector<QByteArray> respostas, std::optional<QByteArray> ultima) {
    std::lock_guard lock(mutex_);
    // Replaces what was queued: with {A, B} and `ultima` C, requests get A, B, C, C...; without
    // `ultima`, silence after B.
    respostas_.assign(respostas.begin(), respostas.end());
    ultima_ = std::move(ultima);
}

void PtyBalanca::enviarSozinha(QByteArray quadro) {
    std::lock_guard lock(mutex_);
    espontaneo_ = std::move(quadro);
}

std::vector<std::chrono::steady_clock::time_point> PtyBalanca::horariosDosPedidos() const {
    std::lock_guard lock(mutex_);
    return horarios_;
}

std::optional<termios> PtyBalanca::linhaNoUltimoPedido() const {
    std::lock_guard lock(mutex_);
    return linha_;
}

int PtyBalanca::descritoresAbertosDeOutros() const {
    int n = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo &fd : fds.entryInfoList(QDir::System | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget() == slaveName_) ++n;
    return n - 1;  // the fake's own slave
}

bool PtyBalanca::livre() const {
    const int fd = ::open(slaveName_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    // flock belongs to each open, so a lock held through another descriptor of this same process
    // is noticed too; closing releases ours.
    const bool ok = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return ok;
}

void PtyBalanca::loop() {
    auto proximoEnvio = std::chrono::steady_clock::now();
    char buffer[256];
    while (!stop_) {
        pollfd p{master_, POLLIN, 0};
        const int r = ::poll(&p, 1, 20);
        {
            std::lock_guard lock(mutex_);
            // Checked at each wake of the poll, so frames leave at least 50 ms apart.
            if (!espontaneo_.isEmpty() && std::chrono::steady_clock::now() >= proximoEnvio) {
                (void)!::write(master_, espontaneo_.constData(), static_cast<size_t>(espontaneo_.size()));
                proximoEnvio = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
            }
        }
        if (r <= 0 || !(p.revents & POLLIN)) continue;
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] != 0x05) continue;
            std::lock_guard lock(mutex_);
            ++pedidos_;
            horarios_.push_back(std::chrono::steady_clock::now());
            termios t{};
            // Both ends' settings live in the terminal itself, so our slave descriptor shows what
            // the requester configured.
            if (::tcgetattr(slave_, &t) == 0) linha_ = t;
            QByteArray resposta;
            if (!respostas_.empty()) {
                resposta = respostas_.front();
                respostas_.pop_front();
            } else if (ultima_) {
                resposta = *ultima_;
            }
            // An empty queued reply uses up its request and sends nothing.
            if (!resposta.isEmpty())
                (void)!::write(master_, resposta.constData(), static_cast<size_t>(resposta.size()));
        }
    }
}
