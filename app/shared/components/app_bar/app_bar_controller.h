#pragma once

#include <QObject>
#include <QString>

#include <optional>

// The search channel of a title bar: a present text means the search field is
// open and holds it, an absent text that it is closed. lastValue is the start
// for anyone who listens later.
class AppBarController : public QObject {
    Q_OBJECT
public:
    explicit AppBarController(QObject *parent = nullptr) : QObject(parent) {}
    explicit AppBarController(std::optional<QString> initial, QObject *parent = nullptr)
        : QObject(parent), lastValue_(std::move(initial)) {}

    void send(const std::optional<QString> &value) {
        if (disposed_) return;
        lastValue_ = value;
        emit valueSent(value.has_value(), value.value_or(QString()));
    }
    const std::optional<QString> &lastValue() const { return lastValue_; }
    void dispose() { disposed_ = true; }
    bool isDisposed() const { return disposed_; }

signals:
    void valueSent(bool open, const QString &text);

private:
    std::optional<QString> lastValue_;
    bool disposed_ = false;
};
