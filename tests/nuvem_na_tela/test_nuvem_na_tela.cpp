// The screens' calls of the cloud against a slow fake cloud, by keys and
// clicks: while the cloud holds a request the window's loop turns and the
// progress is on screen; past the time limit the work ends in the limit's
// Portuguese message with nothing half-saved.
#include "tests/nuvem_na_tela/nuvem_na_tela_fixture.h"

using nuvem_lenta::Pulso;
using nuvem_lenta::Vigia;

TEST_F(NuvemNaTela, ClosingTheBillPastTheCloudsLimitKeepsTheWindowTurningAndTheBillOpen) {
    ASSERT_NO_FATAL_FAILURE(mesa1NoPagamento());
    const QString venda = venda_;
    Guardado<PdvPage> &pdv = pdv_;
    Guardado<PdvPagamentoPage> &pagamento = pagamento_;

    // From the confirmation on, every request of the cloud is answered after
    // the limit of a call; as one arrives the cloud watches the screen's loop.
    // The limit and the lateness stay as the case gives them, unscaled: a slow
    // run (valgrind) still meets this limit and not the client's own.
    LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds(8000), std::chrono::milliseconds(2000));
    Pulso pulso;
    std::atomic<bool> atrasar{false};
    std::atomic<int> retidos{0}, girouRetido{0}, progressoRetido{0};
    nuvem->aoChegar([&](const std::string &) {
        if (!atrasar) return;
        ++retidos;
        const int antes = pulso.voltas;
        for (int i = 0; i < espera(100) && pulso.voltas < antes + 5; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (pulso.voltas >= antes + 5) ++girouRetido;
        if (pulso.progresso) ++progressoRetido;
    });
    bool confirmou = false;
    QTimer confirmar;
    confirmar.setInterval(20);
    QObject::connect(&confirmar, &QTimer::timeout, [&] {
        QWidget *m = QApplication::activeModalWidget();
        if (confirmou || !m || !m->isVisible()) return;
        for (QWidget *b : m->findChildren<QWidget *>(QStringLiteral("btn confirmar")))
            if (b->isVisible() && b->isEnabled()) {
                confirmou = true;
                atrasar = true;
                nuvem->demorar(5000);
                QTimer::singleShot(0, b, [b] { window_input::click(b); });
                return;
            }
    });
    confirmar.start();
    pagamento->setFocus();
    QTest::keyClick(pagamento, Qt::Key_F7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t->erros.erros().isEmpty(); }, espera(30000))) << "no end message";
    EXPECT_TRUE(confirmou);
    EXPECT_GE(retidos.load(), 1) << "the close reached the cloud";
    EXPECT_EQ(girouRetido.load(), retidos.load()) << "the screen's loop stood still while the cloud held a request";
    EXPECT_EQ(progressoRetido.load(), retidos.load()) << "no progress on screen while the cloud held a request";
    // The cloud may still store the close (it does, 5 s on), and its copy
    // could not be read within the limit: neither done nor failed is told.
    EXPECT_EQ(t->erros.tomar().join('\n').toStdString(),
              QStringLiteral("A nuvem não confirmou o fechamento da conta e não foi possível conferir agora o que ela gravou. A "
                             "alteração pode ter sido gravada: a próxima sincronização traz o que a nuvem gravou.")
                  .toStdString());
    // Nothing half-saved: the bill is open here and on screen.
    EXPECT_EQ(valor(QStringLiteral("SELECT em_fechamento FROM venda_atendimento WHERE id_venda = ?"), {venda}).toInt(), 0);
    ASSERT_TRUE(pdv);
    EXPECT_FALSE(pdv->controller().venda.value()->atendimento.value()->emFechamento.value());
    EXPECT_TRUE(qobject_cast<PdvPagamentoPage *>(nav().currentPage())) << nav().currentPath().toStdString();
    nuvem->aoChegar({});
    nuvem->demorar(0);
    // The cloud stores it late; the next pass brings it here.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto a = nuvem->registro("vendas", venda.toStdString());
        return a && (*a)["vendaAtendimento"].is_object() && (*a)["vendaAtendimento"].value("emFechamento", false);
    }, espera(20000)));
    LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
    passar();
    EXPECT_EQ(valor(QStringLiteral("SELECT em_fechamento FROM venda_atendimento WHERE id_venda = ?"), {venda}).toInt(), 1);
}

// "Fechar conta" and "Reabrir conta" by F7 on table 1's payment page when
// the cloud's answer goes wrong: an answer lost (a gateway's 504) or cut
// after the cloud stored the change is read back and told as the cloud
// holds it; a failure the cloud stored nothing of reads in Portuguese. The
// bill here is always as the cloud holds it, so F7 never offers to undo
// what the waiter did because an answer was lost.
TEST_F(NuvemNaTela, ABillsCloseOrReopenWhoseAnswerGoesWrongIsToldAsTheCloudHoldsIt) {
    ASSERT_NO_FATAL_FAILURE(mesa1NoPagamento());
    const auto aqui = [&] {
        return valor(QStringLiteral("SELECT em_fechamento FROM venda_atendimento WHERE id_venda = ?"), {venda_}).toInt() == 1;
    };
    const auto naNuvem = [&] {
        const auto v = nuvem->registro("vendas", venda_.toStdString());
        return v && (*v)["vendaAtendimento"].is_object() && (*v)["vendaAtendimento"].value("emFechamento", false);
    };
    struct Caso {
        const char *nome;
        std::function<void()> falha;
        bool fechada;  // what the bill is after the case, here and in the cloud
        QString mensagem;
    };
    const std::vector<Caso> casos = {
        {"close: the cloud fails and stores nothing", [&] { nuvem->forcar("PATCH", "/vendaAtendimento", 500); }, false,
         QStringLiteral("O servidor falhou ao atender a requisição (código 500: erro interno do servidor). Tente novamente em "
                        "instantes.")},
        {"close: the answer lost after the cloud stored it", [&] { nuvem->perderResposta("PATCH", "/vendaAtendimento"); }, true, {}},
        {"reopen: the connection cut after the cloud stored it", [&] { nuvem->cortarResposta("PATCH", "/vendaAtendimento"); }, false,
         {}},
        {"close: the connection cut after the cloud stored it", [&] { nuvem->cortarResposta("PATCH", "/vendaAtendimento"); }, true, {}},
        {"reopen: the answer lost after the cloud stored it", [&] { nuvem->perderResposta("PATCH", "/vendaAtendimento"); }, false, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A close or reopen told done sends the counter back to the board.
        if (!qobject_cast<PdvPagamentoPage *>(nav().currentPage())) {
            ASSERT_TRUE(quadro());
            ASSERT_NO_FATAL_FAILURE(pagamentoDaMesa1());
        }
        const bool antes = aqui();
        ASSERT_EQ(antes, naNuvem());
        bool confirmou = false;
        QTimer confirmar;
        confirmar.setInterval(20);
        QObject::connect(&confirmar, &QTimer::timeout, [&] {
            QWidget *m = QApplication::activeModalWidget();
            if (confirmou || !m || !m->isVisible() || qobject_cast<LoadingDialog *>(m)) return;
            for (QWidget *b : m->findChildren<QWidget *>(QStringLiteral("btn confirmar")))
                if (b->isVisible() && b->isEnabled()) {
                    confirmou = true;
                    c.falha();
                    QTimer::singleShot(0, b, [b] { window_input::click(b); });
                    return;
                }
        });
        confirmar.start();
        pagamento_->setFocus();
        QTest::keyClick(pagamento_, Qt::Key_F7);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return confirmou && !QApplication::activeModalWidget() &&
                   (!t->erros.erros().isEmpty() || !qobject_cast<PdvPagamentoPage *>(nav().currentPage()));
        }, espera(30000))) << "no end";
        confirmar.stop();
        nuvem->naoForcar();
        EXPECT_EQ(t->erros.tomar().join('\n').toStdString(), c.mensagem.toStdString());
        EXPECT_EQ(naNuvem(), c.fechada);
        EXPECT_EQ(aqui(), c.fechada) << "the bill here is as the cloud holds it";
        EXPECT_EQ(qobject_cast<PdvPagamentoPage *>(nav().currentPage()) != nullptr, c.fechada == antes)
            << "a change told done goes back to the board";
    }
}

// Loose services worth nothing finalised from their screen with sync on: each
// leaves the cloud off the screen's thread, the progress on screen while the
// cloud holds the request; a cloud past its limit or refusing ends in
// Portuguese with the service kept whole here and in the cloud.
TEST_F(NuvemNaTela, FinalisingServicesWorthNothingWaitsForTheCloudOffTheScreen) {
    struct Caso {
        const char *nome;
        int atrasoMs;      // every request from the click on
        int recusa;        // the cloud's answer to the deletion, 0: none forced
        bool apagado;      // the services deleted here and in the cloud
        QString mensagem;  // the end message
    };
    const std::vector<Caso> casos = {
        // The cloud's lateness is the case's own, not scaled for a slow run:
        // a record's request is never waited on longer than 30 s.
        {"cloud 2 s late", 2000, 0, true, {}},
        // Past the limit the cloud may still delete them (the write of each
        // sale cannot be read back in time): neither done nor failed is told.
        {"past the limit", 5000, 0, false,
         QStringLiteral("A nuvem não confirmou a gravação em vendas e não foi possível conferir agora o que ela gravou. A alteração "
                        "pode ter sido gravada: a próxima sincronização traz o que a nuvem gravou.")},
        {"refused", 0, 503, false, {}},
    };
    // The board's module binds the sales' service.
    ASSERT_TRUE(nav().push(QStringLiteral("/mesas_comandas/")));
    ASSERT_TRUE(quadro());
    const auto base = BaseCentralizadaRepositoryLocal().getFirst();
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Two loose services whose lines were all taken off, known to the cloud.
        QStringList ids;
        for (int i = 0; i < 2; ++i) {
            VendaDto v(BaseDtoFields{}, {}, 1);
            v.tipoVenda = EnumTipoVenda::atendimento;
            v.idDispositivo = base->idDispositivo;
            v.codigoDispositivo = base->codigoDispositivo;
            v.valorTotalBrutoItens = v.valorTotalLiquidoItens = v.valorTotalLiquido = v.valorTotal = v.valorPago = 0;
            v.valorTotalComplementosItens = v.valorTotalDescontoReaisItens = v.valorTotalTaxasServico = 0;
            VendaAtendimentoDto a;
            a.identificador = QStringLiteral("BALCAO%1").arg(++n);
            v.atendimento = a;
            ids << *modular::Modular::get<IVendaService>()->saveOrUpdate(v).base.id;
        }
        ASSERT_TRUE(nav().push(QStringLiteral("/mesas_comandas/finalizar_comandas")));
        Guardado<FinalizarAtendimentosPage> p = pagina<FinalizarAtendimentosPage>();
        ASSERT_TRUE(p);
        ASSERT_TRUE(QTest::qWaitFor([&] { return p->isVisible(); }, espera(5000)));
        for (int i = n - 1; i <= n; ++i) {
            p->busca()->campo()->setFocus();
            teclar(p->busca()->campo(), QStringLiteral("BALCAO%1\n").arg(i));
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return p->controller()->atendimentos.value().size() == 2; }, espera(5000)));

        LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds(espera(8000)),
                                         std::chrono::milliseconds(c.apagado ? espera(4000) : 2000));
        if (c.atrasoMs) nuvem->demorar(c.atrasoMs);
        if (c.recusa) nuvem->forcar("PUT", "/vendas", c.recusa);
        Pulso pulso;
        Vigia vigia(*nuvem, pulso);
        nuvem_lenta::PrimeiroProgresso olhar(pulso);
        window_input::click(p->botaoFinalizar());
        const auto fim = [&] { return !t->erros.erros().isEmpty() || !qobject_cast<FinalizarAtendimentosPage *>(nav().currentPage()); };
        ASSERT_TRUE(QTest::qWaitFor(fim, espera(30000))) << "no end";
        olhar.parar();
        nuvem->aoChegar({});
        nuvem->demorar(0);
        nuvem->naoForcar();
        vigia.conferir("the deletion");
        if (c.atrasoMs) {
            ASSERT_TRUE(olhar.ms());
            EXPECT_LE(*olhar.ms(), espera(200));
        }
        const QString erros = t->erros.tomar().join('\n');
        if (c.apagado) {
            EXPECT_TRUE(erros.isEmpty()) << erros.toStdString();
        } else if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(erros.toStdString(), c.mensagem.toStdString());
        } else {
            EXPECT_FALSE(erros.isEmpty()) << "the refusal told";
        }
        const auto apagadoAqui = [](const QString &id) {
            return valor(QStringLiteral("SELECT COUNT(*) FROM venda WHERE id_venda = ? AND data_hora_deletado IS NULL"), {id})
                       .toInt() == 0;
        };
        // Each service whole on both sides: deleted in both or in neither.
        for (const QString &id : ids) {
            const bool aqui = apagadoAqui(id);
            if (c.apagado) {
                EXPECT_TRUE(aqui) << id.toStdString();
                const auto l = nuvem->registro("vendas", id.toStdString());
                EXPECT_TRUE(!l || (l->contains("dataHoraDeletado") && !(*l)["dataHoraDeletado"].is_null())) << id.toStdString();
            }
            if (c.recusa) {
                EXPECT_FALSE(aqui) << id.toStdString();
                const auto l = nuvem->registro("vendas", id.toStdString());
                ASSERT_TRUE(l);
                EXPECT_TRUE(!l->contains("dataHoraDeletado") || (*l)["dataHoraDeletado"].is_null()) << id.toStdString();
            }
        }
        if (c.atrasoMs && !c.apagado) {
            // The cloud answered after the terminal stopped waiting: what it
            // wrote then is its own; nothing here was deleted.
            for (const QString &id : ids) EXPECT_FALSE(apagadoAqui(id)) << id.toStdString();
        }
        LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
        if (qobject_cast<FinalizarAtendimentosPage *>(nav().currentPage())) nav().popPage(nav().currentPage());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !qobject_cast<FinalizarAtendimentosPage *>(nav().currentPage()); }, espera(5000)));
    }
}

// The online catalogue's products ticked and saved with sync on: the cloud's
// PATCH of the products runs off the screen's thread, the picker's progress on
// screen while the cloud holds it, and the catalogue then counts the product.
TEST_F(NuvemNaTela, SavingTheCataloguesProductsWaitsForTheCloudOffTheScreen) {
    ASSERT_TRUE(nav().push(QStringLiteral("/configuracoes/catalogo_online_menu_digital/catalogo_online")));
    Guardado<CatalogoOnlinePage> catalogo = pagina<CatalogoOnlinePage>();
    ASSERT_TRUE(catalogo);
    // The entry once the page is built in the window (a rebuilt list drops its old rows).
    CatalogoEntradaWidget *produtos = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        produtos = catalogo->entrada(QStringLiteral("Produtos"));
        return produtos && produtos->isVisible() && produtos->window() == catalogo->window() && !catalogo->isWindow();
    }, espera(5000)));
    // Where the pointer finds it: the window may still be taking its size.
    pela_janela::clicar(produtos);
    Guardado<ProdutoSelecionarPage> seletor = pagina<ProdutoSelecionarPage>();
    ASSERT_TRUE(seletor);
    ListaSelecionavel *lista = seletor->lista();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seletor->controller().isLoading.value() && lista->linhas() >= 2 && lista->isVisible(); },
                                espera(5000)));
    // The first product's box (row 0 is "Selecionar todos").
    lista->scrollTo(lista->model()->index(1, 0));
    const QRect r = lista->retangulo(1);
    pela_janela::clicar(lista->viewport(), QPoint(r.left() + 12, r.center().y()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lista->marcado(0); }, espera(5000)));

    nuvem->esquecerPedidos();
    nuvem->demorar(2000);
    Pulso pulso;
    Vigia vigia(*nuvem, pulso);
    pela_janela::clicar(seletor->findChild<QToolButton *>(QStringLiteral("Btn salvar")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav().currentPage() == catalogo.data() || !t->erros.erros().isEmpty(); },
                                espera(30000)))
        << nav().currentPath().toStdString();
    nuvem->aoChegar({});
    nuvem->demorar(0);
    EXPECT_TRUE(t->erros.tomar().isEmpty());
    EXPECT_EQ(nuvem->contar("PATCH", "/produtos"), 1u);
    vigia.conferir("the products' save");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto *e = catalogo->entrada(QStringLiteral("Produtos"));
        return e && e->subtitulo() && e->subtitulo()->text().contains(QLatin1Char('1'));
    }, espera(5000)));
}

// The bill's close confirmed only after longer than the cloud's whole time
// limit: the limit stands still while the person answers, so the close then
// goes through; a reopening asked and cancelled leaves it closed on both sides.
TEST_F(NuvemNaTela, TheCloudsLimitStandsStillWhileTheCloseIsAnsweredLate) {
    ASSERT_NO_FATAL_FAILURE(mesa1NoPagamento());
    LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds(espera(1500)), std::chrono::milliseconds(espera(1500)));
    struct Resposta {
        QString botao;
        int depoisMs;
        bool feita = false;
        std::optional<std::chrono::steady_clock::time_point> visto;
    };
    const auto emFechamento = [&] {
        return valor(QStringLiteral("SELECT em_fechamento FROM venda_atendimento WHERE id_venda = ?"), {venda_}).toInt();
    };
    const auto naNuvem = [&] {
        const auto v = nuvem->registro("vendas", venda_.toStdString());
        return v && v->contains("vendaAtendimento") && (*v)["vendaAtendimento"].is_object() &&
               (*v)["vendaAtendimento"].value("emFechamento", false);
    };
    for (const auto &[botao, fechada] : std::vector<std::pair<QString, bool>>{{QStringLiteral("btn confirmar"), true},
                                                                             {QStringLiteral("btn cancelar"), true}}) {
        SCOPED_TRACE(botao.toStdString());
        Resposta r{botao, espera(3000), false, std::nullopt};
        QTimer olhar;
        olhar.setInterval(20);
        QObject::connect(&olhar, &QTimer::timeout, [&] {
            QWidget *m = QApplication::activeModalWidget();
            if (r.feita || !m || !m->isVisible() || qobject_cast<LoadingDialog *>(m)) return;
            for (QWidget *b : m->findChildren<QWidget *>(r.botao))
                if (b->isVisible() && b->isEnabled()) {
                    if (!r.visto) r.visto = std::chrono::steady_clock::now();
                    if (std::chrono::steady_clock::now() - *r.visto < std::chrono::milliseconds(r.depoisMs)) return;
                    r.feita = true;
                    QTimer::singleShot(0, b, [b] { window_input::click(b); });
                    return;
                }
        });
        olhar.start();
        // A closed bill sends the counter back to the board: the table opened again.
        if (!qobject_cast<PdvPagamentoPage *>(nav().currentPage())) {
            ASSERT_TRUE(quadro());
            ASSERT_NO_FATAL_FAILURE(pagamentoDaMesa1());
        }
        pagamento_->setFocus();
        QTest::keyClick(pagamento_, Qt::Key_F7);
        ASSERT_TRUE(QTest::qWaitFor([&] { return r.feita; }, espera(20000))) << "no question";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, espera(20000)));
        olhar.stop();
        EXPECT_TRUE(t->erros.tomar().isEmpty());
        EXPECT_EQ(emFechamento(), fechada ? 1 : 0);
        EXPECT_EQ(naNuvem(), fechada);
        if (pdv_) {
            EXPECT_EQ(pdv_->controller().venda.value()->atendimento.value()->emFechamento.value(), fechada);
        }
    }
}

// The settings pages' writes with sync on, each started by a click through the
// window: against a cloud 2 s late the window never stands still over 0.5 s,
// the progress is on screen within 0.2 s and the write goes through; an
// answer lost or cut after the cloud stored the write is read back and the
// write told done, here as in the cloud; past the cloud's limit a Portuguese
// message tells that it may have been stored, the page stays and the local
// row is as it was. Each case writes a value of its own, so that a stored
// write shows.
TEST_F(NuvemNaTela, SettingsWritesWaitForTheCloudOffTheScreen) {
    // The companion apps' password travels encrypted.
    os::InstallationSettings::setForTesting(EncrypterAesCbc::kIvSetting, QStringLiteral("fedcba9876543210"));
    const auto linhas = [](const QString &tabela) {
        QStringList out;
        for (const QVariantMap &r : SQFLiteHelper::getDb()->query(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(tabela))) {
            QStringList colunas;
            for (auto it = r.cbegin(); it != r.cend(); ++it) colunas << it.key() + u'=' + it.value().toString();
            out << colunas.join(u'|');
        }
        return out.join(u'\n').toStdString();
    };
    const auto campo = [](QWidget *p, const char *nome) { return p->findChild<QLineEdit *>(QString::fromLatin1(nome)); };
    const auto digitar = [](QLineEdit *e, const QString &texto) {
        ASSERT_TRUE(e);
        // Scrolled to where the user would see it first.
        for (QWidget *w = e->parentWidget(); w; w = w->parentWidget())
            if (auto *rolagem = qobject_cast<QScrollArea *>(w)) rolagem->ensureWidgetVisible(e);
        pela_janela::clicar(e);
        e->selectAll();
        teclar(e, texto);
    };
    const auto salvar = [](QWidget *p, int) { pela_janela::clicar(p->findChild<QToolButton *>(QStringLiteral("Btn salvar"))); };
    // A device linked to the automatic weighing (whose removal reaches the cloud).
    const auto vincularBalanca = [] {
        SQFLiteHelper::getDb()->execute(
            QStringLiteral("INSERT INTO pesagem_automatica_vinculacao (id_pesagem_automatica_vinculacao, data_hora_criado, "
                           "pesagem_automatica_id_vinculacao, nome_dispositivo) VALUES (?, '2026-01-01T08:00:00.000', ?, ?)"),
            {generateUuidV1(), QStringLiteral("V1"), QStringLiteral("Balança do buffet")});
    };
    // The label scale switched on with its model chosen (the form asks for one),
    // once: each case then writes the other way of use than the one before.
    const auto ligarEtiquetadora = [] {
        if (valor(QStringLiteral("SELECT COUNT(*) FROM config_balanca_etiquetadora WHERE habilitado_balanca_etiquetadora = 1"))
                .toInt() > 0)
            return;
        SQFLiteHelper::getDb()->execute(QStringLiteral("DELETE FROM config_balanca_etiquetadora"));
        SQFLiteHelper::getDb()->execute(
            QStringLiteral("INSERT INTO config_balanca_etiquetadora (id_config_balanca_etiquetadora, data_hora_criado, "
                           "casas_decimais, habilitado_balanca_etiquetadora, modo_utilizacao, modelo_balanca_etiquetadora) "
                           "VALUES (?, '2026-01-01T08:00:00.000', 3, 1, 0, ?)"),
            {generateUuidV1(), EnumModeloBalancaEtiquetadoraInfo::value(EnumModeloBalancaEtiquetadora::filizola)});
    };
    // Every product on the label scale carries a scale code the cloud gave it,
    // the same here as in the cloud.
    const auto codigosDaNuvem = [&] {
        const auto ligados = SQFLiteHelper::getDb()->query(QStringLiteral(
            "SELECT id_produto, codigo_produto_balanca_etiquetadora FROM produto WHERE codigo_produto_balanca_etiquetadora_habilitado = 1"));
        for (const QVariantMap &r : ligados) {
            const auto naNuvem = nuvem->registro("produtos", r.value(QStringLiteral("id_produto")).toString().toStdString());
            ASSERT_TRUE(naNuvem);
            ASSERT_FALSE(r.value(QStringLiteral("codigo_produto_balanca_etiquetadora")).isNull());
            EXPECT_EQ((*naNuvem)["codigoProdutoBalancaEtiquetadora"], NuvemFalsa::Json(r.value(QStringLiteral("codigo_produto_balanca_etiquetadora")).toInt()));
        }
    };
    Pulso *pulsoAtual = nullptr;
    // The label scale's products: the picker opened from the page, the first
    // product's box clicked and saved there, as the user does.
    const auto escolherProduto = [&](QWidget *p, int) {
        bool feito = false;
        QTimer::singleShot(0, [&] {
            ProdutoSelecionarPage *seletor = nullptr;
            ASSERT_TRUE(QTest::qWaitFor([&] { return (seletor = qobject_cast<ProdutoSelecionarPage *>(nav().currentPage())); },
                                        espera(5000)));
            ListaSelecionavel *lista = seletor->lista();
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return !seletor->controller().isLoading.value() && lista->linhas() >= 2 && lista->isVisible();
            }, espera(5000)));
            lista->scrollTo(lista->model()->index(1, 0));
            const QRect r = lista->retangulo(1);
            const bool antes = lista->marcado(0);
            pela_janela::clicar(lista->viewport(), QPoint(r.left() + 12, r.center().y()));
            ASSERT_TRUE(QTest::qWaitFor([&] { return lista->marcado(0) != antes; }, espera(5000)));
            if (pulsoAtual) pulsoAtual->zerar();
            feito = true;
            pela_janela::clicar(seletor->findChild<QToolButton *>(QStringLiteral("Btn salvar")));
        });
        pela_janela::clicar(p->findChild<QPushButton *>(QStringLiteral("Produtos")));
        EXPECT_TRUE(feito) << "the picker was driven";
    };
    struct Acao {
        const char *nome;
        QString rota;
        QString tabela;                          // the row the write stores here
        std::function<void()> antes = {};        // before the page opens
        QString recurso;                         // where the write goes in the cloud
        // Keys typed into the page and the click that writes, given the case's number.
        std::function<void(QWidget *, int)> editar;
        std::function<void(QWidget *, int)> acionar;
        QString confirmar = {};                  // the button of a question on the way
        bool fica = false;                       // the page stays after the write
        // The register the cloud writes, read back after a lost answer (none:
        // the write is told failed past the limit).
        QString cadastro = {};
        std::function<void()> gravado = {};      // what a stored write holds besides
    };
    const std::vector<Acao> acoes = {
        {"store credit", QStringLiteral("/configuracoes/financeiro_config/"), QStringLiteral("financeiro_config"), {},
         QStringLiteral("/financeiroconfigs"),
         [&](QWidget *p, int i) { digitar(campo(p, "juros"), QStringLiteral("3,%1").arg(i + 1)); }, salvar, {}, false,
         QStringLiteral("configurações financeiras")},
        {"output tax", QStringLiteral("/configuracoes/fiscal/fiscal_saida/"), QStringLiteral("config_fiscal"), {},
         QStringLiteral("/configuracoesfiscais"),
         [&](QWidget *p, int i) { 
             digitar(p->findChild<QLineEdit *>(QStringLiteral("Alíquota do ICMS efetiva")), QString::number(12 + i));
         }, salvar, {}, false, QStringLiteral("configuração fiscal")},
        {"company", QStringLiteral("/dados_empresa/"), QStringLiteral("dados_empresa"), {},
         QStringLiteral("/dadosempresas"),
         [&](QWidget *p, int i) { digitar(campo(p, "contato"), QStringList{"Marta", "Paula", "Rita", "Lia"}.value(i)); }, salvar, {}, false,
         QStringLiteral("dados da empresa")},
        {"price checker", QStringLiteral("/configuracoes/busca_preco_config/"), QStringLiteral("busca_preco_config"), {},
         QStringLiteral("/BuscaPrecoConfig"),
         [&](QWidget *p, int i) { digitar(campo(p, "Senha"), QString::number(1234 + 1111 * i)); }, salvar, {}, false,
         QStringLiteral("configurações do ") + SQFLiteHelper::nomeAppBuscaPreco()},
        {"label scale", QStringLiteral("/configuracoes/config_balanca_etiquetadora/"),
         QStringLiteral("config_balanca_etiquetadora"), ligarEtiquetadora,
         QStringLiteral("/configBalancaEtiquetadora"),
         [](QWidget *p, int) {
             // The other way of use, as the user ticks it.
             const QStringList modos = {
                 EnumModoUtilizacaoBalancaEtiquetadoraInfo::label(EnumModoUtilizacaoBalancaEtiquetadora::Peso),
                 EnumModoUtilizacaoBalancaEtiquetadoraInfo::label(EnumModoUtilizacaoBalancaEtiquetadora::Valor)};
             QRadioButton *outro = nullptr;
             for (auto *r : p->findChildren<QRadioButton *>())
                 if (modos.contains(r->text()) && !r->isChecked() && r->isEnabled()) outro = r;
             ASSERT_TRUE(outro);
             pela_janela::clicarNaCaixa(outro);
             ASSERT_TRUE(QTest::qWaitFor([&] { return outro->isChecked(); }, espera(2000)));
         },
         salvar, {}, false, QStringLiteral("configurações da balança etiquetadora")},
        {"label scale's products", QStringLiteral("/configuracoes/config_balanca_etiquetadora/"), QStringLiteral("produto"),
         ligarEtiquetadora, QStringLiteral("/produtos"), [](QWidget *, int) {}, escolherProduto, {}, true, QStringLiteral("produtos"),
         codigosDaNuvem},
        {"weighing device removed", QStringLiteral("/configuracoes/pesagem_automatica_config/"),
         QStringLiteral("pesagem_automatica_vinculacao"), vincularBalanca,
         QStringLiteral("/PesagemAutomaticaVinculacao"), [](QWidget *, int) {},
         [](QWidget *p, int) {
             QWidget *remover = nullptr;
             ASSERT_TRUE(QTest::qWaitFor([&] {
                 for (auto *b : p->findChildren<QWidget *>(QStringLiteral("remover")))
                     if (b->isVisible()) remover = b;
                 return remover != nullptr;
             }, espera(5000)));
             pela_janela::clicar(remover);
         },
         QStringLiteral("btn confirmar"), true, QStringLiteral("vinculação do ") + SQFLiteHelper::nomeAppPesagemAutomatica()},
    };
    enum class Falha { nenhuma, perdida, cortada };
    struct Caso {
        const char *nome;
        int atrasoMs;  // the cloud's, not scaled for a slow run
        Falha falha;
        bool grava;
    };
    const std::vector<Caso> casos = {{"cloud 2 s late", 2000, Falha::nenhuma, true},
                                     {"answer lost after the cloud stored it", 0, Falha::perdida, true},
                                     {"connection cut after the cloud stored it", 0, Falha::cortada, true},
                                     {"past the limit", 5000, Falha::nenhuma, false}};
    for (const Acao &a : acoes) {
        for (size_t i = 0; i < casos.size(); ++i) {
            const Caso &c = casos[i];
            SCOPED_TRACE(std::string(a.nome) + ", " + c.nome);
            if (a.antes) a.antes();
            ASSERT_TRUE(nav().push(a.rota));
            QWidget *aberta = nullptr;
            ASSERT_TRUE(QTest::qWaitFor([&] { return (aberta = nav().currentPage()) && aberta->isVisible(); }, espera(5000)));
            Guardado<QWidget> pagina = aberta;
            QTest::qWait(espera(200));
            ASSERT_NO_FATAL_FAILURE(a.editar(pagina, int(i)));
            const std::string antes = linhas(a.tabela);

            LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds(espera(8000)),
                                             std::chrono::milliseconds(c.grava ? espera(4000) : 2000));
            nuvem->esquecerPedidos();
            nuvem->demorar(c.atrasoMs);
            // Whichever way the write goes (a create, a change, a patch).
            for (const char *metodo : {"POST", "PUT", "PATCH", "DELETE"}) {
                if (c.falha == Falha::perdida) nuvem->perderResposta(metodo, a.recurso.toStdString());
                if (c.falha == Falha::cortada) nuvem->cortarResposta(metodo, a.recurso.toStdString());
            }
            Pulso pulso;
            pulsoAtual = &pulso;
            Vigia vigia(*nuvem, pulso);
            bool respondeu = a.confirmar.isEmpty();
            QTimer responder;
            responder.setInterval(20);
            QObject::connect(&responder, &QTimer::timeout, [&] {
                QWidget *m = QApplication::activeModalWidget();
                if (respondeu || !m || !m->isVisible() || qobject_cast<LoadingDialog *>(m)) return;
                for (QWidget *b : m->findChildren<QWidget *>(a.confirmar))
                    if (b->isVisible() && b->isEnabled()) {
                        respondeu = true;
                        QTimer::singleShot(0, b, [b, &pulso] {
                            pulso.zerar();
                            window_input::click(b);
                        });
                        return;
                    }
            });
            responder.start();
            pulso.zerar();
            ASSERT_NO_FATAL_FAILURE(a.acionar(pagina, int(i)));
            const auto fim = [&] { return !t->erros.erros().isEmpty() || nav().currentPage() != pagina.data() ||
                                          (a.fica && respondeu && !QApplication::activeModalWidget() &&
                                           linhas(a.tabela) != antes); };
            ASSERT_TRUE(QTest::qWaitFor(fim, espera(30000))) << "no end; the cloud was asked: " << [&] {
                std::string pedidos;
                for (const std::string &p : nuvem->pedidos()) pedidos += p + "; ";
                return pedidos;
            }();
            responder.stop();
            pulsoAtual = nullptr;
            nuvem->aoChegar({});
            nuvem->demorar(0);
            nuvem->naoForcar();
            vigia.conferir(a.nome);
            EXPECT_TRUE(respondeu);
            if (c.atrasoMs > 0) {
                ASSERT_TRUE(pulso.progressoEmMs);
                EXPECT_LE(*pulso.progressoEmMs, espera(200));
            }
            EXPECT_LE(pulso.maiorParadaMs, espera(500));
            if (c.falha != Falha::nenhuma) {
                EXPECT_GE(nuvem->contar("GET", a.recurso.toStdString()), 1u) << "read back";
            }
            const QString erros = t->erros.tomar().join('\n');
            if (c.grava) {
                EXPECT_TRUE(erros.isEmpty()) << erros.toStdString();
                EXPECT_NE(linhas(a.tabela), antes) << "the write stored here";
                if (a.gravado) {
                    ASSERT_NO_FATAL_FAILURE(a.gravado());
                }
            } else {
                // Past the limit the cloud may still store a register's write, and
                // cannot be read back in time: neither done nor failed is told.
                EXPECT_EQ(erros.toStdString(),
                          a.cadastro.isEmpty()
                              ? "A nuvem não respondeu em 2 segundos. Verifique a conexão com a internet e tente novamente."
                              : QStringLiteral("A nuvem não confirmou a gravação em %1 e não foi possível conferir agora o que ela "
                                               "gravou. A alteração pode ter sido gravada: a próxima sincronização traz o que a "
                                               "nuvem gravou.")
                                    .arg(a.cadastro)
                                    .toStdString());
                EXPECT_EQ(linhas(a.tabela), antes) << "nothing half-saved";
            }
            LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
            // Left as a user leaves it: a page still open closed, its edits dropped.
            if (pagina && nav().currentPage() == pagina.data()) nav().popPage(pagina);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !pagina || !pagina->isVisible(); }, espera(5000)));
        }
    }
    os::InstallationSettings::setForTesting(EncrypterAesCbc::kIvSetting, std::nullopt);
}

// A delivery order moved on from the board's panel with sync on: the order's
// check with its cloud copy runs off the screen's thread, its progress on
// screen at once while the cloud holds the request; a cloud past its limit
// ends in the limit's Portuguese message with the order where it was.
TEST_F(NuvemNaTela, TheDeliveryOrdersNextStepChecksTheCloudOffTheScreen) {
    // A pick-up order paid on collection, keyed in from the board's new-order button.
    Guardado<DeliveryPage> quadro = quadroDelivery();
    ASSERT_TRUE(quadro);
    const QString id = pedidoParaRetirar(quadro);
    ASSERT_FALSE(id.isEmpty());
    const auto status = [&] { return valor(QStringLiteral("SELECT delivery_status FROM venda WHERE id_venda = ?"), {id}).toInt(); };
    const auto proximo = [&]() -> QWidget * {
        for (auto *b : quadro->findChildren<QWidget *>(QStringLiteral("btnProximoStatus")))
            if (b->isVisible() && b->isEnabled()) return b;
        return nullptr;
    };
    ASSERT_TRUE(t->erros.tomar().isEmpty());

    struct Caso {
        const char *nome;
        int atrasoMs;
        bool avanca;
        QString mensagem;
    };
    const Caso casos[] = {
        {"cloud 2 s late", 2000, true, {}},
        {"past the limit", 5000, false,
         QStringLiteral("A nuvem não respondeu em 2 segundos. Verifique a conexão com a internet e tente novamente.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The order in the panel, by a tap on its card.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            auto *p = qobject_cast<DeliveryPage *>(nav().currentPage());
            return p == quadro.data() && !QApplication::activeModalWidget() && !quadro->controller()->isLoading.value();
        }, espera(10000)));
        if (!proximo()) {
            for (auto *card : quadro->findChildren<DeliveryPedidoItemWidget *>())
                if (card->isVisible()) {
                    pela_janela::clicar(card);
                    break;
                }
        }
        Guardado<QWidget> botao = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (botao = proximo()) != nullptr; }, espera(5000)));
        const int antes = status();
        LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds(espera(8000)),
                                         std::chrono::milliseconds(c.avanca ? espera(4000) : 2000));
        nuvem->demorar(c.atrasoMs);
        Pulso pulso;
        Vigia vigia(*nuvem, pulso);
        nuvem_lenta::PrimeiroProgresso olhar(pulso);
        pela_janela::clicar(botao);
        ASSERT_TRUE(QTest::qWaitFor([&] { return status() != antes || !t->erros.erros().isEmpty(); }, espera(30000))) << "no end";
        // Whatever the step still does once the cloud answered.
        QTest::qWait(espera(c.avanca ? 2500 : 500));
        olhar.parar();
        nuvem->aoChegar({});
        nuvem->demorar(0);
        LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
        vigia.conferir("the order's check");
        ASSERT_TRUE(olhar.ms());
        EXPECT_LE(*olhar.ms(), espera(200));
        const QString erros = t->erros.tomar().join('\n');
        EXPECT_EQ(erros.toStdString(), c.mensagem.toStdString());
        if (c.avanca) EXPECT_NE(status(), antes);
        else EXPECT_EQ(status(), antes) << "the order stays where it was";
    }

    // Moved on until it is collected, each step under the late cloud: the
    // payment page the last one opens (the board waits for it in a loop of
    // its own) checks the order with the cloud again as it finishes it.
    nuvem->demorar(2000);
    for (int i = 0; i < 4 && status() != int(EnumDeliveryPedidoStatus::finalizado); ++i) {
        SCOPED_TRACE(i);
        Guardado<QWidget> botao = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (botao = proximo()) != nullptr; }, espera(10000)));
        const int antes = status();
        bool semPagamento = false;
        pela_janela::quando([&]() -> QWidget * {
            auto *p = qobject_cast<PdvPagamentoPage *>(nav().currentPage());
            QWidget *b = p && p->pronto() ? p->findChild<QWidget *>(QStringLiteral("btnFinalizarVenda")) : nullptr;
            return b && pela_janela::alcancavel(b, b->rect().center()) ? b : nullptr;
        }, [](QWidget *b) { QTimer::singleShot(450, b, [b] { pela_janela::clicar(b); }); }, espera(8000), &semPagamento);
        Pulso pulso;
        Vigia vigia(*nuvem, pulso);
        pela_janela::clicar(botao);
        ASSERT_TRUE(QTest::qWaitFor([&] { return status() != antes || !t->erros.erros().isEmpty(); }, espera(30000)));
        QTest::qWait(espera(2500));
        vigia.conferir("the step's check");
    }
    nuvem->aoChegar({});
    nuvem->demorar(0);
    EXPECT_EQ(status(), int(EnumDeliveryPedidoStatus::finalizado));
    EXPECT_EQ(t->erros.tomar().join('\n').toStdString(), "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return nav().currentPage() == quadro.data(); }, espera(10000))) << nav().currentPath().toStdString();
}

// A delivery order another terminal deleted (cancelled), paid in advance or
// not, while this board still shows it: moving it on from the board's panel
// is told in Portuguese as deleted, never as paid or done, and the order
// leaves the board and is kept deleted here; so too when the other terminal
// deletes it as this one writes the status.
TEST_F(NuvemNaTela, ADeliveryOrderDeletedElsewhereIsToldDeletedAndLeavesTheBoard) {
    Guardado<DeliveryPage> quadro = quadroDelivery();
    ASSERT_TRUE(quadro);
    struct Caso {
        const char *nome;
        bool pago;     // paid in advance on the other terminal
        bool durante;  // deleted as the status reaches the cloud
    };
    const Caso casos[] = {
        {"deleted", false, false},
        {"paid in advance, then deleted", true, false},
        {"deleted as the status is written", false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(QTest::qWaitFor([&] { return nav().currentPage() == quadro.data() && !QApplication::activeModalWidget(); },
                                    espera(10000)));
        const QString id = pedidoParaRetirar(quadro);
        ASSERT_FALSE(id.isEmpty());
        ASSERT_TRUE(t->erros.tomar().isEmpty());
        // The other terminal's change, in the cloud only: this board has not pulled it.
        const auto apagar = [this, id, pago = c.pago] {
            auto v = nuvem->registro("vendas", id.toStdString());
            ASSERT_TRUE(v);
            const std::string agora = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toStdString();
            (*v)["versao"] = (*v)["versao"].get<int>() + 1;
            (*v)["dataHoraDeletado"] = agora;
            if (pago) {
                (*v)["dataHoraFinalizada"] = agora;
                (*v)["valorPago"] = (*v)["valorTotal"];
            }
            nuvem->gravar("vendas", *v);
        };
        if (c.durante) {
            nuvem->aoChegar([&, feito = false](const std::string &pedido) mutable {
                if (feito || pedido.rfind("PATCH /vendas", 0) != 0) return;
                feito = true;
                apagar();
            });
        } else {
            apagar();
        }
        // The order in the panel, by a tap on its card.
        QWidget *botao = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            for (auto *b : quadro->findChildren<QWidget *>(QStringLiteral("btnProximoStatus")))
                if (b->isVisible() && b->isEnabled()) botao = b;
            if (!botao)
                for (auto *card : quadro->findChildren<DeliveryPedidoItemWidget *>())
                    if (card->isVisible()) {
                        pela_janela::clicar(card);
                        break;
                    }
            return botao != nullptr;
        }, espera(10000)));
        const int antes = valor(QStringLiteral("SELECT delivery_status FROM venda WHERE id_venda = ?"), {id}).toInt();
        pela_janela::clicar(botao);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !t->erros.erros().isEmpty(); }, espera(30000))) << "nothing told";
        nuvem->aoChegar({});
        EXPECT_EQ(t->erros.tomar().join('\n').toStdString(), "A venda foi excluída por outro dispositivo.");
        const auto naTela = [&] {
            for (const auto &p : quadro->controller()->pedidos.value())
                if (p->base.value().id == id) return true;
            return false;
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return !naTela(); }, espera(5000))) << "the order stays on the board";
        EXPECT_FALSE(valor(QStringLiteral("SELECT data_hora_deletado FROM venda WHERE id_venda = ?"), {id}).isNull())
            << "kept deleted here";
        // (Written with the deletion, the status is the cloud's own.)
        if (!c.durante) {
            EXPECT_EQ(valor(QStringLiteral("SELECT delivery_status FROM venda WHERE id_venda = ?"), {id}).toInt(), antes)
                << "no status told done";
        }
    }
}

// A new delivery customer taken from the customer page with sync on: the
// register's save goes to the cloud off the screen's thread, its progress on
// screen at once; past the cloud's limit the limit's Portuguese message ends
// it, the page stays and the customer is stored nowhere here; taken again
// with the cloud 2 s late, the order's counter opens with the customer.
TEST_F(NuvemNaTela, ANewDeliveryCustomerIsSavedInTheCloudOffTheScreen) {
    Guardado<DeliveryPage> quadro = quadroDelivery();
    ASSERT_TRUE(quadro);
    const auto guardados = [] { return valor(QStringLiteral("SELECT COUNT(*) FROM cliente WHERE nome = 'Bruna'")).toInt(); };
    struct Caso {
        const char *nome;
        int atrasoMs;
        QString mensagem;
    };
    // Past the limit the cloud may still store the customer (it does, 3 s
    // on) and cannot be read back in time: neither done nor failed is told;
    // saving again then finds it there.
    const Caso casos[] = {
        {"past the limit", 5000,
         QStringLiteral("A nuvem não confirmou a gravação em clientes e não foi possível conferir agora o que ela gravou. A "
                        "alteração pode ter sido gravada: a próxima sincronização traz o que a nuvem gravou.")},
        {"cloud 2 s late", 2000, {}},
    };
    bool feito = false;
    // The board waits for the customer page in a loop of its own: the page is
    // worked from a step while it is on screen.
    quandoPedirCliente([&] {
        ASSERT_TRUE(t->erros.tomar().isEmpty());
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nome);
            const bool passa = c.mensagem.isEmpty();
            LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds(espera(8000)),
                                             std::chrono::milliseconds(passa ? espera(4000) : 2000));
            nuvem->demorar(c.atrasoMs);
            Pulso pulso;
            Vigia vigia(*nuvem, pulso);
            nuvem_lenta::PrimeiroProgresso olhar(pulso);
            pela_janela::clicar(visivel(QStringLiteral("Btn selecionar")));
            ASSERT_TRUE(QTest::qWaitFor([&] { return guardados() > 0 || !t->erros.erros().isEmpty(); },
                                        espera(30000)))
                << "no end";
            olhar.parar();
            nuvem->aoChegar({});
            nuvem->demorar(0);
            LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
            vigia.conferir("the customer's save");
            EXPECT_LT(pulso.maiorParadaMs, espera(500)) << "the window stood still";
            ASSERT_TRUE(olhar.ms());
            EXPECT_LE(*olhar.ms(), espera(200));
            EXPECT_EQ(t->erros.tomar().join('\n').toStdString(), c.mensagem.toStdString());
            EXPECT_EQ(guardados(), passa ? 1 : 0);
            if (!passa) {
                EXPECT_TRUE(visivel(QStringLiteral("Btn selecionar"))) << "the customer page stays";
            }
        }
        feito = true;
    });
    QTest::qWait(450);
    pela_janela::clicar(visivel(QStringLiteral("BtnNovoDelivery")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return feito; }, espera(60000)));
    Guardado<PdvPage> pdv = pagina<PdvPage>();
    ASSERT_TRUE(pdv);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pdv->controller().venda.value() && pdv->controller().venda.value()->cliente.value(); },
                                espera(10000)));
    EXPECT_EQ(pdv->controller().venda.value()->cliente.value()->nome.value(), QStringLiteral("Bruna"));
}
