#pragma once

#include "app/modules/administrativo/operadores/dtos/operador_dto.h"
#include "app/shared/repositories/base_service.h"
#include "app/shared/repositories/single_table_repository_local.h"

#include <QUuid>

// A password remembered on this terminal for one operator (table login).
// It counts only while its stored form equals the operator's current one.
struct LoginDto : IBaseDto {
    BaseDtoFields fields;
    OperadorDto operador;

    LoginDto() { fields.id = QUuid::createUuid().toString(QUuid::WithoutBraces); }
    explicit LoginDto(OperadorDto o) : LoginDto() { operador = std::move(o); }
    LoginDto(BaseDtoFields base, OperadorDto o) : fields(std::move(base)), operador(std::move(o)) {}
    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    bool operator==(const LoginDto &o) const { return fields == o.fields && operador == o.operador; }
};

class LoginRepositoryLocal : public SingleTableRepositoryLocal<LoginDto> {
public:
    QString getTableName() const override { return QStringLiteral("login"); }
    QVariantMap toMap(const LoginDto &record) const override;
    LoginDto fromMap(const QVariantMap &row) const override;
    void validate(const LoginDto &record, bool isCargaInicial = false) const override;

    std::optional<LoginDto> getByIdOperador(const QString &idOperador) const;
    // The remembered passwords still equal to their operators' current ones.
    std::vector<LoginDto> buscarOperadores() const;

    static void create(Batch &batch);
};

class ILoginService {
public:
    virtual ~ILoginService() = default;
    virtual std::optional<LoginDto> getByIdOperador(const QString &idOperador) const = 0;
    virtual std::vector<LoginDto> buscarOperadores() const = 0;
    virtual LoginDto saveOrUpdate(LoginDto record) = 0;
    virtual void deleteRecord(LoginDto record) = 0;
};

// Remembered passwords belong to the terminal: never sent to the cloud.
class LoginService : public BaseService<LoginDto, LoginRepositoryLocal>, public ILoginService {
public:
    explicit LoginService(std::shared_ptr<LoginRepositoryLocal> repository = std::make_shared<LoginRepositoryLocal>())
        : BaseService(std::move(repository)) {}
    std::optional<LoginDto> getByIdOperador(const QString &idOperador) const override {
        return repository().getByIdOperador(idOperador);
    }
    std::vector<LoginDto> buscarOperadores() const override { return repository().buscarOperadores(); }
    LoginDto saveOrUpdate(LoginDto record) override { return BaseService::saveOrUpdate(std::move(record)); }
    void deleteRecord(LoginDto record) override { BaseService::deleteRecord(std::move(record)); }
    bool sincronizaNaNuvem() const override { return false; }
};
