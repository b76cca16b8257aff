#pragma once

// A fresh database file per test (with the whole city list), a switch for the
// cloud-sync state the triggers and services read, stand-ins for the sale
// tables the receivables point at, and a cloud that records what it gets.
#include "app/modules/cliente/services/cliente_service.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/repositories/cidade_repository_local.h"
#include "tests/support/temp_dir.h"
#include "tests/support/venda_linhas.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"

#include <gtest/gtest.h>

#include <memory>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

class CadastrosFixture : public ::testing::Test {
public:
    void SetUp() override {
        // The fake cloud is local: count as online unless a test cuts the link.
        ConnectivityUtils::setOnlineForTesting(true);
        dir_ = std::make_unique<ScopedBaseDir>();
        BaseDtoFields::setCloudSyncActiveQuery([this] { return cloud_; });
        db_ = SQFLiteHelper::getDb();
        db_->execute(QStringLiteral("CREATE TABLE IF NOT EXISTS venda (id_venda TEXT PRIMARY KEY NOT NULL)"));
        db_->execute(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS venda_forma_pagamento (id_venda_forma_pagamento TEXT PRIMARY KEY NOT NULL)"));
        saoPaulo_ = *CidadeRepositoryLocal().getByCodigoCidade(3550308);
        campinas_ = *CidadeRepositoryLocal().getByCodigoCidade(3509502);
    }
    void TearDown() override {
        ConnectivityUtils::setOnlineForTesting(std::nullopt);
        db_.reset();
        SQFLiteHelper::closeDb();
        BaseDtoFields::setCloudSyncActiveQuery({});
        dir_.reset();
    }

    // Bare rows of the sale tables for receivables to point at.
    void inserirVenda(const QString &id) { inserirVendaMinima(*db_, id); }
    void inserirFormaPagamento(const QString &id, const QString &idVenda) { inserirFormaPagamentoMinima(*db_, id, idVenda); }

    void setCloud(bool on) {
        cloud_ = on;
        db_->execute(QStringLiteral("UPDATE base_centralizada SET ativada = ?"), {on ? 1 : 0});
    }

    QVariant scalar(const QString &sql, const QVariantList &args = {}) {
        const auto rows = db_->query(sql, args);
        if (rows.isEmpty()) return {};
        return rows.first().first();
    }

    // The Portuguese message a write fails with; empty when it succeeds.
    template <class F>
    static QString falha(F &&f) {
        try {
            f();
        } catch (const AppException &e) {
            return e.message();
        }
        return {};
    }

    static ClienteDto cliente(const QString &nome, std::optional<QString> cpf = std::nullopt,
                              std::optional<QString> cnpj = std::nullopt, std::optional<QString> ie = std::nullopt) {
        ClienteDto c;
        c.nome = nome;
        c.cpf = std::move(cpf);
        c.cnpj = std::move(cnpj);
        c.inscricaoEstadual = std::move(ie);
        return c;
    }

    ClienteEnderecoDto endereco(const QString &nome, const CidadeDto &cidade, bool principal = false) {
        EnderecoDto e;
        e.logradouro = QStringLiteral("Rua das Flores");
        e.numero = QStringLiteral("10");
        e.cidade = std::make_shared<CidadeDto>(cidade);
        return ClienteEnderecoDto(BaseDtoFields{}, e, principal, std::nullopt, nome);
    }

    std::unique_ptr<ScopedBaseDir> dir_;
    std::shared_ptr<Database> db_;
    bool cloud_ = false;
    CidadeDto saoPaulo_, campinas_;
};

// The cloud side of a register: stamps its own creation time, remembers every
// record it received, and fails on demand without storing anything.
template <class T>
struct NuvemFalsa : ICadastroSincService<T> {
    std::vector<std::pair<QString, T>> recebidos;  // verb, record
    bool falhar = false;
    T post(const T &r) override { return guardar(QStringLiteral("POST"), r); }
    T put(const T &r) override { return guardar(QStringLiteral("PUT"), r); }
    T guardar(const QString &verbo, T r) {
        if (falhar)
            throw AppException(QStringLiteral("Sem conexão com a internet.\nDevido a sincronização com a nuvem estar "
                                              "ativa, esta operação não pode ser realizada no momento."));
        recebidos.push_back({verbo, r});
        if (!r.base().id) r.base().id = generateUuidV1();
        if (!r.base().dataHoraCriado) r.base().dataHoraCriado = dateTimeFromIso(QStringLiteral("2026-12-20T08:00:00.000"));
        r.base().dataHoraUltimaAlteracao = dateTimeFromIso(QStringLiteral("2026-12-20T08:00:00.000"));
        return r;
    }
};
