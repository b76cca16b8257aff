#pragma once

#include <QString>

#include <exception>
#include <string>

// Base of every error the application raises on purpose: it carries the
// Portuguese text shown to the user. Subclasses exist where callers branch.
class AppException : public std::exception {
public:
    explicit AppException(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}
    const char *what() const noexcept override { return utf8_.c_str(); }
    virtual QString toString() const { return message_; }
    const QString &message() const { return message_; }

private:
    QString message_;
    std::string utf8_;
};

// Text of any caught exception, for dialogs and logs.
QString exceptionText(const std::exception &e);
QString currentExceptionText(std::exception_ptr p);
