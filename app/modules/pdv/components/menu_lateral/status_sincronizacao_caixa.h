#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <optional>

// What the sync line shows: a snapshot taken when the menu is built.
struct StatusSincronizacaoDados {
    bool ativada = false;
    QString mensagemErro{};
    std::optional<QDateTime> dataUltimaSincronizacao{};
};

// The cloud-sync line at the top of the counter's menu (and of the tables
// board's menu); a tap opens "Status da Sincronização".
class StatusSincronizacaoCaixa : public QWidget {
    Q_OBJECT
public:
    explicit StatusSincronizacaoCaixa(StatusSincronizacaoDados dados, QWidget *parent = nullptr);

    bool emErro() const;
    // "Erro ao sincronizar" or "Sincronizado".
    QString textoStatus() const;
    // The text of the detail dialog.
    QString textoDialogo() const;
    void abrirDialogo();

private:
    StatusSincronizacaoDados dados_;
};
