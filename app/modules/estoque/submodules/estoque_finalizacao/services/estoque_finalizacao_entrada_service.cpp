/*
 * Finishes a stock entry: it gathers the entry, the new product costs, the stock adjustments and
 * the supplier into one bundle, then writes the bundle to the local database. finalizar drives the
 * steps in a fixed order: new keys and supplier first, since the bundle copies both, then the
 * cloud, then the local transaction. With cloud sync active, enviarParaNuvem runs before any local
 * write and may replace parts of the bundle with the cloud's answer, so gravar stores what the
 * cloud returned. Without sync, finishing a stored entry again adds reversals of its earlier
 * adjustments locally. Creation times decide whether an entry, supplier or invoice counts as new.
 */
#include "app/modules/estoque/submodules/estoque_finalizacao/services/estoque_finalizacao_entrada_service.h"

#include "app/modules/estoque/submodules/entrada/factories/entrada_factory.h"
#include "app/modules/estoque/submodules/entrada/services/entrada_nuvem.h"
#include "app/shared/api/base_centralizada_api.h"
#include "app/shared/api/gravacao_incerta.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/utils/logger.h"
#include "app/shared/services/coleta_dados_util.h"
#include "app/shared/utils/stack_trace.h"

#include <set>

using Json = nlohmann::ordered_json;

namespace {

QString texto(const tessaly::Texto &t) { return t.value_or(QString()); }

// A key holding JSON null counts as absent. The object and contains tests must come first, because
// reading a missing key of a const JSON object is undefined.
bool presente(const Json &j, const char *chave) { return j.is_object() && j.contains(chave) && !j[chave].is_null(); }

// The figures of the usage event of a finished entry.
ColetaDadosUtil::EntradaEvento evento(const EstoqueFinalizacaoEntradaDto &b) {
    ColetaDadosUtil::EntradaEvento e;
    const auto &itens = b.entrada.itens;
    e.quantidadeItens = int(itens.size());
    for (const auto &i : itens) {
        // An item with neither link flag counts as registered. The flags are tested separately, so
        // an item with both set adds to both link counts and the three figures need not sum to
        // quantidadeItens.
        if (!i.analytics.vinculadoAutomaticamente && !i.analytics.vinculadoManualmente) ++e.itensCadastrado;
        if (i.analytics.vinculadoAutomaticamente) ++e.itensVinculadoAutomaticamente;
        if (i.analytics.vinculadoManualmente) ++e.itensVinculadoManualmente;
        // An item with no invoice line also counts as having no barcode.
        if (!i.notaFiscalCompraProduto || i.notaFiscalCompraProduto->eanTrib().isEmpty()) ++e.itensSemCodigoBarras;
    }
    for (const auto &c : b.produtosGerenciaCusto) e.margens.push_back(c.margem);
    e.tipoEntrada = enumDescricao(b.entrada.tipoEntrada);
    e.idEntrada = b.entrada.fields.id.value_or(QString());
    if (b.entrada.notaFiscalCompra) e.idNotaFiscal = b.entrada.notaFiscalCompra->fields.id;
    return e;
}

}  // namespace

EstoqueFinalizacaoEntradaService::EstoqueFinalizacaoEntradaService(
    std::shared_ptr<IEntradaRepositoryLocal> entradas, std::shared_ptr<IProdutoRepositoryLocal> produtos,
    std::shared_ptr<ProdAjusteEstoqueRepositoryLocal> ajustes, std::shared_ptr<NotaFiscalCompraRepositoryLocal> notas,
    std::shared_ptr<FornecedorRepositoryLocal> fornecedores, std::shared_ptr<ICidadeRepositoryLocal> cidades,
    std::shared_ptr<IEntradaSincService> sinc)
    : entradas_(std::move(entradas)),
      produtos_(std::move(produtos)),
      ajustes_(std::move(ajustes)),
      notas_(std::move(notas)),
      fornecedores_(std::move(fornecedores)),
      cidades_(std::move(cidades)),
      sinc_(std::move(sinc)) {}

// Returns the bundle as it stands after the cloud's answer, which can differ from what was passed
// in. Exceptions from the supplier step, the cloud or the local write reach the caller, while one
// from the usage event is caught once the entry is written.
EstoqueFinalizacaoEntradaDto EstoqueFinalizacaoEntradaService::finalizar(const std::vector<GerenciaCustoDto> &gerenciaCustos,
                                                                         EntradaDto entrada) {
    // 1. A stored entry is finished again as a new version under new keys.
    std::optional<EntradaDto> anterior;
    // A missing creation time marks a first finishing. The entry then keeps the id it came with,
    // and that is what lets a later try find it in the cloud.
    if (!entrada.fields.dataHoraCriado) {
        if (entrada.notaFiscalCompra) entrada.notaFiscalCompra->situacao = EnumSituacaoNotaFiscalCompra::entradaRealizada;
    } else {
        // A version already replaced would add its stock a second time.
        entradas_->exigirVersaoAtual(entrada.fields.id);
        // Read before recriarIds, while the entry still carries its old id. This copy supplies
        // idEntradaOld and is the one gravar deletes.
        anterior = entradas_->getById(entrada.fields.id, true);
        entrada = EntradaFactory::recriarIds(entrada);
    }

    // 2.
    const bool fornecedorNovo = adicionarFornecedorEntrada(entrada);

    // 3.
    EstoqueFinalizacaoEntradaDto bundle;
    bundle.fornecedor = entrada.fornecedor;
    bundle.idEntradaOld = anterior ? anterior->fields.id : std::nullopt;
    for (const auto &g : gerenciaCustos) {
        ProdutoGerenciaCustoDto c;
        c.idProduto = g.produto.fields.id.value_or(QString());
        // The prices are rounded to cents but the margin is taken as given, so it may differ
        // slightly from one worked out from the two rounded prices.
        c.precoCusto = ext::toRound(g.precoCusto, 2);
        c.precoVenda = ext::toRound(g.precoVenda, 2);
        c.margem = g.margem;
        bundle.produtosGerenciaCusto.push_back(c);
    }
    const QString dispositivo = EntradaNuvem::idDispositivo();
    // Each item gets its own adjustment, even when a product repeats: two lines of one product
    // with 6 and 4 units give adjustments of 6 and 4, not one of 10. The entry's id is copied
    // here, so this must follow the renewal of the keys.
    for (const auto &i : entrada.itens) {
        ProdAjusteEstoqueDto a;
        a.fields.id = generateUuidV1();
        a.idProduto = i.produto ? i.produto->fields.id.value_or(QString()) : QString();
        a.idDispositivo = dispositivo;
        a.qtdAjuste = i.quantidade;
        a.idEntrada = entrada.fields.id;
        bundle.ajustesEstoque.push_back(a);
    }
    bundle.entrada = std::move(entrada);

    // 4.
    if (BaseDtoFields::cloudSyncActive()) {
        if (!enviarParaNuvem(bundle)) {
            // The cloud holds it from an earlier try whose answer was lost:
            // its stock adjustments come with the next sync pass, and a pass
            // that brought the entry already has written it all.
            bundle.ajustesEstoque.clear();
            // When the entry is already stored here, the local copy is returned and both the write
            // and the usage event are skipped. Otherwise the flow goes on and stores the entry
            // without adjustments.
            if (entradas_->dataExists(bundle.entrada.fields.id)) {
                if (auto aqui = entradas_->getById(bundle.entrada.fields.id)) bundle.entrada = std::move(*aqui);
                return bundle;
            }
        }
    } else if (anterior) {
        // Without the cloud, the stock added by the replaced version has to be taken back here.
        // With sync on, idEntradaOld goes to the cloud instead and no reversal is built on this
        // device.
        std::vector<ProdAjusteEstoqueDto> reversoes;
        for (const auto &a : ajustes_->getAll(QueryOptions<ProdAjusteEstoqueDto>().withWhere(QStringLiteral("id_entrada = ?"),
                                                                                            {*anterior->fields.id})))
            reversoes.push_back(ProdutoAjusteEstoqueFactory::criarDesajuste(a));
        bundle.ajustesEstoque.insert(bundle.ajustesEstoque.begin(), reversoes.begin(), reversoes.end());
    }

    // 5.
    gravar(bundle, anterior, fornecedorNovo);

    // 6. Only a first finalisation reports its entry; a failure stays in the log.
    if (!anterior) {
        try {
            ColetaDadosUtil::finalizacaoEntrada(evento(bundle));
        } catch (const std::exception &e) {
            Logger::saveLogFile(e, captureStackTrace(), true);
        }
    }
    return bundle;
}

// Makes sure the entry has a supplier, trying the one already set, then a stored one with the
// invoice's CPF/CNPJ, then the issuer in the invoice XML. The result is true when the supplier has
// yet to be stored, which gravar needs to know.
bool EstoqueFinalizacaoEntradaService::adicionarFornecedorEntrada(EntradaDto &entrada) const {
    if (entrada.fornecedor) return !entrada.fornecedor->fields.dataHoraCriado;
    if (!entrada.notaFiscalCompra) throw AppException(QStringLiteral("Fornecedor não informado."));
    if (auto f = fornecedores_->getByCpfCnpj(entrada.notaFiscalCompra->cpfCnpjFornecedor)) {
        entrada.fornecedor = std::move(f);
        return false;
    }
    std::optional<tessaly::NFe> nfe;
    // A parse failure is logged and leaves nfe empty, so unreadable XML and XML without an issuer
    // both end in the same message below.
    try {
        nfe = entrada.notaFiscalCompra->toNFe();
    } catch (const std::exception &e) {
        Logger::saveLogFile(e, captureStackTrace());
    }
    if (!nfe || !nfe->infNFe || !nfe->infNFe->emit_)
        throw AppException(QStringLiteral("Não foi possível obter os dados do XML da nota fiscal."));
    entrada.fornecedor = fornecedorDoEmitente(*nfe->infNFe->emit_);
    return true;
}

FornecedorDto EstoqueFinalizacaoEntradaService::fornecedorDoEmitente(const tessaly::Emit &e) const {
    auto naoVazio = [](const tessaly::Texto &t) { return t && !t->isEmpty(); };
    FornecedorDto f;
    f.razaoSocial = texto(e.xNome);
    // An empty trade name counts as missing and falls back to the legal name. The CNPJ gives way
    // to the CPF in the same manner.
    f.nomeFantasia = naoVazio(e.xFant) ? *e.xFant : texto(e.xNome);
    f.cpfCnpj = naoVazio(e.CNPJ) ? *e.CNPJ : texto(e.CPF);
    f.inscricaoEstadual = e.IE;
    if (e.enderEmit) {
        const auto &d = *e.enderEmit;
        f.fone = d.fone;
        EnderecoDto endereco;
        endereco.logradouro = d.xLgr;
        endereco.numero = d.nro;
        endereco.cep = d.CEP;
        endereco.complemento = d.xCpl;
        endereco.bairro = d.xBairro;
        bool inteiro = false;
        // A city code that is empty, not a number or unknown locally leaves the city unset, and
        // the rest of the address is kept.
        const int codigo = texto(d.cMun).trimmed().toInt(&inteiro);
        if (inteiro)
            if (auto cidade = cidades_->getByCodigoCidade(codigo)) endereco.cidade = std::make_shared<CidadeDto>(*cidade);
        f.endereco = endereco;
    }
    return f;
}

// Tells whether the cloud holds this entry undeleted under the same id. Only the not-found and
// no-content exceptions mean no; others pass through, so a failed read is not mistaken for an
// absent entry.
bool EstoqueFinalizacaoEntradaService::naNuvem(const EntradaDto &entrada) const {
    if (!entrada.fields.id) return false;
    try {
        const auto lida =
            sinc_->entradaFromJson(BaseCentralizadaApi::get(QStringLiteral("entrada/") + Api::encodeSegment(*entrada.fields.id)));
        return lida && lida->fields.id == entrada.fields.id && !lida->fields.dataHoraDeletado;
    } catch (const NotFoundException &) {
        return false;
    } catch (const NoContentException &) {
        return false;
    }
}

// Returns false when the cloud holds the entry but its answer is unknown, leaving the bundle as
// built. Returns true when the post was answered, with the bundle updated from whatever the answer
// carries.
bool EstoqueFinalizacaoEntradaService::enviarParaNuvem(EstoqueFinalizacaoEntradaDto &bundle) const {
    EntradaNuvem::exigirConexaoNuvem();
    // Must precede naNuvem, which uses sinc_ without testing it.
    if (!sinc_) throw GravacaoNuvemIndisponivelException();
    // A first finishing tried again after an answer that was lost is not
    // sent twice: the cloud would add its stock a second time.
    if (!bundle.idEntradaOld && naNuvem(bundle.entrada)) return false;
    const auto dispositivo = BaseDtoFields::currentDeviceId();
    Json corpo = Json::object();
    corpo["idDispositivo"] = dispositivo ? Json(dispositivo->toStdString()) : Json(nullptr);
    corpo["entrada"] = sinc_->entradaToJson(bundle.entrada, dispositivo);
    Json custos = Json::array();
    for (const auto &c : bundle.produtosGerenciaCusto)
        custos.push_back(Json{{"idProduto", c.idProduto.toStdString()},
                              {"margem", c.margem},
                              {"precoVenda", c.precoVenda},
                              {"precoCusto", c.precoCusto}});
    corpo["produtosGerenciaCusto"] = custos;
    Json ajustes = Json::array();
    for (const auto &a : bundle.ajustesEstoque) ajustes.push_back(sinc_->ajusteToJson(a));
    corpo["ajustesEstoque"] = ajustes;
    corpo["fornecedor"] = bundle.fornecedor ? sinc_->fornecedorToJson(*bundle.fornecedor, dispositivo) : Json(nullptr);
    corpo["idEntradaOld"] = bundle.idEntradaOld ? Json(bundle.idEntradaOld->toStdString()) : Json(nullptr);

    // A lost answer is read back: an entry the cloud holds is finished
    // (null: its answer is not known).
    const Json resposta = gravacao_incerta::gravar<Json>(
        QStringLiteral("a finalização da entrada"), [&] { return BaseCentralizadaApi::post(resource(), corpo); },
        [&]() -> std::optional<Json> {
            // The null value means the entry was found, while nullopt means it was not.
            if (naNuvem(bundle.entrada)) return Json(nullptr);
            return std::nullopt;
        });
    if (resposta.is_null()) return false;
    if (!presente(resposta, "entrada")) return true;  // nothing of the answer is used
    auto entrada = sinc_->entradaFromJson(resposta["entrada"]);
    if (!entrada) throw AppException(QStringLiteral("Não foi possível obter o retorno da nuvem."));
    // Keeps the local invoice when the answer omits it; otherwise gravar would skip writing the
    // invoice.
    if (!entrada->notaFiscalCompra) entrada->notaFiscalCompra = bundle.entrada.notaFiscalCompra;
    if (presente(resposta, "fornecedor")) {
        auto fornecedor = sinc_->fornecedorFromJson(resposta["fornecedor"]);
        if (!fornecedor) throw AppException(QStringLiteral("Não foi possível obter o retorno da nuvem."));
        entrada->fornecedor = fornecedor;
        bundle.fornecedor = fornecedor;
    }
    bundle.entrada = std::move(*entrada);
    // The adjustments sent are replaced by those returned, not merged with them. An answer that
    // has the entry but no adjustment list therefore stores none.
    bundle.ajustesEstoque.clear();
    if (presente(resposta, "ajustesEstoque") && resposta["ajustesEstoque"].is_array())
        for (const auto &a : resposta["ajustesEstoque"]) bundle.ajustesEstoque.push_back(sinc_->ajusteFromJson(a));
    return true;
}

// Runs all the local writes in one transaction, and passes it to the checks too so that they see
// the writes made before them.
void EstoqueFinalizacaoEntradaService::gravar(EstoqueFinalizacaoEntradaDto &bundle, const std::optional<EntradaDto> &anterior,
                                              bool fornecedorNovo) {
    SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
        if (anterior) {
            // Another screen may have finished it while the cloud answered.
            entradas_->exigirVersaoAtual(anterior->fields.id, &txn);
            entradas_->deleteInTransaction(*anterior, txn);
        }
        // The supplier may have reached this device since it was judged new, so its id is checked
        // again before inserting.
        if (fornecedorNovo && bundle.entrada.fornecedor && !fornecedores_->dataExists(bundle.entrada.fornecedor->fields.id, &txn))
            fornecedores_->saveInTransaction(*bundle.entrada.fornecedor, txn);
        entradas_->saveInTransaction(bundle.entrada, txn);
        if (auto &nota = bundle.entrada.notaFiscalCompra) {
            if (!nota->fields.dataHoraCriado) notas_->saveInTransaction(*nota, txn);
            else notas_->updateInTransaction(*nota, txn);
        }
        produtos_->salvarGerenciaCusto(bundle.produtosGerenciaCusto, txn);

        // Adjustments the cloud sent for entries this device never stored are dropped.
        const QString propria = bundle.entrada.fields.id.value_or(QString());
        // Collects the entry ids that are missing locally, looking each missing one up once. If
        // this entry is A, B is stored and C is not, adjustments for A and B are saved and those
        // for C are skipped. An adjustment with no entry id is saved as well.
        std::set<QString> ausentes;
        for (const auto &a : bundle.ajustesEstoque)
            if (a.idEntrada && *a.idEntrada != propria && !ausentes.count(*a.idEntrada) &&
                !entradas_->dataExists(a.idEntrada, &txn))
                ausentes.insert(*a.idEntrada);
        for (auto &a : bundle.ajustesEstoque)
            if (!a.idEntrada || !ausentes.count(*a.idEntrada)) ajustes_->saveInTransaction(a, txn);
    });
}
