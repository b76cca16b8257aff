#pragma once

#include "app/shared/values/styles/app_theme.h"

#include <QString>

class QFrame;
class QLabel;
class QLayout;
class QScrollArea;
class QToolButton;
class QWidget;
enum class AppIcon;

// Small pieces the stock screens (entries, counts) build their rows from.
namespace pecas_tela {

QLabel *rotulo(const QString &texto, TextStyle estilo, int peso = -1);
// A thin grey line across (Horizontal) or down (Vertical).
QFrame *divisor(Qt::Orientation o);
// Empties a list that is rebuilt on every change. Its widgets leave the screen
// at once and are deleted later (one may be the sender); until then they stay
// children of the page, marked so that `apagando` tells them apart.
void limpar(QLayout *layout);
bool apagando(const QWidget *w);
// An icon button of a page's bar.
QToolButton *botaoBarra(const QString &objectName, const QString &dica, AppIcon icone);
// After `atrasoMs`, scrolls the list to its end over half a second.
void rolarAteOFim(QScrollArea *scroll, int atrasoMs);
// The filter drawer along the page's right edge, at most 360 px wide.
void posicionarGaveta(QWidget *pagina, QWidget *gaveta);
// A list page on each resize: the side filters on a large screen (an open
// drawer goes), the filter button otherwise; the add button above the
// bottom-right corner, left of the side filters; the loading cover over all.
void ajustarBusca(QWidget *pagina, QWidget *botaoFiltros, QWidget *lateral, QWidget *gaveta, QWidget *adicionar,
                  QWidget *carregando);

}  // namespace pecas_tela
