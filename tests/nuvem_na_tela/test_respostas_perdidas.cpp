// Writes of the screens whose answer goes wrong, by clicks through the
// window against the fake cloud: an answer lost or cut after the cloud
// stored the change, a late one, and a refusal. What the person reads is
// what the cloud holds, in Portuguese; nothing the cloud stored is told as
// failed, and nothing goes up twice.
#include "tests/nuvem_na_tela/nuvem_na_tela_fixture.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/sincronizacao/services/sincronizacao_service.h"

namespace {

// A change the cloud may still store past the terminal's limit: told neither
// done nor failed, and settled by the next pass.
const QString kTalvezGravada = QStringLiteral("(may have been stored)");
bool talvezGravada(const QString &lido) {
    return lido.startsWith(QStringLiteral("A nuvem não ")) && lido.contains(QStringLiteral("a próxima sincronização traz"));
}

}  // namespace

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
        bool tarde = false;  // the progress shows while it waits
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
        {"answered 5 s late", [&] { nuvem->demorar(5000, "PATCH", "/vendas", 1); }, true, {}, true},
        {"answered 25 s late", [&] { nuvem->demorar(25000, "PATCH", "/vendas", 1); }, true, {}, true},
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
        ASSERT_NO_FATAL_FAILURE(esperarComProgresso([&] { pela_janela::clicar(botao); },
                                                    [&] { return aqui() != antes || !t->erros.erros().isEmpty(); }, c.tarde));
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
        int limiteMs = 2000;  // the terminal's limit of each call (0: its own)
    };
    const std::vector<Caso> casos = {
        {"the answer lost after the cloud stored it", QStringLiteral("PERDIDA"), [&] { nuvem->perderResposta("POST", "/vendas"); },
         true, {}},
        {"the connection cut after the cloud stored it", QStringLiteral("CORTADA"),
         [&] { nuvem->cortarResposta("POST", "/vendas"); }, true, {}},
        {"answered 2 s late", QStringLiteral("LENTA"), [&] { nuvem->demorar(2000, "POST", "/vendas", 1); }, true, {}, 0},
        {"refused: the cloud failed (500)", QStringLiteral("FALHOU"), [&] { nuvem->forcar("POST", "/vendas", 500); }, false,
         QStringLiteral("O servidor falhou ao atender a requisição (código 500: erro interno do servidor). Tente novamente em "
                        "instantes.")},
        {"refused: unprocessable (422)", QStringLiteral("RECUSADA"), [&] { nuvem->forcar("POST", "/vendas", 422); }, false,
         QStringLiteral("O servidor recusou a requisição (código 422: dados recusados pelo servidor).")},
        // The save waits for the cloud's own answer, however late, its progress on screen.
        {"answered 25 s late", QStringLiteral("ATRASADA"), [&] { nuvem->demorar(25000, "POST", "/vendas", 1); }, true, {}, 0},
    };
    ASSERT_TRUE(nav().push(QStringLiteral("/mesas_comandas/")));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Guardado<PdvPage> pdv;
        ASSERT_NO_FATAL_FAILURE(abrirAvulsoComRefri(c.identificador, pdv));
        const size_t posts = nuvem->contar("POST", "/vendas");
        if (c.limiteMs)
            LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds(espera(8000)), std::chrono::milliseconds(c.limiteMs));
        c.falha();
        FalhaDosPassos passos;
        ASSERT_NO_FATAL_FAILURE(esperarComProgresso(
            [&] { QTest::keyClick(pdv, Qt::Key_S, Qt::ControlModifier); },
            [&] {
                return !t->erros.erros().isEmpty() || !passos.lidas.isEmpty() ||
                       qobject_cast<MesasComandasPage *>(nav().currentPage());
            },
            !c.limiteMs));
        QTest::qWait(espera(300));
        nuvem->naoForcar();
        ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, espera(5000)));
        EXPECT_EQ((t->erros.tomar() + passos.lidas).join('\n').toStdString(), c.mensagem.toStdString());
        EXPECT_EQ(nuvem->contar("POST", "/vendas"), posts + 1) << "the sale went up once";
        EXPECT_EQ(abertos(c.identificador), c.gravado ? 1 : 0);
        EXPECT_EQ(naNuvem(c.identificador), c.gravado ? 1 : 0);
        EXPECT_EQ(qobject_cast<MesasComandasPage *>(nav().currentPage()) != nullptr, c.gravado)
            << "a save told done goes back to the board";
        LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
        if (c.gravado) continue;
        // Saved again once the cloud answers: one service, here and in the cloud.
        ASSERT_TRUE(pdv && nav().currentPage() == pdv.data());
        pdv->setFocus();
        FalhaDosPassos denovo;
        QTest::keyClick(pdv, Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return !t->erros.erros().isEmpty() || !denovo.lidas.isEmpty() || qobject_cast<MesasComandasPage *>(nav().currentPage());
        }, espera(30000))) << "no end";
        EXPECT_EQ((t->erros.tomar() + denovo.lidas).join('\n').toStdString(), "");
        EXPECT_EQ(abertos(c.identificador), 1);
        EXPECT_EQ(naNuvem(c.identificador), 1);
    }
}

// A counter sale finished with cash (F9, "D", Enter) while sync is on goes up
// at the next pass; when that upload's answer goes wrong the sync status
// reads in Portuguese, and the pass after it leaves the sale in the cloud
// once, whole.
TEST_F(NuvemNaTela, ACounterSalesUploadWhoseAnswerGoesWrongEndsInTheCloudOnceWhole) {
    const auto passar = [] {
        auto motor = std::dynamic_pointer_cast<SincronizacaoService>(modular::Modular::get<ISincronizacaoService>());
        ASSERT_TRUE(motor);
        motor->start_sync();
        motor->sync();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !motor->ocupado(); }, espera(60000)));
        // What the pass told the screens was sent before it went idle: shown
        // before the stop, which drops a stopped pass's news.
        QTest::qWait(espera(100));
        motor->stop_sync();
    };
    const auto mensagem = [] {
        return modular::Modular::get<AppController>()->baseCentralizada.mensagemErro.value().value_or(QString()).toStdString();
    };
    struct Caso {
        const char *nome;
        std::function<void()> falha;
        std::string erro;  // what the sync status reads after the pass that went wrong
    };
    const std::vector<Caso> casos = {
        {"the answer lost after the cloud stored it", [&] { nuvem->perderResposta("POST", "/vendas"); }, ""},
        {"the connection cut after the cloud stored it", [&] { nuvem->cortarResposta("POST", "/vendas"); }, ""},
        {"refused: the cloud failed (500)", [&] { nuvem->forcar("POST", "/vendas", 500); },
         "Erro ao enviar dados para a nuvem.\nErro: \"O servidor falhou ao atender a requisição (código 500: erro interno do "
         "servidor). Tente novamente em instantes.\"\nO envio está parado em: vendas, registro %1."},
        {"refused: unprocessable (422)", [&] { nuvem->forcar("POST", "/vendas", 422); },
         "Erro ao enviar dados para a nuvem.\nErro: \"O servidor recusou a requisição (código 422: dados recusados pelo servidor).\"\n"
         "O envio está parado em: vendas, registro %1."},
        {"answered 2 s late", [&] { nuvem->demorar(2000, "POST", "/vendas", 1); }, ""},
        {"answered 25 s late", [&] { nuvem->demorar(25000, "POST", "/vendas", 1); }, ""},
    };
    QWidget *janela = t->widget.get();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The sale, keyed in at the counter.
        ASSERT_TRUE(nav().push(QStringLiteral("/pdv/")));
        Guardado<PdvPage> pdv = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            pdv = qobject_cast<PdvPage *>(nav().currentPage());
            return pdv && pdv->isVisible() && !pdv->controller().isLoading.value() && !QApplication::activeModalWidget();
        }, espera(20000)));
        pdv->setFocus();
        teclar(pdv, QStringLiteral("2*7891000100103\n"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(pdv->controller().venda.value()->valorTotal() - 25) < 0.001; },
                                    espera(5000)));
        QTest::qWait(450);
        pela_janela::tecla(janela, Qt::Key_F9);
        Guardado<PdvPagamentoPage> pagamento = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            pagamento = qobject_cast<PdvPagamentoPage *>(nav().currentPage());
            return pagamento && pagamento->pronto() && !QApplication::activeModalWidget();
        }, espera(20000)));
        const int antes = valor(QStringLiteral("SELECT count(*) FROM venda WHERE data_hora_finalizada IS NOT NULL")).toInt();
        // The cash amount, when asked, as proposed.
        QTimer valorProposto;
        valorProposto.setInterval(50);
        QObject::connect(&valorProposto, &QTimer::timeout, [] {
            if (QWidget *d = pela_janela::aberta("informar valor forma pagamento dialog"))
                QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return);
        });
        valorProposto.start();
        pela_janela::tecla(janela, Qt::Key_D);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pdv && pdv->controller().venda.value()->valorRestante() <= 0; },
                                    espera(10000)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, espera(5000)));
        valorProposto.stop();
        pela_janela::tecla(janela, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return valor(QStringLiteral("SELECT count(*) FROM venda WHERE data_hora_finalizada IS NOT NULL")).toInt() > antes;
        }, espera(30000)));
        const QString id =
            valor(QStringLiteral("SELECT id_venda FROM venda WHERE data_hora_finalizada IS NOT NULL ORDER BY rowid DESC LIMIT 1"))
                .toString();
        const int linhas = valor(QStringLiteral("SELECT count(*) FROM venda_item WHERE id_venda = ? AND data_hora_deletado IS NULL"),
                                 {id})
                               .toInt();
        ASSERT_TRUE(QTest::qWaitFor([&] { return nav().currentPath() == QLatin1String("/pdv/") && !QApplication::activeModalWidget(); },
                                    espera(10000)));
        nav().popUntil([](const modular::Route &r) { return r.name == QLatin1String("/dashboard/"); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return nav().currentPath() == QLatin1String("/dashboard/"); }, espera(10000)));
        EXPECT_TRUE(t->erros.tomar().isEmpty());

        // Its upload, going wrong; then the next pass.
        c.falha();
        ASSERT_NO_FATAL_FAILURE(passar());
        nuvem->naoForcar();
        EXPECT_EQ(mensagem(), QString::fromStdString(c.erro).arg(id).toStdString());
        ASSERT_NO_FATAL_FAILURE(passar());
        EXPECT_EQ(mensagem(), "") << "settled by the next pass";
        const auto naNuvem = nuvem->registro("vendas", id.toStdString());
        ASSERT_TRUE(naNuvem) << "the sale went up";
        int naNuvemLinhas = 0;
        for (const auto &i : naNuvem->value("vendaItens", NuvemFalsa::Json::array()))
            if (!i.contains("dataHoraDeletado") || i["dataHoraDeletado"].is_null()) ++naNuvemLinhas;
        EXPECT_EQ(naNuvemLinhas, linhas) << "whole";
        EXPECT_EQ(nuvem->registros("vendas").size(), size_t(valor(QStringLiteral("SELECT count(*) FROM venda")).toInt()))
            << "once";
        EXPECT_TRUE(t->erros.tomar().isEmpty());
    }
}

// The registers' forms (a supplier, a group with its subgroup, a unit)
// filled in by keys and saved by the bar's button while sync is on, when the
// cloud's answer to the save goes wrong. A save the cloud stored is told done;
// a refusal reads in Portuguese and keeps the form; past the terminal's limit
// the person reads that it may have been stored; saved again, the register
// is in the cloud and here once.
TEST_F(NuvemNaTela, ARegistersSaveWhoseAnswerGoesWrongIsToldAsTheCloudHoldsIt) {
    const auto campo = [](QWidget *raiz, const QString &nome) -> QLineEdit * {
        for (QWidget *w : raiz->findChildren<QWidget *>(nome)) {
            if (!w->isVisible()) continue;
            if (auto *e = qobject_cast<QLineEdit *>(w)) return e;
            if (auto *e = w->findChild<QLineEdit *>()) return e;
        }
        return nullptr;
    };
    const auto digitar = [&](QWidget *raiz, const QString &nome, const QString &texto) {
        QLineEdit *e = campo(raiz, nome);
        ASSERT_TRUE(e) << nome.toStdString();
        pela_janela::clicar(e);
        e->selectAll();
        teclar(e, texto);
    };
    // A CNPJ of its own for each supplier, with its check digits.
    const auto cnpj = [](int n) {
        QString base = QStringLiteral("11222%1").arg(n, 3, 10, QLatin1Char('0')) + QStringLiteral("0001");
        for (const QList<int> &pesos : {QList<int>{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, QList<int>{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}}) {
            int soma = 0;
            for (int i = 0; i < pesos.size(); ++i) soma += base[i].digitValue() * pesos[i];
            const int resto = soma % 11;
            base += QString::number(resto < 2 ? 0 : 11 - resto);
        }
        return base;
    };
    struct Cadastro {
        const char *nome;
        QString rota;
        std::string recurso;  // in the cloud
        QString contagem;     // what counts it here, given its name
        std::function<void(QWidget *, const QString &, int)> preencher;
    };
    const std::vector<Cadastro> cadastros = {
        {"supplier", QStringLiteral("/configuracoes/fornecedor/adicionar"), "fornecedores",
         QStringLiteral("SELECT count(*) FROM fornecedor WHERE nome_fantasia = ?"),
         [&](QWidget *p, const QString &nome, int i) {
             ASSERT_NO_FATAL_FAILURE(digitar(p, QStringLiteral("Nome fantasia"), nome));
             ASSERT_NO_FATAL_FAILURE(digitar(p, QStringLiteral("Razão social"), nome + QStringLiteral(" Ltda")));
             ASSERT_NO_FATAL_FAILURE(digitar(p, QStringLiteral("CPF/CNPJ"), cnpj(i)));
         }},
        // A group is saved with its subgroups, at least one.
        {"group and its subgroup", QStringLiteral("/prod_grupo/adicionar"), "grupos",
         QStringLiteral("SELECT count(*) FROM prod_subgrupo s JOIN prod_grupo g ON g.id_prod_grupo = s.id_prod_grupo "
                        "WHERE s.descricao = ? AND g.descricao = 'G ' || s.descricao"),
         [&](QWidget *p, const QString &nome, int) {
             ASSERT_NO_FATAL_FAILURE(digitar(p, QStringLiteral("Descrição"), QStringLiteral("G ") + nome));
             pela_janela::quando([&]() -> QWidget * {
                 QWidget *d = QApplication::activeModalWidget();
                 return d && campo(d, QStringLiteral("Descrição do subgrupo")) ? d : nullptr;
             }, [&, nome](QWidget *d) { teclar(campo(d, QStringLiteral("Descrição do subgrupo")), nome + QLatin1Char('\n')); });
             pela_janela::clicar(p->findChild<QPushButton *>(QStringLiteral("Btn add")));
             ASSERT_TRUE(QTest::qWaitFor([&] { return p->findChild<QWidget *>(QStringLiteral("subgrupo ") + nome); }, espera(5000)));
         }},
        {"unit", QStringLiteral("/prod_unidade/adicionar"), "unidades", QStringLiteral("SELECT count(*) FROM prod_unidade WHERE descricao = ?"),
         [&](QWidget *p, const QString &nome, int) { ASSERT_NO_FATAL_FAILURE(digitar(p, QStringLiteral("Descrição"), nome)); }},
    };
    // How many records of the cloud's resource carry that name anywhere.
    const auto naNuvem = [&](const std::string &recurso, const QString &nome) {
        int n = 0;
        for (const auto &r : nuvem->registros(recurso))
            if (QString::fromStdString(r.dump()).contains(QLatin1Char('"') + nome + QLatin1Char('"'))) ++n;
        return n;
    };
    struct Caso {
        const char *nome;
        std::function<void(const std::string &recurso)> falha;
        bool gravado;
        QString mensagem;  // "%1": what the save names
        int limiteMs = 2000;  // per call (0: the terminal's own)
    };
    const std::vector<Caso> casos = {
        {"the answer lost after the cloud stored it", [&](const std::string &r) { nuvem->perderResposta("POST", "/" + r); }, true, {}},
        {"the connection cut after the cloud stored it", [&](const std::string &r) { nuvem->cortarResposta("POST", "/" + r); }, true, {}},
        {"answered 2 s late", [&](const std::string &r) { nuvem->demorar(2000, "POST", "/" + r, 1); }, true, {}, 0},
        {"refused: the cloud failed (500)", [&](const std::string &r) { nuvem->forcar("POST", "/" + r, 500); }, false,
         QStringLiteral("O servidor falhou ao atender a requisição (código 500: erro interno do servidor). Tente novamente em "
                        "instantes.")},
        {"refused: unprocessable (422)", [&](const std::string &r) { nuvem->forcar("POST", "/" + r, 422); }, false,
         QStringLiteral("O servidor recusou a requisição (código 422: dados recusados pelo servidor).")},
        {"answered 25 s late, past the limit", [&](const std::string &r) { nuvem->demorar(25000, "POST", "/" + r, 1); }, false,
         kTalvezGravada, 0},
    };
    int n = 0;
    for (const Cadastro &k : cadastros) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(k.nome) + ", " + c.nome);
            const QString nome = QStringLiteral("Cad%1").arg(++n);
            ASSERT_TRUE(nav().push(k.rota));
            Guardado<QWidget> pagina = nullptr;
            ASSERT_TRUE(QTest::qWaitFor([&] {
                pagina = nav().currentPage();
                return pagina && pagina->isVisible() && pagina->findChild<QToolButton *>(QStringLiteral("Btn salvar"));
            }, espera(10000)));
            QTest::qWait(espera(200));
            ASSERT_NO_FATAL_FAILURE(k.preencher(pagina, nome, n));
            if (c.limiteMs)
                LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds(espera(8000)), std::chrono::milliseconds(c.limiteMs));
            c.falha(k.recurso);
            ASSERT_NO_FATAL_FAILURE(esperarComProgresso(
                [&] { pela_janela::clicar(pagina->findChild<QToolButton *>(QStringLiteral("Btn salvar"))); },
                [&] { return !t->erros.erros().isEmpty() || nav().currentPage() != pagina.data(); }, !c.limiteMs));
            QTest::qWait(espera(300));
            nuvem->naoForcar();
            LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
            const QString lido = t->erros.tomar().join('\n');
            if (c.mensagem == kTalvezGravada)
                EXPECT_TRUE(talvezGravada(lido)) << lido.toStdString();
            else
                EXPECT_EQ(lido.toStdString(), c.mensagem.toStdString());
            EXPECT_EQ(valor(k.contagem, {nome}).toInt(), c.gravado ? 1 : 0);
            if (c.gravado) {
                EXPECT_EQ(naNuvem(k.recurso, nome), 1);
                EXPECT_NE(nav().currentPage(), pagina.data()) << "a save told done closes the form";
                continue;
            }
            // Saved again once the cloud answers (a late first one stored by then).
            ASSERT_EQ(nav().currentPage(), pagina.data());
            if (!c.limiteMs) QTest::qWait(20000);
            pela_janela::clicar(pagina->findChild<QToolButton *>(QStringLiteral("Btn salvar")));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !t->erros.erros().isEmpty() || nav().currentPage() != pagina.data(); },
                                        espera(30000)))
                << "no end";
            QTest::qWait(espera(300));
            EXPECT_EQ(t->erros.tomar().join('\n').toStdString(), "");
            EXPECT_EQ(valor(k.contagem, {nome}).toInt(), 1);
            EXPECT_EQ(naNuvem(k.recurso, nome), 1);
        }
    }
}
