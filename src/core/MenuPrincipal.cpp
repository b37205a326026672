/*
 * Keeps the main menu as one constant table and derives the rest from it: the item list, captions
 * with access letters, the captions rights are granted by, and which items and toolbar buttons are
 * enabled. Monta turns the rows into Items once, and an item's place in that list is its identity:
 * Indice, both state lists and EstadoBotoes count on the same order. For opening an item,
 * Impedimento gives the text that stops it, AbreFormulario tells whether a form follows, and
 * CriaPastaExportacao makes an export folder. The caller supplies the working month, user level
 * and form check.
 */
#include "core/MenuPrincipal.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <iterator>

namespace menu {
namespace {

using A = Acao;
using Periodo = PeriodoConsignados;
// Named so that a row shows its visibility in words among its other columns.
constexpr bool Mostra = true;
constexpr bool Oculto = false;

// What an item does besides opening its form; most items use none of it.
struct Extra {
    // Rows set these by name, and C++ wants the names in the order declared here. Moving a field
    // breaks the rows that set several, such as the one giving .banco, .tituloForm and
    // .tituloGerar. Plain pointers and numbers keep the table constexpr; Monta turns them into Qt
    // types.
    bool navegacao = false;                   // Botao_AtivaDesativa clicked: the registry opens browsing
    const char* pasta = nullptr;              // export folder under PastaSistema
    // Left empty except on the four payroll items of GerarAtualizarFolhadePagamento1, which all
    // open TFrm_AtualizarFolha. This value is what tells the form which of the four was chosen.
    std::optional<folha::Processamento> processamento;  // TipoProcessamento
    bool desligaAutomatica = false;           // AtualizacaoAutomatica := false
    // The mark cannot be 0, because 0 is a value in use: BancodoBrasilCNAB2401 sets 0 and
    // Bradesco1 sets 237 for the same form. BancodoBrasilCNAB2402 opens another form and leaves
    // the code alone.
    int banco = -1;                           // CodigoBancoRemessa; -1 leaves it as it is
    bool ocultaNSA = false;                   // hides Label23 and ED_NSA
    // Captions are char16_t because they can hold accents. Names, folders and shortcuts are plain
    // char and go through the Latin-1 overload of Texto.
    const char16_t* tituloForm = nullptr;     // the form's Caption
    const char16_t* tituloGerar = nullptr;    // its Botao_Gerar caption
    // Only Convnios1 sets this and ativaBotoes. Monta copies both as flags for whoever opens the
    // form.
    bool reabreDados = false;                 // cdsDados closed and opened again
    bool ativaBotoes = false;                 // AtivaDesativaBotoes clicked
    // Set by the two import items alone: Inteiros on Importao1, DadosEmTexto on ImportaoSIMPLES1.
    // They share an export folder but not a form.
    Periodo periodo = Periodo::Nenhum;
    // A condition that depends on the working month, the mode or the user, so Impedimento tests it
    // when the item is used. The item is not greyed for it in the state lists.
    Recusa recusa = Recusa::Nenhuma;
    bool liberaSozinho = false;
    // The text of an item whose action is Mensagem. Impedimento returns it the way it returns a
    // refusal.
    const char16_t* mensagem = nullptr;
    // Counts within the dialog named in formulario, so it means nothing without that name.
    // FormulariosRelatorio turns the pair into report forms: ResumoGeral9 has TFrm_Selecionar and
    // 2, which is TFrm_Relatorio38. A new report row needs its pair in that table too. Rows that
    // are not reports keep 0.
    int tipoRelatorio = 0;
    bool agrupaCentro = false;
    const char* atalho = nullptr;
    // Greys the item in both state lists whatever the rights say and whether or not its form
    // exists. ResumoGeral7 is the one row that sets it.
    bool desabilitado = false;
};

// One row of MainMenu1: level, component name, caption, HelpContext,
// visibility, action, class opened, extras.
struct Linha {
    // 1 for the menu bar, 2 and 3 for what hangs below it. No row names its parent: it belongs to
    // the nearest earlier row one level up, so moving a row can move it to another menu. Monta has
    // room for levels 1 to 3 only.
    int nivel;
    // The key that Indice, the listing table in MenuListagens.cpp and the toolbar buttons search
    // by. It has to be unique and spelled alike in each place, odd spellings such as
    // "ransparncia1" included; a corrected spelling here would cut those links without any error
    // from the compiler.
    const char* nome;
    // More than display text: access rights are lists of captions. After a caption is reworded, a
    // right granted under the old words no longer matches the item, and AplicaDireitos disables
    // it. Items that share a caption share the right.
    const char16_t* titulo;
    // The group ListaDireitos selects by. It also steers AplicaDireitos: a ClasseSubmenu row needs
    // no right, and a refused ClasseCadastro row is hidden where the others are only greyed.
    int classe;
    bool visivel;
    // Decides which later columns count. Formulario, Relatorio, Listagem and Usuarios lead to a
    // form, Mensagem only to its text, and the rest use neither.
    Acao acao;
    // Null on rows that open nothing; Monta makes it an empty text.
    const char* formulario = nullptr;
    // Last and defaulted, so a row with nothing special ends at its form name and a separator ends
    // at its action.
    Extra extra = {};
};

// clang-format off
constexpr Linha kLinhas[] = {
    {1, "Servidores1", u"Servidores", 0, Mostra, A::Submenu},
    {2, "Servidores2", u"Servidores", 1, Mostra, A::Formulario, "TFrm_Servidores", {.navegacao = true, .atalho = "F2"}},
    {2, "Relatrios2", u"Relatórios", 4, Mostra, A::Submenu},
    {3, "RelatriodosServidoresOrdemAlfabtica1", u"Relatório dos Servidores - Ordem Alfabética", 2, Mostra, A::Listagem, "TFrm_Relatorio2"},
    {3, "RelatriodosServidoresAtivosFolhaAtual1", u"Relatório dos Servidores Ativos - Folha Atual", 2, Mostra, A::Listagem, "TFrm_Relatorio35"},
    {3, "RelatriodosServidoresSustadosFolhaAtual1", u"Relatório dos Servidores Sustados - Folha Atual", 2, Mostra, A::Listagem, "TFrm_Relatorio35"},
    {3, "RelatriodosServidoresInativosFolhaAtual1", u"Relatório dos Servidores Inativos - Folha Atual", 2, Mostra, A::Listagem, "TFrm_Relatorio35"},
    {3, "RelatriodosServidoresOrdemPCCS1", u"Relatório dos Servidores - Ordem PCCS", 2, Mostra, A::Listagem, "TFrm_Relatorio36"},
    {3, "N22", u"-", 0, Mostra, A::Separador},
    {3, "ServidorescomDuploVnculo1", u"Servidores com Duplo Vínculo", 2, Mostra, A::Listagem, "TFrm_Relatorio55"},
    {3, "N23", u"-", 0, Mostra, A::Separador},
    {3, "ServidoresAtivosEfetivos1", u"Servidores Ativos - Efetivos", 2, Mostra, A::Listagem, "TFrm_Relatorio56"},
    {3, "ServidoresAtivosComissionados1", u"Servidores Ativos - Comissionados", 2, Mostra, A::Listagem, "TFrm_Relatorio56"},
    {3, "ServidoresAtivosContratados1", u"Servidores Ativos - Contratados", 2, Mostra, A::Listagem, "TFrm_Relatorio56"},
    {3, "ServidoresAtivosEletivos1", u"Servidores Ativos - Eletivos", 2, Mostra, A::Listagem, "TFrm_Relatorio56"},
    {3, "ServidoresAtivosAposentados1", u"Servidores Ativos - Aposentados", 2, Mostra, A::Listagem, "TFrm_Relatorio56"},
    {3, "ServidoresAtivosPensionistas1", u"Servidores Ativos - Pensionistas", 2, Mostra, A::Listagem, "TFrm_Relatorio56"},
    {2, "N45", u"-", 0, Mostra, A::Separador},
    {2, "ExportardadosCSVExcel1", u"Exportar dados - CSV(Excel)", 3, Mostra, A::Formulario, "TFrm_GeraCSV_Geral", {.pasta = "Exportar_CSV"}},
    {1, "ransparncia1", u"Transparência -  Lei Complementar 131/2009", 0, Mostra, A::Submenu},
    {2, "SalriodosServidores1", u"Salário dos Servidores - Geral", 2, Mostra, A::Listagem, "TFrm_Relatorio61"},
    {2, "SalriodosServidoresporSecretaria1", u"Salário dos Servidores por Secretaria", 2, Mostra, A::Listagem, "TFrm_Relatorio64"},
    {2, "N43", u"-", 0, Mostra, A::Separador},
    // Its folder is named by this item itself; where names are case-sensitive
    // it is not the Exportar_TRANSPARENCIA of "Gerar Transparência csv(Excel)".
    {2, "ransparnciaFolhaOrvela1", u"Transparência Folha Orvela", 2, Mostra, A::Listagem, "TFrm_TransparenciaFolha", {.pasta = "Exportar_Transparencia"}},
    {2, "GerarTransparnciacsvExcel1", u"Gerar Transparência csv(Excel)", 3, Mostra, A::Formulario, "TFrm_GeraCSV_Transparencia", {.pasta = "Exportar_TRANSPARENCIA"}},
    {1, "Parmetros1", u"Parâmetros", 0, Mostra, A::Submenu},
    {2, "Parmetros2", u"Parâmetros", 1, Mostra, A::Formulario, "TFrm_Parametros", {.navegacao = true}},
    {2, "Relatrios16", u"Relatórios", 4, Mostra, A::Submenu},
    {3, "RelatriodosParmetros1", u"Relatório dos Parâmetros", 2, Mostra, A::Listagem, "TFrm_Relatorio17"},
    {2, "N1", u"-", 0, Mostra, A::Separador},
    {2, "abelaINSS1", u"Tabela - INSS", 1, Mostra, A::Formulario, "TFrm_INSS", {.navegacao = true}},
    {2, "Relatrios13", u"Relatórios", 4, Mostra, A::Submenu},
    {3, "RelatriodasTabelasdoINSS1", u"Relatório das Tabelas do INSS", 2, Mostra, A::Listagem, "TFrm_Relatorio14"},
    {2, "N8", u"-", 0, Mostra, A::Separador},
    {2, "abelaRPPS1", u"Tabela - RPPS", 1, Mostra, A::Formulario, "TFrm_RPPS", {.navegacao = true}},
    {2, "Relatrios14", u"Relatórios", 4, Mostra, A::Submenu},
    {3, "RelatriodasTabelasdoRPPS1", u"Relatório das Tabelas do RPPS", 2, Mostra, A::Listagem, "TFrm_Relatorio15"},
    {2, "N9", u"-", 0, Mostra, A::Separador},
    {2, "abelaIRRF1", u"Tabela - IRRF", 1, Mostra, A::Formulario, "TFrm_IRRF", {.navegacao = true}},
    {2, "Relatrios15", u"Relatórios", 4, Mostra, A::Submenu},
    {3, "RelatriodasTabelasdoIRRF1", u"Relatório das Tabelas do IRRF", 2, Mostra, A::Listagem, "TFrm_Relatorio16"},
    {2, "N2", u"-", 0, Mostra, A::Separador},
    {2, "SalrioFamliaINSS1", u"Salário Família - INSS", 1, Mostra, A::Formulario, "TFrm_SFamilia_INSS", {.navegacao = true}},
    {2, "Relatrios12", u"Relatórios", 4, Mostra, A::Submenu},
    {3, "RelatrioSalrioFamliaINSS1", u"Relatório Salário Família - INSS", 2, Mostra, A::Listagem, "TFrm_Relatorio13"},
    {2, "N7", u"-", 0, Mostra, A::Separador},
    {2, "SalrioFamliaRPPS1", u"Salário Família - RPPS", 1, Mostra, A::Formulario, "TFrm_SFamilia_RPPS", {.navegacao = true}},
    {2, "Relatrios11", u"Relatórios", 4, Mostra, A::Submenu},
    {3, "RelatrioSalrioFamliaRPPS1", u"Relatório Salário Família - RPPS", 2, Mostra, A::Listagem, "TFrm_Relatorio12"},
    {2, "N3", u"-", 0, Mostra, A::Separador},
    {2, "BasedeClculoFixa1", u"Base de Cálculo Fixa", 1, Mostra, A::Formulario, "TFrm_Base_Fixa", {.navegacao = true}},
    {2, "Relatrios10", u"Relatórios", 4, Mostra, A::Submenu},
    {3, "RelatriodasBasesdeClculosFixas1", u"Relatório das Bases de Cálculos Fixas", 2, Mostra, A::Listagem, "TFrm_Relatorio11"},
    {1, "GerarAtualizarFolhadePagamento1", u"Gerar/Atualizar Folha de Pagamento", 0, Mostra, A::Submenu},
    {2, "GerarFolhadePagamento1", u"Gerar Folha de Pagamento - Mensal", 3, Mostra, A::Formulario, "TFrm_AtualizarFolha", {.processamento = folha::Processamento::Mensal}},
    {2, "GerarFolhadePagamentoDcimo1", u"Gerar Folha de Pagamento - Décimo", 3, Mostra, A::Formulario, "TFrm_AtualizarFolha", {.processamento = folha::Processamento::Decimo}},
    {2, "GerarFolhadePagamentoComplementar1", u"Gerar Folha de Pagamento - Complementar", 3, Mostra, A::Formulario, "TFrm_AtualizarFolha", {.processamento = folha::Processamento::Complementar}},
    {2, "AtualizarFolhadePagamento1", u"Atualizar Folha de Pagamento", 3, Mostra, A::Formulario, "TFrm_AtualizarFolha", {.processamento = folha::Processamento::Atualizar, .desligaAutomatica = true}},
    {1, "RelatrioMensais1", u"Relatório Mensais", 0, Mostra, A::Submenu},
    {2, "ResumoGeral9", u"Resumo Geral", 2, Mostra, A::Relatorio, "TFrm_Selecionar", {.tipoRelatorio = 2, .agrupaCentro = true}},
    {2, "Holerites4", u"Holerites", 2, Mostra, A::Relatorio, "TFrm_Selecionar", {.tipoRelatorio = 3}},
    {2, "BABoletimdeAlteraes4", u"BA - Boletim de Alterações", 2, Mostra, A::Relatorio, "TFrm_Selecionar", {.tipoRelatorio = 4}},
    {2, "ResumoAnaltico4", u"Resumo Analítico", 2, Mostra, A::Relatorio, "TFrm_Selecionar", {.tipoRelatorio = 5}},
    {2, "N31", u"-", 0, Mostra, A::Separador},
    {2, "GuiadeRecolhimentoINSS5", u"Guia de Recolhimento - INSS", 2, Mostra, A::Relatorio, "TFrm_Selecionar", {.tipoRelatorio = 6}},
    {2, "GuiadeRecolhimentoRPPS4", u"Guia de Recolhimento - RPPS", 2, Mostra, A::Relatorio, "TFrm_Selecionar", {.tipoRelatorio = 20}},
    {2, "N33", u"-", 0, Mostra, A::Separador},
    {2, "FolhadePagamento4", u"Folha de Pagamento", 2, Mostra, A::Relatorio, "TFrm_Selecionar", {.tipoRelatorio = 13, .agrupaCentro = true}},
    {2, "AutorizaoBancria1", u"Autorização Bancária", 2, Mostra, A::Relatorio, "TFrm_Selecionar", {.tipoRelatorio = 12}},
    {2, "N36", u"-", 0, Mostra, A::Separador},
    {2, "Auditoria1", u"Auditoria", 4, Mostra, A::Submenu},
    {3, "ResumoGeralAuditoria1", u"Resumo Geral - Auditoria", 2, Mostra, A::Relatorio, "TFrm_Selecionar", {.tipoRelatorio = 14}},
    {3, "ServidoresAuditoria1", u"Servidores - Auditoria", 2, Mostra, A::Relatorio, "TFrm_Selecionar", {.tipoRelatorio = 15}},
    {3, "N48", u"-", 0, Mostra, A::Separador},
    {3, "DetalhamentodeEvento1", u"INSS - Detalhamento de Evento", 2, Mostra, A::Relatorio, "TFrm_Selecionar", {.tipoRelatorio = 17, .agrupaCentro = true}},
    {3, "INSSDetalhamentodeEventoporServidor1", u"INSS - Detalhamento de Evento por Servidor", 2, Mostra, A::Relatorio, "TFrm_MesAno", {.tipoRelatorio = 15}},
    {3, "N49", u"-", 0, Mostra, A::Separador},
    {3, "RPPSDetalhamentodeEvento1", u"RPPS - Detalhamento de Evento", 2, Mostra, A::Relatorio, "TFrm_Selecionar", {.tipoRelatorio = 18, .agrupaCentro = true}},
    {3, "RPPSDetalhamentodeEventoporServidor1", u"RPPS - Detalhamento de Evento por Servidor", 2, Mostra, A::Relatorio, "TFrm_MesAno", {.tipoRelatorio = 17}},
    {1, "RelatriosEventuais2", u"Relatórios Eventuais", 0, Mostra, A::Submenu},
    {2, "RelatriodosServidores2", u"Relatório dos Servidores", 2, Mostra, A::Relatorio, "TFrm_Selecionar", {.tipoRelatorio = 1, .agrupaCentro = true}},
    {2, "RelatrioTransparncia1", u"Relatório Transparência", 2, Mostra, A::Relatorio, "TFrm_Selecionar", {.tipoRelatorio = 16, .agrupaCentro = true}},
    {2, "RelatriodosServidoresutilizandodeterminadoEvento1", u"Relatório dos Servidores utilizando determinado Evento", 2, Mostra, A::Relatorio, "TFrm_Selecionar", {.tipoRelatorio = 19, .agrupaCentro = true}},
    {2, "RelatriodosServidoressemSalrioAutomticoutilizandodeterminadoEvento1", u"Relatório dos Servidores(sem Salário Automático) utilizando determinado Evento", 2, Mostra, A::Relatorio, "TFrm_MesAno", {.tipoRelatorio = 13}},
    {2, "RelatriodosServidoressemContaCorrente1", u"Relatório dos Servidores sem Conta Corrente", 2, Mostra, A::Relatorio, "TFrm_Selecionar", {.tipoRelatorio = 7}},
    {2, "N32", u"-", 0, Mostra, A::Separador},
    {2, "ResumoporLocao1", u"Resumo por Locação", 2, Mostra, A::Relatorio, "TFrm_Selecionar", {.tipoRelatorio = 8}},
    {2, "ResumoporCentrodeCusto1", u"Resumo por Centro de Custo", 2, Mostra, A::Relatorio, "TFrm_Selecionar", {.tipoRelatorio = 9}},
    {2, "ResumoporBanco1", u"Resumo por Banco", 2, Mostra, A::Relatorio, "TFrm_Selecionar", {.tipoRelatorio = 10}},
    {2, "ResumoporBancoeAgncia1", u"Resumo por Banco e Agência", 2, Mostra, A::Relatorio, "TFrm_Selecionar", {.tipoRelatorio = 11}},
    {1, "RelatriosMensais1", u"Relatórios Mensais", 0, Oculto, A::Submenu},
    {2, "GERAL1", u"G E R A L", 4, Mostra, A::Submenu},
    {3, "Holerites1", u"Holerites", 2, Mostra, A::Relatorio, "TFrm_MesAno", {.tipoRelatorio = 1}},
    {3, "ResumoGeral1", u"Resumo Geral", 2, Mostra, A::Relatorio, "TFrm_MesAno", {.tipoRelatorio = 2}},
    {3, "ResumoGeralCompleto1", u"Resumo Geral - Completo", 2, Mostra, A::Relatorio, "TFrm_MesAno", {.tipoRelatorio = 12}},
    {3, "GuiadeRecolhimentoRPPS1", u"Guia de Recolhimento - RPPS", 2, Mostra, A::Relatorio, "TFrm_MesAno", {.tipoRelatorio = 3}},
    {3, "GuiadeRecolhimentoINSS1", u"Guia de Recolhimento - INSS", 2, Mostra, A::Relatorio, "TFrm_MesAno", {.tipoRelatorio = 4}},
    {3, "N17", u"-", 0, Mostra, A::Separador},
    {3, "BABoletimdeAlteraes1", u"BA - Boletim de Alterações", 2, Mostra, A::Relatorio, "TFrm_MesAno", {.tipoRelatorio = 6}},
    {3, "FolhadePagamento1", u"Folha de Pagamento - Geral", 2, Mostra, A::Relatorio, "TFrm_MesAno", {.tipoRelatorio = 7}},
    {3, "FolhadePagamentoContaCorrenteGeral1", u"Folha de Pagamento Conta Corrente - Geral", 2, Mostra, A::Relatorio, "TFrm_MesAno", {.tipoRelatorio = 10}},
    {3, "FolhadePagamentosemContaCorrenteGeral1", u"Folha de Pagamento sem Conta Corrente - Geral", 2, Mostra, A::Relatorio, "TFrm_MesAno", {.tipoRelatorio = 11}},
    {3, "ResumoAnaltico1", u"Resumo Analítico", 2, Mostra, A::Relatorio, "TFrm_MesAno", {.tipoRelatorio = 8}},
    {3, "ResumoAnalticoOrdemSalrioBase1", u"Resumo Analítico - Ordem Salário Base", 2, Mostra, A::Relatorio, "TFrm_MesAno", {.tipoRelatorio = 9}},
    {2, "CentrodeCusto1", u"Centro de Custo", 4, Mostra, A::Submenu},
    {3, "Holerites2", u"Holerites", 2, Mostra, A::Relatorio, "TFrm_MesAnoCentro", {.tipoRelatorio = 1}},
    {3, "ResumoGeral2", u"Resumo Geral", 2, Mostra, A::Relatorio, "TFrm_MesAnoCentro", {.tipoRelatorio = 2}},
    {3, "ResumoGeralCompleto2", u"Resumo Geral - Completo", 2, Mostra, A::Relatorio, "TFrm_MesAnoCentro", {.tipoRelatorio = 12}},
    {3, "GuiadeRecolhimentoRPPS2", u"Guia de Recolhimento - RPPS", 2, Mostra, A::Relatorio, "TFrm_MesAnoCentro", {.tipoRelatorio = 3}},
    {3, "GuiadeRecolhimentoINSS2", u"Guia de Recolhimento - INSS", 2, Mostra, A::Relatorio, "TFrm_MesAnoCentro", {.tipoRelatorio = 4}},
    {3, "N18", u"-", 0, Mostra, A::Separador},
    {3, "RelatriodosServidoresutilizandodeterminadoEvento2", u"Relatório dos Servidores utilizando determinado Evento", 2, Mostra, A::Relatorio, "TFrm_MesAnoCentro", {.tipoRelatorio = 5}},
    {3, "BABoletimdeAlteraes2", u"BA - Boletim de Alterações", 2, Mostra, A::Relatorio, "TFrm_MesAnoCentro", {.tipoRelatorio = 6}},
    {3, "FolhadePagamento2", u"Folha de Pagamento - Centro de Custo", 2, Mostra, A::Relatorio, "TFrm_MesAnoCentro", {.tipoRelatorio = 7}},
    {3, "FolhadePagamentoContaCorrenteCentrodeCusto1", u"Folha de Pagamento Conta Corrente - Centro de Custo", 2, Mostra, A::Relatorio, "TFrm_MesAnoCentro", {.tipoRelatorio = 10}},
    {3, "FolhadePagamentosemContaCorrenteCentrodeCusto1", u"Folha de Pagamento sem Conta Corrente - Centro de Custo", 2, Mostra, A::Relatorio, "TFrm_MesAnoCentro", {.tipoRelatorio = 11}},
    {3, "ResumoAnaltico2", u"Resumo Analítico", 2, Mostra, A::Relatorio, "TFrm_MesAnoCentro", {.tipoRelatorio = 8}},
    {3, "ResumoAnalticoOrdemSalrioBase2", u"Resumo Analítico - Ordem Salário Base", 2, Mostra, A::Relatorio, "TFrm_MesAnoCentro", {.tipoRelatorio = 9}},
    {2, "Locao1", u"Locação", 4, Mostra, A::Submenu},
    {3, "Holerites3", u"Holerites", 2, Mostra, A::Relatorio, "TFrm_MesAnoLocacao", {.tipoRelatorio = 1}},
    {3, "ResumoGeral3", u"Resumo Geral", 2, Mostra, A::Relatorio, "TFrm_MesAnoLocacao", {.tipoRelatorio = 2}},
    {3, "ResumoGeralCompleto3", u"Resumo Geral - Completo", 2, Mostra, A::Relatorio, "TFrm_MesAnoLocacao", {.tipoRelatorio = 12}},
    {3, "GuiadeRecolhimentoRPPS3", u"Guia de Recolhimento - RPPS", 2, Mostra, A::Relatorio, "TFrm_MesAnoLocacao", {.tipoRelatorio = 3}},
    {3, "GuiadeRecolhimentoINSS3", u"Guia de Recolhimento - INSS", 2, Mostra, A::Relatorio, "TFrm_MesAnoLocacao", {.tipoRelatorio = 4}},
    {3, "N19", u"-", 0, Mostra, A::Separador},
    {3, "RelatriodosServidoresutilizandodeterminadoEvento3", u"Relatório dos Servidores utilizando determinado Evento", 2, Mostra, A::Relatorio, "TFrm_MesAnoLocacao", {.tipoRelatorio = 5}},
    {3, "BABoletimdeAlteraes3", u"BA - Boletim de Alterações", 2, Mostra, A::Relatorio, "TFrm_MesAnoLocacao", {.tipoRelatorio = 6}},
    {3, "FolhadePagamento3", u"Folha de Pagamento - Locação", 2, Mostra, A::Relatorio, "TFrm_MesAnoLocacao", {.tipoRelatorio = 7}},
    {3, "FolhadePagamentoContaCorrenteLocao1", u"Folha de Pagamento Conta Corrente - Locação", 2, Mostra, A::Relatorio, "TFrm_MesAnoLocacao", {.tipoRelatorio = 10}},
    {3, "FolhadePagamentosemContaCorrenteLocao1", u"Folha de Pagamento sem Conta Corrente - Locação", 2, Mostra, A::Relatorio, "TFrm_MesAnoLocacao", {.tipoRelatorio = 11}},
    {3, "ResumoAnaltico3", u"Resumo Analítico", 2, Mostra, A::Relatorio, "TFrm_MesAnoLocacao", {.tipoRelatorio = 8}},
    {3, "ResumoAnalticoOrdemSalrioBase3", u"Resumo Analítico - Ordem Salário Base", 2, Mostra, A::Relatorio, "TFrm_MesAnoLocacao", {.tipoRelatorio = 9}},
    {2, "GrupodeCentrosdeCustos2", u"Grupo de Centros de Custos", 4, Mostra, A::Submenu},
    {3, "GuiadeRecolhimentoINSS4", u"Guia de Recolhimento - INSS", 2, Mostra, A::Nenhuma},
    {2, "Vnculo1", u"Vínculo", 4, Mostra, A::Submenu},
    {3, "RelatriodosServidoresutilizandodeterminadoEvento4", u"Relatório dos Servidores utilizando determinado Evento", 2, Mostra, A::Relatorio, "TFrm_MesAnoVinculo", {.tipoRelatorio = 5}},
    {2, "Secretaria1", u"Secretaria", 4, Mostra, A::Submenu},
    {3, "RelatriodosServidores1", u"Relatório dos Servidores", 2, Mostra, A::Relatorio, "TFrm_MesAnoSecretaria", {.tipoRelatorio = 1}},
    {2, "Servidor1", u"Servidor", 4, Oculto, A::Submenu},
    {3, "ResumoGeral7", u"Resumo Geral", 2, Mostra, A::Listagem, "TFrm_Relatorio68", {.desabilitado = true}},
    {2, "N30", u"-", 0, Mostra, A::Separador},
    {2, "ResumoGeral8", u"Resumo Geral", 2, Mostra, A::Relatorio, "TFrm_Selecionar", {.tipoRelatorio = 1}},
    {1, "RelatriosEventuais1", u"Relatórios Eventuais", 0, Oculto, A::Submenu},
    {2, "ResumoporVnculo1", u"Resumo por Vínculo", 2, Mostra, A::Listagem, "TFrm_Relatorio70"},
    {1, "RelatriosAnuais1", u"Relatórios Anuais", 0, Oculto, A::Submenu},
    {2, "GERAL2", u"G E R A L", 4, Mostra, A::Submenu},
    {3, "ResumoGeral4", u"Resumo Geral", 2, Mostra, A::Relatorio, "TFrm_Ano", {.tipoRelatorio = 2}},
    {2, "CentrodeCusto2", u"Centro de Custo", 0, Mostra, A::Submenu},
    {3, "ResumoGeral5", u"Resumo Geral", 0, Mostra, A::Nenhuma},
    {2, "Locao2", u"Locação", 0, Mostra, A::Submenu},
    {3, "ResumoGeral6", u"Resumo Geral", 0, Mostra, A::Nenhuma},
    {1, "Relacionais1", u"&Relacionais", 0, Mostra, A::Submenu},
    {2, "Locaes2", u"Locações", 1, Mostra, A::Formulario, "TFrm_Locacoes", {.navegacao = true}},
    {2, "Relatrios9", u"Relatórios", 4, Mostra, A::Submenu},
    {3, "RelatriodasLocaes1", u"Relatório das Locações", 2, Mostra, A::Listagem, "TFrm_Relatorio10"},
    {2, "N27", u"-", 0, Mostra, A::Separador},
    {2, "Secretarias1", u"Secretarias", 1, Mostra, A::Formulario, "TFrm_Secretarias", {.navegacao = true}},
    {2, "Relatrios20", u"Relatórios", 4, Mostra, A::Submenu},
    {3, "RelatriodasSecretarias1", u"Relatório das Secretarias", 2, Mostra, A::Listagem, "TFrm_Relatorio60"},
    {2, "N10", u"-", 0, Mostra, A::Separador},
    {2, "Vnculos1", u"Vínculos", 1, Mostra, A::Formulario, "TFrm_Vinculos", {.navegacao = true}},
    {2, "Relatrios17", u"Relatórios", 4, Mostra, A::Submenu},
    {3, "RelatriodosVnculos1", u"Relatório dos Vínculos", 2, Mostra, A::Listagem, "TFrm_Relatorio18"},
    {2, "N11", u"-", 0, Mostra, A::Separador},
    {2, "Escolaridades1", u"Escolaridades", 1, Mostra, A::Formulario, "TFrm_Escolaridades", {.navegacao = true}},
    {2, "Relatrios18", u"Relatórios", 4, Mostra, A::Submenu},
    {3, "RelatriodasEscolaridades1", u"Relatório das Escolaridades", 2, Mostra, A::Listagem, "TFrm_Relatorio19"},
    {1, "PCCSPlanodeCargosCarreiraseSalrios1", u"PCCS - Plano de Cargos, Carreiras e Salários", 0, Mostra, A::Submenu},
    {2, "Cargos2", u"Cargos", 1, Mostra, A::Formulario, "TFrm_Cargos", {.navegacao = true}},
    {2, "Relatrios4", u"Relatórios", 4, Mostra, A::Submenu},
    {3, "RelatriodosCargosOrdemAlfabtica1", u"Relatório dos Cargos - Ordem Alfabética", 2, Mostra, A::Listagem, "TFrm_Relatorio4"},
    {2, "N4", u"-", 0, Mostra, A::Separador},
    {2, "PCCS1", u"PCCS - Plano de Cargos, Carreiras e Salários", 1, Mostra, A::Formulario, "TFrm_PCCS", {.navegacao = true}},
    {2, "Relatorios1", u"Relatorios", 4, Mostra, A::Submenu},
    {3, "RelatriodosPCCSPlanodeCargosCarreiraseSalrios1", u"Relatório dos PCCS - Plano de Cargos, Carreiras e Salários", 2, Mostra, A::Listagem, "TFrm_Relatorio5"},
    {2, "AjustaPCCSdoServidorconformeCargo1", u"Ajusta PCCS do Servidor conforme Cargo", 3, Mostra, A::Formulario, "TFrm_IncluiPCCS"},
    {2, "N21", u"-", 0, Mostra, A::Separador},
    {2, "ReajusteSalarial1", u"Lançar - Reajuste Salarial", 3, Mostra, A::Formulario, "TFrm_Reajuste"},
    {2, "N37", u"-", 0, Mostra, A::Separador},
    {2, "ExcluiReajuste1", u"Excluir - Reajuste Salarial", 3, Mostra, A::Formulario, "TFrm_ReajusteExclui"},
    {1, "Comissionados1", u"Comissionados", 0, Mostra, A::Submenu},
    {2, "Funes1", u"Cargos em Comissão", 1, Mostra, A::Formulario, "TFrm_Funcoes", {.navegacao = true}},
    {2, "Relatrios1", u"Relatórios", 4, Mostra, A::Submenu},
    {3, "RelatriodasFunes1", u"Relatório dos Cargos em Comissão", 2, Mostra, A::Listagem, "TFrm_Relatorio1"},
    {1, "Financeiro1", u"Financeiro", 0, Mostra, A::Submenu},
    {2, "CadastrodosBancos1", u"Cadastro dos Bancos", 1, Mostra, A::Formulario, "TFrm_Bancos", {.navegacao = true}},
    {2, "Relatrios6", u"Relatórios", 4, Mostra, A::Submenu},
    {3, "RelatriodosBancos1", u"Relatório dos Bancos", 2, Mostra, A::Listagem, "TFrm_Relatorio7"},
    {2, "N5", u"-", 0, Mostra, A::Separador},
    {2, "CentrosdeCustos2", u"Centros de Custos", 1, Mostra, A::Formulario, "TFrm_Centros", {.navegacao = true}},
    {2, "Relatrios7", u"Relatórios", 4, Mostra, A::Submenu},
    {3, "RelatriodosCentrosdeCustos1", u"Relatório dos Centros de Custos", 2, Mostra, A::Listagem, "TFrm_Relatorio8"},
    {2, "N6", u"-", 0, Mostra, A::Separador},
    {2, "Eventos1", u"Eventos", 1, Mostra, A::Formulario, "TFrm_Eventos", {.navegacao = true}},
    {2, "Relatrios8", u"Relatórios", 4, Mostra, A::Submenu},
    {3, "RelatriodosEventos1", u"Relatório dos Eventos", 2, Mostra, A::Listagem, "TFrm_Relatorio9"},
    {2, "AjustaPrioridade1", u"Ajusta Prioridade", 3, Oculto, A::Formulario, "TFrm_PrioridadeEventos"},
    {2, "N24", u"-", 0, Mostra, A::Separador},
    {2, "GrupodeCentrosdeCustos1", u"Grupo de Centros de Custos", 1, Mostra, A::Formulario, "TFrm_GrupoCentros", {.navegacao = true}},
    {2, "Relatrios19", u"Relatórios", 4, Mostra, A::Submenu},
    {3, "RelatriodosGruposdeCentrosdeCustos1", u"Relatório dos Grupos de Centros de Custos", 2, Mostra, A::Listagem, "TFrm_Relatorio58"},
    {2, "N34", u"-", 0, Mostra, A::Separador},
    {2, "GrupodeServidores1", u"Grupo de Servidores", 1, Mostra, A::Formulario, "TFrm_GrupoS", {.navegacao = true}},
    {2, "Relatrios21", u"Relatórios", 4, Mostra, A::Submenu},
    {3, "RelatriodosGruposdeServidores1", u"Relatório dos Grupos de Servidores", 2, Mostra, A::Listagem, "TFrm_Relatorio69"},
    {1, "Usurios1", u"Usuários", 0, Mostra, A::Submenu},
    {2, "Usurios2", u"Usuários", 1, Mostra, A::Usuarios, "TFrm_Usuarios", {.navegacao = true, .recusa = Recusa::NivelUsuario}},
    {2, "Relatrios3", u"Relatórios", 4, Mostra, A::Submenu},
    {3, "RelatriodosUsuriosOrdemAlfabtica1", u"Relatório dos Usuários - Ordem Alfabética", 2, Mostra, A::Listagem, "TFrm_Relatorio3"},
    {1, "rgo1", u"Órgão", 0, Mostra, A::Submenu},
    {2, "rgoPblico1", u"Órgão Público", 1, Mostra, A::Formulario, "TFrm_Orgaos", {.navegacao = true}},
    {2, "Relatrios5", u"Relatórios", 4, Mostra, A::Submenu},
    {3, "Relatriodorgo1", u"Relatório do Órgão", 2, Mostra, A::Listagem, "TFrm_Relatorio6"},
    {1, "CEAL1", u"TCE/AL", 0, Mostra, A::Submenu},
    {2, "SICAP20131", u"S I C A P - 2018", 4, Mostra, A::Submenu},
    {3, "SICAP1", u"S I C A P - 2018", 3, Mostra, A::Formulario, "TFrm_Sicap", {.pasta = "SICAP"}},
    {3, "N12", u"-", 0, Oculto, A::Separador},
    {3, "SICAPCentrodeCusto1", u"S I C A P - Centro de Custo - 2017", 3, Oculto, A::Formulario, "TFrm_SicapU", {.pasta = "SICAP"}},
    {1, "RemessasBancos20191", u"Remessas Bancos - 2019", 0, Mostra, A::Submenu},
    {2, "BancodoBrasilCNAB2402", u"Banco do Brasil - CNAB 240", 3, Mostra, A::Formulario, "TFrm_BancoDoBrasil", {.ocultaNSA = true}},
    {1, "Bancos2", u"Remessas Bancos", 0, Mostra, A::Submenu},
    {2, "CaixaEconmicaSIACC2401", u"Caixa Econômica - SIACC 240", 3, Mostra, A::Formulario, "TFrm_GerarCNABSIAC240"},
    {2, "BancodoBrasilCNAB2401", u"Banco do Brasil - CNAB 240", 3, Mostra, A::Formulario, "TFrm_GerarCNAB240", {.banco = 0, .ocultaNSA = true}},
    {2, "Bradesco1", u"Bradesco", 3, Mostra, A::Formulario, "TFrm_GerarCNAB240", {.banco = 237, .tituloForm = u"Bradesco - CNAB-240", .tituloGerar = u"Gerar Arquivo Bradesco"}},
    {2, "N44", u"-", 0, Mostra, A::Separador},
    {2, "CaixaEconmicaCNAB240PadroNSGD1", u"Caixa Econômica Federal - CNAB 240 Padrão NSGD", 3, Mostra, A::Formulario, "TFrm_GerarCNAB240_NSGD"},
    {2, "CaixaEconmicaFederalSIACC150PadroNSGD1", u"Caixa Econômica Federal - SIACC 150 Padrão NSGD", 3, Mostra, A::Formulario, "TFrm_GerarSIACC150_NSGD"},
    {2, "N35", u"-", 0, Mostra, A::Separador},
    {2, "Convnios1", u"Convênios", 3, Mostra, A::Formulario, "TFrm_Convenios", {.reabreDados = true, .ativaBotoes = true}},
    {2, "RelatriodosConvnios1", u"Relatório dos Convênios", 2, Mostra, A::Listagem, "TFrm_Relatorio20"},
    {1, "HoleriteONLINEBradesco2", u"Holerite ON-LINE - Bradesco", 0, Mostra, A::Submenu},
    {2, "HoleriteONLINEBradesco1", u"Holerite ON-LINE - Bradesco", 3, Mostra, A::Formulario, "TFrm_HoleriteONLINE", {.banco = 237}},
    {2, "N38", u"-", 0, Mostra, A::Separador},
    {2, "iposdeComprovantes1", u"Tipos de Comprovante", 1, Mostra, A::Formulario, "TFrm_TipoComprovante", {.navegacao = true}},
    {2, "Relatrios22", u"Relatórios", 4, Mostra, A::Submenu},
    {3, "RelatriodosTiposdeComprovantes1", u"Relatório dos Tipos de Comprovante", 2, Mostra, A::Listagem, "TFrm_Relatorio71"},
    {2, "N39", u"-", 0, Mostra, A::Separador},
    {2, "Lotes1", u"Lotes Holerites", 1, Mostra, A::Formulario, "TFrm_LotesHolerites", {.navegacao = true}},
    {2, "Relatrios23", u"Relatórios", 4, Mostra, A::Submenu},
    {3, "RelatriodosLotesHolerites1", u"Relatório dos Lotes Holerites", 2, Mostra, A::Listagem, "TFrm_Relatorio72"},
    {1, "ransmisses1", u"Transmissões", 0, Mostra, A::Submenu},
    {2, "SEFIP2", u"SEFIP - Versão 8.4", 3, Mostra, A::Formulario, "TFrm_GerarSEFIP", {.recusa = Recusa::SefipMensal, .liberaSozinho = true}},
    {2, "SEFIPDcimoVerso841", u"SEFIP Décimo - Versão 8.4", 3, Mostra, A::Formulario, "TFrm_GerarSEFIP_Novo", {.recusa = Recusa::SefipDecimo, .liberaSozinho = true}},
    {2, "N25", u"-", 0, Mostra, A::Separador},
    {2, "RAIS2014AnoBase20131", u"RAIS 2019 - Ano Base 2018", 3, Mostra, A::Formulario, "TFrm_GerarRais_2014", {.liberaSozinho = true}},
    {2, "N26", u"-", 0, Mostra, A::Separador},
    {2, "DIRF2014AnoBase20131", u"DIRF 2019 - Ano Base 2018", 3, Mostra, A::Formulario, "TFrm_Gerar_DIRF2014", {.liberaSozinho = true}},
    {2, "N46", u"-", 0, Mostra, A::Separador},
    {2, "GrupoZavizir1", u"Grupo Zavizir", 3, Mostra, A::Submenu},
    {3, "ExportaoGeral1", u"Exportação Geral", 3, Mostra, A::Formulario, "TFrm_GrupoZavizirGeral", {.pasta = "GrupoZavizir_Exportar"}},
    {3, "Exportao1", u"Exportação por Unidade Autônoma", 3, Mostra, A::Formulario, "TFrm_GrupoZavizir", {.pasta = "GrupoZavizir_Exportar"}},
    {3, "N47", u"-", 0, Mostra, A::Separador},
    {3, "CadastrasEventosdosConsignados1", u"Cadastras Eventos dos Consignados", 3, Mostra, A::Formulario, "TFrm_CadastraConsignados"},
    {3, "N50", u"-", 0, Mostra, A::Separador},
    {3, "Importao1", u"Importação", 3, Mostra, A::Formulario, "TFrm_ConsignadosImportarGrupoZavizir", {.pasta = "GrupoZavizir_Importar", .periodo = Periodo::Inteiros}},
    {3, "ImportaoSIMPLES1", u"Importação - S I M P L E S", 3, Mostra, A::Formulario, "TFrm_ConsignadosImportarGrupoZavizirSimples", {.pasta = "GrupoZavizir_Importar", .periodo = Periodo::DadosEmTexto}},
    {2, "N52", u"-", 0, Oculto, A::Separador},
    {2, "HoleritesOnLineOrvela1", u"Holerites On-Line - Orvela", 3, Oculto, A::Formulario, "TFrm_HoleriteOrvelaONLINE", {.pasta = "HoleritesOrvelaOnLine"}},
    {1, "Procedimentos1", u"Procedimentos", 0, Mostra, A::Submenu},
    {2, "PropriedadesdoServidor1", u"Propriedades do Servidor", 3, Mostra, A::Formulario, "TFrm_Propriedades"},
    {2, "N51", u"-", 0, Mostra, A::Separador},
    {2, "ContraChequesOnLine1", u"Contracheque ON LINE - Mensal, Geral por Unidade Autônoma.", 3, Mostra, A::Formulario, "TFrm_ContraChequeONLINE", {.pasta = "ContrachequeOnLine"}},
    {2, "ContrachequeONLINEMensalporUnidadeAutnomaeCentrosdeCustos1", u"Contracheque ON LINE - Mensal por Unidade Autônoma e Centros de Custos.", 3, Mostra, A::Formulario, "TFrm_ContraChequeONLINE_Centros", {.pasta = "ContrachequeOnLine"}},
    {2, "N53", u"-", 0, Mostra, A::Separador},
    {2, "ransparnciaFolhaModeloIporCentrodeCustos1", u"Transparência Folha - Modelo I (Quarena) - Locação", 3, Mostra, A::Formulario, "TFrm_TransparenciaFolha_Centros", {.pasta = "TransparenciaFolha"}},
    {2, "ransparnciaFolhaModeloIporSecretaria1", u"Transparência Folha - Modelo I (Quarena) - Secretaria", 3, Mostra, A::Formulario, "TFrm_TransparenciaFolha_Centros_02", {.pasta = "TransparenciaFolha"}},
    {2, "ransparnciaFolhaModeloIIporCentrodeCustos1", u"Transparência Folha - Modelo II", 3, Mostra, A::Formulario, "TFrm_TransparenciaFolha_Centros_B", {.pasta = "TransparenciaFolha"}},
    {2, "N55", u"-", 0, Mostra, A::Separador},
    {2, "Manad1", u"Manad", 3, Mostra, A::Formulario, "TFrm_Manad", {.pasta = "Exportar_MANAD"}},
    {2, "ManadVerso10021", u"Manad - Versão 1.0.0.2", 3, Mostra, A::Formulario, "TFrm_Manad_Top"},
    {1, "SIOPE1", u"SIOPE", 0, Mostra, A::Submenu},
    {2, "LocalExercciodaFun1", u"Local Exercício da Função", 1, Mostra, A::Formulario, "TFrm_SIOPE_LocalExercicio", {.navegacao = true}},
    {2, "Relatrios24", u"Relatórios", 4, Mostra, A::Submenu},
    {3, "RelatrioLocalExercciodaFuno1", u"Relatório - Local Exercício da Função", 2, Mostra, A::Listagem, "TFrm_Relatorio73"},
    {2, "N16", u"-", 0, Mostra, A::Separador},
    {2, "ipoCategoria1", u"Tipo Categoria", 1, Mostra, A::Formulario, "TFrm_CategoriaTipo", {.navegacao = true}},
    {2, "Relatrios25", u"Relatórios", 4, Mostra, A::Submenu},
    {3, "RelatriodosTiposdeCategorias1", u"Relatório dos Tipos de Categorias", 2, Mostra, A::Listagem, "TFrm_Relatorio76"},
    {2, "N41", u"-", 0, Mostra, A::Separador},
    {2, "Categorias1", u"Categorias", 1, Mostra, A::Formulario, "TFrm_CategoriaCodigo", {.navegacao = true}},
    {2, "Relatrios26", u"Relatórios", 4, Mostra, A::Submenu},
    {3, "RelatriodasCategorias1", u"Relatório das Categorias", 2, Mostra, A::Listagem, "TFrm_Relatorio75"},
    {2, "N40", u"-", 0, Mostra, A::Separador},
    {2, "ImportaDadosSIOPE1", u"Importa do SIOPE - Local do Exercício da Função", 3, Mostra, A::Formulario, "TFrm_Excel2"},
    {2, "ImportaTiposdeCategorias1", u"Importa Tipos de Categorias", 3, Mostra, A::Formulario, "TFrm_Excel3"},
    {2, "ImportaCategorias1", u"Importa Categorias", 3, Mostra, A::Formulario, "TFrm_Excel4"},
    {2, "N42", u"-", 0, Mostra, A::Separador},
    {2, "ExportadadosCSVSIOPE1", u"Exporta dados(CSV)  SIOPE", 3, Mostra, A::Formulario, "TFrm_GeraCSV", {.pasta = "Exportar_SIOPE"}},
    {1, "Apoio1", u"Apoio", 0, Mostra, A::Submenu},
    {2, "AtualizarBancodeDados1", u"Atualizar Banco de Dados", 3, Mostra, A::Formulario, "TFrm_AtualizaBancoDados"},
    {2, "N13", u"-", 0, Mostra, A::Separador},
    {2, "ExcluiFolhaATUAL1", u"Exclui Folha Atual", 3, Mostra, A::Formulario, "TFrm_ExcluiFolha"},
    {2, "N14", u"-", 0, Mostra, A::Separador},
    {2, "ExcluiEvento1", u"Exclui Evento", 3, Mostra, A::Formulario, "TFrm_ExcluiRubrica"},
    {2, "N15", u"-", 0, Mostra, A::Separador},
    {2, "LanarEventoComplementar2", u"Lançar Evento Complementar ", 3, Mostra, A::Formulario, "TFrm_LancarEvento"},
    {2, "LanarEventoComplementar1", u"Lançar Evento Complementar - Por Locação", 3, Mostra, A::Formulario, "TFrm_GeraRubricaComplementar"},
    {2, "N20", u"-", 0, Mostra, A::Separador},
    {2, "MigrandoDados20171", u"Migrando Dados - 2017", 3, Mostra, A::Formulario, "TFrm_ImportaDados"},
    {2, "MigrandodeOutroSistema1", u"Migrando de Outro Sistema", 3, Oculto, A::Formulario, "TFrm_Migrando_2"},
    {2, "N28", u"-", 0, Mostra, A::Separador},
    {2, "AjustarGraudeInstruodaRAISbaseadonoSICAP1", u"Ajustar Grau de Instrução da RAIS, baseado no SICAP", 3, Mostra, A::Formulario, "TFrm_Escolaridade"},
    {2, "N29", u"-", 0, Mostra, A::Separador},
    {2, "EmpresaNova20181", u"Empresa Nova - 2018 / Pode utilizar para zerar dados", 3, Mostra, A::Formulario, "TFrm_ImportaOrcamentoSistemaNovo", {.recusa = Recusa::ModoOnLine}},
    {2, "ImportarInicialMensal1", u"Importar Inicial - Mensal do Contracheque", 3, Mostra, A::Formulario, "TFrm_SICAP_Importar_Mensal"},
    {2, "ImportarInicialServidores1", u"Importar Servidores - Vandelar / 22/08/2019", 3, Mostra, A::Formulario, "TFrm_SICAP_Importar_Servidores"},
    {2, "N54", u"-", 0, Oculto, A::Separador},
    {2, "ImportarExcel1", u"Importar - Excel", 3, Oculto, A::Formulario, "TFrm_Excel5"},
    {2, "Importa1", u"Importa - Vandelar", 3, Oculto, A::Formulario, "TFrm_Pega"},
    {1, "ApoioM1", u"Apoio M.", 0, Mostra, A::Submenu},
    {2, "AjustaContasCorrentes1", u"Ajusta Contas Correntes", 3, Mostra, A::Formulario, "TFrm_AjustaContaCorrente"},
    {2, "Pendncias1", u"Pendências", 3, Mostra, A::Mensagem, nullptr, {.mensagem = u"Ficha do Servidor"}},
    {1, "Sair1", u"&Sair", 0, Mostra, A::Sair},
};
// clang-format on

QString Texto(const char16_t* s) { return s ? QString::fromUtf16(s) : QString(); }
// Null becomes an empty text, so a field a row leaves out reads as empty in the Item and nobody
// has to test for null. Latin-1 is enough here because the names, folders and shortcuts in the
// table are ASCII.
QString Texto(const char* s) { return s ? QString::fromLatin1(s) : QString(); }

// One pass is enough because in kLinhas a parent stands before its children. It runs once, from
// Itens(); the result is not rebuilt when rights or the working month change, as those live in
// separate state lists.
QList<Item> Monta() {
    QList<Item> itens;
    itens.reserve(qsizetype(std::size(kLinhas)));
    // Slot n holds the index of the latest row of level n. Levels start at 1, so slot 0 stays
    // unused.
    int ultimoDoNivel[4] = {-1, -1, -1, -1};
    for (const Linha& l : kLinhas) {
        Item it;
        // The place the item is about to take. This holds only while each row appends exactly one
        // item: skipping a row must happen before this point, never after an index was given out.
        it.indice = int(itens.size());
        it.nivel = l.nivel;
        // Row 0, Servidores1, is level 1 and gets -1. Rows 1 and 2, Servidores2 and Relatrios2,
        // are level 2 and get 0. Row 3, the first listing, is level 3 and gets 2, the latest level
        // 2 row, not 1.
        it.pai = l.nivel > 1 ? ultimoDoNivel[l.nivel - 1] : -1;
        // Deeper slots are not cleared when a new menu starts. A level 3 row placed straight after
        // a level 1 row would therefore take a parent from the menu before, so rows must not skip
        // a level.
        ultimoDoNivel[l.nivel] = it.indice;
        it.nome = Texto(l.nome);
        it.titulo = Texto(l.titulo);
        it.classe = l.classe;
        it.visivel = l.visivel;
        it.acao = l.acao;
        it.formulario = Texto(l.formulario);
        const Extra& x = l.extra;
        it.atalho = Texto(x.atalho);
        it.tipoRelatorio = x.tipoRelatorio;
        it.agrupaCentro = x.agrupaCentro;
        it.recusa = x.recusa;
        // Copied as an optional, so "no type given" stays apart from each real type.
        it.tipoProcessamento = x.processamento;
        it.desligaAtualizacaoAutomatica = x.desligaAutomatica;
        // At -1 the Item keeps its own default; copying the mark itself would pass it on as if it
        // were a bank code.
        if (x.banco >= 0) it.codigoBancoRemessa = x.banco;
        it.pasta = Texto(x.pasta);
        it.modoNavegacao = x.navegacao;
        // The flag becomes control names here, so whoever opens the form gets a plain list of
        // controls to hide and needs no rule for the one bank.
        if (x.ocultaNSA) it.controlesOcultos = {QStringLiteral("Label23"), QStringLiteral("ED_NSA")};
        it.tituloFormulario = Texto(x.tituloForm);
        it.tituloBotaoGerar = Texto(x.tituloGerar);
        it.reabreDados = x.reabreDados;
        it.clicaAtivaDesativaBotoes = x.ativaBotoes;
        it.periodoConsignados = x.periodo;
        it.liberaSozinho = x.liberaSozinho;
        it.mensagem = Texto(x.mensagem);
        it.desabilitado = x.desabilitado;
        itens.append(it);
    }
    return itens;
}

}  // namespace

// Built on the first call and constant from then on. That is what lets Procura return pointers
// into it and lets indexes be kept between calls. The language initializes a local static once
// even when several threads arrive together.
const QList<Item>& Itens() {
    static const QList<Item> itens = Monta();
    return itens;
}

int Indice(const QString& nome) {
    // Made from Itens() at the first lookup, to spare a scan of the whole menu each time. insert
    // replaces, so of two rows with one name only the later could be found. The search respects
    // case.
    static const QHash<QString, int> porNome = [] {
        QHash<QString, int> h;
        for (const Item& it : Itens()) h.insert(it.nome, it.indice);
        return h;
    }();
    return porNome.value(nome, -1);
}

// The result points into the static list: it stays valid while the program runs and is not to be
// deleted. An unknown name gives null, so a name taken from outside the table has to be tested
// before use.
const Item* Procura(const QString& nome) {
    const int i = Indice(nome);
    return i < 0 ? nullptr : &Itens()[i];
}

// Cuts everything up to U+0020 from both ends, control characters included. QString::trimmed
// differs: it keeps most control characters and drops other blanks, such as the no-break space. A
// text of blanks alone comes out empty, since the first loop stops at fim and leaves nothing for
// the second. One level 2 caption, "Lançar Evento Complementar ", ends in a blank, and its right
// matches with or without it thanks to this cut.
QString Apara(const QString& texto) {
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto[inicio].unicode() <= 0x20) ++inicio;
    while (fim > inicio && texto[fim - 1].unicode() <= 0x20) --fim;
    return texto.mid(inicio, fim - inicio);
}

// Only the first "&" goes: "&Relacionais" becomes "Relacionais" and "A && B" becomes "A & B". A
// caption without one comes back as it was.
QString SemPrimeiroE(const QString& titulo) {
    QString s = titulo;
    const qsizetype i = s.indexOf(u'&');
    if (i >= 0) s.remove(i, 1);
    return s;
}

namespace {

// Letters and digits a menu may be opened by (accented letters are not).
bool TeclaAtalho(QChar c) {
    // The ranges are written out because QChar::isLetter would let "Ó" or "ç" through.
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

// Position of the character the caption marks with "&", or -1 ("&&" is a plain "&").
qsizetype Atalho(const QString& titulo) {
    // Stops one short of the end so that the next character exists; a lone "&" closing the caption
    // marks nothing.
    for (qsizetype i = 0; i + 1 < titulo.size(); ++i) {
        if (titulo[i] != u'&') continue;
        if (titulo[i + 1] != u'&') return i + 1;
        // Steps over the second half of "&&". Otherwise in "A&&B" that second "&" would be seen
        // next, followed by "B", and "B" would count as marked.
        ++i;
    }
    return -1;
}

}  // namespace

// Gives the captions access letters that do not clash, moving letters already given when that
// makes room for one more caption. It is a bipartite matching grown one caption at a time:
// captions on one side, letters on the other. Captions that arrive with a mark are fixed and never
// move. posicao and dono describe the same pairing from both sides, so a change to one must go
// with a change to the other. The answer has the same captions in the same order.
QStringList TitulosComAtalho(const QStringList& titulos) {
    const qsizetype n = titulos.size();
    QList<qsizetype> posicao(n, -1);   // where the caption's letter stands
    QList<bool> marcado(n, false);
    QHash<QChar, qsizetype> dono;      // letter (upper case) -> caption that opens by it
    // Marked captions claim their letters before the others are placed. That is how "&Sair", last
    // on the bar, keeps the S although "Servidores" comes first. When two captions mark one
    // letter, the later is recorded as its owner and both are still returned as written.
    for (qsizetype i = 0; i < n; ++i) {
        if (const qsizetype k = Atalho(titulos[i]); k >= 0) {
            posicao[i] = k;
            marcado[i] = true;
            // Letters are stored in upper case throughout, so "s" and "S" are one key.
            dono.insert(titulos[i][k].toUpper(), i);
        }
    }
    // The positions of a caption's letters and digits, each letter once, in the caption's order.
    const auto letras = [&](qsizetype i) {
        // For "Apoio" this is 0, 1, 2, 3: the second "o" is left out, because a letter taken once
        // is taken at each of its places. The first letter is tried first, which favours the start
        // of the caption.
        QList<qsizetype> out;
        QSet<QChar> vistas;
        for (qsizetype k = 0; k < titulos[i].size(); ++k) {
            const QChar c = titulos[i][k];
            if (TeclaAtalho(c) && !vistas.contains(c.toUpper())) {
                vistas.insert(c.toUpper());
                out << k;
            }
        }
        return out;
    };
    for (qsizetype i = 0; i < n; ++i) {
        if (marcado[i]) continue;
        // Breadth first from the caption's own letters: its first free one when
        // there is one, else the fewest menus before it moved to another of theirs.
        QHash<qsizetype, std::pair<qsizetype, qsizetype>> veioDe;   // caption -> (caption, position) that wants its letter
        // The list serves as the queue and grows while f walks along it. Captions are looked at in
        // the order they were reached, so the shortest chain of moves is found first.
        QList<qsizetype> fila{i};
        // The pair of -1 marks the start of the chain and is what ends the walk back below.
        veioDe.insert(i, {-1, -1});
        // When fim is still -1 after the search, no chain of moves frees a letter. The walk back
        // then does nothing: no other caption moves, and this one is returned without a mark.
        qsizetype fim = -1, livre = -1;
        for (qsizetype f = 0; f < fila.size() && fim < 0; ++f) {
            const qsizetype c = fila[f];
            for (const qsizetype k : letras(c)) {
                const QChar l = titulos[c][k].toUpper();
                // Looked up with constFind because value() would answer 0 for a letter nobody has,
                // and 0 is a real caption.
                const auto o = dono.constFind(l);
                if (o == dono.constEnd()) {
                    // fim is the caption that can take a free letter, which may be several steps
                    // away from i. The break leaves only the loop over letters; the outer loop
                    // ends because fim is no longer negative.
                    fim = c;
                    livre = k;
                    break;
                }
                // A marked owner keeps its letter, so it is no way forward. An owner already in
                // veioDe was reached by a chain at least as short, and entering it again could
                // send the walk back round in a circle.
                if (!marcado[*o] && !veioDe.contains(*o)) {
                    // Notes who wants the owner's letter and where that letter stands in the
                    // wanting caption, which is what the walk back needs to hand it over.
                    veioDe.insert(*o, {c, k});
                    fila << *o;
                }
            }
        }
        // Each menu on the way takes the letter of the next one.
        for (qsizetype c = fim, k = livre; c >= 0;) {
            // Take "AB" and then "A". "AB" gets A at first. "A" finds its only letter taken and
            // queues "AB", which has B free, so fim is "AB" and livre is 1. The walk gives B to
            // "AB", then A to "A", and the result is "A&B" and "&A".
            posicao[c] = k;
            // The letter this caption gives up needs no removal: the next step of the walk writes
            // the new owner over it. The caption being placed ends the walk and had no letter to
            // give up.
            dono.insert(titulos[c][k].toUpper(), c);
            const auto [anterior, suaPosicao] = veioDe.value(c);
            c = anterior;
            k = suaPosicao;
        }
    }
    QStringList saida;
    for (qsizetype i = 0; i < n; ++i) {
        QString t = titulos[i];
        // A caption that came with a mark is returned as it was; inserting here would give it a
        // second "&". A caption with position -1 also stays bare.
        if (!marcado[i] && posicao[i] >= 0) t.insert(posicao[i], u'&');
        saida << t;
    }
    return saida;
}

// The captions a right of this class can be granted by, hidden items included. A caption shared by
// several items appears once for each, so "Holerites" comes four times among the reports. Level 1
// menus are left out, matching AplicaDireitos, which asks no right for them. The "&" is removed
// here but not there: level 2 and 3 captions hold none in the table, and one that did would be
// listed in a form that no longer matches its item.
QStringList ListaDireitos(int classe) {
    // Menu order already puts each level-3 item right after its level-2 parent.
    QStringList lista;
    for (const Item& it : Itens())
        if (it.nivel >= 2 && it.classe == classe) lista.append(SemPrimeiroE(it.titulo));
    return lista;
}

// Gives the text that stops the item, or nothing when it may go on. The month, mode and user level
// come in as arguments, so the answer holds for the moment of the call and should be asked again
// each time the item is used, not kept.
std::optional<QString> Impedimento(const Item& item, const QString& mesFolha, bool modoOnLine,
                                   const QString& nivelUsuario) {
    bool numero = false;
    switch (item.recusa) {
        case Recusa::Nenhuma:
            break;
        case Recusa::SefipMensal: {
            // A month that is not a number never reaches the form either.
            const int mes = mesFolha.toInt(&numero);
            // A text that is no number converts to 0, which would slip past the test for 12, so
            // the flag is tested first. "07" goes on; "13" and an empty month are refused.
            if (!numero || mes > 12)
                return QStringLiteral("Atenção, gerar arquivo - SEFIP 8.4 somente nas folhas 01 a 12.");
            break;
        }
        case Recusa::SefipDecimo: {
            const int mes = mesFolha.toInt(&numero);
            // The counterpart of SefipMensal: only 13 goes on, so no working month opens both
            // SEFIP items.
            if (!numero || mes != 13)
                return QStringLiteral("Atenção, gerar arquivo - SEFIP Décimo 8.4 somente na folha 13.");
            break;
        }
        case Recusa::ModoOnLine:
            // Carried by EmpresaNova20181 alone, whose caption says it can be used to clear data.
            // It is refused outright in on-line mode, whoever the user is.
            if (modoOnLine) return QStringLiteral("Atenção, procedimento cancelado!");
            break;
        case Recusa::NivelUsuario:
            // An exact match, accent and case included: "AVANCADO" and "Avançado" are both
            // refused, and so is an empty level. This comes on top of the caption right that
            // AplicaDireitos checks.
            if (nivelUsuario != QStringLiteral("AVANÇADO")) return QStringLiteral("Atenção, você não é autorizado.");
            break;
    }
    // Comes after the switch, so a refusal would win over the item's own text. The text travels
    // the same way as a refusal because the caller's part is the same: show it and open nothing,
    // as AbreFormulario is false for this action.
    if (item.acao == Acao::Mensagem) return item.mensagem;
    return std::nullopt;
}

// Written out by hand, not gathered from the .pasta values in kLinhas, so a new folder there does
// not appear here by itself. Exportar_Transparencia, the folder of ransparnciaFolhaOrvela1, is not
// among them; it differs from the last name in case alone.
QStringList PastasExportacao() {
    return {QStringLiteral("SICAP"),
            QStringLiteral("ContrachequeOnLine"),
            QStringLiteral("TransparenciaFolha"),
            QStringLiteral("Exportar_MANAD"),
            QStringLiteral("HoleritesOrvelaOnLine"),
            QStringLiteral("GrupoZavizir_Importar"),
            QStringLiteral("GrupoZavizir_Exportar"),
            QStringLiteral("Exportar_SIOPE"),
            QStringLiteral("Exportar_CSV"),
            QStringLiteral("Exportar_TRANSPARENCIA")};
}

// The path comes back whether or not the folder could be made, so a failure shows only when
// something is written there. mkdir makes a single level: pastaSistema itself has to exist
// already. Calling it again for an existing folder changes nothing.
QString CriaPastaExportacao(const QString& pastaSistema, const QString& nome) {
    const QDir base(pastaSistema);
    if (!base.exists(nome)) base.mkdir(nome);  // failure ignored on purpose
    return base.filePath(nome);
}

// Separates items that depend on a form from those that do not. Disponivel builds on it, so a
// submenu, separator, message or exit item is never greyed for want of a form. A new action falls
// under default and counts as opening none until it is listed here.
bool AbreFormulario(const Item& item) {
    switch (item.acao) {
        case Acao::Formulario:
        case Acao::Relatorio:
        case Acao::Listagem:
        case Acao::Usuarios:
            return true;
        default:
            return false;
    }
}

namespace {
// The order of the tests matters. An item without a form is available at once, an unset check
// takes each form as present, and only then is the check called, with an item that does name a
// form. Calling the check before testing that it is set would fail.
bool Disponivel(const FormularioDisponivel& disponivel, const Item& item) {
    return !AbreFormulario(item) || !disponivel || disponivel(item);
}
}  // namespace

// The state with no rights applied: an item is greyed only when its form is not available or the
// row disables it, and visibility is the table's own. There is one entry per item in the order of
// Itens(), so Indice gives the place of an item in it.
QList<Estado> EstadoInicial(const FormularioDisponivel& disponivel) {
    QList<Estado> estados;
    estados.reserve(Itens().size());
    for (const Item& it : Itens()) estados.append({Disponivel(disponivel, it) && !it.desabilitado, it.visivel});
    return estados;
}

// Works from the table each time and not from an earlier state, so changing user needs no reset.
// With no captions granted, level 1 menus and submenus stay enabled and the other level 2 and 3
// items are disabled.
QList<Estado> AplicaDireitos(const QStringList& titulos, const FormularioDisponivel& disponivel) {
    // Rights are captions: every item sharing a granted caption is granted with it.
    QSet<QString> aparados;
    // Two sets because the levels compare differently: level 2 after Apara on both sides, level 3
    // exactly as written. Granting "Resumo Geral " with a blank at the end enables ResumoGeral9 at
    // level 2 but not ResumoGeral1 at level 3; without the blank it enables both.
    QSet<QString> exatos;
    for (const QString& t : titulos) {
        aparados.insert(Apara(t));
        exatos.insert(t);
    }
    QList<Estado> estados;
    estados.reserve(Itens().size());
    for (const Item& it : Itens()) {
        Estado e{true, it.visivel};
        // Bar menus and submenus do nothing but open, so they carry no right; what they hold is
        // judged row by row.
        if (it.nivel >= 2 && it.classe != ClasseSubmenu) {
            e.habilitado = it.nivel == 2 ? aparados.contains(Apara(it.titulo)) : exatos.contains(it.titulo);
            // A registry the user may not use is not shown at all; reports and
            // procedures stay in sight, greyed.
            if (!e.habilitado && it.classe == ClasseCadastro) e.visivel = false;
        }
        // Comes after the rights, so no grant can enable an item that has no form or is disabled
        // in the table. It leaves visivel alone: a registry the user may use but whose form is not
        // available is shown greyed, while one without the right was hidden above.
        if (!Disponivel(disponivel, it) || it.desabilitado) e.habilitado = false;
        estados.append(e);
    }
    return estados;
}

const QList<BotaoBarra>& BotoesBarra() {
    // A button follows the menu item it names, so it needs no right of its own. The calculator has
    // no menu item and an empty name. The other names must match kLinhas exactly: a name Indice
    // cannot find counts as no item, and the button would stay enabled whatever the user's rights.
    static const QList<BotaoBarra> botoes = {
        {QStringLiteral("SpeedButton12"), QStringLiteral("Servidores"), QStringLiteral("Servidores2")},
        {QStringLiteral("SpeedButton7"), QStringLiteral("S E F I P"), QStringLiteral("SEFIP2")},
        {QStringLiteral("SpeedButton2"), QStringLiteral("D I R F"), QStringLiteral("DIRF2014AnoBase20131")},
        {QStringLiteral("SpeedButton3"), QStringLiteral("R A I S"), QStringLiteral("RAIS2014AnoBase20131")},
        {QStringLiteral("SpeedButton4"), QStringLiteral("S I C A P"), QStringLiteral("SICAP1")},
        {QStringLiteral("SpeedButton6"), QStringLiteral("Usuários"), QStringLiteral("Usurios2")},
        {QStringLiteral("SpeedButton5"), QStringLiteral("Calculadora"), QString()},
        {QStringLiteral("SpeedButton8"), QStringLiteral("Atualiza Banco de Dados"), QStringLiteral("AtualizarBancodeDados1")},
        {QStringLiteral("SpeedButton1"), QStringLiteral("Sair do Sistema"), QStringLiteral("Sair1")},
    };
    return botoes;
}

// One answer per button, in the order of BotoesBarra(). Takes the list from EstadoInicial or
// AplicaDireitos, whose order is what makes the index valid.
QList<bool> EstadoBotoes(const QList<Estado>& estados) {
    QList<bool> habilitados;
    for (const BotaoBarra& b : BotoesBarra()) {
        const int i = b.itemMenu.isEmpty() ? -1 : Indice(b.itemMenu);
        // A button without an item is enabled, and so is one whose index lies past the end of the
        // list, which keeps the read in bounds. An empty list therefore enables the whole bar.
        // Visibility is not looked at, but a registry hidden for want of a right is disabled too,
        // so its button follows.
        habilitados.append(i < 0 || i >= estados.size() || estados[i].habilitado);
    }
    return habilitados;
}

}  // namespace menu
