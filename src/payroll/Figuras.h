#pragma once
// The payroll figures as the database holds them once a period is calculated:
// what each payee is paid and into which account, what each social-security
// regime's contribution comes to, and what each employee received per event
// over a year. The guides, the audit comparisons, the bank files and the
// statutory returns read their figures here, so that each figure is summed in
// one place and two printouts of one figure cannot disagree.
//
// Nothing here recalculates the payroll: every figure is a stored amount or an
// exact sum of stored amounts. Every value goes into the statements bound; the
// employees are chosen with the employee filter block ("0" lets all pass).
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "employees/FiltroServidores.h"
#include "platform/db/Consulta.h"
#include "platform/text/Decimal.h"
#include "rules/Periodos.h"
#include "rules/TabelaVigente.h"

namespace db {
class Connection;
}

namespace folha {

// ---------------------------------------------------------------- paid

// The condition on a period row (MENSAL, under `alias`, a fixed text) that the
// payroll paid the employee: gross or net above 0. One whose deductions take
// the whole of what he earned nets 0,00 and was paid all the same: the INSS
// guide and the general summary count him, so the lists of the payroll's
// employees (payslips, payroll sheet, financial record) list him too. Only a
// payment to the bank asks for a net above 0.
QString CondicaoPago(const QString& alias);

// ---------------------------------------------------------------- nets

// One payee of a period: the period row's totals and the account the
// employee's record names, every text as stored (codes keep their zeros).
struct Liquido {
    QString idservidor;                    // MENSAL.IDSERVIDOR
    QString nome, cpf;                     // SERVIDORES.SERVIDOR, CPF
    Decimal bruto, descontos, liquido;     // MENSAL.N_BRUTO, N_DESCONTOS, N_LIQUIDO
    QString idbanco;                       // SERVIDORES.IDBANCO ("00001")
    QString agencia, agenciaDigito;        // BANCO_AGENCIA, BANCO_AGENCIA_DIGITO
    QString conta, contaDigito;            // BANCO_CONTA, BANCO_CONTA_DIGITO
    QString operacao;                      // BANCO_OPERACAO
};

enum class OrdemLiquidos {
    Matricula,   // IDSERVIDOR
    Nome,        // SERVIDOR, then IDSERVIDOR: the authorisation letters
};

struct SelecaoLiquidos {
    filtro::Valores filtro;                // PSITUACAO "ATIVO" and PBANCO for a remittance
    bool somenteLiquidoPositivo = true;    // N_LIQUIDO > 0: nobody is paid nothing
    // Only records holding an account: BANCO_CONTA other than twelve zeros and
    // BANCO_AGENCIA other than four zeros (an empty account is no account).
    bool somenteComConta = false;
    // Only the period rows of this cost centre (location), by code as the
    // database compares it; "" gives the rows with none (NULL or blanks),
    // which no code of the filter block selects, and "0" is a code like any
    // other: a per-group run takes every row in exactly one group.
    std::optional<QString> centro, locacao;
    OrdemLiquidos ordem = OrdemLiquidos::Matricula;
};

// The period rows (MENSAL) the selection passes, with their employee's record.
std::vector<Liquido> Liquidos(db::Connection& conexao, const QString& mes, const QString& ano,
                              const SelecaoLiquidos& selecao = {});
// The same rows handed over one by one, for a caller that keeps them in a form
// of its own: a second list of thousands of rows costs more than the reading.
void PercorreLiquidos(db::Connection& conexao, const QString& mes, const QString& ano, const SelecaoLiquidos& selecao,
                      const std::function<void(Liquido&&)>& recebe);
// The same inside the caller's transaction (one reading of several selections).
void PercorreLiquidos(db::Transaction& t, const QString& mes, const QString& ano, const SelecaoLiquidos& selecao,
                      const std::function<void(Liquido&&)>& recebe);

// What a remittance or its letter totals: the number of payees and their nets.
struct TotalLiquidos {
    qint64 quantidade = 0;
    Decimal liquido = Decimal::fromCents(0);
};
TotalLiquidos Totaliza(const std::vector<Liquido>& liquidos);

// ---------------------------------------------------------------- contributions

enum class Regime {
    Geral,     // INSS
    Proprio,   // RPPS: the organisation's own regime
};

// The events that carry a regime's figures (system events) and its legal table.
struct EventosRegime {
    QStringList contribuicao;   // monthly and thirteenth-salary contribution: 998, 995 / 997, 994
    QString familia;            // family allowance: 898 / 897
    QString doenca;             // sickness aid: 788 / 787
    QString maternidade;        // maternity pay: 888 / 887
    regras::TabelaDatada tabela;
};
const EventosRegime& EventosDo(Regime regime);

// The figures of one employee, or their sum over the selection.
struct ValoresContribuicao {
    Decimal base = Decimal::fromCents(0);        // N_SALDO of the contribution events: the guides' base
    Decimal segurado = Decimal::fromCents(0);    // N_VALOR of those: the employee's contribution
    Decimal patronal = Decimal::fromCents(0);    // N_VALORPATRONAL of those: the employer's
    Decimal familia = Decimal::fromCents(0);     // N_VALOR of the family-allowance event
    Decimal doenca = Decimal::fromCents(0);      // N_VALOR of the sickness-aid event
    Decimal maternidadeEvento = Decimal::fromCents(0);   // N_VALOR of the maternity-pay event
    ValoresContribuicao& operator+=(const ValoresContribuicao& o);
};

// One employee of the selection with at least one event row in the period.
struct ContribuicaoServidor : ValoresContribuicao {
    QString idservidor;
    QString idvinculo;            // SERVIDORES.IDVINCULO
    QString situacaoFuncional;    // MENSAL.SITUACAOFUNCIONAL
    bool regimeProprio = false;   // MENSAL.DESCONTA_RPPS = 'S': the regime the period row names
    Decimal maternidadePeriodo = Decimal::fromCents(0);   // MENSAL.N_VLRMATERNIDADE
};

// One FINANCEIRO row with its employee's period row and record, as read.
struct LinhaContribuicao {
    QString idservidor, idevento;
    Decimal valor, saldo, patronal;                     // N_VALOR, N_SALDO, N_VALORPATRONAL
    QString idvinculo, situacaoFuncional, descontaRpps;
    Decimal maternidadePeriodo;
};

// Each employee's figures from rows in employee order: an employee is taken
// once, on his first row, whatever events his rows hold.
std::vector<ContribuicaoServidor> SomaContribuicoes(const std::vector<LinhaContribuicao>& linhas, Regime regime);

enum class Faixa {
    Nenhuma,
    Centros,    // MENSAL.IDCENTRO from `de` to `ate`
    Locacoes,   // MENSAL.IDLOCACAO from `de` to `ate`
};

struct SelecaoContribuicoes {
    filtro::Valores filtro;
    Faixa faixa = Faixa::Nenhuma;
    QString de, ate;
    bool somenteSefip = false;              // SERVIDORES.SEFIP = 'S'
    bool somenteValoresPositivos = false;   // event rows with N_VALOR > 0
};

struct Contribuicoes {
    Regime regime = Regime::Geral;
    regras::CompetenciaSefip competencia;         // the month the period stands for
    std::optional<regras::LinhaTabela> tabela;    // the regime's row in force on its last day
    std::vector<ContribuicaoServidor> servidores; // by IDSERVIDOR
    // With a range: the employees of the selection that no range of
    // registered codes holds (ContaForaDosGrupos), left out of the figures.
    qint64 foraDaFaixa = 0;

    ValoresContribuicao total() const;
    // The period maternity pay of the employees whose period row names this
    // regime: a person pays one regime, so it is deducted on that one only.
    Decimal maternidadeDoRegime() const;

    // Rates of the table row in force, in per cent (0 without a row).
    Decimal aliquotaPatronal() const;                 // N_INSS_PATRONAL / N_RPPS_PATRONAL
    Decimal aliquotaRat(bool comFap) const;           // N_INSS_RAT (× N_INSS_FAP); 0 in the own regime
    std::array<Decimal, 4> aliquotasSegurado() const; // N_ALIQUOTA1 .. 4
    // RAT on the whole base, exact as far as the scale allows: rounded by
    // whoever prints it, never per employee.
    Decimal rat(bool comFap) const;
};

// base × rate ÷ 100, exact as far as the scale allows.
Decimal Percentual(const Decimal& base, const Decimal& aliquota);

// A row whose period row is not "ATIVO" counts for nothing, whatever the
// filter's situation. nullopt when the period's SEFIP competence is
// missing or names no month (regras::MensagemCompetenciaSefip(mes, ano) says so).
std::optional<Contribuicoes> LeContribuicoes(db::Connection& conexao, const QString& mes, const QString& ano,
                                             Regime regime, const SelecaoContribuicoes& selecao = {});

// ---------------------------------------------------------------- employees no range holds

// What a range of codes selects the period rows by: their cost centre, their
// location, or the secretariat of their location.
enum class ChaveGrupo { Centro, Locacao, Secretaria };

struct SelecaoForaDosGrupos {
    ChaveGrupo chave = ChaveGrupo::Centro;
    QString de, ate;                        // the range the run reads
    filtro::Valores filtro;                 // the period rows it reads: PSITUACAO "ATIVO"
    bool somentePagos = false;              // CondicaoPago: the payslips and the payroll sheet
    // The range compares the registered location's code, not the period
    // row's (the bulletin by location): an unregistered one is never in it.
    bool faixaNoCadastro = false;
};

// The period rows of MES/ANO the selection passes that no range the clerk can
// choose holds: the key empty or naming no registered row (for a secretariat:
// no location, a location not registered, or one whose secretariat is empty or
// not registered) and not within de..ate. A registered key outside a partial
// range is the clerk's choice and is not counted; an unregistered one inside
// it is read under its code, and is not counted either.
qint64 ContaForaDosGrupos(db::Connection& conexao, const QString& mes, const QString& ano,
                          const SelecaoForaDosGrupos& selecao);
qint64 ContaForaDosGrupos(db::Transaction& t, const QString& mes, const QString& ano,
                          const SelecaoForaDosGrupos& selecao);

// ---------------------------------------------------------------- consignable margin

// What may still be pledged to lenders out of one payslip, summed row by row
// in the payslip's order, so that the printed payslip and the online payslip
// scripts show one margin.
struct MargemConsignavel {
    Decimal base = Decimal::fromCents(0);         // rows of CONSIGNAVEL events, less DEDUZCONSIG non-consigned ones
    Decimal consignado = Decimal::fromCents(0);   // rows of DEDUZCONSIG and CONSIGNADO events
    // One row: the event's CONSIGNAVEL, DEDUZCONSIG and CONSIGNADO flags ("S"/"N") and its amount.
    void soma(const QString& consignavel, const QString& deduzConsig, const QString& consignadoEvento, const Decimal& valor);
    // 30 % of the base, rounded half away from zero to cents, less the
    // consigned sum, while the base is above 0 (it may be negative); 0 otherwise.
    Decimal margem() const;
    // The margin as printed: 0 when not above 0.
    Decimal margemPositiva() const;
};

// ---------------------------------------------------------------- year

// One employee's amounts of one event over a year, per period code.
struct SomaAnual {
    QString idservidor, cpf;
    QString idevento;
    QString tipo;                       // EVENTOS.TIPO
    QString vinculacaoDirf;             // EVENTOS.VINCULACAO_DIRF
    QMap<QString, Decimal> porPeriodo;  // "01" .. "12", "13" and above: the sum of N_VALOR
    Decimal total() const;
    Decimal doPeriodo(const QString& mes) const;   // 0 when the period holds none
};

struct SelecaoAno {
    // Tested against the period row of each amount's own month, so a
    // situation selects the months in which the employee had it ("ATIVO":
    // the months the payroll paid).
    filtro::Valores filtro;
    QStringList eventos;   // only these events; empty: every one
};

// By employee, event: every employee and event with an amount in the year.
std::vector<SomaAnual> SomasDoAno(db::Connection& conexao, const QString& ano, const SelecaoAno& selecao = {});
std::vector<SomaAnual> SomasDoAno(db::Transaction& t, const QString& ano, const SelecaoAno& selecao = {});
// The statement SomasDoAno runs, with its parameters.
db::Consulta ConsultaSomasDoAno(const QString& ano, const SelecaoAno& selecao = {});

// ---------------------------------------------------------------- what the yearly returns declare

// The deductions the yearly returns tell apart. A legal one comes off the
// taxable income, and the DIRF declares it on a line of its own: the
// contributions (994, 995, 997, 998), an alimony retention (PENSAO_TIPO,
// _02 or _03 "01"), and any event tied to a deduction kind of the DIRF
// (RTPO, RTPP, RTDP, RTPA). Any other deduction the income tax (999) takes off
// its base docks the pay itself (absences, returned pay), so the pay a
// return declares is net of it.
//
// An SQL condition: the deduction with the code in column `idevento`, whose
// EVENTOS row is the (LEFT JOINed) alias `evento`, is a legal one. Never NULL.
QString CondicaoDeducaoLegal(const QString& idevento, const QString& evento);
// An SQL condition: the event whose code is in column `idevento` docks the
// pay. Its subquery takes the aliases LR and ER.
QString CondicaoDescontaRemuneracao(const QString& idevento);

// The SEFIP competence of payrolls above "12" (PARAMETROS.MES_SEFIP,
// ANO_SEFIP), by period code: the month a complementary payroll's pay is
// declared in. A period whose row names no calendar month is left out.
using CompetenciasSefip = std::map<QString, regras::Competencia>;

// ---------------------------------------------------------------- audit

// One thing set beside itself in two periods: credits and debits of the
// comparison period and of the current one.
struct Confronto {
    Decimal creditoCompara = Decimal::fromCents(0), creditoAtual = Decimal::fromCents(0);
    Decimal debitoCompara = Decimal::fromCents(0), debitoAtual = Decimal::fromCents(0);
    // Credit, debit and net, each as comparison, current and difference.
    std::array<Decimal, 9> valores() const;
    Confronto& operator+=(const Confronto& o);   // totals: the values of a sum are the sums of the values
};

// The two periods of the audit comparisons and the filter they share.
struct PeriodosAuditoria {
    QString mes, ano;     // the current period
    QString mes2, ano2;   // the comparison period
    filtro::Valores filtro;
};

// One event in both periods: the number and sum of its positive rows among
// the filtered employees (SP_AUDITORIA01); events absent from both are left out.
struct AuditoriaEvento {
    QString idevento, evento, tipo;
    qint64 quantAtual = 0, quantCompara = 0;
    Decimal valorAtual, valorCompara;
    Confronto confronto() const;   // the amounts on the credit or debit side by the type
};
std::vector<AuditoriaEvento> AuditoriaEventos(db::Connection& conexao, const PeriodosAuditoria& p);

// One employee whose credits or debits differ between the periods (SP_AUDITORIA02), by name.
struct AuditoriaServidor {
    QString idservidor, servidor;
    QDate admissao;
    qint64 quantCreditoAtual = 0, quantDebitoAtual = 0, quantCreditoCompara = 0, quantDebitoCompara = 0;
    Confronto confronto;
};
std::vector<AuditoriaServidor> AuditoriaServidores(db::Connection& conexao, const PeriodosAuditoria& p);

// The period rows of MES/ANO the filter passes, with or without events.
qint64 ContaServidores(db::Connection& conexao, const QString& mes, const QString& ano, const filtro::Valores& filtro);

}  // namespace folha
