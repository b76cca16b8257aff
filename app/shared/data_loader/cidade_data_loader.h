#pragma once

#include "app/shared/database/database.h"
#include "app/shared/dtos/cidade_dto.h"

#include <QStringList>

#include <vector>

// Builds the city list of a new database from the IBGE municipality file
// shipped in the assets ("load_data/municipios-ibge.csv": IBGE code, name,
// state, ... with a header line). Each city's key is derived from its IBGE
// code, so it is the same on every installation and in the cloud base:
// "00000000-0000-0000-0000-" followed by the code in twelve digits.
class CidadeDataLoader {
public:
    static constexpr int kChunkSize = 500;

    // REPLACE statements of up to 500 cities each, every value bound.
    std::vector<Batch::Statement> getScriptsInsertCidadesFromCsvFile() const;
    std::vector<CidadeDto> openCsvFile() const;
    std::vector<QStringList> loadAssetData() const;
    std::vector<CidadeDto> readCidadesFromFile(const std::vector<QStringList> &rows) const;
    std::vector<Batch::Statement> getInsertOrUpdateScripts(const std::vector<CidadeDto> &cidades) const;

    static QString idCidadeFromCodigoIbge(int codigo);
    static QString assetPath();
};

// Splits a text file into rows: lines at "\n", carriage returns removed,
// fields at `separator`.
std::vector<QStringList> splitCsvRows(const QString &text, QChar separator);
