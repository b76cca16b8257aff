#pragma once

#include "app/modules/administrativo/autorizacao_obter_xml/dtos/autorizacao_obter_xml_dto.h"

#include <vector>

class Transaction;

// The CPF/CNPJ list authorised to obtain the XML. Saves split in a cloud half
// (before any local transaction) and a local half (inside the caller's).
class IAutorizacaoObterXmlService {
public:
    virtual ~IAutorizacaoObterXmlService() = default;
    virtual std::vector<AutorizacaoObterXmlDto> getAll() const = 0;
    virtual AutorizacaoObterXmlDto saveOrUpdateCloud(AutorizacaoObterXmlDto record) = 0;
    virtual AutorizacaoObterXmlDto saveOrUpdateInTransaction(AutorizacaoObterXmlDto record, Transaction &txn) = 0;
};
