/*
 * Builds sales, products, tax rates and a complete company in the test database, then has the
 * sale's note service turn a sale into a signed batch whose XML can be inspected. SetUp fills the
 * company and the settings before wiring the service, and the fakes for context and authorizations
 * are shared pointers, so a test can change them after the service exists. A typical test inserts
 * products, composes a sale from item(), forma() and venda(), saves it if needed and passes it to
 * lote(). The XML helpers then read tags back and check schema, signature and totals. Settings
 * live both in the database and in the context, and mudarConfig() keeps the two in step.
 */
#pragma once

// Sales of a real database turned into notes by the sale's note service, over
// the note lifecycle service and the local tax authority of the fiscal tests.
#include "app/modules/administrativo/fiscal/repositories/configuracao_fiscal_repository_local.h"
#include "app/modules/administrativo/ncm_config/repositories/ncm_config_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/venda_nota_fiscal_service.h"
#include "app/modules/produto/repositories/produto_repository_local.h"
#include "tests/fiscal/nota_fiscal_fixture.h"

#include <QRegularExpression>

// Stands in for the running application's state. Its fields are public so that a test can remove
// the certificate, the settings or the merchant id one at a time and see how the note service
// reacts.
class ContextoFake : public IVendaNotaFiscalContexto {
public:
    // As the program's own state, the settings follow the file when `doBanco` is set.
    std::optional<NfeConfigDto> nfeConfigDto() const override { return doBanco ? doBanco() : config; }
    // With `comCertificado` false the service sees a shop that has no certificate; otherwise it
    // gets the test certificate of the web service helpers.
    std::optional<ostrel::Certificate> certificadoDigital() const override {
        if (!comCertificado) return std::nullopt;
        return ws::certificate();
    }
    QString versaoApp() const override { return QStringLiteral("16.4.0"); }
    QString idDispositivo() const override { return QStringLiteral("dispositivo-teste"); }
    std::optional<QString> merchantIdIFood() const override { return merchantId; }

    std::optional<NfeConfigDto> config;
    // When set, it wins over `config` on each read, so a later assignment to `config` has no
    // visible effect until this is cleared.
    std::function<std::optional<NfeConfigDto>()> doBanco;
    bool comCertificado = true;
    std::optional<QString> merchantId;
};

// Authorizations to download come only from `lista`, which the test fills. Both save methods echo
// their argument and leave `lista` alone, so a saved record does not show up in getAll().
class AutorizacoesFake : public IAutorizacaoObterXmlService {
public:
    std::vector<AutorizacaoObterXmlDto> getAll() const override { return lista; }
    AutorizacaoObterXmlDto saveOrUpdateCloud(AutorizacaoObterXmlDto r) override { return r; }
    AutorizacaoObterXmlDto saveOrUpdateInTransaction(AutorizacaoObterXmlDto r, Transaction &) override { return r; }
    std::vector<AutorizacaoObterXmlDto> lista;
};

// A product row as the note reads it.
struct ProdutoNota {
    QString id{};
    QString descricao{};
    // An empty optional is written as SQL NULL, which is different from an empty string; use
    // std::nullopt for a product without the code.
    std::optional<QString> ncm = QStringLiteral("22021000");
    std::optional<QString> cest{};
    QString csosn = QStringLiteral("102");
    QString cst = QStringLiteral("07");
    double pRedBcEfet = 0;
    double pAliqEfet = 0;
    bool financeiro = false;
    bool producaoPropria = false;
    // Left empty, no row is added to prod_cod_barras, so the product has no barcode at all.
    QString codigoBarras{};
    int origem = 0;
};

class VendaNotaFiscalFixture : public NotaFiscalFixture {
public:
    // The base fixture goes first because the database, `configRepo`, `empresa` and `service` used
    // below come from it. The fakes and repositories must exist before criarServico(), which
    // copies their pointers.
    void SetUp() override {
        NotaFiscalFixture::SetUp();
        samples::setRespTecSettings();
        // The product rows inserted below point to unit 'u', subgroup 's' and group 'g', which
        // this fixture never creates. With foreign keys enforced, those inserts would be refused.
        db_->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        empresaCompleta(QStringLiteral("PR"));
        contexto = std::make_shared<ContextoFake>();
        // This is a copy of the stored row, so later writes to the database do not reach it by
        // themselves; see mudarConfig().
        contexto->config = configRepo->getFirst();
        autorizacoes = std::make_shared<AutorizacoesFake>();
        produtos = std::make_shared<ProdutoRepositoryLocal>();
        vendas = VendaRepositoryLocal::criar();
        criarServico();
        db_->execute(QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, id_dispositivo) "
                                    "VALUES ('caixa', '2026-01-01T08:00:00.000', '2026-01-01T08:00:00.000', 'dispositivo-teste')"));
    }

    // Wires a fresh service from the current members. The pointers are copied, so changing the
    // object behind `contexto` is seen at once, but replacing a member pointer with another object
    // needs a new call to this method.
    void criarServico() {
        VendaNotaFiscalDependencias d;
        d.notaFiscal = service;
        d.nfeConfig = configRepo;
        d.empresa = empresa;
        d.produtos = produtos;
        d.configuracaoFiscal = std::make_shared<ConfiguracaoFiscalRepositoryLocal>();
        d.webServices = std::make_shared<NFeWebServiceConfigurationService>(std::make_shared<NFeWebServiceConfigurationRepositoryLocal>(),
                                                                            empresa);
        d.ncm = std::make_shared<NcmConfigRepositoryLocal>();
        d.autorizacoesXml = autorizacoes;
        d.contexto = contexto;
        d.ambiente = ambiente;
        // The random part of the note is pinned, which keeps what is derived from it repeatable
        // between runs.
        d.sorteioCnf = [] { return 4321; };
        // Kept so that a test can alter one dependency and build its own service from the rest.
        deps = d;
        notaVenda = std::make_shared<VendaNotaFiscalService>(d, vendas);
    }

    // The settings held by the application and stored, changed by `f`.
    template <class F>
    void mudarConfig(F &&f) {
        // Rereads the stored row on each call, so successive changes add up instead of starting
        // from the defaults. A settings row must already exist, since the optional is dereferenced
        // unchecked.
        NfeConfigDto c = *configRepo->getFirst();
        f(c);
        configRepo->update(c);
        // The context holds its own copy; without this line the service would see the old settings
        // through the context and the new ones through the repository.
        contexto->config = c;
    }

    // Calls set() first and then fills in the rest, which relies on set() leaving a company with a
    // city in place. Only the state and the IBGE code follow the arguments: the city name, street
    // and postal code stay those of Curitiba even for another state.
    void empresaCompleta(const QString &uf, int ibge = 4106902) {
        empresa->set(uf, ibge);
        DadosEmpresaDto &e = *empresa->empresa;
        e.razaoSocial = QStringLiteral("Mercado Teste Ltda");
        e.inscricaoEstadual = QStringLiteral("9012345678");
        e.fone = QStringLiteral("(41) 3222-1111");
        e.endereco.logradouro = QStringLiteral("Rua XV de Novembro");
        e.endereco.numero = QStringLiteral("1000");
        e.endereco.bairro = QStringLiteral("Centro");
        e.endereco.cep = QStringLiteral("80020-310");
        e.endereco.cidade->descricao = QStringLiteral("Curitiba");
    }

    void produto(const ProdutoNota &p) {
        // The product code is the row count plus one: with three products already stored, the next
        // gets 4. This stays unique as long as rows are not removed between calls.
        const int codigo = scalar(QStringLiteral("SELECT COUNT(*) FROM produto")).toInt() + 1;
        db_->execute(QStringLiteral("INSERT INTO produto (id_produto, descricao, id_prod_unidade, id_prod_subgrupo, id_prod_grupo, "
                                    "origem_mercadoria, codigo_produto, qtd_estoque, ncm, cest, cst_icms, cst_pis_cofins, "
                                    "p_red_bc_efet_icms, p_aliq_efet_icms, produto_financeiro, producao_propria) "
                                    "VALUES (?, ?, 'u', 's', 'g', ?, ?, 100, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {p.id, p.descricao.isEmpty() ? QStringLiteral("Produto ") + p.id : p.descricao, p.origem, codigo,
                      p.ncm ? QVariant(*p.ncm) : QVariant(), p.cest ? QVariant(*p.cest) : QVariant(), p.csosn, p.cst, p.pRedBcEfet,
                      p.pAliqEfet, p.financeiro ? 1 : 0, p.producaoPropria ? 1 : 0});
        if (!p.codigoBarras.isEmpty())
            db_->execute(QStringLiteral("INSERT INTO prod_cod_barras (id_prod_cod_barras, codigo_barra, id_produto) VALUES (?, ?, ?)"),
                         {generateUuidV1(), p.codigoBarras, p.id});
    }

    // The federal rate for imported goods is set one point above the national one, so a test can
    // tell which was applied: 13.45 national gives 14.45 imported. The rates are valid for the
    // state PR only, so a company elsewhere will not match on state.
    void ncm(const QString &codigo, double federal, double estadual, double municipal) {
        db_->execute(QStringLiteral("INSERT INTO ncm_config (id_ncm_config, sigla_estado, codigo_ncm, excecao, "
                                    "valor_tributos_nacional_federal, valor_tributos_importados_federal, valor_tributos_estadual, "
                                    "valor_tributos_municipal) VALUES (?, 'PR', ?, '', ?, ?, ?, ?)"),
                     {generateUuidV1(), codigo, federal, federal + 1, estadual, municipal});
    }

    static VendaItemDto item(const QString &produto, double qtd, double unitario) {
        VendaItemDto i;
        i.idProduto = produto;
        i.descricao = QStringLiteral("Produto ") + produto;
        i.unidade = QStringLiteral("UN");
        i.valorUnitario = unitario;
        i.qtd = qtd;
        // Gross, net and operation totals start out equal: 2 units at 5.50 give 11.00 in all
        // three. The product is not rounded here, and a test that adds a discount or a fee must
        // adjust the totals itself.
        i.valorTotalBruto = i.valorTotalLiquido = i.valorTotalOperacao = unitario * qtd;
        i.descontoReaisOperacao = 0;
        i.taxaEntregaReaisOperacao = 0;
        i.taxaServicoReaisOperacao = 0;
        i.valorTotalComplementos = 0;
        i.precoCustoUnitario = 1;
        i.outrosCustosUnitario = 0;
        i.margem = 0;
        i.informadoDescontoPercentualOuReais = false;
        return i;
    }
    static VendaFormaPagamentoDto forma(EnumFormaPagamento f, double valor, double valorVenda) {
        VendaFormaPagamentoDto p;
        p.idDispositivo = QStringLiteral("dispositivo-teste");
        p.formaPagamento = f;
        p.valor = valor;
        p.valorVenda = valorVenda;
        return p;
    }
    // A finished counter sale whose totals follow its lines.
    static VendaDto venda(std::vector<VendaItemDto> itens, std::vector<VendaFormaPagamentoDto> formas = {}) {
        VendaDto v(BaseDtoFields{}, std::move(itens), 1);
        v.tipoVenda = EnumTipoVenda::negociacao;
        v.idDispositivo = QStringLiteral("dispositivo-teste");
        v.dataHoraFinalizada = QDateTime::currentDateTime();
        double total = 0;
        // Cancelled lines stay in the sale but do not count towards its total, so lines of 10 and
        // 5 with the second cancelled total 10. The loop reads `v.itens` because `itens` has
        // already been moved from.
        for (const auto &i : v.itens)
            if (!i.cancelado) total += i.valorTotalOperacao;
        v.valorTotalBrutoItens = v.valorTotalLiquidoItens = v.valorTotalLiquido = v.valorTotal = total;
        v.valorTotalComplementosItens = 0;
        v.valorTotalDescontoReaisItens = 0;
        v.valorTotalTaxasServico = 0;
        double pago = 0;
        // Adds `valor`, not `valorVenda`, so what the customer handed over counts as paid. This
        // must run before `formas` is moved into the sale below.
        for (const auto &f : formas) pago += f.valor;
        v.valorPago = pago;
        // Change is never negative: 50 paid on 42.30 gives 7.70, and an underpaid sale or one
        // without forms gives 0. Rounding removes the binary residue of the subtraction.
        v.valorTroco = pago > total ? toRound(pago - total, 2) : 0;
        v.pagamento.formasPagamento = std::move(formas);
        return v;
    }
    VendaDto salvar(VendaDto v) {
        vendas->save(v);
        return v;
    }

    // The batch of a sale's note, built and signed.
    // A customer complete for an NF-e, in the shop's city.
    VendaClienteDto clienteCompleto() const {
        VendaClienteDto c;
        c.nomeCliente = QStringLiteral("Maria da Silva");
        c.cpfCliente = QStringLiteral("111.444.777-35");
        EnderecoDto e;
        e.logradouro = QStringLiteral("Rua A");
        e.numero = QStringLiteral("1");
        e.bairro = QStringLiteral("Centro");
        e.cep = QStringLiteral("80000-000");
        // The city is cloned rather than shared, so a test that moves the customer to another city
        // does not move the company too.
        e.cidade = std::make_shared<CidadeDto>(*empresa->empresa->endereco.cidade);
        c.endereco = e;
        return c;
    }

    // Requires that building the note left the sent XML filled in, as it is dereferenced without a
    // check. The defaults give an online NFC-e.
    QByteArray lote(const VendaDto &v, EnumModelo modelo = EnumModelo::NFCe, bool offline = false) {
        return *notaVenda->montarNotaFiscal(v, modelo, offline).autorizacao.xmlEnviado;
    }

    // Every element text with the tag, in document order.
    static QStringList tags(const QByteArray &xml, const QString &tag) {
        QStringList r;
        // Matches only elements without attributes and without child elements, such as
        // <vProd>10.00</vProd>. XML entities in the captured text stay escaped.
        const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(tag));
        for (auto it = re.globalMatch(QString::fromUtf8(xml)); it.hasNext();) r << it.next().captured(1);
        return r;
    }
    static QString tag(const QByteArray &xml, const QString &t) {
        const QStringList l = tags(xml, t);
        return l.isEmpty() ? QString() : l.first();
    }
    // vNF against the lines: vProd - vDesc + vFrete + vOutro of the det groups.
    static double somaLinhas(const QByteArray &xml) {
        const QString s = QString::fromUtf8(xml);
        double soma = 0;
        // The lazy match keeps each product group apart; a greedy one would run from the first
        // <prod> to the last </prod>. The dot does not match line breaks, so a group has to be on
        // one line to be counted.
        const QRegularExpression det(QStringLiteral("<prod>(.*?)</prod>"));
        for (auto it = det.globalMatch(s); it.hasNext();) {
            const QByteArray p = it.next().captured(1).toUtf8();
            // For vProd 10.00, vDesc 1.00 and vOutro 0.50 with no vFrete, the line adds 10 - 1 + 0
            // + 0.50 = 9.50.
            soma += tag(p, QStringLiteral("vProd")).toDouble() - tag(p, QStringLiteral("vDesc")).toDouble() +
                    tag(p, QStringLiteral("vFrete")).toDouble() + tag(p, QStringLiteral("vOutro")).toDouble();
        }
        return toRound(soma, 2);
    }
    // Schema, signature and total of a batch; empty when all hold.
    static QString conferir(const QByteArray &xml) {
        QString r = ws::schemaErrors(xml, QStringLiteral("enviNFe_v4.00.xsd"));
        r += ws::signatureErrors(xml, QStringLiteral("infNFe"));
        // Tags such as vProd occur in the lines as well as in the totals, so the total group is
        // cut out before it is read.
        const QByteArray total = QRegularExpression(QStringLiteral("<ICMSTot>.*</ICMSTot>")).match(QString::fromUtf8(xml)).captured(0).toUtf8();
        const double vNF = tag(total, QStringLiteral("vNF")).toDouble();
        // The tolerance lets floating-point noise through but still catches a difference of one
        // cent, since 0.01 is above 0.001.
        if (std::abs(vNF - somaLinhas(xml)) > 0.001)
            r += QStringLiteral("vNF %1 != linhas %2").arg(vNF).arg(somaLinhas(xml));
        return r;
    }

protected:
    std::shared_ptr<ContextoFake> contexto;
    std::shared_ptr<AutorizacoesFake> autorizacoes;
    std::shared_ptr<ProdutoRepositoryLocal> produtos;
    std::shared_ptr<VendaRepositoryLocal> vendas;
    std::shared_ptr<VendaNotaFiscalService> notaVenda;
    VendaNotaFiscalDependencias deps;
};
