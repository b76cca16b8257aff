#pragma once

// A script of steps run from the event loop, also inside the modal loops of
// the dialogs it opens: each step waits until it can act, acts without
// blocking (a click that opens a dialog is sent from a later turn of the
// loop) and hands over to the next.
#include "tests/support/janela.h"
#include "tests/support/window_input.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

class RoteiroDialogos {
public:
    RoteiroDialogos() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { rodar(); });
    }

    // The visible top-level window of that class or object name.
    static QWidget *janela(const char *nome) { return pela_janela::aberta(nome); }
    // The visible widget of that object name inside that window.
    static QWidget *em(const char *janelaNome, const QString &nome) {
        QWidget *j = janela(janelaNome);
        if (!j) return nullptr;
        for (QWidget *w : j->findChildren<QWidget *>(nome))
            if (w->isVisible()) return w;
        return nullptr;
    }
    // Every label text shown in the window, in order.
    static QStringList textos(QWidget *j) {
        QStringList out;
        for (QLabel *l : j->findChildren<QLabel *>())
            if (l->isVisible() && !l->text().isEmpty()) out << l->text();
        return out;
    }

    // A step that answers true once done.
    void passo(QString nome, std::function<bool()> f) { passos_.push_back({std::move(nome), std::move(f)}); }
    // Clicks what `achar` finds once the pointer would reach it; `antes` sees it first.
    void clicar(QString nome, std::function<QWidget *()> achar, std::function<void(QWidget *)> antes = {}) {
        passo(std::move(nome), [achar, antes, clicando = clicando_] {
            QWidget *w = achar();
            if (!w || !w->isEnabled() || !pela_janela::alcancavel(w, w->rect().center())) return false;
            // A dialog still over it would take the click away.
            if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != w->window()) return false;
            if (antes) antes(w);
            window_input::clickLater(w, clicando);
            return true;
        });
    }
    void clicar(QString nome, const char *janelaNome, const QString &botao, std::function<void(QWidget *)> antes = {}) {
        clicar(std::move(nome), [janelaNome, botao] { return em(janelaNome, botao); }, std::move(antes));
    }

    void iniciar() { timer_.start(); }
    bool terminou() const { return passos_.empty(); }
    // The step that gave up waiting, if any, and the texts then shown.
    QString expirado() const { return expirado_; }

private:
    void rodar() {
        if (passos_.empty()) {
            timer_.stop();
            return;
        }
        if (*clicando_) return;  // the step before has still to act
        if (!esperando_) {
            esperando_ = true;
            relogio_.start();
        }
        if (passos_.front().second()) {
            passos_.pop_front();
            esperando_ = false;
        } else if (relogio_.elapsed() > 15000) {
            // With what was on screen, to tell why.
            expirado_ = passos_.front().first;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible()) expirado_ += QStringLiteral(" [") + textos(w).join(QLatin1Char('|')) + QLatin1Char(']');
            passos_.clear();
            timer_.stop();
            // Whatever is still open goes, so that the test ends.
            QTimer::singleShot(0, [] {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible()) d->done(0);
            });
        }
    }

    QTimer timer_;
    std::shared_ptr<bool> clicando_ = std::make_shared<bool>(false);
    std::deque<std::pair<QString, std::function<bool()>>> passos_;
    QElapsedTimer relogio_;
    bool esperando_ = false;
    QString expirado_;
};
