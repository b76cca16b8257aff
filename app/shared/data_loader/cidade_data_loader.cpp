/*
 * Turns the municipality file into bound SQL in three steps: text to rows, rows to city records,
 * records to multi-row statements. Nothing is written to the database here; the caller runs the
 * returned statements. Unusable rows are skipped, while a file that cannot be opened stops the
 * load with an exception.
 */
#include "app/shared/data_loader/cidade_data_loader.h"

#include "app/shared/exceptions/app_exception.h"
#include "platform/os/paths.h"

#include <QDebug>
#include <QFile>

// Fields are cut at each separator, with no treatment of quotes. A final line break yields a last
// row with one empty field, so readers of the rows must tolerate short ones.
std::vector<QStringList> splitCsvRows(const QString &text, QChar separator) {
    std::vector<QStringList> rows;
    QString clean = text;
    clean.remove(QLatin1Char('\r'));
    const QStringList lines = clean.split(QLatin1Char('\n'));
    rows.reserve(static_cast<size_t>(lines.size()));
    for (const QString &line : lines) rows.push_back(line.split(separator));
    return rows;
}

QString CidadeDataLoader::assetPath() { return os::Paths::asset(QStringLiteral("load_data/municipios-ibge.csv")); }

QString CidadeDataLoader::idCidadeFromCodigoIbge(int codigo) {
    // Code 3550308 becomes 00000000-0000-0000-0000-000003550308. The padding to twelve digits
    // keeps the UUID length.
    return QStringLiteral("00000000-0000-0000-0000-") + QStringLiteral("%1").arg(codigo, 12, 10, QLatin1Char('0'));
}

std::vector<QStringList> CidadeDataLoader::loadAssetData() const {
    QFile file(assetPath());
    if (!file.open(QIODevice::ReadOnly))
        throw AppException(QStringLiteral("Não foi possível abrir o arquivo de cidades: ") + file.fileName());
    return splitCsvRows(QString::fromUtf8(file.readAll()), QLatin1Char(','));
}

std::vector<CidadeDto> CidadeDataLoader::readCidadesFromFile(const std::vector<QStringList> &rows) const {
    if (rows.empty()) throw AppException(QStringLiteral("Lista de cidades não encontrada"));
    std::vector<CidadeDto> cidades;
    cidades.reserve(rows.size());
    // Starts at 1 to pass over the header line.
    for (size_t i = 1; i < rows.size(); ++i) {
        const QStringList &row = rows[i];
        // value() returns an empty string for a missing column, so short rows can be tested before
        // the size check that makes row[2] valid.
        if (row.value(0).isEmpty() || row.value(1).isEmpty() || row.size() < 3) continue;
        bool ok = false;
        const int codigo = row[0].toInt(&ok);
        if (!ok) continue;
        CidadeDto cidade;
        cidade.fields.id = idCidadeFromCodigoIbge(codigo);
        cidade.codigoCidade = codigo;
        cidade.descricao = row[1];  // apostrophes kept: every value is bound
        cidade.siglaEstado = row[2];
        cidades.push_back(std::move(cidade));
    }
    return cidades;
}

std::vector<CidadeDto> CidadeDataLoader::openCsvFile() const {
    try {
        return readCidadesFromFile(loadAssetData());
    } catch (const std::exception &e) {
        // Logs and rethrows the same exception, so callers still see its original type.
        qWarning().noquote() << exceptionText(e);
        throw;
    }
}

std::vector<Batch::Statement> CidadeDataLoader::getInsertOrUpdateScripts(const std::vector<CidadeDto> &cidades) const {
    std::vector<Batch::Statement> statements;
    const QString now = dateTimeToIso(QDateTime::currentDateTime());
    const QString head = QStringLiteral(
        "REPLACE INTO cidade (id_cidade, data_hora_criado, codigo_cidade, descricao, sigla_estado) VALUES ");
    // Slices bound the size of a statement: 1200 cities give three of 500, 500 and 200 rows, and a
    // full slice binds 2500 values. An empty list gives no statement.
    for (size_t start = 0; start < cidades.size(); start += kChunkSize) {
        const size_t end = std::min(cidades.size(), start + kChunkSize);
        QString sql = head;
        QVariantList args;
        args.reserve(static_cast<qsizetype>((end - start) * 5));
        for (size_t i = start; i < end; ++i) {
            const CidadeDto &c = cidades[i];
            if (i > start) sql += QStringLiteral(",\n");
            sql += QStringLiteral("(?, ?, ?, ?, ?)");
            // The five values must follow the column order in head. A city without a key gets a
            // new UUID, so only keyed cities replace their own row when loaded again.
            args << QVariant(c.fields.id.value_or(generateUuidV1())) << QVariant(now)
                 << QVariant(c.codigoCidade.value_or(0)) << QVariant(c.descricao.value_or(QString()))
                 << QVariant(c.siglaEstado.value_or(QString()));
        }
        statements.push_back({std::move(sql), std::move(args)});
    }
    return statements;
}

std::vector<Batch::Statement> CidadeDataLoader::getScriptsInsertCidadesFromCsvFile() const {
    return getInsertOrUpdateScripts(openCsvFile());
}
