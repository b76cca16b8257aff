// Filling the form from the product-lookup service by barcode.
#include "app/app_controller.h"
#include "app/modules/administrativo/dados_empresa/exceptions/dados_empresa_incompleto_exception.h"
#include "app/modules/produto/exceptions/produto_exceptions.h"
#include "app/modules/produto/pages/cadastro/produto_cadastro_controller.h"
#include "app/shared/api/produto_api.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/string_extensions.h"

#include <QRegularExpression>

namespace {
using Json = nlohmann::ordered_json;

// A text key of the answer; none when missing or null. Another JSON type is
// a malformed answer.
std::optional<QString> texto(const Json &j, const char *chave) {
    if (!j.is_object() || !j.contains(chave) || j[chave].is_null()) return std::nullopt;
    if (!j[chave].is_string())
        throw AppException(QStringLiteral("Resposta inválida da consulta de produtos: \"") + QString::fromUtf8(chave) +
                           QStringLiteral("\" não é um texto."));
    return QString::fromStdString(j[chave].get<std::string>());
}

double percentual(const Json &j, const char *chave) {
    const auto t = texto(j, chave);
    if (!t) return 0;
    bool ok = false;
    const double v = t->trimmed().toDouble(&ok);
    if (!ok)
        throw AppException(QStringLiteral("Resposta inválida da consulta de produtos: \"") + QString::fromUtf8(chave) +
                           QStringLiteral("\" não é um número."));
    return v;
}

QString duplicado(const QString &descricao) {
    return QStringLiteral("Este código de barras já está cadastrado no produto ") + QLatin1Char('"') + descricao + QLatin1Char('"');
}
}  // namespace

QString ProdutoCadastroController::prepararConsulta(const QString &codigo) {
    static const QRegularExpression inicio(QStringLiteral("^[a-zA-Z0-9]"));
    // The code is checked as typed, without trimming: at least 7 characters, the first an ASCII
    // letter or digit. "789100" (6 characters) and " 7891000" (leading space) are both refused.
    if (ext::isNullOrWhiteSpace(codigo) || codigo.size() < 7 || !inicio.match(codigo).hasMatch())
        throw AppException(QStringLiteral("Código de barras informado é invalido."));
    const auto empresa = appController_ ? appController_->config.dadosEmpresa() : std::nullopt;
    std::optional<QString> uf;
    // The state comes from the company's city. `uf` stays empty when there is no company record,
    // no city or no state, and all three end in the same exception below.
    if (empresa && empresa->endereco.cidade) uf = empresa->endereco.cidade->siglaEstado;
    if (!uf || ext::isNullOrWhiteSpace(*uf))
        throw DadosEmpresaIncompletoException(QStringLiteral("Os dados da empresa, nas configurações, estão incompletos."));
    // The lookup is refused only when the barcode has owners and none of them is the product in
    // the form. Looking up a product's own barcode again to refresh its data therefore passes.
    const auto donos = produtoService_->getByCodigoBarras(codigo);
    const auto idForm = produto.value()->base.id;
    if (!donos.empty() && std::none_of(donos.begin(), donos.end(), [&](const ProdutoDto &p) { return p.fields.id == idForm; }))
        throw AppException(duplicado(donos.front().descricao));
    // Both values come from outside: a barcode may hold "/", "?", "#" or "..".
    return QStringLiteral("produtos/consulta/") + Api::encodeSegment(uf->trimmed().toUpper()) + QLatin1Char('/') +
           Api::encodeSegment(codigo);
}

ProdutoCadastroController::Json ProdutoCadastroController::consultar(const QString &path) const {
    // Reads nothing of the form but the time-out, which is why it can run away from the UI thread,
    // between `prepararConsulta` and `produtoFromResponse`.
    return ProdutoApi::get(path, timeoutConsulta);
}

// Builds the found product on a clone, so the product in the form stays as it is until
// `usarProdutoEncontrado` swaps the result in. Any malformed key throws before that, and the form
// keeps its data.
ProdutoEncontrado ProdutoCadastroController::produtoFromResponse(const Json &resposta, const QString &codigo) {
    if (!resposta.is_object() || !resposta.contains("descricao")) throw CadastroAutomaticoProdutoNaoEncontradoException(codigo);
    const std::shared_ptr<ProdutoStore> atual = produto.value();
    const QString idProduto = atual->base.id.value_or(QString());

    // Without "unidade" or "grupo" the form keeps its own.
    ProdUnidadeDto unidade = atual->prodUnidade.value();
    // The unit changes only when the answer has both its name and an integer number of decimal
    // places; with the name alone the form's unit stays.
    if (const auto u = texto(resposta, "unidade")) {
        const Json &casas = resposta.contains("numero_casas_decimais") ? resposta["numero_casas_decimais"] : Json();
        if (casas.is_number_integer()) {
            unidade = unidadeService_->getUnidadeFromResponse(*u, casas.get<int>());
            // The id is given here, before anything is stored, so that a save repeated after a
            // failure can find the unit by it. The group below follows the same rule.
            if (!unidade.fields.id) unidade.fields.id = generateUuidV1();
        }
    }
    ProdGrupoDto grupo = atual->prodGrupo.value();
    if (const auto g = texto(resposta, "grupo")) {
        grupo = grupoService_->getGrupoFromResponse(*g);
        if (!grupo.fields.id) grupo.fields.id = generateUuidV1();
    }
    // Unlike the unit and the group, the subgroup starts empty: an answer without "subgrupo"
    // leaves the found product without one.
    ProdSubgrupoDto subgrupo;
    if (const auto s = texto(resposta, "subgrupo")) {
        bool achou = false;
        // The match ignores case and skips deleted subgroups, so "BEBIDAS" in the answer reuses a
        // stored "Bebidas" instead of creating a second one.
        for (const auto &o : grupo.prodSubgrupos)
            if (!o.fields.isDeleted() && o.descricao.value_or(QString()).toLower() == s->toLower()) {
                subgrupo = o;
                achou = true;
                break;
            }
        if (!achou) {
            // The new subgroup also joins the list of the local group copy, because it is written
            // by saving its group. Without the `push_back`, saving the group would not carry it.
            subgrupo.fields.id = generateUuidV1();
            subgrupo.idProdGrupo = grupo.fields.id;
            subgrupo.descricao = *s;
            grupo.prodSubgrupos.push_back(subgrupo);
        }
    }

    ProdCodBarrasDto barras;
    bool temBarras = false;
    // A barcode already in the form keeps its row and id; a new row is made only when the form
    // does not have this code.
    for (const auto &b : atual->codigosBarras.value())
        if (b.codigoBarra == codigo) {
            barras = b;
            temBarras = true;
            break;
        }
    if (!temBarras) {
        barras.fields.id = generateUuidV1();
        barras.codigoBarra = codigo;
        barras.idProduto = idProduto;
    }
    // Checked again although `prepararConsulta` did it: the request ran in between, and the stored
    // barcode row is needed below anyway.
    const auto donos = produtoService_->getByCodigoBarras(codigo);
    if (!donos.empty()) {
        if (std::none_of(donos.begin(), donos.end(), [&](const ProdutoDto &p) { return p.fields.id == atual->base.id; }))
            throw AppException(duplicado(donos.front().descricao));
        // Saving then updates the stored row instead of adding a second one.
        for (const auto &b : donos.front().codigosBarras)
            if (b.codigoBarra == codigo && !b.fields.isDeleted()) {
                barras.fields = b.fields;
                break;
            }
    }

    // These start empty or at 0 and overwrite the form's values further down even when the answer
    // has no tax block, so no tax data of the previous product survives.
    std::optional<SituacaoTributariaIcmsDto> icms;
    double pRedBc = 0, pAliq = 0;
    std::optional<QString> conferencia;
    if (resposta.contains("icms_fcp_uf") && resposta["icms_fcp_uf"].is_object()) {
        const Json &dados = resposta["icms_fcp_uf"];
        if (const auto csosn = texto(dados, "csosn")) icms = SituacaoTributariaIcmsDto::getByCodigo(*csosn);
        pRedBc = percentual(dados, "p_red_bc");
        pAliq = percentual(dados, "p_aliq");
        conferencia = texto(dados, "data_hora_conferencia");
    }
    std::optional<SituacaoTributariaPisCofinsDto> pisCofins;
    if (const auto cst = texto(resposta, "cst_pis_cofins")) pisCofins = SituacaoTributariaPisCofinsDto::getByCodigo(*cst);

    std::optional<QByteArray> foto;
    if (const auto base64 = texto(resposta, "foto")) {
        // With the abort option one invalid character refuses the whole photo. The default
        // decoding would skip such characters and could hand on a damaged image.
        auto r = QByteArray::fromBase64Encoding(base64->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!r) throw AppException(QStringLiteral("Resposta inválida da consulta de produtos: a foto não está em Base64."));
        foto = *r;
    }

    // Prices, stock and settings stay the form's; the rest is the answer's.
    std::shared_ptr<ProdutoStore> n = atual->clone();
    n->descricao = texto(resposta, "descricao").value_or(QString());
    n->prodUnidade = unidade;
    n->prodGrupo = grupo;
    n->prodSubgrupo = subgrupo;
    // The list is replaced, not extended: the found product carries only the barcode that was
    // looked up.
    n->codigosBarras = std::vector<ProdCodBarrasDto>{barras};
    n->sitTribIcms = icms;
    n->pRedBcEfetIcms = pRedBc;
    n->pAliqEfetIcms = pAliq;
    n->sitTribPisCofins = pisCofins;
    n->ncm = texto(resposta, "ncm").value_or(QString());
    n->exTipi = texto(resposta, "ex_tipi").value_or(QString());
    n->cest = texto(resposta, "cest").value_or(QString());
    n->origemMercadoria = OrigemMercadoriaDto::getByCodigo(0);

    // Created even without a photo, since the photo set always travels with its product. The new
    // photo is marked as the main one.
    auto fotosEncontradas = std::make_shared<FotosProdutoCadastro>(idProduto);
    if (foto)
        fotosEncontradas->fotos =
            FotosProdutoCadastro::Fotos{std::make_shared<ProdFotoStore>(BaseStoreFields(generateUuidV1()), *foto, idProduto, true)};
    fotosEncontradas->indexFotoSelecionada = 0;

    if (conferencia) {
        // The space between day and time becomes "T" to match the ISO format. A value that does
        // not parse is ignored and the last shown check time stays.
        QString iso = *conferencia;
        const QDateTime quando = QDateTime::fromString(iso.replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate);
        if (quando.isValid())
            dataUltimaVerificacao = quando.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
                                    quando.toString(QStringLiteral("HH:mm:ss"));
    }
    return {n, fotosEncontradas};
}

ProdutoEncontrado ProdutoCadastroController::escanearCodigoBarras(const QString &codigo) {
    // Both exits turn `loading` off again. The exception is rethrown as it came, so the caller can
    // still tell a product that was not found from an incomplete company record.
    loading = true;
    try {
        const QString path = prepararConsulta(codigo);
        const Json resposta = consultar(path);
        ProdutoEncontrado r = produtoFromResponse(resposta, codigo);
        loading = false;
        return r;
    } catch (...) {
        loading = false;
        throw;
    }
}

void ProdutoCadastroController::usarProdutoEncontrado(const ProdutoEncontrado &encontrado) {
    trocarProduto(encontrado.produto, encontrado.fotos);
    carregarConfiguracaoPadrao();
    // Set after the other two calls, so the form counts as changed whatever they did to the flag.
    formChanged = true;
}
