/*
 * Turns the rows of one static table into working lookup dialogs. A dialog's class name selects
 * its row, the row becomes a LookupSpec with its SQL statement, and the LookupDialog base is built
 * from that spec. Data goes in and out through TGlobal, addressed by pointers to members:
 * parameters are read from it before the set opens, and the chosen row is written to it. Callers
 * therefore set the parameter values before showing a dialog and read the results after it.
 */
#include "registries/ui/uFrm_Procura.h"

#include <cstring>
#include <stdexcept>

#include "core/CpfEmSql.h"
#include "core/uGlobal.h"
#include "core/udmPrincipal.h"

TFrm_ProcuraLocacoes* Frm_ProcuraLocacoes = nullptr;
TFrm_ProcuraCentros* Frm_ProcuraCentros = nullptr;
TFrm_ProcuraSecretarias* Frm_ProcuraSecretarias = nullptr;
TFrm_ProcuraVinculos* Frm_ProcuraVinculos = nullptr;
TFrm_ProcuraEventos* Frm_ProcuraEventos = nullptr;
TFrm_ProcuraBaseFixa* Frm_ProcuraBaseFixa = nullptr;

namespace {

constexpr auto Texto = dataset::FieldType::String;
constexpr auto Inteiro = dataset::FieldType::Integer;
constexpr auto Data = dataset::FieldType::Date;
using G = TGlobal;

}  // namespace

// The table is built on the first call and lives until the program ends, so references to its rows
// stay valid. The principal statement is static too, and declared first, because its row keeps
// only the pointer from constData(); a plain local would leave that pointer dangling. The
// three-argument arg() fills %1 to %3 in one pass, so a percent sign inside an inserted fragment
// is not taken for a marker.
const std::vector<ProcuraDescricao>& procuras() {
    // class, caption, table; columns (field, type, width, title, pixels); values filled; pad, then the rest
    // The principal-bond lookup compares CPFs by their digits, as the run
    // and the save gather a person: masked or not, one CPF. It offers no
    // second bond: the save refuses a link to one, which gathers nobody.
    static const QByteArray principal =
        QStringLiteral("SELECT A.IDSERVIDOR, UPPER(A.SERVIDOR) AS SERVIDOR, A.CPF FROM SERVIDORES A"
                       " WHERE ( CAST(:CPF AS VARCHAR(14)) = '000.000.000-00' OR %1 = %2 )"
                       " AND A.IDSERVIDOR <> :IDSERVIDOR AND NOT (%3) ORDER BY A.IDSERVIDOR")
            .arg(SqlCpfPorDigitos(QStringLiteral("A.CPF")), SqlCpfPorDigitos(QStringLiteral("CAST(:CPF AS VARCHAR(14))")),
                 SqlNomeiaVinculoPrincipal(QStringLiteral("A")))
            .toUtf8();
    // Rows are positional, so a value further on needs its predecessors filled in, with "" for an
    // unused text. Destinations line up with columns: in the events row the third column, TIPO,
    // goes to EventoTipo, while the functions row names one destination and returns the code
    // alone. Where a row has its own statement, the table name and filter play no part in the SQL,
    // which is why the situations row can leave the table empty.
    static const std::vector<ProcuraDescricao> tabela = {
        {"TFrm_ProcuraLocacoes", "L O C A Ç Õ E S", "LOCACOES", {{"IDLOCACAO", Texto, 4, "Código", 100}, {"LOCACAO", Texto, 100, "Locação", 450}}, {&G::LocacaoCodigo, &G::LocacaoNome}, 4},
        {"TFrm_ProcuraGCentros", "Grupos de Centros de Custos", "GRUPOCENTROS", {{"IDGRUPO", Texto, 4, "", 80}, {"GRUPO", Texto, 150, "", 480}}, {&G::GrupoCentrosCodigo, &G::GrupoCentrosNome}, 4},
        {"TFrm_ProcuraCentros", "C E N T R O S   D E   C U S T O S", "CENTROS", {{"IDCENTRO", Texto, 4, "Código", 100}, {"CENTRO", Texto, 100, "Centro de Custo", 450}}, {&G::CentroCodigo, &G::CentroNome}, 4},
        {"TFrm_ProcuraPCCS", "P C C S - Planos de Cargos, Carreiras e Salários", "PCCS", {{"IDPCCS", Texto, 4, "Código", 100}, {"PCCS", Texto, 100, "PCCS - Plano de Cargos, Carreiras e Salários", 450}}, {&G::PCCSCodigo, &G::PCCSNome}, 4},
        {"TFrm_ProcuraSecretarias", "S E C R E T A R I A S", "SECRETARIAS", {{"IDSECRETARIA", Texto, 4, "", 100}, {"SECRETARIA", Texto, 100, "", 450}}, {&G::SecretariaCodigo, &G::SecretariaNome}, 4},
        {"TFrm_ProcuraCategoriaTipo", "T I P O  D E  C A T E G O R I A  -  S I O P E", "CATEGORIATIPO", {{"I_TIPO", Inteiro, 0, "Código", 100}, {"TIPO", Texto, 500, "Tipo", 500}}, {&G::CategoriaTipoCodigo, &G::CategoriaTipoNome}, 4, "", "000"},
        {"TFrm_ProcuraCategoriaCodigo", "C A T E G O R I A  -  S I O P E", "CATEGORIACODIGO", {{"I_CODIGO", Inteiro, 0, "Código", 100}, {"CATEGORIA", Texto, 500, "Categoria", 500}}, {&G::CategoriaCodigoCodigo, &G::CategoriaCodigoNome}, 4, "", "000"},
        {"TFrm_ProcuraBancos", "B A N C O S", "BANCOS", {{"IDBANCO", Texto, 5, "Código", 100}, {"BANCO", Texto, 100, "Banco", 450}}, {&G::BancoCodigo, &G::BancoNome}, 5},
        {"TFrm_ProcuraCargos", "C A R G O S", "CARGOS", {{"IDCARGO", Texto, 4, "Código", 100}, {"CARGO", Texto, 100, "Cargo", 450}}, {&G::CargoCodigo, &G::CargoNome}, 4},
        {"TFrm_ProcuraFuncoes", "C A R G O   E M   C O M I S S Ã O", "FUNCOES", {{"IDFUNCAO", Texto, 4, "Código", 100}, {"FUNCAO", Texto, 100, "Cargo em Comissão", 450}}, {&G::FuncaoCodigo}, 4},
        {"TFrm_ProcuraVinculos", "V Í N C U L O S", "VINCULO", {{"IDVINCULO", Texto, 1, "Código", 100}, {"VINCULO", Texto, 30, "Vínculo", 450}}, {&G::VinculoCodigo, &G::VinculoNome}},
        {"TFrm_ProcuraEscolaridades", "E S C O L A R I D A D E S", "ESCOLARIDADE", {{"IDESCOLARIDADE", Texto, 1, "Código", 100}, {"ESCOLARIDADE", Texto, 25, "Escolaridade", 450}}, {&G::EscolaridadeCodigo}},
        // The local of exercise comes back in the schooling level's variable.
        {"TFrm_ProcuraSIOPELOCAL", "SIOPE Local Exercício da Função", "SIOPE_LOCALEXERCICIO", {{"CODIGO", Texto, 8, "Código", 100}, {"DESCRICAO", Texto, 200, "Descrição", 400}}, {&G::EscolaridadeCodigo}},
        {"TFrm_ProcuraTipoComprovante", "Tipo Comprovante", "TIPOCOMPROVANTE", {{"IDTIPO", Texto, 3, "Código", 60}, {"TIPO", Texto, 100, "Tipo Comprovante", 500}}, {&G::TipoComprovanteCodigo, &G::TipoComprovanteNome}, 3},
        {"TFrm_ProcuraLotesHolerites", "LOTES HOLERITES", "LOTESHOLERITES",
         {{"IDLOTE", Texto, 9, "Lote", 80}, {"DESCRICAO", Texto, 100, "Descrição", 350}, {"IDTIPO", Texto, 3, "Cód.Tipo", 60},
          {"TIPO", Texto, 100, "Tipo Comprovante", 300}, {"MES", Texto, 2, "Mês", 40}, {"ANO", Texto, 4, "Ano", 40},
          {"D_TRANSMISSAO", Data, 0, "Dt.Transmissao", 120}},
         {&G::LoteCodigo, &G::LoteDescricao, &G::LoteTipoCodigo, &G::LoteTipoNome, &G::LoteMesFolha, &G::LoteAnoFolha,
          &G::LoteDataTransmissao},
         9, "", "",
         "SELECT A.IDLOTE, A.DESCRICAO, A.IDTIPO, B.TIPO, A.MES, A.ANO, A.D_TRANSMISSAO FROM LOTESHOLERITES A"
         " LEFT JOIN TIPOCOMPROVANTE B ON A.IDTIPO = B.IDTIPO",
         {919, 330}},
        {"TFrm_ProcuraEventos", "E V E N T O S", "EVENTOS",
         {{"IDEVENTO", Texto, 3, "Código", 70}, {"EVENTO", Texto, 100, "Evento", 380}, {"TIPO", Texto, 1, "Tipo", 40},
          {"AUTOMATICO", Texto, 1, "Automático", 70}},
         {&G::EventoCodigo, &G::EventoNome, &G::EventoTipo, &G::EventoAutomatico}, 3},
        {"TFrm_ProcuraEventosC", "E V E N T O S   -   C R É D I T O", "EVENTOS", {{"IDEVENTO", Texto, 3, "Código", 100}, {"EVENTO", Texto, 100, "Evento", 450}}, {&G::EventoCodigo}, 3, "A.TIPO='C'"},
        {"TFrm_ProcuraEventosD", "E V E N T O S   -   D É B I T O", "EVENTOS", {{"IDEVENTO", Texto, 3, "Código", 100}, {"EVENTO", Texto, 100, "Evento", 450}}, {&G::EventoCodigo}, 3, "A.TIPO='D'"},
        {"TFrm_ProcuraBaseFixa", "BASES DE CÁLCULOS FIXAS", "BASE_FIXA", {{"IDBASE_FIXA", Texto, 4, "Código", 100}, {"BASE_FIXA", Texto, 100, "Base Fixa", 450}}, {&G::BaseFixaCodigo}, 4},
        {"TFrm_ProcuraServidor", "S E R V I D O R E S", "SERVIDORES", {{"IDSERVIDOR", Texto, 8, "Matricula", 100}, {"SERVIDOR", Texto, 100, "Servidor", 400}, {"CPF", Texto, 14, "", 120}},
         {&G::ServidorCodigo, &G::ServidorNome, &G::ServidorCPF}, 8, "", "",
         "SELECT A.IDSERVIDOR, UPPER(A.SERVIDOR) AS SERVIDOR, A.CPF FROM SERVIDORES A ORDER BY A.IDSERVIDOR"},
        // The other bonds of the person (same CPF, by its digits), or with the empty CPF mask
        // every other employee; never the employee the caller has on screen.
        {"TFrm_ProcuraServidorPrincipal", "S E R V I D O R E S", "SERVIDORES", {{"IDSERVIDOR", Texto, 8, "Matricula", 100}, {"SERVIDOR", Texto, 100, "Servidor", 400}, {"CPF", Texto, 14, "", 120}},
         {&G::ServidorCodigo, &G::ServidorNome, &G::ServidorCPF}, 8, "", "",
         principal.constData(),
         {613, 330}, {{"CPF", &G::ProcuraCPF}, {"IDSERVIDOR", &G::ProcuraIDServidor}}},
        {"TFrm_ProcuraGrupoServidores", "Procura Grupo de Servidores", "GRUPOS", {{"IDGRUPO", Texto, 3, "Código", 70}, {"GRUPO_SERVIDORES", Texto, 100, "Grupo Servidores", 500}},
         {&G::GrupoServidoresCodigo, &G::GrupoServidoresNome}, 3, "", "",
         "SELECT A.IDGRUPO, UPPER(A.GRUPO) AS GRUPO_SERVIDORES FROM GRUPOS A ORDER BY A.IDGRUPO"},
        // The situations are a fixed list, so the dialog offers them in an empty database too.
        {"TFrm_ProcuraSituacao", "S I T U A Ç Ã O", "", {{"SITUACAO", Texto, 50, "", 0}}, {&G::SituacaoCodigo}, 0, "", "",
         "SELECT CAST('ATIVO' AS VARCHAR(50)) AS SITUACAO FROM RDB$DATABASE"
         " UNION ALL SELECT CAST('SUSTADO' AS VARCHAR(50)) FROM RDB$DATABASE"
         " UNION ALL SELECT CAST('DEMITIDO' AS VARCHAR(50)) FROM RDB$DATABASE"
         " UNION ALL SELECT CAST('TODOS' AS VARCHAR(50)) FROM RDB$DATABASE ORDER BY 1",
         {613, 330}, {}, {{0, &G::SituacaoNome}}, false},
    };
    return tabela;
}

// Compares the text of the names, case included, not the pointers. The public constructor calls
// this while delegating, so an unknown class throws before any dialog is built.
const ProcuraDescricao& procura(const char* classe) {
    for (const ProcuraDescricao& p : procuras())
        if (std::strcmp(p.classe, classe) == 0) return p;
    throw std::logic_error(std::string("no lookup ") + classe);
}

namespace {

// Builds the statement from the row unless it brings its own. The credit events give SELECT
// A.IDEVENTO, UPPER(A.EVENTO) AS EVENTO FROM EVENTOS A WHERE A.TIPO='C' ORDER BY A.IDEVENTO. It
// needs at least one column, and sql and filtro must be "" rather than null when unused, as their
// first character is read.
QString instrucaoProcura(const ProcuraDescricao& p) {
    if (*p.sql) return QString::fromLatin1(p.sql);
    const QString chave = QString::fromLatin1(p.colunas.front().campo);
    QStringList colunas{QStringLiteral("A.") + chave};
    // Starts at 1 because the key is already in the list. These columns pass through UPPER, so
    // they should be text; the payslip lots, with a date among theirs, use their own statement.
    // The alias keeps the field's name for the set to find.
    for (size_t i = 1; i < p.colunas.size(); ++i)
        colunas << QStringLiteral("UPPER(A.%1) AS %1").arg(QString::fromLatin1(p.colunas[i].campo));
    QString sql = QStringLiteral("SELECT %1 FROM %2 A").arg(colunas.join(QStringLiteral(", ")), QString::fromLatin1(p.tabela));
    if (*p.filtro) sql += QStringLiteral(" WHERE ") + QString::fromLatin1(p.filtro);
    return sql + QStringLiteral(" ORDER BY A.") + chave;
}

// Translates a table row into the spec LookupDialog takes. The two lambdas capture copies of the
// lists they need, so they do not depend on p once the spec is made.
ui::LookupSpec especificacao(const ProcuraDescricao& p) {
    ui::LookupSpec s;
    s.caption = QString::fromUtf8(p.titulo);
    s.clientSize = p.tamanho;
    s.sql = instrucaoProcura(p);
    // Fields and grid columns are filled in the same pass, so both keep the order of the row and
    // the key stays first.
    for (const ColunaProcura& c : p.colunas) {
        const QString campo = QString::fromLatin1(c.campo);
        s.fields.push_back({campo, c.tipo, c.tamanho});
        s.columns.push_back({campo, QString::fromUtf8(c.titulo), c.largura});
    }
    s.keyField = s.fields.front().name;
    // With the banks' pad of 5, a key typed as 12 is sought as 00012; a pad of 0 leaves it as
    // typed.
    s.pad = p.pad;
    s.returns = [devolve = p.devolve, tambem = p.devolveTambem](const registry::ChosenRow& linha) {
        TGlobal& g = Global();
        // Stops at the shorter of the two lists, so columns without a destination are dropped and
        // globals the row does not name keep their old values. A null destination skips its
        // column.
        for (size_t i = 0; i < devolve.size() && i < linha.size(); ++i)
            if (devolve[i]) g.*devolve[i] = linha[i];
        // Sends an element to a second place: the situations row puts its only column, say ATIVO,
        // in SituacaoCodigo above and in SituacaoNome here. An index past the end is ignored, and
        // so is a negative one, which the cast makes huge.
        for (const auto& [i, destino] : tambem)
            if (size_t(i) < linha.size()) g.*destino = linha[size_t(i)];
    };
    if (!p.parametros.empty()) {
        // The globals are read when this hook runs, not when the dialog is built. For the
        // principal-bond lookup, :CPF comes from ProcuraCPF and :IDSERVIDOR from
        // ProcuraIDServidor. Rows without parameters get no hook.
        s.beforeOpen = [parametros = p.parametros](dataset::DataSet& ds) {
            const TGlobal& g = Global();
            for (const auto& [nome, origem] : parametros) ds.setParam(QString::fromLatin1(nome), g.*origem);
        };
    }
    s.searchEditHandlers = p.buscaNaEdicao;
    return s;
}

}  // namespace

// The base receives the finished spec, so the row must be complete before this point. The object
// name is the row's class, the same text procura() searches by.
TFrm_Procura::TFrm_Procura(QWidget* owner, const ProcuraDescricao& p) : LookupDialog(owner, &ConexaoPrincipal(), especificacao(p)) {
    setObjectName(QString::fromLatin1(p.classe));
    // Field 0 is the key, as the columns start with it. Only the two SIOPE category rows set a
    // format: with "000", key 7 shows as 007.
    if (*p.formatoChave) cdsPesquisa().field(0).setDisplayFormat(QString::fromLatin1(p.formatoChave));
}
