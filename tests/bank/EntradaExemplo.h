/*
 * Builds agreements, payees and a complete writer input in memory, all with fixed values so that a
 * test can type its expected lines by hand. Convenio002 and Convenio003 start as copies of
 * Convenio001 and replace what differs, so a change to the first reaches all three. Entrada joins
 * an agreement and a list of payees with a fixed payment date and creation moment. Each call
 * returns a fresh value, which a test may alter without touching another.
 */
#pragma once
// The agreements and payees of the remittance fixture as plain values, for
// the writers' own tests (the database fixture holds the same rows).
#include <QString>

#include "bank/Remessa.h"

namespace exemplo {

// Decodes the literal as UTF-8, which the accented names need; the source has to be saved in that
// encoding.
inline QString u(const char* s) { return QString::fromUtf8(s); }

inline remessa::Convenio Convenio001() {
    remessa::Convenio c;
    c.COD_CONVENIO = "001";
    c.CONVENIO = "FOLHA BANCO DO BRASIL";
    c.EMPRESA_BANCO_CODIGO = "001";
    c.EMPRESA_BANCO = "BANCO DO BRASIL";
    c.EMPRESA_NUMEROCONVENIO = "123456";
    c.EMPRESA_CNPJ = "12345678000190";
    c.AGENCIA = "01234";
    c.AGENCIA_DIGITO = "5";
    c.CONTACORRENTE = "000000067890";
    c.CONTACORRENTE_DIGITO = "1";
    c.EMPRESA = "PREFEITURA DE EXEMPLO";
    c.EMPRESA_ENDERECO = "RUA A";
    c.EMPRESA_NUMERO = "00100";
    c.EMPRESA_BAIRRO = "CENTRO";
    c.EMPRESA_CIDADE = "EXEMPLO";
    c.EMPRESA_CEP1 = "57000";
    c.EMPRESA_CEP2 = "000";
    c.REMESSA = 5;
    return c;
}

inline remessa::Convenio Convenio003() {
    remessa::Convenio c = Convenio001();
    c.COD_CONVENIO = "003";
    c.CONVENIO = "FOLHA BRADESCO";
    c.EMPRESA_BANCO_CODIGO = "237";
    c.EMPRESA_BANCO = "BRADESCO";
    c.EMPRESA_NUMEROCONVENIO = "012345";
    c.CONTACORRENTE = "000000033333";
    c.CONTACORRENTE_DIGITO = "3";
    return c;
}

// Agency, account and address stay those of Convenio001; the two commitment fields are set in this
// agreement alone.
inline remessa::Convenio Convenio002() {
    remessa::Convenio c = Convenio001();
    c.COD_CONVENIO = "002";
    c.CONVENIO = "FOLHA CAIXA";
    c.EMPRESA_BANCO_CODIGO = "104";
    c.EMPRESA_BANCO = "CAIXA ECONOMICA FEDERAL";
    c.TIPO_COMPROMISSO = "01";
    c.CODIGO_COMPROMISSO = "0001";
    return c;
}

inline remessa::Favorecido Favorecido(const char* id, const char* nome, const char* agencia, const char* dvAgencia,
                                      const char* conta, const char* dvConta, const char* liquido) {
    remessa::Favorecido f;
    f.COD_FUNCIONARIO = u(id);
    f.NOME = u(nome);
    f.BANCO_AGENCIA = u(agencia);
    f.BANCO_AGENCIA_DIGITO = u(dvAgencia);
    f.BANCO_CONTA = u(conta);
    f.BANCO_CONTA_DIGITO = u(dvConta);
    // Amounts are written with a decimal comma, so "0,07" is seven cents.
    f.LIQUIDO = Decimal::parse(u(liquido));
    return f;
}

inline remessa::Favorecido Ana() { return Favorecido("00000001", "ANA SOUZA", "1234", "5", "000012345678", "9", "2445,00"); }
// Edge values together: a name of 35 characters, both check digits empty and an amount below one
// real.
inline remessa::Favorecido Maria() {
    return Favorecido("00000004", "MARIA DA CONCEIÇÃO DOS ANJOS ARAÚJO", "00077", "", "000000004321", "", "0,07");
}
inline remessa::Favorecido Sebastiao() {
    return Favorecido("00000005", "SEBASTIÃO ÑANDU", "02345", "0", "000001234567", "8", "1876,43");
}
inline remessa::Favorecido Lucas() {
    return Favorecido("00000007", "LUCAS PRADO", "02345", "0", "000007654321", "9", "800,00");
}

// The one payee with an operation and a CPF; the CPF keeps its punctuation, so a writer has to
// reduce it to digits.
inline remessa::Favorecido Angela() {
    remessa::Favorecido f = Favorecido("00000006", "ÂNGELA ÍRIS DA CONCEIÇÃO", "00456", "7", "000087654321", "2", "1000,00");
    f.BANCO_OPERACAO = "001";
    f.CPF = "111.444.777-35";
    return f;
}

// Leaves nsa unset, for the caller to fill where a file needs it. The fixed momento keeps header
// dates and times the same on every run.
inline remessa::Entrada Entrada(const remessa::Convenio& c, std::vector<remessa::Favorecido> f) {
    remessa::Entrada e;
    e.convenio = c;
    e.favorecidos = std::move(f);
    e.pagamento = "10062019";
    e.mes = "05";
    e.ano = "2019";
    e.momento = QDateTime(QDate(2019, 6, 5), QTime(10, 30, 15));
    return e;
}

}  // namespace exemplo
