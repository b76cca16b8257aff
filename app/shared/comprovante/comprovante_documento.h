#pragma once

#include "app/modules/administrativo/dados_empresa/dtos/dados_empresa_dto.h"
#include "app/modules/administrativo/impressora_config/dtos/impressora_config_dto.h"
#include "libs/marquel/src/i_comprovante.h"

#include <QDateTime>

#include <functional>
#include <memory>

// The frame of every printed receipt: the builder that fits the printer's
// mode (a picture for `pos`, ESC/POS otherwise) and the print of it.
class ComprovanteDocumento {
public:
    ComprovanteDocumento(DadosEmpresaDto dadosEmpresa, ImpressoraConfigDto impressora, bool logoHabilitada);
    virtual ~ComprovanteDocumento() = default;

    // Lays the receipt out and prints it; answers the builder.
    virtual IComprovante &build() = 0;

    // Hands the builder to the print job; failures reach the caller.
    bool imprimir();

    IComprovante &comprovante() { return *comprovante_; }
    const ImpressoraConfig &impressoraConfig() const { return impressoraConfig_; }
    // Characters per line (48 when the settings hold none).
    int colunas() const { return impressora_.numeroColunas.value_or(48); }

    // The time the receipts print (the clock is replaceable for tests).
    static QDateTime agora();
    static void setRelogio(std::function<QDateTime()> relogio);

protected:
    DadosEmpresaDto dadosEmpresa_;
    ImpressoraConfigDto impressora_;
    ImpressoraConfig impressoraConfig_;
    std::shared_ptr<IComprovante> comprovante_;
    bool fonteAumentada_;
    bool logoHabilitada_;
};
