#include "app/modules/nota_fiscal_inutilizacao/services/nota_fiscal_inutilizacao_service.h"

#include "app/modules/nota_fiscal/services/nota_fiscal_contexto.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/stack_trace.h"
#include "libs/tessaly/src/inut/inut_nfe.h"

NotaFiscalInutilizacaoDto NotaFiscalInutilizacaoService::inutilizar(NotaFiscalInutilizacaoDto record) {
    if (!ConnectivityUtils::isOnline()) throw ConnectionException();
    const auto config = nfeConfigService_->getFirst();
    if (!config) throw AppException(kConfiguracoesNaoCadastradas());
    const NFeWebServiceConfigurationDto enderecos =
        enderecosDe(*webServiceConfigurationService_, ambienteDe(*config), record.modelo);
    const ostrel::Certificate certificado = abrirCertificadoDe(*ambiente_, *config);
    const auto empresa = dadosEmpresaService_->getFirst();
    if (!empresa) throw AppException(kEmpresaNaoCadastrada());

    tessaly::InfInutInput in;
    in.tpAmb = QString::number(enumValor(ambienteDe(*config)));
    const auto uf = empresa->endereco.cidade ? UF::getBySigla(empresa->endereco.cidade->siglaEstado.value_or(QString()))
                                              : std::nullopt;
    if (uf) in.cUF = QString::number(uf->codigo());
    in.ano = QString::number(record.dataInutilizacao.date().year() - 2000);
    in.CNPJ = ext::extractNumbers(empresa->cpfCnpj.value_or(QString()));
    in.mod = modeloTexto(record.modelo);
    in.serie = QString::number(record.serie);
    in.nNFIni = QString::number(record.numeracaoInicial);
    in.nNFFin = QString::number(record.numeracaoFinal);
    in.xJust = record.justificativa;
    const tessaly::InutNFe pedido(enderecos.versao, tessaly::InfInut(in),
                                  ambiente_->assinador(certificado, QStringLiteral("infInut")));
    const tessaly::xml::Node assinado = pedido.build();
    const QByteArray enviado = tessaly::xml::toBytes(assinado.get());

    const tessaly::xml::Node resposta = ambiente_->webService(certificado, enderecos)->inutilizar(assinado.get());
    if (!resposta) throw AppException(QString::fromUtf8("A SEFAZ não retornou o resultado da inutilização."));
    const tessaly::RetInutNFe retorno = tessaly::RetInutNFe::parse(resposta.get());
    if (!retorno.infInut) throw AppException(QString::fromUtf8("A SEFAZ não retornou o resultado da inutilização."));
    const auto &inf = *retorno.infInut;
    if (inf.cStat != QStringLiteral("102"))
        throw AppException(inf.cStat.value_or(QString()) + QStringLiteral(": ") + inf.xMotivo.value_or(QString()));

    record.dataRecebimento = dataHoraSefaz(inf.dhRecbto);
    DadosEnvioNotaFiscal a;
    a.xmlEnviado = enviado;
    a.xmlRetornado = reescrever(retorno);
    a.protocolo = protocoloDe(inf.nProt);
    record.autorizacao = a;
    return record;
}

NotaFiscalInutilizacaoDto NotaFiscalInutilizacaoService::saveOrUpdate(NotaFiscalInutilizacaoDto record) {
    try {
        return BaseService::saveOrUpdate(record);
    } catch (const std::exception &e) {
        const bool homologada = record.autorizacao && record.autorizacao->xmlRetornado;
        if (!homologada) throw;
        // The authority already voided these numbers: keep the proof.
        const QString faixa = QString::number(record.numeracaoInicial) + QStringLiteral(" a ") +
                              QString::number(record.numeracaoFinal);
        Logger::saveLogFile(QString::fromUtf8("Inutilização homologada na SEFAZ e não gravada (") + modeloDescricao(record.modelo) +
                                QString::fromUtf8(" série ") + QString::number(record.serie) + QStringLiteral(", ") + faixa +
                                QStringLiteral("): ") + exceptionText(e) + QStringLiteral("\nPedido: ") +
                                QString::fromUtf8(record.autorizacao->xmlEnviado.value_or(QByteArray())) +
                                QStringLiteral("\nRetorno: ") + QString::fromUtf8(*record.autorizacao->xmlRetornado),
                            captureStackTrace());
        throw AppException(exceptionText(e) + QString::fromUtf8("\nA numeração ") + faixa + QString::fromUtf8(" da série ") +
                           QString::number(record.serie) +
                           QString::fromUtf8(" foi inutilizada na SEFAZ, mas não foi gravada neste dispositivo. O pedido e o "
                                             "retorno da SEFAZ foram gravados no log do dia."));
    }
}

NumeracoesNaoUtilizadasDto NotaFiscalInutilizacaoService::numeracoesNaoUtilizadas(EnumModelo modelo, int serie, int primeiro,
                                                                                  int ultimo) const {
    const auto config = nfeConfigService_->getFirst();
    const bool producao = !config || !config->ambiente || *config->ambiente == EnumAmbiente::producao;
    NumeracoesNaoUtilizadasDto r;
    r.ultimaPesquisada = ultimo;
    if (qint64(ultimo) - qint64(primeiro) + 1 > kMaximoNumeracoesPorBusca) {
        r.limitada = true;
        r.ultimaPesquisada = primeiro + kMaximoNumeracoesPorBusca - 1;
    }
    r.numeracoes = repository().numeracoesNaoUtilizadas(modelo, serie, primeiro, r.ultimaPesquisada, producao);
    return r;
}
