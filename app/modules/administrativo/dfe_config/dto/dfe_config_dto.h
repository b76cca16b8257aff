#pragma once

#include "app/shared/dtos/base_dto_fields.h"

#include <QDateTime>

// The company's position in the DF-e distribution sequence and the earliest
// moment of its next query (the service refuses recipients asking too often).
struct DfeConfigDto : IBaseDto {
    BaseDtoFields fields;
    qlonglong ultNSU = 0;
    qlonglong maxNSU = 0;
    QDateTime dataHoraProximaConsulta = {};

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    bool operator==(const DfeConfigDto &o) const {
        return fields == o.fields && ultNSU == o.ultNSU && maxNSU == o.maxNSU &&
               dataHoraProximaConsulta == o.dataHoraProximaConsulta;
    }

    static DfeConfigDto novo() {
        DfeConfigDto d;
        d.fields.id = generateUuidV1();
        d.dataHoraProximaConsulta = QDateTime::currentDateTime();
        return d;
    }
    static constexpr int kMinutosEntreConsultas = 60;
    void adicionarMinutosProximaConsulta() {
        dataHoraProximaConsulta = QDateTime::currentDateTime().addSecs(kMinutosEntreConsultas * 60);
    }
    bool podeConsultar(const QDateTime &agora = QDateTime::currentDateTime()) const { return agora > dataHoraProximaConsulta; }
};
