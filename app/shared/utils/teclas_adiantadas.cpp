#include "app/shared/utils/teclas_adiantadas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace teclas_adiantadas {

namespace {

class Fila : public QObject {
public:
    static Fila *instancia() {
        static QPointer<Fila> fila;
        if (!fila && qobject_cast<QApplication *>(QCoreApplication::instance())) fila = new Fila(qApp);
        return fila;
    }

    void registrar(QWidget *alvo, std::function<bool()> ocupado) {
        esperas_.push_back({alvo, std::move(ocupado)});
        connect(alvo, &QObject::destroyed, this, [this] {
            std::erase_if(esperas_, [](const Espera &e) { return e.alvo.isNull(); });
            agendar();
        });
    }

    void agendar() {
        if (!fila_.empty() && !vez_.isActive()) vez_.start(0);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        const QEvent::Type t = e->type();
        if (t != QEvent::KeyPress && t != QEvent::KeyRelease && t != QEvent::ShortcutOverride) return false;
        // The keyboard's way in is the window; the same key then goes down to
        // its widgets, and what this delivers itself goes through.
        if (!o->isWindowType() || e == entregando_) return false;
        const bool ocupadaAgora = ocupada(frente());
        if (fila_.empty() && !ocupadaAgora) return false;
        if (t == QEvent::ShortcutOverride) {
            // Taken by the front: no shortcut acts ahead of the keys that wait.
            e->accept();
            return true;
        }
        // A back request made while the front is busy is refused, as that
        // screen refuses it (a page saving, a progress dialog); it is not
        // carried to the screen that comes next.
        if (ocupadaAgora && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) return true;
        fila_.push_back({std::unique_ptr<QKeyEvent>(static_cast<QKeyEvent *>(e->clone())), janelaDe(static_cast<QWindow *>(o))});
        agendar();
        return true;
    }

private:
    struct Espera {
        QPointer<QWidget> alvo;
        std::function<bool()> ocupado;
    };
    struct Tecla {
        std::unique_ptr<QKeyEvent> evento;
        QPointer<QWidget> janela;  // the window it was typed into
    };

    explicit Fila(QObject *parent) : QObject(parent) {
        qApp->installEventFilter(this);
        vez_.setSingleShot(true);
        connect(&vez_, &QTimer::timeout, this, [this] { entregar(); });
        // Looked at again as the keyboard moves (a dialog closed, a page on
        // top), and now and then while keys wait, whatever else changed.
        connect(qApp, &QApplication::focusChanged, this, [this] { agendar(); });
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { agendar(); });
        espera_.setInterval(50);
        connect(&espera_, &QTimer::timeout, this, [this] {
            if (fila_.empty()) espera_.stop();
            else agendar();
        });
    }

    // Where a key would go now.
    static QWidget *frente() {
        if (QWidget *p = QApplication::activePopupWidget()) return p->focusWidget() ? p->focusWidget() : p;
        if (QWidget *f = QApplication::focusWidget()) return f;
        return QApplication::activeWindow();
    }

    static QWidget *janelaDe(const QWindow *w) {
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t->windowHandle() == w) return t;
        return nullptr;
    }

    // With nobody holding the keyboard (between one window and the next), a
    // key goes to the window it was typed into or, once that one has gone,
    // to the one beneath it; none left: nobody is there to take it.
    static QWidget *semTeclado(QWidget *janela) {
        for (QWidget *w = janela; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
            if (w->isVisible()) return w->focusWidget() ? w->focusWidget() : w;
        return nullptr;
    }

    bool ocupada(const QWidget *f) const {
        if (!f) return false;
        for (const Espera &e : esperas_)
            if (e.alvo && (e.alvo == f || e.alvo->isAncestorOf(f)) && e.ocupado()) return true;
        return false;
    }

    // Whether the front takes keys now: someone has the keyboard, in the
    // window a modal dialog leaves to keys, and is not busy.
    bool aceita(QWidget *f) const {
        if (!f || !f->window()->windowHandle()) return false;
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && !QApplication::activePopupWidget() && f->window() != modal) return false;
        return !ocupada(f);
    }

    void entregar() {
        while (!fila_.empty()) {
            QWidget *f = frente();
            if (!f) f = semTeclado(fila_.front().janela);
            if (!f) {
                fila_.pop_front();
                continue;
            }
            if (!aceita(f)) {
                if (!espera_.isActive()) espera_.start();
                return;
            }
            std::unique_ptr<QKeyEvent> tecla = std::move(fila_.front().evento);
            fila_.pop_front();
            // As the platform hands a key over: taken unless a widget ignores it.
            tecla->setAccepted(true);
            // Its handler may wait in a loop, where the next keys go on from
            // here to whatever it opened.
            QEvent *antes = std::exchange(entregando_, tecla.get());
            QCoreApplication::sendEvent(f->window()->windowHandle(), tecla.get());
            entregando_ = antes;
        }
        espera_.stop();
    }

    std::deque<Tecla> fila_;
    std::vector<Espera> esperas_;
    QEvent *entregando_ = nullptr;
    QTimer vez_;
    QTimer espera_;
};

}  // namespace

void esperarEnquanto(QWidget *alvo, std::function<bool()> ocupado) {
    if (Fila *f = Fila::instancia(); f && alvo) f->registrar(alvo, std::move(ocupado));
}

void rever() {
    if (Fila *f = Fila::instancia()) f->agendar();
}

}  // namespace teclas_adiantadas
