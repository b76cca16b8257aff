#include "app/modules/produto/components/lista_selecionavel.h"

#include <QStackedLayout>

namespace {
QListWidgetItem *novaLinha(const QString &texto, bool marcado) {
    auto *it = new QListWidgetItem(texto);
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    it->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    return it;
}
}  // namespace

ListaSelecionavel::ListaSelecionavel(QWidget *parent) : QListWidget(parent) {
    setFrameShape(QFrame::NoFrame);
    setSpacing(2);
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem *i) { itemMudou(i); });
}

void ListaSelecionavel::setLinhas(const QStringList &textos, const QList<bool> &marcados) {
    silencioso_ = true;
    setUpdatesEnabled(false);
    clear();
    addItem(novaLinha(QStringLiteral("Selecionar todos"), false));
    for (int i = 0; i < textos.size(); ++i) addItem(novaLinha(textos[i], marcados.value(i)));
    setUpdatesEnabled(true);
    silencioso_ = false;
    atualizarTodos();
}

void ListaSelecionavel::acrescentar(const QString &texto, bool marcado) {
    silencioso_ = true;
    if (count() == 0) addItem(novaLinha(QStringLiteral("Selecionar todos"), false));
    addItem(novaLinha(texto, marcado));
    silencioso_ = false;
    atualizarTodos();
}

bool ListaSelecionavel::marcado(int linha) const {
    const QListWidgetItem *it = item(linha + 1);
    return it && it->checkState() == Qt::Checked;
}

void ListaSelecionavel::atualizarTodos() {
    QListWidgetItem *todos = item(0);
    if (!todos) return;
    bool tudo = linhas() > 0;
    for (int i = 0; i < linhas() && tudo; ++i) tudo = marcado(i);
    silencioso_ = true;
    todos->setCheckState(tudo ? Qt::Checked : Qt::Unchecked);
    silencioso_ = false;
}

void ListaSelecionavel::itemMudou(QListWidgetItem *it) {
    if (silencioso_) return;
    const bool valor = it->checkState() == Qt::Checked;
    QList<int> mudadas;
    if (row(it) == 0) {
        silencioso_ = true;
        for (int i = 0; i < linhas(); ++i) {
            linha(i)->setCheckState(valor ? Qt::Checked : Qt::Unchecked);
            mudadas << i;
        }
        silencioso_ = false;
    } else {
        mudadas << row(it) - 1;
    }
    atualizarTodos();
    emit mudou(mudadas, valor);
}

bool mostrarCorpo(QStackedLayout *body, QWidget *loading, QWidget *vazio, QWidget *conteudo, bool carregando, bool semLinhas) {
    body->setCurrentWidget(carregando ? loading : semLinhas ? vazio : conteudo);
    return !carregando && !semLinhas;
}
