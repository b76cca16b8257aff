#pragma once

// A USB printer stand-in: a pty pair in raw mode whose slave is offered as
// "lp0" in a folder that ZANTREL_USB_PRINTER_DIR names while this lives. A
// thread reads the master side into `received()`.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

class PtyPrinter {
public:
    // `reading` false leaves the master unread, so big writes block.
    explicit PtyPrinter(bool reading = true);
    ~PtyPrinter();
    PtyPrinter(const PtyPrinter &) = delete;
    PtyPrinter &operator=(const PtyPrinter &) = delete;

    QString path() const;
    QString dir() const { return dir_.path(); }
    QString slaveName() const { return slaveName_; }
    // Waits until at least `count` bytes arrived (or the time-out); what came.
    QByteArray received(qsizetype count, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // The printer goes away: both sides close, writes in progress fail.
    void unplug();

private:
    QTemporaryDir dir_;
    QByteArray previousDir_;
    bool hadPreviousDir_ = false;
    QString slaveName_;
    int master_ = -1;
    int slave_ = -1;
    std::atomic<bool> stop_{false};
    std::thread reader_;
    std::mutex mutex_;
    QByteArray data_;
};
