/*
 * Gathers the receipt's data into one input struct and leaves the layout of the note to
 * tessaly::ComprovanteDanfe. The constructor stores the values; build() copies them into the
 * struct, hands over the receipt to write on and passes printing back as a callback.
 */
#include "app/shared/comprovante/documentos/comprovante_danfe.h"

#include "app/shared/comprovante/blocos/comprovante_blocos.h"
#include "libs/tessaly/src/danfe/comprovante_impresso/comprovante_danfe.h"

ComprovanteDANFE::ComprovanteDANFE(DadosEmpresaDto dadosEmpresa, ImpressoraConfigDto impressora, bool logoHabilitada,
                                   tessaly::NFe nfe, QString protocolo, QDateTime dataAutorizacao, AppConfigDto appConfig,
                                   bool viaConsumidor, QString mensagemSefaz, QString observacao,
                                   std::optional<int> numeroAtendimento)
    : ComprovanteDocumento(std::move(dadosEmpresa), std::move(impressora), logoHabilitada), nfe_(std::move(nfe)),
      protocolo_(std::move(protocolo)), dataAutorizacao_(std::move(dataAutorizacao)), appConfig_(std::move(appConfig)),
      viaConsumidor_(viaConsumidor), mensagemSefaz_(std::move(mensagemSefaz)), observacao_(std::move(observacao)),
      numeroAtendimento_(numeroAtendimento) {}

IComprovante &ComprovanteDANFE::build() {
    tessaly::ComprovanteDanfe::Entrada entrada;
    entrada.cabecalho = ComprovanteCabecalhoBloco::dadosCabecalho(dadosEmpresa_);
    entrada.logo = dadosEmpresa_.logoEmpresa.value_or(QByteArray());
    entrada.logoHabilitada = logoHabilitada_;
    entrada.protocolo = protocolo_;
    entrada.dataAutorizacao = dataAutorizacao_;
    entrada.viaConsumidor = viaConsumidor_;
    entrada.mensagemSefaz = mensagemSefaz_;
    entrada.observacao = observacao_;
    if (numeroAtendimento_) entrada.numeroAtendimento = QString::number(*numeroAtendimento_);
    entrada.fonte = appConfig_.fonteNcm.value_or(QString());
    // Below 48 columns the compact layout is asked for: 42 columns sets the flag, 48 does not.
    entrada.compacto = colunas() < 48;
    entrada.agora = agora();
    // entrada is a local and can be moved, while nfe_ stays a member. The lambda holds this, so
    // the document must still exist whenever tessaly runs it.
    return tessaly::ComprovanteDanfe(comprovante(), nfe_, std::move(entrada), [this] { imprimir(); }).build();
}
