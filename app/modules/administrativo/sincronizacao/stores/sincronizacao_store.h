#pragma once

#include <QProperty>
#include <QString>

#include <memory>

// Progress of the running sync pass, shown by the status widgets: the entity
// being sent or fetched (empty when idle) and how many entries or changes are
// still to go. Touched on the UI thread only.
class SincronizacaoStore {
public:
    SincronizacaoStore() = default;
    SincronizacaoStore(const SincronizacaoStore &) = delete;
    SincronizacaoStore &operator=(const SincronizacaoStore &) = delete;

    QProperty<QString> operacao{QString()};
    QProperty<int> qtdDados{0};

    void setOperacao(const QString &value) { operacao = value; }
    void setQtdDados(int value) { qtdDados = value; }
    // Back to the idle values.
    void reset() {
        operacao = QString();
        qtdDados = 0;
    }
    QString toString() const {
        return QStringLiteral("operacao: ") + operacao.value() + QStringLiteral("\nqtdDados: ") +
               QString::number(qtdDados.value());
    }
};

class SincronizacaoFactory {
public:
    static std::unique_ptr<SincronizacaoStore> newStore() { return std::make_unique<SincronizacaoStore>(); }
};
