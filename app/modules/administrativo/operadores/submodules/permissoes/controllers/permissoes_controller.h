/*
 * Declares the controller that the form scaffold drives through IScaffoldFormController and that
 * the page reads and writes directly. Getters and setters go through the store held in permissoes,
 * so after load replaces that store the same calls reach the new one.
 */
#pragma once

#include "app/modules/administrativo/operadores/submodules/permissoes/services/i_permissoes_service.h"
#include "app/modules/administrativo/operadores/submodules/permissoes/stores/permissoes_store.h"
#include "app/shared/components/scaffolds/scaffold_form.h"

#include <QProperty>

#include <functional>
#include <memory>

// One visit of the restrictions page. A save hands the stored record to
// whoever holds the application's restrictions, so they apply at once.
class PermissoesController : public IScaffoldFormController {
public:
    using AoSalvar = std::function<void(const PermissoesDto &)>;
    PermissoesController(std::shared_ptr<IPermissoesService> service, AoSalvar aoSalvar = {});

    // Replaced as a whole by load, so a store pointer kept from before a load no longer receives
    // the edits.
    QProperty<std::shared_ptr<PermissoesStore>> permissoes;
    QProperty<bool> loading{false};

    // Reads both the outer and the inner property, so a binding that calls it reacts to a changed
    // flag and to a replaced store.
    bool validarCancelamentos() const { return permissoes.value()->validarCancelamentos; }
    bool validarReimpressaoTicket() const { return permissoes.value()->validarReimpressaoTicket; }
    bool validarDesconto() const { return permissoes.value()->validarDesconto; }
    bool validarCadastrarItemComplemento() const { return permissoes.value()->validarCadastrarItemComplemento; }
    double valorMaximoDesconto() const { return permissoes.value()->valorMaximoDesconto; }
    bool validarTransferenciaItensAtendimento() const { return permissoes.value()->validarTransferenciaItensAtendimento; }

    void setValidarCancelamentos(std::optional<bool> v);
    void setValidarReimpressaoTicket(std::optional<bool> v);
    void setValidarDesconto(std::optional<bool> v);
    void setvalidarCadastrarItemComplemento(std::optional<bool> v);
    void setValidarTransferenciaItensAtendimento(std::optional<bool> v);
    void setValorMaximoDesconto(double v);

    void load() override;
    // Stores the record; the page closes itself afterwards.
    void save() override;
    GravacaoEmEtapas gravacaoEmEtapas() override;
    // Deletion does nothing here, in line with canDelete answering false.
    void deleteRecord() override {}
    bool canDelete() const override { return false; }
    // Points at the loading member itself, so the result must not outlive the controller.
    QBindable<bool> isLoading() override { return QBindable<bool>(&loading); }

    QString toString() const;

private:
    std::shared_ptr<IPermissoesService> service_;
    AoSalvar aoSalvar_;
};
