// Writes of the screens whose answer goes wrong, by clicks through the
// window against the fake cloud: an answer lost or cut after the cloud
// stored the change, a late one, and a refusal. What the person reads is
// what the cloud holds, in Portuguese; nothing the cloud stored is told as
// failed, and nothing goes up twice.
#include "tests/nuvem_na_tela/nuvem_na_tela_fixture.h"

// A delivery order moved on from the board's panel when the cloud's answer
// to the status goes wrong.
TEST_F(NuvemNaTela, ADeliveryStatusWhoseAnswerGoesWrongIsToldAsTheCloudHoldsIt) {
    Guardado<DeliveryPage> quadro = quadroDelivery();
    ASSERT_TRUE(quadro);
    QString id;
    const auto aqui = [&] { return valor(QStringLiteral("SELECT delivery_status FROM venda WHERE id_venda = ?"), {id}).toInt(); };
    const auto naNuvem = [&] {
        const auto v = nuvem->registro("vendas", id.toStdString());
        return v && v->contains("deliveryStatus") && (*v)["deliveryStatus"].is_number_integer()
                   ? (*v)["deliveryStatus"].get<int>()
                   : -1;
    };
    const auto proximo = [&]() -> QWidget * {
        for (auto *b : quadro->findChildren<QWidget *>(QStringLiteral("btnProximoStatus")))
            if (b->isVisible() && b->isEnabled()) return b;
        return nullptr;
    };
    struct Caso {
        const char *nome;
        std::function<void()> falha;
        bool avanca;       // told done, here and in the cloud at once
        QString mensagem;  // what the person reads
    };
    const std::vector<Caso> casos = {
        {"the answer lost after the cloud stored it", [&] { nuvem->perderResposta("PATCH", "/vendas"); }, true, {}},
        {"the connection cut after the cloud stored it", [&] { nuvem->cortarResposta("PATCH", "/vendas"); }, true, {}},
        {"refused: the cloud failed (500)", [&] { nuvem->forcar("PATCH", "/vendas", 500); }, false,
         QStringLiteral("O servidor falhou ao atender a requisição (código 500: erro interno do servidor). Tente novamente em "
                        "instantes.")},
        {"refused: a bad request (400)", [&] { nuvem->forcar("PATCH", "/vendas", 400); }, false,
         QStringLiteral("O servidor recusou a requisição (código 400: requisição inválida).")},
        // The status' write waits for the cloud's own answer, however late.
        {"answered 5 s late", [&] { nuvem->demorar(5000, "PATCH", "/vendas", 1); }, true, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return nav().currentPage() == quadro.data() && !QApplication::activeModalWidget() &&
                   !quadro->controller()->isLoading.value();
        }, espera(10000)));
        // A new order while the next step would not open the payment page.
        if (id.isEmpty() || aqui() >= int(EnumDeliveryPedidoStatus::prontoParaRetirar)) {
            id = pedidoParaRetirar(quadro);
            ASSERT_FALSE(id.isEmpty());
            ASSERT_TRUE(t->erros.tomar().isEmpty());
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return nav().currentPage() == quadro.data() && !QApplication::activeModalWidget() &&
                       !quadro->controller()->isLoading.value();
            }, espera(10000)));
        }
        // The order in the panel, by a tap on its card.
        for (auto *card : quadro->findChildren<DeliveryPedidoItemWidget *>())
            if (card->isVisible() && card->pedido() && card->pedido()->base.value().id == id) {
                pela_janela::clicar(card);
                break;
            }
        QTest::qWait(espera(300));
        Guardado<QWidget> botao = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (botao = proximo()) != nullptr; }, espera(5000)));
        const int antes = aqui();
        ASSERT_EQ(naNuvem(), antes);
        const size_t patches = nuvem->contar("PATCH", "/vendas");
        // Only the status' write is late: the checks before it answer in time.
        LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds(espera(8000)), std::chrono::milliseconds(2000));
        c.falha();
        pela_janela::clicar(botao);
        ASSERT_TRUE(QTest::qWaitFor([&] { return aqui() != antes || !t->erros.erros().isEmpty(); }, espera(30000))) << "no end";
        QTest::qWait(espera(500));
        nuvem->naoForcar();
        EXPECT_EQ(t->erros.tomar().join('\n').toStdString(), c.mensagem.toStdString());
        EXPECT_EQ(nuvem->contar("PATCH", "/vendas"), patches + 1) << "the status went up once";
        EXPECT_EQ(aqui() != antes, c.avanca);
        EXPECT_EQ(naNuvem(), aqui()) << "the order here is as the cloud holds it";
        LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
    }
}

// A new loose service opened from the board's side menu, its identifier
// typed in, a soda keyed in and saved by Ctrl+S, when the cloud's answer to
// the sale goes wrong.
TEST_F(NuvemNaTela, ANewLooseServiceWhoseAnswerGoesWrongIsToldAsTheCloudHoldsIt) {
    const auto abertos = [](const QString &nome) {
        return valor(QStringLiteral("SELECT COUNT(*) FROM venda v JOIN venda_atendimento a ON a.id_venda = v.id_venda "
                                    "WHERE v.data_hora_deletado IS NULL AND a.identificador = ?"),
                     {QLatin1Char('#') + nome})
            .toInt();
    };
    const auto naNuvem = [&](const QString &nome) {
        int n = 0;
        for (const auto &v : nuvem->registros("vendas"))
            if (v["vendaAtendimento"].is_object() && v["vendaAtendimento"].value("identificador", std::string()) ==
                                                          (QLatin1Char('#') + nome).toStdString() &&
                (!v.contains("dataHoraDeletado") || v["dataHoraDeletado"].is_null()))
                ++n;
        return n;
    };
    struct Caso {
        const char *nome;
        QString identificador;
        std::function<void()> falha;
        bool gravado;      // told done: stored here and in the cloud
        QString mensagem;  // what the person reads
    };
    const std::vector<Caso> casos = {
        {"the answer lost after the cloud stored it", QStringLiteral("PERDIDA"), [&] { nuvem->perderResposta("POST", "/vendas"); },
         true, {}},
        {"the connection cut after the cloud stored it", QStringLiteral("CORTADA"),
         [&] { nuvem->cortarResposta("POST", "/vendas"); }, true, {}},
    };
    ASSERT_TRUE(nav().push(QStringLiteral("/mesas_comandas/")));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Guardado<MesasComandasPage> q = quadro();
        ASSERT_TRUE(q);
        pela_janela::clicar(q->findChild<QToolButton *>(QStringLiteral("btn menu")));
        QWidget *entrada = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (entrada = visivel(QStringLiteral("Novo atendimento avulso"))) != nullptr; },
                                    espera(5000)));
        responderAtendimentoAvulso(c.identificador);
        pela_janela::clicar(entrada);
        Guardado<PdvPage> pdv = pagina<PdvPage>();
        ASSERT_TRUE(pdv);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pdv->isVisible() && pdv->controller().isAtendimento(); }, espera(10000)));
        pdv->setFocus();
        teclar(pdv, QStringLiteral("7891000100103\n"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(pdv->controller().venda.value()->valorTotal() - 12.5) < 0.001; },
                                    espera(5000)));
        const size_t posts = nuvem->contar("POST", "/vendas");
        LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds(espera(8000)), std::chrono::milliseconds(2000));
        c.falha();
        QTest::keyClick(pdv, Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return !t->erros.erros().isEmpty() || qobject_cast<MesasComandasPage *>(nav().currentPage());
        }, espera(30000))) << "no end";
        QTest::qWait(espera(300));
        nuvem->naoForcar();
        EXPECT_EQ(t->erros.tomar().join('\n').toStdString(), c.mensagem.toStdString());
        EXPECT_EQ(nuvem->contar("POST", "/vendas"), posts + 1) << "the sale went up once";
        EXPECT_EQ(abertos(c.identificador), c.gravado ? 1 : 0);
        EXPECT_EQ(naNuvem(c.identificador), c.gravado ? 1 : 0);
        EXPECT_EQ(qobject_cast<MesasComandasPage *>(nav().currentPage()) != nullptr, c.gravado)
            << "a save told done goes back to the board";
        LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
    }
}
