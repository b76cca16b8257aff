#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

enum class EnumTipoPeriodoContasReceber { emissao, vencimento, recebimento };
enum class EnumSituacaoContasReceber { Ativo, Recebido, Todos };

struct ContasReceberFiltro {
    std::optional<QDateTime> inicio;
    std::optional<QDateTime> fim;
    std::optional<QString> idCliente;
    EnumTipoPeriodoContasReceber tipoPeriodo = EnumTipoPeriodoContasReceber::emissao;
    EnumSituacaoContasReceber situacao = EnumSituacaoContasReceber::Ativo;
    std::optional<QString> idDispositivo;
};

// One instalment of the receivables query; `valor` is its face value.
struct ContaReceberItem {
    QString idContaPagarReceber;
    double valor = 0;
};

// The receivables query shared by the dashboard card and the report.
class IContasReceberService {
public:
    virtual ~IContasReceberService() = default;
    virtual std::vector<ContaReceberItem> getContasReceber(const ContasReceberFiltro &filtro) const = 0;
};

// Until the receivables report is built: no instalments.
class ContasReceberServiceVazio : public IContasReceberService {
public:
    std::vector<ContaReceberItem> getContasReceber(const ContasReceberFiltro &) const override { return {}; }
};
