#pragma once
// The listings the main menu opens without a dialog: for each item, the
// report form, the parameters set by name as text, and the header's period
// line. The menu model (MenuPrincipal.h) says which items are listings; this
// table says what each one asks of its report.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct TGlobal;

namespace menu {

// The Exercicio line of the report header.
enum class VarianteExercicio : char {
    Ano = 'Y',         // "Exercício : " + AnoFolha
    Periodo = 'P',     // "Exercício : " + MesFolha + "/" + AnoFolha
    Secretaria = 'S',  // the period and "    Secretaria : " + code + " - " + name
    Folha = 'F',       // "Folha : " + MesFolha + "/" + AnoFolha
};

QString TextoExercicio(VarianteExercicio v, const QString& mes, const QString& ano,
                       const QString& secretariaCodigo = {}, const QString& secretariaNome = {});

// A parameter's value: a fixed text, or the working month, year or chosen secretariat.
enum class Fonte : quint8 { Texto, MesFolha, AnoFolha, SecretariaCodigo };
struct Parametro {
    QString nome;
    Fonte fonte = Fonte::Texto;
    QString texto;
};

struct Listagem {
    QString item;            // the menu item's component name
    QString formulario;      // TFrm_Relatorio7 ...
    QList<Parametro> parametros;
    VarianteExercicio exercicio = VarianteExercicio::Ano;
};

// Every listing item of the menu, in menu order.
const QList<Listagem>& Listagens();
const Listagem* ProcuraListagem(const QString& item);

// The parameters with the values of the global state, by name.
QHash<QString, QString> ParametrosListagem(const Listagem& l, const TGlobal& g);
QString TextoExercicio(const Listagem& l, const TGlobal& g);

// The report forms a selection dialog opens for a report number (several
// forms: one composite preview); empty when the dialog has no such number.
// A report item is usable only when its dialog and all these forms exist.
QStringList FormulariosRelatorio(const QString& dialogo, int tipoRelatorio);

}  // namespace menu
