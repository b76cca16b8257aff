#pragma once

#include "app/modules/relatorios/submodules/exportar_xml/services/exportar_xml_service.h"

#include <QProperty>

#include <functional>

class QWidget;

// The export of a period's fiscal XML: the ZIP under its share name, the
// documents left out confirmed by the user, then shared.
class ExportarXmlController {
public:
    // The question before sharing what could be written; true: go on.
    using Confirmar = std::function<bool(QWidget *ctx, const QString &mensagem)>;
    // Hands the file over under its name.
    using Compartilhar = std::function<void(QWidget *ctx, const QFileInfo &arquivo, const QString &nome)>;
    // Runs the writing of the ZIP (behind the busy dialog by default).
    using Executar = std::function<ExportarXmlResponse(QWidget *ctx, std::function<ExportarXmlResponse()>)>;

    explicit ExportarXmlController(std::shared_ptr<IExportarXmlService> service, Confirmar confirmar = {},
                                   Compartilhar compartilhar = {}, Executar executar = {});

    QProperty<std::optional<QDate>> dataInicial;
    QProperty<std::optional<QDate>> dataFinal;
    void setDataInicial(const std::optional<QDate> &d) { dataInicial = d; }
    void setDataFinal(const std::optional<QDate> &d) { dataFinal = d; }

    // False when the user declined to share what was written.
    bool exportar(QWidget *ctx);
    // "Documentos_fiscais_de_01-03-2024_a_31-03-2024".
    static QString nomeCompartilhamento(const QDate &inicio, const QDate &fim);
    QString toString() const;

private:
    std::shared_ptr<IExportarXmlService> service_;
    Confirmar confirmar_;
    Compartilhar compartilhar_;
    Executar executar_;
};
