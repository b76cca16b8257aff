/*
 * Declares the export page, a thin view that keeps its controller alive and exposes its period
 * field and button through accessors.
 */
#pragma once

#include "app/modules/relatorios/submodules/exportar_xml/controllers/exportar_xml_controller.h"

#include <QWidget>

#include <memory>

class PeriodoWidget;
class QPushButton;

// "Exportar XML das notas fiscais": a required period and "Exportar".
class ExportarXmlPage : public QWidget {
    Q_OBJECT
public:
    explicit ExportarXmlPage(std::shared_ptr<ExportarXmlController> controller, QWidget *parent = nullptr);

    ExportarXmlController &controller() const { return *controller_; }
    PeriodoWidget *periodo() const { return periodo_; }
    QPushButton *botaoExportar() const { return exportar_; }
    void exportar();

private:
    std::shared_ptr<ExportarXmlController> controller_;
    // These three are plain pointers because Qt's parent chain owns them: the layouts reparent
    // them under the page.
    QWidget *form_;
    PeriodoWidget *periodo_;
    QPushButton *exportar_;
};
