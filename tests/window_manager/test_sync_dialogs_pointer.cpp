// The cloud sync's dialogs on a desktop, clicked with the X server's pointer
// where the X server shows them: every opening of "Habilitando sincronização"
// takes the click on its rows, and "Habilitado com sucesso" shows its whole
// text, with no scroll bar, when the screen has room for it.
#include "app/modules/administrativo/base_centralizada/components/base_centralizada_dialogs.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/values/styles/app_theme.h"
#include "tests/support/pasta_saida.h"
#include "tests/window_manager/tema_do_programa.h"
#include "tests/window_manager/x11_tools.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

// Once the dialog is on screen with the keyboard and the X server shows it
// where Qt put it (the window manager has carried out its moves). The watch
// ends with the opening it was set for (the caller deletes it).
QPointer<QTimer> quandoNaTela(std::function<void(QDialog *)> acao) {
    auto *timer = new QTimer;
    timer->setInterval(10);
    auto relogio = std::make_shared<QElapsedTimer>();
    relogio->start();
    QObject::connect(timer, &QTimer::timeout, [timer, acao, relogio] {
        const Guardado d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        const bool pronto = d && d->isVisible() && QApplication::activeWindow() == d;
        if (!pronto && relogio->elapsed() < 10000) return;
        timer->stop();
        timer->deleteLater();
        if (!pronto) {
            ADD_FAILURE() << "no dialog came up";
            return;
        }
        const quint64 id = quint64(d->winId());
        // Still for a while where Qt put it, as a user sees it before clicking.
        QElapsedTimer t;
        t.start();
        QRect antes;
        int quietas = 0;
        // On a loaded machine the window manager's moves can take seconds.
        while (quietas < 8 && t.elapsed() < 10000) {
            QTest::qWait(20);
            const QRect agora = x11::geometry(id);
            quietas = agora == antes && agora == d->geometry() ? quietas + 1 : 0;
            antes = agora;
        }
        acao(d);
    });
    timer->start();
    return timer;
}

// The centre of `w` on the X server's screen: the dialog's place as the X
// server has it, not as Qt last heard it.
QPoint centroNoX(QWidget *w) {
    QWidget *topo = w->window();
    return x11::geometry(quint64(topo->winId())).topLeft() + w->mapTo(topo, w->rect().center());
}

// Fails, and closes the dialog, when the click did not.
void fecharSeAberto(QDialog *d, const std::string &oQue) {
    QPointer<QDialog> dialogo(d);
    QTimer::singleShot(3000, [dialogo, oQue] {
        if (!dialogo || !dialogo->isVisible()) return;
        ADD_FAILURE() << oQue << ": the click did nothing";
        dialogo->done(QDialog::Rejected);
    });
}

// What the windows received, for the failure's message: presses, releases,
// and dialogs shown and hidden, in order with their time.
class Registro : public QObject {
public:
    Registro() { relogio_.start(); }
    bool eventFilter(QObject *o, QEvent *e) override {
        const auto t = e->type();
        auto *w = qobject_cast<QWidget *>(o);
        const bool botao = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease;
        const bool janela = w && w->isWindow() &&
                            (t == QEvent::Show || t == QEvent::Hide || t == QEvent::Close || t == QEvent::WindowActivate ||
                             t == QEvent::WindowDeactivate || t == QEvent::Move || t == QEvent::Resize);
        if (botao || janela) {
            QString onde = o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
            if (botao) {
                const auto *m = static_cast<QMouseEvent *>(e);
                onde += QStringLiteral(" at %1,%2").arg(m->globalPosition().x()).arg(m->globalPosition().y());
            }
            if (janela)
                onde += QStringLiteral(" %1,%2 %3x%4%5").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())
                            .arg(w->testAttribute(Qt::WA_WState_Created) ? " native" : "");
            linhas_ << QStringLiteral("%1 ms %2%3 %4").arg(relogio_.elapsed()).arg(int(t)).arg(e->spontaneous() ? "s" : "").arg(onde);
        }
        return false;
    }
    void nota(const QString &texto) { linhas_ << QStringLiteral("%1 ms %2").arg(relogio_.elapsed()).arg(texto); }
    std::string texto() const { return linhas_.join(QLatin1Char('\n')).toStdString(); }

private:
    QElapsedTimer relogio_;
    QStringList linhas_;
};

class DialogosNuvemNoX : public ::testing::Test {
protected:
    // The program's fonts and style, as it runs; the next tests get theirs back.
    void SetUp() override {
        tema_.emplace();
        tela_.setGeometry(180, 60, 1000, 640);
        tela_.show();
        tela_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tela_));
        qApp->installEventFilter(&registro_);
    }
    void TearDown() override {
        qApp->removeEventFilter(&registro_);
        if (HasFailure()) ADD_FAILURE() << "what the windows received:\n" << registro_.texto();
        tema_.reset();
    }
    std::optional<TemaDoPrograma> tema_;
    QWidget tela_;
    Registro registro_;
};

TEST_F(DialogosNuvemNoX, EveryOpeningOfTheSendChoiceTakesTheClickOnItsRows) {
    int perdidos = 0;
    for (int abertura = 0; abertura < 10; ++abertura) {
        const bool enviar = abertura % 2 == 0;
        const QString linha = enviar ? QStringLiteral("btn habilitar/desabilitar cloud") : QStringLiteral("CANCELAR");
        SCOPED_TRACE(QStringLiteral("opening %1, %2").arg(abertura + 1).arg(linha).toStdString());
        bool clicado = false;
        QPointer<QTimer> vigia = quandoNaTela([&](QDialog *d) {
            auto *botao = d->findChild<IconActionButton *>(linha);
            ASSERT_TRUE(botao);
            const QPoint ponto = centroNoX(botao);
            fecharSeAberto(d, linha.toStdString());
            const QRect noX = x11::geometry(quint64(d->winId()));
            registro_.nota(QStringLiteral("click at %1,%2; dialog in X %3,%4 %5x%6, in Qt %7,%8")
                               .arg(ponto.x()).arg(ponto.y()).arg(noX.x()).arg(noX.y()).arg(noX.width()).arg(noX.height())
                               .arg(d->x()).arg(d->y()));
            x11::click(ponto.x(), ponto.y());
            registro_.nota(QStringLiteral("clicked"));
            clicado = true;
        });
        const bool resposta = EnviarDadosCloudConfirmDialog::show(&tela_);
        delete vigia.data();
        EXPECT_TRUE(clicado);
        EXPECT_EQ(resposta, enviar);
        if (resposta != enviar) ++perdidos;
        QTest::qWait(100);
    }
    EXPECT_EQ(perdidos, 0) << "clicks lost in 10 openings";
}

// On a loaded desktop the window manager answered the mapping with the
// dialog's minimum height: the rows stood under a scroll bar, out of sight,
// and a click meant for one landed outside. Cut to that height on screen, the
// dialog asks again for its size, and its rows take the click.
TEST_F(DialogosNuvemNoX, TheSendChoiceAskedForLessByTheWindowManagerStaysWholeAndTakesTheClick) {
    // The smallest height the window system gave the dialog.
    struct Corte : QObject {
        int menor = 0;
        bool eventFilter(QObject *, QEvent *e) override {
            if (e->type() == QEvent::Resize && e->spontaneous()) {
                const int h = static_cast<QResizeEvent *>(e)->size().height();
                if (menor == 0 || h < menor) menor = h;
            }
            return false;
        }
    } corte;
    bool clicado = false;
    int inteira = 0;
    QPointer<QTimer> vigia = quandoNaTela([&](QDialog *d) {
        inteira = d->height();
        const quint64 id = quint64(d->winId());
        d->installEventFilter(&corte);
        // As a loaded window manager answered the mapping: the dialog's least
        // height, and less, again and again.
        const QPoint canto = x11::geometry(id).topLeft();
        for (int vez = 0; vez < 10; ++vez) {
            x11::resize(id, d->width(), vez % 2 ? 1 : d->minimumSizeHint().height());
            x11::move(id, canto.x() + vez % 2, canto.y());
            EXPECT_TRUE(QTest::qWaitFor([&] { return x11::geometry(id).left() == canto.x() + vez % 2; }, 10000))
                << "the window manager did not carry out the requests";
        }
        fecharSeAberto(d, "the row");
        EXPECT_TRUE(QTest::qWaitFor([&] { return d->height() == inteira && x11::geometry(id).height() == inteira; }, 10000))
            << "left at " << d->height() << " px (on the X server " << x11::geometry(id).height() << "), needs " << inteira;
        d->removeEventFilter(&corte);
        EXPECT_TRUE(corte.menor == 0 || corte.menor >= inteira) << "cut to " << corte.menor << " px of " << inteira;
        d->grab().save(pastaDeSaida() + QStringLiteral("/escolha_sincronizacao_apos_corte.png"));
        auto *botao = d->findChild<IconActionButton *>(QStringLiteral("btn habilitar/desabilitar cloud"));
        if (!botao) return;
        const QPoint ponto = centroNoX(botao);
        x11::click(ponto.x(), ponto.y());
        clicado = true;
    });
    const bool resposta = EnviarDadosCloudConfirmDialog::show(&tela_);
    delete vigia.data();
    EXPECT_TRUE(clicado);
    EXPECT_TRUE(resposta);
}

TEST_F(DialogosNuvemNoX, TheSuccessShowsItsWholeTextWithoutAScrollBar) {
    for (int abertura = 0; abertura < 3; ++abertura) {
        SCOPED_TRACE(abertura + 1);
        bool visto = false;
        QPointer<QTimer> vigia = quandoNaTela([&](QDialog *d) {
            visto = true;
            const QString foto = pastaDeSaida() + QStringLiteral("/sincronizacao_habilitada.png");
            d->grab().save(foto);
            for (auto *area : d->findChildren<QScrollArea *>())
                EXPECT_FALSE(area->verticalScrollBar()->isVisible())
                    << "a scroll bar over the text, see " << foto.toStdString() << "; dialog " << d->width() << "x" << d->height()
                    << " (hint " << d->sizeHint().width() << "x" << d->sizeHint().height() << ", max " << d->maximumHeight()
                    << "), viewport " << area->viewport()->height() << ", content "
                    << (area->widget() ? area->widget()->height() : -1) << " (hint "
                    << (area->widget() ? area->widget()->sizeHint().height() : -1) << ")";
            QLabel *texto = nullptr;
            for (auto *l : d->findChildren<QLabel *>(QStringLiteral("dialog message")))
                if (l->text().startsWith(QStringLiteral("A sincronização com a nuvem foi habilitada"))) texto = l;
            ASSERT_TRUE(texto);
            EXPECT_GE(texto->height(), texto->heightForWidth(texto->width())) << "the text is cut, see " << foto.toStdString();
            // All of it inside the dialog's window.
            const QRect noDialogo(texto->mapTo(d, QPoint(0, 0)), texto->size());
            EXPECT_TRUE(d->rect().contains(noDialogo));
            auto *ok = d->findChild<QWidget *>(QStringLiteral("btn ok dialog carga inicial concluida"));
            ASSERT_TRUE(ok);
            const QPoint ponto = centroNoX(ok);
            fecharSeAberto(d, "OK");
            registro_.nota(QStringLiteral("click at %1,%2").arg(ponto.x()).arg(ponto.y()));
            x11::click(ponto.x(), ponto.y());
            registro_.nota(QStringLiteral("clicked"));
        });
        QElapsedTimer aberto;
        aberto.start();
        SincronizacaoHabilitadaSuccessDialog::show(&tela_);
        delete vigia.data();
        EXPECT_TRUE(visto) << "the dialog closed after " << aberto.elapsed() << " ms";
    }
}

}  // namespace
