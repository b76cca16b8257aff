/*
 * Turns a supplier's distribution summary or authorised document into a purchase invoice, and
 * later reads the stored document back. The two builders that read a note work alike: the text
 * helpers return none for what they cannot read, the builder throws an AppException at the first
 * fact missing or out of range, and the invoice is filled in only after every check has passed. In
 * the other direction, toNFe parses the bytes that descompactarZipXml extracts, which pass through
 * a temporary folder made for that one call.
 */
#include "app/modules/estoque/submodules/nota_fiscal_compra/dtos/nota_fiscal_compra_dto.h"

#include "app/modules/estoque/submodules/nota_fiscal_compra/dtos/nota_fiscal_compra_produto_dto.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/services/zip_utils.h"
#include "app/shared/utils/custom_temp_folder_utils.h"
#include "libs/tessaly/src/shared/chave_acesso_nfe.h"

#include <QFile>
#include <QRegularExpression>

#include <cmath>

namespace {

using tessaly::Texto;

// Absent, empty and whitespace-only text all count as blank.
bool blank(const Texto &t) { return !t || ext::isNullOrWhiteSpace(*t); }

// Being noreturn, it lets the builders dereference an optional or pointer right after the check
// that calls this. The argument carries its own article, so "a série" gives "Não foi possível
// obter a série."
[[noreturn]] void naoObtido(const char *parte) {
    throw AppException(QStringLiteral("Não foi possível obter ") + QString::fromUtf8(parte) + QStringLiteral("."));
}

// Leading zeros are dropped, so "001" gives 1. Text that is no number, or does not fit an int,
// gives none rather than 0.
std::optional<int> inteiro(const Texto &t) {
    if (!t) return std::nullopt;
    bool ok = false;
    const int v = t->trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

std::optional<double> decimal(const Texto &t) {
    if (!t) return std::nullopt;
    bool ok = false;
    const double v = t->trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// A parser exception and an invalid date both end as none, so the caller reports the date as not
// obtained instead of letting a parsing error through.
std::optional<QDateTime> dataHora(const Texto &t) {
    if (blank(t)) return std::nullopt;
    try {
        auto d = DateTimeUtils::parseIfNotNull(*t);
        if (d && d->isValid()) return d;
    } catch (const std::exception &) {
    }
    return std::nullopt;
}

// The first text that is not blank, untrimmed: the builders pass the trade name before the legal
// name.
QString primeiro(const Texto &a, const Texto &b) {
    if (!blank(a)) return *a;
    if (!blank(b)) return *b;
    return QString();
}

// The totals are refused as the items' numbers are: the total is stored,
// listed and rounded, and a refusal comes before anything is stored.
void exigirTotalNoLimite(const char *tag, const Texto &t) {
    // Values have 13 integer digits in the layout, quantities 11.
    const double limite = tag[0] == 'q' ? 1e11 : 1e13;
    // Absent text and text that is no number pass here; for vNF, decimal() then returns none and
    // the builder refuses the note.
    if (!t || !numeroNotaForaDoLimite(*t, limite)) return;
    // At most 40 characters of the value are quoted, which keeps an overlong field from flooding
    // the message.
    throw AppException(QStringLiteral("O total da nota fiscal traz um número inválido ou fora do limite em %1: %2.")
                           .arg(QString::fromLatin1(tag), t->trimmed().left(40)));
}

QByteArray lerArquivo(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw AppException(QStringLiteral("Não foi possível ler o arquivo %1.").arg(path));
    return f.readAll();
}

}  // namespace

void validarChaveAcessoArquivo(const QString &chaveAcesso) {
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{44}$"));
    if (!digitos.match(chaveAcesso).hasMatch())
        throw AppException(QStringLiteral("A chave de acesso deve ter 44 dígitos."));
}

// The X's of the template are replaced to give a unique name. The caller owns the folder, and
// destroying the returned object deletes it with its contents.
std::unique_ptr<QTemporaryDir> pastaTemporariaPropria() {
    auto pasta = std::make_unique<QTemporaryDir>(getCustomTemporaryDirectory().filePath(QStringLiteral("nota-XXXXXX")));
    if (!pasta->isValid())
        throw AppException(QStringLiteral("Não foi possível criar a pasta temporária (%1).").arg(pasta->errorString()));
    return pasta;
}

void escreverArquivo(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw AppException(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path));
}

// Fields not set here keep their defaults: zero series, number and total, no XML, and
// aguardandoXml as the status.
NotaFiscalCompraDto NotaFiscalCompraDto::novo(const QString &id) {
    NotaFiscalCompraDto n;
    n.fields.id = id;
    n.dataHoraEmissao = QDateTime::currentDateTime();
    return n;
}

NotaFiscalCompraDto NotaFiscalCompraDto::fromResNfe(const tessaly::ResNfe &res) {
    if (blank(res.xFant) && blank(res.xNome)) naoObtido("o nome do fornecedor");
    if (!res.CNPJ && !res.CPF) naoObtido("o CPF/CNPJ do fornecedor");
    if (!res.chNFe) naoObtido("a chave de acesso");
    // The series and the number are taken from the access key, unlike fromNfeProc, which reads
    // them from the note's ide group.
    const tessaly::ChaveAcessoNFe partes = tessaly::ChaveAcessoNFe::extract(*res.chNFe);
    const auto serie = inteiro(partes.serie);
    if (!serie) naoObtido("a série");
    const auto nNF = inteiro(partes.nNF);
    if (!nNF) naoObtido("o número");
    const auto emissao = dataHora(res.dhEmi);
    if (!emissao) naoObtido("a data e hora de emissão");
    // Runs before decimal(), which would accept a negative or oversized total and would report an
    // infinite one as merely missing.
    exigirTotalNoLimite("vNF", res.vNF);
    const auto vNF = decimal(res.vNF);
    if (!vNF) naoObtido("o valor total");
    NotaFiscalCompraDto n;
    n.fields.id = generateUuidV1();
    n.nomeFornecedor = primeiro(res.xFant, res.xNome);
    n.cpfCnpjFornecedor = res.CNPJ ? *res.CNPJ : res.CPF.value_or(QString());
    n.chaveAcesso = *res.chNFe;
    n.serie = *serie;
    n.numero = *nNF;
    n.dataHoraEmissao = *emissao;
    n.valorTotal = *vNF;
    n.situacao = EnumSituacaoNotaFiscalCompra::aguardandoXml;
    n.manifestacaoRealizada = false;
    return n;
}

// The result starts at entradaPendente with the manifestation marked as done, whereas a summary
// starts at aguardandoXml without it.
NotaFiscalCompraDto NotaFiscalCompraDto::fromNfeProc(const tessaly::NFeProc &proc, const QByteArray &xml) {
    const auto &inf = proc.nfe.infNFe;
    const tessaly::Emit *emitente = inf && inf->emit_ ? &*inf->emit_ : nullptr;
    const tessaly::Ide *ide = inf && inf->ide ? &*inf->ide : nullptr;
    // Past this check emitente is set, which implies that inf is set too; the lines below
    // dereference inf without testing it again.
    if (!emitente || (blank(emitente->xFant) && blank(emitente->xNome))) naoObtido("o nome do fornecedor");
    if (blank(emitente->CNPJ) && blank(emitente->CPF)) naoObtido("o CPF/CNPJ do fornecedor");
    // The key comes from the authorisation protocol, not from the note itself.
    const Texto chave = proc.protNFe.infProt.chNFe;
    if (!chave) naoObtido("a chave de acesso");
    const auto serie = ide ? inteiro(ide->serie) : std::nullopt;
    if (!serie) naoObtido("a série");
    const auto nNF = ide ? inteiro(ide->nNF) : std::nullopt;
    if (!nNF) naoObtido("o número");
    const auto emissao = ide ? dataHora(ide->dhEmi) : std::nullopt;
    if (!emissao) naoObtido("a data e hora de emissão");
    const tessaly::ICMSTot *totais = inf->total && inf->total->icmsTot ? &*inf->total->icmsTot : nullptr;
    // Every total tag is checked, not just vNF, though vNF is the only one copied into the
    // invoice.
    if (totais)
        for (const char *tag : tessaly::ICMSTot::kTags) exigirTotalNoLimite(tag, totais->value(tag));
    const auto vNF = totais ? decimal(totais->value("vNF")) : std::nullopt;
    if (!vNF) naoObtido("o valor total");
    // A temporary view of each item is built only for its check, so the supplier's document is
    // left empty. One bad item refuses the whole invoice.
    for (const tessaly::Det &d : inf->det) NotaFiscalCompraProdutoDto(d, QString()).exigirNumerosNoLimite();
    NotaFiscalCompraDto n;
    n.fields.id = generateUuidV1();
    n.nomeFornecedor = primeiro(emitente->xFant, emitente->xNome);
    n.cpfCnpjFornecedor = !blank(emitente->CNPJ) ? *emitente->CNPJ : *emitente->CPF;
    n.chaveAcesso = *chave;
    n.serie = *serie;
    n.numero = *nNF;
    n.dataHoraEmissao = *emissao;
    n.valorTotal = *vNF;
    // The field holds plain XML at this point; descompactarZipXml expects a zip, so it works only
    // once the bytes have been compacted.
    n.xmlCompactado = xml;
    n.situacao = EnumSituacaoNotaFiscalCompra::entradaPendente;
    n.manifestacaoRealizada = true;
    return n;
}

std::optional<QByteArray> NotaFiscalCompraDto::descompactarZipXml() const {
    if (!xmlCompactado) return std::nullopt;
    // The key names the files: a key that is not 44 digits never reaches a path.
    validarChaveAcessoArquivo(chaveAcesso);
    // The folder must live until the extracted file has been read: it is deleted when this local
    // goes out of scope, after the return value is built.
    const auto pasta = pastaTemporariaPropria();
    const QString zip = QDir(pasta->path()).filePath(chaveAcesso + QStringLiteral(".zip"));
    escreverArquivo(zip, *xmlCompactado);
    const QList<QFileInfo> extraidos = ZipUtils::extractTo(QFileInfo(zip), pasta->path());
    if (extraidos.isEmpty()) return std::nullopt;
    // Only the first extracted entry is read; further ones would be ignored.
    return lerArquivo(extraidos.first().absoluteFilePath());
}

std::optional<tessaly::NFe> NotaFiscalCompraDto::toNFe() const {
    const auto bytes = descompactarZipXml();
    if (!bytes || bytes->isEmpty()) return std::nullopt;
    // The document is read as the supplier wrote it; groups the fiscal
    // model does not know are passed over.
    tessaly::xml::Document doc = tessaly::xml::parse(*bytes);
    // The node belongs to doc, so doc has to stay alive until the parse below is finished.
    const xmlNode *root = tessaly::xml::root(doc);
    tessaly::xml::requireNFeElement(root, "nfeProc");
    // Only the note is kept; the protocol parsed along with it is dropped.
    return tessaly::NFeProc::parse(root).nfe;
}
