/*
 * Replaces the stored tax rates per NCM code with those of one state's IBPT file, then records the
 * file's source text in the application settings. The file is read and parsed in full, and the
 * statements are built, before the transaction opens. The settings are updated only after the
 * transaction call returns.
 */
#include "app/shared/data_loader/ncm_config_data_loader.h"

#include "app/modules/app_config/services/app_config_service.h"
#include "app/shared/data_loader/cidade_data_loader.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/extensions/format_exception.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/stack_trace.h"
#include "platform/os/paths.h"

#include <QFile>

NcmConfigDataLoader::NcmConfigDataLoader(std::shared_ptr<IAppConfigService> appConfigService)
    : appConfigService_(std::move(appConfigService)) {}

QString NcmConfigDataLoader::assetPath(const QString &siglaEstado) {
    // The state code is part of the file name: "SP" gives TabelaIBPTaxSP25.1.E.csv. A table with
    // another suffix needs this line changed.
    return os::Paths::asset(QStringLiteral("load_data/ibptax/TabelaIBPTax") + siglaEstado + QStringLiteral("25.1.E.csv"));
}

std::vector<QStringList> NcmConfigDataLoader::loadAssetData(const QString &path) const {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppException(QStringLiteral("Não foi possível abrir a tabela de tributos: ") + file.fileName());
    // This file is read as Latin-1 with semicolons, unlike the city file, which is UTF-8 with
    // commas.
    return splitCsvRows(QString::fromLatin1(file.readAll()), QLatin1Char(';'));
}

NcmConfigArquivo NcmConfigDataLoader::readNcmsConfigFromFile(const std::vector<QStringList> &rows,
                                                             const QString &siglaEstado) const {
    if (rows.empty()) throw AppException(QStringLiteral("Lista de NCMs não encontrada"));
    NcmConfigArquivo result;
    auto rate = [](const QString &text) {
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (!ok) throw FormatException(QStringLiteral("Invalid double: ") + text);
        return v;
    };
    for (size_t i = 1; i < rows.size(); ++i) {
        const QStringList &row = rows[i];
        // Only eight-character codes are loaded; this also drops the blank row left by a final
        // line break.
        if (row.value(0).size() != 8) continue;
        if (row.size() < 13) throw AppException(QStringLiteral("Linha incompleta na tabela de tributos: %1").arg(i + 1));
        // A row with an empty rate or source is skipped before rate is called, which would throw
        // on an empty text.
        if (row[4].isEmpty() || row[5].isEmpty() || row[6].isEmpty() || row[7].isEmpty() || row[12].isEmpty()) continue;
        NcmConfigLinha linha;
        linha.siglaEstado = siglaEstado;
        linha.codigoNcm = row[0];
        linha.excecao = row[1];
        linha.valorTributosNacionalFederal = rate(row[4]);
        linha.valorTributosImportadosFederal = rate(row[5]);
        linha.valorTributosEstadual = rate(row[6]);
        linha.valorTributosMunicipal = rate(row[7]);
        // The source comes from the first row that is kept; it stays unset when none is.
        if (!result.fonte) result.fonte = row[12];
        result.ncms.push_back(std::move(linha));
    }
    return result;
}

NcmConfigArquivo NcmConfigDataLoader::openCsvFile(const QString &siglaEstado) const {
    return readNcmsConfigFromFile(loadAssetData(assetPath(siglaEstado)), siglaEstado);
}

std::vector<Batch::Statement> NcmConfigDataLoader::getInsertOrUpdateScripts(const std::vector<NcmConfigLinha> &ncms) const {
    std::vector<Batch::Statement> statements;
    const QString now = dateTimeToIso(QDateTime::currentDateTime());
    const QString head = QStringLiteral(
        "REPLACE INTO ncm_config (id_ncm_config, data_hora_criado, codigo_ncm, excecao, sigla_estado, "
        "valor_tributos_nacional_federal, valor_tributos_importados_federal, valor_tributos_estadual, "
        "valor_tributos_municipal) VALUES ");
    for (size_t start = 0; start < ncms.size(); start += kChunkSize) {
        const size_t end = std::min(ncms.size(), start + kChunkSize);
        QString sql = head;
        QVariantList args;
        for (size_t i = start; i < end; ++i) {
            const NcmConfigLinha &n = ncms[i];
            if (i > start) sql += QStringLiteral(",\n");
            sql += QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?)");
            // The nine values must follow the column order in head. Each row gets a new key, so
            // loading the same file twice does not match old rows by key; updateIbptaxFromCsvFile
            // empties the table first.
            args << generateUuidV1() << now << n.codigoNcm << n.excecao << n.siglaEstado << n.valorTributosNacionalFederal
                 << n.valorTributosImportadosFederal << n.valorTributosEstadual << n.valorTributosMunicipal;
        }
        statements.push_back({std::move(sql), std::move(args)});
    }
    return statements;
}

void NcmConfigDataLoader::updateIbptaxFromCsvFile(const std::optional<QString> &siglaEstado) {
    if (!siglaEstado || siglaEstado->trimmed().isEmpty())
        throw AppException(QStringLiteral("Não foi possível encontrar a UF."));
    // An unreadable or malformed file throws here, while the stored rates are still in place.
    const NcmConfigArquivo arquivo = openCsvFile(*siglaEstado);
    const auto statements = getInsertOrUpdateScripts(arquivo.ncms);
    // With no usable row the method ends before the delete, so the old rates and settings stay.
    if (statements.empty()) return;

    SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
        // Deletes without a state filter: afterwards the table holds only the state just loaded.
        txn.execute(QStringLiteral("DELETE FROM ncm_config;"));
        for (const auto &s : statements) {
            // One bad slice must not cost the others.
            try {
                // Only a DatabaseException is logged and passed over, and the rows of that slice
                // are then absent from the new table. Another exception type leaves the loop and
                // the transaction callback.
                txn.execute(s.sql, s.args);
            } catch (const DatabaseException &e) {
                Logger::saveLogFile(QStringLiteral("Falha ao gravar a tabela de tributos: ") + e.fullText(),
                                    captureStackTrace());
            }
        }
    });
    // Both the service and its record are optional; without either, the rates are replaced and no
    // source is recorded.
    if (appConfigService_) {
        if (auto config = appConfigService_->getFirst()) {
            config->fonteNcm = arquivo.fonte;
            config->appConfigDefaultUfs.reset();
            appConfigService_->saveOrUpdate(*config);
        }
    }
}
