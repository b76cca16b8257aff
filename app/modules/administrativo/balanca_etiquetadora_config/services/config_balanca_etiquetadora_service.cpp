/*
 * Reads and saves the products flagged for the label scale and writes them to the text file for a
 * given scale model. exportarProdutos takes the file name from obterNomeArquivo, opens the file
 * through ArquivoPrivado and writes one line per product, built by the formatter for the model.
 * The formatters share small helpers that pad code, description and price to a column width. A
 * missing Toledo version or a failed open, write or close surfaces as AppException.
 */
#include "app/modules/administrativo/balanca_etiquetadora_config/services/config_balanca_etiquetadora_service.h"

#include "app/shared/database/sqflite_helper.h"
#include "app/shared/exceptions/app_exception.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace {

// Zero-padded on the left, so code 12 at width 6 becomes 000012; a product without a code gets
// zeros throughout.
QString codigo(const ProdutoDto &p, int largura) {
    return QString::number(p.codigoProdutoBalancaEtiquetadora.value_or(0)).rightJustified(largura, QLatin1Char('0'));
}

// Cleaned before padding, because dropping characters afterwards would shorten the column. The
// true flag also cuts longer text, so the result has exactly largura characters.
QString descricao(const ProdutoDto &p, int largura) {
    return ConfigBalancaEtiquetadoraService::limparDescricao(p.descricao).leftJustified(largura, QLatin1Char(' '), true);
}

// The price's digits in cents; a longer price is written whole.
QString centavos(const ProdutoDto &p, int largura) {
    // Rounding absorbs binary fractions: 9.90 gives 990 cents, which width 6 turns into 000990.
    // fabs drops the sign.
    const long long c = std::llround(std::fabs(p.precoVenda) * 100.0);
    return QString::number(c).rightJustified(largura, QLatin1Char('0'));
}

// A unit with decimals counts as sold by weight; one with no decimals set counts as sold by unit.
bool vendidoPorPeso(const ProdutoDto &p) { return p.prodUnidade.numeroCasasDecimais.value_or(0) > 0; }

// Creates or empties the file; a link in its place is replaced, never followed.
class ArquivoPrivado {
public:
    explicit ArquivoPrivado(const QString &caminho) {
        const QByteArray path = QFile::encodeName(caminho);
        if (QFileInfo(caminho).isSymLink()) ::unlink(path.constData());
        // O_NOFOLLOW makes open fail if a link stands at the path after the check above. O_TRUNC
        // clears an earlier export, and 0600 limits a newly created file to its owner.
        fd_ = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ < 0) falha(caminho);
        caminho_ = caminho;
    }
    ~ArquivoPrivado() {
        if (fd_ >= 0) ::close(fd_);
    }
    void escrever(const QByteArray &dados) {
        qsizetype feito = 0;
        // write may accept only part of the buffer, so the loop goes on from feito until
        // everything is out; a call interrupted by a signal is repeated.
        while (feito < dados.size()) {
            const ssize_t n = ::write(fd_, dados.constData() + feito, static_cast<size_t>(dados.size() - feito));
            if (n < 0) {
                if (errno == EINTR) continue;
                falha(caminho_);
            }
            feito += n;
        }
    }
    void fechar() {
        // The member is cleared first so the destructor does not close the descriptor again, even
        // when falha throws. Closing here rather than in the destructor lets a late write error
        // reach the caller.
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) falha(caminho_);
    }

private:
    // Reads errno, so it has to be called right after the failing system call.
    [[noreturn]] static void falha(const QString &caminho) {
        throw AppException(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                               .arg(caminho, QString::fromLocal8Bit(std::strerror(errno))));
    }
    int fd_ = -1;
    QString caminho_;
};

}  // namespace

ConfigBalancaEtiquetadoraService::ConfigBalancaEtiquetadoraService(
    std::shared_ptr<ConfigBalancaEtiquetadoraRepositoryLocal> repository,
    std::shared_ptr<IConfigBalancaEtiquetadoraSincService> sinc, std::shared_ptr<IProdutoService> produtos,
    QString pastaTemporaria)
    : CadastroSincService(std::move(repository), std::move(sinc)), produtos_(std::move(produtos)),
      pastaTemporaria_(std::move(pastaTemporaria)) {}

std::vector<ProdutoDto> ConfigBalancaEtiquetadoraService::getProdutosBalancaEtiquetadora() const {
    return produtos_->getProdutosBalancaEtiquetadora();
}

// All or nothing: one patch to the cloud while sync is on, one local
// transaction otherwise, so a failure part-way changes no product.
void ConfigBalancaEtiquetadoraService::salvarProdutosBalancaEtiquetadora(const std::vector<ProdutoDto> &produtos) {
    if (produtos.empty()) return;
    if (BaseDtoFields::cloudSyncActive()) {
        // Only the flag is sent, one operation per product with its id; the local branch below
        // hands over the whole product.
        std::vector<Operations> operacoes;
        for (const ProdutoDto &p : produtos)
            operacoes.push_back(Operations{QStringLiteral("CodigoProdutoBalancaEtiquetadoraHabilitado"),
                                           p.codigoProdutoBalancaEtiquetadoraHabilitado, p.fields.id.value_or(QString()),
                                           std::nullopt});
        produtos_->updatePatch(std::move(operacoes));
        return;
    }
    SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
        for (const ProdutoDto &p : produtos) produtos_->saveOrUpdateProdutoInTransaction(p, txn);
    });
}

QString ConfigBalancaEtiquetadoraService::obterNomeArquivo(EnumModeloBalancaEtiquetadora modelo,
                                                           std::optional<int> toledoVersao) {
    switch (modelo) {
        case EnumModeloBalancaEtiquetadora::toledo:
            if (!toledoVersao) throw AppException(QStringLiteral("A versão da balança Toledo não foi selecionada."));
            return QStringLiteral("ITENSMGV.TXT");
        case EnumModeloBalancaEtiquetadora::upx:
        case EnumModeloBalancaEtiquetadora::elgin: return QStringLiteral("ITENSMGV.TXT");
        case EnumModeloBalancaEtiquetadora::filizola: return QStringLiteral("CADTXT.TXT");
        case EnumModeloBalancaEtiquetadora::urano: return QStringLiteral("Produtos.TXT");
    }
    return {};
}

QString ConfigBalancaEtiquetadoraService::exportarProdutos(const std::vector<ProdutoDto> &produtos,
                                                           EnumModeloBalancaEtiquetadora modelo,
                                                           std::optional<int> toledoVersao) {
    // Comes first: a missing Toledo version throws before the file is created or emptied, and the
    // loop below can dereference toledoVersao.
    const QString nome = obterNomeArquivo(modelo, toledoVersao);
    QDir().mkpath(pastaTemporaria_);
    const QString caminho = pastaTemporaria_ + QLatin1Char('/') + nome;
    ArquivoPrivado arquivo(caminho);
    for (const ProdutoDto &p : produtos) {
        QString registro;
        switch (modelo) {
            case EnumModeloBalancaEtiquetadora::toledo: registro = exportarToledo(*toledoVersao, p); break;
            case EnumModeloBalancaEtiquetadora::upx:
            case EnumModeloBalancaEtiquetadora::elgin: registro = exportarToledo(6, p); break;
            case EnumModeloBalancaEtiquetadora::filizola: registro = exportarFilizola(p); break;
            case EnumModeloBalancaEtiquetadora::urano: registro = exportarUranoOuElgin(p); break;
        }
        // Descriptions are reduced to ASCII, so one character is one UTF-8 byte and the column
        // widths hold in the file.
        arquivo.escrever((registro + QLatin1Char('\n')).toUtf8());
    }
    arquivo.fechar();
    return caminho;
}

// A product sold by weight with code 12 and price 9.90 starts with 010000012000990000, followed by
// 25 characters of description. With code and price within six digits the line has 156 characters,
// or 150 for version 5.
QString ConfigBalancaEtiquetadoraService::exportarToledo(int versao, const ProdutoDto &p) {
    QString r = QStringLiteral("01") + (vendidoPorPeso(p) ? QLatin1Char('0') : QLatin1Char('1')) + codigo(p, 6) +
                centavos(p, 6) + QStringLiteral("000") + descricao(p, 25);
    r += QString(25, QLatin1Char(' ')) + QString(17, QLatin1Char('0')) + QLatin1Char('1');
    if (versao == 5)
        r += QString(4, QLatin1Char('0')) + QString(24, QLatin1Char(' ')) + QString(24, QLatin1Char('0')) +
             QString(12, QLatin1Char(' '));
    else
        r += QString(70, QLatin1Char('0'));
    return r;
}

// With code and price inside their columns the line has 6 + 1 + 22 + 7 + 3 = 39 characters.
QString ConfigBalancaEtiquetadoraService::exportarFilizola(const ProdutoDto &p) {
    return codigo(p, 6) + (vendidoPorPeso(p) ? QLatin1Char('P') : QLatin1Char('U')) + descricao(p, 22) +
           centavos(p, 7) + QStringLiteral("000");
}

// exportarProdutos uses this layout for urano, while elgin goes through exportarToledo. The price
// is text with a decimal comma, right-aligned in nine characters, so 12.5 becomes 12,50 after four
// spaces.
QString ConfigBalancaEtiquetadoraService::exportarUranoOuElgin(const ProdutoDto &p) {
    const QString preco =
        QString::number(p.precoVenda, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')).rightJustified(9, QLatin1Char(' ')).left(9);
    return codigo(p, 5) + QLatin1Char(' ') + (vendidoPorPeso(p) ? QLatin1Char('0') : QLatin1Char('6')) +
           QLatin1Char(' ') + descricao(p, 20) + preco + QStringLiteral("    0D");
}

// Decomposition splits an accented letter into its base letter and a combining mark, and the
// filter drops the mark: Pão becomes Pao. A character with no ASCII base disappears.
QString ConfigBalancaEtiquetadoraService::limparDescricao(const QString &texto) {
    QString limpo;
    for (const QChar c : texto.normalized(QString::NormalizationForm_D))
        if (c.unicode() <= 127) limpo += c;
    return limpo;
}
