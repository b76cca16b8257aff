// Hands made through the X server right behind what opens a dialog: the
// window manager's close key behind the click that opens the card's dialog,
// a click beside that dialog as it comes, a double click on the tile that
// opens it, and keys typed as one dialog closes and the next opens. Made as
// one burst they leave what they leave made slowly; a double click acts once.
#include "tests/navegacao/maos_na_janela.h"

namespace {

class MaosQueNenhumTesteNomeia : public MaosNaJanela {
protected:
    // The payment forms the sale was given, by the line each shows.
    std::function<QString()> formas() {
        return [this] {
            QStringList f;
            if (QWidget *p = pagina())
                for (QWidget *w : p->findChildren<QWidget *>())
                    if (w->isVisible() && w->objectName().startsWith(QStringLiteral("forma "))) f << w->objectName();
            return QStringLiteral("forms ") + f.join(u',');
        };
    }
};

constexpr const char *kPagamentoSemDialogo = "/dashboard/ > /pdv/ > /pdv/pdv_pagamento | dialog none | lines cesta | forms forma Dinheiro | sales  |";

// Alt+F4 right behind the click that opens the card's dialog closes that
// dialog, as typed once it is up: the payment page stays, no form added.
TEST_F(MaosQueNenhumTesteNomeia, TheCloseKeyRightBehindTheClickThatOpensADialogClosesIt) {
    comoLentas({{"Cartão then Alt+F4", [this] { return noPagamento(); },
                 {{em("Btn Cartao Pagamento"), QStringLiteral("click 1")}, {{}, QStringLiteral("key alt+F4")}},
                 kPagamentoSemDialogo, formas()}},
               {0, 20, 80});
}

// F6 opens the discount's dialog, Esc closes it, F6 opens it again and a
// value is typed and confirmed: typed as one stream the discount is given
// as typed slowly. And Esc right behind the Enter that confirms a discount
// leaves the payment page as typed once the discount is given.
TEST_F(MaosQueNenhumTesteNomeia, KeysTypedAsOneDialogClosesAndTheNextOpensActAsSlowly) {
    comoLentas({{"F6 Esc F6 5 Return", [this] { return noPagamento(); }, teclas("F6 Escape F6 5 Return"),
                 "/dashboard/ > /pdv/ > /pdv/pdv_pagamento | dialog none | lines cesta |", formas()},
                {"F6 5 Return Esc", [this] { return noPagamento(); }, teclas("F6 5 Return Escape"), "/dashboard/ > /pdv/ | dialog none |", formas()},
                {"F6 Esc Cartão", [this] { return noPagamento(); },
                 juntos({teclas("F6 Escape"), {{em("Btn Cartao Pagamento"), QStringLiteral("click 1")}}, teclas("Escape")}),
                 kPagamentoSemDialogo, formas()}},
               {0, 20, 80});
}

// A click on the payment page beside the card's dialog, made as it comes,
// then Esc: nothing finished, the dialog closed (the refusal's sound aside).
TEST_F(MaosQueNenhumTesteNomeia, AClickBesideTheCardsDialogAsItComesDoesNothing) {
    comoLentas({{"Cartão, beside, Esc", [this] { return noPagamento(); },
                 {{em("Btn Cartao Pagamento"), QStringLiteral("click 1")},
                  {aoLadoDoDialogo("btnFinalizarVenda"), QStringLiteral("click 1")},
                  {{}, QStringLiteral("key Escape")}},
                 kPagamentoSemDialogo, formas(), true}},
               {0, 20, 80});
}

// A double click on the card's tile opens its dialog once; the second press
// chooses nothing in it, whatever stands under the pointer there.
TEST_F(MaosQueNenhumTesteNomeia, ADoubleClickOnTheCardsTileOpensItsDialogAndChoosesNothing) {
    for (const int ms : {1, 80, 250}) {
        SCOPED_TRACE(std::to_string(ms) + " ms between the presses");
        std::vector<std::optional<QPoint>> pontos;
        const std::string visto = feita([this] { return noPagamento(); },
                                        {{em("Btn Cartao Pagamento"), QStringLiteral("click --repeat 2 --delay ") + QString::number(ms) + QStringLiteral(" 1")}},
                                        pontos, -1, formas());
        std::fprintf(stderr, "HAND double click at %d ms: %s\n", ms, visto.c_str());
        // Its dialog in front at rest, no card chosen in it (Dinheiro, the first form, alone), no sound.
        EXPECT_NE(visto.find("/pdv/pdv_pagamento | dialog tipo cartao dialog/"), std::string::npos) << visto;
        EXPECT_NE(visto.find("| forms forma Dinheiro |"), std::string::npos) << visto;
        EXPECT_NE(visto.find("| sounds 0 |"), std::string::npos) << visto;
    }
}

}  // namespace
