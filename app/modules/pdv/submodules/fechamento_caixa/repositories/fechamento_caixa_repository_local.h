#pragma once

#include "app/modules/pdv/submodules/fechamento_caixa/repositories/fechamento_caixa_forma_pagamento_repository_local.h"
#include "app/shared/repositories/parent_table_repository_local.h"

class IFechamentoCaixaRepositoryLocal {
public:
    virtual ~IFechamentoCaixaRepositoryLocal() = default;
};

// The tills (table fechamento_caixa) with their totals as the one child table.
// A blank device id in the queries below means this terminal.
class FechamentoCaixaRepositoryLocal : public ParentTableRepositoryLocal<FechamentoCaixaDto>,
                                       public IFechamentoCaixaRepositoryLocal {
public:
    FechamentoCaixaRepositoryLocal();

    QString getTableName() const override { return QStringLiteral("fechamento_caixa"); }
    QVariantMap toMap(const FechamentoCaixaDto &record) const override;
    FechamentoCaixaDto fromMap(const QVariantMap &row) const override;

    std::vector<FechamentoCaixaDto> getFull(const QueryOptions<FechamentoCaixaDto> &options = {}) const override {
        return getFull(options, std::nullopt);
    }
    // Tills joined with their totals, optionally of one device.
    std::vector<FechamentoCaixaDto> getFull(const QueryOptions<FechamentoCaixaDto> &options,
                                            const std::optional<QString> &idDispositivo) const;

    // The device's most recently created till, unless that one is deleted.
    std::optional<FechamentoCaixaDto> getCurrent(const std::optional<QString> &idDispositivo,
                                                 SqlExecutor *txn = nullptr) const;
    // The device's till created just before / after the given one.
    std::optional<FechamentoCaixaDto> getPrevious(const QString &idFechamentoCaixa,
                                                  const std::optional<QString> &idDispositivo) const;
    std::optional<FechamentoCaixaDto> getNext(const QString &idFechamentoCaixa,
                                              const std::optional<QString> &idDispositivo) const;
    // An open till of the device other than its latest opened one.
    std::optional<FechamentoCaixaDto> getCaixaAberto(const std::optional<QString> &idDispositivo) const;
    // Closes every open till of the device but the latest opened one, each at
    // the opening time of the till opened after it.
    void verificarCaixasAbertos(const std::optional<QString> &idDispositivo);

    // This terminal's device id.
    static QString idDispositivoAtual();
    static QString resolverDispositivo(const std::optional<QString> &idDispositivo);

    static void create(Batch &batch);

private:
    std::optional<FechamentoCaixaDto> vizinho(const QString &idFechamentoCaixa, const std::optional<QString> &idDispositivo,
                                              bool anterior) const;
    std::optional<FechamentoCaixaDto> buscarPorId(const QString &id, SqlExecutor *txn) const;
};
