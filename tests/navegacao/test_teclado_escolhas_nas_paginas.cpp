// Keys typed ahead through the pages a counter key or its side menu puts on
// top and waits on, with a choice made there by keys: the service fees of a
// tab ticked and saved, the delivery fee picked from its list, a customer's
// earlier orders opened and left. Typed fast, the same is stored as typed
// slowly.
#include "tests/navegacao/teclado_com_comandas.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QThread>

namespace {

// The fee page F4 opens on a tab's payment: Tab four times to the fee's box,
// Space, Tab twice to the save button, Space; back on the payment, `d` Enter
// (the cash value, prefilled with the new total) and F9. The first tab's
// 10 % fee unticked, the second's unticked, saved, then ticked again and
// saved: each stored with the fee as typed slowly.
TEST_F(TecladoComComandas, AServiceFeeTickedBySpaceAndSavedIsStoredAsTyped) {
    const QString desmarcar = QStringLiteral(" F4 Tab Tab Tab Tab space Tab Tab space");
    comandasEmCadaRitmo(QStringLiteral("1 2 Return r e f r Down Return F9") + desmarcar + QStringLiteral(" d Return F9 1 3 Return c e s t Down Return F9") +
                            desmarcar + desmarcar + QStringLiteral(" d Return F9"),
                        {QStringLiteral("kind 3 | refri x1 | discount 0.00 | 0:12.50 | total 12.50"),
                         QStringLiteral("kind 3 | cesta x1 | discount 0.00 | 0:55.00 | total 55.00")},
                        {600, 15, 60});
}

// A shop that delivers to two districts; Maria Souza, registered, lives in one.
class TecladoComEntrega : public TecladoNaJanela {
protected:
    void semearMais() override {
        db_->execute(QStringLiteral("INSERT INTO taxa_delivery (id_taxa_delivery, data_hora_criado, nome, valor) "
                                    "VALUES ('norte', '2026-01-01T08:00:00.000', 'Bairro Norte', 8)"));
        const auto cidades = db_->query(QStringLiteral("SELECT id_cidade FROM cidade WHERE data_hora_deletado IS NULL LIMIT 1"));
        if (cidades.isEmpty())
            db_->execute(QStringLiteral("INSERT INTO cidade (id_cidade, codigo_cidade, descricao, sigla_estado) VALUES ('cid-1', 4106902, 'Curitiba', 'PR')"));
        db_->execute(QStringLiteral("INSERT INTO cliente_endereco (id_cliente_endereco, logradouro, numero, cep, bairro, id_cidade, id_cliente, principal, "
                                    "nome) VALUES ('end-1', 'Rua das Flores', '120', '80020-000', 'Norte', ?, 'cli', 1, 'Casa')"),
                     {cidades.isEmpty() ? QVariant(QStringLiteral("cid-1")) : cidades.first().value(QStringLiteral("id_cidade"))});
    }
    std::string sons(int bipes) { return "sounds " + std::to_string(bipes_ - bipes); }
    QWidget *noQuadro() {
        QWidget *p = pagina();
        return p && p->inherits("DeliveryPage") && p->isVisible() && !QApplication::activeModalWidget() ? p : nullptr;
    }

    // A delivery order from the board's new-order button, the rest by keys
    // as one stream at each speed in turn: each time stored with the fee
    // picked, as typed slowly, the board back and no key refused.
    void pedidoEmCadaRitmo(std::initializer_list<int> ritmos) {
        const QString teclas = QStringLiteral(
            "Tab Tab space Down Return Tab space r e f r Down Return F9 Tab Tab Tab Tab Tab space Tab Tab Tab Tab Tab Tab Tab Tab Tab space "
            "Down Down Return Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space F9 F9");
        auto caixa = modular::Modular::get<IFechamentoCaixaService>();
        if (!caixa->temCaixaAberto(kDispositivo)) caixa->abrirCaixa(kDispositivo, 100, QDateTime::currentDateTime().addSecs(-60));
        for (const int ms : ritmos) {
            SCOPED_TRACE(std::to_string(ms) + " ms a key");
            ASSERT_TRUE(abrirMenu(QStringLiteral("/delivery/")));
            ASSERT_TRUE(QTest::qWaitFor([&] { return noQuadro() != nullptr; }, espera(20000)));
            janela_->activateWindow();
            ASSERT_EQ(x11::focusedWindowOnceItIs(janela()->winId()), janela()->winId());
            const Marca m = marca();
            const int bipes = bipes_;
            // The board waits in a loop of its own under the new-order button:
            // the button clicked and the keys typed from that loop.
            pela_janela::quando([this] { return noQuadro() ? visivel(pagina(), QStringLiteral("BtnNovoDelivery")) : nullptr; },
                                [](QWidget *b) { QTimer::singleShot(espera(300), b, [b] { pela_janela::clicar(b); }); });
            pela_janela::quando([this] { QWidget *p = pagina(); return p && p->inherits("PdvClienteDeliveryWidget") && p->isVisible() && p->isActiveWindow() ? p : nullptr; },
                                [teclas, ms](QWidget *p) { QTimer::singleShot(espera(500), p, [teclas, ms] { digitarDepois(teclas, ms); }); });
            EXPECT_TRUE(QTest::qWaitFor([&] { return vendasDepois(m).size() >= 1 && noQuadro(); }, espera(90000))) << nav().currentPath().toStdString();
            EXPECT_TRUE(pela_janela::emRepouso(90000)) << nav().currentPath().toStdString();
            EXPECT_EQ(vendasDepois(m).join(u'\n').toStdString(), "kind 2 | refri x1 | discount 0.00 | 0:20.50 | total 20.50");
            EXPECT_TRUE(noQuadro()) << nav().currentPath().toStdString();
            EXPECT_EQ(bipes_, bipes) << "a key was refused";
            EXPECT_EQ(fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString(), "");
        }
    }
};

// Holds the event `tipo` on the objects named `nome` for `ms` before it
// acts, as a loaded machine does: the keys typed meanwhile are read only
// after it.
class EventoLento : public QObject {
public:
    EventoLento(QString nome, QEvent::Type tipo, int ms) : nome_(std::move(nome)), tipo_(tipo), ms_(ms) { qApp->installEventFilter(this); }
    ~EventoLento() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == tipo_ && o->objectName() == nome_ && (tipo_ != QEvent::KeyRelease || static_cast<QKeyEvent *>(e)->key() == Qt::Key_Space))
            QThread::msleep(ms_);
        return false;
    }

private:
    QString nome_;
    QEvent::Type tipo_;
    int ms_;
};

// A delivery order from the board's new-order button, the rest by keys as
// one stream: on the customer panel Tab Tab Space to the customer list, Down
// Enter for Maria, Tab Space to choose her; at the counter the product, F9;
// on the delivery payment page Tab and Space on delivery to the address, on
// the delivery fee (its list: Down Down Enter for the second district), on
// charging in advance, F9; on the payment page F9. Stored with the fee
// picked, as typed slowly.
TEST_F(TecladoComEntrega, ADeliveryFeePickedFromItsListByKeysIsStoredAsTyped) { pedidoEmCadaRitmo({600, 15, 60}); }

// A button acts as Space comes up: the progress that choosing the customer
// shows is that key's, and the keys typed after it wait for what it leads to
// (the counter), though the program reads them late: read before the
// progress is up (the release itself read late), or as it goes.
TEST_F(TecladoComEntrega, TheProgressAButtonOpensAsSpaceComesUpTakesTheKeysTypedAfterIt) {
    const std::pair<const char *, QEvent::Type> lentos[] = {{"Btn selecionar", QEvent::KeyRelease}, {"loading dialog", QEvent::Hide}};
    for (const auto &[nome, tipo] : lentos) {
        SCOPED_TRACE(nome);
        const EventoLento lento(QString::fromLatin1(nome), tipo, 120);
        pedidoEmCadaRitmo({15, 60});
    }
}

// Maria Souza's phone typed on the delivery customer panel, Enter or Tab and
// Enter right behind it: what follows the phone acts on what the look-up of
// that phone shows (Maria's row, Maria chosen), at once as typed slowly.
TEST_F(TecladoComEntrega, KeysRightBehindAPhoneActOnItsLookUp) {
    const auto texto = [](QWidget *p, const char *nome) {
        QWidget *w = p->findChild<QWidget *>(QString::fromLatin1(nome));
        auto *e = qobject_cast<QLineEdit *>(w);
        if (!e && w) e = w->findChild<QLineEdit *>();
        return e ? e->text() : QStringLiteral("(none)");
    };
    for (const char *depois : {"Return", "Tab Return"}) {
        SCOPED_TRACE(depois);
        std::string devagar;
        for (const int ms : {600, 0}) {
            SCOPED_TRACE(std::to_string(ms) + " ms a key");
            ASSERT_TRUE(abrirMenu(QStringLiteral("/delivery/")));
            ASSERT_TRUE(QTest::qWaitFor([&] { return noQuadro() != nullptr; }, espera(20000)));
            janela_->activateWindow();
            ASSERT_EQ(x11::focusedWindowOnceItIs(janela()->winId()), janela()->winId());
            const int bipes = bipes_;
            std::string visto;
            const auto painel = [this]() -> QWidget * {
                QWidget *p = pagina();
                return p && p->inherits("PdvClienteDeliveryWidget") && p->isVisible() && p->isActiveWindow() ? p : nullptr;
            };
            // The board waits in a loop of its own under the new-order
            // button: the rest is done from that loop.
            pela_janela::quando([this] { return noQuadro() ? visivel(pagina(), QStringLiteral("BtnNovoDelivery")) : nullptr; },
                                [](QWidget *b) { QTimer::singleShot(0, b, [b] { pela_janela::clicar(b); }); });
            pela_janela::quando([&] { return painel() && pela_janela::emRepouso(0) ? painel() : nullptr; }, [&, ms, depois](QWidget *p) {
                pela_janela::clicar(p->findChild<QLineEdit *>(QStringLiteral("TextForm telefone")));
                digitarDepois(QStringLiteral("4 1 9 9 9 9 9 0 0 0 0 ") + QString::fromLatin1(depois), ms);
                pela_janela::quando([&, p = QPointer<QWidget>(p)]() -> QWidget * {
                    return p && ScriptVivo::andando() == 0 && pela_janela::emRepouso(0) ? p.data() : nullptr;
                }, [&](QWidget *p) {
                    QWidget *foco = QApplication::focusWidget();
                    visto = "phone " + texto(p, "TextForm telefone").toStdString() + " | name " + texto(p, "TextForm nome").toStdString() +
                            " | focus " + (foco ? foco->objectName().toStdString() : std::string("none")) + " | " + sons(bipes);
                    nav().popPage(p);
                }, 60000);
            });
            ASSERT_TRUE(QTest::qWaitFor([&] { return !visto.empty() && noQuadro() && pela_janela::emRepouso(0); }, espera(90000)))
                << nav().currentPath().toStdString();
            if (ms == 600) {
                devagar = visto;
                EXPECT_NE(visto.find("| name Maria Souza |"), std::string::npos) << visto;
            } else {
                EXPECT_EQ(visto, devagar);
            }
            EXPECT_EQ(fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString(), "");
        }
    }
}

// No key opens the counter's side menu: its button and "Últimas negociações"
// clicked, then keys at once: Down Enter for Maria on the customer list the
// entry opens first, Esc to leave her earlier orders, and a sale. Stored for
// Maria as typed slowly, the counter back at rest.
TEST_F(TecladoNaJanela, ACustomersOrdersOpenedFromTheSideMenuAndLeftByEscThenASaleIsStoredAsTyped) {
    emCadaRitmo({600, 15, 60}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        const auto pontos = pontosDoMenu(pdv, QStringLiteral("Últimas negociações"));
        ASSERT_TRUE(pontos);
        ASSERT_TRUE(emRepouso(pdv)) << estado(pdv);
        // The menu clicked at a hand's pace: it is up before its entry is clicked.
        xdotoolSemParar(roteiro({pontos->menu, pontos->entrada}, 600) + roteiro({"Down Return Escape c e s t Down Return F9 F9"}, ms));
        EXPECT_TRUE(vendasAssentadas(pdv, m, 1, 90000)) << estado(pdv);
        EXPECT_EQ(vendasDepois(m).join(u'\n').toStdString(), "kind 1 | cesta x1 | discount 0.00 | 0:50.00 | total 50.00");
        EXPECT_EQ(clientesDasVendasDepois(*db_, m).join(u',').toStdString(), "cli");
        EXPECT_TRUE(emRepouso(pdv)) << estado(pdv);
        EXPECT_EQ(bipes_, bipes) << "a key was refused";
        EXPECT_EQ(fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString(), "");
    });
}

}  // namespace
