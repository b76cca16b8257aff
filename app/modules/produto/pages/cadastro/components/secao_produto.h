#pragma once

#include "app/shared/components/widgets/app_icons.h"

#include "app/modules/produto/pages/cadastro/produto_cadastro_controller.h"

#include <QPropertyNotifier>
#include <QWidget>

#include <functional>
#include <vector>

class ExpansionTileDefault;
class QLabel;
class QMouseEvent;
class QVBoxLayout;

// Base of the collapsible sections of the product form: a tile whose body is
// rebuilt from the controller's stores whenever what it shows changes (a
// rebuild is queued, so a button may remove its own row).
class SecaoProduto : public QWidget {
    Q_OBJECT
public:
    SecaoProduto(ProdutoCadastroController &controller, const QString &titulo, QWidget *icone, QWidget *parent = nullptr);
    ExpansionTileDefault *tile() const { return tile_; }
    QWidget *corpo() const { return corpo_; }
    // Rebuilds now (tests, and after the owner changed the product).
    void refazer();
    void agendar();

protected:
    // Fills the empty body layout.
    virtual void montar(QVBoxLayout *layout) = 0;
    // The notifiers on the current product's fields; called again when the
    // product is replaced.
    virtual void observarProduto(ProdutoStore &) {}
    void observar(QPropertyNotifier n) { notifiers_.push_back(std::move(n)); }
    // Notifiers on the controller itself, kept for the section's life.
    void observarSempre(QPropertyNotifier n) { fixos_.push_back(std::move(n)); }
    void setTitulo(QWidget *trailing);
    void iniciar(bool manterVivo = true);

    ProdutoCadastroController &controller_;
    QLabel *titulo_;
    std::function<void(bool)> aoExpandir;  // set before iniciar

private:
    void religar();
    ExpansionTileDefault *tile_ = nullptr;
    QWidget *header_;
    QWidget *icone_;
    QWidget *trailing_ = nullptr;
    QWidget *corpo_;
    QVBoxLayout *corpoLayout_;
    bool agendado_ = false;
    QPropertyNotifier produtoNotifier_;
    std::vector<QPropertyNotifier> notifiers_, fixos_;
};

// Runs a screen action; its failure goes to the error dialog.
void comErroNaTela(QWidget *ctx, const std::function<void()> &acao);

// A row that reports a tap on itself.
class LinhaClicavel : public QWidget {
    Q_OBJECT
public:
    explicit LinhaClicavel(QWidget *parent = nullptr);
    std::function<void()> onTap;
};

// A section's icon; the section's header draws it in its own icon colour.
QLabel *iconeSecao(AppIcon icone);
// A grey paragraph of a section.
QLabel *textoSecao(const QString &texto);
