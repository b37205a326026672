#pragma once
// The program-wide state: one instance, read and assigned directly by every
// part of the program. Forms hand values to one another only through it (the
// working period, the logged user, the report request, the row chosen in a
// lookup, the values of a posting).
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "core/Processamento.h"
#include "core/uGlobalRotinas.h"
#include "platform/text/Decimal.h"

struct TGlobal {
    // --- Configuration, logged user and working period
    QString PastaSistema;       // the start-up folder (the current directory)
    int IniCodigo = 0;          // clientes.ini as read
    QString IniNome;
    bool IniWeb = false;
    bool IniRede = false;
    QString IniIPNome;
    int CodigoCliente = 0;
    bool ModoOnLine = false;
    bool ModoRede = false;
    QString MesFolha;
    QString AnoFolha;
    QString CodigoUsuario;
    QString NomeUsuario;
    QString CPFUsuario;
    QString NivelUsuario;
    bool SenhaSolicitada = false;
    bool LiberacaoAplicada = false;
    bool UsuariosAlterados = false;

    // --- Settings of clientes.ini beyond dados_cliente. Secrets: never log or show them.
    QString SenhaSupervisor;    // [seguranca] SenhaSupervisor
    int DeslocamentoSenha = 0;  // [seguranca] DeslocamentoSenha; 0 = not set, old scrambled passwords refused
    QString CodigoImportacao;   // [seguranca] CodigoImportacao; empty = the import tabs refuse to run
    QString CodigoGuarda;       // [seguranca] CodigoGuarda: the seven-digit guard of the payroll procedures
    QString UsuarioBanco;       // [banco] usuario
    QString SenhaBanco;         // [banco] senha
    int TempoEsperaBloqueio = 15;  // [banco] TempoEsperaBloqueio: seconds a write waits for a row another station holds
    // [importacao]: the databases and sheet columns the import procedures read; none has a default.
    QString BancoAnterior;      // the previous payroll system's database: a file path, or "server:path"
    QString BancoOutroSistema;  // another system's database for a new organisation (a file in PastaSistema)
    QString BancoCliente;       // a customer's database with its financial rows (a file in PastaSistema)
    QString ColunaCEP;          // the employee sheet's postcode column (letters); empty = postcodes stay empty

    // --- Organisation profile (PerfilOrgao)
    bool PerfilEncontrado = false;  // a profile row matched CodigoCliente
    QString CodigoOrgao;
    QString CNPJOrgao;
    QString CodigoUAPadrao;
    QString NomeOrgao;
    QString EnderecoOrgao;
    QString BairroOrgao;
    QString CidadeOrgao;
    QString UFOrgao;
    QString TelefoneOrgao;
    QString CEPOrgao;
    QString EmailOrgao;
    QString CodigoIBGE;
    QString NomeResponsavel;
    QString CPFResponsavel;
    QString BancoOnLine;
    QString ServidorRede;
    QString SeparadorServidor;
    bool DecimoAniversario = false;
    bool MesComercial = false;
    bool SugereNSA = false;
    QString CodigoEmpresaBanco;
    QString NomeFundoRPPS;
    // The Bradesco ledger codes ("razão") of the company's and the payees'
    // accounts: installation values, empty when the profile has none.
    QString RazaoContaEmpresaBradesco;
    QString RazaoContaFavorecidoBradesco;
    // The customer's address in every Caixa SIACC 240 segment B; empty when
    // the profile has none (the file is then refused).
    QString EnderecoSIACC240, BairroSIACC240, CidadeSIACC240, CEPSIACC240;
    // The text of the Bradesco online payslip's message record (up to 40).
    QString MensagemHoleriteBradesco;
    int BaseConsignado001 = 0;
    int BaseConsignado104 = 0;
    int BaseConsignado237 = 0;
    int BaseConsignado394 = 0;
    int BaseConsignado318 = 0;
    int BaseConsignado655 = 0;
    // Absent until a profile row creates them.
    std::optional<QStringList> ListaCompetencias;
    std::optional<QStringList> ListaAnos;
    std::optional<QStringList> ListaUnidades;

    // --- Fixed defaults and report looks
    bool Zebrado = false;
    bool ZebradoGrupo = false;
    // The page count of the report prepared last, for reports that print "n/N".
    int TotalPaginas = 0;
    QString CorLinha1;
    QString CorLinha2;
    QString CorLinha3;
    QString CorLinha4;
    QString CorCabecalho;
    QString EstadoRelatorio;
    QString TituloSistema;

    // --- System events, indexes 1 to 20 (element 0 unused)
    std::array<QString, 21> EventosSistemaCodigo;
    std::array<QString, 21> EventosSistemaNome;
    std::array<QString, 21> EventosSistemaTipo;

    // --- Report request
    int TipoRelatorio = 0;
    QString TituloRelatorio;

    // --- Payroll processing and postings
    std::optional<folha::Processamento> TipoProcessamento;  // empty until an opener of the run form sets it
    bool AtualizacaoAutomatica = false;
    bool FolhaAberta = false;
    Decimal LancamentoQuantidade;
    Decimal LancamentoValor;
    int LancamentoPrazo = 0;
    int LancamentoPrazoTotal = 0;
    QString LancamentoAutomatico;

    // --- Bank files and statutory returns
    int CodigoBancoRemessa = 0;
    bool ConvenioEscolhido = false;
    QString ConvenioCodigo;
    QString ConvenioNome;
    int PercentualSEFIP = 100;   // the SEFIP projection: the credits' share written to the return

    // --- Registry and lookup results
    std::array<QString, 7> LinhaEscolhida;
    bool CamposOk = false;
    QString SQLProximoCodigo;
    QString ProcuraCPF;
    QString ProcuraIDServidor;
    QString GrupoSelecionado;

    QString EventoCodigo;
    QString EventoNome;
    QString EventoTipo;
    QString EventoAutomatico;
    QString BaseFixaCodigo;
    QString BancoCodigo;
    QString BancoNome;
    QString CargoCodigo;
    QString CargoNome;
    QString CentroCodigo;
    QString CentroNome;
    QString FuncaoCodigo;
    QString LocacaoCodigo;
    QString LocacaoNome;
    QString GrupoServidoresCodigo;
    QString GrupoServidoresNome;
    QString SecretariaCodigo;
    QString SecretariaNome;
    QString PCCSCodigo;
    QString PCCSNome;
    QString VinculoCodigo;
    QString VinculoNome;
    QString EscolaridadeCodigo;
    QString GrupoCentrosCodigo;
    QString GrupoCentrosNome;
    QString PesquisaGrupoCentrosCodigo;
    QString PesquisaGrupoCentrosNome;
    QString SituacaoCodigo;
    QString SituacaoNome;
    QString TipoComprovanteCodigo;
    QString TipoComprovanteNome;
    QString LoteCodigo;
    QString LoteDescricao;
    QString LoteTipoCodigo;
    QString LoteTipoNome;
    QString LoteMesFolha;
    QString LoteAnoFolha;
    QString LoteDataTransmissao;
    QString CategoriaTipoCodigo;
    QString CategoriaTipoNome;
    QString CategoriaCodigoCodigo;
    QString CategoriaCodigoNome;
    QString ServidorCodigo;
    QString ServidorNome;
    QString ServidorCPF;
};

// The one instance.
TGlobal& Global();

// Back to a freshly constructed state, and the next InicializaGlobal runs again.
void ReiniciaGlobal();

// The codes of EventosSistemaCodigo that are set, in their order.
QStringList CodigosEventosSistema(const TGlobal& g);

enum class EstadoInicializacao {
    Pronta,              // profile selected
    PerfilInexistente,   // no profile row for codigo
    PerfisIlegiveis,     // the profile file is missing or cannot be read
    PerfisInvalidos,     // the profile file or the selected row is malformed
};

struct ResultadoInicializacao {
    bool ok = false;
    EstadoInicializacao estado = EstadoInicializacao::Pronta;
    QString mensagem;  // for the clerk; empty when ok
};

// Start-up of the state, once per process (a later call does nothing and
// returns the first call's result): the start-up folder, clientes.ini, the
// fixed defaults, the database switches, the organisation profile read from
// arquivoPerfis, and the system events. When no profile is selected the
// profile stays unset (lists absent) and the result says why; the program
// must then not go on.
ResultadoInicializacao InicializaGlobal(const QString& arquivoPerfis);
