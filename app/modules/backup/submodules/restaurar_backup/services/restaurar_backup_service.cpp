#include "app/modules/backup/submodules/restaurar_backup/services/restaurar_backup_service.h"

#include "app/modules/administrativo/base_centralizada/repositories/base_centralizada_repository_local.h"
#include "app/modules/administrativo/base_centralizada/stores/base_centralizada_store.h"
#include "app/modules/administrativo/dados_empresa/repositories/dados_empresa_repository_local.h"
#include "app/shared/database/arquivo_banco.h"
#include "app/shared/database/migration.h"
#include "app/shared/database/schema_registry.h"
#include "app/shared/database/sqflite_abertura.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/database/sqlite_backup.h"
#include "app/shared/dtos/base_dto_fields.h"

#include <QDateTime>
#include <QFile>

namespace {

const QString kSerial = QStringLiteral("SELECT serial_aplicativo FROM app_config WHERE data_hora_deletado is null;");
const QString kInvalido = QStringLiteral("O arquivo é inválido.");

[[noreturn]] void invalido(const QString &detalhes = {}) {
    if (detalhes.isEmpty()) throw AppException(kInvalido);
    throw ErroBancoDados(kInvalido, detalhes);
}

void removerPreparado(const QString &preparado) {
    for (const char *sufixo : {"", "-journal", "-wal", "-shm"}) QFile::remove(preparado + QLatin1String(sufixo));
}

// The chosen file itself, read-only: every page sound and a version this
// release opens.
void verificarEscolhido(SqlConnection &escolhido) {
    QString resultado;
    int versao = 0;
    try {
        resultado = escolhido.query(QStringLiteral("PRAGMA quick_check")).value(0).first().toString();
        versao = escolhido.userVersion();
    } catch (const DatabaseException &e) {
        invalido(e.message());
    }
    if (resultado != QStringLiteral("ok")) invalido(resultado);
    if (versao > SQFLiteHelper::kDatabaseVersion) throw DatabaseTooNewException(versao);
    if (versao == 0) invalido();
    if (versao < MigrationSteps::oldestUpgradable()) throw DatabaseTooOldException(versao);
}

// The copy opened as the program will open it (upgrade and schema
// completion); only tables that landed at the current version may be
// missing, and it must hold a company.
std::shared_ptr<Database> abrirPreparado(const QString &preparado) {
    std::shared_ptr<Database> db;
    QStringList criadas;
    try {
        db = SQFLiteHelper::abrir(preparado, &criadas);
    } catch (const DatabaseVersionException &) {
        throw;
    } catch (...) {
        invalido(sqflite_abertura::textosDaFalha(std::current_exception()).second);
    }
    for (const QString &t : criadas)
        if (!SchemaRegistry::mayBeMissingAtCurrentVersion(t)) invalido(QStringLiteral("no such table: ") + t);
    if (db->query(QStringLiteral("SELECT COUNT(*) AS n FROM dados_empresa WHERE data_hora_deletado IS NULL"))
            .value(0)
            .value(QStringLiteral("n"))
            .toInt() == 0)
        invalido();
    return db;
}

}  // namespace

RestaurarBackupService::RestaurarBackupService(std::shared_ptr<DadosEmpresaRepositoryLocal> dadosEmpresa,
                                               std::function<void()> atualizarBaseCentralizada)
    : dadosEmpresa_(std::move(dadosEmpresa)), atualizarBaseCentralizada_(std::move(atualizarBaseCentralizada)) {}

QString RestaurarBackupService::caminhoPreparado(const QString &live) { return live + QStringLiteral(".restaurando"); }

void RestaurarBackupService::restaurarBackup(const QFileInfo &arquivo) {
    const QString caminho = arquivo.filePath();
    const int ponto = caminho.lastIndexOf(QLatin1Char('.'));
    if (ponto < 0 || caminho.mid(ponto) != QStringLiteral(".db")) throw AppException(kInvalido);

    const QString live = SQFLiteHelper::getPath();
    const QString preparado = caminhoPreparado(live);
    removerPreparado(preparado);
    try {
        {
            std::unique_ptr<SqlConnection> escolhido;
            try {
                escolhido = std::make_unique<SqlConnection>(caminho, false, true);
            } catch (const DatabaseException &e) {
                invalido(e.message());
            }
            verificarEscolhido(*escolhido);
            sqliteBackup(*escolhido, preparado);
        }

        QString serialAnterior;
        try {
            auto simples = SQFLiteHelper::getDbSimple();
            serialAnterior = simples->query(kSerial).value(0).value(QStringLiteral("serial_aplicativo")).toString();
        } catch (const DatabaseException &) {
            // A live file that cannot be read has no serial to keep.
        }

        auto db = abrirPreparado(preparado);
        const QString serialRestaurado = db->query(kSerial).value(0).value(QStringLiteral("serial_aplicativo")).toString();
        if (serialAnterior.isEmpty() || serialAnterior != serialRestaurado) {
            // Another installation's backup: its cloud identity stays with it.
            db->transaction([&](Transaction &txn) {
                txn.execute(QStringLiteral("DELETE FROM base_centralizada;"));
                const QString hardware = arquivo_banco::serialHardware();
                txn.execute(QStringLiteral("UPDATE app_config SET serial_aplicativo = ?, serial_hardware = ?, "
                                           "migracao_serial_realizada = 0"),
                            {generateUuidV1(), hardware.isEmpty() ? QVariant() : QVariant(hardware)});
                BaseCentralizadaDto novo = BaseCentralizadaFactory::newDto();
                BaseCentralizadaRepositoryLocal().saveInTransaction(novo, txn);
            });
        }
    } catch (...) {
        removerPreparado(preparado);
        throw;
    }

    QString anterior;
    SQFLiteHelper::comArquivoFechado([&](const QString &path) {
        if (QFile::exists(path)) {
            anterior = arquivo_banco::caminhoCopiaDeletada(path, QDateTime::currentDateTime());
            arquivo_banco::copiarInteiro(path, anterior);
        }
        arquivo_banco::substituir(preparado, path);
    });

    try {
        if (dadosEmpresa_->getAll().empty()) throw AppException(kInvalido);
        if (atualizarBaseCentralizada_) atualizarBaseCentralizada_();
    } catch (...) {
        // The backup cannot serve: the previous database goes back in place.
        const auto [motivo, detalhes] = sqflite_abertura::textosDaFalha(std::current_exception());
        SQFLiteHelper::comArquivoFechado([&](const QString &path) {
            if (!anterior.isEmpty()) arquivo_banco::copiarInteiro(anterior, path);
            else QFile::remove(path);
        });
        throw ErroBancoDados(motivo + QStringLiteral("\nO banco de dados anterior foi mantido."), detalhes);
    }
}
