// The receivables' sync service against the fake cloud base, over a real
// database file: receivables of sales come with their sales, so the initial
// load keeps only those without a sale.
#include "app/modules/administrativo/sincronizacao/submodules/conta_pagar_receber/conta_pagar_receber_sinc_service.h"
#include "tests/sincronizacao_contratos/servico_fixture.h"
#include "tests/sincronizacao_movimentos/vendas_exemplo.h"

using namespace vendas_exemplo;

namespace {

struct ContasNaNuvem : NuvemComBanco {
    ContaPagarReceberSincService contas;
    LoadingDialogController progresso{QStringLiteral("Aguarde...")};
    QStringList mensagens;

    void SetUp() override {
        NuvemComBanco::SetUp();
        progresso.setMessageCallback([this](const QString &m) { mensagens << m; });
    }

    static ContaPagarReceberDto conta(const QString &id, std::optional<QString> idVenda = std::nullopt) {
        ContaPagarReceberDto c;
        c.fields = campos(id);
        c.tipoConta = EnumTipoConta::crediario;
        c.positivaNegativa = true;
        c.valor = 35.9;
        c.vencimento = kCriado.addDays(30);
        c.documento = QStringLiteral("001.7-1/1");
        c.idVenda = std::move(idVenda);
        return c;
    }
    static void guardarLocal(const QString &id) {
        ContaPagarReceberDto c = conta(id);
        ContaPagarReceberRepositoryLocal().save(c, true);
    }
    void naNuvem(const ContaPagarReceberDto &c) { nuvem.gravar("contaPagarReceber", ContaPagarReceberContract(c, kOutro).toJson()); }
    static int linhas(const char *where = "1") {
        return SQFLiteHelper::getDb()
            ->query(QStringLiteral("SELECT 1 FROM conta_pagar_receber WHERE ") + QLatin1String(where))
            .size();
    }
    std::vector<std::string> pedidosDeContas() {
        std::vector<std::string> out;
        for (const auto &p : nuvem.pedidos())
            if (p.find("contaPagarReceber") != std::string::npos) out.push_back(p);
        return out;
    }
};

}  // namespace

TEST_F(ContasNaNuvem, TheDownloadStoresAllHundredLooseReceivablesOfThreeHundred) {
    // 150 of sales first: with paging stopped at the count only that first
    // page of 200 would be read, and half the loose ones left behind.
    for (int n = 0; n < 298; ++n) {
        const QString id = QStringLiteral("cr%1").arg(n, 3, 10, QLatin1Char('0'));
        naNuvem(n >= 150 && n < 248 ? conta(id) : conta(id, QStringLiteral("v%1").arg(n)));
    }
    naNuvem(conta(QStringLiteral("avulsa-1")));
    naNuvem(conta(QStringLiteral("avulsa-2"), QString()));  // an empty sale id is no sale
    guardarLocal(QStringLiteral("antiga-local"));
    ASSERT_EQ(contas.getCountSemVenda(), 100);
    nuvem.esquecerPedidos();

    contas.buscarCargaInicial(progresso);

    EXPECT_EQ(linhas(), 100);
    EXPECT_EQ(linhas("id_venda IS NOT NULL AND id_venda <> ''"), 0);
    EXPECT_EQ(linhas("id_conta_pagar_receber = 'antiga-local'"), 0);
    EXPECT_EQ(linhas("id_conta_pagar_receber IN ('cr150', 'cr247', 'avulsa-1', 'avulsa-2')"), 4);
    const auto guardada = ContaPagarReceberRepositoryLocal().getById(QStringLiteral("cr200"));
    ASSERT_TRUE(guardada);
    EXPECT_EQ(ContaPagarReceberContract(*guardada, kOutro).toJson().dump(),
              ContaPagarReceberContract(conta(QStringLiteral("cr200")), kOutro).toJson().dump());
    EXPECT_EQ(pedidosDeContas(), (std::vector<std::string>{"GET /contaPagarReceber/count-sem-venda",
                                                           "GET /contaPagarReceber/0/offset/200/limit",
                                                           "GET /contaPagarReceber/200/offset/200/limit",
                                                           "GET /contaPagarReceber/300/offset/200/limit"}));
    // The progress counts what was kept, never past the count.
    EXPECT_EQ(mensagens, (QStringList{"Sincronizando Contas a receber\n0 de 100 baixados",
                                      "Sincronizando Contas a receber\n50 de 100 baixados",
                                      "Sincronizando Contas a receber\n100 de 100 baixados"}));
}

TEST_F(ContasNaNuvem, NoLooseReceivableReadsNoPageButStillEmptiesTheTable) {
    naNuvem(conta(QStringLiteral("da-venda"), QStringLiteral("v1")));
    guardarLocal(QStringLiteral("antiga-local"));
    nuvem.esquecerPedidos();
    contas.buscarCargaInicial(progresso);
    EXPECT_EQ(linhas(), 0);
    EXPECT_EQ(pedidosDeContas(), std::vector<std::string>{"GET /contaPagarReceber/count-sem-venda"});
}

TEST_F(ContasNaNuvem, AFailedCountOrPageEndsTheDownload) {
    naNuvem(conta(QStringLiteral("avulsa")));
    guardarLocal(QStringLiteral("antiga-local"));
    // The count fails before anything is deleted.
    nuvem.forcar("GET", "/contaPagarReceber/count-sem-venda", 500);
    EXPECT_THROW(contas.buscarCargaInicial(progresso), std::exception);
    EXPECT_EQ(linhas("id_conta_pagar_receber = 'antiga-local'"), 1);
    // A count that is no integer is refused.
    nuvem.forcar("GET", "/contaPagarReceber/count-sem-venda", 200, 1, {{"value", "1"}});
    EXPECT_THROW(contas.getCountSemVenda(), AppException);
    // A failed page: nothing is replaced, the local rows stay as they were.
    nuvem.forcar("GET", "/contaPagarReceber/0/offset", 500);
    EXPECT_THROW(contas.buscarCargaInicial(progresso), std::exception);
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(linhas("id_conta_pagar_receber = 'antiga-local'"), 1);
    // A receivable the repository refuses is left out, and told; the rest is stored.
    ContaPagarReceberDto semValor = conta(QStringLiteral("sem-valor"));
    semValor.valor = 0;
    naNuvem(semValor);
    sinc_base::tomarDeixadosDeFora();
    EXPECT_NO_THROW(contas.buscarCargaInicial(progresso));
    EXPECT_EQ(linhas("id_conta_pagar_receber = 'avulsa'"), 1);
    EXPECT_EQ(linhas("id_conta_pagar_receber = 'sem-valor'"), 0);
    EXPECT_TRUE(sinc_base::tomarDeixadosDeFora().contains(QStringLiteral("(1 de Contas a receber)")));
}

TEST_F(ContasNaNuvem, LooseReceivablesTravelOnTheirResourceAndTheUploadSendsNothing) {
    idaEVolta(contas, conta(QStringLiteral("avulsa")), "contaPagarReceber");
    EXPECT_EQ(contas.getNomeEntidade(), QStringLiteral("conta_pagar_receber"));
    EXPECT_EQ(contas.getDescricaoEntidade(), QStringLiteral("Contas a receber"));
    EXPECT_EQ(contas.dadosPorRequisicao(), 200);
    guardarLocal(QStringLiteral("local"));
    nuvem.esquecerPedidos();
    contas.enviarCargaInicial(progresso);
    EXPECT_TRUE(nuvem.pedidos().empty());
}
