#include "app/shared/utils/teclas_adiantadas.h"

#include "app/shared/utils/politica_entradas.h"
#include "app/shared/utils/shared_utils.h"
#include "platform/modular/navigator.h"
#include "platform/os/desktop.h"
#include "platform/os/entrada_nativa.h"
#include "platform/os/entradas_x11.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QPointer>
#include <QScopedValueRollback>
#include <QSet>
#include <QStackedWidget>
#include <QStyleHints>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace teclas_adiantadas {

namespace {

namespace pe = politica_entradas;

// Past this many waiting presses (keys, buttons, wheel steps) the next are
// refused (a long run of sales typed ahead holds fewer).
constexpr int kLimite = politica_entradas::Politica::kLimite;
// Rounds of the event loop a key's handler gets for the work it posted
// (a page shown, a list refreshed) before the next key goes.
constexpr int kRodadas = 3;
// How many events read may be on their way at once: the presses and releases
// of as many keys as may wait, and some clicks.
constexpr size_t kLidasACaminho = 2 * kLimite + 16;
// How long a key waits for a click read before it that has not come.
constexpr qint64 kCliqueRetido = 250;
// How soon a click known to come by no copy, held behind one still to come, is looked at again.
constexpr int kSemCopiaDeNovo = 20;
constexpr char kNaoPedida[] = "teclasNaoPedida";
constexpr char kPosta[] = "teclasPaginaPosta";
// When a window or a page of a stack last came on screen, on this process's clock.
constexpr char kMostradaEm[] = "teclasMostradaEm";
constexpr char kExposta[] = "teclasExposta";

// For each scope of windows no key asks for, the keys at work when it began:
// what a key typed into one of its windows opens is that key's.
std::vector<size_t> g_semPedido;
// Scopes where what is shown is the work at work's own (DoTrabalho): the
// loop each began in (a timer run in a dialog's loop within it is not).
std::vector<int> g_doTrabalho;

std::function<void()> &som() {
    static std::function<void()> s;
    return s;
}

qint64 agora() {
    static const QElapsedTimer relogio = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return relogio.elapsed();
}

using TeclasSemJanela = os::EntradaNativa;

class Fila : public QObject {
public:
    static Fila *instancia() {
        static QPointer<Fila> fila;
        if (!fila && qobject_cast<QApplication *>(QCoreApplication::instance())) fila = new Fila(qApp);
        return fila;
    }

    void registrar(QWidget *alvo, std::function<bool(const QKeyEvent &)> ocupado, bool abrindo = false) {
        esperas_.push_back({alvo, std::move(ocupado), abrindo, alvo->metaObject()});
        connect(alvo, &QObject::destroyed, this, [this] {
            std::erase_if(esperas_, [](const Espera &e) { return e.alvo.isNull(); });
            agendar();
        });
    }

    size_t emCurso() const { return emCurso_.size(); }
    size_t aguardando() const { return politica_.fila().size(); }

    // Work in progress on `alvo`'s window, counted by the policy (row 11),
    // until `acabou`; `alvo` gone, its work goes with it.
    void comecou(const void *obra, QWidget *alvo, politica_entradas::Obra tipo) {
        politica_.comecou(alvo, tipo, obra);
        if (vigiados_.contains(alvo)) return;
        vigiados_.insert(alvo);
        connect(alvo, &QObject::destroyed, this, [this, alvo] {
            vigiados_.remove(alvo);
            politica_.esquecer(alvo);
            agendar();
        });
    }
    void acabou(const void *obra) {
        politica_.acabou(obra);
        agendar();
        if (!espera_.isActive()) espera_.start();
    }
    // The work counted on `janela`: all of it, or only what is no page opening.
    int obras(const QWidget *janela, bool abertura = true) const {
        return abertura ? politica_.obras(janela) : politica_.obras(janela, politica_entradas::Obra::trabalho);
    }
    bool abrindo(const QWidget *janela) const { return politica_.abrindo(janela); }

    bool ociosa() const { return vazia() && emCurso_.empty() && !emObra() && !copiaAChegar(); }
    bool emObra() const {
        if (politica_.emObra()) return true;
        // A page beneath a modal window is not what the next input acts on
        // (the page whose opening waits on the dialog it put up).
        return std::any_of(esperas_.begin(), esperas_.end(), [](const Espera &e) {
            return e.viva() && e.alvo->isVisible() && !(e.alvo->window()->windowHandle() && bloqueada(e.alvo->window()->windowHandle())) &&
                   e.ocupado(nenhuma());
        });
    }
    // What stands in front, where the next input goes, is up and ready: no
    // work counted on it, nothing it waits for (keys may wait behind it, and
    // a handler may wait on it in a loop of its own).
    bool assentada() const {
        const QWidget *f = paraOVoltar();
        return !f || !ocupada(f, nenhuma());
    }

    void agendar() {
        if (!vazia() && !vez_.isActive()) vez_.start(0);
    }

    // `w`, up, is none a typed key asked for from now on: the keys typed
    // before are not for it.
    void cortar(QWidget *w) {
        naoPedidas_.erase(std::remove_if(naoPedidas_.begin(), naoPedidas_.end(), [](const QPointer<QWidget> &j) { return !j || !j->isVisible(); }),
                          naoPedidas_.end());
        naoPedidas_.emplace_back(w);
        // Up is on screen: shown, a window is up only once the window
        // manager has mapped it, and what is made until then is not for it.
        if (!w->windowHandle() || !w->windowHandle()->isExposed()) aCortar_ = w;
        cortarAgora();
    }
    void cortarAgora() {
        // Its cut, on the clock the inputs carry (row 9): what waits here was
        // read before now, so made before it.
        for (const pe::Decidida &d : politica_.mostrada(nullptr, relogio_.agoraNoRelogio(os::horaDoServidor), false)) cumprir(d);
    }

    // What stands in `parte` changed by itself: on its page, until the frame
    // after the layouts it set off is drawn, a press made so far was made on
    // what stood there before; once drawn, as it was drawn (row 2).
    void mudouSozinha(QWidget *parte) {
        QWidget *p = parte;
        while (p && !(p->parentWidget() && modular::Navigator::isPageHost(p->parentWidget()))) p = p->parentWidget();
        if (!p || !parte->isVisible()) return;
        // A button held on it: its release goes where it was pressed.
        if (receptor_ && QGuiApplication::mouseButtons() != Qt::NoButton && (receptor_ == p || p->isAncestorOf(receptor_))) movidoSobPrensa_ = receptor_;
        porDesenhar_.push_back({p, parte, false, false});
        QMetaObject::invokeMethod(this, [this, parte = QPointer<QWidget>(parte)] {
            for (PorDesenhar &d : porDesenhar_)
                if (d.parte == parte) d.armado = true;
        }, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        const QEvent::Type t = e->type();
        if (t == QEvent::Paint && !porDesenhar_.empty() && o->isWidgetType()) desenhada(static_cast<QWidget *>(o));
        // The platform hands its input on in the order read: what was read
        // before an event it hands on now, and has not come, was dropped
        // (its shortcut check comes as it is read, not in that order).
        if (e->spontaneous() && e != entregando_ && o->isWindowType() &&
            (t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
             t == QEvent::MouseMove || t == QEvent::Wheel))
            lidas_.passou(quint32(static_cast<const QInputEvent *>(e)->timestamp()));
        if (t == QEvent::Show) {
            if (o->isWidgetType()) mostrada(static_cast<QWidget *>(o));
            return false;
        }
        if (t == QEvent::Hide) {
            if (o->isWidgetType() && static_cast<QWidget *>(o)->isWindow()) escondida(static_cast<QWidget *>(o));
            return false;
        }
        // A modal window comes up over `o` while events read for it are still
        // on their way through the platform, which will drop them there.
        if (t == QEvent::WindowBlocked) {
            if (o->isWindowType()) refazer(static_cast<QWindow *>(o));
            return false;
        }
        // A shortcut took the key on its way: it comes no further.
        if (t == QEvent::Shortcut) {
            lidas_.atalho();
            return false;
        }
        if (t == QEvent::WindowUnblocked) {
            if (o->isWindowType()) devolverTeclado(static_cast<QWindow *>(o));
            return false;
        }
        // A modal window up on screen: the keyboard, if it stayed on a window
        // it blocks, is asked for it once more.
        if (t == QEvent::Expose) {
            // A window is on screen once it is exposed, some time after it was shown.
            if (auto *w = o->isWindowType() ? static_cast<QWindow *>(o) : nullptr; w && w->isExposed())
                if (QWidget *j = janelaDe(w); j && !j->property(kExposta).toBool()) {
                    j->setProperty(kMostradaEm, agora());
                    j->setProperty(kExposta, true);
                    if (aCortar_ == j) {
                        aCortar_ = nullptr;
                        cortarAgora();
                    }
                }
            if (o->isWindowType() && o == QGuiApplication::modalWindow()) tecladoAoModal();
            return false;
        }
        // A turn of the wheel made while keys or clicks wait, or over a page
        // still busy for them (the search of the letters typed), comes after
        // them, as it would made slowly: it scrolls what they leave there.
        if (t == QEvent::Wheel && o->isWindowType() && e != entregando_ && e->spontaneous()) {
            const auto *w = static_cast<const QWheelEvent *>(e);
            auto *janela = static_cast<QWindow *>(o);
            const bool agoraNao = abrindoSob(janela, w->position()) || sobATecla(janela);
            return reterRoda(Roda{w->position(), w->globalPosition(), w->pixelDelta(), w->angleDelta(), w->buttons(), w->modifiers(), w->phase(),
                                  w->inverted(), w->source(), w->pointingDevice(), w->timestamp()},
                             janela, agoraNao ? pe::Lado::agoraNao : pe::Lado::pronto) != pe::Vez::entregar;
        }
        if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick) {
            // The widget that takes a press is the last it is passed up to.
            if (t == QEvent::MouseButtonPress && o->isWidgetType()) {
                receptor_ = static_cast<QWidget *>(o);
                prensaLocal_ = static_cast<const QMouseEvent *>(e)->position();
                prensaNaJanela_ = receptor_->mapTo(receptor_->window(), QPoint(0, 0));
            }
            // A click made while keys wait comes after them, as it would
            // once they had acted.
            if (!o->isWindowType() || e == entregando_ || !e->spontaneous()) return false;
            auto *janela = static_cast<QWindow *>(o);
            const auto *m = static_cast<const QMouseEvent *>(e);
            if (t == QEvent::MouseButtonRelease && soltarNoPrensado(janela, *m)) return true;
            Clique este{t, m->position(), m->scenePosition(), m->globalPosition(), m->button(), m->buttons(), m->modifiers(),
                        m->pointingDevice(), m->timestamp()};
            este.doServidor = copias_.doServidor(quint32(m->timestamp()), botaoX(m->button()), t != QEvent::MouseButtonRelease);
            // The second click of a double click is the same action pressed
            // twice: the repeated-press guard takes it as it comes.
            const Lida lidaDoClique{true, botaoX(m->button()), quint32(m->timestamp()), t != QEvent::MouseButtonRelease};
            // Whether it is a later press of its click, as it was read.
            const Tecla *lida = t == QEvent::MouseButtonPress ? lidas_.feitaDe(lidaDoClique) : nullptr;
            const bool posterior = t == QEvent::MouseButtonDblClick || (lida && lida->clique && lida->clique->posterior);
            std::vector<std::pair<Lida, Tecla>> semCopiaLidas;
            if (lidas_.chegou(lidaDoClique, &semCopiaLidas)) return true;
            // Read before it, known to come by no copy of the platform's: they go first.
            for (auto &[l, f] : semCopiaLidas) guardar(std::move(f), pe::Lado::agoraNao, antesDasTeclas(l));
            // A press acts on what stood under it when its click began: on a
            // page or window shown since (the one the first press of a double
            // click opened) it does nothing, and its release goes with it.
            if (t == QEvent::MouseButtonRelease && descartados_.remove(botaoX(m->button()))) return true;
            if (este.doServidor && t != QEvent::MouseButtonRelease) {
                este.inicio = inicioDe(m->timestamp());
                este.posterior = posterior || este.inicio != ulong(m->timestamp());
                Tecla sobre;
                sobre.clique = este;
                sobre.onde = janela;
                sobre.dobrado = t == QEvent::MouseButtonDblClick;
                const pe::Tempo sob = mostradoSob(janela, m->position(), este, true);
                if (politica_.sobONovo(entradaDe(sobre), sob)) {
                    // Made on what came on screen after it: refused, or
                    // dropped when its click's first press brought that up.
                    guardar(std::move(sobre), pe::Lado::pronto, 0, sob);
                    // Its release goes with it. The double click the platform
                    // reads off a press leaves that release to the press: one
                    // the queue kept has its release kept too, and marked
                    // here it would take the next click's instead.
                    if (t == QEvent::MouseButtonPress) descartados_.insert(botaoX(m->button()));
                    return true;
                }
            }
            if (t != QEvent::MouseButtonRelease) prensa(o, m->timestamp(), m->position(), t == QEvent::MouseButtonDblClick);
            // A press on a page still opening (its records read, a search
            // applied) waits for what it opens to, as a key typed there does:
            // the click is for the rows and buttons then shown. Keys read
            // after it that wait for it, it goes ahead of.
            const bool agoraNao = (este.doServidor && sobATecla(janela)) || (t == QEvent::MouseButtonPress && !dobrado_ && abrindoSob(janela, m->position()));
            const bool aFrente = !agoraNao && esperamPor(lidaDoClique);
            // Past the bound a press is refused, and the double click the
            // platform reads off it with it.
            if (t == QEvent::MouseButtonDblClick && !vazia() && !aFrente && descartados_.contains(botaoX(m->button()))) return true;
            Tecla clique;
            clique.clique = este;
            clique.onde = janela;
            clique.dobrado = dobrado_;
            const pe::Vez v = guardar(std::move(clique), agoraNao ? pe::Lado::agoraNao : pe::Lado::pronto, aFrente ? politica_.fila().front().id : 0);
            if (v != pe::Vez::entregar) {
                // Refused or dropped, its release goes with it.
                if (v != pe::Vez::esperar && t != QEvent::MouseButtonRelease) descartados_.insert(botaoX(m->button()));
                return true;
            }
            {
                // What the key before posted is done first (the form it adds,
                // the value it sets), as it would have been by then; the click
                // is then followed as a key is, as the platform hands it on:
                // what it opens (FINALIZAR's steps, a menu entry's dialog) is
                // its own and takes the keys typed after it.
                assentar(!vazia());
                if (t == QEvent::MouseButtonPress) {
                    prensaEntregue_ = este;
                    if (este.doServidor && !este.posterior) primeiraEntregue(este.inicio);
                }
                // With the repeated-press guard closed (an action just
                // taken) it is handed on here, to see whether the guard
                // ignores what it sets off: unless it is the press that
                // closed the guard made again, the click is then made once
                // more as the guard opens, as it acts made slowly. Clicks that
                // act on nothing the guard holds act at once.
                const bool guarda = performActionPending();
                // The X server's click is handed on here too, so that its
                // handler is known to be at work until it returns (it may
                // wait on the dialog it opened, whose answer it then applies):
                // keys typed behind it wait for that. The program's own
                // clicks, made within its steps, are not waited on.
                if (!este.doServidor && !guarda) {
                    seguir();
                    return false;
                }
                e->setAccepted(true);
                QEvent *antes = std::exchange(entregando_, e);
                const size_t i = seguir(este.doServidor);
                const bool ignorada = ignoradaAoEntregar(janela, e);
                entregando_ = antes;
                if (este.doServidor) {
                    if (i < emCurso_.size()) emCurso_[i].naMao = false;
                    rodada();
                }
                if (guarda && ignorada && !mesmaPrensa()) deNovo(janela, t);
                return true;
            }
        }
        if (t != QEvent::KeyPress && t != QEvent::KeyRelease && t != QEvent::ShortcutOverride) return false;
        // The keyboard's way in is the window; the same key then goes down to
        // its widgets, and what this delivers itself goes through.
        if (!o->isWindowType() || e == entregando_) return false;
        auto *k = static_cast<QKeyEvent *>(e);
        // A key left to the platform that it hands on after all (row 8e).
        if (k->nativeScanCode() != 0) politica_.veio(ilegivel(k->nativeScanCode(), quint32(k->timestamp())));
        if (t != QEvent::ShortcutOverride && k->nativeScanCode() != 0 && k->spontaneous())
            teclado_.visto(k->nativeScanCode(), k->nativeModifiers(), {k->key(), k->modifiers(), k->nativeVirtualKey(), k->text()});
        // A modifier alone acts on nothing: the keys it changes carry it. It
        // goes as it comes, and neither waits nor holds a key behind it (the
        // Alt of the window manager's Alt+F4 over a progress).
        if (os::teclaModificadora(k->key())) return false;
        // A press read late as a repeat, or a repeat the platform did not
        // flag: it goes on as what the X server sent tells it is.
        if (prensadas_.propria(o, k)) return true;
        // The window manager's close key is its own: it closes the window
        // by its request, which each window answers (a progress refuses it).
        // The key itself, when it reaches the program anyway, is the
        // policy's (row 5b), judged on the front.
        if (const os::TeclaDeFechar::Leitura l = fechar_.ler(*k); l != os::TeclaDeFechar::Leitura::outra) {
            e->accept();
            if (l == os::TeclaDeFechar::Leitura::tomada) return true;
            QWidget *f = paraOVoltar();
            fecharNa(f ? f->window() : nullptr, true, bloqueada(static_cast<QWindow *>(o)) || (f && ocupada(f, esc(), false)));
            return true;
        }
        const Lida estaLida{false, k->nativeScanCode(), quint32(k->timestamp()), t != QEvent::KeyRelease};
        const std::vector<Lida> trasDeCliques = k->nativeScanCode() == 0 ? std::vector<Lida>{} : lidas_.cliquesAntes(estaLida);
        if (t == QEvent::ShortcutOverride ? lidas_.vindo(Lida{false, k->nativeScanCode(), quint32(k->timestamp()), true})
                                          : lidas_.chegou(Lida{false, k->nativeScanCode(), quint32(k->timestamp()), t == QEvent::KeyPress})) {
            e->accept();
            return true;
        }
        if (t == QEvent::KeyPress) anotarPrensa(*k);
        // A back request typed while a busy window was up: the policy's (row 5c).
        if (emJanelaOcupada(*k)) {
            e->accept();
            if (t == QEvent::KeyPress) recusar();
            return true;
        }
        // Typed before a window no key asked for appeared: not for it, as
        // the policy reads its time; its release goes as its press went.
        if (antesDoCorte(*k)) {
            e->accept();
            if (t == QEvent::ShortcutOverride) return true;
            auto *janela = static_cast<QWindow *>(o);
            if (guardar(teclaDe(*k, janela), pe::Lado::pronto) == pe::Vez::entregar) entregar(janela, k);
            return true;
        }
        auto *janela = static_cast<QWindow *>(o);
        if (t == QEvent::ShortcutOverride && bloqueada(janela)) {
            // A dialog has just opened and the keyboard is not yet in it: the
            // platform would drop the key typed to the window beneath. It
            // waits here for the dialog instead, press and release, unless
            // the policy refuses it (row 7c).
            if (!tapada(k->isAutoRepeat())) {
                auto prensa = std::make_unique<QKeyEvent>(QEvent::KeyPress, k->key(), k->modifiers(), k->nativeScanCode(),
                                                          k->nativeVirtualKey(), k->nativeModifiers(), k->text());
                prensa->setTimestamp(k->timestamp());
                auto soltura = std::make_unique<QKeyEvent>(QEvent::KeyRelease, k->key(), k->modifiers(), k->nativeScanCode(),
                                                           k->nativeVirtualKey(), k->nativeModifiers(), k->text());
                soltura->setTimestamp(k->timestamp());
                if (guardar(aguardando(std::move(prensa), janelaDe(janela))) == pe::Vez::esperar)
                    guardar(aguardando(std::move(soltura), janelaDe(janela)));
            }
            e->accept();
            return true;
        }
        // A key the program makes up itself (no scan code) comes within the
        // program's own call, with no turn of the loop before it to wait for:
        // with nothing waiting, it goes as it comes.
        const bool doPrograma = k->nativeScanCode() == 0;
        if (vazia() && trasDeCliques.empty()) {
            // Typed to a window hidden since (a dialog the key before closed,
            // read once it had): the window with the front takes it.
            const auto para = [janela](QWidget *f) {
                QWindow *w = f ? f->window()->windowHandle() : nullptr;
                return janela->isVisible() || !w ? janela : w;
            };
            if (t == QEvent::KeyRelease) {
                if (doPrograma) return false;
                // A key acts as it comes up too (Space clicks a button then):
                // followed as its press is, so that what it opens is its own.
                if (guardar(teclaDe(*k, janela), pe::Lado::pronto) == pe::Vez::entregar) entregar(para(alvo(janelaDe(janela))), k);
                return true;
            }
            if (!doPrograma) assentar();
            if (QWidget *f = alvo(janelaDe(janela)); f && podeIr(*k, f, doPrograma)) {
                if (t == QEvent::ShortcutOverride) return false;
                // Handed on here, so that what it sets off is followed.
                const pe::Vez v = guardar(teclaDe(*k, janela), pe::Lado::pronto);
                if (v == pe::Vez::entregar) entregar(para(f), k);
                return true;
            }
        }
        if (t == QEvent::ShortcutOverride) {
            // Taken by the front: no shortcut acts ahead of the keys that wait.
            e->accept();
            return true;
        }
        Tecla tecla = teclaDe(*k, janela);
        tecla.trasDeCliques = trasDeCliques;
        pe::Lado lado = pe::Lado::agoraNao;
        if (t == QEvent::KeyPress) {
            // A back request made, with no key before it waiting, while the
            // front is busy is refused, as that screen refuses it (a page
            // saving, a progress dialog); it is not carried to the screen that
            // comes next. Behind waiting keys it is for what they leave in
            // front (the dialog a key before it opens): it is judged there.
            QWidget *f = paraOVoltar();
            const bool ocupado = k->key() == Qt::Key_Escape && f && ocupada(f, *k, false);
            if (ocupado) lado = pe::Lado::ocupado;
            // Behind clicks held for a busy modal window to go, it is for
            // what they leave once they act; if they come to nothing (a
            // question the work came to blocks where they were made), it was
            // the busy window's, and refused, as made slowly.
            tecla.sobreOcupada = ocupado && cliquesRetidos();
        }
        guardar(std::move(tecla), lado);
        return true;
    }

    // A round of the event loop: the posted events before it handled, then
    // the timers due.
    void customEvent(QEvent *) override {
        QTimer::singleShot(0, this, [this] {
            rodadaPendente_ = false;
            avancar();
        });
    }

private:
    using Mapeada = os::TeclaMapeada;
    struct Espera {
        QPointer<QWidget> alvo;
        std::function<bool(const QKeyEvent &)> ocupado;
        bool abrindo = false;  // still opening: Esc waits for it too
        const QMetaObject *tipo = nullptr;  // what `alvo` was as it asked
        // Whether `ocupado` may be asked: `alvo` is whole down to the class
        // that asked (a window torn down hides on its way out, its own part
        // gone, and its answer reads that part).
        bool viva() const { return alvo && alvo->metaObject()->inherits(tipo); }
    };
    // A press or release of the mouse's button, kept by value: an event
    // kept shares the pointer's point, which its next events move (a release
    // kept would come where the next click was made).
    struct Clique {
        QEvent::Type tipo;
        QPointF local, cena, tela;
        Qt::MouseButton botao;
        Qt::MouseButtons botoes;
        Qt::KeyboardModifiers modificadores;
        const QPointingDevice *dispositivo;
        ulong tempo;
        // Made by the X server (its clock, a point on the screen all windows
        // share), not by the program.
        bool doServidor = false;
        // When the click it is part of began, on the X server's clock (a
        // double click's first press).
        ulong inicio = 0;
        // A press: a later one of its click, as the X server's presses were
        // read (two of one click may carry the same millisecond).
        bool posterior = false;
        std::unique_ptr<QMouseEvent> evento() const {
            auto e = std::make_unique<QMouseEvent>(tipo, local, cena, tela, botao, botoes, modificadores, dispositivo);
            e->setTimestamp(tempo);
            return e;
        }
    };
    // A turn of the mouse's wheel, kept by value as a click is.
    struct Roda {
        QPointF local, tela;
        QPoint pixels, angulo;
        Qt::MouseButtons botoes;
        Qt::KeyboardModifiers modificadores;
        Qt::ScrollPhase fase;
        bool invertida;
        Qt::MouseEventSource origem;
        const QPointingDevice *dispositivo;
        ulong tempo;
        std::unique_ptr<QWheelEvent> evento() const {
            auto e = std::make_unique<QWheelEvent>(local, tela, pixels, angulo, botoes, modificadores, fase, invertida, origem, dispositivo);
            e->setTimestamp(tempo);
            return e;
        }
    };
    // A turn of the wheel on `onde`, held in the queue's order as a click is.
    pe::Vez reterRoda(const Roda &r, QWindow *onde, pe::Lado lado = pe::Lado::agoraNao) {
        Tecla roda;
        roda.roda = r;
        roda.onde = onde;
        return guardar(std::move(roda), lado);
    }
    using Lida = os::Lida;
    struct Tecla {
        std::unique_ptr<QKeyEvent> evento;
        QPointer<QWidget> janela;  // the window it was typed into
        // Or a press or release of the mouse's button, on its window.
        std::optional<Clique> clique;
        std::optional<Roda> roda;  // or a turn of the wheel there
        QPointer<QWindow> onde;
        bool dobrado = false;  // a double click's second
        // A back request typed over a busy window behind clicks held for it.
        bool sobreOcupada = false;
        // A release whose press went elsewhere than `onde`: where (none, its
        // press refused).
        bool comPara = false;
        QPointer<QWindow> para;
        // The program's window it was typed in: once that has gone, nobody
        // is left to take the key (a window opened later is not where it was
        // typed).
        QPointer<QWidget> raiz;
        bool comRaiz = false;
        // The windows beneath the one it was typed into, nearest first: that
        // one freed (a dialog answered), the key goes to the next still up.
        std::vector<QPointer<QWidget>> debaixo;
        // The clicks read before this key that the platform had not handed
        // on yet when it handed the key: it waits for them.
        std::vector<Lida> trasDeCliques;
        bool copiasJulgadas = false;  // those of them without their master's copy judged by the copy that came
        qint64 desde = agora();  // when it was read
    };
    static Tecla aguardando(std::unique_ptr<QKeyEvent> evento, QWidget *janela) {
        Tecla t;
        t.evento = std::move(evento);
        t.janela = janela;
        QWidget *r = janela;
        while (r && r->parentWidget()) {
            r = r->parentWidget()->window();
            t.debaixo.emplace_back(r);
        }
        t.raiz = r;
        t.comRaiz = r != nullptr;
        return t;
    }
    struct Prensa {
        const QObject *janela;
        ulong tempo;
        QPointF ponto;
    };
    // A key handed on, until what it set off has settled.
    struct EmCurso {
        bool naMao = true;  // its handler still runs (it may wait in a loop)
        int rodadas = 0;
        int nivel = 0;  // the depth of event loops it was handed on in
        // A click the platform handed on: its posted work (a page opening,
        // with what that page opens by itself) is left to the event loop.
        bool clique = false;
        std::vector<QPointer<QWidget>> abertas;  // windows shown since
    };

    explicit Fila(QObject *parent) : QObject(parent) {
        qApp->installEventFilter(this);
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            semJanela_.bloqueada = [this](quint8 tecla, quint16 estado, quint32 tempo, bool prensa, QWindow *w) {
                if (tomarBloqueada(tecla, estado, tempo, prensa, w)) return true;
                return !bloqueada(w) && aCaminho(tecla, estado, tempo, prensa, w);
            };
            semJanela_.relogio = [this](quint32 tempo) {
                relogio_.acertar(tempo);
                relogio_.servidor(tempo);
            };
            semJanela_.entrada = os::inputExtensionOpcode();
            // The cut of a window shown before any input is read is on the window system's clock too.
            if (const std::optional<quint32> x = os::horaDoServidor()) relogio_.servidor(*x);
            semJanela_.cliqueBloqueado = [this](const TeclasSemJanela::Botao &b, QWindow *w) { return tomarClique(b, w); };
            semJanela_.perdida = [this](quint8 tecla, quint16 estado, quint32 tempo, bool prensa, QWindow *w) {
                return recuperar(tecla, estado, tempo, prensa, w);
            };
            qApp->installNativeEventFilter(&semJanela_);
            os::escutarTeclasCruas();
        }
        // What work is for is read in the window it is in as the count is asked.
        politica_.setJanelaDe([](politica_entradas::Janela alvo) -> politica_entradas::Janela {
            return static_cast<const QWidget *>(alvo)->window();
        });
        vez_.setSingleShot(true);
        connect(&vez_, &QTimer::timeout, this, [this] { entregarFila(); });
        // Looked at again as the keyboard moves (a dialog closed, a page on
        // top), and now and then while keys wait, whatever else changed.
        connect(qApp, &QApplication::focusChanged, this, [this] { agendar(); });
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
            tecladoAoModal();
            agendar();
        });
        espera_.setInterval(50);
        connect(&espera_, &QTimer::timeout, this, [this] {
            if (vazia() && emCurso_.empty()) espera_.stop();
            if (!emCurso_.empty() && !emCurso_.back().naMao) rodada();
            agendar();
        });
    }

    // A press of the mouse's button: whether it is a double click's second.
    void prensa(const QObject *janela, ulong tempo, QPointF ponto, bool dobrado) {
        if (!dobrado) anterior_ = ultimaPrensa_ ? Anterior{receptor_, ultimaPrensa_->tempo} : Anterior{};
        dobrado_ = dobrado || (ultimaPrensa_ && doMesmoClique(*ultimaPrensa_, janela, tempo, ponto));
        ultimaPrensa_ = Prensa{janela, tempo, ponto};
    }
    // Whether a press on `janela` is of the click of the press `antes`, there.
    static bool doMesmoClique(const Prensa &antes, const QObject *janela, ulong tempo, QPointF ponto) {
        return antes.janela == janela && os::InicioDosCliques::doMesmo(antes.tempo, antes.ponto, tempo, ponto, intervaloDoDuplo(), arrastoMinimo());
    }
    static ulong intervaloDoDuplo() { return ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval()); }
    static int arrastoMinimo() { return QGuiApplication::styleHints()->startDragDistance(); }

    // Sends a click to its window; whether the repeated-press guard ignored
    // an action it set off (not one of a click handed on within it).
    bool ignoradaAoEntregar(QWindow *janela, QEvent *e) {
        const quint64 antes = performActionIgnored();
        const quint64 deOutros = ignoradasVistas_;
        QCoreApplication::sendEvent(janela, e);
        const quint64 proprias = performActionIgnored() - antes - (ignoradasVistas_ - deOutros);
        ignoradasVistas_ += proprias;
        return proprias > 0;
    }

    // Whether the press at work is the one before it made again: a double
    // click's second, or the same widget pressed again within the guard's
    // time (the guard takes the two as one).
    bool mesmaPrensa() const {
        return dobrado_ || (anterior_.receptor && anterior_.receptor == receptor_ && ultimaPrensa_ &&
                            ultimaPrensa_->tempo - anterior_.tempo < ulong(kPerformActionGateMs));
    }

    // The click the guard ignored is made again once it opens, in its turn:
    // its press and release, where they were made (ignored on its press, the
    // release still to come takes its turn behind it).
    void deNovo(QWindow *janela, QEvent::Type tipo) {
        if (!prensaEntregue_) return;
        Tecla prensa;
        prensa.clique = *prensaEntregue_;
        prensa.clique->tipo = QEvent::MouseButtonPress;
        prensa.onde = janela;
        if (guardar(std::move(prensa)) != pe::Vez::esperar || tipo != QEvent::MouseButtonRelease) return;
        Tecla soltura;
        soltura.clique = *prensaEntregue_;
        soltura.clique->tipo = QEvent::MouseButtonRelease;
        soltura.clique->botoes = Qt::NoButton;
        soltura.onde = janela;
        guardar(std::move(soltura));
    }

    // Whether the modal window in front is busy with the work a key or click
    // set off (a progress that goes by itself).
    bool modalOcupado() const {
        QWidget *m = QApplication::activeModalWidget();
        return m && m->isVisible() && ocupada(m, nenhuma());
    }
    // Whether the modal window in front is not on screen yet (shown, its
    // window not yet mapped): a click made meanwhile where it comes up is
    // for it once it is up, as made slowly.
    static bool modalAusente() {
        const QWindow *m = QGuiApplication::modalWindow();
        return m && !m->isExposed();
    }
    static const QKeyEvent &nenhuma() {
        static const QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier);
        return k;
    }

    // A click on a window a modal window blocks: the platform drops it before
    // any event is sent. Made behind keys that still wait (the Esc that
    // closes that dialog), or while a busy modal window is up (FINALIZAR's
    // steps, set off by a key or click before it), it would have come, made
    // slowly, once those had acted: it waits here, in order, and then goes
    // where it was made on screen. Under a question at rest, or a window no
    // key asked for, it is the platform's.
    bool tomarClique(const TeclasSemJanela::Botao &b, QWindow *w) {
        // Each click comes twice, from two devices: the copy goes where the first went.
        quint64 depoisDe = 0;
        if (const std::optional<bool> tomado = copias_.copia(b.tempo, b.botao, b.prensa, b.dispositivo, b.mestre, &depoisDe)) {
            if (depoisDe) semCopiaVinda(depoisDe);
            return *tomado;
        }
        const bool posterior = b.prensa && b.botao >= 1 && b.botao <= 3 && gesto(b.tempo, b.tela);
        // Where the platform drops it, the policy may refuse it (made before
        // a window no key asked for came up over `w`) or drop it (a double
        // click's later press where the dialog its first press opened blocks).
        if (b.prensa && bloqueada(w) && !QApplication::activePopupWidget()) {
            pe::Entrada e;
            e.tipo = b.botao >= 4 && b.botao <= 7 ? pe::Tipo::roda : pe::Tipo::prensa;
            e.codigo = int(b.botao);
            e.feita = noRelogio(qint64(b.tempo));
            e.clique = noRelogio(qint64(inicioDe(b.tempo)));
            e.posterior = posterior;
            e.janela = janelaDe(w);
            if (const std::optional<pe::Vez> v = politica_.bloqueada(e, noRelogioDe(modalMostrada_), modalNaoPedido())) {
                copias_.lido(b.tempo, b.botao, b.prensa, b.dispositivo, true, b.mestre);
                if (pe::Decidida{e, *v}.comSom()) recusar();
                return true;
            }
        }
        // A new press: the release of the one before came long ago.
        if (b.prensa) idas_.erase(b.botao);
        const bool tomar = (!b.prensa && (botoesTomados_.contains(b.botao) || prensaNaFila(b.botao, true) || idas_.contains(b.botao))) ||
                           (b.prensa && bloqueada(w) && !QApplication::activePopupWidget() && !modalNaoPedido() &&
                            (!vazia() || modalOcupado() || modalAusente()));
        const quint64 ordem = copias_.lido(b.tempo, b.botao, b.prensa, b.dispositivo, tomar, b.mestre);
        const bool aCaminho = !tomar && !bloqueada(w);
        if (!tomar && !aCaminho) return false;
        if (b.botao >= 4 && b.botao <= 7) {
            // A step of the wheel: held as a press is, it scrolls once what
            // it waits for has gone; its release is nothing.
            if (!b.prensa || !tomar) return false;
            static const QPoint passos[] = {{0, 120}, {0, -120}, {120, 0}, {-120, 0}};
            const qreal razao = w->devicePixelRatio();
            reterRoda(Roda{b.local / razao, b.tela / razao, QPoint(), passos[b.botao - 4], Qt::NoButton, modificadoresDe(b.estado),
                           Qt::NoScrollPhase, false, Qt::MouseEventNotSynthesized, QPointingDevice::primaryPointingDevice(), b.tempo},
                      w);
            return true;
        }
        Qt::MouseButton botao = Qt::NoButton;
        switch (b.botao) {
        case 1: botao = Qt::LeftButton; break;
        case 2: botao = Qt::MiddleButton; break;
        case 3: botao = Qt::RightButton; break;
        default: return false;  // the wheel's steps
        }
        if (!b.prensa && tomar) botoesTomados_.remove(b.botao);
        const qreal razao = w->devicePixelRatio();
        const QPointF local = b.local / razao;
        if (b.prensa && tomar) {
            botoesTomados_.insert(b.botao);
            prensa(w, b.tempo, local, false);
        }
        const Qt::KeyboardModifiers mods = modificadoresDe(b.estado);
        Tecla clique;
        clique.clique = Clique{b.prensa ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, local, local, b.tela / razao, botao,
                               b.prensa ? Qt::MouseButtons(botao) : Qt::MouseButtons(Qt::NoButton), mods,
                               QPointingDevice::primaryPointingDevice(), b.tempo, true, inicioDe(b.tempo), posterior};
        clique.onde = w;
        // A press read before the one before it has come through (a double
        // click made as fast as it goes, read in one go): whether it is that
        // press's second is read off the two as read.
        const bool dobradoLido = b.prensa && ultimaLida_ && doMesmoClique(*ultimaLida_, w, b.tempo, local);
        if (b.prensa) ultimaLida_ = Prensa{w, b.tempo, local};
        clique.dobrado = b.prensa && (tomar ? dobrado_ : dobradoLido);
        if (const auto i = idas_.find(b.botao); i != idas_.end() && !b.prensa && tomar) {
            clique.comPara = true;
            clique.para = i->second;
            idas_.erase(i);
        }
        if (aCaminho) {
            // Refused here (more on their way than may wait), its copy from
            // the other device is refused with it: one click, one sound.
            const bool recusado = porACaminho(Lida{true, b.botao, b.tempo, b.prensa}, std::move(clique), w, ordem);
            if (recusado) copias_.tomarUltimo();
            if (!recusado && !b.mestre) QTimer::singleShot(int(kCliqueRetido), Qt::PreciseTimer, this, [this] { semCopiaVinda(0); });
            return recusado;
        }
        if (guardar(std::move(clique)) != pe::Vez::esperar && b.prensa) {
            botoesTomados_.remove(b.botao);
            soltarEm(botao, nullptr);
        }
        return true;
    }

    // A press of the X server's at `tempo`, `tela` on screen: whether it is
    // a later press of its click.
    bool gesto(ulong tempo, QPointF tela) {
        return inicios_.prensa(tempo, tela, intervaloDoDuplo(), arrastoMinimo());
    }
    ulong inicioDe(ulong tempo) const { return inicios_.inicioDe(tempo); }
    // When what stands at `ponto` of `w` came on screen, on the inputs'
    // clock: the window, and the page of the navigator it is in (what
    // changes within a page, its rows, a stack of its own, leaves it the page
    // the press was made on). `entregue`: the window system gave the press
    // `c` to `w` itself, which was on screen then; only its page counts. A
    // double click's later press counts the window too, and a modal window
    // its first press brought up, gone since or not.
    pe::Tempo mostradoSob(const QWindow *w, QPointF ponto, const Clique &c, bool entregue) {
        const bool depoisDaPrimeira = c.posterior;
        qint64 veio = depoisDaPrimeira && abriuModal(c.inicio) ? modalMostrada_ : 0;
        bool aDesenhar = false;
        if (const QWidget *topo = janelaDe(w)) {
            if (!entregue || depoisDaPrimeira) veio = std::max(veio, topo->property(kMostradaEm).toLongLong());
            for (const QWidget *x = topo->childAt(ponto.toPoint()); x && x != topo; x = x->parentWidget())
                if (modular::Navigator::isPageHost(x->parentWidget())) {
                    if (porDesenhar(x)) aDesenhar = true;
                    else veio = std::max(veio, x->property(kMostradaEm).toLongLong());
                }
        }
        relogio_.acertar(qint64(c.tempo));
        // A change of the page not yet on screen comes after any press read
        // so far, one stamped in this very millisecond too.
        if (aDesenhar) return std::numeric_limits<pe::Tempo>::max();
        return noRelogioDe(veio);
    }
    // Whether a modal window came up after the first press of the click that
    // began at `inicio` was handed on (what that press opened: a double
    // click's later press acts on nothing it did, though it has gone since).
    // The policy keeps when each first press was handed on, on the inputs' clock.
    bool abriuModal(ulong inicio) { return politica_.depoisDaPrimeira(noRelogio(qint64(inicio)), noRelogioDe(modalMostrada_)); }
    // The first press of a click handed on now.
    void primeiraEntregue(ulong inicio) { politica_.primeiraEntregue(noRelogio(qint64(inicio)), noRelogioDe(agora())); }

    // Whether all that waits is clicks on windows a busy modal window blocks,
    // held until it goes.
    bool cliquesRetidos() const {
        const std::vector<const Tecla *> todas = guardadas();
        return std::all_of(todas.begin(), todas.end(), [](const Tecla *t) { return t->clique && t->onde && bloqueada(t->onde); }) &&
               modalOcupado();
    }

    // The repeated-press guard closed for what goes to `janela`: a dialog in
    // front (what the guarded action opened and waits on) takes its inputs
    // meanwhile; nothing behind it can be pressed again.
    static bool guardaFechadaPara(const QWidget *janela) {
        if (!performActionPending()) return false;
        const QWidget *modal = QApplication::activeModalWidget();
        return !(modal && janela == modal);
    }

    static void recusar() {
        if (som()) som()();
        else QApplication::beep();
    }

    // Whether the last of the key's (or the mouse button's) events waiting
    // here is its press.
    bool prensaNaFila(quint32 codigo, bool clique = false) const {
        bool prensa = false;
        for (const Tecla *t : guardadas()) {
            if (clique && t->clique && botaoX(t->clique->botao) == codigo) prensa = t->clique->tipo != QEvent::MouseButtonRelease;
            if (!clique && t->evento && t->evento->nativeScanCode() == codigo) prensa = t->evento->type() == QEvent::KeyPress;
        }
        return prensa;
    }

    int esperando() const { return politica_.esperando(); }

    // When the key was typed, on this process's clock. A key made up by a
    // program (no scan code) was typed as it came.
    qint64 tempoDe(const QKeyEvent &e) {
        if (e.nativeScanCode() == 0) return agora();
        return relogio_.feitoEm(qint64(e.timestamp()));
    }
    qint64 noRelogio(qint64 carimbo) { return relogio_.noRelogio(carimbo); }
    pe::Tempo noRelogioDe(qint64 processo) { return relogio_.noRelogioDe(processo); }
    // Whether an input was made before the cut of a window no input asked
    // for. A key a program made up (no scan code) was made as it was read.
    bool antesDoCorte(qint64 carimbo) { return politica_.antesDoCorte(noRelogio(carimbo)); }
    bool antesDoCorte(const QKeyEvent &k) { return k.nativeScanCode() != 0 && antesDoCorte(qint64(k.timestamp())); }

    // Whether a back request was typed over a busy window (a progress) up
    // then, though read once it had gone: the policy judges it (row 5c) by
    // when the busy windows were up and the key typed before it. A key a
    // program made is typed as it is read: never over a window gone.
    bool emJanelaOcupada(const QKeyEvent &k) {
        if (k.key() != Qt::Key_Escape || k.type() == QEvent::KeyRelease || k.nativeScanCode() == 0) return false;
        // All on the inputs' clock, each read across as it stands now.
        const qint64 quando = tempoDe(k);
        std::optional<qint64> anterior;
        for (const qint64 antes : prensas_)
            if (antes < quando && (!anterior || antes > *anterior)) anterior = antes;
        std::vector<std::pair<pe::Tempo, pe::Tempo>> ocupadas;
        for (const auto &[desde, ate] : ocupadas_) ocupadas.emplace_back(noRelogioDe(desde), noRelogioDe(ate));
        pe::Entrada e;
        e.tipo = pe::Tipo::tecla;
        e.voltar = true;
        e.feita = e.clique = noRelogioDe(quando);
        return politica_.sobreOcupada(e, ocupadas, anterior ? noRelogioDe(*anterior) : std::numeric_limits<pe::Tempo>::min()).has_value();
    }

    // When a key of the keyboard read now was typed.
    void anotarPrensa(const QKeyEvent &k) {
        if (k.nativeScanCode() == 0 || !k.spontaneous()) return;
        prensas_.push_back(tempoDe(k));
        if (prensas_.size() > 64) prensas_.pop_front();
    }

    // A key of the keyboard's `tecla` made at `tempo`, as the policy knows a
    // key the side cannot read (row 8e).
    pe::Entrada ilegivel(quint32 tecla, quint32 tempo) {
        pe::Entrada e;
        e.tipo = pe::Tipo::tecla;
        e.codigo = int(tecla);
        e.feita = e.clique = noRelogio(qint64(tempo));
        return e;
    }

    // A key typed for a window a modal window blocks, the keyboard not yet
    // in that one: whether the policy refuses it (row 7c), with the sound.
    bool tapada(bool repete) {
        pe::Entrada e;
        e.tipo = pe::Tipo::tecla;
        e.repete = repete;
        const std::optional<pe::Vez> v = politica_.tapada(e, modalNaoPedido());
        if (v && pe::Decidida{e, *v}.comSom()) recusar();
        return v.has_value();
    }

    // The window's close key read for `janela`, as the policy judges it
    // (row 5b); `ocupado`: what holds that window that the policy does not
    // count (a modal window in front of it, a window busy by its own say).
    void fecharNa(QWidget *janela, bool prensa, bool ocupado) {
        pe::Entrada e;
        e.tipo = prensa ? pe::Tipo::tecla : pe::Tipo::solturaTecla;
        e.janela = janela;
        if (pe::Decidida{e, politica_.fechar(e, ocupado ? pe::Lado::ocupado : pe::Lado::pronto)}.comSom()) recusar();
    }

    static Qt::KeyboardModifiers modificadoresDe(quint32 estado) { return os::modificadoresX(estado); }
    static bool fechar(const QKeyEvent &k) { return os::TeclaDeFechar::fecha(k); }

    // The release of a press whose widget a change of its page moved while
    // the button was held: made where the press was, on the widget as it
    // stands now, the click acts on what it was pressed on.
    bool soltarNoPrensado(QWindow *janela, const QMouseEvent &m) {
        const QPointer<QWidget> w = std::exchange(movidoSobPrensa_, nullptr);
        if (!w || w->window()->windowHandle() != janela || w->mapTo(w->window(), QPoint(0, 0)) == prensaNaJanela_) return false;
        const QPointF ponto = w->mapTo(w->window(), prensaLocal_);
        QMouseEvent solta(QEvent::MouseButtonRelease, ponto, ponto, w->mapToGlobal(prensaLocal_), m.button(), m.buttons(), m.modifiers(),
                          m.pointingDevice());
        solta.setTimestamp(m.timestamp());
        QSpontaneKeyEvent::setSpontaneous(&solta);
        QCoreApplication::sendEvent(janela, &solta);
        return true;
    }
    // A page a change of its own leaves to be drawn (`mudouSozinha`).
    bool porDesenhar(const QWidget *pagina) {
        std::erase_if(porDesenhar_, [](const PorDesenhar &d) { return !d.pagina || !d.parte || !d.parte->isVisible(); });
        return std::any_of(porDesenhar_.begin(), porDesenhar_.end(), [pagina](const PorDesenhar &d) { return d.pagina == pagina; });
    }
    // `w` painted: a change it is part of is on screen once the frame it is
    // painted in has gone out, after the paint pass; a press stamped in the
    // millisecond its painting began was made before that.
    void desenhada(QWidget *w) {
        bool pintou = false;
        for (PorDesenhar &d : porDesenhar_)
            if (d.armado && !d.pintado && d.parte && (d.parte == w || d.parte->isAncestorOf(w))) pintou = d.pintado = true;
        if (!pintou) return;
        QMetaObject::invokeMethod(this, [this] {
            std::erase_if(porDesenhar_, [](const PorDesenhar &d) {
                if (!d.pagina || !d.parte) return true;
                if (!d.pintado) return false;
                d.pagina->setProperty(kMostradaEm, agora());
                return true;
            });
        }, Qt::QueuedConnection);
    }

    // When each window on screen came up; a busy one's time up is kept as it goes.
    void escondida(QWidget *w) {
        const auto j = std::find_if(mostradas_.begin(), mostradas_.end(), [w](const Mostrada &m) { return m.janela == w; });
        if (j == mostradas_.end()) return;
        const Mostrada m = *j;
        mostradas_.erase(j);
        // A window torn down while up (a progress deleted) can no longer be
        // asked: it is as it was when shown.
        const bool desmontada = std::any_of(esperas_.begin(), esperas_.end(), [w](const Espera &e) {
            return e.alvo && !e.viva() && (e.alvo == w || w->isAncestorOf(e.alvo));
        });
        if (!(desmontada ? m.ocupada : ocupada(w, esc(), false))) return;
        ocupadas_.emplace_back(m.desde, agora());
        if (ocupadas_.size() > 8) ocupadas_.pop_front();
    }

    static const QKeyEvent &esc() {
        static const QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        return e;
    }

    void mostrada(QWidget *w) {
        if (w->isWindow() || qobject_cast<QStackedWidget *>(w->parentWidget())) {
            w->setProperty(kMostradaEm, agora());
            w->setProperty(kExposta, false);
        }
        if (!w->isWindow()) {
            paginaPosta(w);
            return;
        }
        std::erase_if(mostradas_, [](const Mostrada &m) { return m.janela.isNull(); });
        if (std::none_of(mostradas_.begin(), mostradas_.end(), [w](const Mostrada &m) { return m.janela == w; }))
            mostradas_.push_back({w, agora(), ocupada(w, esc(), false)});
        if (w->isModal()) modalMostrada_ = agora();
        const Qt::WindowType tipo = w->windowType();
        if (tipo != Qt::Dialog && tipo != Qt::Window && tipo != Qt::Sheet && tipo != Qt::Popup) return;
        // Shown since each input still at work began: a key whose handler
        // waits on a dialog owns what a click made meanwhile led it to open
        // (the click's entry is gone long before the window is done).
        for (EmCurso &c : emCurso_) c.abertas.emplace_back(w);
        // The program's own window, a menu, or a window that takes no keys.
        if (tipo == Qt::Popup || (!w->parentWidget() && !w->isModal()) || w->testAttribute(Qt::WA_ShowWithoutActivating) ||
            (w->windowFlags() & Qt::WindowDoesNotAcceptFocus))
            return;
        const bool proprio = !g_semPedido.empty() && g_semPedido.back() == emCurso_.size();
        // A window shown from a loop deeper than the one the key at work was
        // handed on in is none of its own: a timer, a reply or a notice ran
        // there while its handler waited on the dialog it opened.
        // Its own work's question, brought to the screen from a worker behind
        // its progress, is shown there too, and is its own.
        const bool daTecla = !emCurso_.empty() && (QThread::currentThread()->loopLevel() <= emCurso_.back().nivel ||
                                                   (!g_doTrabalho.empty() && QThread::currentThread()->loopLevel() <= g_doTrabalho.back()));
        const bool pedida = daTecla && !proprio && !w->property(kNaoPedida).toBool();
        if (pedida) return;
        cortar(w);
    }

    // A page put on top in a window already up (one of a stack's) by a key's
    // handler, which may then wait in a loop of its own for its answer (the
    // customer list a payment opens): it is that key's, as a dialog it
    // opened would be, and the keys typed after it go to it.
    void paginaPosta(QWidget *w) {
        if (!qobject_cast<QStackedWidget *>(w->parentWidget())) return;
        // Shown again as the page on top of it closed: not put there now.
        if (w->property(kPosta).toBool()) return;
        w->setProperty(kPosta, true);
        for (EmCurso &c : emCurso_)
            if (c.naMao) c.abertas.emplace_back(w);
    }

    // Whether `f` is in a window or page shown since `c` began.
    static bool daEntrada(const EmCurso &c, const QWidget *f) {
        return std::any_of(c.abertas.begin(), c.abertas.end(), [f](const QPointer<QWidget> &a) {
            return a && a->isVisible() && (a->isWindow() ? a == f->window() : a == f || a->isAncestorOf(f));
        });
    }

    // A key of the keyboard on its way to `w`, which a modal dialog blocks
    // (the dialog shown, the keyboard not yet in it): it waits here for the
    // dialog, as a key the platform hands over would. A key not read before
    // is read from the keyboard's map; one that map cannot tell is left to
    // the platform.
    bool tomarBloqueada(quint8 tecla, quint16 estado, quint32 tempo, bool prensa, QWindow *w) {
        if (!bloqueada(w) || QApplication::activePopupWidget()) return false;
        // Typed where a modal window holds the keys: it has not got the
        // keyboard yet, and is asked for it again.
        if (prensa) tecladoAoModal();
        // A release comes with its press: one waiting here, however it came
        // to wait, is not left without it.
        if (!prensa && !tomadas_.contains(tecla) && !prensaNaFila(tecla)) return false;
        // A modifier alone acts on nothing: it goes as it comes.
        if (teclado_.modificadora(tecla, estado)) return false;
        const std::optional<Mapeada> lida = teclado_.ler(tecla, estado);
        // Typed before the window that blocks `w` had the keyboard.
        if (prensa && tapada(false)) return true;
        if (!lida) {
            // Not told by the map: the platform may still hand it on (a modifier,
            // or a key whose shortcut check comes here). If it does not come,
            // it was lost, and that is said.
            if (prensa) {
                const pe::Entrada e = ilegivel(tecla, tempo);
                politica_.ilegivel(e);
                QTimer::singleShot(int(pe::Politica::kIlegivel), this, [this, e] {
                    if (const std::optional<pe::Vez> v = politica_.semVir(e); v && pe::Decidida{e, *v}.comSom()) recusar();
                });
            }
            return false;
        }
        std::unique_ptr<QKeyEvent> k = feita(*lida, tecla, estado, tempo, prensa);
        // The window's close key, typed where a modal window holds the keys.
        if (fechar(*k)) {
            fecharNa(janelaDe(w), prensa, true);
            return true;
        }
        tomarDoTeclado(std::move(k), w);
        return true;
    }
    // The key as the keyboard's map reads it; none for a modifier alone (it
    // acts on nothing), a key the map cannot tell (the platform's), or the
    // window's close key.
    std::unique_ptr<QKeyEvent> doMapa(quint8 tecla, quint16 estado, quint32 tempo, bool prensa) {
        const std::optional<Mapeada> lida = teclado_.ler(tecla, estado);
        if (!lida || os::teclaModificadora(lida->tecla)) return nullptr;
        std::unique_ptr<QKeyEvent> k = feita(*lida, tecla, estado, tempo, prensa);
        if (fechar(*k)) return nullptr;
        return k;
    }
    static std::unique_ptr<QKeyEvent> feita(const Mapeada &m, quint8 tecla, quint16 estado, quint32 tempo, bool prensa) {
        auto k = std::make_unique<QKeyEvent>(prensa ? QEvent::KeyPress : QEvent::KeyRelease, m.tecla, m.modificadores, tecla,
                                             m.virtual_, estado, m.texto);
        k->setTimestamp(tempo);
        return k;
    }
    // A key taken from the window system here waits, as typed, for `w`.
    void tomarDoTeclado(std::unique_ptr<QKeyEvent> k, QWindow *w) {
        const auto tecla = quint8(k->nativeScanCode());
        const bool prensa = k->type() == QEvent::KeyPress;
        const ulong tempo = k->timestamp();
        if (!prensa) tomadas_.remove(tecla);
        if (guardar(aguardando(std::move(k), janelaDe(w))) == pe::Vez::esperar && prensa) {
            tomadas_.insert(tecla);
            // Its own press, as one the platform hands on: the same key
            // read again in the same millisecond is not it held down.
            prensadas_.prensada(tecla, tempo);
        }
    }

    // A key the server made while the keyboard was the program's that never
    // reached it (a dialog shown and gone at once took the keyboard with it):
    // it waits here as typed, for the window the keys went to.
    bool recuperar(quint8 tecla, quint16 estado, quint32 tempo, bool prensa, QWindow *w) {
        std::unique_ptr<QKeyEvent> k = doMapa(tecla, estado, tempo, prensa);
        if (!k) return false;
        prensadas_.lida(tecla, tempo, prensa);
        tomarDoTeclado(std::move(k), w);
        return true;
    }

    static void devolverTeclado(QWindow *w) { os::devolverTeclado(w); }
    static void tecladoAoModal() { os::tecladoAoModal(); }

    // The keys and clicks read, on their way through the platform: those
    // still there as a modal window comes up are kept here instead, in
    // order, and go once what the one before set off has settled, as typed
    // slowly.
    bool aCaminho(quint8 tecla, quint16 estado, quint32 tempo, bool prensa, QWindow *w) {
        std::unique_ptr<QKeyEvent> k = doMapa(tecla, estado, tempo, prensa);
        if (!k) return false;
        return porACaminho(Lida{false, tecla, tempo, prensa}, aguardando(std::move(k), janelaDe(w)), w);
    }
    // Whether the event read is refused (more on their way than may wait):
    // a press with the sound, its release with it.
    bool porACaminho(Lida lida, Tecla feita, QWindow *w, quint64 clique = 0) {
        const auto l = lidas_.ler(lida, std::move(feita), w, clique);
        if (l == os::OrdemLida<Tecla>::Leitura::recusada) recusar();
        return l != os::OrdemLida<Tecla>::Leitura::segue;
    }
    // Whether every key that waits waits for this click.
    bool esperamPor(const Lida &clique) const {
        const std::vector<const Tecla *> todas = guardadas();
        return !todas.empty() && std::all_of(todas.begin(), todas.end(), [&](const Tecla *t) {
            return t->evento && std::find(t->trasDeCliques.begin(), t->trasDeCliques.end(), clique) != t->trasDeCliques.end();
        });
    }
    void refazer(const QWindow *w) {
        bool algum = false;
        for (auto &[lida, feita] : lidas_.refazer(w)) {
            if (lida.clique) {
                // Its release, the platform's no more, is kept here too.
                if (lida.prensa) botoesTomados_.insert(lida.codigo);
                else botoesTomados_.remove(lida.codigo);
            } else if (lida.prensa) {
                tomadas_.insert(quint8(lida.codigo));
                prensadas_.prensada(lida.codigo, lida.tempo);
            } else {
                tomadas_.remove(quint8(lida.codigo));
            }
            guardar(std::move(feita), pe::Lado::agoraNao, lida.clique ? antesDasTeclas(lida) : 0);
            algum = true;
        }
        if (!algum) return;
        if (!espera_.isActive()) espera_.start();
        agendar();
    }
    // A click goes before the keys that wait for it: the first of those, or none.
    std::uint64_t antesDasTeclas(const Lida &clique) const {
        for (const pe::Entrada &e : politica_.fila())
            if (const Tecla &t = guardadas_.at(e.id); std::find(t.trasDeCliques.begin(), t.trasDeCliques.end(), clique) != t.trasDeCliques.end())
                return e.id;
        return 0;
    }
    static quint32 botaoX(Qt::MouseButton b) {
        switch (b) {
        case Qt::LeftButton: return 1;
        case Qt::MiddleButton: return 2;
        case Qt::RightButton: return 3;
        default: return 0;
        }
    }

    // Whether the modal window in front is one no typed key asked for.
    bool modalNaoPedido() const {
        const QWindow *modal = QGuiApplication::modalWindow();
        return modal && std::any_of(naoPedidas_.begin(), naoPedidas_.end(), [modal](const QPointer<QWidget> &j) {
                   return j && j->isVisible() && j->windowHandle() == modal;
               });
    }

    // Whether a modal window holds the keys from this one.
    static bool bloqueada(const QWindow *w) { return os::bloqueadaPorModal(w); }

    // Where a key would go now.
    static QWidget *frente() {
        if (QWidget *p = QApplication::activePopupWidget()) return p->focusWidget() ? p->focusWidget() : p;
        if (QWidget *f = QApplication::focusWidget()) return f;
        return QApplication::activeWindow();
    }

    // What a back request is for: the front, or the modal window up while
    // the keyboard stays on a window it blocks (as after the window
    // manager's Alt+F4 over a progress).
    static QWidget *paraOVoltar() {
        QWidget *f = frente();
        QWidget *m = QApplication::activeModalWidget();
        if (!m || !m->isVisible() || (f && f->window() == m)) return f;
        if (f && !(f->window()->windowHandle() && bloqueada(f->window()->windowHandle()))) return f;
        return m->focusWidget() ? m->focusWidget() : m;
    }

    static QWidget *janelaDe(const QWindow *w) {
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t->windowHandle() == w) return t;
        return nullptr;
    }

    // With nobody holding the keyboard (between one window and the next), a
    // key goes to the window it was typed into or, once that one has gone,
    // to the one beneath it; none left: nobody is there to take it.
    static QWidget *semTeclado(QWidget *janela, const std::vector<QPointer<QWidget>> &debaixo = {}) {
        for (QWidget *w = janela; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
            if (w->isVisible()) return w->focusWidget() ? w->focusWidget() : w;
        // Its window freed since: the nearest beneath it still up.
        for (const QPointer<QWidget> &w : debaixo)
            if (w && w->isVisible()) return w->focusWidget() ? w->focusWidget() : w.data();
        return nullptr;
    }

    static QWidget *alvo(QWidget *janela, const std::vector<QPointer<QWidget>> &debaixo = {}) {
        QWidget *f = frente();
        return f ? f : semTeclado(janela, debaixo);
    }

    // Busy for the key: what holds `f`, or a page on screen in its window
    // (one opening on top takes the keyboard only once it is ready);
    // `abrindo`: a page still opening counts too.
    bool ocupada(const QWidget *f, const QKeyEvent &k, bool abrindo = true) const {
        // Work counted on its window: a page opening counts only when asked.
        if (obras(f->window(), abrindo) > 0) return true;
        for (const Espera &e : esperas_)
            if (e.viva() && (abrindo || !e.abrindo) &&
                (e.alvo == f || e.alvo->isAncestorOf(f) || (e.alvo->isVisible() && e.alvo->window() == f->window())) && e.ocupado(k))
                return true;
        return false;
    }

    // Whether the key may go to `f` now: what the key before set off has
    // settled (or its handler waits on a window shown since, which `f` is
    // in), `f` is in the window a modal dialog leaves to keys, and not busy.
    // `semAssentar`: a key the program made up, which waits for no settling.
    bool podeIr(const QKeyEvent &k, QWidget *f, bool semAssentar = false) const {
        if (!f || !f->isVisible() || !f->window()->windowHandle()) return false;
        // A click at work only owns what it opens: the keys typed after it
        // go as they come (to the page or dialog it opened once that is up).
        const auto daTecla = std::find_if(emCurso_.rbegin(), emCurso_.rend(), [](const EmCurso &e) { return !e.clique; });
        if (daTecla != emCurso_.rend() && (daTecla->naMao || !semAssentar)) {
            const EmCurso &c = *daTecla;
            if (!c.naMao) return false;
            if (!daEntrada(c, f)) return false;
        }
        // A click whose handler still runs (waiting on the dialog it opened,
        // or closing it) owns what it opened: anywhere else the key waits for
        // it to return, with the answer then applied.
        if (const auto mao = std::find_if(emCurso_.rbegin(), emCurso_.rend(), [](const EmCurso &e) { return e.clique && e.naMao; });
            mao != emCurso_.rend() && !daEntrada(*mao, f))
            return false;
        // A press the repeated-press guard would ignore waits for it instead.
        if (guardaFechadaPara(f->window())) return false;
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && !QApplication::activePopupWidget() && f->window() != modal) return false;
        return !ocupada(f, k);
    }

    // Whether the widget at `ponto` of `w` is in a page still opening, or
    // busy for a key that is no letter (the search of the letters typed not
    // yet applied). A busy window (a progress) is not waited for: a click
    // there acts on it as it stands.
    bool abrindoSob(const QWindow *w, QPointF ponto) const {
        const QWidget *janela = janelaDe(w);
        const QWidget *sob = janela ? janela->childAt(ponto.toPoint()) : nullptr;
        if (!sob) return false;
        if (abrindo(janela)) return true;
        return std::any_of(esperas_.begin(), esperas_.end(), [&](const Espera &e) {
            return e.viva() && (e.abrindo || !e.alvo->isWindow()) && e.alvo->isVisible() && (e.alvo == sob || e.alvo->isAncestorOf(sob)) &&
                   e.ocupado(nenhuma());
        });
    }

    // Whether a click waiting on `w` may go: what the key before set off has
    // settled, or its handler waits on a window shown since (the click's, or
    // a menu that takes the mouse's events).
    bool podeClicar(const QWindow *w) const {
        if (emCurso_.empty()) return true;
        const EmCurso *c = &emCurso_.back();
        if (c->clique && !c->naMao) {
            // A click's settling is not waited for; a click whose handler
            // still runs is.
            const auto mao = std::find_if(emCurso_.rbegin(), emCurso_.rend(), [](const EmCurso &e) { return e.clique && e.naMao; });
            if (mao == emCurso_.rend()) return true;
            c = &*mao;
        }
        if (!c->naMao) return false;
        QWidget *popup = QApplication::activePopupWidget();
        return std::any_of(c->abertas.begin(), c->abertas.end(), [w, popup](const QPointer<QWidget> &a) {
            return a && a->isVisible() && (a->window()->windowHandle() == w || a == popup);
        });
    }

    // Whether a key's handler still runs (FINALIZAR's work before its steps
    // come up) and `w` is no window it opened since, nor the menu up: a click
    // made there meanwhile waits for what that key sets off, as it would
    // have come made slowly. Only the X server's clicks: one the program
    // makes within that handler (a dialog's own step) is made there and then.
    bool sobATecla(const QWindow *w) const {
        const auto c = std::find_if(emCurso_.rbegin(), emCurso_.rend(), [](const EmCurso &e) { return e.naMao && !e.clique; });
        if (c == emCurso_.rend()) return false;
        QWidget *popup = QApplication::activePopupWidget();
        return std::none_of(c->abertas.begin(), c->abertas.end(), [w, popup](const QPointer<QWidget> &a) {
            return a && a->isVisible() && (a->window()->windowHandle() == w || a == popup);
        });
    }

    // A keyboard's key comes while the key before still settles and nothing
    // else waits: the slots that key's work queued and the rounds it is
    // followed by are run now, so that this key goes at once, as it would
    // have once that work was done. Deletions stay with the loop, where the
    // object's own loop level lets them run. `antesDoClique`: the keys that
    // wait, wait for the click that comes now; they stay put meanwhile (else
    // that key, unsettled beneath the click's handler, would hold them until
    // the handler returned, and a dialog it waits on waits for them).
    void assentar(bool antesDoClique = false) {
        const QScopedValueRollback<bool> retida(filaRetida_, filaRetida_ || antesDoClique);
        for (int i = 0; i < 4 * kRodadas && (antesDoClique || vazia()) && !emCurso_.empty() && !emCurso_.back().naMao && !emCurso_.back().clique; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            QCoreApplication::sendPostedEvents(this, QEvent::User);
        }
    }

    void rodada() {
        if (rodadaPendente_) return;
        rodadaPendente_ = true;
        QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
    }

    void avancar() {
        while (!emCurso_.empty() && !emCurso_.back().naMao) {
            if (++emCurso_.back().rodadas < kRodadas) {
                rodada();
                return;
            }
            emCurso_.pop_back();
        }
        entregarFila();
    }

    // The head's turns, as the policy gives them: each decision carried out,
    // until one waits or what was handed on may set off work.
    void entregarFila() {
        if (filaRetida_) return;
        for (;;) {
            const std::vector<pe::Decidida> ds = politica_.vez(
                agora(), [this](const pe::Entrada &e) { return destino(e); },
                [this](const pe::Entrada &e) { return ida_.id == e.id ? ida_.sob : std::numeric_limits<pe::Tempo>::min(); });
            bool adiante = true;
            for (const pe::Decidida &d : ds) adiante = cumprir(d);
            if (ds.empty() || ds.back().vez != pe::Vez::entregar) {
                if (!vazia() && !espera_.isActive()) espera_.start();
                return;
            }
            if (!adiante) return;
        }
    }

    // Where the head would go now, and what holds it here (the policy's
    // rows 8, 8b, 8c, 8d): a handler at work elsewhere, the repeated-press
    // guard, a modal window in front or not yet on screen, nobody holding
    // the keyboard. As judged, it is kept for its delivery.
    pe::Destino destino(const pe::Entrada &e) {
        using pe::Lado;
        Tecla &cabeca = guardadas_.at(e.id);
        ida_ = Ida{};
        ida_.id = e.id;
        if (cabeca.roda) {
            const QWidget *j = cabeca.onde ? janelaDe(cabeca.onde) : nullptr;
            // Behind a busy modal window, or one not yet on screen, it
            // waits for that; on a window gone, or one a dialog now
            // blocks, it is lost, as the platform loses it there.
            if (cabeca.onde && bloqueada(cabeca.onde) && (modalOcupado() || modalAusente())) return {j, Lado::agoraNao};
            if (!cabeca.onde || bloqueada(cabeca.onde)) return {j, Lado::perdida};
            if (assentando() || !podeClicar(cabeca.onde) || abrindoSob(cabeca.onde, cabeca.roda->local)) return {j, Lado::agoraNao};
            ida_.onde = cabeca.onde;
            return {j, Lado::pronto};
        }
        if (cabeca.clique) {
            // Its window gone: nothing is left where it was made.
            if (!cabeca.onde) return {nullptr, Lado::perdida};
            // A double click's second goes at once, for the guard to take
            // as the same press; on a window a dialog opened meanwhile
            // blocks it is lost, as the platform loses it there, and so is
            // one held while the dialog its first press opened was up.
            const Clique &c = *cabeca.clique;
            const bool posterior = c.tipo == QEvent::MouseButtonPress && c.doServidor && c.posterior;
            if ((cabeca.dobrado && bloqueada(cabeca.onde)) || (posterior && abriuModal(c.inicio))) return {janelaDe(cabeca.onde), Lado::perdida};
            // Behind a busy modal window it waits for that to go.
            if (bloqueada(cabeca.onde) && modalOcupado()) return {janelaDe(cabeca.onde), Lado::agoraNao};
            const bool prensa = c.tipo == QEvent::MouseButtonPress;
            QPointer<QWindow> onde = cabeca.onde;
            if (prensa && !cabeca.dobrado) {
                // Where it was made on screen, once what came before has
                // settled (the dialog a key before opened up there): a
                // window it cannot reach there refuses it.
                const QWindow *modal = QGuiApplication::modalWindow();
                if (assentando() || guardaFechadaPara(janelaDe(onde)) || (modal && !modal->isExposed())) return {janelaDe(onde), Lado::agoraNao};
                // Only the X server's clicks carry its clock and a point
                // on a screen other windows share (the program's own
                // clicks go to the window they were made for).
                if (c.doServidor) onde = naTela(c.tela);
                if (!onde || (bloqueada(onde) && !QApplication::activePopupWidget())) return {nullptr, Lado::ninguem};
            } else if (cabeca.comPara) {
                // A release goes where its press went.
                onde = cabeca.para;
                if (!onde) return {nullptr, Lado::perdida};
            }
            // A release under a question, its press the platform's: it
            // is dropped, as the platform drops it there.
            if (bloqueada(onde) && !prensa && !QApplication::activePopupWidget()) return {janelaDe(onde), Lado::perdida};
            Clique feito = c;
            if (onde != cabeca.onde) feito.local = feito.cena = ondeCai(onde, feito);
            // A double click's later press, held, acts on nothing the first opened.
            // A press that waited was held for what comes where it was
            // made: only a later press is judged by what came under it.
            if (prensa && feito.doServidor && feito.posterior) ida_.sob = mostradoSob(onde, feito.local, feito, onde == cabeca.onde);
            if (!politica_.sobONovo(e, ida_.sob) && !cabeca.dobrado &&
                (!podeClicar(onde) || guardaFechadaPara(janelaDe(onde)) || (prensa && abrindoSob(onde, feito.local))))
                return {janelaDe(onde), Lado::agoraNao};
            ida_.onde = onde;
            ida_.feito = feito;
            return {janelaDe(onde), Lado::pronto};
        }
        // Typed into the program's window that has gone since: nobody is left for it.
        if (cabeca.comRaiz && !cabeca.raiz) return {nullptr, Lado::ninguem};
        if (lidas_.aindaACaminho(cabeca.trasDeCliques)) {
            if (agora() - cabeca.desde < kCliqueRetido) return {cabeca.janela.data(), Lado::agoraNao};
            // Those whose master pointer's copy is lost are judged by the
            // copy that came first, and go ahead of it; the rest were dropped.
            if (!std::exchange(cabeca.copiasJulgadas, true)) {
                QMetaObject::invokeMethod(this, [this] { semCopiaVinda(0); }, Qt::QueuedConnection);
                return {cabeca.janela.data(), Lado::agoraNao};
            }
            lidas_.naoVieram(cabeca.trasDeCliques);
        }
        // Nobody holds the keyboard (one window gone, the next not yet
        // given it): the key waits for whoever takes it.
        QWidget *f = alvo(cabeca.janela, cabeca.debaixo);
        if (!f) return {cabeca.janela.data(), Lado::agoraNao};
        const QKeyEvent &k = *cabeca.evento;
        const bool soltura = k.type() == QEvent::KeyRelease;
        // A back request that comes up while the front is busy is refused
        // there, not carried to the screen that comes next.
        if (!soltura && k.key() == Qt::Key_Escape && (cabeca.sobreOcupada || ocupada(f, k, false))) return {f->window(), Lado::ocupado};
        // A back request waiting on a page still opening is refused past a
        // short bound (row 8b).
        if (!soltura && !podeIr(k, f))
            return {f->window(), k.key() == Qt::Key_Escape && ocupada(f, k) ? Lado::abrindo : Lado::agoraNao};
        ida_.onde = f->window()->windowHandle();
        return {f->window(), Lado::pronto};
    }

    // What the policy decided of an input that waited here, carried out;
    // whether the turn goes on past it (a wheel step, a release the program
    // made, or one refused or dropped), as it sets off nothing to follow.
    bool cumprir(const pe::Decidida &d) {
        auto no = guardadas_.extract(d.entrada.id);
        if (no.empty()) return true;
        Tecla &t = no.mapped();
        if (d.vez != pe::Vez::entregar) {
            if (d.comSom()) recusar();
            // A press refused or dropped: its release, still to be read, with it.
            if (t.clique && t.clique->tipo != QEvent::MouseButtonRelease) soltarEm(t.clique->botao, nullptr);
            return true;
        }
        const Ida ida = std::exchange(ida_, Ida{});
        if (ida.id != d.entrada.id || !ida.onde) return true;
        if (t.roda) {
            const std::unique_ptr<QWheelEvent> roda = t.roda->evento();
            // As the platform's own (sendEvent would mark it the program's):
            // Qt passes only those up from the widget under the point (a
            // label on a page) to what scrolls.
            QSpontaneKeyEvent::setSpontaneous(roda.get());
            QEvent *antes = std::exchange(entregando_, roda.get());
            qApp->notify(ida.onde, roda.get());
            entregando_ = antes;
            return true;
        }
        if (t.clique) {
            const Clique &feito = *ida.feito;
            const bool prensa = feito.tipo == QEvent::MouseButtonPress;
            const std::unique_ptr<QMouseEvent> clique = feito.evento();
            if (prensa) prensaEntregue_ = feito;
            if (prensa && feito.doServidor && !feito.posterior) primeiraEntregue(feito.inicio);
            if (prensa && !t.dobrado && ida.onde != t.onde) soltarEm(feito.botao, ida.onde);
            for (auto &[id, g] : guardadas_) g.sobreOcupada = false;
            entregar(ida.onde, clique.get());
            return false;
        }
        std::unique_ptr<QKeyEvent> tecla = std::move(t.evento);
        // A release the program made up goes as it comes; the keyboard's
        // is followed, as its press is (what it opens is its own).
        if (tecla->type() == QEvent::KeyRelease && tecla->nativeScanCode() == 0) {
            tecla->setAccepted(true);
            QEvent *antes = std::exchange(entregando_, tecla.get());
            QCoreApplication::sendEvent(ida.onde, tecla.get());
            entregando_ = antes;
            return true;
        }
        entregar(ida.onde, tecla.get());
        return false;
    }

    // What a key handed on set off still settles (the rounds it is followed by).
    bool assentando() const { return !emCurso_.empty() && !emCurso_.back().naMao && !emCurso_.back().clique; }

    bool vazia() const { return politica_.fila().empty(); }
    // What waits, in its order.
    std::vector<Tecla *> guardadas() {
        std::vector<Tecla *> todas;
        for (const pe::Entrada &e : politica_.fila()) todas.push_back(&guardadas_.at(e.id));
        return todas;
    }
    std::vector<const Tecla *> guardadas() const {
        std::vector<const Tecla *> todas;
        for (const pe::Entrada &e : politica_.fila()) todas.push_back(&guardadas_.at(e.id));
        return todas;
    }

    // What the policy is told of an input: its kind, when it was made on
    // the clock the cut is read on, where it goes.
    pe::Entrada entradaDe(const Tecla &t) {
        pe::Entrada e;
        if (t.evento) {
            const QKeyEvent &k = *t.evento;
            e.tipo = k.type() == QEvent::KeyRelease ? pe::Tipo::solturaTecla : pe::Tipo::tecla;
            e.feita = k.nativeScanCode() != 0 ? noRelogio(qint64(k.timestamp())) : lidaAgora();
            e.clique = e.feita;
            e.codigo = k.nativeScanCode() != 0 ? int(k.nativeScanCode()) : -k.key();
            e.voltar = k.key() == Qt::Key_Escape && e.tipo == pe::Tipo::tecla;
            // A key held down while others wait: its first press waits, its
            // repeats are refused (row 7b).
            e.repete = k.isAutoRepeat() && e.tipo == pe::Tipo::tecla;
            if (QWidget *f = alvo(t.janela, t.debaixo)) e.janela = f->window();
            else e.janela = t.janela.data();
            return e;
        }
        e.janela = t.onde ? janelaDe(t.onde) : nullptr;
        if (t.roda) {
            e.tipo = pe::Tipo::roda;
            e.feita = e.clique = noRelogio(qint64(t.roda->tempo));
            e.x = int(t.roda->local.x());
            e.y = int(t.roda->local.y());
            return e;
        }
        const Clique &c = *t.clique;
        e.tipo = c.tipo == QEvent::MouseButtonRelease ? pe::Tipo::solturaBotao : pe::Tipo::prensa;
        e.codigo = int(botaoX(c.botao));
        e.feita = c.doServidor ? noRelogio(qint64(c.tempo)) : lidaAgora();
        e.clique = c.doServidor && c.inicio ? noRelogio(qint64(c.inicio)) : e.feita;
        // A double click's second follows its first, in the same millisecond too.
        e.posterior = e.tipo == pe::Tipo::prensa && ((c.doServidor && c.posterior) || t.dobrado);
        e.x = int(c.local.x());
        e.y = int(c.local.y());
        return e;
    }
    // Now, on the clock the cut is read on, as an input the program makes
    // up is made (it carries no time of the window system's): never before
    // the cut in force.
    qint64 lidaAgora() {
        return std::max<qint64>(relogio_.agoraLido(), politica_.corte());
    }

    // An input read, handed to the policy: kept here while it waits there.
    // `lado`: what holds it that the policy does not count; `antesDe`: the
    // waiting input it goes ahead of; `sob`: when what stands under a press
    // came on screen.
    pe::Vez guardar(Tecla t, pe::Lado lado = pe::Lado::agoraNao, std::uint64_t antesDe = 0,
                    pe::Tempo sob = std::numeric_limits<pe::Tempo>::min()) {
        pe::Entrada e = entradaDe(t);
        e.id = ++ultimaId_;
        politica_.setAgora(agora());
        const pe::Vez v = politica_.chegou(e, sob, lado, antesDe);
        if (v == pe::Vez::esperar) {
            guardadas_.emplace(e.id, std::move(t));
            if (!espera_.isActive()) espera_.start();
            agendar();
        } else if (pe::Decidida{e, v}.comSom()) {
            recusar();
        }
        return v;
    }
    Tecla teclaDe(const QKeyEvent &k, QWindow *janela) {
        return aguardando(std::unique_ptr<QKeyEvent>(static_cast<QKeyEvent *>(k.clone())), janelaDe(janela));
    }

    // The program's window on top at `tela` on screen (the menu up, which
    // takes every click); none when another program's, or nobody's, is there.
    static QWindow *naTela(QPointF tela) {
        if (QWidget *p = QApplication::activePopupWidget()) return p->windowHandle();
        return QGuiApplication::topLevelAt(tela.toPoint());
    }

    // Where a click made on screen falls in `w`. For the X server's clicks
    // the server says: a dialog just put on screen is where the window
    // manager placed it some events before the platform hears of it.
    static QPointF ondeCai(const QWindow *w, const Clique &c) {
        const qreal razao = w->devicePixelRatio();
        if (c.doServidor)
            if (const std::optional<QPoint> p = os::pointInWindow(w->winId(), (c.tela * razao).toPoint())) return QPointF(*p) / razao;
        return w->mapFromGlobal(c.tela);
    }

    // The press of `botao` went to `w` (none: refused): its release, waiting
    // here or still to be read, goes there too.
    void soltarEm(Qt::MouseButton botao, QWindow *w) {
        for (Tecla *t : guardadas())
            if (t->clique && t->clique->botao == botao) {
                if (t->clique->tipo != QEvent::MouseButtonRelease) return;  // its release was not kept
                t->comPara = true;
                t->para = w;
                return;
            }
        idas_[botaoX(botao)] = w;
    }

    // A click the platform hands on now: followed, as a key handed on here
    // is, until what it set off has settled.
    // `naMao`: held as at work until the caller says its handler returned.
    size_t seguir(bool naMao = false) {
        emCurso_.emplace_back();
        emCurso_.back().nivel = QThread::currentThread()->loopLevel();
        emCurso_.back().naMao = naMao;
        emCurso_.back().clique = true;
        if (!espera_.isActive()) espera_.start();
        if (!naMao) rodada();
        return emCurso_.size() - 1;
    }

    // Hands the key to the window, and follows it until what it set off has
    // settled. Its handler may wait in a loop, where the next keys go on
    // from here to what it opened.
    void entregar(QWindow *janela, QEvent *tecla) {
        const size_t i = emCurso_.size();
        emCurso_.emplace_back();
        emCurso_.back().nivel = QThread::currentThread()->loopLevel();
        if (!espera_.isActive()) espera_.start();
        // As the platform hands a key over: taken unless a widget ignores it.
        tecla->setAccepted(true);
        QEvent *antes = std::exchange(entregando_, tecla);
        QCoreApplication::sendEvent(janela, tecla);
        entregando_ = antes;
        if (i < emCurso_.size()) emCurso_[i].naMao = false;
        rodada();
    }

    TeclasSemJanela semJanela_;
    os::TecladoLido teclado_;  // how the keys seen so far read
    os::Prensadas prensadas_;
    QSet<quint8> tomadas_;  // pressed keys taken on their way to a blocked window
    os::TeclaDeFechar fechar_;
    // What waits in the policy's queue, by the id it was given there.
    std::map<std::uint64_t, Tecla> guardadas_;
    std::uint64_t ultimaId_ = 0;
    // Where the head goes, as its turn was judged.
    struct Ida {
        std::uint64_t id = 0;
        QPointer<QWindow> onde;
        std::optional<Clique> feito;  // a click, as it falls there
        // A later press: when what stands under it came on screen.
        pe::Tempo sob = std::numeric_limits<pe::Tempo>::min();
    };
    Ida ida_;
    os::OrdemLida<Tecla> lidas_{kLidasACaminho, agora};  // read, on their way through the platform
    std::vector<Espera> esperas_;
    std::vector<EmCurso> emCurso_;
    std::vector<QPointer<QWidget>> naoPedidas_;  // shown windows no typed key asked for
    struct Mostrada {
        QPointer<QWidget> janela;
        qint64 desde;
        bool ocupada;  // busy as it came up
    };
    std::vector<Mostrada> mostradas_;  // windows up
    struct PorDesenhar {
        QPointer<QWidget> pagina, parte;
        bool armado;   // the layouts the change set off have run
        bool pintado;  // painted since, the frame not yet gone out
    };
    std::vector<PorDesenhar> porDesenhar_;
    QPointF prensaLocal_;         // the last press, on `receptor_`
    QPoint prensaNaJanela_;       // where `receptor_` stood in its window then
    QPointer<QWidget> movidoSobPrensa_;  // `receptor_`, moved by a change while held
    std::deque<std::pair<qint64, qint64>> ocupadas_;  // when the last busy windows were up
    std::deque<qint64> prensas_;  // when the last keys read were typed
    QEvent *entregando_ = nullptr;
    bool rodadaPendente_ = false;
    bool filaRetida_ = false;
    std::optional<Prensa> ultimaPrensa_;  // the mouse's last press that waited
    std::optional<Prensa> ultimaLida_;    // the last press the window system read
    // The widget that took the last press handed on, and the press before
    // the one at work: the widget that took it and when it was made.
    QPointer<QWidget> receptor_;
    struct Anterior {
        QPointer<QWidget> receptor;
        ulong tempo = 0;
    };
    Anterior anterior_;
    std::optional<Clique> prensaEntregue_;  // the last press handed on
    quint64 ignoradasVistas_ = 0;  // ignored actions of clicks handed on here
    QSet<quint32> botoesTomados_;  // buttons pressed on a window a busy modal window blocked
    std::map<quint32, QPointer<QWindow>> idas_;  // where presses sent elsewhere went, their releases not yet read
    os::CopiasDeClique copias_{kLidasACaminho};  // the last clicks the window system read
    // A click comes to the platform by its copy from the master pointer,
    // which the X server loses now and then (`os::CopiasDeClique`). Such a
    // click is judged by the copy that came, in its order, as the platform
    // would have handed it on (its release goes by what became of it), once
    // its copy is known not to come: the master pointer gave the click read
    // at `depois`, or the bound a key waits for a click read before it has
    // passed (`depois` 0). One with a modifier down is left alone: the window
    // manager takes some of those for its own. Should its copy come after
    // all, it is taken as that click went.
    // Held behind a click read before it that the platform has yet to hand
    // on, it goes once that one has (or is known lost too).
    void semCopiaVinda(quint64 depois) {
        for (auto &[l, t] : lidas_.semCopia([&](quint64 ordem, qint64 lidaEm, const Tecla &f) {
                 const bool perdida = semCopia(ordem, lidaEm, f, depois);
                 if (perdida) copias_.tomar(ordem);
                 return perdida;
             }))
            guardar(std::move(t), pe::Lado::agoraNao, antesDasTeclas(l));
        if (lidas_.comPerdidas() && !semCopiaAdiante_) {
            semCopiaAdiante_ = true;
            QTimer::singleShot(kSemCopiaDeNovo, this, [this] {
                semCopiaAdiante_ = false;
                semCopiaVinda(0);
            });
        }
    }
    // Whether the click read at `ordem` is judged by the copy that came, as above.
    bool semCopia(quint64 ordem, qint64 lidaEm, const Tecla &f, quint64 depois) const {
        return f.clique && f.clique->modificadores == Qt::NoModifier && copias_.perdida(ordem, depois) && (depois || agora() - lidaEm >= kCliqueRetido);
    }
    // A click read from the device under the pointer waits for its copy from
    // the master pointer, for as long as it may, and then to be judged by the
    // copy that came (the loop may come to that late): the queue is not idle.
    bool copiaAChegar() const {
        return lidas_.algumClique([this](quint64 ordem, qint64 lidaEm, const Tecla &f) {
            return copias_.semMestre(ordem) && (agora() - lidaEm < kCliqueRetido || semCopia(ordem, lidaEm, f, 0));
        });
    }
    bool semCopiaAdiante_ = false;  // those held looked at again soon
    os::InicioDosCliques inicios_;  // when the click each of the X server's last presses is part of began
    qint64 modalMostrada_ = 0;  // when a modal window last came up
    QSet<quint32> descartados_;  // buttons whose press acted on nothing: their release neither
    QSet<const QObject *> vigiados_;  // what work is counted for, followed until it goes
    QPointer<QWidget> aCortar_;  // a window no input asked for, shown and not yet on screen
    bool dobrado_ = false;
    // What becomes of each input: its queue is the one what waits here is
    // in, with the cut of the windows no input asked for and the work counted.
    pe::Politica politica_;
    os::RelogioDasEntradas relogio_{agora};  // the window system's clock, against this process's
    QTimer vez_;
    QTimer espera_;
};

}  // namespace

void esperarEnquanto(QWidget *alvo, std::function<bool()> ocupado) {
    if (!ocupado) return;
    esperarPorTecla(alvo, [o = std::move(ocupado)](const QKeyEvent &) { return o(); });
}

void esperarPorTecla(QWidget *alvo, std::function<bool(const QKeyEvent &)> ocupado) {
    if (Fila *f = Fila::instancia(); f && alvo && ocupado) f->registrar(alvo, std::move(ocupado));
}

void esperarAbertura(QWidget *alvo, std::function<bool()> abrindo) {
    if (Fila *f = Fila::instancia(); f && alvo && abrindo)
        f->registrar(alvo, [a = std::move(abrindo)](const QKeyEvent &) { return a(); }, true);
}

void rever() {
    if (Fila *f = Fila::instancia()) f->agendar();
}

void setSomDeRecusa(std::function<void()> s) { som() = std::move(s); }

size_t esperando() {
    const Fila *f = Fila::instancia();
    return f ? f->aguardando() : 0;
}

bool ociosa() {
    const Fila *f = Fila::instancia();
    return !f || f->ociosa();
}

bool assentada() {
    const Fila *f = Fila::instancia();
    return !f || f->assentada();
}

bool emObra() {
    const Fila *f = Fila::instancia();
    return f && f->emObra();
}

Obra::Obra(QWidget *alvo, bool abertura) {
    if (Fila *f = Fila::instancia(); f && alvo) f->comecou(this, alvo, abertura ? pe::Obra::abertura : pe::Obra::trabalho);
}

Obra::~Obra() {
    if (Fila *f = Fila::instancia()) f->acabou(this);
}

namespace {
// Counted until it has run: the keys after it wait, and a back request
// waits for it too, as typed slowly it would come after it.
class Adiada {
public:
    explicit Adiada(QWidget *alvo) {
        if (Fila *f = Fila::instancia(); f && alvo) f->comecou(this, alvo, pe::Obra::adiada);
    }
    ~Adiada() {
        if (Fila *f = Fila::instancia()) f->acabou(this);
    }
    Adiada(const Adiada &) = delete;
    Adiada &operator=(const Adiada &) = delete;
};
}  // namespace

void depois(int ms, QWidget *ctx, std::function<void()> f) {
    if (!ctx || !f) return;
    auto obra = std::make_shared<Adiada>(ctx);
    QTimer::singleShot(ms, ctx, [obra, f = std::move(f)] { f(); });
}

void mudouSozinha(QWidget *parte) {
    if (Fila *f = Fila::instancia(); f && parte) f->mudouSozinha(parte);
}

void naoPedida(QWidget *janela) {
    if (!janela) return;
    // Already up (a progress come to its error): from now on.
    if (Fila *f = Fila::instancia(); f && janela->isWindow() && janela->isVisible()) f->cortar(janela);
    else janela->setProperty(kNaoPedida, true);
}

SemPedido::SemPedido() {
    Fila *f = Fila::instancia();
    g_semPedido.push_back(f ? f->emCurso() : 0);
}
SemPedido::~SemPedido() { g_semPedido.pop_back(); }

DoTrabalho::DoTrabalho() { g_doTrabalho.push_back(QThread::currentThread()->loopLevel()); }
DoTrabalho::~DoTrabalho() { g_doTrabalho.pop_back(); }

}  // namespace teclas_adiantadas
