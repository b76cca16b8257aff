/*
 * Surrounds each test with its own base directory and database, and with process-wide settings
 * such as the online state. SetUp prepares these before opening the database, and TearDown closes
 * it before the directory goes; a derived fixture has to call both. The two fakes keep their
 * records in memory, where a test can set or read them directly.
 */
#pragma once

// A fresh database per test, the data key, and stand-ins for the global
// application state and the company service.
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/administrativo/nfe_config/services/nfe_config_app_state.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/utils/encrypt.h"
#include "platform/os/installation_settings.h"
#include "tests/support/temp_dir.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"

#include <gtest/gtest.h>

#include <memory>

class FakeAppState : public INfeConfigAppState {
public:
    std::optional<NfeConfigDto> nfeConfigDto() const override { return held; }
    void setNfeConfigDto(const std::optional<NfeConfigDto> &config) override { held = config; }
    void atualizarInstanciaCertificadoDigital() override { ++reaberturas; }

    std::optional<NfeConfigDto> held;
    int reaberturas = 0;
};

class FakeEmpresaService : public IDadosEmpresaService {
public:
    std::optional<DadosEmpresaDto> getFirst() const override { return empresa; }
    // The id is ignored: whatever is asked for, the one company held is returned, or none before
    // set() or a save.
    std::optional<DadosEmpresaDto> getById(const std::optional<QString> &, bool) const override { return empresa; }
    DadosEmpresaDto saveOrUpdate(DadosEmpresaDto record) override { return *(empresa = record); }

    // A company of `uf` (city IBGE code `codigo`), identified by `cpfCnpj`.
    void set(const QString &uf, int codigo = 4106902, const QString &cpfCnpj = QStringLiteral("12345678000195")) {
        DadosEmpresaDto e;
        e.nome = QStringLiteral("Mercado Teste");
        e.cpfCnpj = cpfCnpj;
        auto cidade = std::make_shared<CidadeDto>();
        cidade->codigoCidade = codigo;
        cidade->siglaEstado = uf;
        cidade->descricao = QStringLiteral("Cidade");
        e.endereco.cidade = cidade;
        empresa = e;
    }
    std::optional<DadosEmpresaDto> empresa;
};

class FiscalFixture : public ::testing::Test {
public:
    void SetUp() override {
        // The fake cloud is local: count as online unless a test cuts the link.
        ConnectivityUtils::setOnlineForTesting(true);
        os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
        dir_ = std::make_unique<ScopedBaseDir>();
        db_ = SQFLiteHelper::getDb();
    }
    void TearDown() override {
        ConnectivityUtils::setOnlineForTesting(std::nullopt);
        // The fixture's own handle goes first, then the shared one, and the directory last,
        // because some systems refuse to delete an open file.
        db_.reset();
        SQFLiteHelper::closeDb();
        // Both queries are static and would otherwise stay in force for the next test.
        BaseDtoFields::setCloudSyncActiveQuery({});
        BaseDtoFields::setDeviceIdQuery({});
        dir_.reset();
    }
    // Returns the first value of the first row. No rows give an invalid QVariant, which toInt()
    // reads as 0.
    QVariant scalar(const QString &sql, const QVariantList &args = {}) {
        const auto rows = db_->query(sql, args);
        if (rows.isEmpty()) return {};
        return rows.first().first();
    }

protected:
    std::unique_ptr<ScopedBaseDir> dir_;
    std::shared_ptr<Database> db_;
};

// The fixed text for "nothing thrown" differs from an empty message; exceptions not derived from
// std::exception pass through.
inline QString errorOf(const std::function<void()> &f) {
    try {
        f();
    } catch (const std::exception &e) {
        return exceptionText(e);
    }
    return QStringLiteral("(sem erro)");
}
