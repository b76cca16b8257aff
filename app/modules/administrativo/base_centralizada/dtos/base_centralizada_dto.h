#pragma once

#include "app/shared/dtos/base_dto_fields.h"

#include <QStringList>

#include <optional>

// This device's cloud-sync state: the single row of `base_centralizada`.
struct BaseCentralizadaDto : IBaseDto {
    // The device id of an installation not registered in the cloud base.
    static QString idDispositivoNaoRegistrado() { return QStringLiteral("00000000-0000-0000-0000-000000000000"); }

    BaseDtoFields fields;
    QString idDispositivo = idDispositivoNaoRegistrado();
    std::optional<QString> idEmpresa;
    std::optional<QString> idUsuario;
    int codigoDispositivo = 1;
    // The last change of the cloud's change log applied here.
    qint64 ultimoIdSincronizado = 0;
    std::optional<QDateTime> dataUltimaSincronizacao;
    bool ativada = false;
    // An initial load has started and not finished.
    bool sincronizando = false;
    // The company's initial load exists in the cloud.
    bool cargaInicial = false;
    // Resource paths already done by the running initial load.
    QStringList tabelasSincronizadas;
    std::optional<QString> mensagemErro;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    bool operator==(const BaseCentralizadaDto &o) const {
        return fields == o.fields && idDispositivo == o.idDispositivo && idEmpresa == o.idEmpresa &&
               idUsuario == o.idUsuario && codigoDispositivo == o.codigoDispositivo &&
               ultimoIdSincronizado == o.ultimoIdSincronizado && dataUltimaSincronizacao == o.dataUltimaSincronizacao &&
               ativada == o.ativada && sincronizando == o.sincronizando && cargaInicial == o.cargaInicial &&
               tabelasSincronizadas == o.tabelasSincronizadas && mensagemErro == o.mensagemErro;
    }

    // Back to sync-off values; the key and the device's identity stay, so the
    // device keeps its place in the cloud.
    void setAtributosSincronizacaoDesativada() {
        idEmpresa.reset();
        idUsuario.reset();
        ultimoIdSincronizado = 0;
        dataUltimaSincronizacao.reset();
        ativada = false;
        sincronizando = false;
        cargaInicial = false;
        tabelasSincronizadas.clear();
        mensagemErro.reset();
    }
};
