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
    QString centro;                    // every period row's cost centre
    QString categoriaSefip, sexo, estadoCivil, regime;
    QString mascaraPis;                // "###.#####.##.#"
};
const ConstantesEmpresaNova& Constantes();

// The eight steps' progress labels, in order.
const QStringList& RotulosEmpresaNova();
// The label the form shows at rest and after a run.
QString RotuloEmpresaNovaInicial();   // "Importa Orçamento"

// The dry run. `origem` null: only emptying ("Zerar dados sem importar").
// The 20 system events stay whatever else is emptied.
Plano PlanejaEmpresaNova(db::Transaction* origem, db::Transaction& destino, const QStringList& eventosSistema);

// The same, reading `arquivo` attached on `conexao` for the dry run only
// (closed before this returns); `zerar` reads nothing. Throws
// importacao::OrigemIndisponivel when the file cannot be opened (or is not set).
Plano PlanejaEmpresaNovaDoArquivo(std::unique_ptr<db::Connection>& conexao, const QString& arquivo, bool zerar,
                                  const QString& usuario, const QString& senha, db::Connection& destino,
                                  const QStringList& eventosSistema);

// An 11-digit PIS laid into the mask; any other text stays as it came (trimmed).
QString MascaraPIS(const QString& pis);

QString MensagemEmpresaNovaConcluida();   // "Importação concluida!"

}  // namespace migracao
