// Loose services with cloud sync on, by clicks and keys through the window:
// opened from the board's side menu on one terminal, they reach the cloud
// with their keys and a joining terminal downloads them; finalised together
// and paid on the first, they close on the other at its next pass.
#include "tests/nuvem_na_tela/nuvem_na_tela_fixture.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/config_mesas_comandas/services/config_mesas_comandas_service.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"

#include <atomic>
#include <thread>

namespace {

// The shop serves by tabs from now on, saved as its settings screen saves
// it: cloud first, off the screen's thread, and into the program's state.
void servirPorComandas() {
    auto config = modular::Modular::get<AppController>()->configMesasComandas();
    ASSERT_TRUE(config);
    config->tipoAtendimento = EnumTipoAtendimentoConfig::comandas;
    auto servico = modular::Modular::get<IConfigMesasComandasSaveService>();
    std::atomic<bool> feito{false};
    QString erro;
    std::thread gravar([&] {
        try {
            servico->saveOrUpdateConfig(*config);
        } catch (const std::exception &e) {
            erro = exceptionText(e);
        }
        feito = true;
    });
    const bool terminou = QTest::qWaitFor([&] { return feito.load(); }, espera(10000));
    gravar.join();
    ASSERT_TRUE(terminou);
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(modular::Modular::get<AppController>()->configMesasComandas()->tipoAtendimento, EnumTipoAtendimentoConfig::comandas);
}

int abertosAvulsos() {
    return valor(QStringLiteral("SELECT COUNT(*) FROM venda v JOIN venda_atendimento a ON a.id_venda = v.id_venda "
                                "WHERE v.data_hora_deletado IS NULL AND v.data_hora_finalizada IS NULL "
                                "AND a.id_mesa_config IS NULL AND a.id_comanda_config IS NULL"))
        .toInt();
}

class AtendimentosNuvem : public NuvemNaTela {
protected:
    // A loose service opened from the board's side menu under `nome`, a soda
    // keyed in and saved by Ctrl+S.
    void abrirAvulso(const QString &nome) {
        Guardado<PdvPage> pdv;
        ASSERT_NO_FATAL_FAILURE(abrirAvulsoComRefri(nome, pdv));
        QTest::keyClick(pdv, Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(quadro());
        EXPECT_EQ(t->erros.tomar().join('\n').toStdString(), "");
    }
    // "Finalizar atendimentos" from the board's menu with these services, the
    // merged sale's payment page (F9) with R$ 25,00 in cash typed; answers
    // that page, where Enter finishes it.
    PdvPagamentoPage *finalizarEmDinheiro(const QStringList &nomes) {
        Guardado<MesasComandasPage> q = quadro();
        EXPECT_TRUE(q);
        if (!q) return nullptr;
        pela_janela::clicar(q->findChild<QToolButton *>(QStringLiteral("btn menu")));
        QWidget *entrada = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (entrada = visivel(QStringLiteral("Finalizar atendimentos"))) != nullptr; },
                                    espera(5000)));
        if (!entrada) return nullptr;
        pela_janela::clicar(entrada);
        Guardado<FinalizarAtendimentosPage> f = pagina<FinalizarAtendimentosPage>();
        EXPECT_TRUE(f);
        if (!f) return nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return f->isVisible(); }, espera(5000)));
        for (const QString &nome : nomes) {
            pela_janela::clicar(f->busca()->campo());
            // The board names a loose service "#" and what was typed.
            teclar(f->busca()->campo(), QLatin1Char('#') + nome + QLatin1Char('\n'));
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return f->controller()->atendimentos.value().size() == size_t(nomes.size()); }, espera(5000)))
            << t->erros.tomar().join('\n').toStdString();
        pela_janela::clicar(f->botaoFinalizar());
        Guardado<PdvPage> pdv = pagina<PdvPage>();
        EXPECT_TRUE(pdv);
        if (!pdv) return nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return pdv->controller().venda.value()->finalizacaoAtendimentos; }, espera(10000)));
        pdv->setFocus();
        QTest::keyClick(pdv, Qt::Key_F9);
        Guardado<PdvPagamentoPage> pagamento;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            pagamento = qobject_cast<PdvPagamentoPage *>(nav().currentPage());
            return pagamento && pagamento->pronto();
        }, espera(20000)));
        if (!pagamento) return nullptr;
        bool digitado = false;
        pela_janela::quando([] { return visivel(QStringLiteral("informar valor forma pagamento dialog")); },
                            [&](QWidget *d) {
                                QWidget *teclado = d->findChild<NumericKeyboardWidget *>();
                                ASSERT_TRUE(teclado);
                                for (QChar ch : QStringLiteral("2500")) QTest::keyClick(teclado, ch.toLatin1());
                                digitado = true;
                                QTest::keyClick(teclado, Qt::Key_Return);
                            });
        pagamento->setFocus();
        QTest::keyClick(pagamento, Qt::Key_D);
        EXPECT_TRUE(QTest::qWaitFor([&] { return digitado; }, espera(10000)));
        return pagamento;
    }
};

}  // namespace

TEST_F(AtendimentosNuvem, LooseServicesOpenedAndFinalisedOnOneTerminalCloseOnTheOther) {
    // "Finalizar atendimentos" is on the board's menu of a shop served by tabs.
    ASSERT_NO_FATAL_FAILURE(servirPorComandas());
    ASSERT_TRUE(nav().push(QStringLiteral("/mesas_comandas/")));
    const QStringList nomes = {QStringLiteral("BALCAO1"), QStringLiteral("BALCAO2")};
    for (const QString &nome : nomes) {
        SCOPED_TRACE(nome.toStdString());
        ASSERT_NO_FATAL_FAILURE(abrirAvulso(nome));
    }
    ASSERT_EQ(abertosAvulsos(), 2);
    // Each went up with its service's key, the one kept here.
    QStringList vendas;
    for (const auto &r : SQFLiteHelper::getDb()->query(QStringLiteral(
             "SELECT a.id_venda, a.id_venda_atendimento FROM venda_atendimento a JOIN venda v ON v.id_venda = a.id_venda "
             "WHERE v.data_hora_deletado IS NULL AND a.id_mesa_config IS NULL"))) {
        const QString id = r.value(QStringLiteral("id_venda")).toString();
        vendas << id;
        const auto naNuvem = nuvem->registro("vendas", id.toStdString());
        ASSERT_TRUE(naNuvem) << id.toStdString();
        EXPECT_EQ((*naNuvem)["vendaAtendimento"].value("id", std::string()),
                  r.value(QStringLiteral("id_venda_atendimento")).toString().toStdString());
    }

    // A second terminal joins: its first download holds both services open.
    t->fechar();
    auto b = novoTerminal();
    EXPECT_EQ(abertosAvulsos(), 2);
    b->fechar();

    // On the first: "Finalizar atendimentos" with both, the merged sale paid in cash.
    t->abrir();
    // From the board's menu, as the cashier reaches it.
    ASSERT_TRUE(nav().push(QStringLiteral("/mesas_comandas/")));
    Guardado<PdvPagamentoPage> pagamento = finalizarEmDinheiro(nomes);
    ASSERT_TRUE(pagamento);
    QTest::keyClick(pagamento, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return valor(QStringLiteral("SELECT COUNT(*) FROM venda WHERE data_hora_finalizada IS NOT NULL")).toInt() == 1;
    }, espera(40000)));
    EXPECT_EQ(t->erros.tomar().join('\n').toStdString(), "");
    EXPECT_EQ(abertosAvulsos(), 0);
    // The cloud closed both: deleted, each with its service.
    for (const QString &id : vendas) {
        const auto v = nuvem->registro("vendas", id.toStdString());
        ASSERT_TRUE(v);
        EXPECT_FALSE((*v)["dataHoraDeletado"].is_null()) << id.toStdString();
        EXPECT_FALSE((*v)["vendaAtendimento"]["dataHoraDeletado"].is_null()) << id.toStdString();
    }
    const QString final = valor(QStringLiteral("SELECT id_venda FROM venda WHERE data_hora_finalizada IS NOT NULL")).toString();
    EXPECT_TRUE(nuvem->registro("vendas", final.toStdString())) << "the merged sale is in the cloud";
    t->fechar();

    // The other terminal's next pass: its two services are closed there too.
    b->abrir();
    ASSERT_NO_FATAL_FAILURE(passar());
    EXPECT_EQ(abertosAvulsos(), 0);
    for (const QString &id : vendas)
        EXPECT_FALSE(valor(QStringLiteral("SELECT data_hora_deletado FROM venda WHERE id_venda = ?"), {id}).isNull()) << id.toStdString();
    b->fechar();
    b.reset();
    t->abrir();
}

// Two loose services finalised together and paid in cash when the cloud's
// answer to the finalisation goes wrong. One the cloud stored is told done:
// neither service is left open here nor in the cloud. A refusal reads in
// Portuguese inside the finishing steps, both stay open everywhere, and
// Enter again finishes them once.
TEST_F(AtendimentosNuvem, AFinalisationWhoseAnswerGoesWrongIsToldAsTheCloudHoldsIt) {
    struct Caso {
        const char *nome;
        std::function<void()> falha;
        bool feita;
        QString mensagem;
        bool tarde = false;
    };
    const std::vector<Caso> casos = {
        {"the answer lost after the cloud stored it", [&] { nuvem->perderResposta("POST", "/finalizarAtendimentos"); }, true, {}},
        {"the connection cut after the cloud stored it", [&] { nuvem->cortarResposta("POST", "/finalizarAtendimentos"); }, true, {}},
        {"answered 2 s late", [&] { nuvem->demorar(2000, "POST", "/finalizarAtendimentos", 1); }, true, {}, true},
        {"refused: the cloud failed (500)", [&] { nuvem->forcar("POST", "/finalizarAtendimentos", 500); }, false,
         QStringLiteral("O servidor falhou ao atender a requisição (código 500: erro interno do servidor). Tente novamente em "
                        "instantes.")},
        {"refused: unprocessable (422)", [&] { nuvem->forcar("POST", "/finalizarAtendimentos", 422); }, false,
         QStringLiteral("O servidor recusou a requisição (código 422: dados recusados pelo servidor).")},
    };
    ASSERT_NO_FATAL_FAILURE(servirPorComandas());
    ASSERT_TRUE(nav().push(QStringLiteral("/mesas_comandas/")));
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList nomes = {QStringLiteral("FIM%1").arg(++n), QStringLiteral("FIM%1").arg(++n)};
        for (const QString &nome : nomes) ASSERT_NO_FATAL_FAILURE(abrirAvulso(nome));
        QStringList vendas;
        for (const auto &r : SQFLiteHelper::getDb()->query(QStringLiteral(
                 "SELECT v.id_venda FROM venda v JOIN venda_atendimento a ON a.id_venda = v.id_venda WHERE "
                 "v.data_hora_deletado IS NULL AND v.data_hora_finalizada IS NULL AND a.id_mesa_config IS NULL")))
            vendas << r.value(QStringLiteral("id_venda")).toString();
        ASSERT_EQ(vendas.size(), 2);
        const auto fechadasNaNuvem = [&] {
            int k = 0;
            for (const QString &id : vendas) {
                const auto v = nuvem->registro("vendas", id.toStdString());
                if (v && !(*v)["dataHoraDeletado"].is_null()) ++k;
            }
            return k;
        };
        const int finalizadas = valor(QStringLiteral("SELECT COUNT(*) FROM venda WHERE data_hora_finalizada IS NOT NULL")).toInt();
        const auto feita = [&] {
            return valor(QStringLiteral("SELECT COUNT(*) FROM venda WHERE data_hora_finalizada IS NOT NULL")).toInt() > finalizadas;
        };
        Guardado<PdvPagamentoPage> pagamento = finalizarEmDinheiro(nomes);
        ASSERT_TRUE(pagamento);
        const size_t enviadas = nuvem->contar("POST", "/finalizarAtendimentos");
        c.falha();
        FalhaDosPassos passos;
        ASSERT_NO_FATAL_FAILURE(esperarComProgresso(
            [&] { QTest::keyClick(pagamento, Qt::Key_Return); },
            [&] { return feita() || !passos.lidas.isEmpty() || !t->erros.erros().isEmpty(); }, c.tarde));
        QTest::qWait(espera(300));
        nuvem->naoForcar();
        EXPECT_EQ((t->erros.tomar() + passos.lidas).join('\n').toStdString(), c.mensagem.toStdString());
        EXPECT_EQ(nuvem->contar("POST", "/finalizarAtendimentos"), enviadas + 1) << "sent once";
        EXPECT_EQ(feita(), c.feita);
        EXPECT_EQ(abertosAvulsos(), c.feita ? 0 : 2);
        EXPECT_EQ(fechadasNaNuvem(), c.feita ? 2 : 0);
        if (!c.feita) {
            // Enter again on the payment page, the cloud answering.
            ASSERT_TRUE(QTest::qWaitFor([&] { return pagamento && nav().currentPage() == pagamento.data() && !QApplication::activeModalWidget(); },
                                        espera(10000)));
            FalhaDosPassos denovo;
            pagamento->setFocus();
            QTest::keyClick(pagamento, Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return feita() || !denovo.lidas.isEmpty() || !t->erros.erros().isEmpty(); },
                                        espera(30000)));
            EXPECT_EQ((t->erros.tomar() + denovo.lidas).join('\n').toStdString(), "");
            EXPECT_EQ(abertosAvulsos(), 0);
            EXPECT_EQ(fechadasNaNuvem(), 2);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return nav().currentPage() != pagamento.data() && !QApplication::activeModalWidget(); },
                                    espera(20000)));
        if (!qobject_cast<MesasComandasPage *>(nav().currentPage())) {
            ASSERT_TRUE(nav().push(QStringLiteral("/mesas_comandas/")));
        }
    }
}
