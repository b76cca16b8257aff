// Keys typed ahead at the counter through a cashier's sequences that open a
// page of their own in the middle of a sale: typed fast, the same is stored as
// typed slowly.
#include "tests/navegacao/teclado_na_janela.h"

#include <QTimer>

#include <iostream>

namespace {

using TecladoPaginaNoMeioDaVenda = TecladoNaJanela;

// Store credit typed at the payment page with no customer yet: F9 opens the
// customer list from within its handler, Down and Enter pick Maria, the sale
// is finished on her credit, and the next sale typed at once behind is cash.
// At each speed the two sales are stored as typed slowly, the first one
// Maria's.
TEST_F(TecladoPaginaNoMeioDaVenda, StoreCreditWithTheCustomerPickedByKeysIsStoredAsTyped) {
    const QString teclas = QStringLiteral("r e f r Down Return F9 Delete n F9 Down Return c e s t Down Return F9 F9");
    std::string lenta;
    emCadaRitmo({600, 15, 60, 100}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        digitar(teclas, ms);
        EXPECT_TRUE(vendasAssentadas(pdv, m, 2, 90000)) << estado(pdv);
        const std::string deixado =
            vendasDepois(m).join(u'\n').toStdString() + "\ncustomers " + clientesDasVendasDepois(*db_, m).join(u',').toStdString();
        if (ms == 600) {
            lenta = deixado;
            std::cout << "typed slowly: " << lenta << std::endl;
        }
        EXPECT_EQ(deixado, "kind 1 | refri x1 | discount 0.00 | 2:12.50 | total 12.50\nkind 1 | cesta x1 | discount 0.00 | 0:50.00 | total 50.00\n"
                           "customers cli,-");
        EXPECT_TRUE(emRepouso(pdv)) << estado(pdv);
        EXPECT_EQ(bipes_, bipes) << "a key was refused";
        EXPECT_EQ(fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString(), "");
    });
}

}  // namespace
