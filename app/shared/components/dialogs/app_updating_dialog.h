#pragma once

#include <QDialog>
#include <QObject>
#include <QVariantMap>

class QLabel;
class QProgressBar;

// The updater's progress: one record per block received ("progress",
// "downloaded", "size"), then closed (or an error).
class UpdateProgressStream : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void add(double progress, qint64 downloaded, qint64 size) {
        if (!closed_) emit record(progress, downloaded, size);
    }
    void addError(const QString &message) {
        if (!closed_) emit error(message);
    }
    // Closing twice is harmless.
    void close() {
        if (closed_) return;
        closed_ = true;
        emit closed();
    }
    bool isClosed() const { return closed_; }

signals:
    void record(double progress, qint64 downloaded, qint64 size);
    void error(const QString &message);
    void closed();

private:
    bool closed_ = false;
};

// "Baixando atualizador" with a bar and the percentage. The user cannot close
// it; its owner closes it when the update ends, successful or not.
class AppUpdatingDialog : public QDialog {
    Q_OBJECT
public:
    explicit AppUpdatingDialog(UpdateProgressStream *stream, QWidget *parent = nullptr);
    // downloaded / size in whole percent, halves away from zero; 0 while size is 0.
    static int percent(qint64 downloaded, qint64 size);
    QString percentText() const;
    double progress() const { return progress_; }
    void reject() override {}
    // The owner's close.
    void finish() { done(Accepted); }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    double progress_ = 0;
    qint64 size_ = 0;
    qint64 downloaded_ = 0;
    QProgressBar *bar_;
    bool listening_ = true;
};
