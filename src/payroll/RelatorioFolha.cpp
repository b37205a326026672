/*
 * Gathers what happened in a payroll calculation as short notes and words them as the Portuguese
 * warnings for the clerk. While the calculation runs, the anota and esquece methods, junta and
 * volta change `notas`; redige then sorts the notes by list and writes each text list from them,
 * in the form that kListas gives. The warning functions and temAvisos read those text lists and
 * not the notes, so redige has to run after the last change to the notes. The remaining functions
 * word refusals, database errors and generations asked for out of order.
 */
#include "payroll/RelatorioFolha.h"

#include <QHash>
#include <algorithm>
#include <iterator>

#include "employees/CalculoServidor.h"
#include "payroll/FolhasDeOutroModo.h"
#include "payroll/ListasDaFolha.h"
#include "platform/db/Database.h"
#include "platform/text/NumberFormat.h"

namespace folha {

namespace {

// Who was calculated, skipped or refused, and the events the registry lacks.
void avisosDosServidores(const RelatorioFolha& r, QStringList& partes) {
    // Written without a condition, even for a count of 0, and before anything else:
    // avisosDaGravacao removes the first part on the strength of that.
    partes << QStringLiteral("Servidores calculados: %1.").arg(r.calculados);
    if (r.semPeriodo > 0) partes << QStringLiteral("Servidores sem folha no período, não calculados: %1.").arg(r.semPeriodo);
    if (!r.recusados.empty()) {
        QStringList codigos;
        for (const Recusa& x : r.recusados) codigos << x.idservidor;
        partes << QStringLiteral("Servidores recusados: %1 (%2).").arg(r.recusados.size()).arg(procedimentos::ListaCodigos(codigos, 20));
        // One line per reason, in the order they first came up.
        QStringList motivos;
        // The hash has no order of its own, so `motivos` keeps the order of first appearance.
        // Refusals for reasons A, B and A give two lines, A with two employees and then B with
        // one.
        QHash<QString, QStringList> porMotivo;
        for (const Recusa& x : r.recusados) {
            if (!porMotivo.contains(x.motivo)) motivos << x.motivo;
            porMotivo[x.motivo] << x.idservidor;
        }
        for (const QString& m : motivos)
            partes << QStringLiteral("Motivo: %1 (%2).").arg(m, procedimentos::ListaCodigos(porMotivo.value(m)));
        // Only the first refusal's detail is written, and nothing when it is empty; the other
        // refusals show just their reason.
        if (!r.recusados.front().detalhe.isEmpty()) partes << QStringLiteral("Detalhe: ") + r.recusados.front().detalhe;
    }
    if (!r.eventosAusentes.isEmpty())
        partes << servidores::MensagemEventosAusentes(r.eventosAusentes);
}

// Declared ahead because avisosDaCopia calls it before its definition; MensagensDoMesNaoTrabalhado
// uses it too, to get these warnings alone.
void avisosDoMesNaoTrabalhado(const RelatorioFolha& r, QStringList& partes);

// What the generation did not copy, and what a month not worked did not pay or charge.
void avisosDaCopia(const RelatorioFolha& r, QStringList& partes) {
    if (r.lancamentosExistentes > 0)
        partes << QStringLiteral("Eventos que a folha atual já tinha, não copiados: %1.").arg(r.lancamentosExistentes);
    // The two-argument form of arg fills both places in one pass, so a percent sign inside the
    // first text is not taken for a place to fill. Chained calls would read it again.
    if (!r.naoCopiados.isEmpty())
        partes << QStringLiteral("Lançamentos de servidores demitidos antes de %1, não copiados: %2.")
                      .arg(r.mesNaoCopiados, procedimentos::ListaCodigos(r.naoCopiados, 20));
    avisosDoMesNaoTrabalhado(r, partes);
}

// What a month not worked did not pay or charge, and where it goes.
void avisosDoMesNaoTrabalhado(const RelatorioFolha& r, QStringList& partes) {
    if (!r.naoPagos.isEmpty())
        partes << QStringLiteral("Lançamentos digitados de servidores sem dias trabalhados, não pagos nesta folha: %1."
                                 " Para pagá-los, use uma folha complementar.")
                      .arg(procedimentos::ListaCodigos(r.naoPagos, 20));
    // Kept apart from `naoPagos` because the advice is the opposite: those are to be paid in a
    // complementary payroll, these must not be, since the thirteenth's payroll pays them whole.
    if (!r.decimosDaFolhaDoDecimo.isEmpty())
        partes << QStringLiteral("Atenção, décimo terceiro lançado para servidores sem dias trabalhados, não pago nesta"
                                 " folha, que a folha do décimo terceiro do ano paga inteiro, sem descontá-lo: %1. Não o"
                                 " pague numa folha complementar.")
                      .arg(procedimentos::ListaCodigos(r.decimosDaFolhaDoDecimo, 20));
    // `mesLevados` names the payroll for this list, for `outroValor`, and later for
    // `parcelasNaoCobradas` and `descontosAgoraLevados`. One report therefore speaks of a single
    // such payroll, and changing the field changes all four warnings.
    if (!r.levados.isEmpty())
        partes << QStringLiteral("Parcelas de servidores sem dias trabalhados, não lançadas nesta folha, que a folha %1"
                                 " lança na mesma parcela: %2. Não as lance numa folha complementar.")
                      .arg(r.mesLevados, procedimentos::ListaCodigos(r.levados, 20));
    // The same event and instalment with another amount may be a corrected copy or an entry of its
    // own. The report can't tell which, so the text gives the clerk both cases and what to do in
    // each.
    if (!r.outroValor.isEmpty())
        partes << QStringLiteral("Atenção, lançamentos de um mês só que a folha %1 tem no mesmo evento e parcela, com"
                                 " outro valor: %2. Se ela paga, com esse valor, os desta folha corrigidos, não os"
                                 " pague numa folha complementar; se são só dela, pague os desta folha numa folha"
                                 " complementar.")
                      .arg(r.mesLevados, procedimentos::ListaCodigos(r.outroValor, 20));
    if (!r.naoCobrados.isEmpty())
        partes << QStringLiteral("Atenção, parcelas de servidores sem dias trabalhados, não lançadas na folha %1 nem"
                                 " por uma folha seguinte: %2.")
                      .arg(r.mesNaoCobrados, procedimentos::ListaCodigos(r.naoCobrados, 20));
}

// The complementary payrolls of the month, calculated again after this one or not.
void avisosDasComplementares(const RelatorioFolha& r, QStringList& partes) {
    // The three lists of complementary payrolls share `mesDasComplementares`, and each has its own
    // ending: closed and left alone, calculated again, or still to be calculated by the clerk.
    if (!r.complementaresFechadas.isEmpty())
        partes << QStringLiteral("Folhas complementares fechadas de %1, que ficam como estão: o INSS e o IRRF desta"
                                 " folha descontam o que elas retiveram no mês: %2.")
                      .arg(r.mesDasComplementares, r.complementaresFechadas.join(QStringLiteral(", ")));
    if (!r.complementaresRecalculadas.isEmpty())
        partes << QStringLiteral("Folhas complementares de %1 calculadas outra vez em seguida, para que o mês retenha o"
                                 " INSS e o IRRF uma só vez: %2.")
                      .arg(r.mesDasComplementares, r.complementaresRecalculadas.join(QStringLiteral(", ")));
    // Joined by semicolons, as an entry may carry its reason in parentheses after the payroll, and
    // that reason is free text.
    if (!r.complementaresNaoRecalculadas.isEmpty())
        partes << QStringLiteral("Folhas complementares de %1 que não foram calculadas outra vez: %2. Calcule-as em"
                                 " seguida, na ordem das folhas.")
                      .arg(r.mesDasComplementares, r.complementaresNaoRecalculadas.join(QStringLiteral("; ")));
}

// What the employees' calculation leaves to the clerk.
void avisosDoCalculo(const RelatorioFolha& r, QStringList& partes) {
    if (!r.semReferencia.isEmpty())
        partes << QStringLiteral("Servidores ativos com salário 0,00, sem referência salarial em vigor no período: %1.")
                      .arg(procedimentos::ListaCodigos(r.semReferencia, 20));
    if (!r.decimosNaoCalculados.isEmpty()) partes << MensagemDecimoNaoCalculado(r.decimosNaoCalculados);
    // This list and the next both end with the employee's INSS and IRRF calculated apart, but for
    // different causes, so each names its own correction in the registry.
    if (!r.deOutroCpf.isEmpty())
        partes << QStringLiteral("Atenção, servidores com Vínculo Principal de outro CPF, cada um com o INSS e o IRRF só"
                                 " seus, calculado à parte: %1. Corrija no cadastro o Vínculo Principal ou o CPF.")
                      .arg(procedimentos::ListaCodigos(r.deOutroCpf, 20));
    if (!r.deSecundario.isEmpty())
        partes << QStringLiteral("Atenção, servidores cujo Vínculo Principal é vínculo secundário de outro, cada um com o"
                                 " INSS e o IRRF só seus, calculado à parte: %1. Corrija no cadastro o Vínculo"
                                 " Principal.")
                      .arg(procedimentos::ListaCodigos(r.deSecundario, 20));
    if (!r.decimosDaRescisao.isEmpty())
        partes << QStringLiteral("Atenção, décimo terceiro pago em rescisão do ano, descontado do que esta folha"
                                 " paga: %1.")
                      .arg(procedimentos::ListaCodigos(r.decimosDaRescisao, 20));
    if (!r.naoRetidos.isEmpty()) partes << MensagemNaoRetidos(r.naoRetidos);
    if (!r.decimosAMaior.isEmpty()) partes << MensagemDecimoAMaior(r.decimosAMaior);
    if (!r.retidosAMaior.isEmpty()) partes << MensagemRetidoAMaior(r.retidosAMaior);
    if (!r.decimosAMenor.isEmpty()) partes << MensagemDecimoAMenor(r.decimosAMenor);
    if (!r.decimosPagosAMaior.isEmpty()) partes << MensagemDecimoPagoAMaior(r.decimosPagosAMaior);
    // This message needs the month of the dismissals as well as the employees, so
    // `mesDosDemitidos` must be filled whenever the list is.
    if (!r.decimosNaoLancados.isEmpty()) partes << MensagemDecimoNaoLancado(r.mesDosDemitidos, r.decimosNaoLancados);
    if (!r.decimosSem205.isEmpty()) partes << MensagemDecimoSem205(r.decimosSem205);
    if (!r.decimosForaDo205.isEmpty()) partes << MensagemDecimoForaDo205(r.decimosForaDo205);
    if (!r.automaticosNaoCalculados.isEmpty()) partes << MensagemAutomaticosNaoCalculados(r.automaticosNaoCalculados);
    // An empty `mesLevados` is allowed here and in the message for `descontosAgoraLevados`: both
    // then speak of the following payroll without naming it.
    if (!r.parcelasNaoCobradas.isEmpty()) partes << MensagemParcelasNaoCobradas(r.mesLevados, r.parcelasNaoCobradas);
    if (!r.descontosNaoCobrados.isEmpty()) partes << MensagemDescontosNaoCobrados(r.descontosNaoCobrados);
    if (!r.descontosJaNomeados.isEmpty()) partes << MensagemDescontosJaNomeados(r.descontosJaNomeados);
    if (!r.pensoesNaoCobradas.isEmpty()) partes << MensagemPensoesNaoCobradas(r.pensoesNaoCobradas);
    if (!r.descontosAgoraCobrados.isEmpty()) partes << MensagemDescontosAgoraCobrados(r.descontosAgoraCobrados);
    if (!r.descontosAgoraLevados.isEmpty())
        partes << MensagemDescontosAgoraLevados(r.mesLevados, r.descontosAgoraLevados);
}

// The thirteenth's payroll of the year, calculated again after this one or not.
void avisosDosDecimos(const RelatorioFolha& r, QStringList& partes) {
    if (!r.decimosRecalculados.isEmpty())
        partes << QStringLiteral("Folha do décimo terceiro %1 calculada outra vez em seguida para os servidores desta folha"
                                 " demitidos em %2 ou com décimo terceiro nela, para que ele seja pago uma só vez.")
                      .arg(r.decimosRecalculados.join(QStringLiteral(", ")), r.anoDosRescindidos);
    // The entries go in first and the year second, the reverse of what their field names may
    // suggest; the places in the text are numbered, so swapping the arguments would swap the
    // meaning without any error.
    if (!r.decimosNaoRecalculados.isEmpty())
        partes << QStringLiteral("Atenção, folha do décimo terceiro que não foi calculada outra vez: %1. Calcule-a em"
                                 " seguida, para que o décimo terceiro dos servidores desta folha demitidos em %2 ou"
                                 " com décimo terceiro nela seja pago uma só vez.")
                      .arg(r.decimosNaoRecalculados.join(QStringLiteral("; ")), r.anoDosRescindidos);
    // Takes the whole report, not one list, because its paragraph is put together from several
    // lists and flags about the same closed payroll.
    if (!r.decimosFechados.isEmpty()) partes << MensagemDecimosFechados(r);
    if (!r.rescisoesACalcular.isEmpty()) partes << MensagemRescisoesACalcular(r.rescisoesACalcular);
    if (!r.retidosNaFolhaSeguinte.isEmpty()) partes << MensagemRetidosNaFolhaSeguinte(r.retidosNaFolhaSeguinte);
}

// What generations left behind, brought back or not, and the months around that hold it otherwise.
void avisosDasReposicoes(const RelatorioFolha& r, QStringList& partes) {
    if (!r.trazidos.isEmpty()) partes << MensagemTrazidos(r.trazidos);
    // The order in the text matters: the payroll in `mesAguardado` is calculated first, and this
    // one again after it, for the entries to come back.
    if (!r.aguardando.isEmpty())
        partes << QStringLiteral("Lançamentos que a geração desta folha deixou para trás, ainda não trazidos de volta:"
                                 " %1. Calcule antes a folha %2 e depois esta outra vez.")
                      .arg(procedimentos::ListaCodigos(r.aguardando, 20), r.mesAguardado);
    if (!r.aguardamAnteriores.isEmpty())
        partes << MensagemAguardamAnteriores(r.aguardamAnteriores);
    // This payroll's holds ("07/2019 (00000005)"), and those of the payrolls it
    // calculated again ("13/2019 07/2019 (00000005)").
    QStringList sustados, sustadosNasOutras;
    // Tells the two forms apart by position. In "07/2019 (00000005)" place 7 is a space and place
    // 8 the parenthesis, so it is this payroll's own. In "13/2019 07/2019 (00000005)" place 8 is a
    // digit, so it belongs to another. The size test comes first because at() requires a valid
    // position.
    for (const QString& x : r.sustadosAteAnteriores)
        (x.size() > 8 && x.at(7) == QLatin1Char(' ') && x.at(8) != QLatin1Char('(') ? sustadosNasOutras : sustados) << x;
    if (!sustados.isEmpty()) partes << MensagemSustadosAteAnteriores(sustados);
    if (!sustadosNasOutras.isEmpty())
        partes << MensagemSustadosNasOutras(sustadosNasOutras);
    if (!r.folhasQueAguardavam.isEmpty())
        partes << MensagemFolhasQueAguardavam(r.folhasQueAguardavam);
    if (!r.anteriores.isEmpty())
        partes << MensagemAnterioresDeOutroModo(r.anteriores);
    if (!r.posteriores.isEmpty())
        partes << QStringLiteral("Folhas seguintes com lançamentos que a sua geração deixou para trás: %1. Calcule-as em"
                                 " seguida, uma a uma, na ordem dos meses, para trazê-los de volta.")
                      .arg(r.posteriores.join(QStringLiteral("; ")));
    if (!r.sustadosAdiante.isEmpty()) partes << MensagemSustadosAdiante(r.sustadosAdiante);
    // Appends a whole list of parts, which may be empty, so no test is needed before it.
    partes << MensagensDasFechadas(r);
    if (!r.pagosEmComplementar.isEmpty()) partes << MensagemPagosEmComplementar(r.pagosEmComplementar);
    // The same overlap asks for opposite corrections. When the following payroll is closed it
    // can't be changed, so the entries leave this one; when it is open, the branch below has the
    // clerk change that one instead.
    if (!r.tambemNoSeguinte.isEmpty() && r.seguinteFechado)
        partes << QStringLiteral("Atenção, parcelas desta folha que a folha seguinte, fechada, gerada antes do registro do"
                                 " que a geração leva, também lançou na mesma parcela: %1. Se a geração as levou a ela"
                                 " porque esta não as lançava, exclua-as desta folha e calcule-a outra vez, para que"
                                 " não se paguem nem se cobrem duas vezes.")
                      .arg(r.tambemNoSeguinte.join(QStringLiteral("; ")));
    else if (!r.tambemNoSeguinte.isEmpty())
        partes << QStringLiteral("Atenção, parcelas desta folha que a folha seguinte, gerada antes do registro do que a"
                                 " geração leva, também tem na mesma parcela: %1. Se a geração as levou a ela porque"
                                 " esta não as lançava, exclua dela as de um mês só, passe as outras à parcela"
                                 " seguinte e calcule-a outra vez, para que não se paguem nem se cobrem duas vezes.")
                      .arg(r.tambemNoSeguinte.join(QStringLiteral("; ")));
    if (!r.naoPagosNaComplementar.isEmpty()) partes << MensagemNaoPagosNaComplementar(r.naoPagosNaComplementar);
}

}  // namespace

namespace {

// How a list writes its entries.
enum class Forma {
    Item,             // the item alone: "102"
    Servidor,         // "[13/2019 ]00000005[ (751 3/10 500,00; 300 200,00)]"
    MesComServidores, // by month, in order: "06/2019 (00000005, 00000006)"
    MesComEntradas,   // by month, as they came: "05/2019 00000005 (114; 281), 00000006 (751 3/10)"
    MesEServidor,     // "14/2019 00000005 (300 500,00)"
    Folha,            // "15/2019[ (está sendo processada em outra estação)]"
};

// Ties a text list of the report to the way its entries are written. The pointer to member lets
// redige and temAvisos go through the lists in a loop, without naming them one by one.
struct DaLista {
    QStringList RelatorioFolha::*membro;
    Forma forma;
};

// In the order of Lista.
const DaLista kListas[] = {
    {&RelatorioFolha::eventosAusentes, Forma::Item},
    {&RelatorioFolha::naoCopiados, Forma::Servidor},
    {&RelatorioFolha::naoPagos, Forma::Servidor},
    {&RelatorioFolha::levados, Forma::Servidor},
    {&RelatorioFolha::naoCobrados, Forma::Servidor},
    {&RelatorioFolha::outroValor, Forma::Servidor},
    {&RelatorioFolha::complementaresRecalculadas, Forma::Folha},
    {&RelatorioFolha::complementaresNaoRecalculadas, Forma::Folha},
    {&RelatorioFolha::complementaresFechadas, Forma::Folha},
    {&RelatorioFolha::semReferencia, Forma::Servidor},
    {&RelatorioFolha::decimosNaoCalculados, Forma::Servidor},
    {&RelatorioFolha::naoRetidos, Forma::Servidor},
    {&RelatorioFolha::decimosDaRescisao, Forma::Servidor},
    {&RelatorioFolha::decimosAMaior, Forma::Servidor},
    {&RelatorioFolha::retidosAMaior, Forma::Servidor},
    {&RelatorioFolha::decimosAMenor, Forma::Servidor},
    {&RelatorioFolha::decimosPagosAMaior, Forma::Servidor},
    {&RelatorioFolha::decimosNaoLancados, Forma::Servidor},
    {&RelatorioFolha::automaticosNaoCalculados, Forma::Servidor},
    {&RelatorioFolha::parcelasNaoCobradas, Forma::Servidor},
    {&RelatorioFolha::descontosNaoCobrados, Forma::Servidor},
    {&RelatorioFolha::pensoesNaoCobradas, Forma::Servidor},
    {&RelatorioFolha::descontosAgoraCobrados, Forma::Servidor},
    {&RelatorioFolha::descontosAgoraLevados, Forma::Servidor},
    {&RelatorioFolha::decimosRecalculados, Forma::Folha},
    {&RelatorioFolha::decimosNaoRecalculados, Forma::Folha},
    {&RelatorioFolha::decimosFechados, Forma::Folha},
    {&RelatorioFolha::trazidos, Forma::Servidor},
    {&RelatorioFolha::aguardando, Forma::Servidor},
    {&RelatorioFolha::posteriores, Forma::MesComServidores},
    {&RelatorioFolha::anteriores, Forma::MesComServidores},
    {&RelatorioFolha::sustadosAdiante, Forma::MesComServidores},
    {&RelatorioFolha::aguardamAnteriores, Forma::MesComServidores},
    {&RelatorioFolha::fechadas, Forma::MesComEntradas},
    {&RelatorioFolha::fechadasSemPagar, Forma::MesComServidores},
    {&RelatorioFolha::retirados, Forma::MesComEntradas},
    {&RelatorioFolha::pagosEmComplementar, Forma::MesEServidor},
    {&RelatorioFolha::naoPagosNaComplementar, Forma::MesEServidor},
    {&RelatorioFolha::tambemNoSeguinte, Forma::MesEServidor},
    {&RelatorioFolha::descontosJaNomeados, Forma::Servidor},
    {&RelatorioFolha::sustadosAteAnteriores, Forma::MesComServidores},
    {&RelatorioFolha::folhasQueAguardavam, Forma::MesComServidores},
    {&RelatorioFolha::decimosDaFolhaDoDecimo, Forma::Servidor},
    {&RelatorioFolha::decimosAPagar, Forma::MesEServidor},
    {&RelatorioFolha::decimosAcimaDoAno, Forma::MesEServidor},
    {&RelatorioFolha::rescisoesACalcular, Forma::MesComServidores},
    {&RelatorioFolha::decimosNaoConferidos, Forma::Folha},
    {&RelatorioFolha::decimosADescontar, Forma::MesEServidor},
    {&RelatorioFolha::retidosNoDecimoFechado, Forma::MesEServidor},
    {&RelatorioFolha::retidosNaFolhaSeguinte, Forma::MesComServidores},
    {&RelatorioFolha::deOutroCpf, Forma::Servidor},
    {&RelatorioFolha::deSecundario, Forma::Servidor},
    {&RelatorioFolha::decimosSem205, Forma::Servidor},
    {&RelatorioFolha::decimosForaDo205, Forma::Servidor},
};
// Compares the number of rows only. The order has to be kept by hand: a value added in the middle
// of Lista needs its row at the same place here, or notes end up in a neighbouring list, under
// another warning.
static_assert(std::size(kListas) == size_t(Lista::Quantas), "every list of the report, in the order of Lista");

// Indexes by the enum's value, so it takes a real list and not Quantas, which is one past the last
// row.
const DaLista& daLista(Lista l) { return kListas[size_t(l)]; }

// "AAAAMM" as the clerk reads it: "06/2019".
QString doMes(const QString& chave) { return chave.mid(4) + QLatin1Char('/') + chave.left(4); }

// "00000005 (751 3/10 500,00; 300 200,00)"
QString entrada(const Nota& n) {
    // Leaving out the parentheses when there are no items is what lets NotaDaEntrada read the text
    // back to the same employee and items.
    return n.itens.isEmpty() ? n.servidor
                             : QStringLiteral("%1 (%2)").arg(n.servidor, n.itens.join(QStringLiteral("; ")));
}

// One list written from its notes.
QStringList escreve(const std::vector<const Nota*>& notas, Forma forma) {
    QStringList r;
    switch (forma) {
    case Forma::Item:
        // This form writes the first item and ignores the employee field, so such a note must
        // carry its text among the items. value(0) gives an empty string, not an invalid access,
        // when there are none.
        for (const Nota* n : notas) r << n->itens.value(0);
        break;
    case Forma::Servidor:
        // One entry per note, in the order noted, with nothing merged. A note that junta marked
        // with another payroll starts with it: folha "13/2019" and employee "00000005" give
        // "13/2019 00000005".
        for (const Nota* n : notas) r << (n->folha.isEmpty() ? QString() : n->folha + QLatin1Char(' ')) + entrada(*n);
        break;
    case Forma::MesComServidores: {
        // Another payroll's first, as in the order of the months: "13/2019 07/2019 (00000005)".
        std::map<std::pair<QString, QString>, QStringList> porMes;
        // The map groups and sorts at once: months are kept as "AAAAMM", whose text order is the
        // order of time. Notes for 201907, 201906 and 201907 give two entries, 06/2019 first and
        // then 07/2019 with two employees. An empty `folha` sorts before any name, so unmarked
        // notes lead. Items are not written in this form.
        for (const Nota* n : notas) porMes[{n->folha, n->mes}] << n->servidor;
        for (const auto& [chave, ids] : porMes)
            r << (chave.first.isEmpty() ? QString() : chave.first + QLatin1Char(' ')) +
                     QStringLiteral("%1 (%2)").arg(doMes(chave.second), procedimentos::ListaCodigos(ids, 20));
        break;
    }
    case Forma::MesComEntradas:
        // The step is missing from the for on purpose: the inner loop moves `i` forward, by at
        // least one, because the note that supplied `mes` matches itself.
        for (size_t i = 0; i < notas.size();) {
            QStringList entradas;
            const QString& mes = notas[i]->mes;
            // Joins only neighbouring notes of one month. Notes for 201905, 201905 and 201906 give
            // two entries, while 201905, 201906 and 201905 give three, since the order in which
            // they came is kept.
            for (; i < notas.size() && notas[i]->mes == mes; ++i) entradas << entrada(*notas[i]);
            r << doMes(mes) + QLatin1Char(' ') + entradas.join(QStringLiteral(", "));
        }
        break;
    case Forma::MesEServidor:
        // One entry per note, so the month is repeated for each employee: a note for 201914 and
        // "00000005" with the item "300 500,00" becomes "14/2019 00000005 (300 500,00)".
        for (const Nota* n : notas) r << doMes(n->mes) + QLatin1Char(' ') + entrada(*n);
        break;
    case Forma::Folha:
        // Here the payroll is in `mes` and the items hold the remarks about it; neither `servidor`
        // nor `folha` is written, so a note that used those would lose its name.
        for (const Nota* n : notas)
            r << (n->itens.isEmpty() ? doMes(n->mes)
                                     : QStringLiteral("%1 (%2)").arg(doMes(n->mes), n->itens.join(QStringLiteral("; "))));
        break;
    }
    return r;
}

}  // namespace

// Undoes what `entrada` writes: the text before the first " (" becomes the employee and the inside
// is split into items. "00000005 (751 3/10 500,00; 300 200,00)" gives "00000005" and two items.
// Month and payroll stay empty: anything before the parenthesis, a period included, lands in
// `servidor`, and MensagemDecimosFechados counts on that.
Nota NotaDaEntrada(Lista lista, const QString& entrada) {
    Nota n;
    n.lista = lista;
    const qsizetype abre = entrada.indexOf(QStringLiteral(" ("));
    // Both signs are required. Text without " (" or without the closing parenthesis at its very
    // end is kept whole as the employee, with no items, so nothing of it is lost.
    if (abre < 0 || !entrada.endsWith(QLatin1Char(')'))) {
        n.servidor = entrada;
        return n;
    }
    n.servidor = entrada.left(abre);
    // Skips the two characters of " (", and drops the closing parenthesis before splitting. For
    // "00000005 (114; 281)" `abre` is 8, so the inside starts at 10 and yields "114" and "281".
    n.itens = entrada.mid(abre + 2).chopped(1).split(QStringLiteral("; "));
    return n;
}

// Adds the note without looking for an equal one, so noting the same thing twice writes it twice.
// The two empty braces are the payroll and the month, given by position in the struct: the order
// of its fields matters here.
void RelatorioFolha::anota(Lista lista, const QString& servidor, const QStringList& itens) {
    notas.push_back({lista, {}, {}, servidor, itens});
}

// Unlike `anota`, keeps a single copy of equal notes, so a month reached more than once in a
// calculation is still reported once. `mes` must be "AAAAMM", because doMes cuts it by position
// and the month lists sort by it.
void RelatorioFolha::anotaNoMes(Lista lista, const QString& mes, const QString& servidor, const QStringList& itens) {
    Nota n{lista, {}, mes, servidor, itens};
    if (std::find(notas.begin(), notas.end(), n) == notas.end()) notas.push_back(std::move(n));
}

// For entries already in written form. The month and payroll of the note stay empty, and an equal
// note is not looked for.
void RelatorioFolha::anotaEntrada(Lista lista, const QString& entrada) { notas.push_back(NotaDaEntrada(lista, entrada)); }

// Takes back what was noted about one employee in the given lists. Notes that carry another
// payroll's name stay, since they tell of that payroll's calculation. The text lists change only
// at the next redige.
void RelatorioFolha::esquece(const QString& servidor, std::initializer_list<Lista> listas) {
    std::erase_if(notas, [&](const Nota& n) {
        return n.servidor == servidor && n.folha.isEmpty() &&
               std::find(listas.begin(), listas.end(), n.lista) != listas.end();
    });
}

// The same removal for many employees and a single list, with the same exception for notes marked
// with another payroll. An empty set returns at once, as it could match nothing.
void RelatorioFolha::esquece(const QSet<QString>& servidores, Lista lista) {
    if (servidores.isEmpty()) return;
    std::erase_if(notas, [&](const Nota& n) {
        return n.lista == lista && n.folha.isEmpty() && servidores.contains(n.servidor);
    });
}

// Brings in the notes of another payroll's calculation; its counts, refusals, flags and text lists
// are not taken. `outra` must not be this same report, because adding to `notas` while going
// through it would invalidate the loop. `folha` is the name that the marked notes are written
// with.
void RelatorioFolha::junta(const RelatorioFolha& outra, const QString& folha) {
    for (Nota n : outra.notas) {
        const Forma forma = daLista(n.lista).forma;
        // Whom the other payroll holds until a month is run is its own hold, not this one's.
        if (forma == Forma::Servidor || n.lista == Lista::SustadosAteAnteriores) {
            // A note that already names a payroll keeps that name, so notes that passed through
            // two joins still point to the payroll they came from, not to the one that handed them
            // on.
            if (n.folha.isEmpty()) n.folha = folha;
            notas.push_back(std::move(n));
        } else if (std::find(notas.begin(), notas.end(), n) == notas.end()) {
            // Lists of months and of payrolls already say which period they mean, so these notes
            // go in unmarked, and one that this report already holds is not repeated.
            notas.push_back(std::move(n));
        }
    }
}

// Rewrites each text list from nothing, so it may run again after more notes, and a list with no
// notes left becomes empty. Anything put straight into one of those lists is lost here. Within a
// list the notes keep the order in which they were taken.
void RelatorioFolha::redige() {
    std::vector<std::vector<const Nota*>> porLista(size_t(Lista::Quantas));
    // Holds pointers into `notas`, so the vector must not grow or shrink until the lists are
    // written.
    for (const Nota& n : notas) porLista[size_t(n.lista)].push_back(&n);
    // The same index serves both tables: `porLista` is filled by the value of Lista and kListas is
    // kept in that order.
    for (size_t i = 0; i < porLista.size(); ++i)
        this->*kListas[i].membro = escreve(porLista[i], kListas[i].forma);
}

// Returns the report to an earlier mark, dropping the notes and refusals added since. The text
// lists are left as they were, so redige must run again before they are read, and fields not
// restored here keep their present values.
void RelatorioFolha::volta(const Marca& m) {
    // resize would also lengthen the vector. After esquece there may be fewer notes than the mark
    // counted, and without the min the report would gain blank ones.
    notas.resize(std::min(notas.size(), m.notas));
    recusados.resize(std::min(recusados.size(), m.recusados));
    calculados = m.calculados;
    semPeriodo = m.semPeriodo;
    // These two are plain values and not notes, so cutting the vector does not undo them; they
    // have to come back from the mark for the warnings to name the right payroll and state.
    mesLevados = m.mesLevados;
    seguinteFechado = m.seguinteFechado;
}

// Looks at the text lists, so it answers for the state at the last redige. The count of employees
// calculated is no warning and is left out, which means avisos can return text while this returns
// false. A list added to kListas is covered here with no further change.
bool RelatorioFolha::temAvisos() const {
    return semPeriodo > 0 || !recusados.empty() || lancamentosExistentes > 0 ||
           std::any_of(std::begin(kListas), std::end(kListas),
                       [this](const DaLista& l) { return !(this->*l.membro).isEmpty(); });
}

// The reason comes without a full stop, as the texts that use it put a list or a stop after it.
// `coluna` has two uses: the refused column for ValorRecusado, where it may be empty, and the
// payroll to calculate for MesNaoCalculado. The other kinds ignore it.
QString MotivoDaRecusa(TipoRecusa tipo, const QString& coluna) {
    switch (tipo) {
    case TipoRecusa::EmUso: return QStringLiteral("registro em uso em outra estação");
    case TipoRecusa::Alterado: return QStringLiteral("alterado em outra estação");
    case TipoRecusa::ValorRecusado:
        return coluna.isEmpty() ? QStringLiteral("valor recusado pelo banco de dados")
                                : QStringLiteral("valor recusado pela coluna %1").arg(coluna);
    case TipoRecusa::Calculo: return QStringLiteral("valor fora dos limites do cálculo");
    case TipoRecusa::MesNaoCalculado:
        return QStringLiteral("a folha %1 foi gerada e ainda não calculada; calcule-a, e esta folha será calculada"
                              " outra vez com ela").arg(coluna);
    // Leaves the switch for the general text below, which also serves a value outside the enum.
    // Without a default, the compiler can point out a kind that was added and not handled.
    case TipoRecusa::Banco: break;
    }
    return QStringLiteral("recusado pelo banco de dados");
}

// Turns a database error into a refusal. Both lock errors become EmUso, overflow and
// transliteration become ValorRecusado, and any other kind stays Banco. The remaining kinds of
// TipoRecusa do not come from here. The database's own message is kept as the detail, apart from
// the reason in Portuguese.
Recusa RecusaDoBanco(const QString& idservidor, const db::DbError& e) {
    TipoRecusa tipo = TipoRecusa::Banco;
    switch (e.kind()) {
    case db::ErrorKind::LockConflict:
    case db::ErrorKind::LockTimeout: tipo = TipoRecusa::EmUso; break;
    case db::ErrorKind::Overflow:
    case db::ErrorKind::Transliteration: tipo = TipoRecusa::ValorRecusado; break;
    default: break;
    }
    // The field is passed in all cases, but only ValorRecusado writes it among the kinds that can
    // reach this line.
    return {idservidor, tipo, MotivoDaRecusa(tipo, e.field()), e.message()};
}

// Builds one paragraph about the year's closed thirteenth payroll. The sentences added below begin
// with a space because they go on in the same paragraph, which avisos then counts as a single
// part. With no entry in `decimosFechados` nothing is written, even if the other lists hold
// something.
QString MensagemDecimosFechados(const RelatorioFolha& r) {
    if (r.decimosFechados.isEmpty()) return {};
    QString texto = QStringLiteral("Atenção, folha do décimo terceiro fechada, que fica como está: %1.")
                        .arg(r.decimosFechados.join(QStringLiteral(", ")));
    if (r.decimoFechadoNaRescisao)
        texto += QStringLiteral(" O décimo terceiro que ela pagou é descontado do da rescisão.");
    // Paid once in a complementary payroll, because the closed one can't be changed; each entry
    // brings the event and the amount to use.
    if (!r.decimosAPagar.isEmpty())
        texto += QStringLiteral(" O décimo terceiro que ela não pagou e agora pagaria, pague-o uma só vez numa folha"
                                " complementar, no evento e com o valor indicados: %1.")
                     .arg(r.decimosAPagar.join(QStringLiteral(", ")));
    // Differs from the next list in where the excess can be corrected: here another payroll of the
    // year still pays it and can be put right and calculated again.
    if (!r.decimosAcimaDoAno.isEmpty())
        texto += QStringLiteral(" O décimo terceiro que ela já pagou e que outra folha do ano paga outra vez, acima do"
                                " devido no ano: %1. Corrija-o nessa folha para o valor devido (exclua o lançamento ou"
                                " desmarque o décimo terceiro do aniversário e, se algo for devido, lance o evento 200"
                                " com esse valor) e calcule-a outra vez.")
                     .arg(r.decimosAcimaDoAno.join(QStringLiteral(", ")));
    // Here the payrolls that paid too much are closed, so the excess is recovered by a debit,
    // event 205, in a complementary payroll with enough net pay to bear it.
    if (!r.decimosADescontar.isEmpty())
        texto += QStringLiteral(" O décimo terceiro que o ano pagou acima do devido, em folhas já fechadas, é devido"
                                " pelo servidor: desconte-o uma só vez com o evento 205 (débito; cadastre-o, se não"
                                " existir), no valor indicado, numa folha complementar do ano cujo líquido o comporte:"
                                " %1.")
                     .arg(r.decimosADescontar.join(QStringLiteral(", ")));
    // The opposite direction from the list above: tax and contributions kept in excess belong to
    // the employee and go back as a credit. The event must be outside the bases of INSS, RPPS and
    // IRRF, or the refund would itself be charged.
    if (!r.retidosNoDecimoFechado.isEmpty())
        texto += QStringLiteral(" INSS, RPPS e IRRF do décimo terceiro retidos no ano acima do devido, em folhas já"
                                " fechadas: %1. São do servidor: devolva-os uma só vez, com um evento de crédito fora"
                                " das bases do INSS, do RPPS e do IRRF, numa folha complementar, e compense-os nas"
                                " guias.")
                     .arg(r.retidosNoDecimoFechado.join(QStringLiteral(", ")));
    if (r.decimoFechadoAguarda)
        texto += QStringLiteral(" O que ela não pagou a servidores desta folha que agora o receberiam é nomeado,"
                                " com o valor, quando calculadas as folhas do ano que os sustam.");
    // Not reckoned, it names no amount: the clerk runs this payroll again,
    // which reckons it once nothing stands in the way.
    for (const QString& x : r.decimosNaoConferidos) {
        // Reads back an entry in the form that redige wrote. "13/2019 (motivo)" gives "13/2019" in
        // `servidor`, which here holds the payroll and not an employee, and the cause in the
        // items. Splitting and joining by the same separator leaves a cause with semicolons
        // unchanged.
        const Nota n = NotaDaEntrada(Lista::DecimosNaoConferidos, x);
        texto += QLatin1Char(' ') +
                 MensagemDecimoNaoConferido(n.servidor, n.itens.join(QStringLiteral("; ")), r.folhaQueConfere);
    }
    return texto;
}

// An empty `decimo` is worded as the payroll of the year, for when its period is not known.
// `causa` goes inside parentheses and `folha` is the payroll to calculate again, not the closed
// one.
QString MensagemDecimoNaoConferido(const QString& decimo, const QString& causa, const QString& folha) {
    return QStringLiteral("Atenção, a folha do décimo terceiro fechada %1 não pôde ser conferida agora (%2): calcule a"
                          " folha %3 outra vez, que diz o que ela não pagou.")
        .arg(decimo.isEmpty() ? QStringLiteral("do ano") : decimo, causa, folha);
}

// Gives from none to three parts, one for each list with entries. They are separate because the
// first two describe closed payrolls that stay as they are, while the third tells of entries taken
// out of this payroll.
QStringList MensagensDasFechadas(const RelatorioFolha& r) {
    QStringList partes;
    if (!r.fechadas.isEmpty())
        partes << QStringLiteral("Folhas fechadas, que ficam como estão, sem o que a sua geração deixou para trás: %1.")
                      .arg(r.fechadas.join(QStringLiteral("; ")));
    if (!r.fechadasSemPagar.isEmpty())
        partes << QStringLiteral("Atenção, folhas fechadas que não pagaram servidores que agora pagariam, e que ficam"
                                 " como estão: %1.")
                      .arg(r.fechadasSemPagar.join(QStringLiteral("; ")));
    if (!r.retirados.isEmpty())
        partes << QStringLiteral("Lançamentos que uma folha seguinte, já fechada, pagou ou descontou no lugar desta,"
                                 " retirados desta folha para que não se paguem duas vezes: %1.")
                      .arg(r.retirados.join(QStringLiteral("; ")));
    return partes;
}

QString MensagemTrazidos(const QStringList& trazidos) {
    return QStringLiteral("Lançamentos que a geração desta folha deixou para trás, trazidos de volta: %1.")
        .arg(procedimentos::ListaCodigos(trazidos, 20));
}

// Entries are separated by semicolons because each may contain commas of its own, as in "06/2019
// (00000005, 00000006)".
QString MensagemRescisoesACalcular(const QStringList& folhas) {
    return QStringLiteral("Atenção, folhas da rescisão, abertas, cujo décimo terceiro desconta o que esta folha agora paga"
                          " dele de outro modo: %1. Calcule-as em seguida, uma a uma, na ordem dos meses.")
        .arg(folhas.join(QStringLiteral("; ")));
}

// The payrolls named are still open, so calculating them again is enough to correct the
// withholding; those already closed are the matter of `retidosNoDecimoFechado`.
QString MensagemRetidosNaFolhaSeguinte(const QStringList& folhas) {
    return QStringLiteral("Atenção, folhas seguintes do ano, abertas, que também pagam o décimo terceiro destes"
                          " servidores e o contam no ano depois desta: %1. Calcule-as outra vez, para que retenham o"
                          " INSS, o RPPS e o IRRF do décimo terceiro sobre o que o ano agora pagou dele e digam o que"
                          " foi retido acima do devido.")
        .arg(folhas.join(QStringLiteral("; ")));
}

// Opens to other files the section about the month not worked, which is otherwise local to this
// one, so that its wording exists once. The result is empty when none of its lists has entries.
QStringList MensagensDoMesNaoTrabalhado(const RelatorioFolha& r) {
    QStringList partes;
    avisosDoMesNaoTrabalhado(r, partes);
    return partes;
}

// The order of the calls is the order in which the clerk reads the parts. avisosDosServidores must
// stay first, as the count it writes is the part that avisosDaGravacao takes off.
QStringList RelatorioFolha::partesDosAvisos() const {
    QStringList partes;
    avisosDosServidores(*this, partes);
    avisosDaCopia(*this, partes);
    avisosDasComplementares(*this, partes);
    avisosDoCalculo(*this, partes);
    avisosDosDecimos(*this, partes);
    avisosDasReposicoes(*this, partes);
    return partes;
}

// Parts are separated by a carriage return alone, the same separator that MensagemFalha puts
// between its lines.
QString RelatorioFolha::avisos() const { return partesDosAvisos().join(QLatin1Char('\r')); }

QStringList RelatorioFolha::avisosDaGravacao() const {
    QStringList partes = partesDosAvisos();
    // Needs a list that is not empty, which holds because the count is always written. A part
    // placed before it would be removed in its stead.
    partes.removeFirst();   // the count: one employee's save calculates his person alone
    return partes;
}

// Writes each event with what remains of its amount after the one in `menos`. With 500,00 for
// event 300 and 200,00 to take off, the item is "300 300,00"; with 500,00 to take off it is left
// out, as are negative results. An event found only in `menos` gives no item. Items follow the
// text order of the event codes.
QStringList ItensPorEvento(const std::map<QString, Decimal>& valores, const std::map<QString, Decimal>& menos) {
    QStringList itens;
    for (const auto& [evento, bruto] : valores) {
        const auto m = menos.find(evento);
        const Decimal valor = m == menos.end() ? bruto : bruto - m->second;
        if (valor > Decimal::fromCents(0))
            itens << evento + QLatin1Char(' ') + numfmt::formatMask(valor, u"###,###,###,##0.00");
    }
    return itens;
}

// Uses the separator at which NotaDaEntrada splits, so the result can stand inside an entry's
// parentheses and be read back as the same items. It is empty when no amount remains.
QString ValoresPorEvento(const std::map<QString, Decimal>& valores, const std::map<QString, Decimal>& menos) {
    return ItensPorEvento(valores, menos).join(QStringLiteral("; "));
}

// Only the clerk knows whether the complementary payroll paid in place of this one, so the text
// makes the removal depend on it.
QString MensagemPagosEmComplementar(const QStringList& entradas) {
    return QStringLiteral("Atenção, lançamentos desta folha que uma folha complementar dela também paga: %1. Se ela os"
                          " pagou no lugar desta, enquanto esta não foi trabalhada, exclua-os desta folha e calcule-a"
                          " outra vez, para que não se paguem duas vezes.")
        .arg(entradas.join(QStringLiteral("; ")));
}

// The counterpart of the message above: here this payroll does not pay the entries, so there is
// nothing to delete, only a second payment to avoid.
QString MensagemNaoPagosNaComplementar(const QStringList& entradas) {
    return QStringLiteral("Lançamentos digitados de servidores sem dias trabalhados, não pagos nesta folha, que"
                          " uma folha complementar dela já paga: %1. Se ela os paga no lugar desta, não os pague"
                          " outra vez.")
        .arg(entradas.join(QStringLiteral("; ")));
}

// The entry stays in the payroll at 0,00 and is not removed. The text gives the two ways out: the
// payrolls of the dismissal month work out the amount, and any other thirteenth needs an amount
// typed in.
QString MensagemDecimoNaoCalculado(const QStringList& servidores) {
    return QStringLiteral("Atenção, evento 200 (décimo terceiro) lançado sem valor, que esta folha não calcula, mantido"
                          " em 0,00: %1. A folha do mês da demissão, ou uma complementar dele, calcula o décimo terceiro"
                          " da rescisão; para pagar outro, informe o valor no lançamento.")
        .arg(procedimentos::ListaCodigos(servidores, 20));
}

// About the thirteenth itself, paid in excess and owed by the employee. Once event 205 is charged
// in a complementary payroll of the month, calculating this one again takes it as settled.
QString MensagemDecimoAMaior(const QStringList& entradas) {
    return QStringLiteral("Atenção, décimo terceiro pago no ano acima do devido, que esta folha não desconta: %1. É"
                          " devido pelo servidor: desconte-o com o evento 205 (débito; cadastre-o, se não existir)"
                          " numa folha complementar do mês que o comporte; esta folha o considera descontado ao ser"
                          " calculada outra vez.")
        .arg(procedimentos::ListaCodigos(entradas, 20));
}

// Here the debt runs the other way, towards the employee. The warning returns at each calculation
// even after the refund, so the text says to refund only once.
QString MensagemRetidoAMaior(const QStringList& entradas) {
    return QStringLiteral("Atenção, INSS, RPPS e IRRF do décimo terceiro retidos no ano acima do devido: %1. São do"
                          " servidor: devolva-os uma só vez, com um evento de crédito fora das bases do INSS, do RPPS"
                          " e do IRRF, numa folha complementar do mês, e compense-os nas guias. Este aviso volta a"
                          " cada cálculo da folha.")
        .arg(procedimentos::ListaCodigos(entradas, 20));
}

// This and the next message are a pair for a closed payroll of the month that paid the
// termination's thirteenth wrongly. In both the clerk enters event 200 without an amount, and the
// new calculation finds the difference.
QString MensagemDecimoAMenor(const QStringList& entradas) {
    return QStringLiteral("Atenção, décimo terceiro da rescisão pago a menor por folha fechada do mês: %1. Para pagar a"
                          " diferença, lance nesta folha o evento 200 sem valor (Lançar Crédito) e calcule-a outra vez.")
        .arg(procedimentos::ListaCodigos(entradas, 20));
}

QString MensagemDecimoPagoAMaior(const QStringList& entradas) {
    return QStringLiteral("Atenção, décimo terceiro da rescisão pago a maior por folha fechada do mês: %1. Para descontar"
                          " a diferença, lance nesta folha o evento 200 sem valor (Lançar Crédito) e calcule-a outra vez.")
        .arg(procedimentos::ListaCodigos(entradas, 20));
}

// Takes the month of the dismissals first and the employees second, in the order of the places in
// the text.
QString MensagemDecimoNaoLancado(const QString& mes, const QStringList& servidores) {
    return QStringLiteral("Atenção, servidores demitidos em %1 sem o décimo terceiro da rescisão lançado em folha do"
                          " mês: %2. Para pagá-lo, lance o evento 200 sem valor (Lançar Crédito) nesta folha ou numa"
                          " complementar do mês e calcule-a outra vez.")
        .arg(mes, procedimentos::ListaCodigos(servidores, 20));
}

// The employees are held, with nothing paid, until event 205 is registered. The text lists the
// settings that the event needs, because the new calculation pays the whole thirteenth in event
// 200 and takes off in 205 what the year already paid.
QString MensagemDecimoSem205(const QStringList& entradas) {
    return QStringLiteral("Atenção, servidores sustados nesta folha, sem nada pago, a quem o ano já pagou parte do"
                          " décimo terceiro, que o evento 205 desconta, não cadastrado: %1. Cadastre-o em"
                          " \"Financeiro\" → \"Eventos\" (débito, \"Evento Automático\" S, o evento 200 na base de"
                          " cálculo, sem vinculação DIRF) e calcule esta folha outra vez: ela paga o décimo terceiro"
                          " inteiro no evento 200 e desconta no 205 o que o ano já pagou. Enquanto os sustar, ela não"
                          " pode ser fechada.")
        .arg(procedimentos::ListaCodigos(entradas, 20));
}

// A different cause for the same hold: the events that paid are outside the base of 205, or of one
// of 994, 995 and 996. The order in the text counts: first the bases, then the open payrolls that
// paid, and this one last.
QString MensagemDecimoForaDo205(const QStringList& entradas) {
    return QStringLiteral("Atenção, servidores sustados nesta folha, sem nada pago, a quem o ano já pagou parte do"
                          " décimo terceiro por eventos fora da base de cálculo do evento 205, que não os desconta,"
                          " ou da de um dos eventos 994, 995 e 996 que retêm sobre o seu décimo terceiro, que não os"
                          " retêm como décimo terceiro: %1. Inclua esses eventos na base de cálculo do 205 e na dos"
                          " eventos 994, 995 e 996 que os deixam de fora, em \"Financeiro\" → \"Eventos\", calcule"
                          " outra vez as folhas abertas do ano que os pagaram e, depois, esta folha: ela paga o décimo"
                          " terceiro inteiro no evento 200, desconta no 205 o que o ano já pagou e retém sobre o décimo"
                          " terceiro inteiro. Enquanto os sustar, ela não pode ser fechada.")
        .arg(procedimentos::ListaCodigos(entradas, 20));
}

// The entries stay at 0,00 until deleted. An amount typed on an automatic event is not the way to
// pay it, so the text points to an event that is not automatic.
QString MensagemAutomaticosNaoCalculados(const QStringList& entradas) {
    return QStringLiteral("Atenção, eventos automáticos lançados que o cálculo não calcula para o servidor, mantidos em"
                          " 0,00: %1. Exclua-os; para pagar ou descontar um valor, lance um evento que não seja"
                          " automático.")
        .arg(procedimentos::ListaCodigos(entradas, 20));
}

// The second place opens a sentence, hence the capital letter in both choices: "07/2019" gives "A
// folha 07/2019 as cobra", and an empty `mes` gives "A folha seguinte as cobra". Nothing is asked
// of the clerk, as that payroll charges the same instalment.
QString MensagemParcelasNaoCobradas(const QString& mes, const QStringList& entradas) {
    return QStringLiteral("Atenção, parcelas que o pagamento da folha não comporta, não cobradas nesta folha: %1. %2 as"
                          " cobra, na mesma parcela.")
        .arg(procedimentos::ListaCodigos(entradas, 20),
             mes.isEmpty() ? QStringLiteral("A folha seguinte") : QStringLiteral("A folha %1").arg(mes));
}

// Unlike the instalments above, no later payroll is said to charge these, so the clerk has to. As
// the warning comes back at each calculation, the text insists on charging them just once.
QString MensagemDescontosNaoCobrados(const QStringList& entradas) {
    return QStringLiteral("Atenção, descontos que o pagamento da folha não comporta, não cobrados nesta folha: %1. Se"
                          " devidos, desconte-os uma só vez numa folha seguinte que os comporte; este aviso volta a cada"
                          " cálculo desta folha.")
        .arg(procedimentos::ListaCodigos(entradas, 20));
}

// For discounts that an earlier calculation already told the clerk to charge elsewhere. Repeating
// the first message could lead to a second charge, so this one asks first whether it was done.
QString MensagemDescontosJaNomeados(const QStringList& entradas) {
    return QStringLiteral("Atenção, descontos que um cálculo anterior desta folha deixou de cobrar e mandou descontar"
                          " noutra folha, e que ela continua sem cobrar: %1. Se já os descontou noutra folha, como o"
                          " aviso de então pedia, não há nada a fazer; senão, desconte-os uma só vez numa folha"
                          " seguinte que os comporte.")
        .arg(procedimentos::ListaCodigos(entradas, 20));
}

// Apart from the other discounts because the money is owed to a third person, the beneficiary, who
// goes without it until a later payroll charges it.
QString MensagemPensoesNaoCobradas(const QStringList& entradas) {
    return QStringLiteral("Atenção, pensão alimentícia que o pagamento da folha não comporta, não descontada nesta"
                          " folha: %1. O servidor a deve ao beneficiário: desconte-a uma só vez numa folha seguinte que"
                          " a comporte, para que o beneficiário a receba; este aviso volta a cada cálculo desta folha.")
        .arg(procedimentos::ListaCodigos(entradas, 20));
}

// The reverse of MensagemDescontosNaoCobrados: the pay now bears the discount, so one charged
// elsewhere on the earlier advice would be taken twice unless one of the two is deleted.
QString MensagemDescontosAgoraCobrados(const QStringList& entradas) {
    return QStringLiteral("Atenção, descontos que um cálculo anterior desta folha deixou de cobrar, por não os"
                          " comportar, agora cobrados nesta folha: %1. Se já os descontou noutra folha, como o aviso"
                          " de então pedia, exclua-os daquela ou desta e calcule-a outra vez, para que não se cobrem"
                          " duas vezes.")
        .arg(procedimentos::ListaCodigos(entradas, 20));
}

// Like the message above, except that the later payroll named by `mes` does the charging. The
// place falls in mid-sentence, so the choices are in lower case, unlike those of
// MensagemParcelasNaoCobradas, and the month comes before the entries.
QString MensagemDescontosAgoraLevados(const QString& mes, const QStringList& entradas) {
    return QStringLiteral("Atenção, descontos que um cálculo anterior desta folha deixou de cobrar, por não os"
                          " comportar, e que agora %1 cobra, na mesma parcela: %2. Se já os descontou noutra folha,"
                          " como o aviso de então pedia, exclua-os daquela e calcule-a outra vez, para que não se"
                          " cobrem duas vezes.")
        .arg(mes.isEmpty() ? QStringLiteral("a folha seguinte") : QStringLiteral("a folha %1").arg(mes),
             procedimentos::ListaCodigos(entradas, 20));
}

// The promise that a complementary payroll will take these amounts is limited in the text to a
// month's payroll; for others it says only that the employee owes them.
QString MensagemNaoRetidos(const QStringList& servidores) {
    return QStringLiteral("Atenção, INSS, RPPS e IRRF que o pagamento da folha não comporta, não descontados: %1. São"
                          " devidos pelo servidor; na folha de um mês, uma folha complementar seguinte dele os desconta"
                          " do que pagar.")
        .arg(procedimentos::ListaCodigos(servidores, 20));
}

// Refuses a source later than the target and says what to do instead. With source 08/2019, target
// 06/2019, `anterior` 05/2019 and later payrolls 07/2019 and 08/2019, the clerk is told to delete
// those two and generate 06/2019 from 05/2019. With no later payrolls the deletion is left out.
QString MensagemOrigemPosterior(const QString& origem, const QString& destino, const QString& anterior,
                                const QStringList& posteriores) {
    QString m = QStringLiteral("Atenção, procedimento cancelado! A Folha Informação %1 é posterior à folha %2; ")
                    .arg(origem, destino);
    // A fragment in lower case with no final stop, because both endings below place it inside a
    // sentence. An empty `anterior` means there is no payroll to name, and the text asks for an
    // earlier one in general.
    const QString aPartir = anterior.isEmpty()
                                ? QStringLiteral("gere %1 a partir de uma folha anterior a ela").arg(destino)
                                : QStringLiteral("gere %1 a partir de %2").arg(destino, anterior);
    if (posteriores.isEmpty()) return m + aPartir + QStringLiteral(", para que as parcelas não sejam descontadas duas vezes.");
    return m + QStringLiteral("exclua antes %1 %2 e %3, cada mês a partir do anterior, para que as parcelas não sejam"
                              " descontadas duas vezes.")
                   .arg(posteriores.size() == 1 ? QStringLiteral("a folha") : QStringLiteral("as folhas"),
                        procedimentos::ListaDePeriodos(posteriores), aPartir);
}

// Words an error that stopped the whole operation, in three lines: what was saved, the reason and
// the detail. `calculados` counts only outside the generation stage, where any value above 0 means
// that employees already calculated remain saved.
QString MensagemFalha(const db::DbError& e, Etapa etapa, int calculados) {
    // The employee is left empty because only the reason and the detail of the refusal are used
    // here.
    const Recusa x = RecusaDoBanco(QString(), e);
    // The generation is tested first: its text says that nothing was saved, whatever the count. In
    // the other stages the count decides between the two texts.
    const QString inicio =
        etapa == Etapa::Geracao ? QStringLiteral("Atenção, procedimento cancelado! Nada foi gravado.")
        : calculados > 0 ? QStringLiteral("Atenção, procedimento interrompido! Os servidores já calculados ficam gravados.")
                         : QStringLiteral("Atenção, procedimento interrompido! Nenhum servidor foi calculado.");
    return inicio + QStringLiteral("\rMotivo: %1.\rDetalhe: %2").arg(x.motivo, x.detalhe);
}

QString MensagemFolhaFechada() { return QStringLiteral("Atenção, procedimento cancelado, Folha Fechada!"); }
QString MensagemOrigemInexistente() {
    return QStringLiteral("Atenção, procedimento cancelado! Folha Informação não existe!");
}
QString MensagemDestinoExistente() { return QStringLiteral("Atenção, procedimento cancelado! Folha Atual já existe!"); }

// Expects `posteriores` with at least one period and in ascending order, since the last of those
// before the target is taken as the nearest. With source 05/2019, target 07/2019 and later
// payrolls 06/2019 and 08/2019, it tells the clerk to delete 08/2019 and generate 07/2019 from
// 06/2019.
QString MensagemForaDeOrdem(const QString& origem, const QString& destino, const QStringList& posteriores,
                            bool daOrigem) {
    // "MM/AAAA" orders as the periods do once the year comes first.
    auto chave = [](const QString& p) { return p.mid(3) + p.left(2); };
    QStringList antes, depois;
    // Compares "201906" with "201907", not the text as shown, in which "12/2018" would come after
    // "01/2019". A period equal to the target goes to `depois`, with those to be deleted.
    for (const QString& p : posteriores) (chave(p) < chave(destino) ? antes : depois) << p;
    const auto lista = procedimentos::ListaDePeriodos;
    QString m = QStringLiteral("Atenção, procedimento cancelado! ");
    // `daOrigem` matters only for a single payroll, where the text can say that it was generated
    // from the source; with several, the text says just that they come after it.
    if (posteriores.size() == 1 && daOrigem)
        m += QStringLiteral("A folha %1 já foi gerada a partir de %2; ").arg(posteriores.front(), origem);
    else if (posteriores.size() == 1)
        m += QStringLiteral("A folha %1, posterior a %2, já foi gerada; ").arg(posteriores.front(), origem);
    else
        m += QStringLiteral("As folhas %1, posteriores a %2, já foram geradas; ").arg(lista(posteriores), origem);
    // The target follows the last payroll before it; the ones after it go first.
    const QString base = antes.isEmpty() ? origem : antes.back();
    // With nothing after the target, a change of source is enough. Otherwise the later payrolls
    // must go first and the months be generated again in order, each from the one before.
    if (depois.isEmpty())
        m += QStringLiteral("informe %1 como Mês/Ano Informação de %2 e gere a folha a partir dela")
                 .arg(base, destino);
    else
        m += QStringLiteral("exclua antes %1 %2 e gere os meses em ordem, cada um a partir do anterior (%3 a partir de %4)")
                 .arg(depois.size() == 1 ? QStringLiteral("a folha") : QStringLiteral("as folhas"), lista(depois),
                      destino, base);
    // Both endings above stop without punctuation so that this shared reason can close the
    // sentence.
    return m + QStringLiteral(", para que as parcelas não sejam descontadas duas vezes.");
}

}  // namespace folha
