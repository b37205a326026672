#pragma once
// DIRF2019.TXT, the yearly withholding-tax return in the revenue's
// pipe-separated layout: the organisation, the person who answers for the
// return and, per person, the monthly amounts of each kind of income or
// deduction the events are tied to. The writer is a pure function of what
// the form read: every line is built and checked before the file exists, so
// a refused run leaves an older return as it was.
//
// A person is a CPF by its digits: bonds whose CPF is stored with and
// without its mask are one person (the return program refuses two BPFDEC
// lines for one CPF). The amounts are every bond's of that CPF in the months
// the payroll paid him: the period rows "ATIVO", the ones the payslips and
// bank files read. A month before the admission, a suspended one or one
// after the dismissal pays nothing and declares nothing, whatever rows it
// keeps; a dismissal date typed after the months were paid changes nothing.
//
// The taxable income (RTRT) is the pay the rows hold: every bond's events
// tied to RTRT, less the deductions that dock the pay (those the income tax
// takes off its base that are no legal deduction: absences, returned pay).
// It is read from the rows whatever base an income tax row stored, so rows
// migrated or calculated otherwise, and months without an income tax row,
// declare what was paid. The thirteenth's events (200, 994, 995, 996) are in
// the thirteenth column from any payroll, a monthly one included; its tax
// (996) is declared as tax withheld and its contributions (994, 995) as
// official pension whatever the registry ties them to, so that a thirteenth
// taxed apart in a monthly payroll declares its tax beside its income.
// A person is written only with an amount to declare: a bond whose rows of
// the year all stand for another year's months has no line.
//
// The base year's payrolls are those of the base year and those above "12"
// of another year dated into it (statutory/AnoBase.h): a complementary
// payroll stands for its SEFIP month.
#include <QByteArray>
#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "payroll/Figuras.h"
#include "platform/text/Decimal.h"
#include "platform/text/TextFile.h"

namespace db {
class Connection;
}

namespace dirf {

// The fixed years of this return and its cut-off dates: admitted by the end
// of the base year and not dismissed before the end of the year before.
inline constexpr int kAnoDeclaracao = 2019;
inline constexpr int kAnoBase = 2018;
inline const QDate kAdmitidoAte{2018, 12, 31};
inline const QDate kDemitidoDesde{2017, 12, 31};
inline const QString kLayout = QStringLiteral("T17BS45");
inline const QString kArquivo = QStringLiteral("DIRF2019.TXT");

// The twenty kinds in the order the return lists them for each person.
const QStringList& Tipos();

// The ORGAO row as stored.
struct Orgao {
    QString CNPJ;      // IDORGAO
    QString EMPRESA;   // ORGAO
    QString CPF_GESTOR;
    QString DIRF_RESPONSAVEL_NOME, DIRF_RESPONSAVEL_CPF, DIRF_RESPONSAVEL_DDD, DIRF_RESPONSAVEL_TELEFONE,
        DIRF_RESPONSAVEL_RAMAL, DIRF_RESPONSAVEL_FAX, DIRF_RESPONSAVEL_EMAIL;
};

// An alimony beneficiary of a bond (DEPENDENTES.PENSIONISTA = 'S').
struct Beneficiario {
    QString IDDEPENDENTE, DEPENDENTE, TIPO, CPF_DEP;
    QDate D_NASCIMENTO;
};

// A bond flagged for the return, with its beneficiaries.
struct Vinculo {
    QString IDSERVIDOR, CPF, NOME;
    std::vector<Beneficiario> beneficiarios;
};

struct Entrada {
    QString retificadora = QStringLiteral("N");
    QString recibo;
    std::optional<Orgao> orgao;          // none without an ORGAO row
    std::vector<Vinculo> vinculos;       // any order: the writer sorts by CPF digits, then IDSERVIDOR
    // The base year's amounts per employee, event and period, each under the
    // kind it is declared as: the paid rows' amounts by their events' kinds,
    // and, under RTRT, each row that docks the pay negated. Le keys a payroll
    // above "13" by the month it is declared in when it names one.
    std::vector<folha::SomaAnual> somas;
    // The SEFIP competence of each payroll above "13" of the base year: a
    // complementary payroll's amounts are declared in that month.
    folha::CompetenciasSefip competencias;
    // The events the organisation pays the thirteenth by
    // (anodecimo::EventosQuePagamODecimo): paid in any payroll they are the
    // thirteenth's, taxed apart with it, so they are declared in its column
    // as 200 is.
    QSet<QString> baseDoDecimo;
};

// The relationship code of a beneficiary's TIPO; empty for another one.
QString Dependencia(const QString& tipo);

// A person's thirteen amounts of one kind: January to December, then the
// thirteenth salary (events 200, 994, 995 and 996 of any period, the events
// the thirteenth is paid by (`baseDoDecimo`) too, and every event of period 13; 996
// under RTIRF and 994, 995 under RTPO). A complementary payroll ("14" and
// above) counts in the month its SEFIP competence names; a payroll above "12" whose competence is
// in another year counts nowhere (that year's return declares it).
using Meses = std::array<Decimal, 13>;
// Per CPF digits, per kind (index into Tipos()).
std::vector<Meses> ValoresDaPessoa(const std::vector<folha::SomaAnual>& somas, const QString& cpfDigitos,
                                   const folha::CompetenciasSefip& competencias = {},
                                   const QSet<QString>& baseDoDecimo = {});

using Gerado = textfile::Gerado;

// progresso(done, total): once per bond.
using Progresso = std::function<void(int, int)>;

// The whole file, or the first refusal; a complementary payroll with an
// amount and no SEFIP competence is refused (regras::MensagemCompetenciaSefip),
// since the month it is declared in is unknown.
Gerado Escreve(const Entrada& entrada, const Progresso& progresso = {});

// What the form reads: the organisation, the flagged bonds and their
// beneficiaries, and the base year's amounts. A bond is in the return when it
// was admitted by the end of the base year and not dismissed before the end of
// the year before, or when a row of the base year paid it all the same.
Entrada Le(db::Connection& conexao);
// The statements Le runs, in its order (the organisation, the bonds, their
// beneficiaries, the events that dock the pay, the SEFIP competences, the
// year's amounts: the only one that reads the year's rows), with their
// parameters.
std::vector<db::Consulta> Consultas();

// DIRF2019.TXT in the start-up folder.
QString Caminho(const QString& pasta);
// Escreve, then the file committed whole through `sink`.
Gerado Grava(const Entrada& entrada, const QString& pasta, textfile::FileSink& sink = textfile::systemSink(),
             const Progresso& progresso = {});

inline const QString kNenhumServidor =
    QStringLiteral("Atenção, procedimento cancelado!\rNenhum servidor selecionado para geração da DIRF");
inline const QString kOrgaoIncompleto =
    QStringLiteral("Atenção, informe os dados do responsável pela DIRF no cadastro do Órgão Público");
inline const QString kCpfInvalido = QStringLiteral("Atenção, CPF inválido do Servidor : ");
inline const QString kSucesso = QStringLiteral("Arquivo DIRF2019.TXT gerado com sucesso!");

}  // namespace dirf
