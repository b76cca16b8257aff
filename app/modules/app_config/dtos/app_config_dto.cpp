/*
 * Works out the values that AppConfigDto derives from its stored fields. The CPF rules take the
 * terminal's own setting first and then look up the state's row through findUf. The resend methods
 * build on each other: elapsed time gives remaining time, and remaining time with the counter
 * gives the block.
 */
#include "app/modules/app_config/dtos/app_config_dto.h"

QString NumeroConsultasCadastroAutomaticoProduto::toString() const {
    // trimmed() cuts only the outer whitespace; the indent before the two dashes stays.
    return (QStringLiteral("      Número de consultas cadastro automático:\n      - Encontradas: ") +
            QString::number(encontradas) + QStringLiteral("\n      - Não encontradas: ") +
            QString::number(naoEncontradas) + QStringLiteral("\n    "))
        .trimmed();
}

namespace {
// The result points into the list, so it is valid only while that list is unchanged. The code must
// match exactly, including case.
const AppConfigDefaultUfDto *findUf(const std::optional<std::vector<AppConfigDefaultUfDto>> &list, const QString &uf) {
    if (!list) return nullptr;
    for (const auto &row : *list)
        if (row.siglaEstado == uf) return &row;
    return nullptr;
}
}  // namespace

std::optional<double> AppConfigDto::valorLimiteCpfOrDefault(const QString &siglaEstado) const {
    // Tests presence, not value: an own limit of 0 still wins over the state's.
    if (valorLimiteCpf) return valorLimiteCpf;
    if (const auto *row = findUf(appConfigDefaultUfs, siglaEstado)) return row->valorLimiteCpf;
    return std::nullopt;
}

std::optional<bool> AppConfigDto::definirLimiteValorOrDefault(const QString &siglaEstado) const {
    // An explicit false also wins over a state default of true.
    if (definirLimiteCpf) return definirLimiteCpf;
    if (const auto *row = findUf(appConfigDefaultUfs, siglaEstado)) return row->definirLimiteCpf;
    return std::nullopt;
}

std::chrono::milliseconds AppConfigDto::tempoUltimoReenvioEmailRecuperacaoSenha(const QDateTime &now) const {
    if (!dataHoraUltimoReenvioEmailRecuperarSenha) return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(dataHoraUltimoReenvioEmailRecuperarSenha->msecsTo(now));
}

std::chrono::milliseconds AppConfigDto::tempoRestanteLiberacaoReenvioEmailRecuperacaoSenha(const QDateTime &now) const {
    return std::chrono::minutes(60) - tempoUltimoReenvioEmailRecuperacaoSenha(now);
}

bool AppConfigDto::isReenvioEmailRecuperacaoSenhaBloqueado(const QDateTime &now) const {
    // The cast drops part minutes: after 59 min 30 s the remaining 30 s count as 0, so the block
    // has ended.
    const auto minutes =
        std::chrono::duration_cast<std::chrono::minutes>(tempoRestanteLiberacaoReenvioEmailRecuperacaoSenha(now));
    return qtdReenvioEmailRecuperarSenha >= 3 && minutes.count() >= 1;
}
