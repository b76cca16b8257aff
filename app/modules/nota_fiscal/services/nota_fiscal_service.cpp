/*
 * Carries a fiscal note through its life with the tax authority: validation, transmission, the
 * receipt query, status queries, cancellation, voiding of its number and the printable files. Each
 * exchange loads the settings, addresses and certificate, sends XML, stores the answer in the note
 * and turns the answer's code into a status or an exception. The catch blocks then decide whether
 * the note is kept open, stored as decided, sent again later or deleted. The counter in the
 * settings moves along with the stored notes, inside database transactions, so that the next
 * number follows from both.
 */
#include "app/modules/nota_fiscal/services/nota_fiscal_service.h"

#include "app/modules/app_config/services/app_config_service.h"
#include "app/modules/nota_fiscal/services/nota_fiscal_contexto.h"
#include "app/modules/nota_fiscal/services/nota_processada.h"
#include "app/modules/nota_fiscal/services/numeros_usados_aviso.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/services/coleta_dados_util.h"
#include "app/shared/utils/custom_temp_folder_utils.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/stack_trace.h"
#include "libs/tessaly/src/nfe_builder/cons_reci_nfe/cons_reci_nfe.h"
#include "libs/tessaly/src/nfe_builder/cons_sit_nfe/cons_sit_nfe.h"
#include "libs/tessaly/src/nfe_builder/env_evento/env_evento.h"
#include "libs/tessaly/src/nfe_builder/nfe_proc/nfe_proc.h"
#include "libs/tessaly/src/nfe_builder/ret_env_evento/ret_env_evento.h"
#include "libs/tessaly/src/shared/tessaly_connection_exception.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <curl/curl.h>

#include <algorithm>

using namespace tessaly;

// What one exchange needs, read once by contexto(), so that the settings, addresses and
// certificate stay the same from the building of the request to its sending. The addresses are
// optional because a missing row is reported only when exigirEnderecos() is called.
struct NotaFiscalService::Contexto {
    NfeConfigDto config;
    std::optional<::NFeWebServiceConfigurationDto> enderecos;
    ostrel::Certificate certificado;
    EnumModelo modelo;

    // A missing row fails inside the exchange, as a failed communication.
    const ::NFeWebServiceConfigurationDto &exigirEnderecos() const {
        if (!enderecos)
            throw AppException(QString::fromUtf8("Endereço do serviço da SEFAZ não encontrado para a UF da empresa, o modelo ") +
                               modeloDescricao(modelo) + QString::fromUtf8(" e o ambiente ") +
                               enumDescricao(ambienteDe(config)) + QStringLiteral("."));
        return *enderecos;
    }
};

namespace {

// An exchange that ended without a usable answer, the note stored as open
// and the reason told in Portuguese.
class SemResposta : public AppException {
public:
    using AppException::AppException;
};

// What a person reads of a socket failure: a refused connection is told as
// refused, never as a wait that ran out (none was waited for).
std::optional<QString> semConexao(const std::exception &e) {
    const auto *http = dynamic_cast<const TessalyHttpException *>(&e);
    if (!http || !http->isSocketError()) return std::nullopt;
    switch (http->curlCode()) {
    case CURLE_COULDNT_CONNECT:
        return QString::fromUtf8("Não foi possível conectar ao servidor da SEFAZ: a conexão foi recusada.");
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QString::fromUtf8("Não foi possível conectar ao servidor da SEFAZ: o endereço do servidor não foi encontrado. "
                                 "Verifique a conexão com a internet.");
    default:
        return QString::fromUtf8("A conexão com o servidor da SEFAZ foi interrompida antes da resposta.");
    }
}

QString texto(const Texto &t) { return t.value_or(QString()); }

xml::Document parseBytes(const std::optional<QByteArray> &bytes) {
    return xml::parse(bytes.value_or(QByteArray()));
}

QString situacaoDescricao(const std::optional<EnumSituacaoNotaFiscal> &s) { return s ? enumDescricao(*s) : QString(); }

// The authority has decided these notes for good.
bool situacaoFinal(const std::optional<EnumSituacaoNotaFiscal> &s) {
    return s == EnumSituacaoNotaFiscal::autorizada || s == EnumSituacaoNotaFiscal::cancelada ||
           s == EnumSituacaoNotaFiscal::denegada;
}

QString continuaNaSituacao(const NotaFiscalDto &nota) {
    return QString::fromUtf8("Não foi possível consultar a situação da nota fiscal na SEFAZ; ela continua \"") +
           situacaoDescricao(nota.situacao) + QStringLiteral("\".");
}

// The number of `nota` as the authority's refusal `r` says it is held; a
// stored offline note (printed with it) is the one that takes another number.
NotaFiscalNumeroUsadoDto numeroUsado(const NotaFiscalDto &nota, const ExcRejeicao &r) {
    NotaFiscalNumeroUsadoDto u;
    u.modelo = nota.modelo;
    u.serie = nota.serie;
    u.numero = nota.numero;
    u.ambienteProducao = nota.ambienteProducao;
    u.codigo = r.codigo.value_or(QString());
    // "Duplicidade de NF-e, com diferença na Chave de Acesso [chNFe:4126...]".
    static const QRegularExpression chave(QStringLiteral("chNFe:\\s*(\\d{44})"));
    if (const auto m = chave.match(r.mensagem()); m.hasMatch()) u.chaveAcessoSefaz = m.captured(1);
    if (nota.fields.dataHoraCriado && nota.offline) u.idNotaFiscal = nota.fields.id;
    return u;
}

}  // namespace

void NotaFiscalService::trace(const QString &palavra, const NotaFiscalDto &nota, bool comChave) {
    qInfo().noquote() << palavra + nota.identificacao() +
                             (comChave ? QStringLiteral(". Chave de acesso: ") + nota.chaveAcesso : QString());
}

// Strips the listed spellings wherever they occur, because verificaCStat puts its own "Rejeição"
// and the code in front. "Rejeição: Duplicidade de NF-e" becomes "Duplicidade de NF-e"; an absent
// reason gives an empty string.
QString NotaFiscalService::trataMotivo(const std::optional<QString> &motivo) {
    if (!motivo) return {};
    QString m = *motivo;
    for (const char *prefixo : {"rejeicao:", "rejeição:", "REJEICAO:", "REJEIÇÃO:", "Rejeicao:", "Rejeição:"})
        m.remove(QString::fromUtf8(prefixo));
    return m.trimmed();
}

// The receipt number decides how the note is asked about later: with one, atualizarSituacao
// queries the batch; without one, the status is indefinida and the access key is used.
void NotaFiscalService::marcarSemResposta(NotaFiscalDto &nota) {
    nota.situacao = nota.nRec ? EnumSituacaoNotaFiscal::loteEmProcessamento : EnumSituacaoNotaFiscal::indefinida;
}

// Never returns normally. The note is stored before the throw, so a sending whose outcome is
// unknown leaves a row that can be queried afterwards. If the storing itself fails, that error is
// the one the caller sees.
void NotaFiscalService::semResposta(NotaFiscalDto &nota, const std::exception &erro, bool registrar) {
    marcarSemResposta(nota);
    saveOrUpdateNotaFiscal(nota);
    const std::optional<QString> socket = semConexao(erro);
    if (registrar) Logger::saveLogFile(exceptionText(erro), captureStackTrace(), true);
    throw SemResposta(socket.value_or(kComunicacaoInstavel()));
}

// True tells the caller to rethrow without deleting the note; false, for an online note or one not
// yet stored, leaves the decision to the caller.
bool NotaFiscalService::manterContingencia(NotaFiscalDto &nota, const ExcRejeicao *recusa) {
    // A contingency note is already on the customer's paper: never dropped
    // with its batch, it is sent again in a new one (under another number
    // when the authority holds its own).
    if (!nota.offline || !nota.fields.dataHoraCriado) return false;
    nota.situacao = EnumSituacaoNotaFiscal::naoEnviada;
    // With the old receipt left in place, the next status query would ask about the batch that has
    // just failed.
    nota.nRec.reset();
    saveOrUpdateNotaFiscal(nota);
    if (recusa && recusa->numeroJaUsadoNaSefaz()) passarDoNumero(nota, *recusa);
    return true;
}

// Deletes the note and settles its number in one transaction. With a refusal in tomado the number
// counts as used: a counter at 56 and a note 57 give 57. Without one the number is given back if
// it was the last: 57 returns to 56, while a counter already at 60 stays at 60.
void NotaFiscalService::descartarNota(NotaFiscalDto &nota, const ExcRejeicao *tomado) {
    std::optional<NotaFiscalNumeroUsadoDto> novo;
    SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
        NfeConfigDto config = configuracao();
        d_.notaFiscalRepository->deleteRecord(nota);
        if (tomado) novo = d_.numerosUsados->registrar(numeroUsado(nota, *tomado), txn);
        std::optional<int> *ultimo = contadorDaSerie(config, nota);
        if (!ultimo) return;
        const std::optional<int> antes = *ultimo;
        if (tomado) *ultimo = std::max(ultimo->value_or(0), nota.numero);
        // A number given after it (a later note, one passed over) stays
        // given: the authority may hold it.
        else if (*ultimo == nota.numero) *ultimo = nota.numero - 1;
        // The settings are written only when the counter really changed, so discarding a note of
        // an older number leaves their row untouched.
        if (*ultimo != antes) d_.nfeConfigRepository->update(config);
    });
    // The notice comes after the transaction, so an error inside it, which leaves this method by
    // exception, announces nothing.
    if (novo) NumerosUsadosAviso::avisar(*novo, true);
}

// Returns a pointer into the config passed in, valid only as long as that object lives. Changing
// the counter through it changes the copy in memory, and the caller still has to write the config
// back. An unset series is compared as 0.
std::optional<int> *NotaFiscalService::contadorDaSerie(NfeConfigDto &config, const NotaFiscalDto &nota) {
    // The settings keep one counter per model, that of the series now set:
    // a note of another series (printed before the series changed) moves none.
    const bool nfce = nota.modelo == EnumModelo::NFCe;
    if ((nfce ? config.serieNfce : config.serieNfe).value_or(0) != nota.serie) return nullptr;
    return nfce ? &config.ultimoNumeroNfce : &config.ultimoNumeroNfe;
}

void NotaFiscalService::passarDoNumero(const NotaFiscalDto &nota, const ExcRejeicao &recusa) {
    // Notes issued from another copy of the shop's data (a restored backup
    // older than the last note) hold numbers this file does not know: the
    // next note is numbered after the one refused.
    std::optional<NotaFiscalNumeroUsadoDto> novo;
    SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
        novo = d_.numerosUsados->registrar(numeroUsado(nota, recusa), txn);
        NfeConfigDto config = configuracao();
        std::optional<int> *ultimo = contadorDaSerie(config, nota);
        // The counter only moves forward. With the counter at 40 and a refused number 52 it
        // becomes 52, and proximoNumero then gives at least 53; with the counter at 60 nothing is
        // written. The refused number has been registered by then in either case.
        if (!ultimo || (*ultimo && **ultimo >= nota.numero)) return;
        *ultimo = nota.numero;
        d_.nfeConfigRepository->update(config);
    });
    if (novo) NumerosUsadosAviso::avisar(*novo);
}

// Used after the authority answers that it already has the note. A failed query or any status
// other than authorised gives false and leaves the note unchanged, so the caller goes on with the
// original refusal. On true the note has been updated and stored.
bool NotaFiscalService::autorizadaNaSefaz(NotaFiscalDto &nota) {
    std::optional<ResultadoConsultaNotaFiscal> r;
    try {
        r = consultar(nota);
    } catch (const std::exception &) {
        return false;
    }
    if (r->situacao != EnumSituacaoNotaFiscal::autorizada) return false;
    aplicarConsulta(nota, *r);
    saveOrUpdateNotaFiscal(nota);
    return true;
}

NfeConfigDto NotaFiscalService::configuracao() const {
    auto config = d_.nfeConfigRepository->getFirst();
    if (!config) throw AppException(kConfiguracoesNaoCadastradas());
    return std::move(*config);
}

// Missing settings, an unset environment or a missing certificate file throw here, before any
// exchange starts. A missing address row does not: it travels as an empty optional and fails in
// exigirEnderecos().
NotaFiscalService::Contexto NotaFiscalService::contexto(EnumModelo modelo) const {
    NfeConfigDto config = configuracao();
    auto enderecos = d_.webServiceConfigurationService->getWebServiceNFe(ambienteDe(config), modelo);
    ostrel::Certificate certificado = abrirCertificadoDe(*d_.ambiente, config);
    return Contexto{std::move(config), std::move(enderecos), std::move(certificado), modelo};
}

// ---------------------------------------------------------------- issuing

void NotaFiscalService::validarEmissao(const NotaFiscalDto &nota) const {
    const NfeConfigDto config = configuracao();
    if (config.certificadoDigital && config.certificadoDigital->vencimento &&
        *config.certificadoDigital->vencimento < QDateTime::currentDateTime())
        throw ExpiredCertificateException(QString::fromUtf8("Certificado digital está vencido."));
    // An indefinida note may be sent again because it goes out with the same XML and key: if the
    // authority received it the first time, the refusal that follows is resolved by
    // autorizadaNaSefaz.
    if (nota.situacao != EnumSituacaoNotaFiscal::naoEnviada && nota.situacao != EnumSituacaoNotaFiscal::indefinida)
        throw AppException(QString::fromUtf8("Nota fiscal na situação \"") + situacaoDescricao(nota.situacao) +
                           QString::fromUtf8("\" não pode ser emitida."));
    if (nota.modelo == EnumModelo::NFCe) exigirEnderecosConsulta(config);
    if (!nota.offline && !ConnectivityUtils::isOnline()) throw ConnectionException();
}

void NotaFiscalService::exigirEnderecosConsulta(const NfeConfigDto &config) const {
    // An NFC-e without the state's consultation addresses carries a QR code
    // and a DANFE link that lead nowhere; a missing row fails later, as a
    // failed exchange.
    if (!d_.webServiceConfigurationService || !config.ambiente) return;
    const auto row = d_.webServiceConfigurationService->getWebServiceNFe(*config.ambiente, EnumModelo::NFCe);
    // Text made only of spaces counts as missing too, and one missing address of the two is enough
    // to refuse the note.
    auto vazio = [](const std::optional<QString> &t) { return !t || t->trimmed().isEmpty(); };
    if (!row || (!vazio(row->enderecoQrcode) && !vazio(row->enderecoDanfe))) return;
    const auto uf = UF::getBySigla(row->uf);
    throw AppException(QString::fromUtf8("Os endereços de consulta da NFC-e (QR Code e consulta pela chave de acesso) não estão "
                                         "configurados para ") +
                       (uf ? uf->toString() : row->uf) + QString::fromUtf8(" no ambiente de ") +
                       enumDescricao(*config.ambiente).toLower() + QString::fromUtf8(". A nota não foi enviada."));
}

// Reads the XML that will be sent, not the fields of the note, and looks at the first note in it;
// XML without one passes. All products are collected before throwing, so one message names them
// all. When both codes are missing somewhere, only the NCM error is raised.
void NotaFiscalService::validarXmlNcmCest(const NotaFiscalDto &nota) const {
    const xml::Document doc = parseBytes(nota.autorizacao.xmlEnviado);
    const EnviNFe envi = EnviNFe::parse(xml::root(doc));
    if (envi.nfe.empty() || !envi.nfe.front().infNFe) return;
    const InfNFe &inf = *envi.nfe.front().infNFe;
    // Issuers with CRT 4 are exempt from the NCM check, but not from the CEST check below.
    const bool mei = inf.emit_ && inf.emit_->CRT == QStringLiteral("4");
    QStringList semNcm, semCest;
    for (const Det &det : inf.det) {
        const QString produto = det.prod ? texto(det.prod->xProd) : QString();
        if (!mei && (!det.prod || texto(det.prod->NCM).isEmpty())) semNcm << produto;
        // Only items whose CSOSN or CST is 500 need a CEST; an item with no product data counts as
        // having none.
        const bool st = det.imposto && det.imposto->ICMS && det.imposto->ICMS->icmsItem &&
                        det.imposto->ICMS->icmsItem->CsosnCst() == QStringLiteral("500");
        if (st && (!det.prod || texto(det.prod->CEST).isEmpty())) semCest << produto;
    }
    const QString s = semNcm.size() > 1 || semCest.size() > 1 ? QStringLiteral("s") : QString();
    if (!semNcm.isEmpty())
        throw NcmXmlException(QString::fromUtf8("NCM não informado para o") + s + QStringLiteral(" produto") + s +
                              QStringLiteral(": \n\t- ") + semNcm.join(QStringLiteral("\n\t- ")) + QStringLiteral("\n"));
    if (!semCest.isEmpty())
        throw CestXmlException(QString::fromUtf8("CEST não informado para o") + s + QStringLiteral(" produto") + s +
                               QStringLiteral(": \n\t-") + semCest.join(QStringLiteral("\n- ")) + QStringLiteral("\n"));
}

// Turns the answer stored in xmlRetornado into a status on the note or an exception, so callers
// must store the new answer before calling. It changes the note in memory only; saving is left to
// the caller. Refusals leave the status as it was.
NotaFiscalDto NotaFiscalService::verificaCStat(NotaFiscalDto &nota) const {
    const xml::Document retDoc = parseBytes(nota.autorizacao.xmlRetornado);
    const RetEnviNFe ret = RetEnviNFe::parse(xml::root(retDoc));
    const auto &prot = ret.protNFe;
    const QString motivo = trataMotivo(prot ? prot->infProt.xMotivo : ret.xMotivo);
    // Checked on the batch code before anything else: 103 means there is no verdict on the note
    // yet, and emitir follows up with the receipt query.
    if (ret.cStat == QStringLiteral("103")) {
        nota.situacao = EnumSituacaoNotaFiscal::loteEmProcessamento;
        return nota;
    }
    // The note's own result outranks that of the batch: with 104 on the batch and 100 in the
    // protocol, codigo is 100 and the note is authorised. The batch code is used only when no
    // protocol came.
    const QString codigo = texto(prot ? prot->infProt.cStat : ret.cStat);
    auto protocolo = [&] {
        nota.autorizacao.protocolo = prot ? protocoloDe(prot->infProt.nProt) : std::nullopt;
        nota.cMsg = prot ? texto(prot->infProt.cMsg) : QString();
        nota.xMsg = prot ? texto(prot->infProt.xMsg) : QString();
    };
    if (codigo == QStringLiteral("100") || codigo == QStringLiteral("150")) {
        nota.situacao = EnumSituacaoNotaFiscal::autorizada;
        protocolo();
        trace(QStringLiteral("AUTORIZADA "), nota);
        return nota;
    }
    if (codigo == QStringLiteral("105")) throw ExcLoteEmProcessamento();
    if (codigo == QStringLiteral("106")) throw ExcLoteNaoLocalizado();
    if (codigo == QStringLiteral("110") || codigo == QStringLiteral("301") || codigo == QStringLiteral("302")) {
        // Status and protocol are set before the throw because the callers catch ExcNFeDenegada
        // and store the note as it then stands.
        nota.situacao = EnumSituacaoNotaFiscal::denegada;
        protocolo();
        trace(QStringLiteral("DENEGADA "), nota);
        throw ExcNFeDenegada(codigo + QStringLiteral(" - ") + motivo);
    }
    if (codigo == QStringLiteral("656"))
        throw ExcRejeicaoConsumoIndevido(QStringLiteral("Consumo Indevido - ") + codigo + QStringLiteral(" - ") + motivo);
    const xml::Document enviado = parseBytes(nota.autorizacao.xmlEnviado);
    throw ExcRejeicao(QString::fromUtf8("Erro ao emitir nota fiscal.\nRejeição ") + codigo + QStringLiteral(": ") + motivo,
                      xml::toBytes(xml::root(enviado)), codigo);
}

// Takes the note by value, so the caller's object keeps its data when issuing fails;
// emitirNumerando relies on that to read the number afterwards. An offline note is only validated
// and stored, with no exchange.
NotaFiscalDto NotaFiscalService::emitir(NotaFiscalDto nota) {
    NotaFiscalDto resultado;
    if (nota.offline) {
        validarEmissao(nota);
        trace(QStringLiteral("EMITIDA OFFLINE "), nota, false);
        resultado = saveOrUpdateNotaFiscal(nota);
    } else {
        resultado = transmitir(nota);
        // One receipt query follows a batch that was only accepted. The note is already stored in
        // processing, so if this query throws, a later status query can take it up again.
        if (resultado.situacao == EnumSituacaoNotaFiscal::loteEmProcessamento) resultado = consultarLoteNFe(resultado);
    }
    // Fire-and-forget: a failed sending only reaches the message file.
    ColetaDadosUtil::nfc(modeloDescricao(resultado.modelo), resultado.valorTotal, resultado.ambienteProducao, resultado.offline);
    return resultado;
}

// Asks, validates, sends and stores, in that order. A refused note that was never stored stays
// unstored, whereas a lost answer stores it as open, since the authority may have it.
NotaFiscalDto NotaFiscalService::transmitir(NotaFiscalDto &nota) {
    trace(QStringLiteral("Transmitindo "), nota);
    if (nota.situacao == EnumSituacaoNotaFiscal::indefinida || nota.situacao == EnumSituacaoNotaFiscal::loteEmProcessamento) {
        // An earlier sending may have gone through, so the authority is asked before sending
        // again. When the query by key gets no answer the note comes back as indefinida and the
        // sending goes on; a status such as cancelled is stopped by validarEmissao.
        atualizarSituacaoBySefaz(nota);
        if (nota.situacao == EnumSituacaoNotaFiscal::autorizada) {
            trace(QString::fromUtf8("JÁ ESTAVA AUTORIZADA "), nota);
            return nota;
        }
    }
    validarXmlNcmCest(nota);
    validarEmissao(nota);
    const Contexto ctx = contexto(nota.modelo);
    try {
        const xml::Document enviado = parseBytes(nota.autorizacao.xmlEnviado);
        const xml::Node resposta =
            d_.ambiente->webService(ctx.certificado, ctx.exigirEnderecos())->transmitir(xml::root(enviado));
        if (!resposta) throw AppException(QString::fromUtf8("A SEFAZ não retornou o resultado da autorização."));
        const RetEnviNFe ret = RetEnviNFe::parse(resposta.get());
        // Must come before verificaCStat, which parses the answer from this field and would
        // otherwise judge the previous one.
        nota.autorizacao.xmlRetornado = reescrever(ret);
        // Taken before the verdict as well, so that a failure in the next step still leaves the
        // note with its receipt and marked as in processing.
        if (ret.infRec && ret.infRec->nRec) nota.nRec = ret.infRec->nRec;
        verificaCStat(nota);
    } catch (const ExcRejeicao &r) {
        if (r.numeroJaUsadoNaSefaz()) {
            // A stored online note (its answer lost, then not found by its
            // key) can never take that number: dropped, so that the next
            // issue builds a new one instead of sending the number again.
            if (nota.fields.dataHoraCriado && !nota.offline) descartarNota(nota, &r);
            else passarDoNumero(nota, r);
        }
        // Received before, its answer lost: what the authority decided stands.
        else if (r.notaJaRecebida() && autorizadaNaSefaz(nota)) return nota;
        throw;
    } catch (const ExcNFeDenegada &) {
        saveOrUpdateNotaFiscal(nota);
        throw;
    } catch (const std::exception &e) {
        semResposta(nota, e, true);
    }
    return saveOrUpdateNotaFiscal(nota);
}

// Takes the greatest of the stored notes, the counter and 0, plus 1. With 120 in the table and 118
// in the counter the result is 121; a series never used gives 1. The counter counts only if the
// settings hold that same series, as it says nothing about others.
int INotaFiscalService::proximoNumero(const NfeConfigDto &config, EnumModelo modelo, int serie) const {
    const bool nfce = modelo == EnumModelo::NFCe;
    const int ultimo = (nfce ? config.serieNfce : config.serieNfe).value_or(0) == serie
                           ? (nfce ? config.ultimoNumeroNfce : config.ultimoNumeroNfe).value_or(0)
                           : 0;
    return std::max({getUltimoNumeroBySerieModelo(serie, modelo), ultimo, 0}) + 1;
}

// Issues the note and, while the authority holds its number for another one, rebuilds it through
// montar and tries again. montar has to give the note a new number; the failed attempt has already
// moved the counter of the configured series, so proximoNumero yields a later one.
NotaFiscalDto INotaFiscalService::emitirNumerando(NotaFiscalDto &nota, const std::function<NotaFiscalDto()> &montar) {
    const int primeiro = nota.numero;
    for (int numeros = 1;; ++numeros) {
        try {
            return emitir(nota);
        } catch (const ExcRejeicao &r) {
            // An offline note already went out on paper with its number.
            if (!r.numeroJaUsadoNaSefaz() || nota.offline) throw;
            // kNumerosJaUsados limits the attempts, counting the first. If it were 3 and the first
            // number 10, the numbers 10, 11 and 12 would be tried, and the message would name 10
            // to 12 and point to 13.
            if (numeros < kNumerosJaUsados) {
                nota = montar();
                continue;
            }
            throw ExcRejeicao(r.mensagem() + QString::fromUtf8("\n\nA SEFAZ já tem %1 desta série com os números %2 a %3, emitidas a "
                                                               "partir de outra cópia dos dados (como um backup restaurado depois "
                                                               "delas). Tente novamente: a emissão segue do número %4.")
                                                 .arg(modeloDescricao(nota.modelo))
                                                 .arg(primeiro)
                                                 .arg(nota.numero)
                                                 .arg(nota.numero + 1),
                              r.xml, r.codigo);
        }
    }
}

// Asks how the batch of a stored receipt ended and applies the verdict. This can delete the note:
// a refusal or a batch not found discards it unless it is a contingency note, so callers must not
// assume that the row still exists after an exception.
NotaFiscalDto NotaFiscalService::consultarLoteNFe(NotaFiscalDto &nota) {
    // A decided note is asked by its key: the receipt tells only how its
    // batch went, and a failed or "not found" receipt would reopen or delete it.
    if (situacaoFinal(nota.situacao)) return atualizarSituacaoBySefaz(nota);
    const Contexto ctx = contexto(nota.modelo);
    const ::NFeWebServiceConfigurationDto &enderecos = ctx.exigirEnderecos();
    auto ws = d_.ambiente->webService(ctx.certificado, enderecos);
    try {
        const xml::Document retDoc = parseBytes(nota.autorizacao.xmlRetornado);
        const RetEnviNFe anterior = RetEnviNFe::parse(xml::root(retDoc));
        const xml::Node consulta =
            ConsReciNFe(QStringLiteral("4.00"), anterior.tpAmb, anterior.infRec ? anterior.infRec->nRec : std::nullopt).build();
        // Blocks the calling thread for three seconds, giving the authority time to process the
        // batch before it is asked.
        d_.ambiente->aguardar(std::chrono::seconds(3));
        const xml::Node resposta = ws->consultarRetorno(consulta.get());
        if (!resposta) throw AppException(QString::fromUtf8("A SEFAZ não retornou o resultado do lote."));
        const RetEnviNFe ret = RetEnviNFe::parse(resposta.get());
        nota.autorizacao.xmlRetornado = reescrever(ret);
        verificaCStat(nota);
    } catch (const ExcRejeicaoConsumoIndevido &) {
        marcarSemResposta(nota);
        saveOrUpdateNotaFiscal(nota);
        throw;
    } catch (const ExcRejeicao &r) {
        if (r.notaJaRecebida() && autorizadaNaSefaz(nota)) return nota;
        if (manterContingencia(nota, &r)) throw;
        // The second argument decides the fate of the number: passed on, it counts as taken and
        // the counter stays at or above it; null gives it back for the next note when it was the
        // last one issued.
        descartarNota(nota, r.numeroJaUsadoNaSefaz() ? &r : nullptr);
        throw;
    } catch (const ExcLoteNaoLocalizado &) {
        if (manterContingencia(nota, nullptr)) throw;
        descartarNota(nota, nullptr);
        throw;
    } catch (const ExcLoteEmProcessamento &) {
        throw;
    } catch (const ExcNFeDenegada &) {
        saveOrUpdateNotaFiscal(nota);
        throw;
    } catch (const std::exception &e) {
        semResposta(nota, e, false);
    }
    return saveOrUpdateNotaFiscal(nota);
}

// A creation date marks a note that already has a row: it is updated and the counter is left
// alone. A new note is inserted together with the settings.
NotaFiscalDto NotaFiscalService::saveOrUpdateNotaFiscal(NotaFiscalDto &nota) {
    if (nota.fields.dataHoraCriado) {
        // Called for its check alone: without a settings row it throws and the note is not
        // updated.
        configuracao();
        d_.notaFiscalRepository->update(nota);
        return nota;
    }
    // Marks a new note that still has something to settle with the authority.
    // tratarNotaFiscalIndefinida later acts on online notes that carry this mark.
    if (nota.situacao == EnumSituacaoNotaFiscal::indefinida || nota.offline) nota.pendente = true;
    // The counter and the note are stored together: a note that cannot be
    // stored does not move the counter. The settings are read in the same
    // transaction, so a pull of them merging this row waits or is waited for.
    auto db = SQFLiteHelper::getDb();
    try {
        db->transaction([&](Transaction &txn) {
            NfeConfigDto config = configuracao();
            std::optional<int> *ultimo = contadorDaSerie(config, nota);
            if (ultimo && *ultimo) *ultimo = nota.numero;
            d_.nfeConfigRepository->updateInTransaction(config, txn);
            d_.notaFiscalRepository->saveInTransaction(nota, txn);
        });
    } catch (...) {
        // Every updateInTransaction has to be closed by one of two calls: this one when anything
        // threw, or publicarGravacao once the transaction has returned.
        d_.nfeConfigRepository->descartarGravacao();
        throw;
    }
    d_.nfeConfigRepository->publicarGravacao();
    return nota;
}

// ---------------------------------------------------------------- queries

ResultadoConsultaNotaFiscal NotaFiscalService::consultar(const NotaFiscalDto &nota) const {
    if (!ConnectivityUtils::isOnline()) throw ConnectionException();
    const Contexto ctx = contexto(nota.modelo);
    const xml::Node consulta = ConsSitNFe(QStringLiteral("4.00"), QString::number(enumValor(ambienteDe(ctx.config))),
                                          QStringLiteral("CONSULTAR"), nota.chaveAcesso)
                                   .build();
    const xml::Node resposta = d_.ambiente->webService(ctx.certificado, ctx.exigirEnderecos())->consultar(consulta.get());
    if (!resposta) throw AppException(QString::fromUtf8("A SEFAZ não retornou a situação da nota fiscal."));
    RetConsSitNFe ret = RetConsSitNFe::parse(resposta.get());
    const QString cStat = texto(ret.cStat);
    const QString xMotivo = texto(ret.xMotivo);
    qDebug().noquote() << cStat + QStringLiteral(" - ") + xMotivo;
    // Moves the parsed answer out, so it may run only once; each use returns at once. The code and
    // reason were copied beforehand, which keeps them usable in the exceptions below.
    auto resultado = [&](EnumSituacaoNotaFiscal s) { return ResultadoConsultaNotaFiscal{s, std::move(ret)}; };
    if (cStat == QStringLiteral("100") || cStat == QStringLiteral("150")) return resultado(EnumSituacaoNotaFiscal::autorizada);
    if (cStat == QStringLiteral("101")) return resultado(EnumSituacaoNotaFiscal::cancelada);
    if (cStat == QStringLiteral("110") || cStat == QStringLiteral("301") || cStat == QStringLiteral("302"))
        return resultado(EnumSituacaoNotaFiscal::denegada);
    // Both codes become naoEnviada, but atualizarSituacao looks at the code again, because 613
    // tells that the authority holds the number under a different key.
    if (cStat == QStringLiteral("217") || cStat == QStringLiteral("613")) return resultado(EnumSituacaoNotaFiscal::naoEnviada);
    if (cStat == QStringLiteral("656"))
        throw ExcRejeicaoConsumoIndevido(QStringLiteral("Consumo Indevido - ") + cStat + QStringLiteral(" - ") + xMotivo);
    throw ExcRejeicao(QStringLiteral("Retorno Consulta ") + modeloDescricao(nota.modelo) + QStringLiteral(" - ") + cStat +
                          QStringLiteral(" - ") + xMotivo,
                      std::nullopt, cStat);
}

NotaFiscalDto NotaFiscalService::atualizarSituacaoBySefaz(NotaFiscalDto &nota) { return atualizarSituacao(nota, nullptr); }

// Brings the note in line with the authority, by receipt for an open batch and by key otherwise.
// When given, chaveDiferente is filled only on the path by key and only for code 613. A note
// without a final status whose query fails comes back as indefinida instead of throwing, so
// callers must read the status.
NotaFiscalDto NotaFiscalService::atualizarSituacao(NotaFiscalDto &nota, std::optional<ExcRejeicao> *chaveDiferente) {
    if (!ConnectivityUtils::isOnline()) throw ConnectionException();
    // Only an open batch is asked by its receipt; a decided note keeps its
    // receipt number but is asked by its key (below).
    const bool final = situacaoFinal(nota.situacao);
    if (nota.nRec && !final) {
        try {
            return consultarLoteNFe(nota);
        } catch (const ExcLoteEmProcessamento &) {
            nota.situacao = EnumSituacaoNotaFiscal::loteEmProcessamento;
            saveOrUpdateNotaFiscal(nota);
            throw;
        } catch (const ExcLoteNaoLocalizado &) {
            // consultarLoteNFe has normally discarded the note by now. The lookup makes sure that
            // a row already gone is not deleted twice, and contingency notes are kept.
            if (!nota.offline && nota.fields.dataHoraCriado && !nota.fields.dataHoraDeletado &&
                d_.notaFiscalRepository->getById(nota.fields.id))
                d_.notaFiscalRepository->deleteRecord(nota);
            throw;
        } catch (const ExcRejeicao &) {
            throw;
        } catch (const ExcNFeDenegada &) {
            throw;  // consultarLoteNFe stored it
        } catch (const SemResposta &) {
            throw;  // stored in processing; its reason (a refused connection) stands
        } catch (const std::exception &) {
            nota.situacao = EnumSituacaoNotaFiscal::loteEmProcessamento;
            saveOrUpdateNotaFiscal(nota);
            throw AppException(kComunicacaoInstavel());
        }
    }
    std::optional<ResultadoConsultaNotaFiscal> r;
    try {
        r = consultar(nota);
    } catch (const ExcRejeicao &) {
        throw;
    } catch (const std::exception &e) {
        // Without an answer a final status stays: the authority already
        // decided that note, and a note marked open would leave the lists
        // and exports of authorised, cancelled and denied notes.
        if (final) throw AppException(continuaNaSituacao(nota) + QStringLiteral("\n") + exceptionText(e));
        nota.situacao = EnumSituacaoNotaFiscal::indefinida;
        return saveOrUpdateNotaFiscal(nota);
    }
    // Has to precede the comparison of statuses: a note already naoEnviada returns on the next
    // line, and the caller would never learn that its number is taken.
    if (chaveDiferente && texto(r->retorno.cStat) == QStringLiteral("613"))
        chaveDiferente->emplace(texto(r->retorno.xMotivo), std::nullopt, QStringLiteral("613"));
    if (r->situacao == nota.situacao) return nota;
    // "Not in the base" cannot undo a decision the authority gave: reopened,
    // the note would be voided and deleted as never received.
    if (final && r->situacao == EnumSituacaoNotaFiscal::naoEnviada)
        throw AppException(continuaNaSituacao(nota) + QStringLiteral("\n") + texto(r->retorno.cStat) + QStringLiteral(" - ") +
                           texto(r->retorno.xMotivo));
    aplicarConsulta(nota, *r);
    return saveOrUpdateNotaFiscal(nota);
}

// Writes the result of a query by key into the note in memory; the caller saves it. Statuses
// without a case of their own only replace the status.
void NotaFiscalService::aplicarConsulta(NotaFiscalDto &nota, const ResultadoConsultaNotaFiscal &r) {
    const auto &prot = r.retorno.protNFe;
    auto respostaAutorizacao = [&] {
        // The answer is converted to the form of an authorisation answer, since verificaCStat and
        // consultarLoteNFe parse this field as one, and gerarArquivosDanfe takes the protocol from
        // it.
        nota.autorizacao.xmlRetornado = reescrever(r.retorno.toRetEnviNFe());
        nota.autorizacao.protocolo = protocoloDe(prot ? prot->infProt.nProt : std::nullopt);
    };
    switch (r.situacao) {
    case EnumSituacaoNotaFiscal::autorizada:
        respostaAutorizacao();
        nota.cMsg = prot ? texto(prot->infProt.cMsg) : QString();
        nota.xMsg = prot ? texto(prot->infProt.xMsg) : QString();
        break;
    case EnumSituacaoNotaFiscal::denegada: respostaAutorizacao(); break;
    case EnumSituacaoNotaFiscal::cancelada:
        nota.cancelamento.protocolo = protocoloDe(prot ? prot->infProt.nProt : std::nullopt);
        break;
    default: break;
    }
    nota.situacao = r.situacao;
}

// ---------------------------------------------------------------- cancellation

NotaFiscalDto NotaFiscalService::cancelar(NotaFiscalDto &nota) {
    std::optional<NotaFiscalDto> substituta;
    if (nota.idNotaFiscalSubstituta && !nota.idNotaFiscalSubstituta->trimmed().isEmpty())
        substituta = d_.notaFiscalRepository->getById(nota.idNotaFiscalSubstituta);
    if (substituta) {
        // The order matters: an indefinida substitute is asked about first, and if that shows it
        // was not received, the next line sends it. Only then is it required to be authorised, so
        // the customer is never left without a valid note.
        if (substituta->situacao == EnumSituacaoNotaFiscal::indefinida) atualizarSituacaoBySefaz(*substituta);
        if (substituta->situacao == EnumSituacaoNotaFiscal::naoEnviada) transmitir(*substituta);
        if (substituta->situacao != EnumSituacaoNotaFiscal::autorizada)
            throw AppException(QString::fromUtf8("Não é possível realizar o cancelamento por substituição enquanto a nota "
                                                 "substituta não estiver autorizada."));
    }
    const bool porSubstituicao = substituta.has_value();
    qInfo().noquote() << QStringLiteral("Cancelando ") + (porSubstituicao ? QString::fromUtf8("por substituição") : QString()) +
                             QStringLiteral(" ") + nota.identificacao() + QStringLiteral(". Chave de acesso: ") + nota.chaveAcesso;
    if (!ConnectivityUtils::isOnline()) throw ConnectionException();
    if (nota.situacao != EnumSituacaoNotaFiscal::autorizada) {
        atualizarSituacaoBySefaz(nota);
        if (nota.situacao == EnumSituacaoNotaFiscal::cancelada) return nota;
        if (nota.situacao != EnumSituacaoNotaFiscal::autorizada)
            throw AppException(QString::fromUtf8("Nota fiscal na situação \"") + situacaoDescricao(nota.situacao) +
                               QString::fromUtf8("\" não pode ser cancelada."));
    }
    const auto empresa = d_.dadosEmpresaService->getFirst();
    if (!empresa) throw AppException(kEmpresaNaoCadastrada());
    const Contexto ctx = contexto(nota.modelo);
    nota.dispositivo = d_.ambiente->idDispositivo();
    try {
        const QString tpEvento = porSubstituicao ? QStringLiteral("110112") : QStringLiteral("110111");
        const QString codigoCidade =
            empresa->endereco.cidade && empresa->endereco.cidade->codigoCidade ? QString::number(*empresa->endereco.cidade->codigoCidade)
                                                                               : QString();
        // The first two digits of the IBGE city code are the state's code: 4106902 gives 41.
        // Without a city the value is empty.
        const QString cOrgao = codigoCidade.left(2);
        DetEventoInput det;
        det.descEvento = porSubstituicao ? QStringLiteral("Cancelamento por substituicao") : QStringLiteral("Cancelamento");
        det.nProt = nota.autorizacao.protocolo ? std::optional(QString::number(*nota.autorizacao.protocolo)) : std::nullopt;
        det.xJust = ctx.config.motivoCancelamentoNfce;
        if (porSubstituicao) {
            det.cOrgaoAutor = cOrgao;
            det.tpAutor = QStringLiteral("1");
            det.verAplic = QStringLiteral("1.00");
            det.chNFeRef = substituta->chaveAcesso;
        }
        InfEventoInput in;
        in.CNPJ = ext::extractNumbers(empresa->cpfCnpj.value_or(QString()));
        in.cOrgao = cOrgao;
        in.chNFe = nota.chaveAcesso;
        in.detEvento = DetEvento(det);
        in.dhEvento = QDateTime::currentDateTime();
        // The id joins "ID", the event type, the 44-digit key and a two-digit sequence, 54
        // characters in all: 2 + 6 + 44 + 2.
        in.id = QStringLiteral("ID") + tpEvento + nota.chaveAcesso + QStringLiteral("01");
        in.tpAmb = QString::number(enumValor(ambienteDe(ctx.config)));
        in.tpEvento = tpEvento;
        // The batch id is the note number padded to 15 digits, so note 123 gives 000000000000123.
        const xml::Node envEvento =
            EnvEvento(QStringLiteral("1.00"), QString::number(nota.numero).rightJustified(15, u'0'),
                      {Evento(QStringLiteral("1.00"), InfEvento(in), d_.ambiente->assinador(ctx.certificado, QStringLiteral("infEvento")))})
                .build();
        const xml::Node resposta = d_.ambiente->webService(ctx.certificado, ctx.exigirEnderecos())->evento(envEvento.get());
        if (!resposta) throw AppException(QString::fromUtf8("A SEFAZ não retornou o resultado do cancelamento."));
        const RetEnvEvento ret = RetEnvEvento::parse(resposta.get());
        // The result of the event outranks that of the batch, which serves only when no event came
        // back.
        const auto *evento = !ret.retEvento.empty() && ret.retEvento.front().infEvento ? &*ret.retEvento.front().infEvento : nullptr;
        const QString codigo = texto(evento ? evento->cStat : ret.cStat);
        const QString motivo = texto(evento ? evento->xMotivo : ret.xMotivo);
        if (codigo == QStringLiteral("135") || codigo == QStringLiteral("136")) {
            nota.cancelamento.xmlEnviado = xml::toBytes(envEvento.get());
            nota.cancelamento.xmlRetornado = reescrever(ret);
            nota.cancelamento.protocolo = protocoloDe(evento ? evento->nProt : std::nullopt);
            nota.situacao = EnumSituacaoNotaFiscal::cancelada;
            trace(QStringLiteral("CANCELADA "), nota);
        } else if (codigo == QStringLiteral("656")) {
            throw ExcRejeicaoConsumoIndevido(QStringLiteral("Consumo Indevido - ") + codigo + QStringLiteral(" - ") + motivo);
        } else {
            throw ExcRejeicao(QString::fromUtf8("Erro ao cancelar nota fiscal.\n") + codigo + QStringLiteral(" - ") + motivo,
                              std::nullopt, codigo);
        }
    } catch (const ExcRejeicao &) {
        throw;
    } catch (const std::exception &) {
        // Whether the event reached the authority is open: ask it. The note
        // keeps its authorised status unless the authority says otherwise.
        const std::exception_ptr primeira = std::current_exception();
        // Errors of this query are swallowed so that the person sees the first failure. Even when
        // the query finds the note cancelled and stores it, the original exception is still
        // thrown.
        try {
            atualizarSituacaoBySefaz(nota);
        } catch (...) {
        }
        std::rethrow_exception(primeira);
    }
    return saveOrUpdateNotaFiscal(nota);
}

// Settles a note whose outcome was unknown. An empty result means that the note was removed;
// otherwise it comes back as it now stands. Only online notes marked pendente are cancelled,
// voided or discarded here.
std::optional<NotaFiscalDto> NotaFiscalService::tratarNotaFiscalIndefinida(NotaFiscalDto nota) {
    std::optional<ExcRejeicao> chaveDiferente;
    atualizarSituacao(nota, &chaveDiferente);
    if (!nota.offline && nota.pendente) {
        if (nota.situacao == EnumSituacaoNotaFiscal::autorizada) return cancelar(nota);
        // The authority holds its number for another note: that number can
        // be neither voided nor authorised again, and the shop is told.
        if (nota.situacao == EnumSituacaoNotaFiscal::naoEnviada && chaveDiferente) {
            // The refusal built from code 613 carries the authority's message, from which
            // numeroUsado extracts the other key. The number is registered as used and the counter
            // is kept from falling below it.
            descartarNota(nota, &*chaveDiferente);
            return std::nullopt;
        }
        if (nota.situacao == EnumSituacaoNotaFiscal::naoEnviada) {
            // Voiding comes before deleting: if the authority refuses or cannot be reached, the
            // exception leaves the row in place and the note can be handled again.
            inutilizarNumeracao(nota);
            d_.notaFiscalRepository->deleteRecord(nota);
            return std::nullopt;
        }
    }
    return nota;
}

// Voids a range of a single number, so note 57 is sent as 57 to 57. For an NFC-e with a known
// substitute, the justification also names the substitute's number and series.
NotaFiscalInutilizacaoDto NotaFiscalService::inutilizarNumeracao(const NotaFiscalDto &nota) {
    qInfo().noquote() << QStringLiteral("Inutilizando ") + nota.identificacao();
    std::optional<NotaFiscalDto> substituta;
    if (nota.idNotaFiscalSubstituta && !nota.idNotaFiscalSubstituta->trimmed().isEmpty())
        substituta = d_.notaFiscalRepository->getById(nota.idNotaFiscalSubstituta);
    QString justificativa = QStringLiteral("Faixa inutilizada devido a erro ao transmitir a ") + modeloDescricao(nota.modelo) +
                            QStringLiteral(".");
    if (nota.modelo == EnumModelo::NFCe && substituta)
        justificativa += QString::fromUtf8(" Foi emitida a seguinte NFC-e em substituição: ") +
                         modeloDescricao(substituta->modelo) + QString::fromUtf8(" Número/Série: ") +
                         QString::number(substituta->numero) + QStringLiteral("/") + QString::number(substituta->serie) +
                         QStringLiteral(".");
    NotaFiscalInutilizacaoDto r;
    r.numeracaoInicial = r.numeracaoFinal = nota.numero;
    r.modelo = nota.modelo;
    r.serie = nota.serie;
    r.justificativa = justificativa;
    r.dataInutilizacao = QDateTime::currentDateTime();
    r.dispositivo = d_.ambiente->idDispositivo();
    // Only the record returned by the service is saved, after the call has succeeded; an exception
    // leaves nothing stored as voided.
    r = d_.inutilizacaoService->inutilizar(r);
    qInfo().noquote() << QStringLiteral("INUTILIZADA ") + nota.identificacao();
    return d_.inutilizacaoService->saveOrUpdate(r);
}

// ---------------------------------------------------------------- files

ArquivosNotaFiscal NotaFiscalService::gerarArquivosDanfe(const QString &idNotaFiscal, const std::optional<QString> &observacao,
                                                         const std::optional<QString> &numeroAtendimento) {
    ArquivosNotaFiscal arquivos;
    const auto nota = d_.notaFiscalRepository->getById(idNotaFiscal);
    if (!nota) return arquivos;
    const auto appConfig = d_.appConfigService ? d_.appConfigService->getFirst() : std::nullopt;
    const QString fonteNcm = appConfig ? appConfig->fonteNcm.value_or(QString()) : QString();
    const NFe nfe = nota_processada::nfeEnviada(nota->autorizacao.xmlEnviado);
    const QDir pasta = getCustomTemporaryDirectory();

    DanfeEntrada entrada;
    // Points at the local nfe, which has to stay alive and unchanged until generate() has run.
    entrada.nfe = &nfe;
    entrada.observacao = observacao;
    entrada.fonteNcm = fonteNcm;
    entrada.numeroAtendimento = numeroAtendimento;
    if (nota->autorizacao.xmlRetornado) {
        const ProtNFe prot = nota_processada::protocolo(nota->autorizacao.xmlRetornado);
        entrada.infProt = prot.infProt;
        const auto empresa = d_.dadosEmpresaService->getFirst();
        const auto &cidade = empresa ? empresa->endereco.cidade : nullptr;
        // The authority's message goes to the DANFE only for companies in the state of MS.
        if (cidade && cidade->siglaEstado == QStringLiteral("MS")) entrada.mensagemSefaz = prot.infProt.xMsg;
        // The key names the file; one from sync may hold anything.
        const QString caminho = pasta.filePath(nota_processada::nomeArquivo(nota->chaveAcesso));
        QFile file(caminho);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw AppException(QString::fromUtf8("Não foi possível gravar o arquivo: ") + caminho);
        file.write(QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + nota_processada::nfeProc(nfe, prot));
        arquivos.xml = caminho;
    }
    const QString gerado = d_.danfe->generate(entrada, pasta.path());
    const auto &ide = nfe.infNFe ? nfe.infNFe->ide : std::nullopt;
    // Number and series come from the sent XML: number 123 of series 1 gives a name ending in "
    // 123 Serie 1.pdf".
    const QString nome = modeloDescricao(nota->modelo) + QStringLiteral(" ") + (ide ? texto(ide->nNF) : QString()) +
                         QStringLiteral(" Serie ") + (ide ? texto(ide->serie) : QString()) + QStringLiteral(".pdf");
    const QString destino = QFileInfo(gerado).dir().filePath(nome);
    if (destino != gerado) {
        // QFile::rename does not overwrite, so a PDF left by an earlier export of the same note
        // would make it fail.
        QFile::remove(destino);
        if (!QFile::rename(gerado, destino)) throw AppException(QString::fromUtf8("Não foi possível gravar o arquivo: ") + destino);
    }
    arquivos.pdf = destino;
    return arquivos;
}

void NotaFiscalService::exportarDanfe(const NotaFiscalDto &nota, const std::optional<QString> &observacao,
                                      const std::optional<QString> &numeroAtendimento) {
    if (!d_.dadosEmpresaService->getFirst())
        throw AppException(QString::fromUtf8("Não foi possível carregar os dados da empresa."));
    // A note without an id is looked up with an empty string; if no row is found, the missing PDF
    // is reported on the next line.
    const ArquivosNotaFiscal arquivos = gerarArquivosDanfe(nota.fields.id.value_or(QString()), observacao, numeroAtendimento);
    if (!arquivos.pdf) throw AppException(QString::fromUtf8("Não foi possível carregar o PDF da DANFE."));
    if (!d_.ambiente->abrirArquivo(*arquivos.pdf))
        throw AppException(QString::fromUtf8("Nenhum aplicativo leitor de pdf instalado no aparelho."));
}
