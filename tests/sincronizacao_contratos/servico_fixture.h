#pragma once

// A real database file made by the program's schema, cloud sync on for this
// device, and the fake cloud base: each sync service of a register posts,
// puts, pages and counts there on its own resource path.
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/shared/database/sqflite_helper.h"
#include "tests/support/nuvem_falsa.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

struct NuvemComBanco : ::testing::Test {
    static inline const QString kEu = QStringLiteral("aaaaaaaa-0000-0000-0000-00000000000a");
    ScopedBaseDir dir;
    NuvemFalsa nuvem;

    void SetUp() override {
        SQFLiteHelper::closeDb();
        SQFLiteHelper::getDb()->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        BaseDtoFields::setDeviceIdQuery([] { return std::optional<QString>(kEu); });
        BaseDtoFields::setCloudSyncActiveQuery([] { return true; });
    }
    void TearDown() override {
        BaseDtoFields::setDeviceIdQuery({});
        BaseDtoFields::setCloudSyncActiveQuery({});
        SQFLiteHelper::closeDb();
    }

    // POST, PUT, a page and the count of one record on `caminho`; the cloud
    // holds what the wire record wrote, and answers it back as the record.
    template <class S>
    void idaEVolta(S &servico, typename S::Contract::Record registro, const std::string &caminho) {
        SCOPED_TRACE(caminho);
        nuvem.esquecerPedidos();
        EXPECT_EQ(servico.endPoint().toStdString(), caminho);
        // The cloud stamps a creation time on a record posted without one.
        if (!registro.base().dataHoraCriado) registro.base().dataHoraCriado = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5));
        const auto enviado = servico.createContract(registro).toJson();
        const auto salvo = servico.post(registro);
        const auto id = registro.base().id.value_or(QString()).toStdString();
        const auto guardado = nuvem.registro(caminho, id);
        ASSERT_TRUE(guardado);
        EXPECT_EQ(guardado->dump(), enviado.dump());
        EXPECT_EQ((*guardado)["idDispositivo"], kEu.toStdString());
        EXPECT_EQ(servico.createContract(salvo).toJson().dump(), enviado.dump());
        servico.put(salvo);
        EXPECT_EQ(servico.getWithOffsetAndLimit(0, servico.dadosPorRequisicao()).size(), 1u);
        EXPECT_EQ(servico.getCountData(), 1);
        const std::string porPagina = std::to_string(servico.dadosPorRequisicao());
        EXPECT_EQ(nuvem.pedidos(), (std::vector<std::string>{"POST /" + caminho, "PUT /" + caminho,
                                                              "GET /" + caminho + "/0/offset/" + porPagina + "/limit",
                                                              "GET /" + caminho + "/count"}));
    }
};
