#include "app/modules/backup/submodules/restaurar_backup/services/restaurar_backup_service.h"

#include "app/modules/administrativo/base_centralizada/services/i_base_centralizada_service.h"
#include "app/modules/administrativo/base_centralizada/stores/base_centralizada_store.h"
#include "app/modules/administrativo/dados_empresa/repositories/dados_empresa_repository_local.h"
#include "app/shared/database/arquivo_banco.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/dtos/base_dto_fields.h"

#include <QDateTime>
#include <QFile>

namespace {

const QString kSerial = QStringLiteral("SELECT serial_aplicativo FROM app_config WHERE data_hora_deletado is null;");

void copiar(const QString &de, const QString &para) {
    QFile::remove(para);
    QFile::remove(para + QStringLiteral("-journal"));
    if (!QFile::copy(de, para))
        throw AppException(QStringLiteral("Não foi possível copiar o arquivo %1 para %2.").arg(de, para));
}

}  // namespace

RestaurarBackupService::RestaurarBackupService(std::shared_ptr<IBaseCentralizadaService> baseCentralizada,
                                               std::shared_ptr<DadosEmpresaRepositoryLocal> dadosEmpresa,
                                               std::function<void()> atualizarBaseCentralizada)
    : baseCentralizada_(std::move(baseCentralizada)), dadosEmpresa_(std::move(dadosEmpresa)),
      atualizarBaseCentralizada_(std::move(atualizarBaseCentralizada)) {}

void RestaurarBackupService::restaurarBackup(const QFileInfo &arquivo) {
    const QString caminho = arquivo.filePath();
    const int ponto = caminho.lastIndexOf(QLatin1Char('.'));
    if (ponto < 0 || caminho.mid(ponto) != QStringLiteral(".db")) throw AppException(QStringLiteral("O arquivo é inválido."));

    QString serialAnterior;
    {
        auto simples = SQFLiteHelper::getDbSimple();
        try {
            serialAnterior = simples->query(kSerial).value(0).value(QStringLiteral("serial_aplicativo")).toString();
        } catch (const DatabaseException &) {
            // A live file that cannot be read has no serial to keep.
        }
    }
    SQFLiteHelper::closeDb();

    const QString live = SQFLiteHelper::getPath();
    const QString anterior = arquivo_banco::caminhoCopiaDeletada(live, QDateTime::currentDateTime());
    if (QFile::exists(live)) copiar(live, anterior);
    copiar(caminho, live);

    try {
        if (dadosEmpresa_->getAll().empty()) throw AppException(QStringLiteral("O arquivo é inválido."));
    } catch (const std::exception &e) {
        // The backup cannot serve: the previous database goes back in place.
        const QString motivo = exceptionText(e);
        SQFLiteHelper::closeDb();
        if (QFile::exists(anterior)) copiar(anterior, live);
        else QFile::remove(live);
        throw AppException(motivo + QStringLiteral("\nO banco de dados anterior foi mantido."));
    }

    auto db = SQFLiteHelper::getDb();
    const QString serialRestaurado = db->query(kSerial).value(0).value(QStringLiteral("serial_aplicativo")).toString();
    if (!serialAnterior.isEmpty() && serialAnterior == serialRestaurado) {
        if (atualizarBaseCentralizada_) atualizarBaseCentralizada_();
        return;
    }
    // Another installation's backup: its cloud identity stays with it.
    db->execute(QStringLiteral("DELETE FROM base_centralizada;"));
    const QString hardware = arquivo_banco::serialHardware();
    db->execute(QStringLiteral("UPDATE app_config SET serial_aplicativo = ?, serial_hardware = ?, migracao_serial_realizada = 0"),
                {generateUuidV1(), hardware.isEmpty() ? QVariant() : QVariant(hardware)});
    baseCentralizada_->saveOrUpdate(BaseCentralizadaFactory::newDto());
    if (atualizarBaseCentralizada_) atualizarBaseCentralizada_();
}
