/*
 * Creates an unsaved link record and fills in the id returned by vincularAplicativo. If that call
 * throws, no record is returned.
 */
#include "app/modules/busca_preco/services/busca_preco_vinculacao_service.h"

BuscaPrecoVinculacaoDto BuscaPrecoVinculacaoService::vincularBuscaPreco(const QString &codigo) {
    // An unset callable gives an empty application name, which does not stop the request.
    const QString nomeApp = contexto_.nomeAplicativo ? contexto_.nomeAplicativo() : QString();
    BuscaPrecoVinculacaoDto d = BuscaPrecoVinculacaoDto::novo();
    d.buscaPrecoIdVinculacao = vincularAplicativo(codigo, contexto_, [&](const std::string &c, const DadosEmpresaDto &e, qint64 id) {
        Api::Json body = Api::Json::object();
        body["Codigo"] = c;
        body["Aplicativo"] = 2;
        body["AplicativoVinculado"] = 3;
        // A missing tax number or company name is sent as an empty string.
        body["CpfCnpj"] = e.cpfCnpj.value_or(QString()).toStdString();
        body["NomeEmpresa"] = e.nome.value_or(QString()).toStdString();
        body["IdCliente"] = id;
        body["Detalhes"] = Api::Json{{"NomeAplicativo", nomeApp.toStdString()}};
        return body;
    });
    return d;
}
