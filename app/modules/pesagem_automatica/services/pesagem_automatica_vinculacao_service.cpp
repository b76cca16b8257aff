#include "app/modules/pesagem_automatica/services/pesagem_automatica_vinculacao_service.h"

PesagemAutomaticaVinculacaoDto PesagemAutomaticaVinculacaoService::vincularPesagemAutomatica(const QString &codigo) {
    PesagemAutomaticaVinculacaoDto d = PesagemAutomaticaVinculacaoDto::novo();
    d.pesagemAutomaticaIdVinculacao =
        vincularAplicativo(codigo, contexto_, [](const std::string &c, const DadosEmpresaDto &e, qint64 id) {
            Api::Json body = Api::Json::object();
            body["Codigo"] = c;
            body["Aplicativo"] = 2;
            body["CpfCnpj"] = e.cpfCnpj.value_or(QString()).toStdString();
            body["NomeEmpresa"] = e.nome.value_or(QString()).toStdString();
            body["IdCliente"] = id;
            body["AplicativoVinculado"] = 2;
            body["Detalhes"] = Api::Json::object();
            return body;
        });
    return d;
}
