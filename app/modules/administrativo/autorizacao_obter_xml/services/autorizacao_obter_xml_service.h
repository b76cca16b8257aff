#pragma once

#include "app/modules/administrativo/autorizacao_obter_xml/repositories/autorizacao_obter_xml_repository_local.h"
#include "app/modules/administrativo/autorizacao_obter_xml/services/i_autorizacao_obter_xml_service.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"

// Resource "autorizacaoObterXml" of the central cloud base.
class IAutorizacaoObterXmlSincService : public ICadastroSincService<AutorizacaoObterXmlDto> {};

// Cloud first while sync is on; the fiscal settings write the list in their own transaction.
class AutorizacaoObterXmlService
    : public CadastroSincService<AutorizacaoObterXmlDto, AutorizacaoObterXmlRepositoryLocal>,
      public IAutorizacaoObterXmlService {
public:
    using CadastroSincService::CadastroSincService;
    std::vector<AutorizacaoObterXmlDto> getAll() const override { return CadastroSincService::getAll(); }
    AutorizacaoObterXmlDto saveOrUpdateCloud(AutorizacaoObterXmlDto record) override {
        return CadastroSincService::saveOrUpdateCloud(std::move(record));
    }
    AutorizacaoObterXmlDto saveOrUpdateInTransaction(AutorizacaoObterXmlDto record, Transaction &txn) override {
        return CadastroSincService::saveOrUpdateInTransaction(std::move(record), txn);
    }
};
