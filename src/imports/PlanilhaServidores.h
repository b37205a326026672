#pragma once
// The initial load of an organisation's staff from the employee sheet
// (funcionarios.csv, one employee a row from row 2): the employee registry
// and the registries of jobs, career plans, cost centres and locations are
// replaced by what the sheet names, each employee with his row of the working
// period, and each job with its class (0 to 35 years) and salary reference.
//
// The sheet is read and checked as a whole first (PlanejaServidores): a cell
// that cannot be stored refuses the file, naming its line and column, and
// nothing changes. GravaServidores then wipes and writes in one transaction
// while holding the working period.
#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "imports/CelulasPlanilha.h"
#include "platform/dataset/CargaValidada.h"
#include "platform/db/Database.h"
#include "platform/text/Decimal.h"
#include "registries/LimpezaEmUso.h"

class CsvSheet;
namespace dataset {
class DataSet;
}

namespace planilhas {

// <PastaSistema>/Importar_Servidores/funcionarios.csv, with the platform's separator.
QString CaminhoFuncionarios(const QString& pastaSistema);

// The fields the form's label shows, in the order each row fills them.
const QStringList& CamposServidor();

// What a load takes from the program's settings.
struct ContextoServidores {
    QString mes, ano;             // the working period (MesFolha, AnoFolha)
    QString cidade, uf;           // CidadeOrgao, UFOrgao
    bool decimoAniversario = false;
    QString colunaCep;            // [importacao] ColunaCEP: column letters; empty leaves CEP empty
    int esperaBloqueio = 0;       // TempoEsperaBloqueio: seconds a row another station holds is waited for
    QString codigoUA, cnpjUA;     // the rebuilt cost centres' unit: CodigoUAPadrao, CNPJOrgao
};

struct ServidorPlanilha {
    int linha = 0;
    QString idservidor;
    QString idcargo;                        // empty when the sheet names none
    QString idcentro, idlocacao;            // a row without them is refused
    std::vector<db::Value> servidor;        // the SERVIDORES columns, in the order the plan names them
};

// A job, cost centre or location as the first row naming its code gives it.
struct Cadastro {
    int linha = 0;
    QString codigo, nome;
    Decimal salario = Decimal::fromCents(0);   // jobs only: the reference's amount
};

// A job whose rows carry different salaries: the first row's (the one
// kept), then each row whose salary differs from it.
struct SalariosCargo {
    QString codigo;
    std::vector<std::pair<int, Decimal>> linhas;   // line, salary
};

struct PlanoServidores {
    std::vector<ServidorPlanilha> servidores;
    std::vector<const char*> colunasServidor;   // the SERVIDORES columns each employee's values fill
    std::vector<Cadastro> cargos, centros, locacoes;
    // Cells stored empty, for the closing message: a date cell that holds
    // text but no day/month/year date, and (with ColunaCEP set) a postcode
    // cell that holds text but not exactly 8 digits. An empty cell, or CEP
    // with no column set, is no warning.
    std::vector<carga::Recusa> avisos;
    std::vector<SalariosCargo> salariosDivergentes;   // in the order the jobs first appear
    std::vector<carga::Recusa> recusas;
    // Why nothing can be written (the refusals listed); empty when the plan can be written.
    QString mensagem;
    int linhasLidas = 0;   // sheet rows read (2 to the last used row)
    bool ok() const { return mensagem.isEmpty(); }
    // The statements the write runs at most (rows that exist are left out), for the gauge.
    int passos() const {
        return static_cast<int>(5 + 2 * servidores.size() + 4 * cargos.size() + centros.size() + locacoes.size());
    }
};

// Reads and checks rows 2 to the last used row. `campo(linha, nome)` is told
// each field as it is read (CamposServidor()). `nomeArquivo` names the file in
// the messages.
PlanoServidores PlanejaServidores(const CsvSheet& planilha, const ContextoServidores& contexto,
                                  const QString& nomeArquivo,
                                  const std::function<void(int, const QString&)>& campo = {});

// A salary reference that exists with the key the load would write: it keeps
// its value, and its date unless that comes after the loaded period's first
// day (the period's payroll would not read it): it is then dated back to it.
struct ReferenciaMantida {
    QString codigo;
    Decimal valor = Decimal::fromCents(0);
    QDate data;
    QDate desde;   // the date it takes; invalid when it keeps its own
};

// What the load would delete and keep, for the confirmation.
struct Contagem {
    int servidores = 0, cargos = 0, pccs = 0, centros = 0, locacoes = 0;   // rows deleted
    // Cost centres and locations still in use that the sheet does not bring back: kept.
    cadastros::MantidosEmUso mantidos;
    std::vector<ReferenciaMantida> referencias;   // of the sheet's jobs, in code order
    QString folha;                                // the loaded period, "03/2019"
    // The rows counted: the five registries and the salary references. The
    // write reads them again and refuses the load when any changed since.
    carga::Retrato retrato;
};
Contagem ContaCadastros(db::Connection& conn, const ContextoServidores& contexto, const PlanoServidores& plano);

// "Serão apagados 412 servidores, 30 cargos, ... e incluídos 405 servidores, ... da planilha funcionarios.csv. ...",
// then the jobs with different salaries, the references kept and those dated
// back to the period's first day, then the question.
QString PerguntaServidores(const Contagem& apagar, const PlanoServidores& plano, const QString& nomeArquivo);

// The first day of the month whose payroll the period is (for a period above
// 12, of its SEFIP competence); nullopt when it has none.
std::optional<QDate> InicioDoPeriodo(db::Connection& conn, const QString& mes, const QString& ano);

// The date of the salary references the load writes: 1 July 2019, or the
// period's first day when that is earlier, so the period's own payroll reads them.
QDate DataDasReferencias(db::Connection& conn, const QString& mes, const QString& ano);

struct ResultadoServidores {
    Desfecho desfecho = Desfecho::Concluido;
    QString mensagem;                 // when not concluded
    Contagem apagados;
    int servidores = 0;               // employees written
    // Rows of the working period, classes and references that existed with
    // the same key: they keep their contents.
    QStringList mensalMantidos, classesMantidas, referenciasMantidas;
    cadastros::MantidosEmUso mantidos;   // cost centres and locations kept in use
};

// The statements of the load, in order: the wipe of the five registries
// (leaving `mantidos`), then the employees, their period rows, the jobs with
// their plans, classes and references (dated `dataReferencias`), the cost
// centres and the locations. Rows whose key `existentes` holds
// ("MENSAL|<IDSERVIDOR>", "CLASSES|<IDPCCS>", "REFERENCIAS|<IDPCCS>") are left
// out; a reference kept is dated back to `inicioPeriodo` when it is dated
// after it (an invalid date leaves it as it is).
carga::Plano ComandosServidores(const ContextoServidores& contexto, const PlanoServidores& plano,
                                const QSet<QString>& existentes, const QDate& dataReferencias,
                                const cadastros::MantidosEmUso& mantidos = {}, const QDate& inicioPeriodo = {});

// Holds the working period (refused while another station holds it or it is
// not open), then wipes and writes in one transaction: nothing changes when
// the registries or references counted in `confirmada` (the question the
// clerk answered) have changed since (Desfecho::Alterado: "Os cadastros de
// servidores e cargos foram alterados em outra estação depois da conferência
// do arquivo; ..."), when the database refuses a row, or when another station
// holds one past contexto.esperaBloqueio (Desfecho::EmUso).
// progresso(done, total) follows the statements.
ResultadoServidores GravaServidores(db::Connection& conn, const ContextoServidores& contexto,
                                    const PlanoServidores& plano, const Contagem& confirmada,
                                    const std::function<void(int, int)>& progresso = {});

// What the clerk reads after a load that left a cell empty or kept an
// existing row; empty after a clean load.
QString MensagemFinal(const PlanoServidores& plano, const ResultadoServidores& r);

// The written rows the form's grids show: employees, classes, references.
std::unique_ptr<dataset::DataSet> AbreServidores(db::Connection& conn);
std::unique_ptr<dataset::DataSet> AbreClasses(db::Connection& conn);
std::unique_ptr<dataset::DataSet> AbreReferencias(db::Connection& conn);

}  // namespace planilhas
