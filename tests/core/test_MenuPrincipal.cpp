/*
 * Checks the item table behind a payroll program's main menu and the functions that work on it.
 * The table is a flat list in menu order; each item carries its own index and its parent's, and
 * the tests walk it to pin counts, captions, forms and per-item settings. From there control goes
 * two ways: a list of granted captions becomes an enabled and visible state per item, which in
 * turn gives the toolbar's state, and a chosen item is asked whether it must refuse with a
 * message. State lists run parallel to the table, so an item's index finds its state. The tests
 * only read the table and need no order among themselves.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <ostream>

#include "core/MenuPrincipal.h"

// Readable failures for texts with accents and blanks.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using menu::Acao;
using menu::Item;
using menu::Itens;
using menu::Recusa;

// Throws on an unknown name, so a misspelt or renamed item fails the test with that name in the
// message instead of dereferencing null.
const Item& item(const char* nome) {
    const Item* it = menu::Procura(QString::fromLatin1(nome));
    if (!it) throw std::runtime_error(std::string("no menu item ") + nome);
    return *it;
}

// Counts over the whole table, hidden items and separators included, so a predicate has to exclude
// them itself where they matter.
int conta(const std::function<bool(const Item&)>& p) {
    int n = 0;
    for (const Item& it : Itens()) n += p(it) ? 1 : 0;
    return n;
}

// What a user can actually choose: the item and every menu above it enabled and shown.
bool alcancavel(const QList<menu::Estado>& e, const Item& it) {
    // Climbs by parent index until -1, the parent of a bar menu. A level-3 item is thus checked
    // together with its submenu and its bar menu, because the state of an item says nothing about
    // the menus that contain it.
    for (int i = it.indice; i >= 0; i = Itens()[i].pai)
        if (!e[i].habilitado || !e[i].visivel) return false;
    return true;
}

}  // namespace

TEST(MenuPrincipal, TreeHasTheDesignedCounts) {
    // The levels and the classes each split the same table, so both have to add up to it: 25 + 185
    // + 103 = 313, and 84 + 27 + 107 + 58 + 37 = 313. Adding an item means raising the total, one
    // level and one class together.
    EXPECT_EQ(Itens().size(), 313);
    EXPECT_EQ(conta([](const Item& i) { return i.nivel == 1; }), 25);
    EXPECT_EQ(conta([](const Item& i) { return i.nivel == 2; }), 185);
    EXPECT_EQ(conta([](const Item& i) { return i.nivel == 3; }), 103);
    const std::map<int, int> porClasse = {{0, 84}, {1, 27}, {2, 107}, {3, 58}, {4, 37}};
    // The lambda copies the class through an init-capture because C++17 does not let a lambda
    // capture a structured binding by name.
    for (auto [classe, n] : porClasse)
        EXPECT_EQ(conta([c = classe](const Item& i) { return i.classe == c; }), n) << "class " << classe;
    // Counting separators by the method and by the caption "-" has to give the same number, which
    // ties the two ways of recognising one.
    EXPECT_EQ(conta([](const Item& i) { return i.separador(); }), 55);
    EXPECT_EQ(conta([](const Item& i) { return i.titulo == QStringLiteral("-"); }), 55);
    EXPECT_EQ(conta([](const Item& i) { return !i.visivel; }), 13);

    // Class 0 is the menu bar, the separators and four items of hidden menus.
    QStringList outrosClasse0;
    // The 84 rows of class 0 are the 25 bar menus, the 55 separators and these four; a new item
    // left without a class by mistake would turn up in this list.
    for (const Item& i : Itens())
        if (i.classe == 0 && i.nivel > 1 && !i.separador()) outrosClasse0 << i.nome;
    EXPECT_EQ(outrosClasse0, (QStringList{"CentrodeCusto2", "ResumoGeral5", "Locao2", "ResumoGeral6"}));
    // The other direction: no bar menu or separator may carry another class, or it would enter a
    // rights list and be granted like an item.
    for (const Item& i : Itens()) {
        if (i.nivel == 1 || i.separador()) {
            EXPECT_EQ(i.classe, 0) << i.nome.toStdString();
        }
    }
}

// Items are looked up by name, so a repeated name would leave one of the two out of reach.
TEST(MenuPrincipal, NamesAreUniqueAndTheTreeIsWellFormed) {
    QSet<QString> nomes;
    for (const Item& i : Itens()) {
        EXPECT_FALSE(nomes.contains(i.nome)) << i.nome.toStdString();
        nomes.insert(i.nome);
        EXPECT_EQ(menu::Indice(i.nome), i.indice);
        if (i.nivel == 1) {
            EXPECT_EQ(i.pai, -1);
        } else {
            // Stops the test here because the next line uses the parent as a list index, where -1
            // would be out of range.
            ASSERT_GE(i.pai, 0) << i.nome.toStdString();
            const Item& pai = Itens()[i.pai];
            EXPECT_EQ(pai.nivel, i.nivel - 1) << i.nome.toStdString();
            EXPECT_EQ(pai.acao, Acao::Submenu) << i.nome.toStdString();
        }
        if (i.acao == Acao::Submenu) {
            // Looking at the next row is enough: the table lists a menu's first child directly
            // after the menu itself. The size check covers a submenu standing in the last row,
            // which would have no child at all.
            const bool temFilho = i.indice + 1 < Itens().size() && Itens()[i.indice + 1].pai == i.indice;
            EXPECT_TRUE(temFilho) << i.nome.toStdString();
        }
    }
    // A miss has two forms, -1 from the index lookup and null from the item lookup, and callers
    // have to test for them before using the result.
    EXPECT_EQ(menu::Indice(QStringLiteral("NaoExiste")), -1);
    EXPECT_EQ(menu::Procura(QStringLiteral("NaoExiste")), nullptr);
}

TEST(MenuPrincipal, MenuBarInOrderWithThreeHiddenMenus) {
    // Captions are compared in order and include the hidden menus, so "Relatórios Eventuais"
    // stands here twice. The hidden ones are therefore collected by name below, which tells the
    // two apart.
    const QStringList esperado = {
        "Servidores", "Transparência -  Lei Complementar 131/2009", "Parâmetros",
        "Gerar/Atualizar Folha de Pagamento", "Relatório Mensais", "Relatórios Eventuais", "Relatórios Mensais",
        "Relatórios Eventuais", "Relatórios Anuais", "&Relacionais", "PCCS - Plano de Cargos, Carreiras e Salários",
        "Comissionados", "Financeiro", "Usuários", "Órgão", "TCE/AL", "Remessas Bancos - 2019", "Remessas Bancos",
        "Holerite ON-LINE - Bradesco", "Transmissões", "Procedimentos", "SIOPE", "Apoio", "Apoio M.", "&Sair"};
    QStringList barra;
    QStringList ocultos;
    for (const Item& i : Itens()) {
        if (i.nivel != 1) continue;
        barra << i.titulo;
        if (!i.visivel) ocultos << i.nome;
    }
    EXPECT_EQ(barra, esperado);
    EXPECT_EQ(ocultos, (QStringList{"RelatriosMensais1", "RelatriosEventuais1", "RelatriosAnuais1"}));
    // The last row is a bar menu without children: it acts directly and opens no submenu.
    EXPECT_EQ(Itens().back().nome, QStringLiteral("Sair1"));
    EXPECT_EQ(Itens().back().acao, Acao::Sair);

    // With the three bar menus above, these ten make up the 13 hidden rows counted earlier. Items
    // inside a hidden menu, such as ResumoGeral5, are not in the list: their own flag stays
    // visible and only the menu above hides them.
    QStringList outrosOcultos;
    for (const Item& i : Itens())
        if (!i.visivel && i.nivel > 1) outrosOcultos << i.nome;
    EXPECT_EQ(outrosOcultos,
              (QStringList{"Servidor1", "AjustaPrioridade1", "N12", "SICAPCentrodeCusto1", "N52",
                           "HoleritesOnLineOrvela1", "MigrandodeOutroSistema1", "N54", "ImportarExcel1", "Importa1"}));
}

TEST(MenuPrincipal, OnlyServidoresHasAShortcut) {
    for (const Item& i : Itens()) {
        if (i.nome == QStringLiteral("Servidores2"))
            EXPECT_EQ(i.atalho, QStringLiteral("F2"));
        else
            EXPECT_TRUE(i.atalho.isEmpty()) << i.nome.toStdString();
    }
}

// Captions are also the keys by which rights are granted, so their spelling is data. Tidying the
// double blank in "Exporta dados(CSV)  SIOPE" would cut the item off from rights already stored
// under the old text.
TEST(MenuPrincipal, CaptionsKeepTheirBlanks) {
    struct Caso { const char* nome; QString titulo; };
    const Caso casos[] = {
        {"LanarEventoComplementar2", QStringLiteral("Lançar Evento Complementar ")},
        {"ExportadadosCSVSIOPE1", QStringLiteral("Exporta dados(CSV)  SIOPE")},
        {"ransparncia1", QStringLiteral("Transparência -  Lei Complementar 131/2009")},
        {"GERAL1", QStringLiteral("G E R A L")},
        {"Relatorios1", QStringLiteral("Relatorios")},  // no accent in this one
        {"Relacionais1", QStringLiteral("&Relacionais")},
        {"ContraChequesOnLine1", QStringLiteral("Contracheque ON LINE - Mensal, Geral por Unidade Autônoma.")},
        {"ImportarInicialServidores1", QStringLiteral("Importar Servidores - Vandelar / 22/08/2019")},
    };
    for (const Caso& c : casos) EXPECT_EQ(item(c.nome).titulo, c.titulo) << c.nome;
    EXPECT_TRUE(item("LanarEventoComplementar2").titulo.endsWith(u' '));
    // Below the menu bar no caption carries an accelerator marker.
    for (const Item& i : Itens()) {
        // Only the menu bar is exempt, where "&Relacionais" and "&Sair" carry a marker.
        if (i.nivel > 1) {
            EXPECT_FALSE(i.titulo.contains(u'&')) << i.nome.toStdString();
        }
    }
}

TEST(MenuPrincipal, DuplicatedCaptions) {
    // The first number counts table rows with the caption, whatever their class; the other two
    // count its entries in the rights lists of reports and of other items. The numbers need not
    // add up: "S I C A P - 2018" has two rows and one entry, so its second row belongs to neither
    // class.
    struct Caso { QString titulo; int linhas; int relatorios; int outros; };
    const Caso casos[] = {
        // Seven report items; two more rows of class 0 in the hidden "Relatórios Anuais".
        {QStringLiteral("Resumo Geral"), 9, 7, 0},
        {QStringLiteral("Guia de Recolhimento - INSS"), 5, 5, 0},
        {QStringLiteral("Banco do Brasil - CNAB 240"), 2, 0, 2},
        {QStringLiteral("Holerites"), 4, 4, 0},
        {QStringLiteral("Relatório dos Servidores utilizando determinado Evento"), 4, 4, 0},
        {QStringLiteral("S I C A P - 2018"), 2, 0, 1},
    };
    // The lists keep one entry per item and do not merge equal captions, which is what the counts
    // below rely on.
    const QStringList rel = menu::ListaDireitos(menu::ClasseRelatorio);
    const QStringList out = menu::ListaDireitos(menu::ClasseOutros);
    for (const Caso& c : casos) {
        EXPECT_EQ(conta([&](const Item& i) { return i.titulo == c.titulo; }), c.linhas) << c.titulo.toStdString();
        EXPECT_EQ(rel.count(c.titulo), c.relatorios) << c.titulo.toStdString();
        EXPECT_EQ(out.count(c.titulo), c.outros) << c.titulo.toStdString();
    }
}

// The class of an item limits what it may do when chosen. Each branch names its exceptions one by
// one, so a new item that breaks the pattern fails here until it is added on purpose.
TEST(MenuPrincipal, WhatEachClassOpens) {
    for (const Item& i : Itens()) {
        const std::string n = i.nome.toStdString();
        switch (i.classe) {
            case 1:  // registries open browsing
                EXPECT_TRUE(i.acao == Acao::Formulario || i.acao == Acao::Usuarios) << n;
                EXPECT_TRUE(i.modoNavegacao) << n;
                EXPECT_TRUE(i.formulario.startsWith(QStringLiteral("TFrm_"))) << n;
                break;
            case 2:
                if (i.nome == QStringLiteral("GuiadeRecolhimentoINSS4"))
                    EXPECT_EQ(i.acao, Acao::Nenhuma);
                else
                    EXPECT_TRUE(i.acao == Acao::Relatorio || i.acao == Acao::Listagem) << n;
                break;
            case 3:
                // This submenu sits in class 3 and not in class 4, so it needs a right of its own;
                // a later test shows what that does to its children.
                if (i.nome == QStringLiteral("GrupoZavizir1"))
                    EXPECT_EQ(i.acao, Acao::Submenu);
                else if (i.nome == QStringLiteral("Pendncias1"))
                    EXPECT_EQ(i.acao, Acao::Mensagem);
                else
                    EXPECT_EQ(i.acao, Acao::Formulario) << n;
                EXPECT_FALSE(i.modoNavegacao) << n;
                break;
            case 4:
                EXPECT_EQ(i.acao, Acao::Submenu) << n;
                break;
            default:
                EXPECT_TRUE(i.acao == Acao::Submenu || i.acao == Acao::Separador || i.acao == Acao::Nenhuma ||
                            i.acao == Acao::Sair)
                    << n;
        }
        // Holds in both directions: an item opens a form exactly when it names one. An item that
        // opens nothing must therefore leave the form name empty.
        EXPECT_EQ(menu::AbreFormulario(i), !i.formulario.isEmpty()) << n;
    }
    // Together with the one report item that does nothing, 62 + 44 + 1 gives the 107 items of
    // class 2.
    EXPECT_EQ(conta([](const Item& i) { return i.acao == Acao::Relatorio; }), 62);
    EXPECT_EQ(conta([](const Item& i) { return i.acao == Acao::Listagem; }), 44);
    // One of the three is GuiadeRecolhimentoINSS4; the branches above leave only class 0 for the
    // other two.
    EXPECT_EQ(conta([](const Item& i) { return i.acao == Acao::Nenhuma; }), 3);
    EXPECT_EQ(item("Usurios2").acao, Acao::Usuarios);
    EXPECT_EQ(item("Usurios2").formulario, QStringLiteral("TFrm_Usuarios"));
    EXPECT_EQ(item("CadastrodosBancos1").formulario, QStringLiteral("TFrm_Bancos"));
    EXPECT_EQ(item("RelatriodosServidoresOrdemAlfabtica1").formulario, QStringLiteral("TFrm_Relatorio2"));
    EXPECT_EQ(item("ResumoGeral7").formulario, QStringLiteral("TFrm_Relatorio68"));
}

TEST(MenuPrincipal, ReportItemsCarryTheirDialogAndNumber) {
    const QSet<QString> dialogos = {"TFrm_MesAno", "TFrm_MesAnoCentro", "TFrm_MesAnoLocacao", "TFrm_MesAnoVinculo",
                                    "TFrm_MesAnoSecretaria", "TFrm_Ano", "TFrm_Selecionar"};
    QStringList agrupados;
    QSet<int> numerosSelecionar;
    for (const Item& i : Itens()) {
        if (i.acao != Acao::Relatorio) {
            // Zero marks an item without a report number, which works because real numbers start
            // at 1.
            EXPECT_EQ(i.tipoRelatorio, 0) << i.nome.toStdString();
            continue;
        }
        EXPECT_TRUE(dialogos.contains(i.formulario)) << i.nome.toStdString();
        EXPECT_GE(i.tipoRelatorio, 1);
        EXPECT_LE(i.tipoRelatorio, 20);
        // Grouping by centre is only allowed with the TFrm_Selecionar dialog; the names are
        // gathered here to compare the full list after the loop.
        if (i.agrupaCentro) {
            agrupados << i.nome;
            EXPECT_EQ(i.formulario, QStringLiteral("TFrm_Selecionar"));
        }
        // Looks at the item and the menu directly above it. Since the numbers are already limited
        // to 1 to 20 and the set drops repeats, twenty entries mean that no number in the range is
        // missing.
        if (i.formulario == QStringLiteral("TFrm_Selecionar") && i.visivel && Itens()[i.pai].visivel)
            numerosSelecionar.insert(i.tipoRelatorio);
    }
    EXPECT_EQ(agrupados, (QStringList{"ResumoGeral9", "FolhadePagamento4", "DetalhamentodeEvento1",
                                      "RPPSDetalhamentodeEvento1", "RelatriodosServidores2", "RelatrioTransparncia1",
                                      "RelatriodosServidoresutilizandodeterminadoEvento1"}));
    EXPECT_EQ(numerosSelecionar.size(), 20);  // 1 to 20 each reached by a visible item

    // A report number means something only together with its dialog: number 1 appears below once
    // with TFrm_MesAnoSecretaria and once with TFrm_Selecionar. Changing one of the two in an item
    // therefore selects another report.
    struct Caso { const char* nome; int tipo; const char* dialogo; };
    const Caso casos[] = {
        {"DetalhamentodeEvento1", 17, "TFrm_Selecionar"},
        {"INSSDetalhamentodeEventoporServidor1", 15, "TFrm_MesAno"},
        {"GuiadeRecolhimentoRPPS4", 20, "TFrm_Selecionar"},
        {"ResumoGeralCompleto2", 12, "TFrm_MesAnoCentro"},
        {"FolhadePagamentosemContaCorrenteLocao1", 11, "TFrm_MesAnoLocacao"},
        {"RelatriodosServidoresutilizandodeterminadoEvento4", 5, "TFrm_MesAnoVinculo"},
        {"RelatriodosServidores1", 1, "TFrm_MesAnoSecretaria"},
        {"ResumoGeral8", 1, "TFrm_Selecionar"},
        {"ResumoGeral4", 2, "TFrm_Ano"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(item(c.nome).tipoRelatorio, c.tipo) << c.nome;
        EXPECT_EQ(item(c.nome).formulario, QString::fromLatin1(c.dialogo)) << c.nome;
    }
    // The hidden "Relatórios Mensais" repeats each report in three submenus under one number.
    for (const char* sub : {"CentrodeCusto1", "Locao1"}) {
        const int base = menu::Indice(QStringLiteral("GERAL1"));
        const int outro = menu::Indice(QString::fromLatin1(sub));
        for (const Item& i : Itens()) {
            // Takes the reports directly below the submenu and pairs them by caption with those of
            // GERAL1. A report whose caption has no partner there is passed over.
            if (i.pai != outro || i.acao != Acao::Relatorio) continue;
            for (const Item& j : Itens()) {
                if (j.pai == base && j.titulo == i.titulo) {
                    EXPECT_EQ(j.tipoRelatorio, i.tipoRelatorio) << i.nome.toStdString();
                }
            }
        }
    }
}

TEST(MenuPrincipal, PreparationOfTheItems) {
    const Item& bradesco = item("Bradesco1");
    EXPECT_EQ(bradesco.formulario, QStringLiteral("TFrm_GerarCNAB240"));
    // The bank code is optional, and comparing it with a number also fails when it holds nothing,
    // so this line checks both presence and value.
    EXPECT_EQ(bradesco.codigoBancoRemessa, 237);
    EXPECT_EQ(bradesco.tituloFormulario, QStringLiteral("Bradesco - CNAB-240"));
    EXPECT_EQ(bradesco.tituloBotaoGerar, QStringLiteral("Gerar Arquivo Bradesco"));
    EXPECT_TRUE(bradesco.controlesOcultos.isEmpty());  // the NSA edit stays

    // Same form: each item sets the bank itself, so the previous opening does not leak.
    const Item& bb = item("BancodoBrasilCNAB2401");
    EXPECT_EQ(bb.formulario, bradesco.formulario);
    // Zero is a code that has been set, unlike the empty optional of the 2019 item further down.
    // The difference counts because both Bradesco1 and this item open the same form.
    EXPECT_EQ(bb.codigoBancoRemessa, 0);
    EXPECT_EQ(bb.controlesOcultos, (QStringList{"Label23", "ED_NSA"}));
    EXPECT_TRUE(bb.tituloFormulario.isEmpty());

    const Item& bb2019 = item("BancodoBrasilCNAB2402");
    EXPECT_EQ(bb2019.formulario, QStringLiteral("TFrm_BancoDoBrasil"));
    EXPECT_FALSE(bb2019.codigoBancoRemessa.has_value());
    EXPECT_EQ(bb2019.controlesOcultos, (QStringList{"Label23", "ED_NSA"}));
    EXPECT_EQ(item("HoleriteONLINEBradesco1").codigoBancoRemessa, 237);
    // The three are Bradesco1, BancodoBrasilCNAB2401 and HoleriteONLINEBradesco1, so no other item
    // may set a bank.
    EXPECT_EQ(conta([](const Item& i) { return i.codigoBancoRemessa.has_value(); }), 3);

    using P = folha::Processamento;
    // Four items share one form and differ only in what they set before it opens. A wrong
    // processing type would thus open a form that looks right and runs another payroll.
    struct Folha { const char* nome; P tipo; bool desliga; };
    const Folha folhas[] = {
        {"GerarFolhadePagamento1", P::Mensal, false},
        {"GerarFolhadePagamentoDcimo1", P::Decimo, false},
        {"GerarFolhadePagamentoComplementar1", P::Complementar, false},
        {"AtualizarFolhadePagamento1", P::Atualizar, true},
    };
    for (const Folha& f : folhas) {
        EXPECT_EQ(item(f.nome).formulario, QStringLiteral("TFrm_AtualizarFolha")) << f.nome;
        EXPECT_EQ(item(f.nome).tipoProcessamento, f.tipo) << f.nome;
        EXPECT_EQ(item(f.nome).desligaAtualizacaoAutomatica, f.desliga) << f.nome;
    }
    // Equal to the number of rows above, so no item outside that table carries a processing type.
    EXPECT_EQ(conta([](const Item& i) { return i.tipoProcessamento.has_value(); }), 4);

    // Collects form names in menu order, not item names, so reordering the menu changes this list
    // too.
    QStringList liberam;
    for (const Item& i : Itens())
        if (i.liberaSozinho) liberam << i.formulario;
    EXPECT_EQ(liberam, (QStringList{"TFrm_GerarSEFIP", "TFrm_GerarSEFIP_Novo", "TFrm_GerarRais_2014",
                                    "TFrm_Gerar_DIRF2014"}));

    EXPECT_TRUE(item("Convnios1").reabreDados);
    EXPECT_TRUE(item("Convnios1").clicaAtivaDesativaBotoes);
    EXPECT_FALSE(item("Convnios1").modoNavegacao);
    // "Importa - Vandelar" only answers that the import is off: nothing to read before.
    EXPECT_FALSE(item("Importa1").reabreDados);
    // Only Convnios1 may have this flag, which also covers the items not named here.
    EXPECT_EQ(conta([](const Item& i) { return i.reabreDados; }), 1);
    EXPECT_EQ(item("Importao1").periodoConsignados, menu::PeriodoConsignados::Inteiros);
    EXPECT_EQ(item("ImportaoSIMPLES1").periodoConsignados, menu::PeriodoConsignados::DadosEmTexto);
    EXPECT_EQ(item("ImportaoSIMPLES1").pasta, QStringLiteral("GrupoZavizir_Importar"));
    EXPECT_EQ(item("Pendncias1").mensagem, QStringLiteral("Ficha do Servidor"));

    // Pendncias1 is missing from this list on purpose: its message comes from its action, not from
    // a refusal rule.
    QStringList recusas;
    for (const Item& i : Itens())
        if (i.recusa != Recusa::Nenhuma) recusas << i.nome;
    EXPECT_EQ(recusas, (QStringList{"Usurios2", "SEFIP2", "SEFIPDcimoVerso841", "EmpresaNova20181"}));
}

TEST(MenuPrincipal, ExportFolders) {
    const QStringList pastas = menu::PastasExportacao();
    EXPECT_EQ(pastas.size(), 10);
    // Every folder of the list is made by some registry or procedure item, and no such item makes another.
    QSet<QString> dosItens;
    // Only items whose action is a plain form count here; a report item may name a folder without
    // being part of this comparison.
    for (const Item& i : Itens())
        if (!i.pasta.isEmpty() && i.acao == Acao::Formulario) dosItens.insert(i.pasta);
    // Compared as sets, since several items may share one folder, as the two SICAP items below do.
    EXPECT_EQ(dosItens, QSet<QString>(pastas.begin(), pastas.end()));
    EXPECT_EQ(item("SICAP1").pasta, QStringLiteral("SICAP"));
    EXPECT_EQ(item("SICAPCentrodeCusto1").pasta, QStringLiteral("SICAP"));
    // This folder and the next differ only in upper and lower case. They are two folders on a
    // case-sensitive file system and one on a usual Windows disk, so the spelling has to stay
    // exact.
    EXPECT_EQ(item("GerarTransparnciacsvExcel1").pasta, QStringLiteral("Exportar_TRANSPARENCIA"));
    EXPECT_EQ(item("ransparnciaFolhaOrvela1").pasta, QStringLiteral("Exportar_Transparencia"));
    EXPECT_EQ(item("ransparnciaFolhaOrvela1").formulario, QStringLiteral("TFrm_TransparenciaFolha"));
}

TEST(MenuPrincipal, ExportFolderCreationIgnoresWhatIsThereAndFailures) {
    // The directory and what the test puts in it are removed when this object goes out of scope.
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // Returns the joined path of start-up folder and name, and makes the folder on the way. The
    // caller gets a path and no sign of success, so it has to check existence if that matters.
    const QString p = menu::CriaPastaExportacao(tmp.path(), QStringLiteral("SICAP"));
    EXPECT_EQ(p, QDir(tmp.path()).filePath(QStringLiteral("SICAP")));
    EXPECT_TRUE(QDir(p).exists());
    // An empty marker file: if the second call emptied or rebuilt the folder, the file would be
    // gone.
    QFile marca(QDir(p).filePath(QStringLiteral("x.txt")));
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.close();
    // A second opening finds it there and leaves its files alone.
    EXPECT_EQ(menu::CriaPastaExportacao(tmp.path(), QStringLiteral("SICAP")), p);
    EXPECT_TRUE(marca.exists());
    // A start-up folder that cannot hold it: nothing is made and nothing is thrown.
    const QString sobreArquivo = menu::CriaPastaExportacao(marca.fileName(), QStringLiteral("Exportar_CSV"));
    // The base passed in is a regular file, so no folder can be made below it on any system. A
    // write-protected folder would be a weaker case, because an administrator could still write
    // there.
    EXPECT_FALSE(QDir(sobreArquivo).exists());
}

TEST(MenuPrincipal, RightsListsOfTheUsersRegistry) {
    // The 27 captions match the number of class 1 items, one entry each in menu order.
    const QStringList cadastros = menu::ListaDireitos(menu::ClasseCadastro);
    EXPECT_EQ(cadastros,
              (QStringList{"Servidores", "Parâmetros", "Tabela - INSS", "Tabela - RPPS", "Tabela - IRRF",
                           "Salário Família - INSS", "Salário Família - RPPS", "Base de Cálculo Fixa", "Locações",
                           "Secretarias", "Vínculos", "Escolaridades", "Cargos",
                           "PCCS - Plano de Cargos, Carreiras e Salários", "Cargos em Comissão", "Cadastro dos Bancos",
                           "Centros de Custos", "Eventos", "Grupo de Centros de Custos", "Grupo de Servidores",
                           "Usuários", "Órgão Público", "Tipos de Comprovante", "Lotes Holerites",
                           "Local Exercício da Função", "Tipo Categoria", "Categorias"}));

    const QStringList relatorios = menu::ListaDireitos(menu::ClasseRelatorio);
    // Checked first and fatally because first() and last() need a list that is not empty. The 107
    // entries equal the class 2 count, so hidden reports and the one that does nothing are listed
    // as well.
    ASSERT_EQ(relatorios.size(), 107);
    EXPECT_EQ(relatorios.first(), QStringLiteral("Relatório dos Servidores - Ordem Alfabética"));
    EXPECT_EQ(relatorios.last(), QStringLiteral("Relatório das Categorias"));
    // Level-3 reports stand between the level-2 items around their submenu, in menu order.
    EXPECT_EQ(relatorios.mid(11, 5),
              (QStringList{"Servidores Ativos - Pensionistas", "Salário dos Servidores - Geral",
                           "Salário dos Servidores por Secretaria", "Transparência Folha Orvela",
                           "Relatório dos Parâmetros"}));
    EXPECT_EQ(relatorios.count(QStringLiteral("Resumo Geral")), 7);

    const QStringList outros = menu::ListaDireitos(menu::ClasseOutros);
    ASSERT_EQ(outros.size(), 58);
    EXPECT_EQ(outros.mid(0, 3), (QStringList{"Exportar dados - CSV(Excel)", "Gerar Transparência csv(Excel)",
                                             "Gerar Folha de Pagamento - Mensal"}));
    EXPECT_EQ(outros.mid(56), (QStringList{"Ajusta Contas Correntes", "Pendências"}));
    EXPECT_TRUE(outros.contains(QStringLiteral("Grupo Zavizir")));
    EXPECT_TRUE(outros.contains(QStringLiteral("Lançar Evento Complementar ")));  // blank kept
    EXPECT_TRUE(outros.contains(QStringLiteral("Ajusta Prioridade")));            // hidden items are listed too

    // Submenus can be listed too, although they stay enabled without any right.
    EXPECT_TRUE(menu::ListaDireitos(menu::ClasseSubmenu).contains(QStringLiteral("Relatórios")));
    // The exit and the separators belong to class 0, so no right can be given or withheld for them
    // in these lists.
    for (const QStringList& l : {cadastros, relatorios, outros}) {
        EXPECT_FALSE(l.contains(QStringLiteral("&Sair")));
        EXPECT_FALSE(l.contains(QStringLiteral("-")));
    }
}

TEST(MenuPrincipal, CaptionTextRules) {
    // One input and the results of two separate rules: one drops only the first "&", so "A&B&C"
    // becomes "AB&C", the other trims the ends and leaves the "&" and the inner blanks alone.
    struct Caso { QString entrada; QString semE; QString aparado; };
    const Caso casos[] = {
        {QStringLiteral("&Relacionais"), QStringLiteral("Relacionais"), QStringLiteral("&Relacionais")},
        {QStringLiteral("Cadastro dos &Bancos"), QStringLiteral("Cadastro dos Bancos"), QStringLiteral("Cadastro dos &Bancos")},
        {QStringLiteral("A&B&C"), QStringLiteral("AB&C"), QStringLiteral("A&B&C")},
        {QStringLiteral("Servidores"), QStringLiteral("Servidores"), QStringLiteral("Servidores")},
        {QStringLiteral("Lançar Evento Complementar "), QStringLiteral("Lançar Evento Complementar "),
         QStringLiteral("Lançar Evento Complementar")},
        {QStringLiteral("\t x  y\r\n"), QStringLiteral("\t x  y\r\n"), QStringLiteral("x  y")},
        // Only blanks and control characters go; a no-break space is text.
        {QStringLiteral("\u00A0x\u00A0"), QStringLiteral("\u00A0x\u00A0"), QStringLiteral("\u00A0x\u00A0")},
        {QStringLiteral("   "), QStringLiteral("   "), QString()},
        {QString(), QString(), QString()},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(menu::SemPrimeiroE(c.entrada), c.semE);
        // The trimming is narrower than QString::trimmed(), which would also take the no-break
        // spaces of the seventh case. For the all-blank case Qt treats a null and an empty string
        // as equal, so either result passes.
        EXPECT_EQ(menu::Apara(c.entrada), c.aparado);
    }
}

// The bar's menus are opened with Alt and a letter: a marked one is kept and
// reserved first, the others take their first letter or digit still free, and
// a menu whose letters are all taken gets one from a menu that can move on.
TEST(MenuPrincipal, BarCaptionsTakeTheFirstLetterStillFree) {
    // Case does not count when letters are compared, which is why "a" finds nothing after "A". In
    // the Órgão case that follows "&Relacionais" and "Gerar", the accented letters are skipped, r
    // and g are taken, and the o at the end is the first one free. In the "Salva" case, "S" has
    // only one letter, "Sa" already holds the a, so "Salva" moves to its l.
    const struct {
        QStringList entrada;
        QStringList saida;
    } casos[] = {
        {{"Servidores", "&Sair", "Salários", "Órgão"}, {"S&ervidores", "&Sair", "S&alários", "Ó&rgão"}},
        {{"A", "a", "1"}, {"&A", "a", "&1"}},                 // nothing left for the second "a"
        {{"Pessoal", "P&D"}, {"&Pessoal", "P&D"}},
        {{"Sal && Cia", "S"}, {"S&al && Cia", "&S"}},         // "&&" is a plain ampersand
        {{"Ática", "Ação"}, {"Á&tica", "&Ação"}},              // accented letters are no keys
        {{"AB", "A"}, {"A&B", "&A"}},                         // "AB" moves on to its B
        {{"&Relacionais", "Gerar", "Órgão"}, {"&Relacionais", "&Gerar", "Órgã&o"}},
        {{"Salva", "Sa", "S"}, {"Sa&lva", "S&a", "&S"}},      // "Salva" gives its S up for its l
        {{"Apoio", "Apoio M.", "Ajuda"}, {"&Apoio", "A&poio M.", "A&juda"}},
        {{}, {}},
    };
    for (const auto& c : casos) EXPECT_EQ(menu::TitulosComAtalho(c.entrada), c.saida) << c.entrada.join('|').toStdString();
}

TEST(MenuPrincipal, RefusalsShowTheirMessageAndOpenNothing) {
    const QString sefip = QStringLiteral("Atenção, gerar arquivo - SEFIP 8.4 somente nas folhas 01 a 12.");
    const QString decimo = QStringLiteral("Atenção, gerar arquivo - SEFIP Décimo 8.4 somente na folha 13.");
    const QString cancelado = QStringLiteral("Atenção, procedimento cancelado!");
    const QString naoAutorizado = QStringLiteral("Atenção, você não é autorizado.");
    const QString avancado = QStringLiteral("AVANÇADO");
    // The month is the text of two digits, with 13 for the thirteenth salary. No message means the
    // item may open.
    struct Caso { const char* nome; QString mes; bool online; QString nivel; std::optional<QString> mensagem; };
    const Caso casos[] = {
        {"SEFIP2", "01", false, avancado, std::nullopt},
        {"SEFIP2", "12", false, avancado, std::nullopt},
        {"SEFIP2", "13", false, avancado, sefip},
        {"SEFIP2", "14", false, avancado, sefip},
        {"SEFIP2", "", false, avancado, sefip},
        {"SEFIP2", "12", true, "INICIANTE", std::nullopt},  // neither mode nor level matters
        {"SEFIPDcimoVerso841", "13", false, avancado, std::nullopt},
        {"SEFIPDcimoVerso841", "12", false, avancado, decimo},
        {"SEFIPDcimoVerso841", "14", false, avancado, decimo},
        {"SEFIPDcimoVerso841", "01", false, avancado, decimo},
        {"EmpresaNova20181", "05", true, avancado, cancelado},
        {"EmpresaNova20181", "05", false, "INICIANTE", std::nullopt},
        {"Usurios2", "05", false, avancado, std::nullopt},
        {"Usurios2", "05", true, avancado, std::nullopt},
        {"Usurios2", "05", false, "EXPERIENTE", naoAutorizado},
        {"Usurios2", "05", false, "INICIANTE", naoAutorizado},
        {"Usurios2", "05", false, "Avançado", naoAutorizado},  // compared exactly
        {"Usurios2", "05", false, "AVANCADO", naoAutorizado},
        {"Usurios2", "05", false, "", naoAutorizado},
        {"Pendncias1", "05", false, avancado, QStringLiteral("Ficha do Servidor")},
        {"Pendncias1", "13", true, "INICIANTE", QStringLiteral("Ficha do Servidor")},
        {"Servidores2", "13", true, "INICIANTE", std::nullopt},
        {"RAIS2014AnoBase20131", "13", true, "INICIANTE", std::nullopt},
        {"Holerites4", "14", true, "INICIANTE", std::nullopt},
    };
    for (const Caso& c : casos) {
        // All four inputs go in together, but each item looks only at its own rule: the month for
        // the two SEFIP items, the online flag for EmpresaNova20181, the level for Usurios2.
        // Pendncias1 answers with its message whatever the rest says.
        const auto m = menu::Impedimento(item(c.nome), c.mes, c.online, c.nivel);
        EXPECT_EQ(m, c.mensagem) << c.nome << " month " << c.mes.toStdString() << " online " << c.online << " level "
                                 << c.nivel.toStdString();
    }
    // Only these items ever refuse.
    for (const Item& i : Itens()) {
        // Month 13, online and an empty level together meet the conditions that stop SEFIP2,
        // EmpresaNova20181 and Usurios2, so an item that had picked up one of those rules would
        // show it here.
        const bool podeRecusar = i.recusa != Recusa::Nenhuma || i.acao == Acao::Mensagem;
        if (!podeRecusar) {
            EXPECT_FALSE(menu::Impedimento(i, QStringLiteral("13"), true, QString()).has_value()) << i.nome.toStdString();
        }
    }
}

TEST(MenuPrincipal, DesignedStateLeavesOutOnlyMissingForms) {
    QSet<QString> perguntados;
    // Plays the part of the program's answer to "is this form there?", with two forms missing, and
    // notes which items were asked about.
    const auto disponivel = [&](const Item& i) {
        perguntados.insert(i.nome);
        return i.formulario != QStringLiteral("TFrm_Servidores") && i.formulario != QStringLiteral("TFrm_Selecionar");
    };
    const QList<menu::Estado> e = menu::EstadoInicial(disponivel);
    // Fatal because the loop indexes the state list with item indexes, which only works if both
    // lists have the same length.
    ASSERT_EQ(e.size(), Itens().size());
    for (const Item& i : Itens()) {
        // A missing form only greys its item; visibility comes from the design alone.
        EXPECT_EQ(e[i.indice].visivel, i.visivel) << i.nome.toStdString();
        const bool falta = i.formulario == QStringLiteral("TFrm_Servidores") || i.formulario == QStringLiteral("TFrm_Selecionar");
        EXPECT_EQ(e[i.indice].habilitado, !falta && !i.desabilitado) << i.nome.toStdString();
        // The question is put for exactly the items that open a form, so the callback may count on
        // a form name. It is also put for ResumoGeral7, which is disabled anyway, so that flag
        // must not cut the question short.
        EXPECT_EQ(perguntados.contains(i.nome), menu::AbreFormulario(i)) << i.nome.toStdString();
    }
    // Without a callback every form counts as present, and only the design's own flag disables an
    // item.
    const QList<menu::Estado> todos = menu::EstadoInicial();
    for (const Item& i : Itens()) EXPECT_EQ(todos[i.indice].habilitado, !i.desabilitado) << i.nome.toStdString();
}

TEST(MenuPrincipal, TheEmployeeSummaryWithoutAnEmployeeStaysDisabled) {
    // Only the hidden "Resumo Geral" that would open the one-employee summary
    // with no employee is kept disabled, whatever the forms and the rights.
    QStringList desabilitados;
    for (const Item& i : Itens())
        if (i.desabilitado) desabilitados << i.nome;
    EXPECT_EQ(desabilitados, QStringList{QStringLiteral("ResumoGeral7")});
    // With every form present, a disabled result can come only from the item's own flag.
    const auto tudo = [](const Item&) { return true; };
    const QList<menu::Estado> inicial = menu::EstadoInicial(tudo);
    // Rights go by caption, so "Resumo Geral" would reach ResumoGeral7 too. The other two cases
    // prove that the right does take effect and that the flag alone holds the item back.
    const QList<menu::Estado> direitos = menu::AplicaDireitos({QStringLiteral("Resumo Geral")}, tudo);
    struct Caso { const char* nome; bool habilitado; };
    const Caso casos[] = {{"ResumoGeral7", false}, {"ResumoGeral1", true}, {"ResumoGeral4", true}};
    for (const Caso& c : casos) {
        const int i = menu::Indice(QString::fromLatin1(c.nome));
        EXPECT_EQ(inicial[i].habilitado, c.habilitado) << c.nome;
        EXPECT_EQ(direitos[i].habilitado, c.habilitado) << c.nome;
    }
}

TEST(MenuPrincipal, UserWithoutRightsSeesOnlyMenusSubmenusAndSair) {
    // An empty list is a user without any right, not a user without limits.
    const QList<menu::Estado> e = menu::AplicaDireitos({});
    for (const Item& i : Itens()) {
        const std::string n = i.nome.toStdString();
        if (i.nivel == 1) {
            EXPECT_TRUE(e[i.indice].habilitado) << n;
            EXPECT_EQ(e[i.indice].visivel, i.visivel) << n;
        } else if (i.classe == menu::ClasseSubmenu) {
            EXPECT_TRUE(e[i.indice].habilitado) << n;
            EXPECT_EQ(e[i.indice].visivel, i.visivel) << n;
        } else {
            // Separators fall into this branch as well and come out disabled but visible.
            EXPECT_FALSE(e[i.indice].habilitado) << n;
            // Registries vanish; reports and procedures stay greyed.
            EXPECT_EQ(e[i.indice].visivel, i.visivel && i.classe != menu::ClasseCadastro) << n;
        }
    }
    // Submenus are left out because choosing one only opens it. Sair1 remains because bar menus
    // stay enabled without rights, which leaves every user a way out of the program.
    QStringList escolhiveis;
    for (const Item& i : Itens())
        if (i.acao != Acao::Submenu && alcancavel(e, i)) escolhiveis << i.nome;
    EXPECT_EQ(escolhiveis, QStringList{"Sair1"});
}

TEST(MenuPrincipal, OneGrantedRegistry) {
    const QList<menu::Estado> e = menu::AplicaDireitos({QStringLiteral("Cadastro dos Bancos")});
    // Relatrios6 stays enabled although its report RelatriodosBancos1 is greyed: granting a
    // registry does not bring along the report on it.
    struct Caso { const char* nome; bool habilitado; bool visivel; };
    const Caso casos[] = {
        {"Financeiro1", true, true},
        {"CadastrodosBancos1", true, true},
        {"Relatrios6", true, true},
        {"RelatriodosBancos1", false, true},
        {"N5", false, true},
        {"CentrosdeCustos2", false, false},
        {"Eventos1", false, false},
        {"AjustaPrioridade1", false, false},  // hidden by design
        {"GrupodeCentrosdeCustos1", false, false},
        {"GrupodeServidores1", false, false},
        {"Relatrios21", true, true},
        {"Servidores2", false, false},
        {"Usurios2", false, false},
        {"SEFIP2", false, true},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(e[menu::Indice(QString::fromLatin1(c.nome))].habilitado, c.habilitado) << c.nome;
        EXPECT_EQ(e[menu::Indice(QString::fromLatin1(c.nome))].visivel, c.visivel) << c.nome;
    }
    // Bar menus and submenus are taken out of the count since they are enabled in any case; the
    // single item left is the one granted.
    EXPECT_EQ(conta([&](const Item& i) { return i.classe != 4 && i.nivel > 1 && e[i.indice].habilitado; }), 1);

    // The toolbar follows the menu; the calculator and the exit stay.
    const QList<bool> botoes = menu::EstadoBotoes(e);
    // One flag per button in toolbar order. Position 6 is the calculator, which names no menu item
    // and so has nothing to follow; position 8 follows Sair1, which no missing right disables.
    EXPECT_EQ(botoes, (QList<bool>{false, false, false, false, false, false, true, false, true}));
    const QList<bool> comServidores = menu::EstadoBotoes(menu::AplicaDireitos({QStringLiteral("Servidores")}));
    EXPECT_EQ(comServidores, (QList<bool>{true, false, false, false, false, false, true, false, true}));
}

TEST(MenuPrincipal, DuplicatedCaptionsAreGrantedTogether) {
    const QList<menu::Estado> e =
        menu::AplicaDireitos({QStringLiteral("Resumo Geral"), QStringLiteral("Banco do Brasil - CNAB 240")});
    for (const Item& i : Itens()) {
        // Bar menus and submenus do not depend on rights, so comparing them with the grants would
        // fail.
        if (i.nivel == 1 || i.classe == menu::ClasseSubmenu) continue;
        // One caption grants every row that bears it, across classes: of the nine "Resumo Geral"
        // rows all are enabled but ResumoGeral7.
        const bool concedido = i.titulo == QStringLiteral("Resumo Geral") ||
                               i.titulo == QStringLiteral("Banco do Brasil - CNAB 240");
        EXPECT_EQ(e[i.indice].habilitado, concedido && !i.desabilitado) << i.nome.toStdString();
    }
    EXPECT_TRUE(e[menu::Indice(QStringLiteral("ResumoGeral1"))].habilitado);
    EXPECT_TRUE(e[menu::Indice(QStringLiteral("ResumoGeral9"))].habilitado);
    EXPECT_TRUE(e[menu::Indice(QStringLiteral("BancodoBrasilCNAB2401"))].habilitado);
    EXPECT_TRUE(e[menu::Indice(QStringLiteral("BancodoBrasilCNAB2402"))].habilitado);
    // The whole caption has to match; a longer one that starts with the granted words is not
    // included.
    EXPECT_FALSE(e[menu::Indice(QStringLiteral("ResumoGeralCompleto1"))].habilitado);
}

TEST(MenuPrincipal, LevelTwoComparesTrimmedLevelThreeExactly) {
    // On level 2 both sides are trimmed before the comparison, so the right "Lançar Evento
    // Complementar" finds the caption that ends in a blank. On level 3 the texts must be
    // identical: "Resumo Geral " with its blank reaches ResumoGeral9 but not ResumoGeral1.
    struct Caso { QString titulo; const char* nome; bool habilitado; };
    const Caso casos[] = {
        {QStringLiteral("Lançar Evento Complementar"), "LanarEventoComplementar2", true},
        {QStringLiteral("Lançar Evento Complementar "), "LanarEventoComplementar2", true},
        {QStringLiteral("  Servidores\t"), "Servidores2", true},
        {QStringLiteral("servidores"), "Servidores2", false},  // case counts
        {QStringLiteral("Exporta dados(CSV) SIOPE"), "ExportadadosCSVSIOPE1", false},  // inner blanks count
        {QStringLiteral("Resumo Geral "), "ResumoGeral9", true},   // level 2
        {QStringLiteral("Resumo Geral "), "ResumoGeral8", true},   // level 2
        {QStringLiteral("Resumo Geral "), "ResumoGeral1", false},  // level 3: exact only
        {QStringLiteral("Resumo Geral "), "ResumoGeral7", false},
        {QStringLiteral("Resumo Geral"), "ResumoGeral1", true},
        {QStringLiteral(" Exportação Geral"), "ExportaoGeral1", false},
        {QStringLiteral("Exportação Geral"), "ExportaoGeral1", true},
        {QStringLiteral("&Sair"), "Sair1", true},
    };
    // Each case grants a single caption, so nothing else can have enabled the item. The exit
    // passes regardless, being on the menu bar.
    for (const Caso& c : casos)
        EXPECT_EQ(menu::AplicaDireitos({c.titulo})[menu::Indice(QString::fromLatin1(c.nome))].habilitado, c.habilitado)
            << c.nome << " granted as " << c.titulo.toStdString();
}

TEST(MenuPrincipal, RightsDoNotDependOnRowOrderAndKeepTheMenuBar) {
    QStringList titulos = {QStringLiteral("Eventos"), QStringLiteral("Holerites"), QStringLiteral("Grupo Zavizir"),
                           QStringLiteral("Manad"), QStringLiteral("Relatório dos Eventos")};
    // The same rights are applied forwards and backwards. A version that let a later row undo an
    // earlier one would differ somewhere between the two results.
    const QList<menu::Estado> a = menu::AplicaDireitos(titulos);
    std::reverse(titulos.begin(), titulos.end());
    const QList<menu::Estado> b = menu::AplicaDireitos(titulos);
    for (const Item& i : Itens()) {
        EXPECT_EQ(a[i.indice].habilitado, b[i.indice].habilitado) << i.nome.toStdString();
        EXPECT_EQ(a[i.indice].visivel, b[i.indice].visivel) << i.nome.toStdString();
    }
    // Granting every caption enables every item but those kept disabled, and hides only what the design hides.
    QStringList tudo;
    // This takes in "-" as well, so the separators too come out enabled under the check below.
    for (const Item& i : Itens()) tudo << i.titulo;
    const QList<menu::Estado> todos = menu::AplicaDireitos(tudo);
    for (const Item& i : Itens()) {
        EXPECT_EQ(todos[i.indice].habilitado, !i.desabilitado) << i.nome.toStdString();
        EXPECT_EQ(todos[i.indice].visivel, i.visivel) << i.nome.toStdString();
    }
}

TEST(MenuPrincipal, GrupoZavizirGuardsItsItems) {
    // The captions of all five choosable children, without the group that holds them.
    const QStringList itens = {QStringLiteral("Exportação Geral"), QStringLiteral("Exportação por Unidade Autônoma"),
                               QStringLiteral("Cadastras Eventos dos Consignados"), QStringLiteral("Importação"),
                               QStringLiteral("Importação - S I M P L E S")};
    const QList<menu::Estado> sem = menu::AplicaDireitos(itens);
    // The only difference from the call before is the group's own right, so any change in what can
    // be reached is due to it.
    const QList<menu::Estado> com = menu::AplicaDireitos(itens + QStringList{QStringLiteral("Grupo Zavizir")});
    const int grupo = menu::Indice(QStringLiteral("GrupoZavizir1"));
    EXPECT_FALSE(sem[grupo].habilitado);
    // Greyed and not hidden, because only registries disappear when the right is missing.
    EXPECT_TRUE(sem[grupo].visivel);
    int alcancaveisSem = 0;
    int alcancaveisCom = 0;
    for (const Item& i : Itens()) {
        if (i.pai != grupo || i.separador()) continue;
        // The children are enabled by their own rights even while the group is not. Reading an
        // item's state alone would call them available; only the climb through the parents shows
        // that nobody can get to them.
        EXPECT_TRUE(sem[i.indice].habilitado) << i.nome.toStdString();
        alcancaveisSem += alcancavel(sem, i) ? 1 : 0;
        alcancaveisCom += alcancavel(com, i) ? 1 : 0;
    }
    EXPECT_EQ(alcancaveisSem, 0);
    EXPECT_EQ(alcancaveisCom, 5);
}

TEST(MenuPrincipal, MissingFormsStayDisabledWhateverTheRights) {
    // Two forms are reported as missing, one of a registry and one of a procedure. A granted right
    // must not bring either back.
    const auto semBancos = [](const Item& i) {
        return i.formulario != QStringLiteral("TFrm_Bancos") && i.formulario != QStringLiteral("TFrm_GerarSEFIP");
    };
    const QList<menu::Estado> e = menu::AplicaDireitos(
        {QStringLiteral("Cadastro dos Bancos"), QStringLiteral("Eventos"), QStringLiteral("SEFIP - Versão 8.4"),
         QStringLiteral("Pendências")},
        semBancos);
    // Enabled needs both the right and the form, while a registry's visibility asks only for the
    // right. That is how CadastrodosBancos1 stays in view and CentrosdeCustos2 does not.
    struct Caso { const char* nome; bool habilitado; bool visivel; };
    const Caso casos[] = {
        {"CadastrodosBancos1", false, true},  // granted but not built yet: shown greyed, not hidden
        {"Eventos1", true, true},
        {"CentrosdeCustos2", false, false},   // not granted: hidden as usual
        {"SEFIP2", false, true},
        {"Pendncias1", true, true},           // opens nothing, so nothing is missing
        {"Sair1", true, true},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(e[menu::Indice(QString::fromLatin1(c.nome))].habilitado, c.habilitado) << c.nome;
        EXPECT_EQ(e[menu::Indice(QString::fromLatin1(c.nome))].visivel, c.visivel) << c.nome;
    }
    // The SEFIP button follows its item.
    EXPECT_FALSE(menu::EstadoBotoes(e)[1]);
}

TEST(MenuPrincipal, ToolbarRepeatsMenuItems) {
    // The last column has two kinds of nothing: null for a button without a menu item, and an
    // empty text for one whose item opens no form.
    struct Caso { const char* nome; const char* dica; const char* abre; };
    const Caso casos[] = {
        {"SpeedButton12", "Servidores", "TFrm_Servidores"},
        {"SpeedButton7", "S E F I P", "TFrm_GerarSEFIP"},
        {"SpeedButton2", "D I R F", "TFrm_Gerar_DIRF2014"},
        {"SpeedButton3", "R A I S", "TFrm_GerarRais_2014"},
        {"SpeedButton4", "S I C A P", "TFrm_Sicap"},
        {"SpeedButton6", "Usuários", "TFrm_Usuarios"},
        {"SpeedButton5", "Calculadora", nullptr},
        {"SpeedButton8", "Atualiza Banco de Dados", "TFrm_AtualizaBancoDados"},
        {"SpeedButton1", "Sair do Sistema", ""},
    };
    const QList<menu::BotaoBarra>& botoes = menu::BotoesBarra();
    // Fatal because the loop uses the same position in both lists. The order of the buttons is
    // part of what is checked, since the toolbar states are read by position.
    ASSERT_EQ(botoes.size(), int(std::size(casos)));
    for (int k = 0; k < botoes.size(); ++k) {
        const Caso& c = casos[k];
        EXPECT_EQ(botoes[k].nome, QString::fromLatin1(c.nome));
        // The hints are decoded as UTF-8 because "Usuários" has an accent; read as Latin-1 it
        // would come out as different characters.
        EXPECT_EQ(botoes[k].dica, QString::fromUtf8(c.dica));
        if (!c.abre) {
            EXPECT_TRUE(botoes[k].itemMenu.isEmpty());
            continue;
        }
        const Item* i = menu::Procura(botoes[k].itemMenu);
        ASSERT_NE(i, nullptr) << c.nome;
        EXPECT_EQ(i->formulario, QString::fromLatin1(c.abre)) << c.nome;
    }
    // The lookups from here on are dereferenced without a check because the loop has already ended
    // the test if one of these buttons named an unknown item.
    EXPECT_EQ(menu::Procura(botoes[8].itemMenu)->acao, Acao::Sair);
    // The SICAP and SEFIP buttons inherit their items' folder and refusal.
    EXPECT_EQ(menu::Procura(botoes[4].itemMenu)->pasta, QStringLiteral("SICAP"));
    EXPECT_EQ(menu::Procura(botoes[1].itemMenu)->recusa, Recusa::SefipMensal);
    EXPECT_EQ(menu::Procura(botoes[5].itemMenu)->recusa, Recusa::NivelUsuario);
}
