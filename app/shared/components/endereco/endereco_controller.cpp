/*
 * Looks up a postal code and fills the address store from the answer. procurarCEP reduces the
 * typed text to digits and runs buscar on a worker; buscar asks the postal client, then the city
 * service, and puts both results into an Achado. aplicar then writes that to the store, but only
 * when a city of the register was found. CidadeTableService answers the city queries from the
 * local table.
 */
#include "app/shared/components/endereco/endereco_controller.h"

#include "app/shared/api/consulta_cep_api.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/repositories/cidade_repository_local.h"
#include "platform/async/async.h"
#include "platform/observable/observable.h"

namespace {
// A missing key and a null both give nullopt. A value that is not a string comes back as its JSON
// text, so the number 123 reads as "123".
std::optional<QString> text(const nlohmann::ordered_json &j, const char *key) {
    if (!j.contains(key) || j[key].is_null()) return std::nullopt;
    if (j[key].is_string()) return QString::fromStdString(j[key].get<std::string>());
    return QString::fromStdString(j[key].dump());
}
}  // namespace

// The digits may stand anywhere in the code: "12" finds 4123 as well as 1200, so several cities
// can come back.
std::vector<CidadeDto> CidadeTableService::getContainsCodigoCidade(const QString &digits) const {
    CidadeRepositoryLocal repo;
    return repo.getAll(QueryOptions<CidadeDto>().withWhere(QStringLiteral("CAST(codigo_cidade AS TEXT) LIKE ?"),
                                                           {QStringLiteral("%") + digits + QStringLiteral("%")}));
}

// Both values must equal the whole column; NOCASE ignores case for ASCII letters only. Conditions
// and arguments are appended in the same order, because each "?" takes its value by position.
std::vector<CidadeDto> CidadeTableService::getByFilters(const QString &descricao, const QString &siglaEstado) const {
    QStringList where;
    QVariantList args;
    if (!descricao.isEmpty()) {
        where << QStringLiteral("descricao = ? COLLATE NOCASE");
        args << descricao;
    }
    if (!siglaEstado.isEmpty()) {
        where << QStringLiteral("sigla_estado = ? COLLATE NOCASE");
        args << siglaEstado;
    }
    if (where.isEmpty()) return {};  // no criteria: never every city
    CidadeRepositoryLocal repo;
    return repo.getAll(QueryOptions<CidadeDto>().withWhere(where.join(QStringLiteral(" AND ")), args));
}

EnderecoController::EnderecoController(std::shared_ptr<IEnderecoCidadeService> cidadeService,
                                       std::shared_ptr<EnderecoStore> endereco, Required r, CepClient client)
    : endereco(std::move(endereco)), logradouroRequired(r.logradouroRequired), numeroRequired(r.numeroRequired),
      cepRequired(r.cepRequired), bairroRequired(r.bairroRequired), cidadeRequired(r.cidadeRequired),
      cidadeService_(std::move(cidadeService)), client_(std::move(client)) {
    // The member is tested because the parameter has already been moved from.
    if (!client_) client_ = [](const QString &digits) { return ConsultaCepApi::get(digits); };
}

EnderecoController::Achado EnderecoController::buscar(const CepClient &client,
                                                     const std::shared_ptr<IEnderecoCidadeService> &cidadeService_,
                                                     const QString &digits) {
    Achado achado;
    achado.answer = client(digits);
    // Anything but a filled JSON object counts as nothing found: the result has no city, and
    // aplicar refuses it.
    if (!achado.answer.is_object() || achado.answer.empty()) return achado;
    std::vector<CidadeDto> cidades;
    if (auto ibge = text(achado.answer, "codigoIbge")) {
        const QString code = ext::extractNumbers(*ibge);
        if (!ext::isNullOrWhiteSpace(code)) cidades = cidadeService_->getContainsCodigoCidade(code);
    }
    // Name and state are the fallback both when the answer carries no code and when its code
    // matches no city.
    if (cidades.empty()) {
        const QString nome = ext::stringValue(text(achado.answer, "cidade").value_or(QString()));
        const QString uf = ext::stringValue(text(achado.answer, "uf").value_or(QString()));
        // an answer without city or state picks no city at all
        if (!nome.isEmpty() || !uf.isEmpty()) cidades = cidadeService_->getByFilters(nome, uf);
    }
    // When several cities match, the first one returned is taken.
    if (!cidades.empty()) achado.cidade = cidades.front();
    return achado;
}

bool EnderecoController::aplicar(const QString &cepDigitado, const Achado &achado) {
    // Without a city the store stays untouched, even if the answer has a street.
    if (!achado.cidade) return false;
    observable::Action batch;
    // The CEP is stored as typed, mask included. The fields below are overwritten even when the
    // answer lacks them, which clears them, so parts of the former address do not mix with the new
    // one. Number and reference point are left alone.
    endereco->setCep(cepDigitado);
    endereco->setLogradouro(text(achado.answer, "logradouro"));
    endereco->setComplemento(text(achado.answer, "complemento"));
    endereco->setBairro(text(achado.answer, "bairro"));
    endereco->setCidade(CidadeStore::fromDto(*achado.cidade));
    return true;
}

void EnderecoController::procurarCEP(const QString &cep, QObject *context,
                                     std::function<void(bool, std::exception_ptr)> done) {
    const QString digits = ext::extractNumbers(ext::stringValue(cep));
    // "01001-000" gives eight digits and goes on. Any other count ends here, with done called
    // before this method returns.
    if (digits.size() != 8) {
        if (done) done(false, nullptr);
        return;
    }
    async::run(
        // the worker holds its own copies: the controller may go while it runs
        context, [client = client_, service = cidadeService_, digits] { return buscar(client, service, digits); },
        [this, cep, done](Achado achado) {
            bool changed = false;
            // Only aplicar is inside the try. An exception thrown by done itself is therefore not
            // caught here and reported through a second call of done.
            try {
                changed = aplicar(cep, achado);
            } catch (...) {
                if (done) done(false, std::current_exception());
                return;
            }
            if (done) done(changed, nullptr);
        },
        async::Options().onError([done](std::exception_ptr e) {
            if (done) done(false, e);
        }));
}

QString EnderecoController::toString() const {
    return observable::Describe(QStringLiteral("EnderecoController"))
        .field(QStringLiteral("endereco"), endereco)
        .field(QStringLiteral("logradouroRequired"), logradouroRequired)
        .field(QStringLiteral("numeroRequired"), numeroRequired)
        .field(QStringLiteral("cepRequired"), cepRequired)
        .field(QStringLiteral("complementoRequired"), complementoRequired)
        .field(QStringLiteral("bairroRequired"), bairroRequired)
        .field(QStringLiteral("cidadeRequired"), cidadeRequired)
        .field(QStringLiteral("enabledCep"), enabledCep.value())
        .text();
}
