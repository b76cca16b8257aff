#pragma once

#include "app/modules/conta_pagar_receber/repositories/conta_pagar_receber_repository_local.h"
#include "app/modules/conta_pagar_receber/submodule/recebimento_pagamento/repositories/recebimento_pagamento_repository_local.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_filhos_repository_local.h"

#include "app/modules/pdv/submodules/fechamento_caixa/dtos/fechamento_caixa_operacao_item.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_listas_dto.h"

#include <functional>

// Filters of the full load of sales.
struct VendaConsulta {
    bool deleted = false;
    std::optional<QString> id;
    std::optional<QString> idCliente;
    std::optional<int> limit;
    std::optional<int> offset;
    bool orderByDesc = false;
    bool somenteVendasFinalizadas = false;
    std::function<bool(const VendaDto &)> test;
    SqlExecutor *txn = nullptr;
    // Extra condition on the joined rows (SQL from code, `?` for each value).
    QString where;
    QVariantList whereArgs;
    // The sales without their lines and compositions (what hangs on the sale
    // itself only): `where` then sees no line either.
    bool semItens = false;
};

// Filters of the sale list; an empty one adds no condition.
struct FiltroVendasSimple {
    std::optional<QDateTime> inicio;
    std::optional<QDateTime> fim;
    std::optional<QString> idCliente;
    std::optional<EnumVendaSituacao> situacao;
    std::optional<QString> idDispositivo;
    std::optional<QString> idOperador;
    std::optional<QString> identificador;  // prefix of the table or tab identifier
    bool somenteNegociacaoQueContemItens = false;
    std::optional<EnumTipoVenda> tipoVendaFiltro;
};

// What the sale repository reads of the application state. A member left
// empty is the running program's: each call asks the state at that moment,
// from any thread.
struct VendaRepositoryContexto {
    // Numeric code of this device; the program's is the cloud-sync row's.
    std::function<int(SqlExecutor &)> codigoDispositivo;
    // Whole days in NFC-e offline contingency, -1 when not in contingency;
    // the program's is AppController's count at the moment of the write.
    std::function<int()> diasEmContingencia;
    std::function<bool()> sincronizacaoAtiva;

    // Where the program counts its contingency days (installed by
    // AppController with its other hooks; none answers -1).
    static void setDiasEmContingenciaQuery(std::function<int()> query);
};

// A sale number taken before the sale is stored (the cloud must see it
// first); other numberings of the device skip it until it is released.
class ReservaCodigoVenda {
public:
    ReservaCodigoVenda(int dispositivo, int codigo) : dispositivo_(dispositivo), codigo_(codigo) {}
    ReservaCodigoVenda(const ReservaCodigoVenda &) = delete;
    ReservaCodigoVenda &operator=(const ReservaCodigoVenda &) = delete;
    ~ReservaCodigoVenda();
    int codigo() const { return codigo_; }

private:
    int dispositivo_;
    int codigo_;
};

class IVendaRepositoryLocal {
public:
    virtual ~IVendaRepositoryLocal() = default;
    virtual int getProximoCodigoVenda(SqlExecutor *executor = nullptr) const = 0;
    virtual std::unique_ptr<ReservaCodigoVenda> reservarCodigoVenda() const = 0;
    virtual QString saveInTransaction(VendaDto &venda, Transaction &txn) = 0;
    virtual QString save(VendaDto &venda, bool isSincronizacao = false) = 0;
    virtual void update(VendaDto &venda) = 0;
    virtual void updateInTransaction(VendaDto &venda, Transaction &txn) = 0;
    virtual void deleteInTransaction(VendaDto &venda, Transaction &txn) = 0;
    virtual void validate(const VendaDto &venda, bool isCargaInicial = false) const = 0;
    virtual std::vector<VendaDto> getFull(const VendaConsulta &consulta = {}) const = 0;
    virtual std::optional<VendaDto> getById(const std::optional<QString> &id, bool deleted = false,
                                            SqlExecutor *txn = nullptr) const = 0;
    // The sale's lines stored here deleted (moved away, or gone with the
    // sale), with their add-ons; none when it has none.
    virtual std::vector<VendaItemDto> getItensDeletados(const QString &idVenda) const = 0;
    // After the sale was written as the cloud holds it (on `txn`): its lines
    // stored here that the record does not name are stored deleted too.
    virtual void deletarItensAusentes(const VendaDto &venda, SqlExecutor &txn) const = 0;
    virtual bool dataExists(const std::optional<QString> &id, SqlExecutor &exec) const = 0;
    virtual void incrementarVersao(VendaDto *venda) const = 0;
    virtual void markDeleted(VendaDto &venda, const QDateTime &quando) = 0;
    virtual void updateStatusPedidoDelivery(const VendaDto &venda) = 0;
    virtual void deleteAll() = 0;
    virtual std::vector<VendaSimpleDto> getVendasSimple(const QStringList &ids, const FiltroVendasSimple &f = {}) const = 0;
    virtual std::vector<VendaDto> getVendasById(const QStringList &ids) const = 0;
    virtual std::vector<VendaDto> getVendasPorCliente(const QString &idCliente) const = 0;
    virtual int getQtdVendasPorCliente(const QString &idCliente) const = 0;
    virtual std::vector<VendaDto> getVendasDelivery(const QDateTime &agora = QDateTime::currentDateTime()) const = 0;
    virtual std::optional<VendaDto> getByIdIFood(const QString &idIFood) const = 0;
    virtual void deletePedidoIFood(const VendaDto &venda, bool canceladoPeloIFood, const std::optional<QString> &motivo) = 0;
    // Refuses what save (or update) would refuse and stores nothing; `antes`
    // runs first on the same transaction, as it would with the save.
    virtual void conferirGravacao(VendaDto venda, bool atualizacao = false,
                                  const std::function<void(Transaction &)> &antes = {}) = 0;
};

// Sales (table venda) with their eight child tables, written in one
// transaction in this order: payment forms, compositions, items (with their
// add-ons), the table or tab service record, receipts of instalments, service
// fees, payment orders and terminal transactions. The sale's receivables are
// written in the same transaction.
class VendaRepositoryLocal : public IVendaRepositoryLocal, public IFechamentoCaixaOperacao {
    struct Chave {
        explicit Chave() = default;
    };

public:
    // The one way to build a sale repository: with the owners' parts and the
    // program's state (a test puts its own in a member of `contexto`), so no
    // binding or caller skips a rule that reads the application state.
    static std::shared_ptr<VendaRepositoryLocal> criar(VendaRepositoryContexto contexto = {}, VendaFilhosExternos externos = {});
    VendaRepositoryLocal(Chave, VendaRepositoryContexto contexto, VendaFilhosExternos externos);

    QString getTableName() const { return QStringLiteral("venda"); }
    QVariantMap toMap(const VendaDto &venda) const;
    VendaDto fromMap(const QVariantMap &row) const;
    QVariantMap generateDeleteMap(const VendaDto &venda) const;

    // COALESCE(max(codigo_venda), 0) + 1 among this device's sales, deleted
    // ones included, and past the last number kept apart for the device
    // (numerarDepoisDe); read on `executor` (the inserting transaction).
    int getProximoCodigoVenda(SqlExecutor *executor = nullptr) const override;
    // Keeps the next sales of device `codigoDispositivo` numbered after
    // `ultimoCodigo` (a number a sale lost from the file had taken).
    // `conferirNaNuvem`: the sales lost could not be counted, so the cloud's
    // copy of this device's sales is asked for the highest number before the
    // next sale is numbered, until it answers (VendaSincService).
    static void numerarDepoisDe(SqlExecutor &db, int codigoDispositivo, qint64 ultimoCodigo, bool conferirNaNuvem = false);
    // The next number held for a sale stored later (outside the transaction).
    std::unique_ptr<ReservaCodigoVenda> reservarCodigoVenda() const override;
    QString saveInTransaction(VendaDto &venda, Transaction &txn) override;
    // Numbers, inserts and stores the receivables in one transaction.
    QString save(VendaDto &venda, bool isSincronizacao = false) override;
    // Refused for a live sale while cloud sync is off.
    void update(VendaDto &venda) override;
    // Refuses the sale as save (or, with `atualizacao`, update) would, and
    // stores nothing: for a sale that goes elsewhere (the cloud) before it
    // is stored here. Its own row is written and undone (the rules of the
    // sale and its parts, its references and triggers); of its lines, the
    // records their tables point at are looked up. An update of a sale this
    // terminal lacks is checked as its insert, as the save under sync does.
    void conferirGravacao(VendaDto venda, bool atualizacao = false,
                          const std::function<void(Transaction &)> &antes = {}) override;
    void updateInTransaction(VendaDto &venda, Transaction &txn) override;
    // Soft delete of the sale row (the triggers cascade) and of its stored children.
    void deleteInTransaction(VendaDto &venda, Transaction &txn) override;
    void validate(const VendaDto &venda, bool isCargaInicial = false) const override;
    std::vector<VendaDto> getFull(const VendaConsulta &consulta = {}) const override;
    std::optional<VendaDto> getById(const std::optional<QString> &id, bool deleted = false,
                                    SqlExecutor *txn = nullptr) const override;
    std::vector<VendaItemDto> getItensDeletados(const QString &idVenda) const override;
    void deletarItensAusentes(const VendaDto &venda, SqlExecutor &txn) const override;
    bool dataExists(const std::optional<QString> &id, SqlExecutor &exec) const override;
    void incrementarVersao(VendaDto *venda) const override;
    // Stamps the sale and every child record as deleted at `quando`.
    void markDeleted(VendaDto &venda, const QDateTime &quando) override;
    void updateStatusPedidoDelivery(const VendaDto &venda) override;
    void saveInBatch(std::vector<VendaDto> &vendas, Batch &batch);
    void deleteAll() override;
    // Insert-or-update of each receivable of the sale, on the given transaction.
    void saveOrUpdateContaPagarReceber(VendaDto &venda, Transaction &txn);

    const std::vector<std::shared_ptr<IVendaFilhoRepository>> &filhos() const { return filhos_; }

    // ---- delivery, iFood and online orders ----
    // Live deliveries not finished, and finished ones of the last 24 hours
    // before `agora` (local time), oldest first.
    std::vector<VendaDto> getVendasDelivery(const QDateTime &agora = QDateTime::currentDateTime()) const override;
    std::optional<VendaDto> getByIdIFood(const QString &idIFood) const override;
    // The newest open table or tab sale of a service identifier.
    std::optional<VendaDto> getAtendimentoEmAbertoByIdentificador(const QString &identificador) const;
    bool existsPedidoMenuDigitalImportado(const QString &idPedido) const;
    bool existsPedidoCatalogoOnlineImportado(const QString &idPedido) const;
    void deletePedidoIFood(const VendaDto &venda, bool canceladoPeloIFood, const std::optional<QString> &motivo) override;
    // Undoes deletePedidoIFood: the row live again with the flag and the
    // reason cleared, the items, payment forms and receipts its deletion took
    // with it live again (the items' stock taken again). Answers the record
    // as restored (pedidoIFoodRestaurado).
    VendaDto restorePedidoIFood(VendaDto venda);
    // The record as restorePedidoIFood leaves it, `agora` its change time.
    static VendaDto pedidoIFoodRestaurado(VendaDto venda, const QDateTime &agora);

    // ---- lists and reports ----
    // Finished sales, one row each, newest first; `ids` (when not empty) limits
    // them to that set.
    std::vector<VendaSimpleDto> getVendasSimple(const QStringList &ids, const FiltroVendasSimple &f = {}) const override;
    // The finished sales of the set, deleted or not.
    std::vector<VendaSimpleDto> getVendasSimpleByIdList(const QStringList &ids) const;
    std::vector<VendaDto> getVendasById(const QStringList &ids) const override;
    // The finished sales among the customer's 15 newest live sales.
    std::vector<VendaDto> getVendasPorCliente(const QString &idCliente) const override;
    int getQtdVendasPorCliente(const QString &idCliente) const override;
    // The id of the first sale that holds the note, if any.
    std::optional<QString> getIdVendaPorNotaFiscal(const QString &idNotaFiscal) const;
    int getQtdVendas(const QDateTime &inicio, const QDateTime &fim) const;
    double getValorTotalVenda(const QDateTime &inicio, const QDateTime &fim) const;
    struct FiltroEvolucao {
        std::optional<QDateTime> inicio, fim;
        int agrupamento = 0;  // 0 hour, 1 day of month, 2 weekday, 3 month
        int tipoIntervalo = 0;
        int inicioIntervalo = 0, fimIntervalo = 0;
        std::optional<QString> idGrupo, idSubgrupo, idDispositivo, idOperador;
    };
    std::vector<EvolucaoVendaDto> getEvolucaoVendas(const FiltroEvolucao &f) const;
    struct FiltroPorProduto {
        std::optional<QDateTime> inicio, fim;
        std::optional<QString> idGrupo, idSubgrupo, idCliente;
        bool custoNaVenda = true;
        std::optional<QString> idDispositivo, idOperador;
    };
    std::vector<VendaPorProdutoDto> getVendasPorProduto(const FiltroPorProduto &f) const;
    std::vector<FechamentoCaixaOperacaoItem> getOperacoesByPeriod(const std::optional<QDateTime> &fim,
                                                                  const std::optional<QDateTime> &inicio,
                                                                  const std::optional<QString> &idDispositivo) const;
    // The till's summary reads the sales' lines of a period through its interface.
    std::vector<FechamentoCaixaOperacaoItem> getOperacoesByPeriod(const QDateTime &fim, const QDateTime &inicio,
                                                                  const std::optional<QString> &idDispositivo) const override {
        return getOperacoesByPeriod(std::optional<QDateTime>(fim), std::optional<QDateTime>(inicio), idDispositivo);
    }

private:
    // The sale's own row (inserted or updated), with every rule of the sale.
    void inserirVenda(VendaDto &venda, Transaction &txn, bool isCargaInicial);
    void atualizarVenda(VendaDto &venda, Transaction &txn);
    void inserirArvore(VendaDto &venda, Transaction &txn, bool isCargaInicial);
    // What save and update write, on `txn`; conferirGravacao writes the
    // sale's own row of it (without `comFilhos`) and undoes it.
    void gravar(VendaDto &venda, Transaction &txn, bool atualizacao, bool isSincronizacao, bool comFilhos = true);
    // Every record the sale's lines point at is here, by the references of
    // the lines' tables (when the database checks references).
    void conferirVinculosDasLinhas(const VendaDto &venda, SqlExecutor &exec) const;
    std::vector<std::shared_ptr<IVendaFilhoRepository>> filhos_;
    std::shared_ptr<VendaFormaPagamentoRepositoryLocal> formas_;
    std::shared_ptr<VendaItemComposicaoRepositoryLocal> composicoes_;
    std::shared_ptr<VendaItemRepositoryLocal> itens_;
    VendaFilhosExternos externos_;
    VendaRepositoryContexto contexto_;
    RecebimentoPagamentoRepositoryLocal recebimentos_;
    ContaPagarReceberRepositoryLocal contas_;
    VendaItemComplementoItemRepositoryLocal complementos_;
};
