#pragma once

// A checkout scale stand-in: a pty pair whose far end answers each request
// byte (ENQ) with the next queued reply, and notes the line settings the
// reader put on the port at that moment. `enviarSozinha` makes it send frames
// by itself, as scales in continuous mode do.

#include <QByteArray>
#include <QString>

#include <termios.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class PtyBalanca {
public:
    PtyBalanca();
    ~PtyBalanca();
    PtyBalanca(const PtyBalanca &) = delete;
    PtyBalanca &operator=(const PtyBalanca &) = delete;

    QString porta() const { return slaveName_; }
    // Replies in order, one per request; when they run out, `ultima` repeats
    // (nothing when it is unset: the scale stays silent).
    void responder(std::vector<QByteArray> respostas, std::optional<QByteArray> ultima = std::nullopt);
    void enviarSozinha(QByteArray quadro);

    int pedidos() const { return pedidos_; }
    std::vector<std::chrono::steady_clock::time_point> horariosDosPedidos() const;
    std::optional<termios> linhaNoUltimoPedido() const;
    // Descriptors of this process, other than the fake's own, open on the port.
    int descritoresAbertosDeOutros() const;
    // True when nobody holds the port's lock.
    bool livre() const;

private:
    void loop();

    QString slaveName_;
    int master_ = -1;
    int slave_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<int> pedidos_{0};
    mutable std::mutex mutex_;
    std::deque<QByteArray> respostas_;
    std::optional<QByteArray> ultima_;
    QByteArray espontaneo_;
    std::vector<std::chrono::steady_clock::time_point> horarios_;
    std::optional<termios> linha_;
    std::thread thread_;
};
