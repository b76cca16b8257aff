#pragma once

#include "app/shared/dtos/base_dto_fields.h"

#include <QDateTime>

#include <functional>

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

    // The one clock of the hour between queries: the wait stored after an
    // answer, the gate and the list's countdown all read it (tests set it).
    static QDateTime agora() { return relogio() ? relogio()() : QDateTime::currentDateTime(); }
    static void setRelogio(std::function<QDateTime()> r) { relogio() = std::move(r); }

    static DfeConfigDto novo() {
        DfeConfigDto d;
        d.fields.id = generateUuidV1();
        d.dataHoraProximaConsulta = agora();
        return d;
    }
    static constexpr int kMinutosEntreConsultas = 60;
    void adicionarMinutosProximaConsulta() { dataHoraProximaConsulta = agora().addSecs(kMinutosEntreConsultas * 60); }
    bool podeConsultar() const { return podeConsultar(agora()); }
    bool podeConsultar(const QDateTime &momento) const { return momento > dataHoraProximaConsulta; }

private:
    static std::function<QDateTime()> &relogio() {
        static std::function<QDateTime()> r;
        return r;
    }

public:
};
