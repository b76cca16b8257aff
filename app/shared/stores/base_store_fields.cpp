#include "app/shared/stores/base_store_fields.h"

BaseStoreFields::BaseStoreFields(std::optional<QString> id_, std::optional<QDateTime> criado,
                                 std::optional<QDateTime> deletado, std::optional<QDateTime> alteracao)
    : id(id_ && !id_->isEmpty() ? std::move(id_) : std::optional<QString>(generateUuidV1())),
      dataHoraCriado(std::move(criado)),
      dataHoraDeletado(std::move(deletado)),
      dataHoraUltimaAlteracao(std::move(alteracao)) {}

BaseStoreFields BaseStoreFields::fromBaseDtoFields(const std::optional<BaseDtoFields> &fields) {
    if (!fields) return BaseStoreFields(Empty{});
    return BaseStoreFields(fields->id, fields->dataHoraCriado, fields->dataHoraDeletado,
                           fields->dataHoraUltimaAlteracao);
}

BaseDtoFields BaseStoreFields::toBaseDtoFields() const {
    return BaseDtoFields{id, dataHoraCriado, dataHoraDeletado, dataHoraUltimaAlteracao};
}

BaseStoreFields BaseStoreFields::clone() const {
    if (!id) {  // an empty holder stays empty
        BaseStoreFields copy(Empty{});
        copy.dataHoraCriado = dataHoraCriado;
        copy.dataHoraDeletado = dataHoraDeletado;
        copy.dataHoraUltimaAlteracao = dataHoraUltimaAlteracao;
        return copy;
    }
    return BaseStoreFields(id, dataHoraCriado, dataHoraDeletado, dataHoraUltimaAlteracao);
}

QString BaseStoreFields::toString() const {
    auto text = [](const std::optional<QDateTime> &v) { return v ? dateTimeToIso(*v) : QStringLiteral("null"); };
    return QStringLiteral("BaseStoreFields{id: %1, dataHoraCriado: %2, dataHoraDeletado: %3, dataHoraUltimaAlteracao: %4}")
        .arg(id.value_or(QStringLiteral("null")), text(dataHoraCriado), text(dataHoraDeletado),
             text(dataHoraUltimaAlteracao));
}
