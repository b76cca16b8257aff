// Keys typed ahead through the other pages and dialogs a counter key or a
// side-menu entry opens and waits on (the service fees, the sales search, the
// till's totals, a supply, a withdrawal), and tab sales on the board: typed
// fast, the same is stored and left as typed slowly.
#include "tests/navegacao/teclado_com_comandas.h"
#include "tests/navegacao/teclado_na_janela.h"




namespace {

class TecladoPaginasQueATeclaEspera : public TecladoNaJanela {
protected:
    // The supplies and withdrawals stored, oldest first: each with its id,
    // and, since the ids of `antes`, as "<kind> <value>".
    QStringList movimentos() {
        QStringList out;
        for (const char *tabela : {"suprimento", "sangria"})
            for (const auto &r : db_->query(QStringLiteral("SELECT id_%1 AS id, valor FROM %1 WHERE data_hora_deletado IS NULL ORDER BY rowid")
                                                .arg(QLatin1String(tabela))))
                out << r.value(QStringLiteral("id")).toString() + u' ' + QLatin1String(tabela) + u' ' +
                           QString::number(r.value(QStringLiteral("valor")).toDouble(), 'f', 2);
        return out;
    }
    QString movimentosDepois(const QStringList &antes) {
        QStringList out;
        for (const QString &m : movimentos())
            if (!antes.contains(m)) out << m.section(u' ', 1);
        return out.join(u',');
    }

    // Each case: the counter's menu button and one of its entries clicked
    // (after the keys `antes`, if any), then the keys `depois`, the keys at
    // each speed in turn; each run stores the sales and the supplies or withdrawals of
    // `gravado`, as the slow one does, and leaves the counter at rest with no
    // key refused.
    struct PeloMenu {
        const char *caso;
        const char *entrada;
        const char *antes;
        const char *depois;
        const char *gravado;
    };
    void peloMenuEmCadaRitmo(std::initializer_list<PeloMenu> casos) {
        for (const auto &caso : casos) {
            SCOPED_TRACE(caso.caso);
            emCadaRitmo({600, 15, 60, 100}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
                const auto pontos = pontosDoMenu(pdv, QString::fromUtf8(caso.entrada));
                ASSERT_TRUE(pontos);
                ASSERT_TRUE(emRepouso(pdv)) << estado(pdv);
                const QStringList movs = movimentos();
                QStringList xdo;
                if (caso.antes) xdo << roteiro({caso.antes}, ms);
                // The menu clicked at a hand's pace: it is up before its entry is clicked.
                xdo << roteiro({pontos->menu, pontos->entrada}, 600);
                if (caso.depois) xdo << roteiro({caso.depois}, ms);
                xdotoolSemParar(xdo);
                EXPECT_EQ(deixado(pdv, m, bipes, [&] { return movimentosDepois(movs); }),
                          std::string(caso.gravado) + "\n/pdv/ | dialog none | search \"\" | lines 0 | sounds 0 | errors ");
            });
        }
    }
};

// The service fees page F4 opens from the payment page (a page of its own the
// key's handler waits on), left by Esc, and the sale finished by F9 behind
// it; the next sale the same way at once. Stored as typed slowly.
TEST_F(TecladoPaginasQueATeclaEspera, ThroughTheServiceFeesPageThePaymentIsStoredAsTyped) {
    vendasEmCadaRitmo({
        {"r e f r Down Return F9 F4 Escape F9", "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50"},
        {"c e s t Down Return F9 F4 Escape F9", "kind 1 | cesta x1 | discount 0.00 | 0:50.00 | total 50.00"},
    });
}

// Side-menu entries clicked at the counter at rest, then keys typed at once:
// a supply and a withdrawal typed into their dialogs (the value, Enter, the
// note's CONFIRMAR by Tab and Enter, the steps' OK by Enter) and a sale
// behind, the sales search and the till's totals (pages the entry's handler
// waits on) left by Esc with a sale behind. At every speed the same is stored
// and left as typed slowly.
TEST_F(TecladoPaginasQueATeclaEspera, SideMenuEntriesWithKeysTypedAfterThemLeaveWhatTheSlowTypingLeft) {
    peloMenuEmCadaRitmo({
        {"a supply", "Suprimento", nullptr, "5 0 0 0 Return Tab Tab Return Return c e s t Down Return F9 F9",
         "kind 1 | cesta x1 | discount 0.00 | 0:50.00 | total 50.00\nsuprimento 50.00"},
        {"a withdrawal", "Sangria", nullptr, "2 0 0 0 Return Tab Tab Return Return r e f r Down Return F9 F9",
         "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50\nsangria -20.00"},
        {"the sales search", "Buscar negociações", nullptr, "Escape c e s t Down Return F9 F9",
         "kind 1 | cesta x1 | discount 0.00 | 0:50.00 | total 50.00\n"},
        {"the till's totals", "Totais em caixa", nullptr, "Escape r e f r Down Return F9 F9",
         "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50\n"},
    });
}

// The menu button and the sales search clicked while the keys of a sale still
// wait, then Esc and the next sale: typed slowly both sales are stored and the
// counter is back. Typed fast, the menu's click comes while the sale's
// finishing steps are up over the counter, and waits for them to go.
TEST_F(TecladoPaginasQueATeclaEspera, TheSalesSearchClickedWhileASalesKeysWaitOpensAfterIt) {
    peloMenuEmCadaRitmo({
        {"the sales search", "Buscar negociações", "r e f r Down Return F9 F9", "Escape c e s t Down Return F9 F9",
         "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50\nkind 1 | cesta x1 | discount 0.00 | 0:50.00 | total 50.00\n"},
    });
}

// Two tabs served by keys as one stream on the board: the tab's number and
// Enter, the product, F9, `d` Enter (the cash value dialog, prefilled,
// confirmed), F9; the next tab's keys at once behind. At each speed each tab
// is stored as typed slowly, and the board is back.
TEST_F(TecladoComComandas, TabSalesTypedAsOneStreamAreStoredAsTyped) {
    // Each with the 10 % service fee.
    comandasEmCadaRitmo(QStringLiteral("1 2 Return r e f r Down Return F9 d Return F9 1 3 Return c e s t Down Return F9 d Return F9"),
                        {QStringLiteral("kind 3 | refri x1 | discount 0.00 | 0:13.75 | total 13.75"),
                         QStringLiteral("kind 3 | cesta x1 | discount 0.00 | 0:55.00 | total 55.00")},
                        {600, 0, 15, 60, 100});
}

}  // namespace
