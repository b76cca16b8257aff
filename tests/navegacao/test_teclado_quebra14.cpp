// Keys typed ahead through what a key's own work brings up behind its
// progress (the question of a table's account closed).
#include "tests/navegacao/sem_repetir.h"
#include "tests/navegacao/teclado_com_comandas.h"


namespace {

// The shop as it serves by its tables, 1 and 2, typed at on the same board.
class TecladoComMesas : public TecladoComComandas {
protected:
    void semearMais() override {}
};

// Typed on the board as one stream: table 1's refri, kept by Ctrl+S; 1 Enter
// and F9 to its payment, where F7 closes its account (a progress, whose work
// asks "Fechar conta" on the screen), Enter confirms it and the board is
// back; 1 Enter, F9, `d` Enter and F9 pay it; table 2's basket behind. The question is F7's:
// typed fast, Enter is its answer, as typed slowly, and both tables are
// stored with their 10 % fee.
TEST_F(TecladoComMesas, TheQuestionAKeysWorkAsksBehindItsProgressTakesTheKeysTypedAfterIt) {
    auto caixa = modular::Modular::get<IFechamentoCaixaService>();
    if (!caixa->temCaixaAberto(kDispositivo)) caixa->abrirCaixa(kDispositivo, 100, QDateTime::currentDateTime().addSecs(-60));
    const SemRepetir f9("F9");
    comandasEmCadaRitmo(QStringLiteral("1 Return r e f r Down Return ctrl+s 1 Return F9 F7 Return 1 Return F9 d Return F9 "
                                       "2 Return c e s t Down Return F9 d Return F9"),
                        {QStringLiteral("kind 3 | refri x1 | discount 0.00 | 0:13.75 | total 13.75"),
                         QStringLiteral("kind 3 | cesta x1 | discount 0.00 | 0:55.00 | total 55.00")},
                        {600, 0, 5});
}

}  // namespace
