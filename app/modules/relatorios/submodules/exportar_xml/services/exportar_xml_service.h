#pragma once

#include "app/modules/nota_fiscal/repositories/nota_fiscal_repository_local.h"
#include "app/modules/nota_fiscal_inutilizacao/repositories/nota_fiscal_inutilizacao_repository_local.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <memory>

// A top-level folder of the export, under the application's temporary folder.
class DirExportarXmlType {
public:
    static const DirExportarXmlType autorizados, denegados, cancelados, inutilizados;

    explicit DirExportarXmlType(QString nome) : nome_(std::move(nome)) {}
    const QString &nome() const { return nome_; }
    QString baseDirectory() const;
    // Empties the folder: every export starts from nothing.
    void createDirectory() const;
    // The folder of a model ("NFCe", "NFe"), made when missing.
    QString getDirectory(EnumModelo modelo) const;

private:
    QString nome_;
};

// The ZIP of one export and the documents that could not go in it.
struct ExportarXmlResponse {
    QFileInfo arquivo;
    QStringList erros;
};

class IExportarXmlService {
public:
    virtual ~IExportarXmlService() = default;
    virtual ExportarXmlResponse createZipFileExportarXml(const QDateTime &inicio, const QDateTime &fim) const = 0;
};

// The processed notes, cancellations and voidings of a period in folders by
// kind and model, packed in one ZIP.
class ExportarXmlService : public IExportarXmlService {
public:
    ExportarXmlService(std::shared_ptr<INotaFiscalRepositoryLocal> notas,
                       std::shared_ptr<INotaFiscalInutilizacaoRepositoryLocal> inutilizacoes)
        : notas_(std::move(notas)), inutilizacoes_(std::move(inutilizacoes)) {}

    ExportarXmlResponse createZipFileExportarXml(const QDateTime &inicio, const QDateTime &fim) const override;
    std::vector<NotaFiscalDto> getNotaFiscalPeriodo(const QDateTime &inicio, const QDateTime &fim) const;
    std::vector<NotaFiscalInutilizacaoDto> getNotaFiscalInutilizacaoPeriodo(const QDateTime &inicio, const QDateTime &fim) const;
    static void addNotaFiscalZip(const NotaFiscalDto &nota);
    static void addInutilizadaZip(const NotaFiscalInutilizacaoDto &inutilizacao);
    static QString buildFileName(const QString &pasta, const QString &nome);

private:
    std::shared_ptr<INotaFiscalRepositoryLocal> notas_;
    std::shared_ptr<INotaFiscalInutilizacaoRepositoryLocal> inutilizacoes_;
};
