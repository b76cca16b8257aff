// "Ver mais" and "Ver menos" of a message dialog clicked through the window on
// a desktop with a window manager: the dialog takes the size of what it shows
// each time, with no scroll bar over the end of its text. The window manager
// answers a resize late; an answer to an earlier size must not undo the
// dialog's last one. The dialogs are the repair's: its success and its error.
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/ver_mais.h"
#include "tests/support/janela.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// How the dialog sits after a click, once the window manager answered.
struct Estado {
    QSize tamanho, desejado;
    bool barra = false;
};

Estado estado(QDialog *d) {
    Estado e;
    e.tamanho = d->size();
    e.desejado = d->sizeHint().boundedTo(d->maximumSize());
    for (auto *area : d->findChildren<QScrollArea *>())
        if (area->verticalScrollBar()->isVisible()) e.barra = true;
    return e;
}

QString detalhes(int linhas) {
    QStringList l;
    for (int i = 1; i <= linhas; ++i) l << QStringLiteral("venda_item_%1: 3 linhas").arg(i);
    return l.join(QLatin1Char('\n'));
}

class DialogoVerMais : public ::testing::Test {
protected:
    void SetUp() override {
        ErrorDialog::setBeeper([] {});
        janela_ = std::make_unique<QWidget>();
        janela_->resize(1000, 700);
        janela_->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela_.get()));
    }
    void TearDown() override {
        janela_.reset();
        ErrorDialog::setBeeper({});
    }

    // What the screen shows of the dialog, as the window manager placed it.
    static void foto(QDialog *d, const QString &nome) {
        d->screen()->grabWindow(0, d->x(), d->y(), d->width(), d->height()).save(pastaDeSaida() + QStringLiteral("/") + nome);
    }

    // Clicks "Ver mais"/"Ver menos" `vezes` times, each as a user would once the
    // dialog stopped moving; every answer noted, a picture of the worst.
    void alternar(Guardado<QDialog> d, int vezes, const QString &nome) {
        const Guardado botao = d->findChild<QPushButton *>(QStringLiteral("verMais"));
        ASSERT_NE(botao, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
        QTest::qWait(150);
        for (int i = 0; i < vezes; ++i) {
            const bool abrindo = botao->text() == QLatin1String("Ver mais");
            pela_janela::clicar(botao);
            // The window manager's answers to every configure of the click.
            QTest::qWait(250);
            const Estado e = estado(d);
            SCOPED_TRACE(QStringLiteral("click %1 (%2)").arg(i + 1).arg(abrindo ? "Ver mais" : "Ver menos").toStdString());
            if (e.barra || e.tamanho.height() != e.desejado.height()) {
                foto(d, nome + QStringLiteral("_falha.png"));
                ADD_FAILURE() << "the dialog is " << e.tamanho.width() << "x" << e.tamanho.height() << ", it wants "
                              << e.desejado.width() << "x" << e.desejado.height() << (e.barra ? ", with a scroll bar" : "");
                return;
            }
            if (i < 2) foto(d, nome + (abrindo ? QStringLiteral("_aberto.png") : QStringLiteral("_fechado.png")));
        }
    }

    std::unique_ptr<QWidget> janela_;
};

TEST_F(DialogoVerMais, TheSuccessTakesTheSizeOfItsTextEachTime) {
    for (int rodada = 0; rodada < 4; ++rodada) {
        SCOPED_TRACE(rodada);
        const QString texto = QStringLiteral("Banco de dados restaurado com sucesso\nAlgumas linhas não voltaram.");
        auto dialogo = std::make_shared<QPointer<QDialog>>();
        SuccessDialog d(texto, QStringLiteral("OK"), {verMais(dialogo, QStringLiteral("dialog message"), texto, detalhes(6 + rodada * 3))},
                        janela_.get());
        *dialogo = &d;
        bool feito = false;
        pela_janela::quando([&]() -> QWidget * { return d.isVisible() ? &d : nullptr; }, [&](QWidget *) {
            alternar(&d, 6, QStringLiteral("vermais_sucesso"));
            d.closeWith(true);
            feito = true;
        });
        DefaultDialog::runModal(&d);
        EXPECT_TRUE(feito);
        if (HasFailure()) return;
    }
}

TEST_F(DialogoVerMais, TheErrorTakesTheSizeOfItsDetailsEachTime) {
    for (int rodada = 0; rodada < 4; ++rodada) {
        SCOPED_TRACE(rodada);
        const QString texto = QStringLiteral("Não foi possível restaurar o banco de dados.");
        auto dialogo = std::make_shared<QPointer<QDialog>>();
        ErrorDialog d(texto, std::nullopt,
                      verMais(dialogo, QStringLiteral("error message"), texto, QStringLiteral("Detalhes: ") + detalhes(5 + rodada * 3)),
                      janela_.get());
        *dialogo = &d;
        bool feito = false;
        pela_janela::quando([&]() -> QWidget * { return d.isVisible() ? &d : nullptr; }, [&](QWidget *) {
            alternar(&d, 6, QStringLiteral("vermais_erro"));
            d.closeWith({});
            feito = true;
        });
        DefaultDialog::runModal(&d);
        EXPECT_TRUE(feito);
        if (HasFailure()) return;
    }
}

}  // namespace
