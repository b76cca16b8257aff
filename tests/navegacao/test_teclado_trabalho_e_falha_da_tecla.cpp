// Keys typed ahead through what a key's own work brings up behind its
// progress (the question of a table's account closed), and through a
// failure no key asked for (the printer's, as the sale's steps print).
#include "tests/navegacao/sem_repetir.h"
#include "tests/navegacao/teclado_com_comandas.h"

#include "tests/navegacao/impressora_sem_resposta.h"

namespace {

// Typed on the board as one stream: table 1's refri, kept by Ctrl+S; 1 Enter
// and F9 to its payment, where F7 closes its account (a progress, whose work
// asks "Fechar conta" on the screen), Enter confirms it and the board is
// back; 1 Enter, F9, `d` Enter and F9 pay it; table 2's basket behind. The question is F7's:
// typed fast, Enter is its answer, as typed slowly, and both tables are
// stored with their 10 % fee.
TEST_F(TecladoComMesas, TheQuestionAKeysWorkAsksBehindItsProgressTakesTheKeysTypedAfterIt) {
    caixaAberto();
    const SemRepetir f9("F9");
    comandasEmCadaRitmo(QStringLiteral("1 Return r e f r Down Return ctrl+s 1 Return F9 F7 Return 1 Return F9 d Return F9 "
                                       "2 Return c e s t Down Return F9 d Return F9"),
                        {QStringLiteral("kind 3 | refri x1 | discount 0.00 | 0:13.75 | total 13.75"),
                         QStringLiteral("kind 3 | cesta x1 | discount 0.00 | 0:55.00 | total 55.00")},
                        {600, 0, 5});
}

// The shop's receipt printer on an address that never answers: the sale's
// steps print its receipt once it is saved, and fail when the connection
// times out (8 s). The counter's sale finished by F9 F9, the next sale typed
// at once behind while the print still runs: the failure, which no key asked
// for, takes none of those keys (each refused with the sound); Esc typed once
// it is up closes it. The sale is stored, the counter at rest.
TEST_F(TecladoNaJanela, KeysTypedWhileTheReceiptPrintsAreRefusedByThePrintersFailure) {
    const ImpressoraSemResposta impressora;
    const SemRepetir f9("F9");
    emCadaRitmo({600, 0, 5}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        auto falha = std::make_shared<std::string>("never");
        pela_janela::quando([] {
            QWidget *d = pela_janela::aberta("stepper loading dialog");
            auto *ok = d ? d->findChild<QPushButton *>(QStringLiteral("btn fechar finalizar")) : nullptr;
            return ok && ok->isVisible() && ok->isEnabled() && d->isActiveWindow() && teclas_adiantadas::esperando() == 0 ? d : nullptr;
        }, [this, pdv, bipes, falha, ms](QWidget *d) {
            QTimer::singleShot(espera(500), d, [this, pdv, bipes, falha, ms] {
                *falha = estado(pdv) + " | sounds " + std::to_string(bipes_ - bipes);
                digitarDepois(QStringLiteral("Escape"), ms);
            });
        }, 40000);
        xdotoolSemParar(roteiro({"r e f r Down Return F9 F9 c e s t Down Return F9"}, ms));
        EXPECT_EQ(deixado(pdv, m, bipes), "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50\n/pdv/ | dialog none | search \"\" | lines 0 | sounds 7 | errors ");
        EXPECT_EQ(*falha, "/pdv/pdv_pagamento | dialog StepperFinalizarNegociacaoDialog stepper loading dialog | search \"\" | lines 1 | sounds 7");
    });
}

}  // namespace
