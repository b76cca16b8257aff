/*
 * Turns the sales database, the company data and the installation settings into register records.
 * The list methods share one path: a statement is put together from SQL fragments, run through
 * consultar, and each row is copied into a record by small readers that turn an absent text into
 * an empty one and an absent number into zero. Values a register cannot lack throw instead, so one
 * bad row fails the whole read. The fragments name tables by fixed aliases, so a statement using
 * one must join its tables under those aliases. The context supplies company, version and clock.
 */
#include "app/modules/administrativo/paf/repositories/registros_paf_nfce_repository.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/fiscal/dtos/situacao_tributaria_icms_dto.h"
#include "app/modules/mesas_comandas/repositories/leitura_linha.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "platform/os/installation_settings.h"

#include <cmath>

namespace {

using leitura_linha::texto;

// The product's earliest barcode still in use, else its code.
const QString kCodigoProduto = QStringLiteral(
    "COALESCE((SELECT cb.codigo_barra FROM prod_cod_barras cb WHERE cb.id_produto = p.id_produto AND "
    "cb.data_hora_deletado IS NULL ORDER BY cb.data_hora_criado LIMIT 1), CAST(p.codigo_produto AS TEXT))");

// The default tax configuration in force: the newest one not deleted.
const QString kConfigFiscal = QStringLiteral(
    "LEFT JOIN (SELECT cst_icms, p_aliq_efet_icms FROM config_fiscal WHERE data_hora_deletado IS NULL "
    "ORDER BY data_hora_criado DESC LIMIT 1) cf ON 1 = 1");

// The product's own ICMS situation and rate, else the default's.
const QString kSituacaoEfetiva = QStringLiteral(
    "CASE WHEN p.cst_icms IS NOT NULL AND p.cst_icms <> '' THEN p.cst_icms ELSE cf.cst_icms END AS cst_icms, "
    "CASE WHEN p.cst_icms IS NOT NULL AND p.cst_icms <> '' THEN p.p_aliq_efet_icms ELSE cf.p_aliq_efet_icms END AS aliquota");

// The buyer's document on the sale: the note's CPF, the sale's CNPJ, then the customer's.
const QString kDocumentoCliente = QStringLiteral(
    "COALESCE(NULLIF(v.cpf_nota_fiscal, ''), NULLIF(v.cnpj_cliente, ''), NULLIF(c.cpf, ''), NULLIF(c.cnpj, ''))");

// An open sale may have its finishing time stored as null or as an empty text. The parentheses
// keep the OR from escaping the conditions joined to it with AND. Needs venda under the alias v.
const QString kVendaAberta = QStringLiteral("(v.data_hora_finalizada IS NULL OR v.data_hora_finalizada = '') AND v.data_hora_deletado IS NULL");

// Values belong in args, in the order of the question marks in the text. Fragments that hold a
// mark of their own would shift that order.
QList<QVariantMap> consultar(const QString &sql, const QVariantList &args = {}) { return SQFLiteHelper::getDb()->query(sql, args); }

// Stored times are ISO-8601 local texts: bounds compare as text.
QString iso(const QDateTime &d) { return d.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")); }

QString textoOuVazio(const QVariantMap &row, const char *coluna) { return texto(row, QString::fromLatin1(coluna)).value_or(QString()); }

// A null or missing column counts as zero, so a misspelled alias shows up as zeros in the register
// and not as an error.
double real(const QVariantMap &row, const char *coluna) {
    const QVariant v = row.value(QString::fromLatin1(coluna));
    return v.isValid() && !v.isNull() ? v.toDouble() : 0.0;
}

int inteiro(const QVariantMap &row, const char *coluna) { return row.value(QString::fromLatin1(coluna)).toInt(); }

// An absent date becomes an invalid QDateTime, which the line encoder writes as spaces.
QDateTime dataHora(const QVariantMap &row, const char *coluna) {
    return leitura_linha::data(row, QString::fromLatin1(coluna)).value_or(QDateTime());
}

// A text the register cannot go without.
QString exigir(const std::optional<QString> &valor, const QString &mensagem) {
    // A value of spaces alone counts as missing, but an accepted value is returned as stored,
    // without trimming.
    if (!valor || valor->trimmed().isEmpty()) throw AppException(mensagem);
    return *valor;
}

// The message carries the number and series, so the statement must select numero and serie along
// with chave_acesso for the user to find the note.
QString chaveAcesso(const QVariantMap &row) {
    return exigir(texto(row, QStringLiteral("chave_acesso")),
                  QStringLiteral("A nota fiscal nº %1 série %2 não tem chave de acesso.")
                      .arg(textoOuVazio(row, "numero"), textoOuVazio(row, "serie")));
}

// An absent time, an invalid one and an exception from the reader all end in the same message. The
// statement must give the column the alias data_hora_abertura.
QDateTime abertura(const QVariantMap &row) {
    std::optional<QDateTime> d;
    try {
        d = leitura_linha::data(row, QStringLiteral("data_hora_abertura"));
    } catch (...) {
    }
    if (!d || !d->isValid()) throw AppException(QStringLiteral("Houve um erro ao converter a data e hora de abertura."));
    return *d;
}

// Reads the cst_icms alias made by kSituacaoEfetiva, which already holds the product's own code or
// the default one.
SituacaoTributariaIcmsDto situacaoEfetiva(const QVariantMap &row) {
    return SituacaoTributariaIcmsDto::getByCodigo(texto(row, QStringLiteral("cst_icms")));
}

// The product columns the price list and the stock list share.
template <class Registro>
void produtoDaLinha(Registro &r, const QVariantMap &row, const QString &cnpj) {
    // Works for any record with these member names, provided the statement gives its columns the
    // aliases used here. cest and ncm stay optional, so an absent code can be told from an empty
    // one; the other texts become empty.
    r.cnpjEstabelecimento = cnpj;
    r.codigoProduto = textoOuVazio(row, "codigo");
    r.cest = texto(row, QStringLiteral("cest"));
    r.ncm = texto(row, QStringLiteral("ncm"));
    r.descricao = textoOuVazio(row, "descricao");
    r.unidade = textoOuVazio(row, "unidade");
}

// A setting that is not there reads as empty text, not as an error.
QString configuracao(const char *chave) { return os::InstallationSettings::value(QString::fromLatin1(chave), QString()); }

}  // namespace

// Each function captures the weak pointer and locks it when called, so the context does not keep
// the application controller alive and sees the company data of the moment, not those at
// construction.
ContextoRegistrosPAFNFCe ContextoRegistrosPAFNFCe::doApp(std::weak_ptr<AppController> app) {
    ContextoRegistrosPAFNFCe c;
    c.dadosEmpresa = [app]() -> std::optional<DadosEmpresaDto> {
        auto a = app.lock();
        return a ? a->dadosEmpresa.value() : std::nullopt;
    };
    c.versaoApp = [app] {
        auto a = app.lock();
        return a ? a->versaoApp() : QString();
    };
    // A default that callers may replace before handing the context to the repository, as the
    // module does.
    c.agora = &QDateTime::currentDateTime;
    return c;
}

QString RegistroPAFNFCeRepository::cnpjEstabelecimento() const {
    // A context without the function and an application without company data both give an empty
    // text, so the lists can still be read without a company loaded. The U1 record does not use
    // this value; it reads the company row from the database.
    const auto empresa = c_.dadosEmpresa ? c_.dadosEmpresa() : std::nullopt;
    return empresa ? empresa->cpfCnpj.value_or(QString()) : QString();
}

RegistroU1IdentificacaoEstabelecimentoPAFNFCeDto RegistroPAFNFCeRepository::getRegistroU1IdentificacaoEstabelecimento() {
    // With several company rows not deleted, the earliest created one is used. LIMIT 1 makes the
    // result a single row or none.
    const auto rows = consultar(QStringLiteral("SELECT cpf_cnpj, inscricao_estadual, razao_social FROM dados_empresa "
                                               "WHERE data_hora_deletado IS NULL ORDER BY data_hora_criado LIMIT 1"));
    if (rows.isEmpty()) throw AppException(QStringLiteral("Não foi possível obter os dados da empresa."));
    const QVariantMap &row = rows.first();
    RegistroU1IdentificacaoEstabelecimentoPAFNFCeDto r;
    // The three checks run in this order, so with several blanks the user is told about the first
    // one and meets the next after filling it in.
    r.cpfCnpj = exigir(texto(row, QStringLiteral("cpf_cnpj")), QStringLiteral("O CPF/CNPJ da empresa não foi informado."));
    r.inscricaoEstadual =
        exigir(texto(row, QStringLiteral("inscricao_estadual")), QStringLiteral("A inscrição estadual da empresa não foi informada."));
    r.razaoSocial = exigir(texto(row, QStringLiteral("razao_social")), QStringLiteral("A razão social da empresa não foi informada."));
    return r;
}

RegistroZ1IdentificacaoUsuarioPAFNFCeDto RegistroPAFNFCeRepository::getRegistroZ1IdentificacaoUsuario() {
    return RegistroZ1IdentificacaoUsuarioPAFNFCeDto(getRegistroU1IdentificacaoEstabelecimento());
}

RegistroZ2IdentificacaoEmpresaDesenvolvedoraPAFNFCeDto RegistroPAFNFCeRepository::getRegistroZ2IdentificacaoEmpresaDesenvolvedora() {
    RegistroZ2IdentificacaoEmpresaDesenvolvedoraPAFNFCeDto r;
    // None of these goes through exigir: a setting left out gives an empty field in the record,
    // and the read still succeeds.
    r.cpfCnpj = configuracao(kChaveCnpj);
    r.inscricaoEstadual = configuracao(kChaveInscricaoEstadual);
    r.inscricaoMunicipal = configuracao(kChaveInscricaoMunicipal);
    r.razaoSocial = configuracao(kChaveRazaoSocial);
    r.endereco = configuracao(kChaveEndereco);
    r.contato = configuracao(kChaveContato);
    r.telefone = configuracao(kChaveTelefone);
    return r;
}

RegistroZ3IdentificacaoDoAplicativoPAFNFCeDto RegistroPAFNFCeRepository::getRegistroZ3IdentificacaoDoAplicativo() {
    RegistroZ3IdentificacaoDoAplicativoPAFNFCeDto r;
    r.nomeAplicativo = QStringLiteral("Zantrel");
    r.versao = c_.versaoApp ? c_.versaoApp() : QString();
    r.nomeBancoDados = QStringLiteral("Banco de dados interno");
    r.nomeSistema = QStringLiteral("PAF-NFC-e Local");
    return r;
}

// The inner query makes one row per sale and payment form, and the outer one adds the sales up.
// Change is taken off after the inner sum, hence once per sale: two cash payments of 50 with
// change of 20 give 100 - 20 = 80, where taking it off each payment line would give 60. Sales with
// a note have null buyer and number, so they merge by day, form and type; those without keep their
// number and stay one line per sale and form.
std::vector<RegistroA2TotalDiarioDeMeiosDePagamentoPAFNFCeDto> RegistroPAFNFCeRepository::getRegistroA2TotalDiarioDeMeiosDePagamento(
    const QDateTime &inicio, const QDateTime &fim) {
    // Each form gets what was paid in it, and cash what it kept (the change
    // given back is cash leaving the drawer), so the lines of a day add up to
    // its sales. A sale without payment lines was paid by no form.
    const auto rows = consultar(
        QStringLiteral("SELECT dia, forma_pagamento, tipo_documento, cpf_cnpj_cliente, numero_documento, "
                       "ROUND(SUM(valor), 2) AS valor FROM (SELECT "
                       "substr(v.data_hora_finalizada, 1, 10) AS dia, vfp.forma_pagamento, "
                       "CASE WHEN nf.modelo = '65' THEN 1 WHEN nf.modelo = '55' THEN 2 ELSE 3 END AS tipo_documento, "
                       "CASE WHEN nf.id_nota_fiscal IS NULL THEN ") +
        kDocumentoCliente +
        QStringLiteral(" END AS cpf_cnpj_cliente, CASE WHEN nf.id_nota_fiscal IS NULL THEN v.codigo_venda END AS numero_documento, "
                       "SUM(vfp.valor) - CASE WHEN vfp.forma_pagamento = ? THEN v.valor_troco ELSE 0 END AS valor FROM venda v "
                       "JOIN venda_forma_pagamento vfp ON vfp.id_venda = v.id_venda AND vfp.data_hora_deletado IS NULL "
                       "LEFT JOIN nota_fiscal nf ON nf.id_nota_fiscal = v.id_nota_fiscal AND nf.data_hora_deletado IS NULL "
                       "LEFT JOIN cliente c ON c.id_cliente = v.id_cliente "
                       "WHERE v.data_hora_deletado IS NULL AND v.data_hora_finalizada BETWEEN ? AND ? "
                       "GROUP BY v.id_venda, vfp.forma_pagamento) "
                       "GROUP BY dia, forma_pagamento, tipo_documento, cpf_cnpj_cliente, numero_documento "
                       "ORDER BY dia, forma_pagamento, numero_documento"),
        {enumValor(EnumFormaPagamento::dinheiro), iso(inicio), iso(fim)});
    std::vector<RegistroA2TotalDiarioDeMeiosDePagamentoPAFNFCeDto> out;
    for (const QVariantMap &row : rows) {
        RegistroA2TotalDiarioDeMeiosDePagamentoPAFNFCeDto r;
        // The day is the first ten characters of the finishing time, as in "2024-03-15". Midnight
        // merely fills the time part, since the total belongs to the whole day.
        r.data = QDateTime(QDate::fromString(textoOuVazio(row, "dia"), Qt::ISODate), QTime(0, 0));
        // A payment code the enum does not know is reported as cash, so its amount still counts in
        // the day's total.
        r.formaPagamento = enumGetByValue<EnumFormaPagamento>(inteiro(row, "forma_pagamento")).value_or(EnumFormaPagamento::dinheiro);
        // The CASE in the statement yields 1, 2 or 3, which match the enum's integers. The check
        // catches the two getting out of step when one of them is changed.
        const auto tipo = tipoDocumentoPorCodigo(inteiro(row, "tipo_documento"));
        if (!tipo) throw AppException(QStringLiteral("Código inválido para o tipo de documento do PAF-NFC-e."));
        r.tipoDocumento = *tipo;
        r.valor = real(row, "valor");
        r.cpfCnpjCliente = texto(row, QStringLiteral("cpf_cnpj_cliente"));
        r.numeroDocumento = texto(row, QStringLiteral("numero_documento"));
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<RegistroP2RelacaoMercadoriasServicosPAFNFCeDto> RegistroPAFNFCeRepository::getRegistroP2RelacaoMercadoriasServicos() {
    // The default tax configuration is joined on a condition that is true for every product, and
    // its subquery has at most one row, so it does not multiply the products. Being a left join,
    // it also keeps them when no configuration exists. The unit join is an inner one: a product
    // without a matching unit row is not listed.
    const auto rows = consultar(QStringLiteral("SELECT ") + kCodigoProduto +
                                QStringLiteral(" AS codigo, p.cest, p.ncm, p.descricao, pu.descricao AS unidade, ") + kSituacaoEfetiva +
                                QStringLiteral(", p.preco_venda FROM produto p JOIN prod_unidade pu ON pu.id_prod_unidade = p.id_prod_unidade ") +
                                kConfigFiscal + QStringLiteral(" WHERE p.data_hora_deletado IS NULL ORDER BY codigo"));
    std::vector<RegistroP2RelacaoMercadoriasServicosPAFNFCeDto> out;
    for (const QVariantMap &row : rows) {
        RegistroP2RelacaoMercadoriasServicosPAFNFCeDto r;
        produtoDaLinha(r, row, cnpjEstabelecimento());
        r.situacaoTributaria = getBySituacaoTributariaIcmsDto(situacaoEfetiva(row));
        // Situation and rate come from the same source. A product with its own situation and a
        // null rate gets 0 here, not the rate of the default configuration.
        r.aliquotaIcms = real(row, "aliquota");
        r.valorUnitario = real(row, "preco_venda");
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<RegistroE2RelacaoMercadoriasEmEstoquePAFNFCeDto> RegistroPAFNFCeRepository::getRegistroE2RelacaoMercadoriasEmEstoque(
    EnumFiltroOpcaoEstoque opcao, const std::vector<ProdutoDto> &produtos) {
    QString filtro;
    QVariantList args;
    // For the total option the filter and its values stay empty, and the product list is ignored.
    if (opcao == EnumFiltroOpcaoEstoque::parcial) {
        QStringList marcas;
        for (const ProdutoDto &p : produtos) {
            marcas << QStringLiteral("?");
            // A product without an id still adds a value, which keeps the number of values equal
            // to the number of marks.
            args << p.fields.id.value_or(QStringLiteral("0"));
        }
        // With nothing selected the condition is false for every row, so the result is empty
        // rather than the whole stock. Three products give "AND p.id_produto IN (?,?,?)".
        filtro = marcas.isEmpty() ? QStringLiteral(" AND 0") : QStringLiteral(" AND p.id_produto IN (") + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // The stock is split into sign and magnitude because the numeric line encoder drops the minus:
    // -3.5 gives "-" and 3.5, while 0 gives "+" and 0.
    const auto rows = consultar(QStringLiteral("SELECT ") + kCodigoProduto +
                                    QStringLiteral(" AS codigo, p.cest, p.ncm, p.descricao, pu.descricao AS unidade, "
                                                   "CASE WHEN p.qtd_estoque >= 0 THEN '+' ELSE '-' END AS sinal, "
                                                   "ABS(p.qtd_estoque) AS quantidade FROM produto p "
                                                   "JOIN prod_unidade pu ON pu.id_prod_unidade = p.id_prod_unidade "
                                                   "WHERE p.data_hora_deletado IS NULL") +
                                    filtro + QStringLiteral(" ORDER BY codigo"),
                                args);
    // Read once before the loop, so all records carry the same instant even if building them
    // crosses midnight.
    const QDateTime agora = c_.agora ? c_.agora() : QDateTime::currentDateTime();
    std::vector<RegistroE2RelacaoMercadoriasEmEstoquePAFNFCeDto> out;
    for (const QVariantMap &row : rows) {
        RegistroE2RelacaoMercadoriasEmEstoquePAFNFCeDto r;
        produtoDaLinha(r, row, cnpjEstabelecimento());
        const QString sinal = textoOuVazio(row, "sinal");
        // The statement yields one of two signs; the final branch guards against its text being
        // changed without this mapping.
        if (sinal == QLatin1String("+")) r.mensuracaoEstoque = EnumMensuracaoEstoquePAFNFCe::positivo;
        else if (sinal == QLatin1String("-")) r.mensuracaoEstoque = EnumMensuracaoEstoquePAFNFCe::negativo;
        else throw AppException(QStringLiteral("Sinal não encontrado"));
        r.quantidadeEstoque = real(row, "quantidade");
        r.dataPrimeira = r.dataSegunda = agora;
        out.push_back(std::move(r));
    }
    return out;
}

// Starts from the attendance rows and keeps those whose sale is still open. The opening time is
// the creation time of the attendance, not of the sale, and it also sets the order, with the
// identifier deciding between equal times.
std::vector<RegistroS2MesaContaDeClienteAbertasPAFNFCeDto> RegistroPAFNFCeRepository::getRegistroS2MesaContaDeClienteAbertas() {
    const auto rows = consultar(QStringLiteral("SELECT va.data_hora_criado AS data_hora_abertura, va.identificador, va.id_mesa_config, "
                                               "v.valor_total, v.codigo_dispositivo, v.codigo_venda FROM venda_atendimento va "
                                               "JOIN venda v ON v.id_venda = va.id_venda WHERE va.data_hora_deletado IS NULL AND ") +
                                kVendaAberta + QStringLiteral(" ORDER BY va.data_hora_criado, va.identificador"));
    std::vector<RegistroS2MesaContaDeClienteAbertasPAFNFCeDto> out;
    for (const QVariantMap &row : rows) {
        RegistroS2MesaContaDeClienteAbertasPAFNFCeDto r;
        r.cnpjEstabelecimento = cnpjEstabelecimento();
        r.dataHoraCriado = abertura(row);
        r.identificador = textoOuVazio(row, "identificador");
        r.valorTotal = real(row, "valor_total");
        // The device code is padded to three digits and joined to the sale code with a dot: device
        // 7 and sale 1234 give "007.1234". Padding does not cut, so a longer device code stays
        // whole.
        r.codigoVenda = textoOuVazio(row, "codigo_dispositivo").rightJustified(3, QLatin1Char('0')) + QLatin1Char('.') +
                        textoOuVazio(row, "codigo_venda");
        // A linked table configuration is what marks a table; an attendance without one is a
        // customer account.
        r.isMesa = texto(row, QStringLiteral("id_mesa_config")).has_value();
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<RegistroS3ItensMesaContaDeClienteAbertasPAFNFCeDto> RegistroPAFNFCeRepository::getRegistroS3ItensMesaContaDeClienteAbertas() {
    // The open-sale condition and the leading sort columns are those of the S2 statement, so items
    // come in the order of their tables there. Change both together. Within a table, the item id
    // settles items created at the same time. The inner join on produto leaves out an item whose
    // product row does not exist.
    const auto rows = consultar(
        QStringLiteral("SELECT va.data_hora_criado AS data_hora_abertura, va.identificador, ") + kCodigoProduto +
        QStringLiteral(" AS codigo, vi.descricao, vi.cancelado, vi.qtd, vi.unidade, vi.valor_unitario, vi.casas_decimais_unidade "
                       "FROM venda_item vi JOIN venda v ON v.id_venda = vi.id_venda "
                       "JOIN venda_atendimento va ON va.id_venda = v.id_venda AND va.data_hora_deletado IS NULL "
                       "JOIN produto p ON p.id_produto = vi.id_produto WHERE vi.data_hora_deletado IS NULL AND ") +
        kVendaAberta + QStringLiteral(" ORDER BY va.data_hora_criado, va.identificador, vi.data_hora_criado, vi.id_venda_item"));
    std::vector<RegistroS3ItensMesaContaDeClienteAbertasPAFNFCeDto> out;
    for (const QVariantMap &row : rows) {
        RegistroS3ItensMesaContaDeClienteAbertasPAFNFCeDto r;
        r.cnpjEstabelecimento = cnpjEstabelecimento();
        r.dataHoraAbertura = abertura(row);
        r.identificador = textoOuVazio(row, "identificador");
        r.codigoProduto = textoOuVazio(row, "codigo");
        // Description, unit and price come from the sale item, so a later change to the product
        // does not alter them; the product row is used for the code.
        r.descricaoProduto = textoOuVazio(row, "descricao");
        // Cancelled items stay in the list and are marked in the description, unlike in the J2 and
        // transfer statements, which filter them out.
        if (leitura_linha::um(row, QStringLiteral("cancelado"))) r.descricaoProduto += QStringLiteral(" (cancelado)");
        r.quantidade = real(row, "qtd");
        r.unidade = textoOuVazio(row, "unidade");
        r.valorUnitario = real(row, "valor_unitario");
        r.casasDecimaisQuantidade = inteiro(row, "casas_decimais_unidade");
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<RegistroJ1NFCeEmitidaPeloPAFNFCeDto> RegistroPAFNFCeRepository::getRegistroJ1NFCeEmitidas(const QDateTime &inicio,
                                                                                                     const QDateTime &fim) {
    // The period is matched against the note's issue time, not the sale's finishing time that A2
    // uses, so a sale finished just before midnight can fall on different days in the two
    // registers. The customer is a left join because a sale need not have one, and
    // kDocumentoCliente reads it under the alias c.
    const auto rows = consultar(
        QStringLiteral("SELECT nf.data_hora_emissao, v.valor_total_bruto_itens, v.desconto_reais, v.valor_total_acrescimos, "
                       "v.valor_total_liquido, nf.is_offline, nf.chave_acesso, nf.numero, nf.serie, ") +
            kDocumentoCliente +
            QStringLiteral(" AS cpf_cnpj FROM venda v JOIN nota_fiscal nf ON nf.id_nota_fiscal = v.id_nota_fiscal "
                           "LEFT JOIN cliente c ON c.id_cliente = v.id_cliente "
                           "WHERE v.data_hora_finalizada IS NOT NULL AND v.data_hora_finalizada <> '' AND v.data_hora_deletado IS NULL "
                           "AND nf.data_hora_deletado IS NULL AND nf.data_hora_emissao BETWEEN ? AND ? "
                           "ORDER BY nf.data_hora_emissao, nf.serie, nf.numero"),
        {iso(inicio), iso(fim)});
    std::vector<RegistroJ1NFCeEmitidaPeloPAFNFCeDto> out;
    for (const QVariantMap &row : rows) {
        RegistroJ1NFCeEmitidaPeloPAFNFCeDto r;
        r.cnpjEstabelecimento = cnpjEstabelecimento();
        r.dataEmissao = dataHora(row, "data_hora_emissao");
        r.subtotal = real(row, "valor_total_bruto_itens");
        r.desconto = real(row, "desconto_reais");
        r.acrescimo = real(row, "valor_total_acrescimos");
        r.valorTotalLiquido = real(row, "valor_total_liquido");
        // The emission type is "9" for a note flagged offline and "1" for any other.
        r.tipoEmissao = leitura_linha::um(row, QStringLiteral("is_offline")) ? QStringLiteral("9") : QStringLiteral("1");
        // A note without a key stops the whole read, with its number and series in the message.
        r.chaveAcesso = chaveAcesso(row);
        r.numero = textoOuVazio(row, "numero");
        r.serie = textoOuVazio(row, "serie");
        // Left without a value, not empty, when neither the sale nor the customer has a document.
        r.cpfCnpjAdquirente = texto(row, QStringLiteral("cpf_cnpj"));
        out.push_back(std::move(r));
    }
    return out;
}

// The row number is taken over the whole result and does not restart with each note: a first note
// with two items and a second with three give 1 to 5. The outer order follows that number, so
// records come out by issue time, series, note and item. The item id at the end of the window's
// order keeps the numbering stable when items share a creation time.
std::vector<RegistroJ2DetalhesDaNFCeEmitidasEmContingenciaPAFNFCeDto>
RegistroPAFNFCeRepository::getRegistroJ2DetalhesDaNFCeEmitidasEmContingencia(const QDateTime &inicio, const QDateTime &fim) {
    // Cancelled items are not in the note, so they are not its items here either.
    const auto rows = consultar(
        QStringLiteral("SELECT ROW_NUMBER() OVER (ORDER BY nf.data_hora_emissao, nf.serie, nf.numero, vi.data_hora_criado, "
                       "vi.id_venda_item) AS numero_item, nf.data_hora_emissao, ") +
            kCodigoProduto +
            QStringLiteral(" AS codigo, vi.descricao, vi.qtd, vi.unidade, vi.valor_unitario, vi.desconto_reais, "
                           "vi.valor_total_complementos, vi.valor_total_liquido, vi.casas_decimais_unidade, ") +
            kSituacaoEfetiva +
            QStringLiteral(", nf.numero, nf.serie, nf.chave_acesso FROM venda_item vi JOIN venda v ON v.id_venda = vi.id_venda "
                           "JOIN nota_fiscal nf ON nf.id_nota_fiscal = v.id_nota_fiscal "
                           "JOIN produto p ON p.id_produto = vi.id_produto JOIN prod_unidade pu ON pu.id_prod_unidade = p.id_prod_unidade ") +
            kConfigFiscal +
            QStringLiteral(" WHERE vi.data_hora_deletado IS NULL AND vi.cancelado = 0 AND v.data_hora_deletado IS NULL "
                           "AND nf.data_hora_deletado IS NULL AND nf.is_offline = 1 AND nf.modelo = '65' "
                           "AND nf.data_hora_emissao BETWEEN ? AND ? ORDER BY numero_item"),
        {iso(inicio), iso(fim)});
    std::vector<RegistroJ2DetalhesDaNFCeEmitidasEmContingenciaPAFNFCeDto> out;
    for (const QVariantMap &row : rows) {
        RegistroJ2DetalhesDaNFCeEmitidasEmContingenciaPAFNFCeDto r;
        r.cnpjEstabelecimento = cnpjEstabelecimento();
        r.dataEmissao = dataHora(row, "data_hora_emissao");
        r.numeroItem = textoOuVazio(row, "numero_item");
        r.codigoProduto = textoOuVazio(row, "codigo");
        r.descricao = textoOuVazio(row, "descricao");
        r.quantidade = real(row, "qtd");
        r.unidade = textoOuVazio(row, "unidade");
        r.valorUnitario = real(row, "valor_unitario");
        r.desconto = real(row, "desconto_reais");
        r.acrescimo = real(row, "valor_total_complementos");
        r.valorTotalLiquido = real(row, "valor_total_liquido");
        // The code is the product's own or the default in force when the register is read, since
        // the statement takes it from produto and config_fiscal. Codes 103 and 300 share "I" and
        // 400 gives "N", while a code not listed here, or none at all, falls through to "F".
        const QString cst = textoOuVazio(row, "cst_icms");
        if (cst == QLatin1String("102"))
            r.totalizadorParcial = QStringLiteral("T") + QString::number(static_cast<qlonglong>(std::trunc(real(row, "aliquota"))))
                                                             .rightJustified(4, QLatin1Char('0'));
        else if (cst == QLatin1String("103") || cst == QLatin1String("300")) r.totalizadorParcial = QStringLiteral("I");
        else if (cst == QLatin1String("400")) r.totalizadorParcial = QStringLiteral("N");
        else r.totalizadorParcial = QStringLiteral("F");
        // The decimals travel with each item because quantities differ by unit; the record's
        // consumer needs them to format quantidade.
        r.casasDecimaisQuantidade = inteiro(row, "casas_decimais_unidade");
        r.numero = textoOuVazio(row, "numero");
        r.serie = textoOuVazio(row, "serie");
        r.chaveAcesso = chaveAcesso(row);
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<RegistroZ4TotalizacaoSaidasAoCpfCnpjPAFNFCeDto> RegistroPAFNFCeRepository::getRegistroZ4TotalizacaoSaidasAoCpfCnpj(
    int ano, int mes, const QString &cpfCnpj) {
    // Cancelled and denied notes were no exit of goods.
    const QString chaveMes = QStringLiteral("%1-%2").arg(ano, 4, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0'));
    // The month is matched on the first seven characters of the issue time: year 2024 and month 3
    // give "2024-03". Punctuation is stripped before grouping, so 111.222.333-44 and 11122233344
    // add up as one buyer. The filter is bound three times: twice as given, to tell whether there
    // is one, and then as digits, to compare with the stripped document. Without a filter, sales
    // with no document at all are left out.
    const auto rows = consultar(
        QStringLiteral("SELECT documento, SUM(valor_total) AS total, MIN(data_hora_emissao) AS primeira, "
                       "MAX(data_hora_emissao) AS ultima FROM (SELECT REPLACE(REPLACE(REPLACE(") +
            kDocumentoCliente +
            QStringLiteral(", '.', ''), '-', ''), '/', '') AS documento, nf.valor_total, nf.data_hora_emissao FROM venda v "
                           "JOIN nota_fiscal nf ON nf.id_nota_fiscal = v.id_nota_fiscal AND nf.data_hora_deletado IS NULL "
                           "LEFT JOIN cliente c ON c.id_cliente = v.id_cliente "
                           "WHERE v.data_hora_deletado IS NULL AND substr(nf.data_hora_emissao, 1, 7) = ? AND nf.situacao NOT IN (2, 3)) "
                           "WHERE (? = '' AND documento IS NOT NULL AND documento <> '') OR (? <> '' AND documento = ?) "
                           "GROUP BY documento ORDER BY documento"),
        {chaveMes, cpfCnpj, cpfCnpj, ext::extractNumbers(cpfCnpj)});
    const QDateTime agora = c_.agora ? c_.agora() : QDateTime::currentDateTime();
    std::vector<RegistroZ4TotalizacaoSaidasAoCpfCnpjPAFNFCeDto> out;
    for (const QVariantMap &row : rows) {
        RegistroZ4TotalizacaoSaidasAoCpfCnpjPAFNFCeDto r;
        r.cpfCnpj = textoOuVazio(row, "documento");
        // The sum of stored reals can carry a binary remainder, such as 0.30000000000000004 for
        // 0.1 + 0.2, so it is rounded to cents. Sales are the one kind of exit read here, hence
        // both totals are equal and the other exits are zero.
        r.totalMensal = r.totalVendas = ext::toRound(real(row, "total"), 2);
        r.totalOutrasSaidas = 0;
        // The earliest and latest are picked by MIN and MAX on text, which works because ISO-8601
        // texts sort in time order.
        r.dataPrimeiraSaida = dataHora(row, "primeira");
        r.dataUltimaSaida = dataHora(row, "ultima");
        r.dataHoraGeracao = agora;
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<RegistroTransferenciasEntreMesasPAFNFCeDto> RegistroPAFNFCeRepository::getRegistroTransferenciasEntreMesas() {
    // The destination is the attendance of the sale that holds the item now, while the origin
    // comes from the sale noted in the transfer. The origin is a left join without a deletion
    // test, so a table closed or removed since then can still be named, and one not found leaves
    // an empty identifier. Casting the identifier to a number puts table 2 before table 10; names
    // that are not numbers cast to 0 and sort among themselves as text.
    const auto rows = consultar(
        QStringLiteral("SELECT vao.identificador AS origem, vao.id_mesa_config AS origem_mesa, vad.identificador AS destino, "
                       "vad.id_mesa_config AS destino_mesa, vi.descricao, vi.qtd, vi.unidade, vi.valor_unitario, vi.casas_decimais_unidade "
                       "FROM venda_item_transferencia t "
                       "JOIN venda_item vi ON vi.id_venda_item = t.id_venda_item AND vi.cancelado = 0 AND vi.data_hora_deletado IS NULL "
                       "JOIN venda v ON v.id_venda = vi.id_venda "
                       "JOIN venda_atendimento vad ON vad.id_venda = v.id_venda AND vad.data_hora_deletado IS NULL "
                       "LEFT JOIN venda_atendimento vao ON vao.id_venda = t.id_venda_original "
                       "WHERE t.data_hora_deletado IS NULL AND ") +
        kVendaAberta +
        QStringLiteral(" ORDER BY CAST(vad.identificador AS INTEGER), vad.identificador, t.data_hora_criado, t.id_venda_item_transferencia"));
    std::vector<RegistroTransferenciasEntreMesasPAFNFCeDto> grupos;
    for (const QVariantMap &row : rows) {
        RegistroItensTransferenciasEntreMesasPAFNFCeDto i;
        i.identificadorOrigem = textoOuVazio(row, "origem");
        i.origemIsMesa = texto(row, QStringLiteral("origem_mesa")).has_value();
        i.identificadorDestino = textoOuVazio(row, "destino");
        i.destinoIsMesa = texto(row, QStringLiteral("destino_mesa")).has_value();
        i.descricaoProduto = textoOuVazio(row, "descricao");
        i.quantidade = real(row, "qtd");
        i.unidadeProduto = textoOuVazio(row, "unidade");
        i.valorUnitario = real(row, "valor_unitario");
        i.casasDecimaisQuantidade = inteiro(row, "casas_decimais_unidade");
        const QString titulo = i.mesaContaClienteDestinoDisplay();
        // Groups are found by their display title, so two destinations with the same title share
        // one. The search keeps groups in order of first appearance, which is the order of the
        // statement.
        auto grupo = std::find_if(grupos.begin(), grupos.end(),
                                  [&](const RegistroTransferenciasEntreMesasPAFNFCeDto &g) { return g.mesaContaClienteDestinoDisplay == titulo; });
        if (grupo == grupos.end()) {
            grupos.push_back({titulo, {}});
            // push_back may move the vector's storage and invalidate the old iterator, so it is
            // taken again from the new end.
            grupo = std::prev(grupos.end());
        }
        grupo->itens.push_back(std::move(i));
    }
    return grupos;
}
