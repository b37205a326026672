#pragma once
// The online payslip scripts: a period's payslips of one autonomous unit as
// rows of the web table `retornos`, written as an SQL script that the web
// service's database runs. Three variants:
//   Geral      the unit's employees, 26 columns, the whole period deleted
//              first (the table holds no unit);
//   Centros    the same, restricted to up to seven chosen cost centres;
//   Hospedado  the hosted service's 37 columns, which carry the unit, so
//              only the unit's rows of the period are deleted first.
// The script is built whole in memory and written at once, or not at all.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/Database.h"
#include "platform/text/Decimal.h"
#include "platform/text/SqlScript.h"
#include "rules/Periodos.h"

namespace contrachequeonline {

enum class Variante { Geral, Centros, Hospedado };

// The unit as the form's four edits hold it: L_00 (kind), L_0 (name),
// L_1 (UA code), L_2 (masked CNPJ).
struct Unidade {
    QString tipo, nome, codigo, cnpj;
};
// The first refusal of the unit check, in the order the clerk meets them;
// empty when the unit may be used.
QString ConfereUnidade(const Unidade& u);

// The period of a ComboMesAno entry "MM/AAAA": two digits, "/", four digits,
// as a payroll period; nothing for any other text.
std::optional<regras::Competencia> CompetenciaDoCombo(const QString& texto);
inline const QString kCompetenciaInvalida = QStringLiteral("Atenção, competência inválida!");

inline constexpr int kSlotsCentros = 7;
inline const QString kCentroVazio = QStringLiteral("0000");

struct Selecao {
    Variante variante = Variante::Geral;
    QString mes, ano;   // checked digits
    Unidade unidade;
    // Centros only: the slots' codes; "0000" selects nobody.
    std::array<QString, kSlotsCentros> centros{kCentroVazio, kCentroVazio, kCentroVazio, kCentroVazio,
                                               kCentroVazio, kCentroVazio, kCentroVazio};
    // The profile's units (ListaUnidades): an employee whose centre is in none
    // of them is in no unit's script.
    QStringList unidades;
};

// One FINANCEIRO row of the period with its event's flags. `valor` is
// N_VALOR, or N_SALDO for the hosted variant.
struct Lancamento {
    QString idevento, evento, automatica, referencia, tipo;
    QString consignado, consignavel, deduzConsig;
    Decimal valor;
};

// One employee of the selection with the period row's registries.
struct Servidor {
    QString idservidor, nome, vinculo, cpf, rg, pis;
    QDate admissao;
    QString banco, agencia, agenciaDigito, conta, contaDigito;
    QString locacao, cargo, funcao, centro;
    std::vector<Lancamento> lancamentos;   // IDEVENTO order
};

// The statements, with named parameters (MES, ANO, CODIGOUA, CNPJ and for
// Centros CENTRO .. CENTRO7): the employees, and every event row of the same
// selection in one statement (by IDSERVIDOR, IDEVENTO).
QString SqlServidores(Variante v);
QString SqlLancamentos(Variante v);

// The selection with each employee's rows: Geral and Centros by name then
// IDSERVIDOR, rows with N_VALOR > 0, employees without rows kept (the list
// report lists them); Hospedado by IDSERVIDOR, rows with N_SALDO > 0, only
// employees holding such rows.
// With `semUnidade`, the same snapshot is first searched for the period's
// employees taking the payslip whose centre has no unit (none, not
// registered, or without one): the scripts replace the published period, and
// one without them is worse than none. Then *semUnidade gets the message
// naming them, and nothing is read; otherwise it is cleared.
std::vector<Servidor> Le(db::Connection& conn, const Selecao& s, QString* semUnidade = nullptr);

// OPCOES.TIRACCUSTO of the first row is "S": the hosted script leaves the
// cost centre out. No row reads as "N"; a database without the table throws
// the data layer's error.
bool TiraCentroDeCusto(db::Connection& conn);

// One row of the script with the employee's running sums after it.
struct Linha {
    int item = 0;   // 1, 2, ... within the employee
    const Lancamento* lancamento = nullptr;
    Decimal proventos, descontos;                 // this row's amount on its side, 0.00 on the other
    Decimal totalProventos, totalDescontos, liquido;
    Decimal margem;                               // 30 % of the consignable base less the consigned sum, ≥ 0
};
std::vector<Linha> Linhas(const std::vector<Lancamento>& lancamentos);

// The organisation's profile texts the hosted rows carry.
struct Orgao {
    QString nome, endereco, bairro, cep, cidade, uf, telefone, cnpj;
};

// The values of one row, in the columns' order.
sqlscript::Values Valores26(const Servidor& s, const Linha& l, const QString& mes, const QString& ano);
sqlscript::Values Valores37(const Servidor& s, const Linha& l, int ultima, const Selecao& sel, const Orgao& o,
                            bool tiraCentro);

const QStringList& Colunas(Variante v);   // 26 or 37 names of `retornos`
sqlscript::Head Cabeca(Variante v);       // "INSERT INTO retornos (" …, 39-character cells
// The DELETE line: the whole period, or for Hospedado the unit's rows of it.
QString LinhaApaga(const Selecao& s);

struct Script {
    QByteArray bytes;
    int tuplas = 0;
    QString recusa;   // nothing to publish, or a character the script cannot carry
    explicit operator bool() const { return recusa.isEmpty(); }
};
// `aCada` is told how many employees are done, after each one.
Script Monta(const Selecao& sel, const std::vector<Servidor>& servidores, const Orgao& orgao = {},
             bool tiraCentro = false, const std::function<void(int)>& aCada = {},
             qsizetype limiteInstrucao = sqlscript::kStatementLimit);

// The folder under the start-up folder: ContrachequeOnLine or HoleritesOrvelaOnLine.
QString Pasta(Variante v);
// <pastaSistema>/<Pasta>/script_MMAAAA_<SomenteLetras of the unit's name>.sql
QString NomeArquivo(const QString& pastaSistema, const Selecao& s);

}  // namespace contrachequeonline
