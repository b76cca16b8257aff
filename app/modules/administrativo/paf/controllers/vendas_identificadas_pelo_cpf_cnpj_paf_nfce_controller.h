#pragma once

#include "app/modules/administrativo/paf/services/i_registro_paf_nfce_service.h"

#include <QFileInfo>
#include <QList>
#include <QProperty>

#include <memory>
#include <optional>

// The month, year and the CPF/CNPJ (as typed, punctuation included) of the
// file of sales identified by CPF/CNPJ.
class VendasIdentificadasPeloCpfCnpjPAFNFCeController {
public:
    explicit VendasIdentificadasPeloCpfCnpjPAFNFCeController(std::shared_ptr<IRegistroPAFNFCeService> service)
        : service_(std::move(service)) {}
    VendasIdentificadasPeloCpfCnpjPAFNFCeController(const VendasIdentificadasPeloCpfCnpjPAFNFCeController &) = delete;
    VendasIdentificadasPeloCpfCnpjPAFNFCeController &operator=(const VendasIdentificadasPeloCpfCnpjPAFNFCeController &) = delete;

    QProperty<QString> cpfCnpj;
    QProperty<std::optional<int>> ano;
    QProperty<std::optional<int>> mes;

    void setCpfCnpj(const QString &v) { cpfCnpj = v; }
    void setAno(std::optional<int> v) { ano = v; }
    void setMes(std::optional<int> v) { mes = v; }
    // Fails with "Mês não informado" or "Ano não informado" before asking the service.
    QList<QFileInfo> gerarArquivosVendasIdentificadasPeloCpfCnpj();
    QString toString() const;

private:
    std::shared_ptr<IRegistroPAFNFCeService> service_;
};
