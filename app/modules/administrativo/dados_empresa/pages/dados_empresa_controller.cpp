/*
 * Loads, checks and saves the company profile and decides where the user goes next. Saving has
 * three steps: prepararGravacao() reads the old row and checks the phone, gravar() writes, and
 * aplicarGravacao() refreshes the store and sets off the follow-up work. The old row must be read
 * before the write, since the two states are compared afterwards.
 */
#include "app/modules/administrativo/dados_empresa/pages/dados_empresa_controller.h"

#include "app/shared/exceptions/app_exception.h"

#include <QRegularExpression>
#include <QVariantMap>

QString labelRamoAtividade(EnumRamosAtividade ramo) {
    return ramo == EnumRamosAtividade::varejoEmGeral ? QStringLiteral("Varejo em geral")
                                                     : QStringLiteral("Bares e restaurantes");
}

DadosEmpresaController::DadosEmpresaController(Servicos servicos) : s_(std::move(servicos)) {}

void DadosEmpresaController::load() {
    loading = true;
    try {
        if (auto dto = s_.dadosEmpresa->getFirst()) {
            empresa.fromDto(*dto);
            // A stored row with a blank number does not count as a registration, so the number can
            // still be typed.
            possuiCadastro_ = dto->cpfCnpj && !dto->cpfCnpj->trimmed().isEmpty();
        }
    } catch (...) {
        // The flag is reset before rethrowing, so a failed load does not leave the form loading.
        loading = false;
        throw;
    }
    loading = false;
}

namespace {
// Gives an empty string when the row, its city or the state is missing, so callers can compare
// without null checks.
QString siglaEstado(const std::optional<DadosEmpresaDto> &dto) {
    if (!dto || !dto->endereco.cidade || !dto->endereco.cidade->siglaEstado) return {};
    return *dto->endereco.cidade->siglaEstado;
}
}  // namespace

void DadosEmpresaController::save(bool primeirosPassos) {
    const Gravacao g = prepararGravacao();
    aplicarGravacao(gravar(g.registro), g.anterior, primeirosPassos);
}

DadosEmpresaController::Gravacao DadosEmpresaController::prepararGravacao() const {
    const std::optional<DadosEmpresaDto> anterior = s_.dadosEmpresa->getFirst();
    const QString fone = empresa.fone.value().value_or(QString()).trimmed();
    // Thrown before the write, so a refused save leaves the stored row untouched.
    if (s_.catalogoHabilitado && s_.catalogoHabilitado() && fone.isEmpty())
        throw AppException(QStringLiteral("O telefone é obrigatório quando o Catálogo Online estiver habilitado."));
    return {empresa.toDto(), anterior};
}

void DadosEmpresaController::aplicarGravacao(const DadosEmpresaDto &salvo, const std::optional<DadosEmpresaDto> &anterior,
                                             bool primeirosPassos) {
    empresa.fromDto(salvo);
    possuiCadastro_ = true;
    const QString uf = siglaEstado(salvo);
    // From "SP" to "PR" reloads for "PR"; an unchanged or removed state reloads nothing. On a
    // first save the old state is empty, so a filled one always reloads.
    if (uf != siglaEstado(anterior) && !uf.isEmpty() && s_.recarregarNcm) s_.recarregarNcm(uf);
    if (s_.carregarDadosEmpresa) s_.carregarDadosEmpresa();
    formChanged = false;
    // In the first run the next step opens and the page is not closed here.
    if (primeirosPassos) proximaEtapa();
    else if (s_.fechar) s_.fechar();
}

void DadosEmpresaController::proximaEtapa() {
    if (!s_.abrir) return;
    // Restaurants take precedence when both lines are ticked; with none ticked the operator step
    // opens.
    if (ramosAtividade.contains(EnumRamosAtividade::baresERestaurantes))
        s_.abrir(QString::fromLatin1(kRotaMesasComandas), {});
    else
        s_.abrir(QString::fromLatin1(kRotaOperador),
                 QVariantMap{{QStringLiteral("pode_salvar_usuario_como_caixa_ou_atendente"), false}});
}

// A given value sets the state, and nullopt toggles it: with the line already listed, adicionar is
// false and it is removed. Removing first also prevents duplicates.
void DadosEmpresaController::ramosAtividadeChanged(EnumRamosAtividade ramo, std::optional<bool> marcado) {
    // Must be worked out before removeAll(), which would make contains() false.
    const bool adicionar = marcado.value_or(!ramosAtividade.contains(ramo));
    ramosAtividade.removeAll(ramo);
    if (adicionar) ramosAtividade << ramo;
}

// Formats bare digits only: "12345678901" becomes "123.456.789-01" and "12345678901234" becomes
// "12.345.678/9012-34". Text of another length, or already punctuated, comes back unchanged.
QString DadosEmpresaController::formatarCpfCnpj(const QString &texto) {
    if (texto.isEmpty()) return {};
    QString out = texto;
    static const QRegularExpression cnpj(QStringLiteral("(\\d{2})(\\d{3})(\\d{3})(\\d{4})(\\d{2})"));
    static const QRegularExpression cpf(QStringLiteral("(\\d{3})(\\d{3})(\\d{3})(\\d{2})"));
    const QString digitos = QString(texto).remove(QRegularExpression(QStringLiteral("\\D")));
    if (digitos.size() == 14 && digitos == texto) return out.replace(cnpj, QStringLiteral("\\1.\\2.\\3/\\4-\\5"));
    if (digitos.size() == 11 && digitos == texto) return out.replace(cpf, QStringLiteral("\\1.\\2.\\3-\\4"));
    return texto;
}

QString DadosEmpresaController::toString() const {
    QStringList ramos;
    for (auto r : ramosAtividade) ramos << labelRamoAtividade(r);
    return QStringLiteral("isLoading: %1\nempresa: %2\nramosAtividade: [%3]\nformChanged: %4")
        .arg(loading.value() ? "true" : "false", empresa.toString(), ramos.join(", "), formChanged ? "true" : "false");
}
