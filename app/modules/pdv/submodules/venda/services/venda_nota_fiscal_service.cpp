/*
 * Issues the fiscal note of a saved sale and keeps the sale linked to it. emitirNotaFiscal first
 * deals with a note the sale already links, then reuses or builds one, validates it, sends it
 * through the note service and stores the link once sending has succeeded. montarNotaFiscal does
 * the building, and also runs as a callback whenever the note service needs the note built again.
 */
#include "app/modules/pdv/submodules/venda/services/venda_nota_fiscal_service.h"

#include "app/modules/nota_fiscal/exceptions/nota_fiscal_exceptions.h"
#include "app/modules/pdv/submodules/venda/submodules/atendimento/repositories/venda_atendimento_repository.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/utils/stack_trace.h"
#include "libs/tessaly/src/shared/xml.h"

using namespace tessaly;

VendaNotaFiscalService::VendaNotaFiscalService(VendaNotaFiscalDependencias d, std::shared_ptr<IVendaRepositoryLocal> vendas,
                                               std::shared_ptr<IVendaAtendimentoRepository> atendimentos)
    : builder_(std::move(d)), vendas_(std::move(vendas)), atendimentos_(std::move(atendimentos)) {}

NotaFiscalDto VendaNotaFiscalService::montarNotaFiscal(const VendaDto &venda, EnumModelo modelo, bool emitirNotaOffline,
                                                       const std::optional<VendaClienteDto> &cliente,
                                                       const std::optional<NotaFiscalDto> &notaFiscalReferenciada) {
    const auto &d = builder_.dependencias();
    const std::optional<NfeConfigDto> config = d.nfeConfig ? d.nfeConfig->getFirst() : std::nullopt;
    // A missing configuration repository ends here too, not just an empty table.
    if (!config) throw AppException(QString::fromUtf8("As configurações da nota fiscal não foram cadastradas."));

    NFe nfe = builder_.montarNFe(venda, modelo, emitirNotaOffline, cliente, std::nullopt, notaFiscalReferenciada);
    // Without a configured environment the note goes to homologation, so an incomplete setup does
    // not issue in production.
    const ::EnumAmbiente ambiente = config->ambiente.value_or(::EnumAmbiente::homologacao);
    const auto webService = d.webServices ? d.webServices->getWebServiceNFe(ambiente, modelo) : std::nullopt;

    // Both references point into nfe, which is moved into the batch further down, so everything
    // read through them has to come before that move.
    const InfNFe &inf = *nfe.infNFe;
    const Ide &ide = *inf.ide;
    EnviNFe envi;
    envi.versao = QStringLiteral("4.00");
    envi.idLote = ide.nNF;
    envi.indSinc = webService && webService->transmissaoSincrona ? QStringLiteral("1") : QStringLiteral("0");
    NotaFiscalDto nota;
    nota.fields.id = generateUuidV1();
    nota.modelo = modeloGetByModelo(ide.mod).value_or(modelo);
    nota.ambienteProducao = ambiente == ::EnumAmbiente::producao;
    nota.chaveAcesso = inf.chaveAcesso();
    nota.serie = ide.serie.value_or(QStringLiteral("0")).toInt();
    nota.numero = ide.nNF.value_or(QStringLiteral("0")).toInt();
    // The offset in dhEmi is converted to the machine's zone: 10:00-03:00 becomes 09:00 on a
    // device at -04:00. A missing or unreadable date falls back to the current time.
    const QDateTime emissao = ide.dhEmi ? QDateTime::fromString(*ide.dhEmi, Qt::ISODate) : QDateTime();
    nota.dataHoraEmissao = emissao.isValid() ? emissao.toLocalTime() : QDateTime::currentDateTime();
    nota.valorTotal = inf.total && inf.total->icmsTot ? inf.total->icmsTot->value("vNF").value_or(QStringLiteral("0")).toDouble() : 0;
    nota.cnf = ide.cNF.value_or(QString());
    envi.nfe.push_back(std::move(nfe));
    const xml::Node lote = envi.build();
    nota.autorizacao.xmlEnviado = xml::toBytes(lote.get());
    nota.situacao = EnumSituacaoNotaFiscal::naoEnviada;
    // A contingency setting marks the note offline even when the caller asked for an online one.
    nota.offline = emitirNotaOffline || config->tipoEmissaoNfce == EnumTipoEmissaoNfce::contingencia;
    nota.pendente = nota.arquivada = false;
    nota.dispositivo = d.contexto ? d.contexto->idDispositivo() : QString();
    if (notaFiscalReferenciada) nota.idNotaFiscalReferenciada = notaFiscalReferenciada->fields.id;
    return nota;
}

NotaFiscalDto VendaNotaFiscalService::emitirNovaNotaFiscal(const VendaDto &venda, EnumModelo modelo,
                                                           const std::optional<VendaClienteDto> &cliente,
                                                           const std::optional<NotaFiscalDto> &notaFiscalReferenciada) {
    // Captures by reference, so it must not be kept beyond this call.
    auto montar = [&] { return montarNotaFiscal(venda, modelo, false, cliente, notaFiscalReferenciada); };
    NotaFiscalDto nota = montar();
    return notas().emitirNumerando(nota, montar);
}

NotaFiscalDto VendaNotaFiscalService::emitirNotaFiscal(VendaDto &venda, const OpcoesEmissaoNotaFiscal &o) {
    // anterior is the id of a note to be replaced by the new one; nota is filled only when the
    // saved note itself is sent again.
    std::optional<QString> anterior;
    std::optional<NotaFiscalDto> nota;
    if (venda.idNotaFiscal) {
        const QString id = *venda.idNotaFiscal;
        if (o.emitirNotaOffline) {
            // Offline there is no asking the authority about the old note: it is only linked.
            anterior = id;
        } else if (auto salva = notas().getById(id)) {
            // The saved note is resent as it stands, whatever its situation, and nothing is linked
            // as replaced.
            if (o.tentarNovamente) {
                nota = std::move(salva);
            } else {
                // Throws before the link is cleared, so the sale still points to its note.
                if (salva->situacao != EnumSituacaoNotaFiscal::indefinida)
                    throw AppException(QString::fromUtf8("Erro ao tratar nota pendente.\nNota fiscal pendente da venda em situação "
                                                         "diferente de indefinida."));
                notas().tratarNotaFiscalIndefinida(*salva);
                anterior = id;
            }
        } else {
            anterior = id;
        }
        // Cleared in memory only; the stored row keeps its link until updateIdNotaFiscal runs.
        venda.idNotaFiscal.reset();
    }
    if (!nota) nota = montarNotaFiscal(venda, EnumModelo::NFCe, o.emitirNotaOffline, o.cliente);

    try {
        validarEmissaoNotaFiscal(*nota);
    } catch (...) {
        // Holding the exception pointer keeps the concrete type, which callers test with eh or
        // aplicar.
        throw ExcEmissaoNotaFiscal(std::current_exception());
    }
    NotaFiscalDto transmitida;
    try {
        transmitida = notas().emitirNumerando(*nota, [&] { return montarNotaFiscal(venda, EnumModelo::NFCe, false, o.cliente); });
        if (anterior) notas().vincularNotaSubstituta(*anterior, *transmitida.fields.id);
    } catch (...) {
        venda.idNotaFiscal = nota->fields.id;
        throw ExcEmissaoNotaFiscal(std::current_exception());
    }
    // The id can differ from nota's, because each rebuild by montarNotaFiscal generates a new one.
    venda.idNotaFiscal = transmitida.fields.id;
    updateIdNotaFiscal(venda);
    return transmitida;
}

void VendaNotaFiscalService::updateIdNotaFiscalInTransaction(const VendaDto &venda, Transaction &txn) {
    const auto &c = venda.cliente;
    // An absent text is bound as a null value, so a sale without customer clears both document
    // columns.
    auto texto = [](const std::optional<QString> &t) { return t ? QVariant(*t) : QVariant(); };
    int alterados = 0;
    try {
        alterados = txn.execute(QStringLiteral("UPDATE venda SET id_nota_fiscal = ?, versao = ?, cpf_cliente = ?, cnpj_cliente = ?, "
                                               "data_hora_ultima_alteracao = ? WHERE id_venda = ?"),
                                {texto(venda.idNotaFiscal), venda.versao, c ? texto(c->cpfCliente) : QVariant(),
                                 c ? texto(c->cnpjCliente) : QVariant(), dateTimeToIso(QDateTime::currentDateTime()),
                                 texto(venda.base.id)});
    } catch (const DatabaseException &e) {
        SQFLiteHelper::throwable(e, captureStackTrace(), QStringLiteral("venda"), venda.base.id, Operacao::Update);
    }
    // An update that matches no row raises no database error; the count is what reveals it.
    if (alterados == 0) throw AppException(QStringLiteral("Nenhum registro atualizado."));
}

void VendaNotaFiscalService::updateIdNotaFiscal(VendaDto &venda) {
    // Has to precede the transaction, since the UPDATE writes venda.versao.
    vendas_->incrementarVersao(&venda);
    SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
        updateIdNotaFiscalInTransaction(venda, txn);
        // Shares the sale's transaction; skipped when the sale has no atendimento or no repository
        // was given.
        if (venda.atendimento && atendimentos_) atendimentos_->updateVersao(*venda.atendimento, txn);
    });
}
