#pragma once

// A shop in a fresh database on the real schema: the company, products with
// barcodes, units and tax situations, finished counter sales with their
// notes (online, offline, cancelled, denied), open tables and tabs and items
// moved between them. Ids, times and the clock are fixed.
#include "app/modules/administrativo/config_mesas_comandas/repositories/mesa_comanda_config_repository_local.h"
#include "app/modules/administrativo/dados_empresa/repositories/dados_empresa_repository_local.h"
#include "app/modules/administrativo/paf/repositories/registros_paf_nfce_repository.h"
#include "app/modules/cliente/repositories/cliente_repository_local.h"
#include "app/modules/conta_pagar_receber/services/conta_pagar_receber_service.h"
#include "app/modules/nota_fiscal/repositories/nota_fiscal_repository_local.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/modules/pdv/submodules/venda/services/venda_transferencia_service.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/repositories/venda_item_transferencia_repository_local.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/repositories/cidade_repository_local.h"
#include "tests/support/loja_linhas.h"
#include "tests/support/temp_dir.h"
#include "tests/venda/venda_banco_fixture.h"

#include <gtest/gtest.h>

#include <memory>

class PAFFixture : public ::testing::Test {
public:
    static QString dispositivo() { return VendaBanco::dispositivo(); }
    static QDateTime em(int dia, int hora, int minuto = 0, int mes = 3) { return QDateTime(QDate(2026, mes, dia), QTime(hora, minuto)); }

    void SetUp() override {
        dir_ = std::make_unique<ScopedBaseDir>();
        BaseDtoFields::setCloudSyncActiveQuery([] { return false; });
        BaseDtoFields::setDeviceIdQuery([] { return std::optional<QString>(dispositivo()); });
        db_ = SQFLiteHelper::getDb();
        ASSERT_TRUE(inserirEmpresaLoja(*db_, QStringLiteral("Açaí & Cia")));
        db_->execute(QStringLiteral("UPDATE dados_empresa SET cpf_cnpj = '12.345.678/0001-90', inscricao_estadual = '255.123.456'"));
        abrirCaixa();
    }
    void TearDown() override {
        db_.reset();
        SQFLiteHelper::closeDb();
        BaseDtoFields::setCloudSyncActiveQuery({});
        BaseDtoFields::setDeviceIdQuery({});
        dir_.reset();
    }

    ContextoRegistrosPAFNFCe contexto() {
        ContextoRegistrosPAFNFCe c;
        c.dadosEmpresa = [this]() -> std::optional<DadosEmpresaDto> {
            if (semEmpresa) return std::nullopt;
            return DadosEmpresaRepositoryLocal(std::make_shared<CidadeRepositoryLocal>()).getFirst();
        };
        c.versaoApp = [] { return QStringLiteral("16.4.0"); };
        c.agora = [this] { return agora; };
        return c;
    }

    // ---- registers --------------------------------------------------------
    // The products: coded 1 to 5. Água has a barcode and Cerveja two, Picanha
    // is sold by the kilo at 17 % ICMS, Pão de Queijo has no tax situation,
    // NCM or barcode of its own and stock below zero, the Copo is deleted.
    void produtos() {
        ASSERT_TRUE(inserirProdutosLoja(*db_, QStringLiteral("Lanchonete"),
                                        {{"agua", "Agua", "7891000100103", 3.5},
                                         {"picanha", "Picanha", "", 89.9},
                                         {"cerveja", "Cerveja Lata 350ml", "7896045504831", 6},
                                         {"pao", "Pao", "", 2.5},
                                         {"copo", "Copo", "", 0.5}}));
        // The beer's name as a supplier's sheet types it: typographic quotes, "nº", a dash.
        for (const auto &[id, descricao] : {std::pair{"agua", "Água Mineral 500ml"}, std::pair{"pao", "Pão de Queijo"},
                                            std::pair{"copo", "Copo descartável"},
                                            std::pair{"cerveja", "Cerveja “Serrana” nº 2 – 350ml"}})
            db_->execute(QStringLiteral("UPDATE produto SET descricao = ? WHERE id_produto = ?"),
                         {QString::fromUtf8(descricao), QString::fromLatin1(id)});
        db_->execute(QStringLiteral("UPDATE produto SET id_prod_unidade = (SELECT id_prod_unidade FROM prod_unidade WHERE "
                                    "descricao = 'KG'), p_aliq_efet_icms = 17, cest = '1700100' WHERE id_produto = 'picanha'"));
        db_->execute(QStringLiteral("UPDATE produto SET cst_icms = NULL, ncm = NULL, qtd_estoque = -2.5 WHERE id_produto = 'pao'"));
        db_->execute(QStringLiteral("UPDATE produto SET data_hora_deletado = '2026-02-01T08:00:00.000' WHERE id_produto = 'copo'"));
        db_->execute(QStringLiteral("INSERT INTO prod_cod_barras (id_prod_cod_barras, data_hora_criado, codigo_barra, id_produto) "
                                    "VALUES ('cb-cerveja-2', '2026-02-01T08:00:00.000', '7890000000017', 'cerveja')"));
    }

    ClienteDto cliente(const QString &id, const QString &nome, std::optional<QString> cpf, std::optional<QString> cnpj) {
        ClienteDto c;
        c.fields.id = id;
        c.fields.dataHoraCriado = em(1, 8);
        c.nome = nome;
        c.cpf = std::move(cpf);
        c.cnpj = std::move(cnpj);
        ClienteRepositoryLocal().save(c);
        return c;
    }

    // ---- sales ------------------------------------------------------------
    VendaItemDto item(const QString &produto, double qtd, double unitario, const QString &unidade = QStringLiteral("UN"),
                      int casas = 0) {
        const auto rows = db_->query(QStringLiteral("SELECT descricao FROM produto WHERE id_produto = ?"), {produto});
        VendaItemDto i = VendaBanco::item(produto, qtd, unitario);
        i.base.id = QStringLiteral("item-%1").arg(++itens_);
        i.base.dataHoraCriado = em(1, 8).addSecs(itens_);
        i.descricao = rows.isEmpty() ? produto : rows.first().value(QStringLiteral("descricao")).toString();
        i.unidade = unidade;
        i.casasDecimaisUnidade = casas;
        i.valorTotalBruto = i.valorTotalLiquido = i.valorTotalOperacao = ext::toRound(unitario * qtd, 2);
        return i;
    }
    // A counter sale finished at `quando`; paid by `formas` (their share of the total each).
    VendaDto balcao(const QString &id, const QDateTime &quando, std::vector<VendaItemDto> itens,
                    std::vector<EnumFormaPagamento> formas = {EnumFormaPagamento::dinheiro}) {
        VendaDto v(BaseDtoFields{}, std::move(itens), 1);
        v.base.id = id;
        v.tipoVenda = EnumTipoVenda::negociacao;
        v.idDispositivo = dispositivo();
        v.dataHoraFinalizada = quando;
        double total = 0;
        for (const auto &i : v.itens)
            if (!i.cancelado) total += i.valorTotalLiquido;
        v.valorTotalBrutoItens = v.valorTotalLiquidoItens = v.valorTotalLiquido = v.valorTotal = v.valorPago = ext::toRound(total, 2);
        v.valorTotalComplementosItens = 0;
        v.valorTotalDescontoReaisItens = 0;
        v.valorTotalTaxasServico = 0;
        double restante = v.valorTotal;
        for (size_t f = 0; f < formas.size(); ++f) {
            const double parte = f + 1 == formas.size() ? restante : ext::toRound(v.valorTotal / double(formas.size()), 2);
            restante = ext::toRound(restante - parte, 2);
            v.pagamento.formasPagamento.push_back(VendaBanco::forma(formas[f], parte));
        }
        return v;
    }
    // The sale paid with these amounts instead; what passes its total is the change.
    static VendaDto pago(VendaDto v, std::vector<std::pair<EnumFormaPagamento, double>> pagamentos) {
        v.pagamento.formasPagamento.clear();
        double pago = 0;
        for (const auto &[forma, valor] : pagamentos) {
            v.pagamento.formasPagamento.push_back(VendaBanco::forma(forma, valor));
            pago += valor;
        }
        v.valorPago = ext::toRound(pago, 2);
        v.valorTroco = ext::toRound(pago - v.valorTotal, 2);
        return v;
    }
    // The note of a sale, stored before the sale that points at it.
    NotaFiscalDto nota(const QString &id, EnumModelo modelo, int numero, const QDateTime &emissao, double total, bool offline,
                       EnumSituacaoNotaFiscal situacao = EnumSituacaoNotaFiscal::autorizada) {
        NotaFiscalDto n;
        n.fields.id = id;
        n.fields.dataHoraCriado = emissao;
        n.modelo = modelo;
        n.serie = 1;
        n.numero = numero;
        n.dataHoraEmissao = emissao;
        n.chaveAcesso = QStringLiteral("4226031234567800019065001%1").arg(numero, 19, 10, QLatin1Char('0'));
        n.cnf = QStringLiteral("12345678");
        n.valorTotal = total;
        n.offline = offline;
        n.situacao = situacao;
        n.dispositivo = dispositivo();
        NotaFiscalRepositoryLocal().save(n);
        return n;
    }
    VendaDto salvar(VendaDto v) { return vendas_->saveOrUpdate(std::move(v)); }
    VendaDto comNota(VendaDto v, const NotaFiscalDto &n) {
        v.idNotaFiscal = n.fields.id;
        return salvar(std::move(v));
    }

    // An open table (idMesa) or tab service opened at `abertura`.
    VendaDto atendimento(const QString &id, bool mesa, int numero, const QDateTime &abertura, std::vector<VendaItemDto> itens) {
        VendaDto v = balcao(id, abertura, std::move(itens), {});
        v.tipoVenda = EnumTipoVenda::atendimento;
        v.dataHoraFinalizada.reset();
        v.valorPago = 0;
        VendaAtendimentoDto a;
        a.base = BaseDtoFields{};
        a.base->id = QStringLiteral("at-") + id;
        a.base->dataHoraCriado = abertura;
        a.identificador = QString::number(numero);
        if (mesa) {
            MesaConfigDto m;
            m.fields.id = a.idMesa = QStringLiteral("mesa-%1").arg(numero);
            m.numero = numero;
            MesaConfigRepositoryLocal().save(m);
        } else {
            ComandaConfigDto c;
            c.fields.id = a.idComanda = QStringLiteral("comanda-%1").arg(numero);
            c.numero = numero;
            ComandaConfigRepositoryLocal().save(c);
        }
        v.atendimento = a;
        return salvar(std::move(v));
    }
    // Moves `qtd` of the sale's line `linha` into the open sale `destino`.
    void transferir(const VendaDto &origem, size_t linha, double qtd, const VendaDto &destino) {
        const DestinoTransferencia alvo{destino.base.id, destino.atendimento->idMesa.value_or(QString()),
                                        destino.atendimento->identificador.toInt(), false};
        transferencias_.transferirItens({{*origem.base.id, *origem.itens[linha].base.id, origem.atendimento->base->dataHoraCriado, qtd}},
                                        alvo);
    }

    // The whole shop of the golden files.
    void loja() {
        produtos();
        cliente(QStringLiteral("cli-ana"), QStringLiteral("Ana"), QStringLiteral("111.444.777-35"), std::nullopt);
        cliente(QStringLiteral("cli-mercado"), QStringLiteral("Mercado Bom"), std::nullopt, QStringLiteral("11.222.333/0001-81"));
        // 7,00 paid 3,00 by card and 5,00 in cash, 1,00 back in change, with an online NFC-e.
        comNota(pago(balcao(QStringLiteral("v1"), em(5, 9), {item(QStringLiteral("agua"), 2, 3.5)}),
                     {{EnumFormaPagamento::cartaoCredito, 3}, {EnumFormaPagamento::dinheiro, 5}}),
                nota(QStringLiteral("n10"), EnumModelo::NFCe, 10, em(5, 9), 7, false));
        // Two offline NFC-e of two items each; the buyer typed a CPF on the first.
        VendaDto v2 = balcao(QStringLiteral("v2"), em(5, 10),
                             {item(QStringLiteral("picanha"), 1.5, 89.9, QStringLiteral("KG"), 3), item(QStringLiteral("cerveja"), 1, 6)});
        v2.cpfCnpjNotaFiscal = QStringLiteral("111.444.777-35");
        comNota(v2, nota(QStringLiteral("n11"), EnumModelo::NFCe, 11, em(5, 10), 140.85, true));
        VendaDto v3 = balcao(QStringLiteral("v3"), em(5, 11), {item(QStringLiteral("cerveja"), 2, 6), item(QStringLiteral("pao"), 4, 2.5)});
        VendaItemDto cancelado = item(QStringLiteral("agua"), 1, 3.5);
        cancelado.cancelado = true;
        v3.itens.push_back(cancelado);
        comNota(v3, nota(QStringLiteral("n12"), EnumModelo::NFCe, 12, em(5, 11), 22, true));
        // Without a note: the customer's CPF and the sale number go into the day's totals.
        VendaDto v4 = balcao(QStringLiteral("v4"), em(5, 12), {item(QStringLiteral("pao"), 2, 2.5)}, {EnumFormaPagamento::pix});
        v4.cliente = VendaClienteDto{};
        v4.cliente->idCliente = QStringLiteral("cli-ana");
        v4.cliente->nomeCliente = QStringLiteral("Ana");
        salvar(v4);
        // An NF-e to a company, one cancelled and one denied note the same month.
        VendaDto v5 = balcao(QStringLiteral("v5"), em(6, 9), {item(QStringLiteral("cerveja"), 10, 6)}, {EnumFormaPagamento::cartaoDebito});
        v5.cliente = VendaClienteDto{};
        v5.cliente->idCliente = QStringLiteral("cli-mercado");
        v5.cliente->nomeCliente = QStringLiteral("Mercado Bom");
        comNota(v5, nota(QStringLiteral("n1"), EnumModelo::NFe, 1, em(6, 9), 60, false));
        VendaDto v6 = balcao(QStringLiteral("v6"), em(6, 10), {item(QStringLiteral("agua"), 1, 3.5)});
        v6.cpfCnpjNotaFiscal = QStringLiteral("11144477735");
        comNota(v6, nota(QStringLiteral("n13"), EnumModelo::NFCe, 13, em(6, 10), 3.5, false, EnumSituacaoNotaFiscal::cancelada));
        VendaDto v7 = balcao(QStringLiteral("v7"), em(6, 11), {item(QStringLiteral("agua"), 1, 3.5)});
        v7.cpfCnpjNotaFiscal = QStringLiteral("11144477735");
        comNota(v7, nota(QStringLiteral("n14"), EnumModelo::NFCe, 14, em(6, 11), 3.5, false, EnumSituacaoNotaFiscal::denegada));
        // April: another month.
        VendaDto v8 = balcao(QStringLiteral("v8"), em(2, 9, 0, 4), {item(QStringLiteral("agua"), 1, 3.5)});
        v8.cpfCnpjNotaFiscal = QStringLiteral("111.444.777-35");
        comNota(v8, nota(QStringLiteral("n15"), EnumModelo::NFCe, 15, em(2, 9, 0, 4), 3.5, false));

        // Open: table 4 with a cancelled line, tab 12, table 5 and tab 5.
        VendaItemDto picanhaCancelada = item(QStringLiteral("picanha"), 0.5, 89.9, QStringLiteral("KG"), 3);
        picanhaCancelada.cancelado = true;
        mesa4 = atendimento(QStringLiteral("m4"), true, 4, em(5, 19, 5), {item(QStringLiteral("cerveja"), 2, 6), picanhaCancelada});
        comanda12 = atendimento(QStringLiteral("c12"), false, 12, em(5, 20, 40),
                                {item(QStringLiteral("picanha"), 1.5, 89.9, QStringLiteral("KG"), 3), item(QStringLiteral("agua"), 3, 3.5)});
        mesa5 = atendimento(QStringLiteral("m5"), true, 5, em(5, 21), {item(QStringLiteral("pao"), 1, 2.5)});
        comanda5 = atendimento(QStringLiteral("c5"), false, 5, em(5, 21, 30), {item(QStringLiteral("cerveja"), 1, 6)});
        // From tab 12 into table 4 (the kilo line, partly, and the water), and into both fives.
        transferir(comanda12, 0, 0.5, mesa4);
        transferir(comanda12, 1, 1, mesa4);
        transferir(comanda12, 1, 1, mesa5);
        transferir(comanda12, 1, 1, comanda5);
        // What the shelf says now, whatever the sales took.
        db_->execute(QStringLiteral("UPDATE produto SET qtd_estoque = -2.5 WHERE id_produto = 'pao'"));
        db_->execute(QStringLiteral("UPDATE produto SET qtd_estoque = 12 WHERE id_produto IN ('agua', 'cerveja')"));
        db_->execute(QStringLiteral("UPDATE produto SET qtd_estoque = 3.25 WHERE id_produto = 'picanha'"));
    }

    void abrirCaixa() {
        db_->execute(QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, "
                                    "id_dispositivo) VALUES ('caixa', '2026-03-01T08:00:00.000', '2026-03-01T08:00:00.000', ?)"),
                     {dispositivo()});
    }

    QDateTime agora = em(6, 18, 30);
    bool semEmpresa = false;
    VendaDto mesa4{BaseDtoFields{}, {}, 1}, comanda12{BaseDtoFields{}, {}, 1}, mesa5{BaseDtoFields{}, {}, 1}, comanda5{BaseDtoFields{}, {}, 1};
    std::unique_ptr<ScopedBaseDir> dir_;
    std::shared_ptr<Database> db_;

private:
    int itens_ = 0;
    std::shared_ptr<VendaRepositoryLocal> repo_ = VendaRepositoryLocal::criar();
    std::shared_ptr<VendaService> vendas_ = std::make_shared<VendaService>(VendaService::Dependencias(
        repo_, std::make_shared<ContaPagarReceberService>(std::make_shared<ContaPagarReceberRepositoryLocal>(),
                                                          [](const QStringList &) { return std::vector<VendaDto>{}; })));
    VendaTransferenciaService transferencias_{
        VendaTransferenciaService::Dependencias(repo_, vendas_, std::make_shared<VendaItemTransferenciaRepositoryLocal>())};
};
