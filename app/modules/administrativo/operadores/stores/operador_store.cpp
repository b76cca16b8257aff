#include "app/modules/administrativo/operadores/stores/operador_store.h"

#include "platform/observable/observable.h"

OperadorStore::OperadorStore(BaseStoreFields base_, const QString &nome_, const QString &login_, const QString &senha_,
                             EnumFuncaoOperador funcao_, double comissao)
    : base(std::move(base_)) {
    observable::Action batch;
    setNome(nome_);
    setLogin(login_);
    setSenha(senha_);
    setFuncao(funcao_);
    setComissaoPercentual(comissao);
}

QString OperadorStore::toString() const {
    return observable::Describe(QStringLiteral("OperadorStore"))
        .field(QStringLiteral("base"), base)
        .field(QStringLiteral("nome"), nome.value())
        .field(QStringLiteral("login"), login.value())
        .secret(QStringLiteral("senha"), senha.value())
        .field(QStringLiteral("funcao"), QString::fromStdString(enumTexto(funcao.value())))
        .field(QStringLiteral("comissaoPercentual"), comissaoPercentual.value())
        .text();
}

std::shared_ptr<OperadorStore> OperadorStoreFactory::fromDto(const OperadorDto &dto) {
    return std::make_shared<OperadorStore>(BaseStoreFields::fromBaseDtoFields(dto.fields), dto.nome, dto.login, dto.senha,
                                           dto.funcao, dto.comissaoPercentual);
}
