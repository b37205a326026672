#pragma once
// The MANAD file: the organisation's payroll for a date range in pipe-
// separated registers, blocks 0 (opening and identification), K (employees,
// locations, events, period data, event values) and 9 (counts). The writer
// is a pure function of the form's values and the rows read: every line is
// built and checked before the file exists.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <deque>
#include <functional>
#include <vector>

#include "platform/db/Consulta.h"
#include "platform/text/Decimal.h"
#include "platform/text/TextFile.h"
#include "statutory/ManadPlanilha.h"   // Gerado

namespace db {
class Connection;
}

namespace manad {

// Register 9990 as the layout's own text gives it. Block 9 has 18 lines
// (9001, fifteen 9900, 9990 and 9999), and files of this family count a
// block including its closing line; kept as given until it is checked
// against the 1.0.0.2 manual or its validator.
inline const QString kLinhas9990 = QStringLiteral("17");

// The analyst responsible for the payroll system, an installation's value:
// clientes.ini, section [manad].
struct Analista {
    QString nome, cargo, cnpj, cpf, fone, fax, email;
};
// The [manad] section of clientes.ini in `pasta`; empty values without it.
Analista LeAnalista(const QString& pasta);

// What the form holds at the click.
struct Cabecalho {
    QString Data_01, Data_02;         // dd/MM/yyyy as typed
    QString LNomeArquivo;
    QString LCNPJ, LOrgao, LCodigoIBGE, LResponsavel, LResponsavelCPFCNPJ;
    QString Campo1;                   // the purpose's list item
    Analista analista;
};

// The form's checks in order: the first refusal, or empty.
QString Checa(const Cabecalho& c);
// A typed date as a date (dd/MM/yyyy); invalid otherwise.
QDate Data(const QString& texto);

struct Funcionario {
    QString COD_FUNCIONARIO, CPF, PIS_PASEP, NOME_COMPLETO;
    QDate DT_NASCIMENTO, DT_ADMISSAO;
};
struct Locacao {
    QString COD_LOCACAO, LOCACAO;
};
struct Rubrica {
    QString COD_RUBRICA, RUBRICA;
};
struct Informacao {   // a period row of the years
    QString COD_FUNCIONARIO, MES, ANO, COD_LOCACAO, CODIGO_CBO, CARGO;
};
struct FolhaRubrica {   // an event row of the years
    QString COD_FUNCIONARIO, MES, ANO, COD_RUBRICA, TIPO, COD_LOCACAO;
    Decimal VLR;
};

struct Dados {
    std::vector<Funcionario> funcionarios;     // by IDSERVIDOR
    std::vector<Locacao> locacoes;             // by IDLOCACAO
    std::vector<Rubrica> rubricas;             // by IDEVENTO
    std::vector<Informacao> informacoes;       // by ANO, MES, IDSERVIDOR
    // By ANO, MES, IDSERVIDOR, IDEVENTO. A year of event values runs into the
    // hundreds of thousands: held in blocks rather than one array, which would
    // copy itself whole at each growth and, past a few tens of MiB, live in a
    // mapping of its own, faulted in page by page and handed back on every
    // run; the blocks come from the heap the program keeps (AjustaAlocador).
    std::deque<FolhaRubrica> folha;
};

// The rows of the registry and of the years ano1 to ano2 (the two dates'
// years alone choose the periods; a payroll above "12" is in the year of its
// SEFIP month, statutory/AnoBase.h).
Dados LeDados(db::Connection& conexao, int ano1, int ano2);
// The five statements LeDados runs, in its order, with their parameters.
std::vector<db::Consulta> ConsultasArquivo(int ano1, int ano2);

// "1" for periods 01 to 12, "2" for 13, "4" for any other.
QString Indicador(const QString& mes);

// progresso(pass 0..4 of block K, done, total).
using ProgressoK = std::function<void(int, int, int)>;

Gerado EscreveArquivo(const Cabecalho& c, const Dados& d, const ProgressoK& progresso = {});
Gerado GravaArquivo(const Cabecalho& c, const Dados& d, const QString& caminho,
                    textfile::FileSink& sink = textfile::systemSink(), const ProgressoK& progresso = {});

inline const QString kDataInvalida = QStringLiteral("Data Inválida!");
inline const QString kPeriodoInvalido = QStringLiteral("Procedimento Cancelado! \r\rperiodo informado inválido.");
inline const QString kSemNomeArquivo = QStringLiteral("Procedimento Cancelado! \r\rNome do Arquivo não informado.");
inline const QString kSemCnpj = QStringLiteral("Procedimento Cancelado! \r\rCNPJ não informada.");
inline const QString kSemOrgao = QStringLiteral("Procedimento Cancelado! \r\rÓrgão não informado.");
inline const QString kSemIbge = QStringLiteral("Procedimento Cancelado! \r\rCódigo Município no IBGE não informado.");
inline const QString kSemResponsavel = QStringLiteral("Procedimento Cancelado! \r\rResponsável não informado.");
inline const QString kSemCpfResponsavel =
    QStringLiteral("Procedimento Cancelado! \r\rCPF ou CNPJ do Responsável não informado.");
// The analyst's edits only show clientes.ini: the refusal says where to set him.
inline const QString kSemAnalista = QStringLiteral(
    "Procedimento Cancelado! \r\rAnalista responsável não informado.\r"
    "Informe nome= e cpf= na seção [manad] do clientes.ini.");
inline const QString kGeracaoCancelada = QStringLiteral("Atenção, geração cancelada!");
inline const QString kArquivoGerado = QStringLiteral("Arquivo gerado com sucesso!");

}  // namespace manad
