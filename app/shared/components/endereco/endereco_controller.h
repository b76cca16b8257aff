#pragma once

#include "app/shared/dtos/cidade_dto.h"
#include "app/shared/stores/endereco_store.h"

#include <nlohmann/json.hpp>

#include <QObject>
#include <QProperty>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What the address block asks of the city register.
class IEnderecoCidadeService {
public:
    virtual ~IEnderecoCidadeService() = default;
    // Cities whose IBGE code contains the digits.
    virtual std::vector<CidadeDto> getContainsCodigoCidade(const QString &digits) const = 0;
    // Cities by name and state; each condition applies only when not empty.
    virtual std::vector<CidadeDto> getByFilters(const QString &descricao, const QString &siglaEstado) const = 0;
};

// The same queries over the local city table.
class CidadeTableService : public IEnderecoCidadeService {
public:
    std::vector<CidadeDto> getContainsCodigoCidade(const QString &digits) const override;
    std::vector<CidadeDto> getByFilters(const QString &descricao, const QString &siglaEstado) const override;
};

// Which fields of the address block must be filled.
struct EnderecoRequired {
    bool bairroRequired = false;
    bool cepRequired = false;
    bool cidadeRequired = false;
    bool logradouroRequired = false;
    bool numeroRequired = false;
};

// The address being edited by the address block, its required flags, whether
// the CEP field takes input, and the postal-code look-up.
class EnderecoController {
public:
    using Json = nlohmann::ordered_json;
    // The postal-code client: the CEP's digits in, the answer out (blocking).
    using CepClient = std::function<Json(const QString &digits)>;

    using Required = struct EnderecoRequired;
    EnderecoController(std::shared_ptr<IEnderecoCidadeService> cidadeService, std::shared_ptr<EnderecoStore> endereco,
                       Required required = {}, CepClient client = {});
    EnderecoController(const EnderecoController &) = delete;
    EnderecoController &operator=(const EnderecoController &) = delete;

    std::shared_ptr<EnderecoStore> endereco;
    const bool logradouroRequired;
    const bool numeroRequired;
    const bool cepRequired;
    const bool complementoRequired = false;
    const bool bairroRequired;
    const bool cidadeRequired;
    QProperty<bool> enabledCep{true};

    void setEnabledCep(bool v) { enabledCep = v; }

    // Looks the CEP up (the text as typed) off the UI thread and fills the
    // address store; done(changed, error) runs on the UI thread while context
    // lives. Nothing is sent without eight digits.
    void procurarCEP(const QString &cep, QObject *context, std::function<void(bool changed, std::exception_ptr)> done);

    // The blocking part: the answer and the cities it points to.
    struct Achado {
        Json answer;
        std::optional<CidadeDto> cidade;
    };
    Achado buscar(const QString &digits) const { return buscar(client_, cidadeService_, digits); }
    static Achado buscar(const CepClient &client, const std::shared_ptr<IEnderecoCidadeService> &cidades,
                         const QString &digits);
    // Writes a found address into the store; false when nothing was found.
    bool aplicar(const QString &cepDigitado, const Achado &achado);

    QString toString() const;

private:
    std::shared_ptr<IEnderecoCidadeService> cidadeService_;
    CepClient client_;
};
