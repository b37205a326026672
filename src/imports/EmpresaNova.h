#pragma once
// A new organisation ("Empresa Nova - 2018 / Pode utilizar para zerar dados"):
// the registries and staff of the program's database emptied and, unless only
// emptying was asked, reloaded from another payroll system's database: jobs,
// locations, employees (numbered anew), their period rows and the period of
// January 2018.
//
// The new staff are numbered "00000001"… and so take the old employees'
// keys: whatever is keyed by the employee (postings, dependants, leaves,
// groups, consignment rejects) goes too, or one person's dependants and
// postings would fall to another. The users' cost centres go with the
// centres.
#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

#include "imports/Migracao.h"

namespace migracao {

// Every fixed value the new organisation starts with, in one place.
struct ConstantesEmpresaNova {
    QString mes, ano;                  // the period the rows are written for: 01/2018
    QString descricao;                 // PARAMETROS row
    QString mesInformacao, anoInformacao, mesSefip, anoSefip, situacao;
    QDate dataSituacao;
    QString mensagem, mensagemAniversario;
    QString centro;                    // every period row's cost centre, registered by the load
    QString nomeCentro;                // its name
    QString categoriaSefip, sexo, estadoCivil, regime;
    QString mascaraPis;                // "###.#####.##.#"
};
const ConstantesEmpresaNova& Constantes();

// The eight steps' progress labels, in order.
const QStringList& RotulosEmpresaNova();
// The label the form shows at rest and after a run.
QString RotuloEmpresaNovaInicial();   // "Importa Orçamento"

// The unit of the cost centre the load registers: the one a new centre of
// the registry takes (CodigoUAPadrao, CNPJOrgao).
struct UnidadePadrao {
    QString codigo, cnpj;
};

// The dry run. `origem` null: only emptying ("Zerar dados sem importar").
// The 20 system events stay whatever else is emptied. A full load registers
// the period rows' cost centre in `unidade`, so none of them names a centre
// that is not there.
Plano PlanejaEmpresaNova(db::Transaction* origem, db::Transaction& destino, const QStringList& eventosSistema,
                         const UnidadePadrao& unidade);

// The same, reading `arquivo` attached on `conexao` for the dry run only
// (closed before this returns); `zerar` reads nothing. Throws
// importacao::OrigemIndisponivel when the file cannot be opened (or is not set).
Plano PlanejaEmpresaNovaDoArquivo(std::unique_ptr<db::Connection>& conexao, const QString& arquivo, bool zerar,
                                  const QString& usuario, const QString& senha, db::Connection& destino,
                                  const QStringList& eventosSistema, const UnidadePadrao& unidade);

// An 11-digit PIS laid into the mask; any other text stays as it came (trimmed).
QString MascaraPIS(const QString& pis);

// "Importação concluida!"; after a full load, followed by the cost centre it registered.
QString MensagemEmpresaNovaConcluida(const Plano& plano);

}  // namespace migracao
