/*
 * Captures what a program writes to a printer device. The constructor links the pty's slave under
 * the temporary folder and points the environment variable there; a thread then gathers bytes
 * under the mutex, which received() polls. unplug() ends that thread and closes both sides, and
 * the destructor relies on it too.
 */
#include "tests/support/pty_printer.h"

#include <QFile>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>

PtyPrinter::PtyPrinter(bool reading) {
    char name[128] = {};
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) throw std::runtime_error("openpty failed");
    termios raw{};
    ::tcgetattr(slave_, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave_, TCSANOW, &raw);
    slaveName_ = QString::fromLocal8Bit(name);
    QFile::link(slaveName_, path());
    // Kept apart from the value, since qgetenv answers an empty array for an unset variable and
    // for an empty one alike.
    hadPreviousDir_ = qEnvironmentVariableIsSet("ZANTREL_USB_PRINTER_DIR");
    previousDir_ = qgetenv("ZANTREL_USB_PRINTER_DIR");
    qputenv("ZANTREL_USB_PRINTER_DIR", dir_.path().toLocal8Bit());
    if (reading) {
        reader_ = std::thread([this] {
            char buffer[4096];
            while (!stop_) {
                pollfd p{master_, POLLIN, 0};
                if (::poll(&p, 1, 50) <= 0) continue;
                const ssize_t n = ::read(master_, buffer, sizeof buffer);
                if (n <= 0) continue;
                std::lock_guard lock(mutex_);
                data_.append(buffer, n);
            }
        });
    }
}

PtyPrinter::~PtyPrinter() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    unplug();
    if (hadPreviousDir_) qputenv("ZANTREL_USB_PRINTER_DIR", previousDir_);
    else qunsetenv("ZANTREL_USB_PRINTER_DIR");
}

QString PtyPrinter::path() const { return dir_.filePath(QStringLiteral("lp0")); }

// Bytes are never removed, so `count` is a total since construction: after 10 bytes, waiting for 5
// more takes received(15).
QByteArray PtyPrinter::received(qsizetype count, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (data_.size() >= count || std::chrono::steady_clock::now() >= end) return data_;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void PtyPrinter::unplug() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0 && !reader_.joinable()) ::close(master_);
    else if (master_ >= 0) {
        // The thread must end before master_ closes, or it could poll a descriptor number already
        // reused.
        stop_ = true;
        reader_.join();
        ::close(master_);
    }
    slave_ = master_ = -1;
}
