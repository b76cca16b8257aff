#pragma once

#include <QWidget>

// "Arquivo salvo com sucesso." at the bottom of the window, with "ABRIR", which
// opens the saved file with the system's default program. It goes away by
// itself after a few seconds.
class SnackBarOpenFile : public QWidget {
    Q_OBJECT
public:
    static SnackBarOpenFile *show(QWidget *ctx, const QString &path);
    QString path() const { return path_; }
    void open();
    static constexpr int displayMs = 4000;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    SnackBarOpenFile(const QString &path, QWidget *parent);
    QString path_;
};
