#pragma once

// The counter of a shop in the program's window, typed at by the keyboard as
// a cashier types (xdotool through the window manager, at a given pace), with
// the refused keys' sounds counted and the sales read back by SQL.
#include "app/modules/pdv/components/menu_lateral/menu_lateral_widget.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "tests/navegacao/balcao_na_janela.h"
#include "tests/navegacao/loja_na_janela.h"
#include "tests/navegacao/vendas_gravadas.h"
#include "app/shared/utils/teclas_adiantadas.h"
#include "tests/window_manager/x11_tools.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <csignal>
#include <functional>
#include <memory>
#include <initializer_list>
#include <optional>
#include <variant>
#include <string>
#include <utility>

// Runs `f` once, as the window named `nome` is being shown (before the window
// manager has mapped it or given it the keyboard), or with `QEvent::Hide` as
// it goes (its unmapping asked of the X server), until `parar()`.
class AoMostrar : public QObject {
public:
    AoMostrar(QString nome, std::function<void()> f, QEvent::Type quando = QEvent::Show)
        : nome_(std::move(nome)), f_(std::move(f)), quando_(quando) {
        qApp->installEventFilter(this);
    }
    void parar() { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == quando_ && o->objectName() == nome_ && f_) std::exchange(f_, {})();
        return false;
    }

private:
    QString nome_;
    std::function<void()> f_;
    QEvent::Type quando_;
};

// Every page of that class takes `ms` more to come on screen, as on a slow
// machine: its Show is held up.
template <class Pagina>
class PaginaLenta : public QObject {
public:
    explicit PaginaLenta(int ms) : ms_(ms) { qApp->installEventFilter(this); }
    ~PaginaLenta() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Show && qobject_cast<Pagina *>(o)) QThread::msleep(ms_);
        return false;
    }

private:
    unsigned long ms_;
};

// The window manager's process, 0 if none runs.
inline int pidDoGerenciador() {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_OPENBOX_PID")});
    xprop.waitForFinished(10000);
    // "_OPENBOX_PID(CARDINAL) = 1234"
    return QString::fromLatin1(xprop.readAllStandardOutput()).section(u'=', 1).trimmed().toInt();
}

// Stops the window manager and lets it go on `ms` later, by a process of its
// own (a test that ends early never leaves it stopped): meanwhile the windows
// that come and go get no help from it, as on a loaded machine.
inline bool pararGerenciador(int ms) {
    const int pid = pidDoGerenciador();
    if (pid <= 0 ||
        !QProcess::startDetached(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("sleep %1; kill -CONT %2").arg(ms / 1000.0).arg(pid)}))
        return false;
    return ::kill(pid, SIGSTOP) == 0;
}

// While it lives, each time one of the program's modal dialogs takes the
// keyboard the window manager is stopped for `ms` and then let go on: a
// dialog that goes in that time leaves the keyboard where the program and
// the X server put it, with no window manager's help.
class GerenciadorLento : public QObject {
public:
    explicit GerenciadorLento(int ms) : ms_(ms) { qApp->installEventFilter(this); }
    ~GerenciadorLento() override { qApp->removeEventFilter(this); }
    static bool achado() { return pidDoGerenciador() > 0; }

    bool eventFilter(QObject *o, QEvent *e) override {
        auto *d = qobject_cast<QDialog *>(o);
        if (e->type() != QEvent::WindowActivate || parado_ || !d || !d->isModal() || !pararGerenciador(ms_)) return false;
        parado_ = true;
        QTimer::singleShot(ms_, this, [this] { parado_ = false; });
        return false;
    }

private:
    int ms_;
    bool parado_ = false;
};

class TecladoNaJanela : public LojaNaJanela {
protected:
    // The program's error sound, counted (the environment's is silent).
    void SetUp() override {
        LojaNaJanela::SetUp();
        ErrorDialog::setBeeper([this] { ++bipes_; });
    }
    void TearDown() override {
        ErrorDialog::setBeeper([] {});
        semDocumento_.reset();
        LojaNaJanela::TearDown();
    }
    PdvPage *balcao() { return qobject_cast<PdvPage *>(pagina()); }

    // The counter on top, its catalogue shown, the keyboard in the program's window.
    QPointer<PdvPage> balcaoPronto() {
        if (!abrirMenu(QStringLiteral("/pdv/"))) return nullptr;
        QPointer<PdvPage> pdv = balcao();
        if (!pdv || !QTest::qWaitFor([&] { return pdv && telhaDoProduto(pdv, QStringLiteral("Cesta básica")); }, espera(20000)))
            return nullptr;
        janela_->activateWindow();
        if (x11::focusedWindowOnceItIs(janela()->winId()) != janela()->winId()) return nullptr;
        return pdv;
    }
    bool emRepouso(const QPointer<PdvPage> &pdv) {
        return pdv && pagina() == pdv && !QApplication::activeModalWidget() && !pdv->controller().isLoading.value() &&
               pdv->controller().venda.value()->itensNaoCancelados().isEmpty();
    }

    // Each case of a table on the counter ready: `ronda` gets the case, the
    // counter, and the sales and sounds there were before it; `nome` names
    // the case in a failure.
    template <class Casos, class Nome, class Ronda>
    void emCadaCaso(const Casos &casos, Nome nome, Ronda ronda) {
        for (const auto &caso : casos) {
            SCOPED_TRACE(nome(caso));
            const QPointer<PdvPage> pdv = balcaoPronto();
            ASSERT_TRUE(pdv);
            ronda(caso, pdv, marca(), bipes_);
        }
    }
    // Once `feito` holds with the counter at rest, waits for the queue's idle
    // state (all that was typed read, nothing it set off still counted): what
    // would come after it (a sale, a dialog, a sound) comes from no key, so
    // the checks that nothing more came are made then.
    bool assentou(const QPointer<PdvPage> &pdv, const std::function<bool()> &feito, int ms = 30000) {
        const bool feitoEmRepouso = QTest::qWaitFor([&] { return feito() && emRepouso(pdv); }, espera(ms));
        const bool ociosa = pela_janela::emRepouso(ms);
        return feitoEmRepouso && ociosa;
    }
    // The same, once `n` sales were stored since `m`.
    bool vendasAssentadas(const QPointer<PdvPage> &pdv, const MarcaDeVendas &m, qsizetype n, int ms = 30000) {
        return assentou(pdv, [&] { return vendasDepois(m).size() >= n; }, ms);
    }

    // Where the program stands, for a failure's message.
    std::string estado(const QPointer<PdvPage> &pdv) {
        QWidget *m = QApplication::activeModalWidget();
        return (nav().currentPath() + QStringLiteral(" | dialog ") +
                (m ? QString::fromLatin1(m->metaObject()->className()) + u' ' + m->objectName() : QStringLiteral("none")) +
                QStringLiteral(" | search \"") + (pdv ? pdv->controller().textoPesquisa.value() : QString()) + QStringLiteral("\" | lines ") +
                QString::number(pdv ? pdv->controller().venda.value()->itensNaoCancelados().size() : -1))
            .toStdString();
    }

    // Keys typed by the keyboard at `ms` a key (0: as fast as xdotool goes,
    // all in the keyboard's buffer before the program reads the first).
    static void digitar(const QString &teclas, int ms) {
        if (ms == 0) {
            x11::key(teclas);
            return;
        }
        xdotoolSemParar(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(ms)} + teclas.split(u' ', Qt::SkipEmptyParts));
    }
    // Keys typed at `ms` a key, started from a loop (a dialog's, a page's
    // waited on) and typed while it goes on.
    static void digitarDepois(const QString &teclas, int ms) {
        auto *p = new QProcess;
        QObject::connect(p, &QProcess::finished, p, [p, vivo = roteiroAndando()] { p->deleteLater(); });
        p->start(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(ms)} +
                                                teclas.split(u' ', Qt::SkipEmptyParts));
    }
    // Keys still to be typed by a script set off from a loop (or waiting for
    // the window it types into): held while a copy of the token lives, so
    // that what a run left is read once they all came.
    struct ScriptVivo {
        ScriptVivo() { ++andando(); }
        ~ScriptVivo() { --andando(); }
        static int &andando() {
            static int n = 0;
            return n;
        }
    };
    static std::shared_ptr<ScriptVivo> roteiroAndando() { return std::make_shared<ScriptVivo>(); }
    // Keys, then a click at `ponto`, then keys, and so on, each key `ms` after the one before.
    static QStringList roteiro(std::initializer_list<std::variant<const char *, QPoint>> passos, int ms) {
        QStringList xdo;
        for (const auto &p : passos) {
            if (const auto *teclas = std::get_if<const char *>(&p)) {
                xdo << QStringLiteral("key") << QStringLiteral("--delay") << QString::number(ms) << QString::fromLatin1(*teclas).split(u' ');
            } else {
                const QPoint onde = std::get<QPoint>(p);
                xdo << QStringLiteral("sleep") << QString::number(ms / 1000.0, 'f', 3) << QStringLiteral("mousemove") << QString::number(onde.x())
                    << QString::number(onde.y()) << QStringLiteral("click") << QStringLiteral("1") << QStringLiteral("sleep")
                    << QString::number(ms / 1000.0, 'f', 3);
            }
        }
        return xdo;
    }
    // xdotool's commands (its keys, pauses), the program's loop turning meanwhile.
    static void xdotoolSemParar(const QStringList &comandos) {
        QProcess p;
        p.start(QStringLiteral("xdotool"), comandos);
        EXPECT_TRUE(QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 600000));
    }

    using Marca = MarcaDeVendas;
    Marca marca() { return marcaDeVendas(*db_); }

    // A round of keys typed at the counter at each speed in turn: `ronda`
    // gets the speed, the counter ready, and the sales and sounds there were
    // before it. A customer list that then stands in front longer than the
    // test waits is left, so that a failure ends within the test (the
    // handler that opened it waits on it).
    void emCadaRitmo(std::initializer_list<int> ritmos, const std::function<void(int, const QPointer<PdvPage> &, const Marca &, int)> &ronda) {
        for (const int ms : ritmos) {
            SCOPED_TRACE(std::to_string(ms) + " ms a key");
            QTimer saida;
            saida.setSingleShot(true);
            QObject::connect(&saida, &QTimer::timeout, [this] {
                if (!nav().currentPath().startsWith(QStringLiteral("/cliente"))) return;
                ADD_FAILURE() << "still on " << nav().currentPath().toStdString() << ", " << teclas_adiantadas::esperando() << " keys waiting";
                nav().popPage(nav().currentPage());
            });
            const QPointer<PdvPage> pdv = balcaoPronto();
            ASSERT_TRUE(pdv);
            saida.start(espera(60000));
            ronda(ms, pdv, marca(), bipes_);
        }
    }
    QStringList vendasDepois(const Marca &antes) { return vendasFinalizadasDepois(*db_, antes); }

    // The payment page of the sale typed, ready with nothing waiting, and
    // where its FINALIZAR stands on screen.
    std::optional<QPoint> finalizarPronto() {
        QPointer<PdvPagamentoPage> pagamento;
        if (!QTest::qWaitFor([&] {
                pagamento = qobject_cast<PdvPagamentoPage *>(pagina());
                return pagamento && pagamento->pronto() && !QApplication::activeModalWidget() && teclas_adiantadas::esperando() == 0;
            }, espera(20000)))
            return std::nullopt;
        auto *finalizar = pagamento->findChild<QPushButton *>(QStringLiteral("btnFinalizarVenda"));
        if (!finalizar || !QTest::qWaitFor([&] { return pela_janela::alcancavel(finalizar, finalizar->rect().center()); }, espera(5000)))
            return std::nullopt;
        return finalizar->mapToGlobal(finalizar->rect().center());
    }

    // What a run of keys and clicks left once it settled (everything made has
    // come, nothing waits and no work is counted): the sales stored since
    // `m`, what else the test counts (`mais`), where the program stands, the
    // sounds since `bipes` and the errors shown.
    std::string deixado(const QPointer<PdvPage> &pdv, const Marca &m, int bipes, const std::function<QString()> &mais = {}) {
        const auto outro = [&] { return mais ? mais() + u'\n' : QString(); };
        EXPECT_TRUE(QTest::qWaitFor([] { return ScriptVivo::andando() == 0; }, espera(90000))) << ScriptVivo::andando() << " scripts still typing";
        EXPECT_TRUE(pela_janela::emRepouso(90000)) << estado(pdv);
        return vendasDepois(m).join(u'\n').toStdString() + "\n" + outro().toStdString() + estado(pdv) + " | sounds " +
               std::to_string(bipes_ - bipes) + " | errors " + fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString();
    }

    // Sales (their keys, and each as stored) typed as one stream at 0.6 s a
    // key, then as fast as xdotool goes and at 15, 60 and 100 ms: at every
    // speed the stream stores the same sales, with no key refused.
    struct VendaTeclada {
        const char *teclas;
        const char *gravada;
    };
    void vendasEmCadaRitmo(std::initializer_list<VendaTeclada> vendas, std::initializer_list<int> ritmos = {600, 0, 15, 60, 100}) {
        QStringList teclas, esperadas;
        for (const auto &v : vendas) {
            teclas << QString::fromLatin1(v.teclas);
            esperadas << QString::fromLatin1(v.gravada);
        }
        for (const int ms : ritmos) {
            SCOPED_TRACE(std::to_string(ms) + " ms a key");
            const QPointer<PdvPage> pdv = balcaoPronto();
            ASSERT_TRUE(pdv);
            const Marca m = marca();
            const int bipes = bipes_;
            digitar(teclas.join(u' '), ms);
            EXPECT_TRUE(QTest::qWaitFor([&] { return vendasDepois(m).size() >= esperadas.size() && emRepouso(pdv); }, espera(90000)))
                << estado(pdv);
            EXPECT_TRUE(pela_janela::emRepouso()) << estado(pdv);
            EXPECT_EQ(vendasDepois(m).join(u'\n').toStdString(), esperadas.join(u'\n').toStdString());
            EXPECT_TRUE(emRepouso(pdv)) << estado(pdv);
            EXPECT_EQ(bipes_, bipes) << "a key was refused";
            EXPECT_EQ(fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString(), "");
        }
    }

    // Where the counter's menu button and that entry of its side menu stand
    // on screen (the menu opened by a click and closed by Esc to find out).
    struct PontosDoMenu {
        QPoint menu, entrada;
    };
    std::optional<PontosDoMenu> pontosDoMenu(const QPointer<PdvPage> &pdv, const QString &entrada) {
        auto *botao = pdv ? pdv->findChild<QToolButton *>(QStringLiteral("BtnMenuPdvLandScape")) : nullptr;
        if (!botao || !botao->isVisible()) return std::nullopt;
        const QPoint menu = botao->mapToGlobal(botao->rect().center());
        pela_janela::clicar(botao);
        QWidget *linha = nullptr;
        const bool aberto = QTest::qWaitFor([&] {
            linha = pdv && pdv->menuLateral() ? pdv->menuLateral()->findChild<QWidget *>(entrada) : nullptr;
            return linha && linha->isEnabled() && pela_janela::alcancavel(linha, linha->rect().center());
        }, espera(10000));
        std::optional<PontosDoMenu> p;
        if (aberto) p = PontosDoMenu{menu, linha->mapToGlobal(linha->rect().center())};
        pela_janela::tecla(janela(), Qt::Key_Escape);
        if (!QTest::qWaitFor([&] { return pdv && !pdv->menuLateral(); }, espera(10000))) p.reset();
        return p;
    }

    std::unique_ptr<SemDocumentoNaNota> semDocumento_ = std::make_unique<SemDocumentoNaNota>();
    int bipes_ = 0;
};
