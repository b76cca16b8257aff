#pragma once

#include "app/modules/administrativo/sincronizacao/dtos/sincronizacao_dto.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/i_sinc_contract.h"

// One change of the cloud's change log ("sincronizacoes"): "id" (ascending),
// "dataHora", "nomeEntidade", "idEntidade", "idDispositivo" and "operacao" as
// the code 0 (insert), 1 (update) or 2 (delete).
class SincronizacaoContract : public ISincContract<SincronizacaoDto> {
public:
    SincronizacaoContract() = default;
    SincronizacaoContract(std::optional<SincronizacaoDto> record, QString device) {
        dto = std::move(record);
        idDispositivo = std::move(device);
    }

    Json toJson() const override;
    // A code outside the table, or a field of the wrong type, fails the read.
    void fromJson(const Json &json) override;

    static int codigoOperacao(const QString &operacao);  // -1 when unknown
    static std::optional<QString> operacaoDoCodigo(qint64 codigo);

    // The change itself (an empty record when none was read).
    const SincronizacaoDto &change() const;

private:
    static const SincronizacaoDto &vazio();
};
