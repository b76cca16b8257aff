#pragma once

#include "app/modules/administrativo/base_centralizada/dtos/base_centralizada_dto.h"
#include "app/modules/administrativo/base_centralizada/stores/enum_status_cloud.h"

#include "platform/observable/observable.h"

#include <QProperty>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The cloud-sync state of this terminal as the screens follow it: the fields
// of the `base_centralizada` row, the status the sync cycle sets, and what the
// status widgets show. Touched on the UI thread only.
class BaseCentralizadaStore {
public:
    // An installation not registered in the cloud base (sync off).
    BaseCentralizadaStore();
    BaseCentralizadaStore(const BaseCentralizadaStore &) = delete;
    BaseCentralizadaStore &operator=(const BaseCentralizadaStore &) = delete;

    QProperty<BaseDtoFields> base;
    QProperty<QString> idDispositivo{BaseCentralizadaDto::idDispositivoNaoRegistrado()};
    QProperty<std::optional<QString>> idEmpresa;
    QProperty<std::optional<QString>> idUsuario;
    QProperty<int> codigoDispositivo{1};
    QProperty<qint64> ultimoIdSincronizado{0};
    QProperty<std::optional<QDateTime>> dataUltimaSincronizacao;
    QProperty<bool> ativada{false};
    QProperty<bool> sincronizando{false};
    QProperty<bool> cargaInicial{false};
    QProperty<QStringList> tabelasSincronizadas;
    QProperty<std::optional<QString>> mensagemErro;
    QProperty<EnumStatusCloud> status{EnumStatusCloud::desabilitado};

    // Computed: an error message shows the error status whatever `status` says.
    EnumStatusCloud displayStatusCloud() const { return displayStatusCloud_.value(); }
    QBindable<EnumStatusCloud> bindableDisplayStatusCloud() { return &displayStatusCloud_; }
    // "Última sinc.: <date>", "Enviando dados", "Baixando dados", or none while disabled.
    std::optional<QString> displayStatus() const { return displayStatus_.value(); }
    QBindable<std::optional<QString>> bindableDisplayStatus() { return &displayStatus_; }

    // Every field from the record; the status follows from it (on with an
    // error message: erro; on: sincronizado; off: desabilitado).
    void fromDto(const BaseCentralizadaDto &dto);
    BaseCentralizadaDto toDto() const;
    void setAtributosSincronizacaoDesativada();

    void setAtivada(bool value) { ativada = value; }
    void setStatus(EnumStatusCloud value) { status = value; }
    void setMensagemErro(std::optional<QString> value) { mensagemErro = std::move(value); }

    QString toString() const;

private:
    QProperty<EnumStatusCloud> displayStatusCloud_;
    QProperty<std::optional<QString>> displayStatus_;
    observable::Reactions derivados_;
};

class BaseCentralizadaFactory {
public:
    // A store for an installation that is not registered (fresh base fields).
    static std::unique_ptr<BaseCentralizadaStore> newStore();
    // A record with the same defaults and a new key.
    static BaseCentralizadaDto newDto();
    static std::unique_ptr<BaseCentralizadaStore> fromDto(const BaseCentralizadaDto &dto);
};
