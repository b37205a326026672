/*
 * Holds two fixed tables that tie menu items and dialogs to report forms, and fills in the values
 * a listing needs. ProcuraListagem finds a row by the item's component name; ParametrosListagem
 * and TextoExercicio then take the month, year and secretariat from the TGlobal they are given, so
 * the rows themselves hold no period and follow a change of working month. FormulariosRelatorio
 * stands apart: it maps a dialog and a report number to form names. Both tables stay unchanged
 * once built.
 */
#include "core/MenuListagens.h"

#include "core/uGlobal.h"

namespace menu {

namespace {
using V = VarianteExercicio;
// Month and year carry no text of their own: the Fonte tells ParametrosListagem which global field
// to read when the report is asked for.
Parametro mes() { return {QStringLiteral("MES"), Fonte::MesFolha, {}}; }
Parametro ano() { return {QStringLiteral("ANO"), Fonte::AnoFolha, {}}; }
// A fixed value is read as UTF-8 and may hold accents; the name is read as Latin-1 and has to stay
// plain ASCII.
Parametro texto(const char* nome, const char* valor) { return {QLatin1String(nome), Fonte::Texto, QString::fromUtf8(valor)}; }
}  // namespace

// cod and nome are used by the secretariat variant alone. With "05" and "2019", Periodo gives
// "Exercício : 05/2019" and Folha gives "Folha : 05/2019".
QString TextoExercicio(VarianteExercicio v, const QString& m, const QString& a, const QString& cod, const QString& nome) {
    const QString periodo = m + QLatin1Char('/') + a;
    switch (v) {
    case V::Ano: return QStringLiteral("Exercício : ") + a;
    case V::Periodo: return QStringLiteral("Exercício : ") + periodo;
    case V::Secretaria:
        return QStringLiteral("Exercício : ") + periodo + QStringLiteral("    Secretaria : ") + cod + QStringLiteral(" - ") + nome;
    case V::Folha: return QStringLiteral("Folha : ") + periodo;
    }
    // Reached only by a value outside the enumerators, since the switch covers all four.
    return {};
}

const QList<Listagem>& Listagens() {
    // ProcuraListagem hands out pointers into this list, so its rows must not be added to or moved
    // after it is built.
    static const QList<Listagem> l = [] {
        // The six bond listings share one form and differ only in the VINCULO code. The codes do
        // not follow the row order: Eletivos sends "6", the next row, Aposentados, sends "4".
        auto ativos = [](const char* vinculo) {
            return QList<Parametro>{mes(), ano(), texto("SITUACAO", "ATIVO"), texto("VINCULO", vinculo)};
        };
        // The item name is the key, not the form: TFrm_Relatorio35 stands on three rows that
        // differ in SITUACAO. The header variant is chosen apart from the parameters, so
        // RelatriodosServidoresOrdemPCCS1 sends month and year while its header shows the year
        // alone.
        return QList<Listagem>{
            {"RelatriodosServidoresOrdemAlfabtica1", "TFrm_Relatorio2", {}, V::Ano},
            {"RelatriodosServidoresAtivosFolhaAtual1", "TFrm_Relatorio35", {mes(), ano(), texto("SITUACAO", "ATIVO")}, V::Periodo},
            {"RelatriodosServidoresSustadosFolhaAtual1", "TFrm_Relatorio35", {mes(), ano(), texto("SITUACAO", "SUSTADO")}, V::Periodo},
            {"RelatriodosServidoresInativosFolhaAtual1", "TFrm_Relatorio35", {mes(), ano(), texto("SITUACAO", "DEMITIDO")}, V::Periodo},
            {"RelatriodosServidoresOrdemPCCS1", "TFrm_Relatorio36", {mes(), ano()}, V::Ano},
            {"ServidorescomDuploVnculo1", "TFrm_Relatorio55", {mes(), ano()}, V::Ano},
            {"ServidoresAtivosEfetivos1", "TFrm_Relatorio56", ativos("1"), V::Periodo},
            {"ServidoresAtivosComissionados1", "TFrm_Relatorio56", ativos("2"), V::Periodo},
            {"ServidoresAtivosContratados1", "TFrm_Relatorio56", ativos("3"), V::Periodo},
            {"ServidoresAtivosEletivos1", "TFrm_Relatorio56", ativos("6"), V::Periodo},
            {"ServidoresAtivosAposentados1", "TFrm_Relatorio56", ativos("4"), V::Periodo},
            {"ServidoresAtivosPensionistas1", "TFrm_Relatorio56", ativos("5"), V::Periodo},
            {"SalriodosServidores1", "TFrm_Relatorio61", {mes(), ano()}, V::Periodo},
            {"SalriodosServidoresporSecretaria1", "TFrm_Relatorio64",
             {mes(), ano(), {QStringLiteral("IDSECRETARIA"), Fonte::SecretariaCodigo, {}}}, V::Secretaria},
            {"RelatriodosParmetros1", "TFrm_Relatorio17", {}, V::Ano},
            {"RelatriodasTabelasdoINSS1", "TFrm_Relatorio14", {}, V::Ano},
            {"RelatriodasTabelasdoRPPS1", "TFrm_Relatorio15", {}, V::Ano},
            {"RelatriodasTabelasdoIRRF1", "TFrm_Relatorio16", {}, V::Ano},
            {"RelatrioSalrioFamliaINSS1", "TFrm_Relatorio13", {}, V::Ano},
            {"RelatrioSalrioFamliaRPPS1", "TFrm_Relatorio12", {}, V::Ano},
            {"RelatriodasBasesdeClculosFixas1", "TFrm_Relatorio11", {}, V::Ano},
            {"ResumoGeral7", "TFrm_Relatorio68", {mes(), ano()}, V::Folha},
            {"ResumoporVnculo1", "TFrm_Relatorio70", {ano()}, V::Ano},
            {"RelatriodasLocaes1", "TFrm_Relatorio10", {}, V::Ano},
            {"RelatriodasSecretarias1", "TFrm_Relatorio60", {}, V::Ano},
            {"RelatriodosVnculos1", "TFrm_Relatorio18", {}, V::Ano},
            {"RelatriodasEscolaridades1", "TFrm_Relatorio19", {}, V::Ano},
            {"RelatriodosCargosOrdemAlfabtica1", "TFrm_Relatorio4", {}, V::Ano},
            {"RelatriodosPCCSPlanodeCargosCarreiraseSalrios1", "TFrm_Relatorio5", {}, V::Ano},
            {"RelatriodasFunes1", "TFrm_Relatorio1", {}, V::Ano},
            {"RelatriodosBancos1", "TFrm_Relatorio7", {}, V::Ano},
            {"RelatriodosCentrosdeCustos1", "TFrm_Relatorio8", {}, V::Ano},
            {"RelatriodosEventos1", "TFrm_Relatorio9", {}, V::Ano},
            {"RelatriodosGruposdeCentrosdeCustos1", "TFrm_Relatorio58", {}, V::Ano},
            {"RelatriodosGruposdeServidores1", "TFrm_Relatorio69", {}, V::Ano},
            {"RelatriodosUsuriosOrdemAlfabtica1", "TFrm_Relatorio3", {}, V::Ano},
            {"Relatriodorgo1", "TFrm_Relatorio6", {}, V::Ano},
            {"RelatriodosConvnios1", "TFrm_Relatorio20", {}, V::Ano},
            {"RelatriodosTiposdeComprovantes1", "TFrm_Relatorio71", {}, V::Ano},
            {"RelatriodosLotesHolerites1", "TFrm_Relatorio72", {}, V::Ano},
            {"RelatrioLocalExercciodaFuno1", "TFrm_Relatorio73", {}, V::Ano},
            {"RelatriodosTiposdeCategorias1", "TFrm_Relatorio76", {}, V::Ano},
            {"RelatriodasCategorias1", "TFrm_Relatorio75", {}, V::Ano},
        };
    }();
    return l;
}

// The comparison is exact, case included. The pointer leads into the static list, stays valid
// while the program runs and is not the caller's to delete.
const Listagem* ProcuraListagem(const QString& item) {
    for (const Listagem& l : Listagens())
        if (l.item == item) return &l;
    // Callers have to test for null: ransparnciaFolhaOrvela1, for one, is a Listagem in the menu
    // table and has no row here.
    return nullptr;
}

// Parameters are set by name, so their order in the row does not matter; a name repeated in one
// row would keep its last value.
QHash<QString, QString> ParametrosListagem(const Listagem& l, const TGlobal& g) {
    QHash<QString, QString> p;
    for (const Parametro& x : l.parametros) {
        switch (x.fonte) {
        case Fonte::Texto: p.insert(x.nome, x.texto); break;
        case Fonte::MesFolha: p.insert(x.nome, g.MesFolha); break;
        case Fonte::AnoFolha: p.insert(x.nome, g.AnoFolha); break;
        case Fonte::SecretariaCodigo: p.insert(x.nome, g.SecretariaCodigo); break;
        }
    }
    return p;
}

QString TextoExercicio(const Listagem& l, const TGlobal& g) {
    return TextoExercicio(l.exercicio, g.MesFolha, g.AnoFolha, g.SecretariaCodigo, g.SecretariaNome);
}

// The dialog is part of the key because numbers are reused: 1 is form 100 under TFrm_Selecionar
// and form 26 under TFrm_MesAno.
QStringList FormulariosRelatorio(const QString& dialogo, int tipo) {
    struct Tipo {
        const char* dialogo;
        int tipo;
        // An initializer_list does not own its numbers. They last here because the table it is
        // initialized in is static; a Tipo built in a local variable and kept for later would
        // point at dead storage.
        std::initializer_list<int> formularios;
    };
    // The forms come out in the order written: TFrm_Selecionar with 13 gives TFrm_Relatorio106,
    // TFrm_Relatorio38 and TFrm_Relatorio21. Rows are not in number order and some numbers are
    // absent, such as 5 under TFrm_MesAno, which gives an empty list.
    static const Tipo tabela[] = {
        {"TFrm_Selecionar", 1, {100}},  {"TFrm_Selecionar", 2, {38}},   {"TFrm_Selecionar", 3, {26}},
        {"TFrm_Selecionar", 4, {21}},   {"TFrm_Selecionar", 5, {23}},   {"TFrm_Selecionar", 6, {52}},
        {"TFrm_Selecionar", 7, {101}},  {"TFrm_Selecionar", 8, {102}},  {"TFrm_Selecionar", 9, {103}},
        {"TFrm_Selecionar", 10, {104}}, {"TFrm_Selecionar", 11, {105}}, {"TFrm_Selecionar", 12, {106}},
        {"TFrm_Selecionar", 13, {106, 38, 21}}, {"TFrm_Selecionar", 14, {107}}, {"TFrm_Selecionar", 15, {108}},
        {"TFrm_Selecionar", 16, {109}}, {"TFrm_Selecionar", 17, {77}},  {"TFrm_Selecionar", 18, {79}},
        {"TFrm_Selecionar", 19, {41}},  {"TFrm_Selecionar", 20, {81}},
        {"TFrm_MesAno", 1, {26}},  {"TFrm_MesAno", 2, {38}},  {"TFrm_MesAno", 12, {21, 38}}, {"TFrm_MesAno", 3, {49}},
        {"TFrm_MesAno", 4, {52}},  {"TFrm_MesAno", 6, {21}},  {"TFrm_MesAno", 7, {22}},      {"TFrm_MesAno", 10, {37}},
        {"TFrm_MesAno", 11, {44}}, {"TFrm_MesAno", 8, {23}},  {"TFrm_MesAno", 9, {23}},      {"TFrm_MesAno", 13, {74}},
        {"TFrm_MesAno", 15, {78}}, {"TFrm_MesAno", 17, {80}},
        {"TFrm_MesAnoCentro", 1, {27}},  {"TFrm_MesAnoCentro", 2, {39}}, {"TFrm_MesAnoCentro", 12, {24, 39}},
        {"TFrm_MesAnoCentro", 3, {50}},  {"TFrm_MesAnoCentro", 4, {53}}, {"TFrm_MesAnoCentro", 5, {42}},
        {"TFrm_MesAnoCentro", 6, {24}},  {"TFrm_MesAnoCentro", 7, {30}}, {"TFrm_MesAnoCentro", 10, {45}},
        {"TFrm_MesAnoCentro", 11, {46}}, {"TFrm_MesAnoCentro", 8, {32}}, {"TFrm_MesAnoCentro", 9, {32}},
        {"TFrm_MesAnoLocacao", 1, {28}},  {"TFrm_MesAnoLocacao", 2, {40}}, {"TFrm_MesAnoLocacao", 12, {29, 40}},
        {"TFrm_MesAnoLocacao", 3, {51}},  {"TFrm_MesAnoLocacao", 4, {54}}, {"TFrm_MesAnoLocacao", 5, {43}},
        {"TFrm_MesAnoLocacao", 6, {29}},  {"TFrm_MesAnoLocacao", 7, {31}}, {"TFrm_MesAnoLocacao", 10, {47}},
        {"TFrm_MesAnoLocacao", 11, {48}}, {"TFrm_MesAnoLocacao", 8, {33}}, {"TFrm_MesAnoLocacao", 9, {33}},
        {"TFrm_MesAnoVinculo", 5, {59}},  {"TFrm_MesAnoSecretaria", 1, {67}}, {"TFrm_Ano", 2, {66}},
    };
    // The scan goes on after a match, so a second row with the same dialog and number would add
    // its forms to the first one's.
    QStringList out;
    for (const Tipo& t : tabela)
        if (dialogo == QLatin1String(t.dialogo) && tipo == t.tipo)
            for (int f : t.formularios) out << QStringLiteral("TFrm_Relatorio%1").arg(f);
    return out;
}

}  // namespace menu
