/*
 * Holds the editing state of the company profile between two DTO conversions: fromDto loads the
 * fields, the setters change them one at a time and toDto builds the record to save. The kind of
 * person is not loaded but derived from cpfCnpj, and toDto uses it to decide which fields leave
 * the store.
 */
#include "app/modules/administrativo/dados_empresa/stores/dados_empresa_store.h"

#include "platform/observable/observable.h"

DadosEmpresaStore::DadosEmpresaStore() : endereco(std::make_shared<EnderecoStore>()) {
    // Reading cpfCnpj inside the binding makes the flag follow its changes. The second binding
    // negates the first, so the two flags cannot agree.
    observable::bind(isPessoaJuridica, [this] { return DadosEmpresaDto::isPessoaJuridica(cpfCnpj.value()); });
    observable::bind(isPessoaFisica, [this] { return !isPessoaJuridica.value(); });
}

void DadosEmpresaStore::fromDto(const DadosEmpresaDto &dto) {
    observable::Action batch;
    base = BaseStoreFields::fromBaseDtoFields(dto.fields);
    razaoSocial = dto.razaoSocial;
    nome = dto.nome;
    cpfCnpj = dto.cpfCnpj;
    cpfCnpjAntigo = dto.cpfCnpjAntigo;
    inscricaoEstadual = dto.inscricaoEstadual;
    contato = dto.contato;
    fone = dto.fone;
    // Fills the existing address store rather than replacing it, so holders of the pointer see the
    // new address.
    endereco->fromDto(dto.endereco);
    email = dto.email;
    logoEmpresa = dto.logoEmpresa;
}

DadosEmpresaDto DadosEmpresaStore::toDto() const {
    DadosEmpresaDto d;
    d.fields = base.toBaseDtoFields();
    // Both fields keep their values in the store when the document becomes a CPF and are just left
    // out here. With a legal name typed under a CNPJ and a CPF entered afterwards, the DTO has no
    // razaoSocial, so the repository's validate does not refuse it.
    if (isPessoaJuridica.value()) {
        d.razaoSocial = razaoSocial.value();
        d.inscricaoEstadual = inscricaoEstadual.value();
    }
    d.nome = nome.value();
    d.cpfCnpj = cpfCnpj.value();
    d.cpfCnpjAntigo = cpfCnpjAntigo.value();
    d.contato = contato.value();
    d.fone = fone.value();
    d.endereco = endereco->toDto();
    d.email = email.value();
    d.logoEmpresa = logoEmpresa.value();
    return d;
}

std::optional<QString> DadosEmpresaStore::setNome(std::optional<QString> v) {
    nome = v;
    return v;
}
std::optional<QString> DadosEmpresaStore::setRazaoSocial(std::optional<QString> v) {
    razaoSocial = v;
    return v;
}
std::optional<QString> DadosEmpresaStore::setInscricaoEstadual(std::optional<QString> v) {
    inscricaoEstadual = v;
    return v;
}
std::optional<QString> DadosEmpresaStore::setContato(std::optional<QString> v) {
    contato = v;
    return v;
}
std::optional<QString> DadosEmpresaStore::setFone(std::optional<QString> v) {
    fone = v;
    return v;
}
std::optional<QByteArray> DadosEmpresaStore::setLogo(std::optional<QByteArray> v) {
    logoEmpresa = v;
    return v;
}

// The logo appears by size alone: an image of 2048 bytes prints as "2048 bytes".
QString DadosEmpresaStore::toString() const {
    return observable::Describe(QStringLiteral("DadosEmpresaStore"))
        .field(QStringLiteral("razaoSocial"), razaoSocial.value())
        .field(QStringLiteral("nome"), nome.value())
        .field(QStringLiteral("cpfCnpj"), cpfCnpj.value())
        .field(QStringLiteral("cpfCnpjAntigo"), cpfCnpjAntigo.value())
        .field(QStringLiteral("inscricaoEstadual"), inscricaoEstadual.value())
        .field(QStringLiteral("contato"), contato.value())
        .field(QStringLiteral("fone"), fone.value())
        .field(QStringLiteral("endereco"), *endereco)
        .field(QStringLiteral("email"), email.value())
        .field(QStringLiteral("logoEmpresa"), logoEmpresa.value() ? QStringLiteral("%1 bytes").arg(logoEmpresa.value()->size())
                                                                  : QStringLiteral("null"))
        .field(QStringLiteral("isPessoaJuridica"), isPessoaJuridica.value())
        .field(QStringLiteral("isPessoaFisica"), isPessoaFisica.value())
        .text();
}
