#pragma once

// A shop with a history, stored by the program's own code on a real database
// file: the company and products of tests/support, two users selling on two
// devices through the sale service, a cancelled item, a sale cancelled by the
// user, one deleted for another reason, a table sale not finished and
// products around their minimum stock.
#include "app/modules/administrativo/config_comprovantes/services/config_comprovantes_service.h"
#include "app/modules/administrativo/dados_empresa/services/dados_empresa_service.h"
#include "app/modules/conta_pagar_receber/repositories/conta_pagar_receber_repository_local.h"
#include "app/modules/conta_pagar_receber/services/conta_pagar_receber_service.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/modules/relatorios/components/relatorio_controller.h"
#include "app/shared/database/sqflite_helper.h"
#include "tests/support/loja_linhas.h"
#include "tests/support/temp_dir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace relatorios_teste {

inline const QString kDispositivo1 = QStringLiteral("disp-1");
inline const QString kDispositivo2 = QStringLiteral("disp-2");

struct ItemVenda {
    const char *produto;
    double qtd;
    double unitario;
    double custo = 0;   // unit cost recorded on the item
    double outros = 0;  // other costs, % of the unit cost
    bool cancelado = false;
    bool excluido = false;  // the line deleted from the sale
};

struct DadosVenda {
    QDateTime criado{};
    QString dispositivo = kDispositivo1;
    int codigoDispositivo = 1;
    std::optional<QString> operador{};
    std::optional<QString> cliente{};  // the customer's id (its name is the customer's)
    EnumTipoVenda tipo = EnumTipoVenda::negociacao;
    bool finalizada = true;
};

// Waits for a condition while the event loop runs (the queries answer through it).
inline bool esperar(const std::function<bool()> &condicao, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (!condicao()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(5);
    }
    return true;
}

// Collects the reports handed to the renderer instead of sharing them.
struct ExportadorGravado : IReportExporter {
    std::vector<Report> pdfs, csvs;
    void exportarParaPdf(const Report &r) override { pdfs.push_back(r); }
    void exportarParaCsv(QWidget *, const Report &r) override { csvs.push_back(r); }
};

class Loja {
public:
    Loja() {
        db_ = SQFLiteHelper::getDb();
        db_->execute(QStringLiteral("UPDATE base_centralizada SET id_dispositivo = ?, codigo_dispositivo = 1"), {kDispositivo1});
        EXPECT_TRUE(inserirEmpresaLoja(*db_, QStringLiteral("Mercado Aurora")));
        EXPECT_TRUE(inserirProdutosLoja(*db_, QStringLiteral("Mercearia"),
                                        {{"cafe", "Café torrado 500g", "", 20},
                                         {"refri", "Refrigerante cola 2L", "", 12.5},
                                         {"arroz", "Arroz branco 5kg", "", 25},
                                         {"acucar", "Açúcar cristal 1kg", "", 5},
                                         {"banana", "banana prata", "", 6},
                                         {"oleo", "Óleo de soja 900ml", "", 8},
                                         {"sal", "Sal refinado 1kg", "", 3}}));
        // This device's till, open since long before every sale.
        db_->execute(QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, "
                                    "id_dispositivo) VALUES ('caixa-1', '2020-01-01T08:00:00.000', '2020-01-01T08:00:00.000', ?)"),
                     {kDispositivo1});
        db_->execute(QStringLiteral("INSERT INTO cliente (id_cliente, nome) VALUES ('cli-maria', 'Maria Souza')"));
    }

    // Users who sell, for the user filters (a shop with users asks for a login).
    void usuarios() {
        for (const auto &[id, nome] : {std::pair{"op-ana", "Ana"}, std::pair{"op-rui", "Rui"}})
            db_->execute(QStringLiteral("INSERT INTO operador (id_operador, nome, login, senha, funcao) VALUES (?, ?, ?, 'x', 0)"),
                         {QString::fromLatin1(id), QString::fromLatin1(nome), QString::fromLatin1(nome).toLower()});
    }

    // A sale stored by the sale service, then dated at `d.criado`.
    VendaDto vender(const std::vector<ItemVenda> &itens, const DadosVenda &d) {
        std::vector<VendaItemDto> linhas;
        double total = 0;
        for (const ItemVenda &i : itens) {
            VendaItemDto l;
            l.idProduto = QString::fromLatin1(i.produto);
            l.descricao = descricao(QString::fromLatin1(i.produto));
            l.unidade = QStringLiteral("UN");
            l.valorUnitario = i.unitario;
            l.qtd = i.qtd;
            l.valorTotalBruto = l.valorTotalLiquido = l.valorTotalOperacao = i.unitario * i.qtd;
            l.descontoReaisOperacao = l.taxaEntregaReaisOperacao = l.taxaServicoReaisOperacao = 0;
            l.valorTotalComplementos = 0;
            l.precoCustoUnitario = i.custo;
            l.outrosCustosUnitario = i.outros;
            l.margem = 0;
            l.informadoDescontoPercentualOuReais = false;
            l.cancelado = i.cancelado;
            if (!i.cancelado && !i.excluido) total += l.valorTotalLiquido;
            linhas.push_back(l);
        }
        VendaDto v(BaseDtoFields{}, std::move(linhas), 1);
        v.tipoVenda = d.tipo;
        v.idDispositivo = d.dispositivo;
        v.codigoDispositivo = d.codigoDispositivo;
        v.idOperador = d.operador;
        if (d.cliente) {
            VendaClienteDto c;
            c.idCliente = d.cliente;
            c.nomeCliente = QStringLiteral("Maria Souza");
            v.cliente = c;
        }
        v.valorTotalBrutoItens = v.valorTotalLiquidoItens = v.valorTotalLiquido = v.valorTotal = total;
        v.valorTotalComplementosItens = 0;
        v.valorTotalDescontoReaisItens = 0;
        v.valorTotalTaxasServico = 0;
        if (d.finalizada) {
            v.dataHoraFinalizada = d.criado;
            v.valorPago = total;
            VendaFormaPagamentoDto p;
            p.idDispositivo = d.dispositivo;
            p.formaPagamento = EnumFormaPagamento::dinheiro;
            p.valor = p.valorVenda = total;
            v.pagamento.formasPagamento = {p};
        }
        v = service_.saveOrUpdate(v);
        db_->execute(QStringLiteral("UPDATE venda SET data_hora_criado = ? WHERE id_venda = ?"), {dateTimeToIso(d.criado), *v.base.id});
        for (size_t i = 0; i < itens.size(); ++i)
            if (itens[i].excluido)
                db_->execute(QStringLiteral("UPDATE venda_item SET data_hora_deletado = ? WHERE id_venda_item = ?"),
                             {dateTimeToIso(d.criado), *v.itens[i].base.id});
        v.base.dataHoraCriado = d.criado;
        return v;
    }
    // As the counter cancels a sale at the user's request.
    void cancelarPeloUsuario(VendaDto v) {
        v.vendaCancelada = true;
        service_.cancelar(v);
    }
    // Deleted for another reason (a tab closed into another sale).
    void excluir(VendaDto v) { service_.deleteVenda(v); }

    // Stock, minimum, cost and other costs of a product as its register leaves them.
    void produto(const QString &id, const QVariant &estoque, const QVariant &minimo, double custo = 0, double outros = 0) {
        db_->execute(QStringLiteral("UPDATE produto SET qtd_estoque = ?, qtd_estoque_minimo = ?, preco_custo = ?, outros_custos = ? "
                                    "WHERE id_produto = ?"),
                     {estoque, minimo, custo, outros, id});
    }
    QString descricao(const QString &id) {
        const auto rows = db_->query(QStringLiteral("SELECT descricao FROM produto WHERE id_produto = ?"), {id});
        return rows.isEmpty() ? QString() : rows.first().value(QStringLiteral("descricao")).toString();
    }

    // The shop's history, from November to March (see the cases of each report).
    struct Historico {
        VendaDto cafe1 = vazia(), cafe2 = vazia(), arroz = vazia(), acucar = vazia(), madrugada = vazia(), cancelada = vazia(),
                 excluida = vazia(), mesa = vazia(), zero = vazia(), marco = vazia();
        static VendaDto vazia() { return VendaDto(BaseDtoFields{}, {}, 1); }
    };
    Historico semearHistorico() {
        usuarios();
        auto em = [](int a, int m, int d, int h, int min, int s = 0) { return QDateTime(QDate(a, m, d), QTime(h, min, s)); };
        Historico h;
        // Saturday 31 January at 23:59, and Thursday the 15th at 08:00 with a cancelled and a deleted line.
        h.cafe1 = vender({{"cafe", 1, 20, 10}}, {em(2026, 1, 31, 23, 59), kDispositivo1, 1, QStringLiteral("op-ana")});
        h.cafe2 = vender({{"cafe", 1, 20, 12}, {"refri", 1, 12.5, 10, 0, true}, {"acucar", 1, 5, 2, 0, false, true}},
                         {em(2026, 1, 15, 8, 0), kDispositivo1, 1, QStringLiteral("op-ana")});
        // The other device and user: Friday the 16th at 18:59:59, for Maria; Monday 10 November at 22:30.
        h.arroz = vender({{"arroz", 3, 25, 20, 10}},
                         {em(2026, 1, 16, 18, 59, 59), kDispositivo2, 2, QStringLiteral("op-rui"), QStringLiteral("cli-maria")});
        h.acucar = vender({{"acucar", 2, 5, 2}}, {em(2025, 11, 10, 22, 30), kDispositivo2, 2, QStringLiteral("op-rui")});
        // Monday 2 February at 01:15.
        h.madrugada = vender({{"refri", 1, 12.5, 10}}, {em(2026, 2, 2, 1, 15), kDispositivo1, 1, QStringLiteral("op-ana")});
        // Saturday 20 December, cancelled by the user; Sunday the 21st, deleted for another reason.
        h.cancelada = vender({{"refri", 2, 12.5, 10}}, {em(2025, 12, 20, 12, 0), kDispositivo1, 1, QStringLiteral("op-ana")});
        cancelarPeloUsuario(h.cancelada);
        h.excluida = vender({{"acucar", 1, 5, 2}}, {em(2025, 12, 21, 9, 0), kDispositivo1, 1, QStringLiteral("op-ana")});
        excluir(h.excluida);
        // A table still open on the 20th.
        DadosVenda mesa{em(2026, 1, 20, 10, 0), kDispositivo1, 1, QStringLiteral("op-ana")};
        mesa.tipo = EnumTipoVenda::atendimento;
        mesa.finalizada = false;
        h.mesa = vender({{"refri", 1, 12.5, 10}}, mesa);
        // Saturday 10 January at 14:00, whose net total came to nothing; Tuesday 3 March.
        h.zero = vender({{"acucar", 2, 5, 2}}, {em(2026, 1, 10, 14, 0), kDispositivo1, 1, QStringLiteral("op-ana")});
        db_->execute(QStringLiteral("UPDATE venda SET valor_total_liquido = 0 WHERE id_venda = ?"), {*h.zero.base.id});
        h.marco = vender({{"refri", 1, 12.5, 10}}, {em(2026, 3, 3, 10, 0), kDispositivo1, 1, QStringLiteral("op-ana")});
        // Rice has its NFC-e.
        db_->execute(QStringLiteral("INSERT INTO nota_fiscal (id_nota_fiscal, data_hora_criado, modelo, is_ambiente_producao, "
                                    "chave_acesso, serie, numero, data_hora_emissao, cnf, valor_total, situacao, id_dispositivo) "
                                    "VALUES ('nfce-1', '2026-01-16T19:00:00.000', '65', 0, 'nfce-1', 1, 321, "
                                    "'2026-01-16T19:00:00.000', '1', 75, 2, ?)"),
                     {kDispositivo2});
        db_->execute(QStringLiteral("UPDATE venda SET id_nota_fiscal = 'nfce-1' WHERE id_venda = ?"), {*h.arroz.base.id});
        // Stock as the registers leave it, around the minimums.
        produto(QStringLiteral("cafe"), 8, 0, 15);
        produto(QStringLiteral("refri"), -3, 1, 10);
        produto(QStringLiteral("arroz"), 4.5, 5, 20, 10);
        produto(QStringLiteral("acucar"), 5, 5, 2);
        produto(QStringLiteral("banana"), QVariant(), 3, 4);
        produto(QStringLiteral("oleo"), 0, 0, 6);
        produto(QStringLiteral("sal"), 0, 5, 1);
        db_->execute(QStringLiteral("UPDATE produto SET data_hora_deletado = '2026-01-02T10:00:00.000' WHERE id_produto = 'sal'"));
        return h;
    }
    // November to February, every end inside.
    static QDateTime inicio() { return QDateTime(QDate(2025, 11, 1), QTime(0, 0)); }
    static QDateTime fim() { return QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59, 999)); }

    Database &db() { return *db_; }
    std::shared_ptr<VendaRepositoryLocal> repositorio() { return repo_; }
    VendaService &service() { return service_; }
    // The company and receipt settings as stored, and a renderer that keeps what it is given.
    RelatorioController::Servicos servicos(std::shared_ptr<IReportExporter> exportador) const {
        RelatorioController::Servicos s;
        s.dadosEmpresa = std::make_shared<DadosEmpresaService>();
        s.configComprovantes = std::make_shared<ConfigComprovantesService>(std::make_shared<ConfigComprovantesRepositoryLocal>());
        s.exportador = std::move(exportador);
        return s;
    }

private:
    std::shared_ptr<Database> db_;
    std::shared_ptr<VendaRepositoryLocal> repo_ = VendaRepositoryLocal::criar();
    std::shared_ptr<ContaPagarReceberService> contas_ = std::make_shared<ContaPagarReceberService>(
        std::make_shared<ContaPagarReceberRepositoryLocal>(), [](const QStringList &) { return std::vector<VendaDto>{}; });
    VendaService service_{VendaService::Dependencias(repo_, contas_)};
};

// A test over the shop's history on a fresh database file; its queries are
// awaited through the event loop and answer their failure text.
class ComHistorico : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::make_unique<ScopedBaseDir>();
        loja_ = std::make_unique<Loja>();
        h_ = loja_->semearHistorico();
    }
    void TearDown() override {
        loja_.reset();
        SQFLiteHelper::closeDb();
        dir_.reset();
    }
    template <class C, class F>
    QString consultar(C &c, const F &filtro) {
        QString erro = QStringLiteral("sem resposta");
        bool fim = false;
        c.filtrar(filtro, [&](std::exception_ptr e) {
            erro = e ? currentExceptionText(e) : QString();
            fim = true;
        });
        EXPECT_TRUE(esperar([&] { return fim; }));
        return erro;
    }
    RelatorioController::Servicos servicos() { return loja_->servicos(exportador_); }

    std::unique_ptr<ScopedBaseDir> dir_;
    std::unique_ptr<Loja> loja_;
    Loja::Historico h_;
    std::shared_ptr<ExportadorGravado> exportador_ = std::make_shared<ExportadorGravado>();
};

}  // namespace relatorios_teste
