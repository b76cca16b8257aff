#pragma once

// Scripts of clicks and keys for the program's own window.
#include "tests/support/espera.h"
#include "tests/support/janela.h"
#include "tests/support/passos_pendentes.h"

#include <QApplication>
#include <QListView>
#include <QScrollArea>
#include <QElapsedTimer>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>

// The first visible widget inside `raiz` of that name.
inline QWidget *visivel(QWidget *raiz, const QString &nome) {
    if (!raiz) return nullptr;
    for (auto *w : raiz->findChildren<QWidget *>(nome))
        if (w->isVisible() && w->isEnabled()) return w;
    return nullptr;
}

// The rows of the first visible list of `pagina` that read `texto`, under the
// pointer once nothing covers it.
inline QListView *listaCom(QWidget *pagina, const QString &texto, QModelIndex *linha) {
    if (!pagina) return nullptr;
    for (auto *v : pagina->findChildren<QListView *>()) {
        if (!v->isVisible() || !v->model()) continue;
        for (int r = 0; r < v->model()->rowCount(); ++r) {
            const QModelIndex i = v->model()->index(r, 0);
            if (i.data(Qt::DisplayRole).toString() != texto) continue;
            const QRect area = v->visualRect(i);
            if (!area.isValid() || !pela_janela::alcancavel(v->viewport(), area.center())) continue;
            if (linha) *linha = i;
            return v;
        }
    }
    return nullptr;
}

// `w` scrolled into sight in every scroll area that holds it (a row of
// chips scrolls inside the form's), when reachable then.
inline QWidget *aVista(QWidget *w) {
    if (!w || !w->isVisible()) return nullptr;
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(p); area && area->widget() && area->widget()->isAncestorOf(w))
            area->ensureWidgetVisible(w, 20, 60);
    return pela_janela::alcancavel(w, w->rect().center()) ? w : nullptr;
}

// A script of steps run from the event loop, each once what it waits for is
// there: a click that opens a page and waits inside for it to close does not
// hold up the steps after it. A step that waits in vain ends the script, once
// `arrumar` (called until it answers true) has closed what the script left
// open, so that whatever waits inside for it returns.
class Roteiro {
public:
    using Achar = std::function<QWidget *()>;
    using Agir = std::function<void(QWidget *)>;
    explicit Roteiro(std::function<bool()> arrumar) : arrumar_(std::move(arrumar)) {}
    void passo(QString nome, Achar achar, Agir agir) { passos_.push_back({std::move(nome), std::move(achar), std::move(agir)}); }
    // While it runs, a dialog open under its steps waits for them, not in vain.
    void iniciar() {
        esperando_ = std::make_unique<passos_pendentes::Passo>();
        proximo();
    }
    bool terminou() const { return terminou_; }
    const QString &falha() const { return falha_; }

private:
    struct Passo {
        QString nome;
        Achar achar;
        Agir agir;
    };
    void proximo() {
        if (passos_.empty()) {
            acabar();
            return;
        }
        auto p = std::make_shared<Passo>(std::move(passos_.front()));
        passos_.pop_front();
        auto *timer = new QTimer;
        timer->setInterval(20);
        auto relogio = std::make_shared<QElapsedTimer>();
        relogio->start();
        QObject::connect(timer, &QTimer::timeout, [this, timer, p, relogio] {
            QWidget *w = p->achar();
            if (!w && relogio->elapsed() < espera(15000)) return;
            timer->stop();
            timer->deleteLater();
            if (!w) {
                falha_ = p->nome;
                if (QWidget *m = QApplication::activeModalWidget()) {
                    QStringList textos;
                    for (auto *l : m->findChildren<QLabel *>())
                        if (l->isVisible() && !l->text().isEmpty()) textos << l->text();
                    falha_ += QStringLiteral(", under a dialog: ") + textos.join(QStringLiteral(" | "));
                }
                passos_.clear();
                arrumarEAcabar();
                return;
            }
            proximo();  // armed first: the action may wait inside until its page closes
            p->agir(w);
        });
        timer->start();
    }
    void arrumarEAcabar() {
        auto *timer = new QTimer;
        timer->setInterval(100);
        QObject::connect(timer, &QTimer::timeout, [this, timer] {
            if (!arrumar_()) return;
            timer->stop();
            timer->deleteLater();
            acabar();
        });
        timer->start();
    }
    void acabar() {
        terminou_ = true;
        esperando_.reset();
    }
    std::function<bool()> arrumar_;
    std::unique_ptr<passos_pendentes::Passo> esperando_;
    std::deque<Passo> passos_;
    bool terminou_ = false;
    QString falha_;
};
