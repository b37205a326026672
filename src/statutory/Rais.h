#pragma once
// The RAIS declaration for the base year: records of 551 positions, 0 the
// person responsible, 1 the establishment, 2 one per bond flagged for the
// RAIS, 9 the counts. The writer is a pure function of what the form read
// and the clerk typed: every record is built and checked before the file
// exists, so a refused run leaves an older declaration as it was.
//
// The pay is what the payroll paid: only the period rows "ATIVO" (the ones the
// payslips and bank files read) count, so a month before the admission, a
// suspended one or one after the dismissal declares nothing and a dismissal
// date typed after the months were paid changes nothing. A month's pay is net
// of the pay docked for absences; a complementary payroll's pay counts in the
// month its SEFIP competence names, and a payroll above "12" is in the base
// year of that month whatever its own year (statutory/AnoBase.h).
//
// Also here: the schooling fix-up, which fills every employee's RAIS
// schooling code from his schooling level.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/Consulta.h"
#include "platform/text/Decimal.h"
#include "platform/text/TextFile.h"

namespace db {
class Connection;
}

namespace rais {

// The base year, fixed for this declaration.
inline constexpr int kAnoBase = 2018;
inline const QString kArquivo = QStringLiteral("GDRAIS2019.DEC");
// The CBO of an employee without a January job or whose job has none.
inline const QString kCboPadrao = QStringLiteral("4110.10");

// The ORGAO row as stored.
struct Empresa {
    QString CNPJ, EMPRESA, ENDERECO, BAIRRO, NUMERO, CEP_EMPRESA, CODIGO_IBGE, CODIGO_CNAE, UF, TELEFONE_EMPRESA, EMAIL;
    QString INSCRICAO_RESPONSAVEL, TIPO_INSC_RESPONSAVEL, NOME_RESPONSAVEL, ENDERECO_RESPONSAVEL, NUMERO_RESPONSAVEL,
        BAIRRO_RESPONSAVEL, CPF_RESPONSAVEL, CEP_RESPONSAVEL, UF_RESPONSAVEL, TELEFONE_RESPONSAVEL, EMAIL_RESPONSAVEL, CREA;
    QDate DT_NASCIMENTO_RESPONSAVEL;
};

// An amount of a period: a period row's gross pay or an event row's value.
// MES and ANO name the month it is declared in: its period's own up to "12";
// for a complementary payroll ("14" and above) the SEFIP competence its
// period names (the period code when it names none); "13" for the rows of
// the thirteenth's payroll, but its thirteenth salary's rows the month that
// payroll's SEFIP competence names. A row of a payroll above "12" dated into
// another year is not read into this year's declaration.
struct Valor {
    QString MES, ANO;
    QString IDEVENTO;   // event rows only
    Decimal valor;
};

// One bond flagged for the RAIS with its base-year rows.
struct Funcionario {
    QString IDSERVIDOR, NOME, CPF, PIS_PASEP;
    QDate DATA_NASCIMENTO, DATA_ADMISSAO;
    QString CODIGO_INSTRUCAO;                       // ESCOLARIDADERAIS
    QString CARTEIRA_PROFISSIONAL, SERIE_CARTEIRAPROF;
    QString RACA;                                   // as stored
    QString SEXO;                                   // as stored
    QString IDCARGO, CARGO;                         // the January job
    QString CBO;                                    // the January job's; empty when none
    std::vector<Valor> total;                       // paid MENSAL rows of the year (N_BRUTO), by MES, ANO
    // Paid event rows out of the monthly pay, by MES, ANO: events 111, 115,
    // 116, 200, and the deductions that dock the pay (absences, returned pay).
    std::vector<Valor> naoVai;
    // What the payrolls paid of the thirteenth, by MES, ANO: their 200, and
    // what a 205 took back of what the year paid, negative.
    std::vector<Valor> decimo;
};

// What the clerk typed.
struct Escolhas {
    QString Dia, Mes, Ano;
    QString CNPJ_Mensal, CNPJ_ANUAL;
};

struct Entrada {
    Escolhas escolhas;
    std::optional<Empresa> empresa;            // none without an ORGAO row
    std::vector<Funcionario> funcionarios;     // in the file's order
};

// The button's rule: the five lengths alone.
bool EdicoesCompletas(const Escolhas& e);
// The typed values at the click: the first refusal, or empty.
QString ChecaEscolhas(const Escolhas& e);

// The derived fields of record 2.
QString CodigoSexo(const QString& sexo);   // "2" for 'F', "1" otherwise
QString Raca(const QString& raca);         // the first character; "2" when empty
QString Cbo(const QString& cbo);           // characters 1-4 and 6-7 of the CBO, or of the default one
Decimal PagamentoDoMes(const Funcionario& f, int mes);
Decimal SalarioContratual(const Funcionario& f);
struct Decimo {
    Decimal valor;
    QString mes;   // "00" without one, "13" written as "12"
};
Decimo DecimoTerceiro(const Funcionario& f);

using Gerado = textfile::Gerado;

Gerado Escreve(const Entrada& entrada);
Gerado Grava(const Entrada& entrada, const QString& caminho, textfile::FileSink& sink = textfile::systemSink());

// What the form shows and writes from: the organisation and the flagged bonds.
std::optional<Empresa> LeEmpresa(db::Connection& conexao);
std::vector<Funcionario> LeFuncionarios(db::Connection& conexao);
std::optional<Empresa> LeEmpresa(db::Transaction& t);
std::vector<Funcionario> LeFuncionarios(db::Transaction& t);
// Both from one snapshot, so that the declaration holds one state of the database.
struct Leitura {
    std::optional<Empresa> empresa;
    std::vector<Funcionario> funcionarios;
};
Leitura Le(db::Connection& conexao);
// The statements of LeEmpresa, then the four of LeFuncionarios, with their parameters.
std::vector<db::Consulta> Consultas();

inline const QString kNenhumServidor =
    QStringLiteral("Atenção, procedimento cancelado!\rNenhum servidor selecionado para geração da RAIS");
inline const QString kDataInvalida = QStringLiteral("Atenção, data da geração do arquivo inválida!");
inline const QString kCnpjMensal = QStringLiteral("Atenção, CNPJ Contribuição Sindical - Mensal inválido!");
inline const QString kCnpjAnual = QStringLiteral("Atenção, CNPJ Contribuição Associativa - Anual inválido!");
inline const QString kCpfInvalido = QStringLiteral("Atenção, CPF inválido do Servidor : ");
inline const QString kPisInvalido = QStringLiteral("Atenção, PIS/PASEP inválido do Servidor : ");
inline const QString kRemuneracaoInvalida = QStringLiteral("Atenção, remuneração inválida do Servidor : ");
// A complementary payroll whose period names no SEFIP competence has no month
// to declare its pay in: regras::MensagemCompetenciaSefip(MES, ANO).

// ---------------------------------------------------------------- schooling

// The RAIS schooling code of a schooling level ("05" for any other).
QString EscolaridadeRais(const QString& idEscolaridade);
// Every employee's ESCOLARIDADERAIS from his IDESCOLARIDADE, in one
// transaction: all of it or nothing. progresso(done, total) per employee.
void AjustaEscolaridade(db::Connection& conexao, const std::function<void(int, int)>& progresso = {});

}  // namespace rais
