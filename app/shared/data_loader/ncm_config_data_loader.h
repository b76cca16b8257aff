#pragma once

#include "app/shared/database/database.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class IAppConfigService;

// One row of the per-state tax-burden table (rates in percent).
struct NcmConfigLinha {
    QString siglaEstado;
    QString codigoNcm;
    QString excecao;
    double valorTributosNacionalFederal = 0;
    double valorTributosImportadosFederal = 0;
    double valorTributosEstadual = 0;
    double valorTributosMunicipal = 0;
};

struct NcmConfigArquivo {
    std::vector<NcmConfigLinha> ncms;
    std::optional<QString> fonte;
};

// Replaces `ncm_config` with one state's IBPT table shipped in the assets
// ("load_data/ibptax/TabelaIBPTax<UF>25.1.E.csv", ISO-8859-1, ";"): the old
// rows are deleted and the new ones written in one transaction, every value
// bound, 500 rows to a statement; the table's source goes to app_config.
class NcmConfigDataLoader {
public:
    static constexpr int kChunkSize = 500;
    explicit NcmConfigDataLoader(std::shared_ptr<IAppConfigService> appConfigService);

    void updateIbptaxFromCsvFile(const std::optional<QString> &siglaEstado);
    NcmConfigArquivo openCsvFile(const QString &siglaEstado) const;
    std::vector<QStringList> loadAssetData(const QString &path) const;
    NcmConfigArquivo readNcmsConfigFromFile(const std::vector<QStringList> &rows, const QString &siglaEstado) const;
    std::vector<Batch::Statement> getInsertOrUpdateScripts(const std::vector<NcmConfigLinha> &ncms) const;

    static QString assetPath(const QString &siglaEstado);

private:
    std::shared_ptr<IAppConfigService> appConfigService_;
};
