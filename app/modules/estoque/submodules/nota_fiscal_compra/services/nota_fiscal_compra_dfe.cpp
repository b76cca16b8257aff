// The distribution query of the company's purchase invoices, the recipient's
// manifestation and the deletion of an invoice with its stock entry.
#include "app/modules/estoque/submodules/nota_fiscal_compra/services/nota_fiscal_compra_service.h"

#include "app/shared/extensions/string_extensions.h"
#include "app/shared/services/coleta_dados_util.h"
#include "app/shared/services/coleta_erros_util.h"
#include "app/shared/services/wait_off_ui.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/uf.h"
#include "libs/tessaly/src/nfe_builder/dist_dfe_int/dist_dfe_int.h"
#include "libs/tessaly/src/nfe_builder/env_evento/env_evento.h"
#include "libs/tessaly/src/nfe_builder/ret_env_evento/ret_env_evento.h"

#include <QRegularExpression>

#include <set>

namespace xml = tessaly::xml;
using tessaly::Texto;

namespace {

// Most events sent in one manifestation message; manifestarDFe cuts longer lists into slices of
// this size.
constexpr int kEventosPorLote = 20;

QString texto(const Texto &t) { return t.value_or(QString()); }

// The exchange runs on a worker behind the progress.
template <class F>
xml::Node foraDaUi(const QString &texto, F troca) {
    // `troca` may hold references to the caller's locals, since the caller waits here for the
    // answer. The shared_ptr brings the node back from the worker and its content is then moved
    // out, not copied.
    auto resposta = waitOffUi(texto, [troca = std::move(troca)] { return std::make_shared<xml::Node>(troca()); });
    return std::move(*resposta);
}

// Lenient reading: a missing or unreadable number gives 0. Used for maxNSU, a 0 reads as nothing
// more to fetch and ends the query's loop.
qlonglong nsu(const Texto &t) {
    bool ok = false;
    const qlonglong v = texto(t).trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

// An NSU as the layout writes it: up to 15 digits, nothing else.
std::optional<qlonglong> nsuLido(const Texto &t) {
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,15}$"));
    const QString v = texto(t).trimmed();
    if (!digitos.match(v).hasMatch()) return std::nullopt;
    // Fifteen digits always fit a qlonglong, so the conversion cannot overflow. The empty optional
    // keeps an unreadable value apart from a real 0.
    return v.toLongLong();
}

// Outside text as it may be kept and shown: no control characters, bounded.
QString textoGuardado(const QString &t, int maximo) {
    QString out = t;
    for (QChar &c : out)
        if (c.category() == QChar::Other_Control) c = u' ';
    // Control characters are already spaces at this point, so simplified() also collapses the runs
    // they leave: "a", a tab, a line break and "b" become "a b". The cut to `maximo` comes last.
    return Logger::excerpt(out.simplified(), {}, maximo);
}

// The access key of a document, when some part of it reads as one.
std::optional<QString> chaveDe(const tessaly::DocZip &doc) {
    static const QRegularExpression chave(QStringLiteral("^[0-9]{44}$"));
    // Parsed parts come first. A value that is not 44 digits after trimming does not end the
    // search: the next part is tried, then the raw text.
    for (const Texto &t : {doc.resNFe ? doc.resNFe->chNFe : Texto(), doc.procNFe ? doc.procNFe->protNFe.infProt.chNFe : Texto(),
                           doc.resEvento ? doc.resEvento->chNFe : Texto()})
        if (t && chave.match(t->trimmed()).hasMatch()) return t->trimmed();
    // A document the reader refused whole: the key as its text carries it.
    static const QRegularExpression noTexto(QStringLiteral("<chNFe>\\s*([0-9]{44})\\s*</chNFe>"));
    const auto m = noTexto.match(QString::fromUtf8(doc.documento));
    if (m.hasMatch()) return m.captured(1);
    return std::nullopt;
}

// Every text from outside passes through textoGuardado before it is kept. A well-formed NSU, with
// at most 15 digits, fits whole in the 20 characters allowed.
DocumentoDfeNaoLidoDto naoLido(const tessaly::DocZip &doc, const QString &motivo) {
    DocumentoDfeNaoLidoDto d;
    d.nsu = textoGuardado(texto(doc.NSU), 20);
    d.schema = textoGuardado(texto(doc.schema), 60);
    d.chaveAcesso = chaveDe(doc);
    d.motivo = textoGuardado(motivo, Logger::kExcerptChars);
    return d;
}

// CNPJ when the company's number has 14 characters, CPF when it has 11.
std::pair<Texto, Texto> documentoEmpresa(const DadosEmpresaDto &empresa) {
    const QString numero = ext::extractNumbers(empresa.cpfCnpj.value_or(QString()));
    if (numero.size() == 14) return {numero, std::nullopt};
    if (numero.size() == 11) return {std::nullopt, numero};
    // Any other length leaves both empty without an error; the request is then built with neither
    // number.
    return {std::nullopt, std::nullopt};
}

}  // namespace

// Everything one run needs, read once at its start, so all its requests use the same company,
// certificate, addresses and environment.
struct NotaFiscalCompraService::Contexto {
    DadosEmpresaDto empresa;
    NfeConfigDto config;
    NFeWebServiceConfigurationDto enderecos;
    ostrel::Certificate certificado;
    QString tpAmb;
};

// The preconditions shared by the query and the manifestation, in order.
NotaFiscalCompraService::Contexto NotaFiscalCompraService::contexto() const {
    // An unset dependency is treated like a missing value and ends in the same message, so later
    // code may use the result without testing it.
    auto empresa = d_.empresa ? d_.empresa() : std::nullopt;
    if (!empresa) throw ExcDadosEmpresaInvalido(QStringLiteral("Os dados da empresa não foram cadastrados."));
    auto config = d_.nfeConfig ? d_.nfeConfig->getFirst() : std::nullopt;
    if (!config) throw AppException(QStringLiteral("As configurações da nota fiscal não foram cadastradas."));
    // Without a configured environment homologacao is used. The addresses and tpAmb both come from
    // this one value and so cannot disagree.
    const EnumAmbiente ambiente = config->ambiente.value_or(EnumAmbiente::homologacao);
    auto enderecos = d_.enderecos ? d_.enderecos->getWebServiceNFe(ambiente, EnumModelo::NFe) : std::nullopt;
    if (!enderecos) throw AppException(QStringLiteral("As configurações do DF-e não foram encontradas."));
    auto certificado = d_.certificado ? d_.certificado() : std::nullopt;
    if (!certificado) throw AppException(QStringLiteral("O certificado digital não foi selecionado."));
    // Tested here because the query and the manifestation use d_.ambiente without checking it
    // again.
    if (!d_.ambiente) throw AppException(QStringLiteral("Comunicação com a SEFAZ indisponível."));
    return {std::move(*empresa), std::move(*config), std::move(*enderecos), std::move(*certificado),
            QString::number(enumValor(ambiente))};
}

// Stores both positions and the next allowed time at once, then takes back the saved copy, so the
// caller goes on with what was stored. It runs outside the transaction that stores a batch.
void NotaFiscalCompraService::salvarCursor(DfeConfigDto &cursor, qlonglong ultNSU, qlonglong maxNSU) {
    cursor.ultNSU = ultNSU;
    cursor.maxNSU = maxNSU;
    cursor.adicionarMinutosProximaConsulta();
    cursor = d_.dfeConfig->saveOrUpdate(cursor);
}

// Asks from cursor.ultNSU and repeats until the cursor reaches maxNSU. From 100, an answer with
// ultNSU 150 and maxNSU 180 leads to a second request from 150; one with 180 and 180 ends the run.
// The pending manifestations follow whether the query succeeded or failed.
ResultadoConsultaDFe NotaFiscalCompraService::consultarDFe() {
    ResultadoConsultaDFe resultado;
    QString log = QStringLiteral("------\nInicio da consulta de DFe\n------");
    try {
        const Contexto ctx = contexto();
        if (!d_.dfeConfig) throw AppException(QStringLiteral("As configurações do DF-e não foram encontradas."));
        DfeConfigDto cursor;
        if (syncOn()) {
            // With synchronisation on, the cursor is shared by the terminals, so the cloud's copy
            // is read and its waiting time tested before anything is sent.
            cursor = d_.dfeConfig->getConfigCloud();
            if (!cursor.podeConsultar())
                throw AppException(
                    QStringLiteral("Não é possível consultar no momento pois outro dispositivo já realizou a consulta."));
        } else {
            cursor = d_.dfeConfig->getConfig();
        }
        const auto [cnpj, cpf] = documentoEmpresa(ctx.empresa);
        const auto uf = ctx.empresa.endereco.cidade && ctx.empresa.endereco.cidade->siglaEstado
                            ? UF::getBySigla(*ctx.empresa.endereco.cidade->siglaEstado)
                            : std::nullopt;
        // Without a city, its state or a known code the field is left out of the request.
        const Texto cUFAutor = uf ? std::optional(QString::number(uf->codigo())) : std::nullopt;
        int consultas = 1;
        int documentos = 0;
        bool semAvanco = false;
        while (true) {
            // Kept apart because the cursor changes while the answer is handled, and both the
            // error and the test for progress need the NSU that was asked.
            const qlonglong consultado = cursor.ultNSU;
            // The NSU is padded to 15 digits: 1234 goes out as 000000000001234.
            const xml::Node pedido =
                tessaly::DistDFeInt(ctx.tpAmb, cUFAutor, cnpj, cpf, QString::number(consultado).rightJustified(15, u'0')).build();
            // A bare pointer into `pedido`, which must stay alive until the exchange below has
            // returned.
            const xmlNode *mensagem = pedido.get();
            auto web = d_.ambiente->webService(ctx.certificado, ctx.enderecos);
            const xml::Node resposta = foraDaUi(QStringLiteral("Consultando NF..."), [&web, mensagem] { return web->consultarDFe(mensagem); });
            if (!resposta) throw AppException(QStringLiteral("A SEFAZ não retornou o resultado da consulta."));
            const tessaly::RetDistDFeInt ret = tessaly::RetDistDFeInt::parse(resposta.get());
            const QString cStat = texto(ret.cStat);
            const std::optional<qlonglong> ultLido = nsuLido(ret.ultNSU);
            const qlonglong ultNSU = ultLido.value_or(0), maxNSU = nsu(ret.maxNSU);
            const auto &docs = ret.loteDistDFeInt.docZip;
            documentos += int(docs.size());
            log += QStringLiteral("\nConsultou na SEFAZ (%1) vezes:").arg(consultas) +
                   QStringLiteral("\nDados do envio da consulta:\n  UltNSU: %1\n  MaxNSU: %2\n----").arg(cursor.ultNSU).arg(cursor.maxNSU) +
                   QStringLiteral("\nDados do retorno da consulta:\n  CStat: %1\n  XMotivo: %2\n  UltNSU: %3\n  MaxNSU: %4")
                       .arg(cStat, texto(ret.xMotivo))
                       .arg(ultNSU)
                       .arg(maxNSU) +
                   QStringLiteral("\n-----------------------------");
            // Built for every answer, not only failures: its message also serves the check of
            // ultNSU below, and three of the branches throw it.
            const DFeError erro(cStat, texto(ret.xMotivo), consultado, maxNSU, ultNSU);
            // The cursor moves to the answer's ultNSU (but for 656): one that
            // cannot be read would send the next run back to NSU 0.
            if (!ultLido && cStat != u"656")
                throw AppException(QStringLiteral("A SEFAZ respondeu sem um UltNSU válido (\"%1\"): %2")
                                       .arg(texto(ret.ultNSU).trimmed().left(20), erro.message()));
            // An answer that says there is more without moving ultNSU would be
            // asked again at once, and again: the run stops there.
            const auto parado = [&] {
                // Reads the cursor as the branch left it, so it must be called after the cursor
                // was updated. Asked from 100 with maxNSU 180, an ultNSU still at 100 stops the
                // run, while 150 goes on; 180 is not a stop but the normal end.
                if (cursor.maxNSU <= cursor.ultNSU || cursor.ultNSU > consultado) return false;
                log += QStringLiteral("\nUltNSU %1 não avançou: consulta encerrada até a próxima").arg(cursor.ultNSU);
                return true;
            };
            if (cStat == u"138") {
                auto conta = [&](const char *schema) {
                    return std::count_if(docs.begin(), docs.end(), [&](const tessaly::DocZip &d) { return d.schemaSemVersao() == QLatin1String(schema); });
                };
                log += QStringLiteral("\nDocumentos localizados: %1\nDocumentos resNFeSchema: %2\nDocumentos procNFeSchema: %3"
                                      "\nDocumentos resEventoSchema: %4\n-----------------------------")
                           .arg(docs.size())
                           .arg(conta("resNFe"))
                           .arg(conta("procNFe"))
                           .arg(conta("resEvento"));
                // Stores the documents and moves the cursor in one step, so no salvarCursor
                // follows here.
                documentosLocalizados(ret, cursor, log, resultado.naoLidos);
                if (parado()) {
                    semAvanco = true;
                    break;
                }
            } else if (cStat == u"137") {
                log += QStringLiteral("\nNenhum documento localizado para o NSU informado");
                // The cursor is saved before the throw, which would otherwise lose the new
                // position and waiting time.
                salvarCursor(cursor, ultNSU, maxNSU);
                // No documents is reported to the caller as an exception when the end was reached
                // or nothing moved. If ultNSU advanced and maxNSU is still ahead, the loop asks
                // again from there.
                if (cursor.maxNSU <= cursor.ultNSU || parado()) throw erro;
            } else if (cStat == u"656") {
                log += QStringLiteral("\nRejeição: Consumo indevido");
                salvarCursor(cursor, 0, maxNSU);
                throw erro;
            } else {
                log += QStringLiteral("\nErro ao consultar DFe não tratado");
                salvarCursor(cursor, ultNSU, maxNSU);
                throw erro;
            }
            ++consultas;
            if (cursor.maxNSU <= cursor.ultNSU) break;
        }
        log += QStringLiteral("\n------\nFim da consulta de DFe\n------");
        // What was found is kept; the log tells why the rest waits for the
        // next run, or which documents were passed over.
        if (semAvanco || !resultado.naoLidos.empty()) Logger::saveConsultaDfeLogFile(log);
        // Counts every document received, including those skipped or refused.
        ColetaDadosUtil::consultaDFe(documentos);
    } catch (const std::exception &e) {
        // An AppException is described by its own toString, any other exception by exceptionText.
        const QString falha = [&] {
            if (auto *app = dynamic_cast<const AppException *>(&e)) return app->toString();
            return exceptionText(e);
        }();
        Logger::saveConsultaDfeLogFile(falha + QStringLiteral("\n") + log);
        ColetaErrosUtil::consultaDfe(falha, log, std::nullopt);
        // The manifestation still runs; its own failure is the one that reaches the caller.
        manifestarDFe(repository().getAllNotasSemManifestacao());
        // Reached when the manifestation did not fail; the query's exception goes on with its
        // original type.
        throw;
    }
    // Kept outside the try, so a failure here is not logged as one of the query and the
    // manifestation is not attempted twice.
    manifestarDFe(repository().getAllNotasSemManifestacao());
    return resultado;
}

// Documents of a "138" answer. A document that cannot be read, or that lacks
// what an invoice row needs, is passed over: the batch and its ultNSU still
// count, so the query never sticks at one NSU, and the document is kept with
// its reason for the shop (and in the daily log), which has to get it another way.
void NotaFiscalCompraService::documentosLocalizados(const tessaly::RetDistDFeInt &ret, DfeConfigDto &cursor, QString &log,
                                                    std::vector<DocumentoDfeNaoLidoDto> &naoLidos) {
    // Works in three phases: the documents are sorted in memory into `lote` and `recusados`, the
    // batch goes through the cloud when synchronisation is on, and rows, refusals and cursor are
    // written in one local transaction.
    try {
        std::vector<NotaFiscalCompraDto> lote;
        std::vector<DocumentoDfeNaoLidoDto> recusados;
        // Takes a key's summary out of the batch when its full document comes in the same answer.
        // getByChaveAcesso sees only stored rows, and inserting both would make the duplicate key
        // trigger abort the whole batch.
        auto semXmlDaChave = [&](const QString &chave) {
            std::erase_if(lote, [&](const NotaFiscalCompraDto &n) { return n.chaveAcesso == chave && !n.xmlCompactado; });
        };
        for (const tessaly::DocZip &doc : ret.loteDistDFeInt.docZip) {
            try {
                // Thrown into the catch of this one document, so a reading error is recorded like
                // any other refusal and the loop goes on.
                if (doc.erro) throw AppException(*doc.erro);
                if (doc.resNFe) {
                    if (doc.resNFe->tpNF != u"1") continue;
                    // Whether the stored row is a summary or already has its document, another
                    // summary adds nothing.
                    if (getByChaveAcesso(texto(doc.resNFe->chNFe))) continue;
                    lote.push_back(NotaFiscalCompraDto::fromResNfe(*doc.resNFe));
                } else if (doc.procNFe) {
                    const auto &inf = doc.procNFe->nfe.infNFe;
                    if (!inf || !inf->ide || inf->ide->tpNF != u"1") continue;
                    const QString chave = texto(doc.procNFe->protNFe.infProt.chNFe);
                    auto salva = getByChaveAcesso(chave);
                    // Only a row that has its document is skipped; a stored summary goes on to be
                    // completed.
                    if (salva && salva->xmlCompactado) continue;
                    // The document is stored as the service inflated it.
                    NotaFiscalCompraDto nova = NotaFiscalCompraDto::fromNfeProc(*doc.procNFe, doc.documento);
                    // Comes after the conversion on purpose: if that throws, the summary stays in
                    // the batch and the invoice is still listed.
                    semXmlDaChave(chave);
                    // The stored record is completed instead of replaced, so it keeps its id and
                    // is updated rather than inserted below. Its new state and flag take it out of
                    // the pending manifestations.
                    if (salva) {
                        salva->xmlCompactado = doc.documento;
                        salva->situacao = EnumSituacaoNotaFiscalCompra::entradaPendente;
                        salva->manifestacaoRealizada = true;
                        nova = std::move(*salva);
                    }
                    // Runs after the merge, which puts the plain document back into the record, so
                    // both cases pass through it once.
                    compactarXML(nova);
                    lote.push_back(std::move(nova));
                } else if (doc.resEvento) {
                    if (doc.resEvento->tpEvento == u"110111") {
                        const QString chave = texto(doc.resEvento->chNFe);
                        // Drops the key's entries gathered so far in this batch; rows stored by
                        // earlier queries are not touched here.
                        std::erase_if(lote, [&](const NotaFiscalCompraDto &n) { return n.chaveAcesso == chave; });
                    }
                }
            } catch (const std::exception &e) {
                DocumentoDfeNaoLidoDto d = naoLido(doc, exceptionText(e));
                log += QStringLiteral("\nDocumento NSU %1 (%2) não lido: %3").arg(d.nsu, d.schema, d.motivo);
                try {
                    Logger::saveLogFile(QStringLiteral("Documento da consulta DF-e não lido (NSU %1%2): %3")
                                            .arg(d.nsu, d.chaveAcesso ? QStringLiteral(", chave ") + *d.chaveAcesso : QString(), d.motivo),
                                        std::nullopt);
                } catch (const std::exception &) {
                    // A log that cannot be written must not send the cursor back to 0.
                }
                recusados.push_back(std::move(d));
            }
        }
        // The cursor takes the answer's position whatever the loop refused.
        cursor.ultNSU = nsu(ret.ultNSU);
        cursor.maxNSU = nsu(ret.maxNSU);
        cursor.adicionarMinutosProximaConsulta();
        if (syncOn()) {
            exigirConexaoNuvem();
            // The cloud receives the batch before anything is written locally, and its version of
            // the invoices and cursor is what gets stored. Refused documents are not sent.
            auto resposta = sinc().enviarNotasConsultadas({lote, cursor});
            lote = std::move(resposta.notasFiscais);
            cursor = std::move(resposta.dfeConfig);
        }
        // Cursor and rows must be committed together: a cursor stored without its documents would
        // make the next query start after them.
        SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
            cursor = d_.dfeConfig->saveOrUpdateInTransactionLocal(cursor, txn);
            for (auto &n : lote) {
                // An id alone does not prove the row exists here, since the batch may come back
                // from the cloud, so the table is asked within the same transaction.
                if (n.fields.id && repository().dataExists(n.fields.id, &txn)) {
                    repository().updateInTransaction(n, txn);
                } else {
                    n.fields.id = repository().saveInTransaction(n, txn);
                }
            }
            for (auto &d : recusados) d_.naoLidos->guardarInTransaction(d, txn);
        });
        // Handed to the caller only after the commit, so it is told only of refusals that were
        // stored. Each entry may be an earlier row with the same NSU.
        naoLidos.insert(naoLidos.end(), recusados.begin(), recusados.end());
    } catch (...) {
        // The next run starts again from the first NSU.
        salvarCursor(cursor, 0, 0);
        throw;
    }
}

// Goes through at most two rounds: all invoices with cienciaOperacao, then those answered with 596
// again with confirmacaoOperacao. Marks are gathered during a round and written at its end.
void NotaFiscalCompraService::manifestarDFe(const std::vector<NotaFiscalCompraDto> &notas) {
    if (notas.empty()) return;
    // Read only after the empty test, so a run with nothing to manifest does not need a
    // certificate or configuration.
    const Contexto ctx = contexto();
    const auto [cnpj, cpf] = documentoEmpresa(ctx.empresa);
    std::vector<NotaFiscalCompraDto> pendentes = notas;
    EnumTipoManifestacao tipo = EnumTipoManifestacao::cienciaOperacao;
    while (!pendentes.empty()) {
        std::vector<Operations> operacoes;
        std::vector<QString> manifestadas;
        std::vector<NotaFiscalCompraDto> confirmar;
        const QString codigo = QString::number(enumValor(tipo));
        // Cuts the round into slices: 45 invoices go out as 20, 20 and 5.
        for (size_t inicio = 0; inicio < pendentes.size(); inicio += kEventosPorLote) {
            const size_t fim = std::min(pendentes.size(), inicio + kEventosPorLote);
            std::vector<tessaly::Evento> eventos;
            for (size_t i = inicio; i < fim; ++i) {
                tessaly::DetEventoInput det;
                det.descEvento = enumDescricao(tipo);
                tessaly::InfEventoInput in;
                in.CNPJ = cnpj;
                in.CPF = cpf;
                in.cOrgao = QStringLiteral("91");
                in.chNFe = pendentes[i].chaveAcesso;
                in.detEvento = tessaly::DetEvento(det);
                in.dhEvento = QDateTime::currentDateTime();
                // Joins "ID", the event code, the key and "01"; with a six-digit code and a
                // 44-digit key that makes 54 characters.
                in.id = QStringLiteral("ID") + codigo + pendentes[i].chaveAcesso + QStringLiteral("01");
                in.tpAmb = ctx.tpAmb;
                in.tpEvento = codigo;
                eventos.emplace_back(QStringLiteral("1.00"), tessaly::InfEvento(in),
                                     d_.ambiente->assinador(ctx.certificado, QStringLiteral("infEvento")));
            }
            const xml::Node envio = tessaly::EnvEvento(QStringLiteral("1.00"), QStringLiteral("000000000000000"), std::move(eventos)).build();
            const xmlNode *mensagem = envio.get();
            auto web = d_.ambiente->webService(ctx.certificado, ctx.enderecos);
            const xml::Node resposta = foraDaUi(QStringLiteral("Manifestando NF..."), [&web, mensagem] { return web->manifestarDFe(mensagem); });
            if (!resposta) throw AppException(QStringLiteral("A SEFAZ não retornou o resultado da manifestação."));
            const tessaly::RetEnvEvento ret = tessaly::RetEnvEvento::parse(resposta.get());
            // This is the status of the whole message; each event has its own below. A throw here
            // also drops the marks of the round's earlier slices, so those invoices stay pending
            // and are sent again by a later run.
            if (texto(ret.cStat) != u"128") throw AppException(texto(ret.xMotivo));
            for (const tessaly::RetEvento &r : ret.retEvento) {
                if (!r.infEvento) continue;
                const QString chave = texto(r.infEvento->chNFe);
                const QString cStat = texto(r.infEvento->cStat);
                const auto primeiro = pendentes.begin() + std::ptrdiff_t(inicio), ultimo = pendentes.begin() + std::ptrdiff_t(fim);
                // Looks only in the slice just sent; an answer for a key outside it marks nothing.
                const auto nota = std::find_if(primeiro, ultimo, [&](const NotaFiscalCompraDto &n) { return n.chaveAcesso == chave; });
                const bool achou = nota != ultimo;
                // Queues the invoice twice, as an operation for the cloud and as an id for the
                // local update, because `operacoes` is moved away before the local write.
                auto marcar = [&] {
                    if (!achou) return;
                    operacoes.push_back({QStringLiteral("ManifestacaoRealizada"), true, nota->fields.id.value_or(QString()), {}});
                    manifestadas.push_back(nota->fields.id.value_or(QString()));
                };
                if (cStat == u"135" || cStat == u"136" || cStat == u"573") {
                    marcar();
                } else if (cStat == u"596") {
                    // Copied, because `pendentes` is cleared before the next round. In the second
                    // round the invoice is neither marked nor retried and stays pending.
                    if (achou && tipo == EnumTipoManifestacao::cienciaOperacao) confirmar.push_back(*nota);
                } else {
                    // Other refusals are marked as done too, so the invoice is not sent again on
                    // every run; the code, key and event type are reported instead.
                    marcar();
                    ColetaErrosUtil::manifestacaoDfe(cStat.toInt(), chave, enumValor(tipo));
                }
            }
        }
        // Ends the loop unless `confirmar` refills it. Only the first round can fill that list, so
        // there is no third.
        pendentes.clear();
        if (!operacoes.empty()) {
            // The cloud comes first: if it fails, the local flags stay unset and the invoices are
            // picked up again later.
            if (syncOn()) updatePatch(std::move(operacoes));
            SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
                for (const QString &id : manifestadas) repository().updateManifestacaoRealizada(id, txn, true);
            });
        }
        if (!confirmar.empty()) {
            pendentes = std::move(confirmar);
            tipo = EnumTipoManifestacao::confirmacaoOperacao;
        }
    }
}

void NotaFiscalCompraService::deleteNota(NotaFiscalCompraDto nota) {
    // Both repositories are required before anything is changed, in the cloud or here.
    if (!d_.entradas || !d_.ajustes) throw AppException(QStringLiteral("Exclusão da nota fiscal de compra indisponível."));
    // Stamped before the exchange, so the record sent to the cloud already carries its deletion
    // time.
    nota.fields.dataHoraDeletado = QDateTime::currentDateTime();
    std::vector<ProdAjusteEstoqueDto> ajustes;
    bool ajustesDaNuvem = false;
    // The cloud decides first; the local writes follow in one transaction.
    if (syncOn()) {
        exigirConexaoNuvem();
        auto resposta = sinc().excluir(nota);
        if (!resposta.nota) throw AppException(QStringLiteral("Não foi possível obter a nota fiscal de compra da nuvem."));
        nota = std::move(*resposta.nota);
        ajustes = std::move(resposta.ajustesEstoque);
        ajustesDaNuvem = true;
    }
    SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
        // Read inside the transaction and before the deletions. Without a stock entry only the
        // invoice is deleted, and no adjustment is saved even if the cloud sent some.
        const auto entrada = d_.entradas->getByIdNotaFiscal(nota.fields.id.value_or(QString()), &txn);
        // Adjustments from the cloud are saved as they came; building them here as well would
        // apply them twice. Otherwise each adjustment of the entry gets a counterpart from
        // criarDesajuste, and the original is left in place.
        if (entrada && !ajustesDaNuvem) {
            QueryOptions<ProdAjusteEstoqueDto> o;
            o.txn = &txn;
            for (const auto &a : d_.ajustes->getAll(o.withWhere(QStringLiteral("id_entrada = ?"), {entrada->fields.id.value_or(QString())})))
                ajustes.push_back(ProdutoAjusteEstoqueFactory::criarDesajuste(a));
        }
        repository().deleteInTransaction(nota, txn);
        if (entrada) {
            d_.entradas->deleteInTransaction(*entrada, txn);
            for (auto &a : ajustes) d_.ajustes->saveInTransaction(a, txn);
        }
    });
}
