// Enter on the payment page of a counter sale of 50 items paid in cash, to
// the last finalisation step done, along the program's own road: the root
// module over a database file, the sale saved, its NFC-e issued to the local
// tax authority (which answers at once: it checks no schema or signature
// here), the receipt printed and the drawer opened on a network printer
// listening on 127.0.0.1. The 50 items are scanned at the counter and F9
// opens the payment page before each measure. Target: under 300 ms.
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/modules/nota_fiscal/enums/situacao_nota_fiscal_enum.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/database/sqflite_helper.h"
#include "bench/support/marco_dos_passos.h"
#include "bench/support/medida.h"
#include "bench/support/razoes.h"
#include "bench/support/telas_offscreen.h"
#include "platform/modular/modular.h"
#include "tests/support/loja_emissora.h"
#include "tests/support/loja_linhas.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/tcp_printer.h"
#include "tests/support/temp_dir.h"
#include "tests/tessaly_ws/fake_sefaz.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kItens = 50;
const QString kDispositivo = QStringLiteral("dispositivo-bench");

[[noreturn]] void falhar(const QString &porque) {
    std::fprintf(stderr, "bench_pdv_pagamento: %s\n", qPrintable(porque));
    std::fflush(stderr);
    std::_Exit(1);
}

// The shop, its settings and the counter open, as the venda_completa run
// leaves them, with the NFC-e in production (no homologation question) and
// without the buyer's document question.
struct Loja {
    FakeSefaz sefaz{FakeSefaz::Options{.verificar = false}};
    TcpPrinter impressora;
    ScopedBaseDir base;
    std::shared_ptr<Database> db;
    std::unique_ptr<AppWidget> janela;
    std::unique_ptr<FechaDialogosDeErro> fechaErros;
    PdvPage *balcao = nullptr;

    Loja() {
        loja_emissora::preparar();
        QDir::setCurrent(base.path());
        QDir().mkpath(QStringLiteral("temp"));
        db = SQFLiteHelper::getDb();
        semear();
        janela = std::make_unique<AppWidget>([] { return std::make_shared<AppModule>(); });
        janela->resize(1280, 800);
        janela->show();
        if (!QTest::qWaitFor([&] { return janela->navigator().currentPath() != QLatin1String("/"); }, 60000))
            falhar(QStringLiteral("o programa não saiu da primeira tela"));
        loja_emissora::configurar(EnumAmbiente::producao, impressora.port());
        fechaErros = std::make_unique<FechaDialogosDeErro>();
        if (!janela->navigator().push(QStringLiteral("/pdv/"))) falhar(QStringLiteral("o balcão não abriu"));
        balcao = qobject_cast<PdvPage *>(janela->navigator().currentPage());
        if (!balcao || !QTest::qWaitFor([&] { return balcao->controller().temCaixaAberto.value(); }, 20000))
            falhar(QStringLiteral("o balcão não abriu com o caixa aberto"));
    }
    ~Loja() {
        fechaErros.reset();
        janela.reset();
        db.reset();
        SQFLiteHelper::closeDb();
        loja_emissora::encerrar();
    }

    void semear() {
        db->execute(QStringLiteral("UPDATE base_centralizada SET id_dispositivo = ?, codigo_dispositivo = 1"), {kDispositivo});
        db->execute(QStringLiteral("UPDATE app_config SET solicitar_cpf = 0"));
        if (!inserirEmpresaLoja(*db, QStringLiteral("Mercado Bench")) ||
            !inserirProdutosLoja(*db, QStringLiteral("Mercearia"), {{"p1", "Produto 1", "7890000000001", 2.5}}))
            falhar(QStringLiteral("sem a lista de cidades ou a unidade UN"));
        // 49 more like the first, with barcodes of their own and stock for every run.
        db->execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO produto (id_produto, data_hora_criado, descricao, id_prod_unidade, id_prod_subgrupo, id_prod_grupo, "
            "origem_mercadoria, codigo_produto, qtd_estoque, preco_venda, ncm, cst_icms, cst_pis_cofins) "
            "SELECT 'p' || i, data_hora_criado, 'Produto ' || i, id_prod_unidade, id_prod_subgrupo, id_prod_grupo, "
            "origem_mercadoria, i, 0, 1.5 + i, ncm, cst_icms, cst_pis_cofins FROM produto, n WHERE id_produto = 'p1'"),
                    {kItens});
        db->execute(QStringLiteral("INSERT INTO prod_cod_barras (id_prod_cod_barras, data_hora_criado, codigo_barra, id_produto) "
                                   "SELECT 'cb-' || id_produto, data_hora_criado, printf('789%010d', codigo_produto), id_produto "
                                   "FROM produto WHERE id_produto <> 'p1'"));
        db->execute(QStringLiteral("UPDATE produto SET qtd_estoque = 1000000"));
        db->execute(QStringLiteral("DELETE FROM impressora_config"));
        loja_emissora::apontarSefaz(*db, sefaz.url(QString()));
        // The till of this device, open since the morning.
        db->execute(QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, "
                                   "id_dispositivo) VALUES ('caixa', '2026-01-01T08:00:00.000', '2026-01-01T08:00:00.000', ?)"),
                    {kDispositivo});
    }

    // The 50 items scanned at the counter, then F9: the payment page, ready.
    PdvPagamentoPage *aPagar() {
        if (janela->navigator().currentPage() != balcao) falhar(QStringLiteral("o balcão não está à frente"));
        balcao->setFocus();
        for (int i = 1; i <= kItens; ++i) teclar(balcao, QStringLiteral("789%1\n").arg(i, 10, 10, QLatin1Char('0')));
        if (balcao->controller().venda.value()->itens.value().size() != kItens) falhar(QStringLiteral("itens faltando"));
        QTest::keyClick(balcao, Qt::Key_F9);
        PdvPagamentoPage *pagina = nullptr;
        if (!QTest::qWaitFor([&] {
                pagina = qobject_cast<PdvPagamentoPage *>(janela->navigator().currentPage());
                return pagina && pagina->pronto();
            }, 20000))
            falhar(QStringLiteral("a página de pagamento não abriu"));
        pagina->setFocus();
        return pagina;
    }
};

void BM_EnterAteOUltimoPasso(benchmark::State &state) {
    Loja loja;
    MarcoDosPassos fim(MarcoDosPassos::Marco::todos);
    const size_t antes = loja.impressora.jobs(0, std::chrono::milliseconds(0)).size();
    int vendas = 0;
    for (auto _ : state) {
        PdvPagamentoPage *pagina = loja.aPagar();
        fim.iniciar();
        QTest::keyClick(pagina, Qt::Key_Return);
        // The dialog closes 300 ms after its last step; the counter is back
        // with a new sale once the whole finalisation has returned.
        if (!QTest::qWaitFor([&] { return loja.janela->navigator().currentPage() == loja.balcao; }, 30000) || !fim.feito())
            falhar(QStringLiteral("a venda não foi finalizada"));
        state.SetIterationTime(double(*fim.feito()) / 1e9);
        ++vendas;
    }
    // Each sale: stored with its note authorised, its receipt and the drawer printed.
    const int notas = loja.db->query(QStringLiteral("SELECT COUNT(*) AS n FROM venda INNER JOIN nota_fiscal USING (id_nota_fiscal) "
                                                    "WHERE nota_fiscal.situacao = ?"),
                                      {int(EnumSituacaoNotaFiscal::autorizada)})
                          .first()
                          .value(QStringLiteral("n"))
                          .toInt();
    if (notas != vendas) state.SkipWithError("nem toda venda tem a NFC-e autorizada");
    if (loja.impressora.jobs(antes + size_t(2 * vendas), std::chrono::seconds(5)).size() < antes + size_t(2 * vendas))
        state.SkipWithError("recibo ou gaveta faltando na impressora");
}
BENCHMARK(BM_EnterAteOUltimoPasso)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char **argv) {
    telasOffscreen();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const bool dentro = razoes::rodar({{"BM_EnterAteOUltimoPasso", "", 300}});
    benchmark::Shutdown();
    return dentro ? 0 : 1;
}
