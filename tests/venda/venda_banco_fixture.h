/*
 * Each test gets its own folder and database, and the builders return sales in memory that a test
 * then stores through repo_. SetUp points the global device and cloud queries at the fixture's
 * fields, opens the database and seeds it; TearDown undoes this in reverse dependency order. Rows,
 * sales and payments share one device id, so a built sale matches the till opened for it. The
 * builders stack: item feeds balcao, which mesa and noCrediario then alter.
 */
#pragma once

// A fresh database file per test with products, an open till of this device
// and builders of sales ready to store.
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/shared/database/sqflite_helper.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>

// GoogleTest finds this through the argument's namespace, so it stays global like QString; failed
// comparisons then show quoted text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

class VendaBanco : public ::testing::Test {
public:
    static QString dispositivo() { return QStringLiteral("00000000-0000-0000-0000-000000000000"); }

    void SetUp() override {
        dir_ = std::make_unique<ScopedBaseDir>();
        // Both lambdas read the fields at call time, so a test can change cloud_ or deviceId_
        // midway and the next query sees it.
        BaseDtoFields::setCloudSyncActiveQuery([this] { return cloud_; });
        BaseDtoFields::setDeviceIdQuery([this] { return std::optional<QString>(deviceId_); });
        db_ = SQFLiteHelper::getDb();
        // Product, operator and printing-point rows belong to other registers:
        // their keys are not what is under test.
        db_->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        produto(QStringLiteral("p1"), 10);
        produto(QStringLiteral("p2"), 10);
        abrirCaixa(QStringLiteral("2026-01-01T08:00:00.000"));
    }
    void TearDown() override {
        // This handle is released before the shared database is closed, and the folder goes last,
        // once nothing here holds the database open.
        db_.reset();
        SQFLiteHelper::closeDb();
        // The queries are global and captured this fixture, so leaving them set would let later
        // calls reach a destroyed object.
        BaseDtoFields::setCloudSyncActiveQuery({});
        BaseDtoFields::setDeviceIdQuery({});
        dir_.reset();
    }

    // The product code is the current row count plus one: with an empty table p1 gets 1 and p2
    // gets 2. Deleting products in between can make a code repeat.
    void produto(const QString &id, double estoque) {
        db_->execute(QStringLiteral("INSERT INTO produto (id_produto, descricao, id_prod_unidade, id_prod_subgrupo, "
                                    "id_prod_grupo, origem_mercadoria, codigo_produto, qtd_estoque) "
                                    "VALUES (?, ?, 'u', 's', 'g', 0, ?, ?)"),
                     {id, QStringLiteral("Produto ") + id, db_->query(QStringLiteral("SELECT COUNT(*) AS n FROM produto"))
                                                                   .first()
                                                                   .value(QStringLiteral("n"))
                                                                   .toInt() + 1,
                      estoque});
    }
    // The product must exist, since the first row is read without a check.
    double estoque(const QString &id) {
        return db_->query(QStringLiteral("SELECT qtd_estoque FROM produto WHERE id_produto = ?"), {id})
            .first()
            .value(QStringLiteral("qtd_estoque"))
            .toDouble();
    }
    // Closes the device's open till at the moment the new one opens, so this helper leaves one
    // open till per device. Opening at 10:00 after SetUp's 08:00 till stamps that one closed at
    // 10:00; tills of other devices stay as they are.
    void abrirCaixa(const QString &abertura, const QString &device = dispositivo()) {
        db_->execute(QStringLiteral("UPDATE fechamento_caixa SET data_fechamento = ? WHERE id_dispositivo = ? AND "
                                    "data_fechamento IS NULL"),
                     {abertura, device});
        db_->execute(QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, "
                                    "id_dispositivo) VALUES (?, ?, ?, ?)"),
                     {generateUuidV1(), abertura, abertura, device});
    }
    // Unlike abrirCaixa, this closes the open tills of every device and opens none, leaving no
    // till to sell on.
    void fecharCaixas() {
        db_->execute(QStringLiteral("UPDATE fechamento_caixa SET data_fechamento = '2026-01-01T09:00:00.000' WHERE "
                                    "data_fechamento IS NULL"));
    }
    // Select a single column. No row gives an invalid QVariant, whereas a stored NULL comes from a
    // row that exists.
    QVariant scalar(const QString &sql, const QVariantList &args = {}) {
        const auto rows = db_->query(sql, args);
        if (rows.isEmpty()) return {};
        return rows.first().first();
    }
    // Returns an empty string when f completes. Exceptions other than AppException pass through
    // and fail the test.
    template <class F>
    static QString falha(F &&f) {
        try {
            f();
        } catch (const AppException &e) {
            return e.message();
        }
        return {};
    }

    static VendaItemDto item(const QString &produto, double qtd, double unitario = 5) {
        VendaItemDto i;
        i.idProduto = produto;
        i.descricao = QStringLiteral("Produto ") + produto;
        i.unidade = QStringLiteral("UN");
        i.valorUnitario = unitario;
        i.qtd = qtd;
        // With no discount, fee or extras the three totals agree: 3 units at 5 give 15 in each. A
        // test that changes one must adjust the others itself.
        i.valorTotalBruto = unitario * qtd;
        i.valorTotalLiquido = unitario * qtd;
        i.valorTotalOperacao = unitario * qtd;
        i.descontoReaisOperacao = 0;
        i.taxaEntregaReaisOperacao = 0;
        i.taxaServicoReaisOperacao = 0;
        i.valorTotalComplementos = 0;
        i.precoCustoUnitario = 2;
        i.outrosCustosUnitario = 0;
        i.margem = 0;
        i.informadoDescontoPercentualOuReais = false;
        return i;
    }
    static VendaFormaPagamentoDto forma(EnumFormaPagamento f, double valor) {
        VendaFormaPagamentoDto p;
        p.idDispositivo = dispositivo();
        p.formaPagamento = f;
        p.valor = valor;
        p.valorVenda = valor;
        return p;
    }
    // Passing nullopt as the id gives a customer carried by name only, with no link to a stored
    // one.
    static VendaClienteDto clienteVenda(std::optional<QString> id, const QString &nome) {
        VendaClienteDto c;
        c.idCliente = std::move(id);
        c.nomeCliente = nome;
        return c;
    }
    static VendaConsulta consulta(std::optional<QString> id, QString where = {}, QVariantList args = {}) {
        VendaConsulta o;
        o.id = std::move(id);
        o.where = std::move(where);
        o.whereArgs = std::move(args);
        return o;
    }
    // A finalised counter sale of this device, paid in cash.
    static VendaDto balcao(std::vector<VendaItemDto> itens) {
        VendaDto v(BaseDtoFields{}, std::move(itens), 1);
        v.tipoVenda = EnumTipoVenda::negociacao;
        v.idDispositivo = dispositivo();
        v.dataHoraFinalizada = QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9));
        double total = 0;
        // Sums v.itens because the parameter was moved from above. Items of 2 and 1 units at 5
        // give 15, which becomes every sale total and the single cash payment.
        for (const auto &i : v.itens) total += i.valorTotalLiquido;
        v.valorTotalBrutoItens = v.valorTotalLiquidoItens = v.valorTotalLiquido = v.valorTotal = v.valorPago = total;
        v.valorTotalComplementosItens = 0;
        v.valorTotalDescontoReaisItens = 0;
        v.valorTotalTaxasServico = 0;
        v.pagamento.formasPagamento = {forma(EnumFormaPagamento::dinheiro, total)};
        return v;
    }
    // `v` paid in store credit by the stored customer 'c', with the
    // receivable `contas` (the receivables service) generates for it.
    template <class Contas>
    static VendaDto noCrediario(VendaDto v, const Contas &contas) {
        // SetUp stores no customer 'c', so the test has to. The sale must already have a payment,
        // as the first one is rewritten in place; a sale from mesa has none.
        v.cliente = clienteVenda(QStringLiteral("c"), QStringLiteral("Ana"));
        v.pagamento.formasPagamento[0].formaPagamento = EnumFormaPagamento::crediario;
        v.pagamento.formasPagamento[0].base.id = generateUuidV1();
        v.pagamento.formasPagamento[0].vencimento = QDateTime(QDate(2026, 4, 5), QTime(0, 0));
        // The receivable is generated from the sale as it stands, so the payment's id, due date
        // and these codes are set first. The sale code is temporary and cleared afterwards, so the
        // sale reaches the repository without one; the device code stays.
        v.codigoDispositivo = 1;
        v.codigoVenda = 1;
        v.contasPagarReceber = contas.gerarContasReceberVenda(v);
        v.codigoVenda.reset();
        return v;
    }
    // An open table or tab sale.
    static VendaDto mesa(std::vector<VendaItemDto> itens) {
        // Starts from the finalised sale and removes what finalising added. Two units at 5 keep a
        // total of 10 with 0 paid and no payment.
        VendaDto v = balcao(std::move(itens));
        v.tipoVenda = EnumTipoVenda::atendimento;
        v.dataHoraFinalizada.reset();
        v.pagamento.formasPagamento.clear();
        v.valorPago = 0;
        return v;
    }

    bool cloud_ = false;
    QString deviceId_ = dispositivo();
    std::unique_ptr<ScopedBaseDir> dir_;
    std::shared_ptr<Database> db_;
    // Built with the fixture, before SetUp opens the database. It must be declared ahead of repo_,
    // because members initialise in declaration order and the reference binds to this object.
    std::shared_ptr<VendaRepositoryLocal> repoDono_ = VendaRepositoryLocal::criar();
    VendaRepositoryLocal &repo_ = *repoDono_;
};
