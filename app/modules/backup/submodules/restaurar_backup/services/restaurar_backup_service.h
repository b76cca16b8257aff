#pragma once

#include <QFileInfo>

#include <functional>
#include <memory>

class DadosEmpresaRepositoryLocal;

class IRestaurarBackupService {
public:
    virtual ~IRestaurarBackupService() = default;
    virtual void restaurarBackup(const QFileInfo &arquivo) = 0;
};

// Puts a backup in place of the live database. The chosen file is checked
// whole before anything is replaced (read-only: its pages, its version, a
// copy of it opened, upgraded and holding every table and a company), and a
// backup of another installation loses that installation's cloud identity on
// that copy. The copy then takes the live name in one rename, so the live
// name always holds the previous file or the new one, whole; the previous
// file stays beside it as a dated "_deletado_" copy. Whatever fails after the
// swap puts the previous file back.
class RestaurarBackupService : public IRestaurarBackupService {
public:
    RestaurarBackupService(std::shared_ptr<DadosEmpresaRepositoryLocal> dadosEmpresa,
                           std::function<void()> atualizarBaseCentralizada = {});
    void restaurarBackup(const QFileInfo &arquivo) override;

    // Where the checked copy waits beside the live file.
    static QString caminhoPreparado(const QString &live);

private:
    std::shared_ptr<DadosEmpresaRepositoryLocal> dadosEmpresa_;
    std::function<void()> atualizarBaseCentralizada_;
};
