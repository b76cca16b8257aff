/*
 * Wires the service that finalises stock entries, and the one for manual entries, to local
 * repositories over the test database. The sync contract is the part a test can swap, by calling
 * usarContrato before it uses service_ or manual_. Helpers build purchase invoices from an XML
 * fixture, store them and make entries that point at them, and razao reads back the adjustments
 * written.
 */
#pragma once

#include "app/modules/estoque/submodules/entrada_manual/services/entrada_manual_service.h"
#include "app/modules/estoque/submodules/estoque_finalizacao/services/estoque_finalizacao_entrada_service.h"
#include "app/modules/estoque/submodules/nota_fiscal_compra/services/nota_fiscal_compra_service.h"
#include "tests/estoque/estoque_fixture.h"

#include <QFile>

// The finalisation and the manual entry's deletion over the real tables.
class FinalizacaoFixture : public EstoqueFixture {
public:
    void SetUp() override {
        EstoqueFixture::SetUp();
        usarContrato(std::make_shared<EntradaSincServiceAusente>());
    }
    // Builds both services anew around the same entry repository, adjustment repository and
    // contract. A copy of service_ or manual_ taken earlier keeps the old contract.
    void usarContrato(std::shared_ptr<IEntradaSincService> sinc) {
        auto entradas = std::make_shared<EntradaRepositoryLocal>();
        auto ajustes = std::make_shared<ProdAjusteEstoqueRepositoryLocal>();
        service_ = std::make_shared<EstoqueFinalizacaoEntradaService>(
            entradas, std::make_shared<ProdutoRepositoryLocal>(), ajustes, std::make_shared<NotaFiscalCompraRepositoryLocal>(),
            std::make_shared<FornecedorRepositoryLocal>(), std::make_shared<CidadeRepositoryLocal>(), sinc);
        manual_ = std::make_shared<EntradaManualService>(entradas, std::make_shared<ProdutoRepositoryLocal>(), ajustes, sinc);
    }

    static GerenciaCustoDto custo(const ProdutoDto &p, double precoCusto, double precoVenda, double margem) {
        return GerenciaCustoDto{p, precoCusto, precoVenda, margem};
    }

    // The ledger in writing order: quantity and entry key.
    std::vector<std::pair<double, QString>> razao() {
        std::vector<std::pair<double, QString>> out;
        // Ordering by rowid lets a test check the sequence of the adjustments, not just their sum.
        for (const auto &r : db_->query(QStringLiteral("SELECT qtd_ajuste, id_entrada FROM prod_ajuste_estoque ORDER BY rowid")))
            out.push_back({r.value(QStringLiteral("qtd_ajuste")).toDouble(), r.value(QStringLiteral("id_entrada")).toString()});
        return out;
    }

    // The supplier's nfeProc of the test fixture under another access key.
    static QByteArray nfeProc(const QString &chave, const std::function<void(QString &)> &mudar = {}) {
        QFile f(QStringLiteral(ZANTREL_SOURCE_DIR "/tests/tessaly/fixtures/nfe_fornecedor.xml"));
        f.open(QIODevice::ReadOnly);
        QString nfe = QString::fromUtf8(f.readAll());
        // Cuts whatever precedes the NFe element, since an XML declaration may not stand inside
        // the wrapper.
        nfe.remove(0, nfe.indexOf(QStringLiteral("<NFe")));
        // The caller's change applies to the NFe alone, before the wrapper is added. chave goes
        // only into the protocol's chNFe, so the NFe's own text stays as it is unless mudar alters
        // it.
        if (mudar) mudar(nfe);
        return (QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") + nfe +
                QStringLiteral("<protNFe versao=\"4.00\"><infProt><chNFe>%1</chNFe><cStat>100</cStat></infProt></protNFe></nfeProc>")
                    .arg(chave))
            .toUtf8();
    }

    // A stored invoice waiting for its entry.
    NotaFiscalCompraDto notaSalva(const QString &chave, const std::function<void(QString &)> &mudar = {}) {
        const QByteArray xml = nfeProc(chave, mudar);
        tessaly::xml::Document doc = tessaly::xml::parse(xml);
        NotaFiscalCompraDto n = NotaFiscalCompraDto::fromNfeProc(tessaly::NFeProc::parse(tessaly::xml::root(doc)), xml);
        NotaFiscalCompraService notas(std::make_shared<NotaFiscalCompraRepositoryLocal>());
        // Runs before the save so that the stored record is the compacted one; the value returned
        // is what saveOrUpdate gives back, not n.
        notas.compactarXML(n);
        return notas.saveOrUpdate(n);
    }

    static EntradaDto entradaDaNota(const NotaFiscalCompraDto &n, std::vector<EntradaItemDto> itens) {
        // entrada() marks the entry as manual, so the type has to be overwritten below; the
        // supplier is left empty.
        EntradaDto e = entrada(std::nullopt, std::move(itens));
        e.tipoEntrada = EnumTipoEntrada::notaFiscalCompra;
        e.notaFiscalCompra = n;
        return e;
    }

    std::shared_ptr<EstoqueFinalizacaoEntradaService> service_;
    std::shared_ptr<EntradaManualService> manual_;
};
