#pragma once

#include "libs/tessaly/src/nfe_builder/env_nfe/nfe.h"
#include "libs/tessaly/src/nfe_builder/ret_env_nfe/ret_env_nfe.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The processed note (nfeProc 4.00) of a stored authorisation exchange, as
// the DANFE files and the fiscal XML export both write it.
namespace nota_processada {

// An access key as a file name: 44 digits and nothing else (a key can arrive
// by sync, so it may hold anything); "Chave de acesso inválida." otherwise.
QString nomeArquivo(const QString &chaveAcesso, const QString &sufixo = {});
// The first note of a stored enviNFe; "A nota fiscal enviada não foi encontrada no XML." without one.
tessaly::NFe nfeEnviada(const std::optional<QByteArray> &xmlEnviado);
// The protocol of a stored authorisation return; "ProtNFe não informada." without one.
tessaly::ProtNFe protocolo(const std::optional<QByteArray> &xmlRetornado);
// The nfeProc of both as XML text, without a declaration.
QByteArray nfeProc(const tessaly::NFe &nfe, const tessaly::ProtNFe &protNFe);

}  // namespace nota_processada
