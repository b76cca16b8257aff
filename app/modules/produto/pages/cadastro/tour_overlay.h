#pragma once

#include <QPointer>
#include <QWidget>

// A one-step guided tour: dims the window, rings the target and explains it
// below; a tap anywhere ends it (once).
class TourOverlay : public QWidget {
    Q_OBJECT
public:
    TourOverlay(QWidget *janela, QWidget *alvo, QString titulo, QString texto);
    void encerrar();
    bool encerradoJa() const { return encerrado_; }

signals:
    void encerrado();

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QRect alvoRect() const;
    QPointer<QWidget> alvo_;
    QString titulo_, texto_;
    bool encerrado_ = false;
};
