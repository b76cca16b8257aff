#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

// One number on the numbering grid: a rounded frame in the kind's colour
// with a corner mark; filled when selected.
class CardConfigMesaComanda : public QWidget {
    Q_OBJECT
public:
    CardConfigMesaComanda(QString texto, QColor cor, bool selecionado = false, std::function<void()> onTap = {},
                          int largura = 80, int decoracao = 24, QWidget *parent = nullptr);
    QString texto() const { return texto_; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QString texto_;
    QColor cor_;
    bool selecionado_;
    std::function<void()> onTap_;
    int decoracao_;
};

// Tables in green and tabs in blue, one card per number, in rows that fill the width.
class GridConfigMesasComandas : public QWidget {
    Q_OBJECT
public:
    static QColor corMesa() { return QColor::fromRgba(0xFF1BA42B); }
    static QColor corComanda() { return QColor::fromRgba(0xFF0085FF); }
    GridConfigMesasComandas(const QList<int> &mesas, const QList<int> &comandas, QWidget *parent = nullptr);
    QList<CardConfigMesaComanda *> cards() const { return cards_; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void dispor();
    QList<CardConfigMesaComanda *> cards_;
    int colunas_ = 0;
};
