#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace runner {

// One running program per user. The first start holds a lock file for its
// whole life and listens on a local socket; a later start finds the lock
// taken, sends "raise" on the socket (the first one brings its window
// forward) and gives up.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // "zantrel-<uid>", or ZANTREL_INSTANCE_NAME when set (tests).
    static QString defaultName();

    explicit SingleInstance(QString name = defaultName(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this process is now the running instance; false after asking
    // the running one to come forward.
    bool tryBecomePrimary();

signals:
    void raiseRequested();

private:
    void readRequest();

    QString name_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer *server_ = nullptr;
};

}  // namespace runner
