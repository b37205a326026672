#pragma once
// Caixa Econômica Federal's three salary-credit files: CNAB 240 of the NSGD
// kind (segments A and B per payee, the agreement's commitment in the batch
// header), SIACC 240 (the same skeleton with Caixa's SIACC literals and the
// customer's own address in segment B) and SIACC 150 (a header A, a detail E
// per payee and a trailer Z, 150 positions each).
#include <QDate>

#include "bank/Cnab240.h"

namespace caixa {

// The customer's address that every SIACC 240 segment B carries: values of
// one installation, read from the organisation profile.
struct EnderecoSIACC240 {
    QString endereco;   // EnderecoSIACC240, up to 30 characters
    QString bairro;     // BairroSIACC240, up to 15
    QString cidade;     // CidadeSIACC240, up to 20
    QString cep;        // CEPSIACC240, five digits
};

inline const QString kNSAInvalido =
    QStringLiteral("Atenção, procedimento cancelado! Informe NSA - Número Sequencial do Arquivo");
inline const QString kCNPJInvalido = QStringLiteral("CNPJ Inválida, Procedimento cancelado!");
inline const QString kConvenioInvalido = QStringLiteral("Convênio inválido, Procedimento cancelado!");

// The NSA as the Caixa files take it: six characters, all digits, at least 1.
// Empty when it passes, else the NSA message.
QString ChecaNSA(const QString& nsa);

// "FOL_" + today DDMMYYYY + "_" + NSA + ".REM".
QString NomeArquivo(const QDate& hoje, const QString& nsa);

// Every key present and within its width, the CEP five digits; otherwise the
// refusal naming the key.
QString ChecaEndereco(const EnderecoSIACC240& e);

// The files, or the refusal. In every one the NSA comes first (entrada.nsa),
// then each file's own checks, then another bank's agreement, the payment
// date, every agreement column and every payee that does not fit.
remessa::Gerado GeraCNAB240NSGD(const remessa::Entrada& entrada);
remessa::Gerado GeraSIACC240(const remessa::Entrada& entrada, const EnderecoSIACC240& endereco);
// Before the common checks: the CNPJ shorter than 14 characters, then the
// agreement number shorter than 6, each with its own message.
remessa::Gerado GeraSIACC150(const remessa::Entrada& entrada);

const cnab240::Dialeto& DialetoNSGD();

}  // namespace caixa
