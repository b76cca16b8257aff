#pragma once

#include "app/modules/administrativo/ponto_impressao_config/controllers/ponto_impressao_config_busca_controller.h"
#include "app/shared/components/list/pagina_lista_cadastro.h"

// "Pontos de impressão"; in choosing mode a tapped point closes the page
// answering the PontoImpressaoConfigDto.
class PontoImpressaoConfigBuscaPage : public PaginaListaCadastro {
    Q_OBJECT
public:
    PontoImpressaoConfigBuscaPage(std::shared_ptr<PontoImpressaoConfigBuscaController> controller, bool modoSelecao,
                                  QWidget *parent = nullptr);
    static DefaultListItem item(const RecordPtr &record);
};
