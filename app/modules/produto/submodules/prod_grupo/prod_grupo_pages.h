#pragma once

#include "app/modules/produto/components/pagina_lista.h"
#include "app/modules/produto/submodules/prod_grupo/prod_grupo_controllers.h"

#include "app/shared/components/form/form_field.h"

#include <QPropertyNotifier>

class FormTextField;
class QVBoxLayout;
class ScaffoldForm;

// "Grupos e subgrupos"; in choosing mode a tap answers the ProdGrupoDto.
class ProdGrupoListagemPage : public PaginaLista {
public:
    ProdGrupoListagemPage(std::shared_ptr<ProdGrupoController> controller, bool modoSelecao, QWidget *parent = nullptr);
    static DefaultListItem item(const RecordPtr &record);
};

// The "Descrição do subgrupo" dialog: `aceitar` gets the typed text once the
// field is valid and answers whether the dialog may close (it shows its own
// errors otherwise). Answers the accepted text.
std::optional<QString> dialogoDescricaoSubgrupo(QWidget *parent, const QString &inicial, FieldValidator validar,
                                                std::function<bool(const QString &)> aceitar = {},
                                                const QString &objectName = QStringLiteral("AdicionarSubgrupoDialog"));

// The live subgroups of the form's group with their remove buttons and
// "Adicionar subgrupo".
class ListaSubgrupoWidget : public QWidget {
    Q_OBJECT
public:
    explicit ListaSubgrupoWidget(std::shared_ptr<ProdGrupoCadastroController> controller, QWidget *parent = nullptr);
    void adicionar();
    void editar(const std::shared_ptr<ProdSubgrupoStore> &s);
    void remover(const std::shared_ptr<ProdSubgrupoStore> &s);

private:
    void refazer();
    std::shared_ptr<ProdGrupoCadastroController> controller_;
    QVBoxLayout *linhas_;
    QPropertyNotifier n1_, n2_;
};

// "Grupo": description and subgroups.
class ProdGrupoCadastroPage : public QWidget {
    Q_OBJECT
public:
    ProdGrupoCadastroPage(std::shared_ptr<ProdGrupoCadastroController> controller, std::optional<ProdGrupoDto> grupo,
                          QWidget *parent = nullptr);
    ScaffoldForm *scaffold() const { return scaffold_; }
    FormTextField *descricao() const { return descricao_; }
    ListaSubgrupoWidget *subgrupos() const { return subgrupos_; }

private:
    std::shared_ptr<ProdGrupoCadastroController> controller_;
    ScaffoldForm *scaffold_;
    FormTextField *descricao_;
    ListaSubgrupoWidget *subgrupos_;
};

// "Subgrupos - <group>": the subgroups of one group; a tap answers the
// ProdSubgrupoDto, the add button stores a new one at once.
class ProdSubgrupoListagemPage : public PaginaLista {
public:
    ProdSubgrupoListagemPage(ProdGrupoDto grupo, std::shared_ptr<ProdGrupoService> service, QWidget *parent = nullptr);
    ProdSubgrupoListagemPage(std::shared_ptr<ProdSubgrupoController> controller, QWidget *parent);
    const std::shared_ptr<ProdSubgrupoController> &controller() const { return controller_; }
    void adicionar();
    static DefaultListItem item(const RecordPtr &record);

private:
    std::shared_ptr<ProdSubgrupoController> controller_;
};
