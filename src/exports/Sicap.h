#pragma once
// The audit court's SICAP files for one autonomous unit and one bimester:
// the functions, jobs, payroll events and locations of the registries, the
// unit's active employees of the bimester's closing month, the detail of
// their pay in the bimester and the (empty) functional occurrences. Seven
// XML files in the SICAP folder, built whole before any is written, and
// written as one set.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/db/Database.h"
#include "platform/text/TextFile.h"
#include "registries/CentrosSemUnidade.h"

namespace sicap {

struct Entrada {
    QString codigoUA;    // L_1
    QString cnpjUA;      // L_2, masked as the centres store it
    QString bimestre;    // L_3
    QString exercicio;   // L_4: written into every record, selects nothing
    QString anoFolha;    // the periods read
    // The per-centre export: the employees whose period row is in this cost
    // centre, in the older layouts of the employee and pay-detail files, and
    // no occurrences file. Empty: the unit's export.
    QString centro;
    // The unit's export: the profile's units (ListaUnidades); an employee
    // whose centre is in none of them is in no unit's files.
    QStringList unidades;
};

// The bimester the working month falls in ("01"/"02" → "1" ... "11"/"12" →
// "6"); empty for any other code.
QString BimestreDoMes(const QString& mes);
// The two months of a bimester; "7" is the year's end, November and December.
std::pair<QString, QString> MesesDoBimestre(const QString& bimestre);

// The refusal of the typed input, or empty.
QString ChecaEntrada(const Entrada& e);
// The same for the per-centre export: a centre without a unit code (or no
// centre) and a bimester other than 1 to 6 are refused alike.
QString ChecaEntradaCentro(const Entrada& e);

// A cost centre with the unit it belongs to.
struct Centro {
    QString nome;
    QString codigoUA;
    QString cnpjUA;
};
std::optional<Centro> LeCentro(db::Connection& conn, const QString& idCentro);

// CodRegimePrevidenciario from the period row's PREVIDENCIA: the court's
// codes are "1" INSS and "2" RPPS, the stored ones the opposite ("2" INSS,
// "1" RPPS). Nothing for any other stored value.
std::optional<QString> RegimePrevidenciario(const QString& previdencia);

// The rows each file is made of, as read.
using Linha = std::vector<db::Value>;
struct Leitura {
    std::vector<Linha> cargos;        // IDCARGO, CARGO
    std::vector<Linha> eventos;       // IDEVENTO, EVENTO, TIPO
    std::vector<Linha> locacoes;      // IDLOCACAO, LOCACAO
    std::vector<Linha> servidores;    // see Sicap.cpp, kServidores and kServidoresCentro
    std::vector<Linha> detalhamento;  // see Sicap.cpp, kDetalhamento and kDetalhamentoCentro
    // The unit's export: the bimester's active SICAP employees whose centre
    // has no unit (none, not registered, or without one); Monta refuses them.
    std::vector<semunidade::Servidor> semUnidade;
    // No employee read, and the bimester's closing month has no period row
    // at all: its payroll has not been made yet.
    bool fechamentoSemFolha = false;
};
Leitura Le(db::Connection& conn, const Entrada& e);
// The unit's employee and two-month pay-detail statements, for the benchmark's
// bare reads (MES, ANO, code, CNPJ; MES1, MES2, ANO, code, CNPJ).
QString SqlServidores();
QString SqlDetalhamento();

struct Arquivos {
    std::vector<textfile::Pending> arquivos;   // the seven, in the order written
    QString recusa;                            // why nothing is written
    explicit operator bool() const { return recusa.isEmpty(); }
};
// `passo` is told each file built (1 to 7, or 6 per centre). Refused, with
// nothing built, when the closing month's payroll is not made yet, when
// employees have no unit, when the selection holds no employee, or when an
// employee's location is empty or not registered (LotacoesServidores.xml
// could not declare it).
Arquivos Monta(const Leitura& l, const Entrada& e, const QString& pasta, const std::function<void(int)>& passo = {});

// The files of the unit's export; the per-centre one writes the first six.
inline const QStringList& NomesArquivos() {
    static const QStringList nomes{
        QStringLiteral("FuncoesServidores.xml"),   QStringLiteral("CargosServidores.xml"),
        QStringLiteral("RubricasFolhaServidores.xml"), QStringLiteral("LotacoesServidores.xml"),
        QStringLiteral("Servidores.xml"),          QStringLiteral("DetalhamentoRemuneracaoServidores.xml"),
        QStringLiteral("OcorrenciasFuncionais.xml")};
    return nomes;
}

}  // namespace sicap
