#pragma once
// Who a per-unit output would leave out. SEFIP, SICAP, the online payslip
// scripts and the consignment export select a unit's employees through the
// cost centre of their period row (CENTROS.CODIGO_UA and CNPJ_UA). An
// employee paid in the period whose row names no centre, a centre that is
// not registered, a centre without a unit, or a centre whose unit (code and
// CNPJ together) is none of the profile's units is in no unit's file: a
// return or a published payroll without him is worse than none, so the
// per-unit run is refused and he is named.
//
// The SEFIP by group of cost centres leaves out, the same way, whoever is in
// no group: no centre, a centre not registered, or a centre no group holds.
//
// Each output's whole-organisation selection is a condition on the period
// row M (MENSAL) and its employee S (SERVIDORES): one of a fixed list, or a
// fixed text of the output's own; the values are bound by name, nothing typed
// reaches the statement.
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/db/Database.h"

namespace semunidade {

enum class Selecao {
    Sicap,                   // MES1, MES2, ANO: the active SICAP employees of the bimester's two months
    SicapFimDeAno,           // ANO: the year's end reads December's rows
    Contracheque,            // MES, ANO: the active employees taking the payslip
    ContrachequeHospedado,   // MES, ANO: the same, holding a balance in the period
    Consignados,             // MES, ANO: the active employees of the period
};

enum class Motivo { SemCentro, CentroNaoCadastrado, CentroSemUnidade, UnidadeForaDoOrgao, CentroSemGrupo };

struct Servidor {
    QString idservidor, nome, centro;
    Motivo motivo = Motivo::SemCentro;
    QString unidade;   // the centre's unit code, for UnidadeForaDoOrgao
};

// The selection's employees without a unit, by registration, read in `t`.
// `unidades` are the profile's units as its list gives them (ListaUnidades
// entries); with none, only a missing unit is looked for.
std::vector<Servidor> Le(db::Transaction& t, Selecao selecao, const QHash<QString, db::Value>& valores,
                         const QStringList& unidades);
// The same for a condition the output shares with its own statement (the
// SEFIP's workers), so that the two cannot drift apart.
std::vector<Servidor> Le(db::Transaction& t, const QString& condicao, const QHash<QString, db::Value>& valores,
                         const QStringList& unidades);
// The same judgement on one period row already read, for an output whose own
// statement reads every row of the period (the consignment export): the
// reason its employee is in no unit's file, or none when the centre's unit is
// one of `unidades` (any unit, when the list is empty). `registrado` says the
// centre has a CENTROS row; `codigoUA` and `cnpjUA` are that row's.
std::optional<Motivo> Julga(const QString& centro, bool registrado, const QString& codigoUA, const QString& cnpjUA,
                            const QStringList& unidades);
// The employees of `condicao` that no group of cost centres holds.
std::vector<Servidor> LeSemGrupo(db::Transaction& t, const QString& condicao, const QHash<QString, db::Value>& valores);

// "Atenção, há servidores pagos no período sem unidade autônoma; nenhum arquivo
// foi gerado. Corrija em Centros de Custos:" and one employee a line (the first
// 20, then "e mais N"); empty when the list is.
QString Mensagem(const std::vector<Servidor>& servidores);
// The question before a return by group of centres that leaves `servidores`
// out; empty when the list is.
QString PerguntaSemGrupo(const std::vector<Servidor>& servidores);

}  // namespace semunidade
