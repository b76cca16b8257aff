#pragma once

#include "app/modules/nota_fiscal_inutilizacao/dtos/nota_fiscal_inutilizacao_dto.h"

#include <QProperty>

#include <memory>

// The editable form of one voided range.
class NotaFiscalInutilizacaoStore {
public:
    NotaFiscalInutilizacaoStore() = default;
    NotaFiscalInutilizacaoStore(const NotaFiscalInutilizacaoStore &) = delete;
    NotaFiscalInutilizacaoStore &operator=(const NotaFiscalInutilizacaoStore &) = delete;

    BaseDtoFields base{};
    QProperty<int> numeracaoInicial{0};
    QProperty<int> numeracaoFinal{0};
    QProperty<std::optional<EnumModelo>> modelo;
    QProperty<int> serie{0};
    QProperty<QString> justificativa;
    QProperty<std::optional<QDateTime>> dataInutilizacao;
    QProperty<std::optional<QDateTime>> dataRecebimento;
    QProperty<std::optional<DadosEnvioNotaFiscal>> autorizacao;
    QProperty<std::optional<QString>> idDispositivo;

    void setNumeracaoInicial(int v) { numeracaoInicial = v; }
    void setNumeracaoFinal(int v) { numeracaoFinal = v; }
    void setModelo(std::optional<EnumModelo> v) { modelo = v; }
    void setSerie(int v) { serie = v; }
    void setJustificativa(const QString &v) { justificativa = v; }
    void setDataInutilizacao(const std::optional<QDateTime> &v) { dataInutilizacao = v; }

    // Fails with "Modelo não infomado." without a model.
    NotaFiscalInutilizacaoDto toDto() const;
    QString toString() const;
};

using NotaFiscalInutilizacaoStorePtr = std::shared_ptr<NotaFiscalInutilizacaoStore>;

class NotaFiscalInutilizacaoStoreFactory {
public:
    // Fresh base fields and the device id of this moment.
    static NotaFiscalInutilizacaoStorePtr novo(const std::optional<QString> &idDispositivo);
    static NotaFiscalInutilizacaoStorePtr fromDto(const NotaFiscalInutilizacaoDto &dto);
};
