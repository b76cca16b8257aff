#include "app/modules/administrativo/base_centralizada/stores/base_centralizada_store.h"

#include "app/shared/extensions/date_extensions.h"
#include "platform/observable/observable.h"

namespace {

bool blank(const std::optional<QString> &text) { return !text || text->trimmed().isEmpty(); }

}  // namespace

BaseCentralizadaStore::BaseCentralizadaStore() {
    // Kept by followers: what they read is written together in one batch,
    // and a binding evaluated as that batch ends is refused by the check of
    // what bindings read.
    derivados_ << observable::derive(displayStatusCloud_, [this] {
        const EnumStatusCloud s = status.value();
        return blank(mensagemErro.value()) ? s : EnumStatusCloud::erro;
    }) << observable::derive(displayStatus_, [this]() -> std::optional<QString> {
        const auto &data = dataUltimaSincronizacao.value();
        switch (status.value()) {
        case EnumStatusCloud::sincronizado:
        case EnumStatusCloud::erro: return QStringLiteral("Última sinc.: ") + (data ? ext::formatted(*data) : QString());
        case EnumStatusCloud::sincronizandoEnviandoDados: return QStringLiteral("Enviando dados");
        case EnumStatusCloud::sincronizandoBaixandoDados: return QStringLiteral("Baixando dados");
        case EnumStatusCloud::desabilitado: break;
        }
        return std::nullopt;
    });
}

void BaseCentralizadaStore::fromDto(const BaseCentralizadaDto &dto) {
    observable::Action batch;
    base = dto.fields;
    idDispositivo = dto.idDispositivo;
    idEmpresa = dto.idEmpresa;
    idUsuario = dto.idUsuario;
    codigoDispositivo = dto.codigoDispositivo;
    ultimoIdSincronizado = dto.ultimoIdSincronizado;
    dataUltimaSincronizacao = dto.dataUltimaSincronizacao;
    ativada = dto.ativada;
    sincronizando = dto.sincronizando;
    cargaInicial = dto.cargaInicial;
    tabelasSincronizadas = dto.tabelasSincronizadas;
    mensagemErro = dto.mensagemErro;
    status = !dto.ativada                ? EnumStatusCloud::desabilitado
             : blank(dto.mensagemErro) ? EnumStatusCloud::sincronizado
                                       : EnumStatusCloud::erro;
}

BaseCentralizadaDto BaseCentralizadaStore::toDto() const {
    BaseCentralizadaDto dto;
    dto.fields = base.value();
    dto.idDispositivo = idDispositivo.value();
    dto.idEmpresa = idEmpresa.value();
    dto.idUsuario = idUsuario.value();
    dto.codigoDispositivo = codigoDispositivo.value();
    dto.ultimoIdSincronizado = ultimoIdSincronizado.value();
    dto.dataUltimaSincronizacao = dataUltimaSincronizacao.value();
    dto.ativada = ativada.value();
    dto.sincronizando = sincronizando.value();
    dto.cargaInicial = cargaInicial.value();
    dto.tabelasSincronizadas = tabelasSincronizadas.value();
    dto.mensagemErro = mensagemErro.value();
    return dto;
}

void BaseCentralizadaStore::setAtributosSincronizacaoDesativada() {
    observable::Action batch;
    BaseCentralizadaDto dto = toDto();
    dto.setAtributosSincronizacaoDesativada();
    fromDto(dto);
    status = EnumStatusCloud::desabilitado;
}

QString BaseCentralizadaStore::toString() const {
    using observable::valueText;
    const auto data = dataUltimaSincronizacao.value();
    QStringList lines;
    lines << QStringLiteral("idDispositivo: ") + valueText(idDispositivo.value())
          << QStringLiteral("idEmpresa: ") + valueText(idEmpresa.value())
          << QStringLiteral("idUsuario: ") + valueText(idUsuario.value())
          << QStringLiteral("codigoDispositivo: ") + valueText(codigoDispositivo.value())
          << QStringLiteral("ultimoIdSincronizado: ") + valueText(ultimoIdSincronizado.value())
          << QStringLiteral("dataUltimaSincronizacao: ") + (data ? dateTimeToIso(*data) : QStringLiteral("null"))
          << QStringLiteral("ativada: ") + valueText(ativada.value())
          << QStringLiteral("sincronizando: ") + valueText(sincronizando.value())
          << QStringLiteral("cargaInicial: ") + valueText(cargaInicial.value())
          << QStringLiteral("tabelasSincronizadas: ") + valueText(tabelasSincronizadas.value())
          << QStringLiteral("mensagemErro: ") + valueText(mensagemErro.value())
          << QStringLiteral("status: ") + ::toString(status.value())
          << QStringLiteral("displayStatusCloud: ") + ::toString(displayStatusCloud())
          << QStringLiteral("displayStatus: ") + valueText(displayStatus());
    return lines.join(QLatin1Char('\n'));
}

std::unique_ptr<BaseCentralizadaStore> BaseCentralizadaFactory::newStore() { return fromDto(newDto()); }

BaseCentralizadaDto BaseCentralizadaFactory::newDto() {
    BaseCentralizadaDto dto;
    dto.fields.id = generateUuidV1();
    return dto;
}

std::unique_ptr<BaseCentralizadaStore> BaseCentralizadaFactory::fromDto(const BaseCentralizadaDto &dto) {
    auto store = std::make_unique<BaseCentralizadaStore>();
    store->fromDto(dto);
    return store;
}
