#pragma once

#include <QFileInfo>

#include <functional>
#include <memory>

class DadosEmpresaRepositoryLocal;
class IBaseCentralizadaService;

class IRestaurarBackupService {
public:
    virtual ~IRestaurarBackupService() = default;
    virtual void restaurarBackup(const QFileInfo &arquivo) = 0;
};

// Puts a backup in place of the live database. The previous file stays
// beside it as a dated "_deletado_" copy; a backup that proves unusable once
// in place (not a database, an upgrade that fails, no company record) gives
// way to the previous file again. A backup of another installation loses
// that installation's cloud identity.
class RestaurarBackupService : public IRestaurarBackupService {
public:
    RestaurarBackupService(std::shared_ptr<IBaseCentralizadaService> baseCentralizada,
                           std::shared_ptr<DadosEmpresaRepositoryLocal> dadosEmpresa,
                           std::function<void()> atualizarBaseCentralizada = {});
    void restaurarBackup(const QFileInfo &arquivo) override;

private:
    std::shared_ptr<IBaseCentralizadaService> baseCentralizada_;
    std::shared_ptr<DadosEmpresaRepositoryLocal> dadosEmpresa_;
    std::function<void()> atualizarBaseCentralizada_;
};
