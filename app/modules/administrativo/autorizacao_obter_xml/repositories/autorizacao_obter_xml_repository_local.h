#pragma once

#include "app/modules/administrativo/autorizacao_obter_xml/dtos/autorizacao_obter_xml_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class IAutorizacaoObterXmlRepositoryLocal {
public:
    virtual ~IAutorizacaoObterXmlRepositoryLocal() = default;
};

class AutorizacaoObterXmlRepositoryLocal : public SingleTableRepositoryLocal<AutorizacaoObterXmlDto>,
                                           public IAutorizacaoObterXmlRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("autorizacao_obter_xml"); }
    QVariantMap toMap(const AutorizacaoObterXmlDto &record) const override;
    AutorizacaoObterXmlDto fromMap(const QVariantMap &row) const override;

    static void create(Batch &batch);
    // A live entry whose trimmed text is already live is refused, on insert
    // and on update; the text is compared as stored (punctuation counts).
    static void createTrigger(Batch &batch);
};
