// What each report hands the renderer, read back as a reader would: the PDF
// through pdftotext (pages of three of them rendered to look at) and the CSV
// through Python's csv; and the export that has no company record to name.
#include "app/modules/relatorios/submodules/estoque/controllers/estoque_rel_controller.h"
#include "app/modules/relatorios/submodules/estoque_minimo/controllers/estoque_minimo_controller.h"
#include "app/modules/relatorios/submodules/margem_bruta_sobre_vendas/controllers/margem_bruta_sobre_vendas_controller.h"
#include "app/modules/relatorios/submodules/vendas/controllers/vendas_rel_controller.h"
#include "app/modules/relatorios/submodules/vendas_por_produto/controllers/vendas_por_produto_controller.h"
#include "app/modules/produto/repositories/produto_repository_local.h"
#include "app/shared/reports/csv/csv_report.h"
#include "app/shared/reports/pdf/report/pdf_report.h"
#include "tests/relatorios/relatorios_fixture.h"
#include "tests/reports/pdf_tools.h"

#include <QFile>

using namespace relatorios_teste;

namespace {

// As the lists show a sale's number: the device's code in three digits, a point and the number.
QString codigo(const VendaDto &v) {
    // Device 1 and sale 12 give "001.12": the first argument is padded to three digits with zeros,
    // the second is not padded. Both codes must be set, as they are read without a check.
    return QStringLiteral("%1.%2").arg(*v.codigoDispositivo, 3, 10, QLatin1Char('0')).arg(*v.codigoVenda);
}

// Queries a report through its controller, exports it both ways and reads the resulting files, so
// that the checks see what a user would open.
class Exportacao : public ComHistorico {
protected:
    // For queries that must succeed. A failure here ends only this helper, not the test that
    // called it.
    template <class C, class F>
    void consultarBem(C &c, const F &filtro) {
        ASSERT_EQ(consultar(c, filtro), QString());
    }
    // Exports both ways; answers the PDF's text, keeps the PDF under the
    // test's output folder and reads the CSV back.
    QString exportar(RelatorioController &c, const QString &nome, std::vector<QStringList> *csv, QStringList *paginas = nullptr) {
        c.exportarParaPdf();
        c.exportarParaCsv(nullptr);
        EXPECT_FALSE(c.gerandoRelatorio.value());
        // Not fatal, as a method returning a QString cannot use ASSERT; the return below is what
        // keeps back() off an empty list.
        EXPECT_EQ(exportador_->pdfs.size(), 1u);
        EXPECT_EQ(exportador_->csvs.size(), 1u);
        // The caller's csv stays empty here, so the fatal size check in the test stops it before
        // any row is indexed.
        if (exportador_->pdfs.empty() || exportador_->csvs.empty()) return {};
        const QString pdf = testOutputDir() + QLatin1Char('/') + nome + QStringLiteral(".pdf");
        QFile f(pdf);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(PdfReport::fromReport(exportador_->pdfs.back()).generatePdfDocument());
        // The file is closed first so that pdfText and renderPages, which open it by name, find it
        // complete.
        f.close();
        const QString arquivoCsv = CsvReport::fromReport(exportador_->csvs.back()).generate().absoluteFilePath();
        // The raw bytes are read as well, since parsed rows no longer show how the records ended.
        QFile bruto(arquivoCsv);
        EXPECT_TRUE(bruto.open(QIODevice::ReadOnly));
        const QByteArray bytes = bruto.readAll();
        // Without this, a file with no line breaks at all would pass the next check with a count
        // of 0.
        EXPECT_TRUE(bytes.contains("\r\n"));
        EXPECT_EQ(quebrasSemCr(bytes), 0) << "every record ends in CR LF";
        if (csv) *csv = readCsv(arquivoCsv);
        if (paginas) *paginas = renderPages(pdf, 60);
        // Emptied so that a further call in the same test again finds exactly one report of each
        // kind.
        exportador_->pdfs.clear();
        exportador_->csvs.clear();
        return pdfText(pdf);
    }
    // Line breaks that end a record without CR before them. A quoted field
    // may hold any line break of its own (RFC 4180): a product name may.
    static int quebrasSemCr(const QByteArray &csv) {
        int sem = 0;
        // Example: in a CR LF "b LF c" LF, the first break has its CR, the second lies inside
        // quotes and is skipped, the third is counted, so the answer is 1.
        bool entreAspas = false;
        for (qsizetype i = 0; i < csv.size(); ++i) {
            if (csv[i] == '"') entreAspas = !entreAspas;  // "" inside a field toggles twice
            else if (csv[i] == '\n' && !entreAspas && (i == 0 || csv[i - 1] != '\r')) ++sem;
        }
        return sem;
    }
    // Each missing part is reported on its own together with the whole text, so one run shows them
    // all.
    static void contem(const QString &texto, const QStringList &partes) {
        for (const QString &p : partes) EXPECT_TRUE(texto.contains(p)) << p.toStdString() << "\n" << texto.toStdString();
    }
    // "Período: " is the first filter line: it comes before the others.
    static void periodoPrimeiro(const QString &texto, const QString &outraLinha) {
        // indexOf answers -1 for a text that is not there, so both lines have to be known to be
        // present: the tests run contem on them first.
        EXPECT_LT(texto.indexOf(QStringLiteral("Período:")), texto.indexOf(outraLinha)) << texto.toStdString();
    }
};

// The sales statement: first narrowed to one customer, then for the whole period, and only the
// second result is exported.
TEST_F(Exportacao, Statement) {
    VendasRelController c(std::make_shared<VendaService>(VendaService::Dependencias(loja_->repositorio(), nullptr)), servicos());
    FiltroVendasRel f;
    f.inicio = Loja::inicio();
    f.fim = Loja::fim();
    f.cliente = ClienteDto{};
    // The customer carries both an id and a name, though only the row count is checked for this
    // first query.
    f.cliente->fields.id = QStringLiteral("cli-maria");
    f.cliente->nome = QStringLiteral("Maria Souza");
    f.situacao = EnumVendaSituacao::qualquer;
    consultarBem(c, f);
    ASSERT_EQ(c.vendas.value().size(), 1u);
    // Then all of the period, the cancelled one among them.
    f.cliente.reset();
    // The same controller is queried again, so the export must show the new rows and no trace of
    // the customer filter.
    consultarBem(c, f);
    std::vector<QStringList> csv;
    QStringList paginas;
    const QString texto = exportar(c, QStringLiteral("extrato_vendas"), &csv, &paginas);
    contem(texto, {QStringLiteral("Vendas"), QStringLiteral("Mercado Aurora"),
                   QStringLiteral("Período: 01/11/2025 00:00 até 28/02/2026 23:59"), QStringLiteral("Situação da venda: Qualquer"),
                   QStringLiteral("Tipo de venda: Qualquer"), QStringLiteral("Qtd. de vendas: 6"),
                   QStringLiteral("Maria Souza"), codigo(h_.cancelada) + QStringLiteral(" Canc."), QStringLiteral("162,50")});
    // With colon and space this is the filter line; the column heading "Cliente" is still in the
    // text.
    EXPECT_FALSE(texto.contains(QStringLiteral("Cliente: ")));
    periodoPrimeiro(texto, QStringLiteral("Situação da venda:"));
    EXPECT_FALSE(paginas.isEmpty());
    // The header, the six sales that "Qtd. de vendas" announces, and the totals.
    ASSERT_EQ(csv.size(), 8u);
    EXPECT_EQ(csv.front(), (QStringList{"Venda", "Data", "Cliente", "Total R$"}));
    // A sale without a customer leaves that field empty instead of dropping it, so the columns
    // stay aligned.
    EXPECT_EQ(csv[1], (QStringList{codigo(h_.madrugada), "02/02/2026 01:15", "", "12,50"}));
    // Only the value column is totalled; the others are empty.
    EXPECT_EQ(csv.back(), (QStringList{"", "", "", "162,50"}));
}

TEST_F(Exportacao, SalesByProductWithItsGroup) {
    VendasPorProdutoController c(std::make_shared<VendasPorProdutoService>(loja_->repositorio()), servicos());
    FiltroVendasPorProduto f;
    // No end is set, which is why the period prints as "a partir de".
    f.inicio = Loja::inicio();
    // Group and subgroup are built here with just an id and a description: the first is what the
    // products carry, the second what the report prints.
    f.grupo = std::make_shared<ProdGrupoStore>(BaseStoreFields(QStringLiteral("grupo")));
    f.grupo->setDescricao(QStringLiteral("Mercearia"));
    f.subgrupo = std::make_shared<ProdSubgrupoStore>(BaseStoreFields(QStringLiteral("subgrupo")));
    f.subgrupo->setDescricao(QStringLiteral("Geral"));
    OperadorDto ana;
    // The user is part of the query even though the report does not mention it.
    ana.fields.id = QStringLiteral("op-ana");
    ana.nome = QStringLiteral("Ana");
    f.usuario = ana;
    consultarBem(c, f);
    std::vector<QStringList> csv;
    const QString texto = exportar(c, QStringLiteral("vendas_por_produto"), &csv);
    // From the start on (March's sale counts); the user is not printed.
    contem(texto, {QStringLiteral("Vendas por Produto"), QStringLiteral("Mercado Aurora"),
                   QStringLiteral("Período: a partir de 01/11/2025 00:00"), QStringLiteral("Grupo: Mercearia"),
                   QStringLiteral("Subgrupo: Geral"), QStringLiteral("Café torrado 500g"), QStringLiteral("75,00")});
    EXPECT_FALSE(texto.contains(QStringLiteral("Usuário")));
    periodoPrimeiro(texto, QStringLiteral("Grupo:"));
    // The header, three products and the totals.
    ASSERT_EQ(csv.size(), 5u);
    EXPECT_EQ(csv.front(), (QStringList{"Produto", "UN", "Estoque", "Qtd. vendida", "Total vendas"}));
    EXPECT_EQ(csv[1], (QStringList{"Açúcar cristal 1kg", "UN", "5", "2", "10,00"}));
    // Units and value are summed, 6 and 75,00; the stock column has no total.
    EXPECT_EQ(csv.back(), (QStringList{"", "", "", "6", "75,00"}));
}

TEST_F(Exportacao, MarginWithItsNotes) {
    MargemBrutaSobreVendasController c(loja_->repositorio(), servicos());
    FiltroMargemBruta f;
    // Only the end is set, so the period prints as "até" and reaches back without limit.
    f.fim = Loja::fim();
    f.cliente = ClienteDto{};
    // Id without a name: the filter line must still be printed, with nothing after "Cliente:".
    f.cliente->fields.id = QStringLiteral("cli-maria");
    consultarBem(c, f);
    std::vector<QStringList> csv;
    QStringList paginas;
    const QString texto = exportar(c, QStringLiteral("margem_bruta"), &csv, &paginas);
    // Only an end; a customer without a name prints an empty line.
    contem(texto, {QStringLiteral("Margem Bruta Sobre Vendas"), QStringLiteral("Período: até 28/02/2026 23:59"),
                   QStringLiteral("Cliente:"), QStringLiteral("Arroz branco 5kg"), QStringLiteral("66,00"),
                   QStringLiteral("* Custo: Preço de custo mais o percentual de outros custos do produto."),
                   QStringLiteral("* Faturamento: Preço de venda mais os complementos menos o valor de desconto.")});
    EXPECT_FALSE(paginas.isEmpty());
    ASSERT_EQ(csv.size(), 3u);
    EXPECT_EQ(csv.front(), (QStringList{"Produto", "UN", "Estoque", "Qtd. vendida", "Faturamento*", "Custo*", "Margem bruta"}));
    // The margin is revenue less cost, 75,00 - 66,00 = 9,00; the cost is 22,00 for each of the 3
    // sold.
    EXPECT_EQ(csv[1], (QStringList{"Arroz branco 5kg", "UN", "4,5", "3", "75,00", "66,00", "9,00"}));
    // With a single product the totals repeat its figures, apart from the stock, which is not
    // totalled.
    EXPECT_EQ(csv.back(), (QStringList{"", "", "", "3", "75,00", "66,00", "9,00"}));
}

TEST_F(Exportacao, StockWithProductsWithoutStock) {
    EstoqueRelController c(std::make_shared<EstoqueRelService>(std::make_shared<EstoqueRelRepositoryLocal>()), servicos());
    // This switch sits on the controller, not in the filter, and is set before the query runs.
    c.setExibirProdutosSemEstoque(true);
    consultarBem(c, FiltroEstoqueRel{});
    std::vector<QStringList> csv;
    QStringList paginas;
    const QString texto = exportar(c, QStringLiteral("estoque_produtos"), &csv, &paginas);
    contem(texto, {QStringLiteral("Estoque de Produtos"), QStringLiteral("Mercado Aurora"),
                   QStringLiteral("Exibir produtos sem estoque"), QStringLiteral("Refrigerante cola 2L"), QStringLiteral("220,00")});
    // Stock is a picture of now, so this report has no period to print.
    EXPECT_FALSE(texto.contains(QStringLiteral("Período")));
    EXPECT_FALSE(paginas.isEmpty());
    // The header, six products and the totals.
    ASSERT_EQ(csv.size(), 8u);
    EXPECT_EQ(csv.front(), (QStringList{"Produto", "UN", "Estoque", "P. custo", "Custo total", "P.venda", "Venda total"}));
    // Stock -3: nothing to the values, -3 to the quantity.
    EXPECT_EQ(csv[5], (QStringList{"Refrigerante cola 2L", "UN", "-3", "10,00", "0,00", "12,50", "0,00"}));
    // The negative stock lowers the sum: the other products hold 17,5, and 17,5 - 3 = 14,5.
    EXPECT_EQ(csv.back()[2], QStringLiteral("14,5"));
    // The soda adds 0,00 here; at 10,00 each its -3 would otherwise have pulled the total down to
    // 190,00.
    EXPECT_EQ(csv.back()[4], QStringLiteral("220,00"));
}

// A name typed with line breaks stays one field of one record.
TEST_F(Exportacao, ANameWithLineBreaksStaysOneField) {
    // Holds a bare LF, a CR LF and double quotes, each of which forces the CSV field to be quoted,
    // and the quotes inside it to be doubled.
    const QString nome = QStringLiteral("Refrigerante cola\n2L \"retornável\"\r\nlote 7");
    SQFLiteHelper::getDb()->execute(QStringLiteral("UPDATE produto SET descricao = ? WHERE id_produto = 'refri'"), {nome});
    EstoqueRelController c(std::make_shared<EstoqueRelService>(std::make_shared<EstoqueRelRepositoryLocal>()), servicos());
    c.setExibirProdutosSemEstoque(true);
    consultarBem(c, FiltroEstoqueRel{});
    std::vector<QStringList> csv;
    // The check for bare line breaks inside exportar runs on this file as well: it has to skip the
    // LF of the name, which lies between quotes.
    exportar(c, QStringLiteral("estoque_nome_em_linhas"), &csv);
    // As many records as with the plain name: a break taken for a record end would raise the
    // number.
    ASSERT_EQ(csv.size(), 8u);
    // Searched by the full name, so a match also proves that its breaks and quotes came back
    // unchanged. The empty check comes first because l[0] needs a field.
    const auto linha = std::find_if(csv.begin(), csv.end(), [&](const QStringList &l) { return !l.isEmpty() && l[0] == nome; });
    // Fatal, because the iterator is dereferenced next.
    ASSERT_NE(linha, csv.end());
    EXPECT_EQ(*linha, (QStringList{nome, "UN", "-3", "10,00", "0,00", "12,50", "0,00"}));
}

TEST_F(Exportacao, MinimumStockHasNoTotals) {
    EstoqueMinimoController c(std::make_shared<EstoqueMinimoService>(std::make_shared<ProdutoRepositoryLocal>()), servicos());
    bool fim = false;
    // This report has no filter: it loads on its own and calls back when done. The callback only
    // notes the end and ignores the error, so a failed load shows up in the contents checked
    // below.
    c.carregarProdutosEstoqueMinimo([&](std::exception_ptr) { fim = true; });
    ASSERT_TRUE(esperar([&] { return fim; }));
    std::vector<QStringList> csv;
    const QString texto = exportar(c, QStringLiteral("estoque_minimo"), &csv);
    contem(texto, {QStringLiteral("Estoque Mínimo"), QStringLiteral("Mercado Aurora"), QStringLiteral("Arroz branco 5kg"),
                   QStringLiteral("banana prata")});
    // Quantities of different products are not summed here, so neither the PDF nor the CSV ends in
    // a totals row.
    EXPECT_FALSE(texto.contains(QStringLiteral("TOTAIS")));
    // The header and three products, the last row being a product too.
    ASSERT_EQ(csv.size(), 4u);
    EXPECT_EQ(csv.front(), (QStringList{"Produto", "Estoque mínimo", "Estoque atual"}));
}

// Without a company record there is no export; the flag still drops.
TEST_F(Exportacao, NoCompanyRecordNoExport) {
    loja_->db().execute(QStringLiteral("DELETE FROM dados_empresa"));
    VendasRelController vendas(std::make_shared<VendaService>(VendaService::Dependencias(loja_->repositorio(), nullptr)),
                               servicos());
    EstoqueMinimoController minimo(std::make_shared<EstoqueMinimoService>(std::make_shared<ProdutoRepositoryLocal>()), servicos());
    // Holds the common base class, so two different controllers go through the same loop.
    struct Caso {
        RelatorioController *c;
        const char *erro;
    };
    // The two reports word the same failure differently, so each is paired with its own message.
    // Neither has been queried: the missing company alone must stop them.
    for (const Caso &caso : {Caso{&vendas, "Não foi possível carregar os dados da empresa."},
                             Caso{&minimo, "Dados da empresa não encontrados."}}) {
        SCOPED_TRACE(caso.erro);
        try {
            caso.c->exportarParaPdf();
            ADD_FAILURE() << "exported";
        } catch (const AppException &e) {
            // The literal has accents in UTF-8, hence the explicit conversion.
            EXPECT_EQ(e.message(), QString::fromUtf8(caso.erro));
        }
        EXPECT_FALSE(caso.c->gerandoRelatorio.value());
    }
    // The exception came before the hand-over, so no half-made report reached the exporter.
    EXPECT_TRUE(exportador_->pdfs.empty());
}

}  // namespace
