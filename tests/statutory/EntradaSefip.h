#pragma once
// A small hand-made SEFIP input (payroll 03/2019): a company that passes
// every check and two workers, one of each kind the layout tells apart.
#include "statutory/Sefip.h"

namespace exemplo_sefip {

inline sefip::Empresa empresa() {
    sefip::Empresa c;
    c.IDORGAO = QStringLiteral("12.345.678/0001-90");
    c.EMPRESA = QStringLiteral("PREFEITURA MUNICIPAL DE EXEMPLO");
    c.ENDERECO = QStringLiteral("RUA DA CONCEIÇÃO, 100");
    c.BAIRRO = QStringLiteral("CENTRO");
    c.CIDADE = QStringLiteral("MACEIÓ");
    c.UF = QStringLiteral("AL");
    c.CEP_EMPRESA = QStringLiteral("57000-000");
    c.TELEFONE_EMPRESA = QStringLiteral("(82)3333-4444");
    c.CODIGO_CNAE = QStringLiteral("8411600");
    c.CODIGO_FPAS = QStringLiteral("582 - PADRÃO P/ORGÃOS PÚBLICOS");
    c.TIPO_INSC_RESPONSAVEL_SEFIP = QStringLiteral("1 - CNPJ");
    c.INSCRICAO_RESPONSAVEL = QStringLiteral("12345678000190");
    c.NOME_RESPONSAVEL = QStringLiteral("JOSÉ DA SILVA");
    c.NOME_CONTATO_RESP = QStringLiteral("MARIA");
    c.ENDERECO_RESPONSAVEL = QStringLiteral("RUA B, 20");
    c.BAIRRO_RESPONSAVEL = QStringLiteral("FAROL");
    c.CEP_RESPONSAVEL = QStringLiteral("57050-100");
    c.CIDADE_RESPONSAVEL = QStringLiteral("MACEIÓ");
    c.UF_RESPONSAVEL = QStringLiteral("AL");
    c.TELEFONE_RESPONSAVEL = QStringLiteral("(82)9999-1234");
    c.EMAIL_RESPONSAVEL = QStringLiteral("rh@exemplo.al.gov.br");
    return c;
}

inline sefip::Rubrica rubrica(const char* evento, const char* tipo, qint64 centavos) {
    return {QString::fromLatin1(evento), QString::fromLatin1(tipo), Decimal::fromCents(centavos)};
}

// Category 12 with a work card, double blanks in the name, a leave that
// started in February and ended in March, the thirteenth salary and the
// family allowance among the credits.
inline sefip::Trabalhador antonio() {
    sefip::Trabalhador t;
    t.IDSERVIDOR = QStringLiteral("00000001");
    t.FGTS = QStringLiteral("N");
    t.SERVIDOR = QStringLiteral("ANTÔNIO  PEREIRA");
    t.PISPASEP = QStringLiteral("123.45678.90.1");
    t.D_ADMISSAO = QDate(2010, 2, 1);
    t.D_NASCIMENTO = QDate(1980, 5, 10);
    t.CATEGORIA_SEFIP = QStringLiteral("12 - DEMAIS AGENTE PÚBLICO");
    t.CARTEIRA_PROFISSIONAL = QStringLiteral("1234567");
    t.CARTEIRA_SERIE = QStringLiteral("00012");
    t.CBO = QStringLiteral("4110.10");
    t.rubricas = {rubrica("101", "C", 250000), rubrica("200", "C", 100000), rubrica("898", "C", 4000),
                  rubrica("998", "D", 22500)};
    t.rubricasC = t.rubricas;
    t.afastamentos = {{false, QStringLiteral("P1"), QDate(2019, 2, 20), QDate(2019, 3, 10)}};
    return t;
}

// Category 01 with its option date, a short work card, occurrence "5", a
// two-character CBO, seven cents, maternity pay and an open maternity leave.
inline sefip::Trabalhador maria() {
    sefip::Trabalhador t;
    t.IDSERVIDOR = QStringLiteral("00000002");
    t.FGTS = QStringLiteral("N");
    t.SERVIDOR = QStringLiteral("MARIA DAS DORES");
    t.PISPASEP = QStringLiteral("987.65432.10.9");
    t.D_ADMISSAO = QDate(2018, 6, 15);
    t.D_NASCIMENTO = QDate(1990, 12, 31);
    t.CATEGORIA_SEFIP = QStringLiteral("01 - EMPREGADO");
    t.D_OPCAOFGTS = QDate(2015, 1, 1);
    t.CARTEIRA_PROFISSIONAL = QStringLiteral("123");
    t.CARTEIRA_SERIE = QStringLiteral("12");
    t.OCORRENCIA = QStringLiteral("5");
    t.CBO = QStringLiteral("41");
    t.N_VLRMATERNIDADE = Decimal::fromCents(150000);
    t.rubricas = {rubrica("100", "C", 7)};
    t.rubricasC = t.rubricas;
    t.afastamentos = {{true, {}, QDate(2019, 3, 5), QDate()}};
    return t;
}

inline sefip::Entrada entrada() {
    sefip::Entrada e;
    e.variante = sefip::Variante::Mensal;
    e.mes = QStringLiteral("03");
    e.ano = QStringLiteral("2019");
    e.escolhas.Campo1 = QStringLiteral("1 - GRF no prazo");
    e.escolhas.Campo2 = QStringLiteral("1 - No prazo");
    e.escolhas.Campo3 = QStringLiteral("   - Branco - Recolhimento ao FGTS e Declaração à Previdência");
    e.empresa = empresa();
    e.rat = Decimal::fromCents(200);
    e.trabalhadores = {antonio(), maria()};
    return e;
}

}  // namespace exemplo_sefip
