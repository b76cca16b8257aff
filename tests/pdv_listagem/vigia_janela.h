#pragma once

// What reaches the window of a list page: the rows put into it (the sale
// cards, by default), each by the text of one of its labels (the number), and
// the paints of its loading overlay while a query runs.
#include "tests/support/barra_de_rolagem.h"

#include <QApplication>
#include <QChildEvent>
#include <QEvent>
#include <QLabel>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>

class VigiaDaJanela : public QObject {
public:
    // `consultando`: whether the query is running now.
    explicit VigiaDaJanela(std::function<bool()> consultando, QString linha = QStringLiteral("Cartao Venda"),
                           QString rotulo = QStringLiteral("numero"), QString carregando = QStringLiteral("Carregando"))
        : consultando_(std::move(consultando)), linha_(std::move(linha)), rotulo_(std::move(rotulo)),
          carregando_(std::move(carregando)) {
        qApp->installEventFilter(this);
    }
    ~VigiaDaJanela() override { qApp->removeEventFilter(this); }
    QStringList cartoes;
    int pinturasDuranteConsulta = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::ChildAdded) {
            QObject *filho = static_cast<QChildEvent *>(e)->child();
            // A row moved into a hidden holder on its way out is no new row.
            auto *pai = qobject_cast<QWidget *>(o);
            const bool saindo = pai && pai->testAttribute(Qt::WA_WState_ExplicitShowHide) && pai->isHidden();
            if (!saindo && filho->isWidgetType() && filho->objectName() == linha_)
                if (auto *n = filho->findChild<QLabel *>(rotulo_)) cartoes << n->text();
        } else if (e->type() == QEvent::Paint && o->objectName() == carregando_ && consultando_()) {
            ++pinturasDuranteConsulta;
        }
        return false;
    }

private:
    std::function<bool()> consultando_;
    QString linha_, rotulo_, carregando_;
};

// The card (or a piece of it) under that point of the widget.
inline QWidget *cartaoEm(QWidget *w, QPoint ponto) {
    for (QWidget *x = w->window()->childAt(w->mapTo(w->window(), ponto)); x; x = x->parentWidget())
        if (x->objectName() == QLatin1String("Cartao Venda")) return x;
    return nullptr;
}

// The number ("Nº 001.60") of the card.
inline QString numeroDoCartao(QWidget *cartao) {
    auto *n = cartao ? cartao->findChild<QLabel *>(QStringLiteral("numero")) : nullptr;
    return n ? n->text() : QString();
}

// Drags the scroll bar's slider to the bottom end with the pointer, through
// the window (the moves go to the bar that took the press).
inline void arrastarAteOFim(QScrollBar *barra) {
    const QRect cursor = cursorDaBarra(barra);
    QWidget *topo = barra->window();
    QWindow *janela = topo->windowHandle();
    const QPoint de = cursor.center();
    QTest::mousePress(janela, Qt::LeftButton, {}, barra->mapTo(topo, de));
    for (int y = de.y(); y < barra->height(); y += 20) QTest::mouseMove(janela, barra->mapTo(topo, QPoint(de.x(), y)));
    const QPoint ate = barra->mapTo(topo, QPoint(de.x(), barra->height() - 1));
    QTest::mouseMove(janela, ate);
    QTest::mouseRelease(janela, Qt::LeftButton, {}, ate);
    QApplication::processEvents();
}
