/*
 * Defines the fixed set of checklist keys with their Portuguese titles. Each key is a single
 * static object handed out by reference, so stores, buttons and results can hold plain pointers to
 * it. todas() gives the shared order that the page relies on.
 */
#pragma once

#include <QList>
#include <QString>

// The key of one checklist item. Exactly four exist, in checklist order.
class ConfiguracoesPendentesNFeDescription {
public:
    // Built on the first call and kept until the program ends, so its address stays valid for
    // those who store it.
    static const ConfiguracoesPendentesNFeDescription &dadosEmpresa() {
        static const ConfiguracoesPendentesNFeDescription d(QStringLiteral("dados_empresa"), QStringLiteral("Dados da empresa"));
        return d;
    }
    static const ConfiguracoesPendentesNFeDescription &ieDadosEmpresa() {
        static const ConfiguracoesPendentesNFeDescription d(QStringLiteral("ie_dados_empresa"), QStringLiteral("IE da empresa"));
        return d;
    }
    static const ConfiguracoesPendentesNFeDescription &configuracaoFiscalSaida() {
        static const ConfiguracoesPendentesNFeDescription d(QStringLiteral("configuracao_fiscal_saida"),
                                                           QStringLiteral("Configuração fiscal"));
        return d;
    }
    static const ConfiguracoesPendentesNFeDescription &configuracaoNfe() {
        static const ConfiguracoesPendentesNFeDescription d(QStringLiteral("configuracao_nfe"),
                                                           QStringLiteral("Configurações NFC-e"));
        return d;
    }
    // A new key must be added here and in ConfiguracoesPendentesNFe::itens() at the same position;
    // the page takes its buttons from this list and the controller its stores from the other.
    static QList<const ConfiguracoesPendentesNFeDescription *> todas() {
        return {&dadosEmpresa(), &ieDadosEmpresa(), &configuracaoFiscalSaida(), &configuracaoNfe()};
    }

    const QString &key() const { return key_; }
    const QString &titulo() const { return titulo_; }
    // Only the key decides equality, so a title can be reworded without affecting lookups.
    bool operator==(const ConfiguracoesPendentesNFeDescription &o) const { return key_ == o.key_; }

private:
    // Private, so new keys can only be made by the functions above.
    ConfiguracoesPendentesNFeDescription(QString key, QString titulo) : key_(std::move(key)), titulo_(std::move(titulo)) {}
    QString key_;
    QString titulo_;
};
