#pragma once
// The payrolls a yearly return (DIRF, RAIS) declares for its base year. A
// monthly payroll is in the year it is dated. A payroll above "12" (the
// thirteenth, a complementary payroll) stands for the SEFIP month its period
// names, as every tax and return reads it: it is in the base year of that
// month whatever its own year, so 14/2017 dated 01/2018 is in 2018's return
// and 14/2018 dated 01/2019 is not. A period above "12" of the base year that
// names no SEFIP month stays in its own year (the thirteenth is declared as a
// thirteenth anyway; the returns refuse a complementary payroll without one).
#include <QString>
#include <map>
#include <optional>
#include <utility>

#include "platform/db/Consulta.h"
#include "rules/Periodos.h"

namespace db {
class Connection;
class Transaction;
}

namespace anobase {

// An SQL condition on the period columns MES and ANO of `alias`: the rows of
// the base year (bound :ANO) and those of a payroll above "12" of another
// year whose SEFIP month is in it.
QString CondicaoDoAno(const QString& alias);

// The same for a return that takes the years ano1 to ano2 (the MANAD file):
// the rows of those years' monthly payrolls, and of each payroll above "12"
// by the year of its SEFIP month, whatever its own (one that names no SEFIP
// month stays in its own year). The condition binds :ANO1 and :ANO2 as
// integers and :ANOSEFIP1, :ANOSEFIP2 as texts; `parametros` holds them.
db::Consulta CondicaoDosAnos(const QString& alias, int ano1, int ano2);

// The SEFIP month of every payroll above "12" of the base year, and of those
// of other years dated into it, by (MES, ANO); an empty value where the
// period names no SEFIP month.
using Competencias = std::map<std::pair<QString, QString>, std::optional<regras::Competencia>>;
db::Consulta ConsultaCompetencias(const QString& ano);
Competencias LeCompetencias(db::Transaction& t, const QString& ano);

// Where a row of period MES/ANO goes in the base year's return: the calendar
// month it stands for (its own up to "12", its SEFIP month above), "13" for
// the thirteenth's payroll, or nothing when another year's return declares
// it. A period above "13" that names no SEFIP month keeps its own code, for
// the return to refuse.
struct Declarado {
    QString mes, ano;
};
std::optional<Declarado> MesDeclarado(const QString& mes, const QString& ano, const QString& anoBase,
                                      const Competencias& competencias);

// The open monthly payrolls of the years `ano1` to `ano2` (of their month
// `mes` alone, when given) that hold someone otherwise than their
// calculation would now (folha::AnoDeOutroModo): their period rows pay him
// otherwise until they are run, often "SUSTADO" at 0,00, and a return
// declares them as they stand; so too the payrolls above "12" of those years
// that hold someone "SUSTADO" until they are run again
// (folha::FolhasSustadas). The notice its form shows once the file is
// written (folha::MensagemAnoDeOutroModo), or empty when none does.
QString AvisoDeOutroModo(db::Connection& conexao, int ano1, int ano2, bool mesComercial, const QString& mes = {});

}  // namespace anobase
