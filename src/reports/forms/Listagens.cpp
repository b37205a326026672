/*
 * Prints the register listings of the payroll from three static definition tables: plain listings,
 * legal tables with numbered value bands, and masters with sub-details. CriaListagemCadastro finds
 * a form name in one of these tables and wraps the definition in the matching Listagem subclass.
 * abreDados must run before the body is printed, because it fills the rows that corpoDados hands
 * to the engine. The subclasses place their items from the definition and record number formats in
 * mascaras_ under the field name. They keep references to the definitions, which the static tables
 * hold for the rest of the program.
 */
#include "reports/forms/Listagens.h"

#include <functional>

#include "platform/text/NumberFormat.h"

namespace relatorios {

using report::Align;
using report::BandContext;
using report::BandDef;
using report::Item;

namespace {

// The right edge that separator lines and message fields stretch to. Their width is this value
// minus their own start, so a line that starts at 22 is 255 wide.
constexpr double kLargura = 277;
// In the column tables below these letters give the alignment; a column that names none is
// left-aligned through the default in Coluna.
constexpr Align E = Align::Left, C = Align::Center, D = Align::Right;

// ---------------------------------------------------------------------------
// Plain listings, described by a table.

struct Coluna {
    QString titulo;
    QString campo;   // empty: a title over a field the block places itself
    double x, w;
    Align a = E;
    // Left empty, the column gets no entry in mascaras_.
    QString mascara;
};

// One listing with a single row set. The name is the lookup key of CriaListagemCadastro, and the
// columns give both the title line and the first line of each row.
struct Simples {
    const char* nome;
    const char* sql;
    std::vector<Coluna> colunas;
    Cabecalho cabecalho = Cabecalho::Listagem;
    // The height of the whole row band, so it has to cover the block as well. The default fits the
    // first line alone; a block that reaches further down needs its own value, such as 9 for one
    // extra line.
    double altura = 4.5;
    // More items below the first line (multi-line blocks).
    std::function<std::vector<Item>()> bloco;
    // Fills items whose text is not a plain column of the query, such as the joined account number
    // of listing 20.
    std::function<void(BandContext&)> aoImprimir;
};

// The second line of a position: it starts at 4.5, just below the first line's fields, and the
// listing's height of 9 leaves room for it.
std::vector<Item> blocoCargo() {
    return {rotulo("QRLabelPCCS", 22, 4.5, 14, "PCCS :", true), campo("IDPCCS", 36, 4.5, 14, C),
            campo("PCCS", 52, 4.5, 150)};
}

// Three lines at 4.5, 8.5 and 12.5, one for each cost centre of a location. The name columns are
// the aliases that the query of listing 10 gives to its three joins of CENTROS, so an alias
// changed there must change here too.
std::vector<Item> blocoLocacao() {
    std::vector<Item> v;
    const char* linhas[][3] = {{"Centro Efetivo :", "IDCENTRO", "CENTRO"},
                               {"Centro Contrato :", "IDCENTROCONTRATO", "CENTROCONTRATO"},
                               {"Centro Comissão :", "IDCENTROCOMISSAO", "CENTROCOMISSAO"}};
    double y = 4.5;
    int n = 1;
    for (const auto& l : linhas) {
        // The counter keeps the label names distinct: QRLabelCentro1 to QRLabelCentro3.
        v.push_back(rotulo(QStringLiteral("QRLabelCentro%1").arg(n++), 22, y, 24, QString::fromUtf8(l[0]), true));
        v.push_back(campo(QLatin1String(l[1]), 46, y, 14, C));
        v.push_back(campo(QLatin1String(l[2]), 62, y, 150));
        y += 4;
    }
    return v;
}

// The period's settings: titles at 0, values at 4 and the two messages at 8 and 12, which the
// listing's height of 17 covers. Unlike the other blocks it begins on the first line, beside the
// month and year.
std::vector<Item> blocoParametros() {
    std::vector<Item> v;
    // Clear of the Mês and Ano columns, the second of which ends at 17 + 18 = 35.
    const double x0 = 40;
    const char* titulos[] = {"Mês Informação", "Ano Informação", "Mês SEFIP", "Ano SEFIP", "Situação", "Dt.Situação"};
    // Each value below repeats the offset of its title, so a column is moved by changing both
    // places.
    const double xs[] = {x0, x0 + 22, x0 + 44, x0 + 66, x0 + 88, x0 + 130};
    for (int i = 0; i < 6; ++i)
        v.push_back(rotulo(QStringLiteral("QRLabelParam%1").arg(i + 1), xs[i], 0, 22, QString::fromUtf8(titulos[i]), true));
    // Each month right-aligned against its "/", each year left-aligned after it.
    v.push_back(campo("MES_INFORMACAO", x0, 4, 20, D));
    // The month field spans 40 to 60, the bar 60 to 62, and the year starts at 62. The SEFIP pair
    // repeats this 44 further right.
    v.push_back(rotulo("QRLabelBarra1", x0 + 20, 4, 2, "/", false, C));
    v.push_back(campo("ANO_INFORMACAO", x0 + 22, 4, 20));
    v.push_back(campo("MES_SEFIP", x0 + 44, 4, 20, D));
    v.push_back(rotulo("QRLabelBarra2", x0 + 64, 4, 2, "/", false, C));
    v.push_back(campo("ANO_SEFIP", x0 + 66, 4, 20));
    v.push_back(campo("SITUACAO", x0 + 88, 4, 40));
    v.push_back(campo("D_SITUACAO", x0 + 130, 4, 25));
    v.push_back(rotulo("QRLabelMensagem", x0, 8, 34, "Mensagem :", true));
    // The messages take what is left of the page width: 277 - 40 - 34 = 203.
    v.push_back(campo("MENSAGEM", x0 + 34, 8, kLargura - x0 - 34));
    v.push_back(rotulo("QRLabelAniversario", x0, 12, 34, QString::fromUtf8("Mensagem Aniversário :"), true));
    v.push_back(campo("MENSAGEM_ANIVERSARIO", x0 + 34, 12, kLargura - x0 - 34));
    return v;
}

// The table is built on the first call and never changed, so the references that ListagemSimples
// keeps stay valid. A new plain listing needs only an entry here: both the lookup and the list of
// names walk this table.
const std::vector<Simples>& simples() {
    static const std::vector<Simples> t = {
        {"TFrm_Relatorio3", "SELECT A.IDUSUARIO, UPPER(A.USUARIO) AS USUARIO, A.NIVEL FROM USUARIOS A ORDER BY A.USUARIO",
         {{"Código", "IDUSUARIO", 0, 20, C}, {"Usuário", "USUARIO", 22, 120}, {"Nível", "NIVEL", 144, 40}}},
        {"TFrm_Relatorio4",
         "SELECT A.IDCARGO, UPPER(A.CARGO) AS CARGO, A.CBO, A.N_CARGA_HORARIA, A.IDPCCS, B.PCCS FROM CARGOS A"
         " LEFT JOIN PCCS B ON A.IDPCCS = B.IDPCCS ORDER BY A.CARGO",
         {{"Código", "IDCARGO", 0, 20, C},
          {"Cargo", "CARGO", 22, 120},
          {"C B O", "CBO", 144, 25, C},
          {"Carga Horaria Semanal", "N_CARGA_HORARIA", 171, 35, C}},
         Cabecalho::Listagem, 9, blocoCargo},
        {"TFrm_Relatorio6", "SELECT A.IDORGAO, UPPER(A.ORGAO) AS ORGAO FROM ORGAO A",
         {{"C N P J", "IDORGAO", 0, 35, C}, {"Órgão", "ORGAO", 37, 200}}},
        {"TFrm_Relatorio7", "SELECT A.IDBANCO, UPPER(A.BANCO) AS BANCO FROM BANCOS A",
         {{"Código", "IDBANCO", 0, 20, C}, {"Banco", "BANCO", 22, 150}}},
        {"TFrm_Relatorio8", "SELECT A.IDCENTRO, UPPER(A.CENTRO) AS CENTRO, A.CODIGO_UA, A.CNPJ_UA FROM CENTROS A",
         {{"Código", "IDCENTRO", 0, 20, C},
          {"Centro de Custo", "CENTRO", 22, 120},
          {"Código UA", "CODIGO_UA", 144, 25, C},
          {"C N P J  Unidade Autônoma", "CNPJ_UA", 171, 45, C}}},
        {"TFrm_Relatorio10",
         "SELECT A.IDLOCACAO, UPPER(A.LOCACAO) AS LOCACAO, A.IDCENTRO, B.CENTRO, A.IDCENTROCONTRATO,"
         " C.CENTRO AS CENTROCONTRATO, A.IDCENTROCOMISSAO, D.CENTRO AS CENTROCOMISSAO FROM LOCACOES A"
         " LEFT JOIN CENTROS B ON A.IDCENTRO = B.IDCENTRO LEFT JOIN CENTROS C ON A.IDCENTROCONTRATO = C.IDCENTRO"
         " LEFT JOIN CENTROS D ON A.IDCENTROCOMISSAO = D.IDCENTRO ORDER BY A.LOCACAO",
         {{"Código", "IDLOCACAO", 0, 20, C}, {"Locação", "LOCACAO", 22, 150}},
         Cabecalho::Listagem, 17, blocoLocacao},
        {"TFrm_Relatorio17",
         "SELECT A.MES, A.ANO, A.DESCRICAO, A.MES_INFORMACAO, A.ANO_INFORMACAO, A.MES_SEFIP, A.ANO_SEFIP, A.SITUACAO,"
         " A.D_SITUACAO, A.MENSAGEM, A.MENSAGEM_ANIVERSARIO FROM PARAMETROS A ORDER BY A.ANO, A.MES DESC",
         {{"Mês", "MES", 0, 15, C}, {"Ano", "ANO", 17, 18, C}},
         Cabecalho::Listagem, 17, blocoParametros},
        {"TFrm_Relatorio18", "SELECT A.IDVINCULO, UPPER(A.VINCULO) AS VINCULO FROM VINCULO A ORDER BY A.IDVINCULO",
         {{"Código", "IDVINCULO", 0, 20, C}, {"Vínculo", "VINCULO", 22, 150}}},
        {"TFrm_Relatorio19",
         "SELECT A.IDESCOLARIDADE, UPPER(A.ESCOLARIDADE) AS ESCOLARIDADE FROM ESCOLARIDADE A ORDER BY A.IDESCOLARIDADE",
         {{"Código", "IDESCOLARIDADE", 0, 20, C}, {"Escolaridade", "ESCOLARIDADE", 22, 150}}},
        {"TFrm_Relatorio20",
         "SELECT A.COD_CONVENIO, A.CONVENIO, A.AGENCIA, A.AGENCIA_DIGITO, A.CONTACORRENTE, A.CONTACORRENTE_DIGITO,"
         " A.EMPRESA, A.EMPRESA_CIDADE, A.EMPRESA_BANCO, A.EMPRESA_BANCO_CODIGO, A.EMPRESA_ENDERECO, A.EMPRESA_NUMERO,"
         " A.EMPRESA_BAIRRO, A.EMPRESA_CEP1, A.EMPRESA_CEP2, A.EMPRESA_NUMEROCONVENIO, A.EMPRESA_CNPJ"
         " FROM CONVENIOS A ORDER BY A.COD_CONVENIO",
         {{"Código", "COD_CONVENIO", 0, 20, C},
          {"Convênio", "CONVENIO", 22, 90},
          {"Agência", "", 114, 25, C},
          {"Conta Corrente", "", 141, 35, C},
          {"Empresa", "EMPRESA", 178, 90}},
         Cabecalho::Listagem, 4.5,
         [] { return std::vector<Item>{campo("L_Agencia", 114, 0.5, 25, C), campo("L_Conta", 141, 0.5, 35, C)}; },
         [](BandContext& c) {
             // Agency "1234" with digit "5" prints as "1234-5". The dash is added without a test,
             // so an empty digit leaves "1234-". The target names must match the two items the
             // block creates.
             c.setText("L_Agencia", c.text("AGENCIA") + "-" + c.text("AGENCIA_DIGITO"));
             c.setText("L_Conta", c.text("CONTACORRENTE") + "-" + c.text("CONTACORRENTE_DIGITO"));
         }},
        {"TFrm_Relatorio60", "SELECT A.IDSECRETARIA, UPPER(A.SECRETARIA) AS SECRETARIA FROM SECRETARIAS A",
         {{"Código", "IDSECRETARIA", 0, 20, C}, {"Secretaria", "SECRETARIA", 22, 150}}},
        {"TFrm_Relatorio71", "SELECT A.IDTIPO, A.TIPO FROM TIPOCOMPROVANTE A ORDER BY A.IDTIPO",
         {{"Código", "IDTIPO", 0, 20, C}, {"Tipo", "TIPO", 22, 150}},
         Cabecalho::ListagemSemLogo},
        {"TFrm_Relatorio72",
         "SELECT A.IDLOTE, A.DESCRICAO, A.IDTIPO, B.TIPO FROM LOTESHOLERITES A LEFT JOIN TIPOCOMPROVANTE B"
         " ON A.IDTIPO = B.IDTIPO ORDER BY A.IDLOTE",
         {{"Código", "IDLOTE", 0, 20, C},
          {"Descrição", "DESCRICAO", 22, 120},
          {"Cód. Tipo", "IDTIPO", 144, 20, C},
          {"Tipo de Comprovante", "TIPO", 166, 100}},
         Cabecalho::ListagemSemLogo},
        {"TFrm_Relatorio73", "SELECT A.CODIGO, A.DESCRICAO FROM SIOPE_LOCALEXERCICIO A ORDER BY A.CODIGO",
         {{"Código", "CODIGO", 0, 20, C}, {"Descrição", "DESCRICAO", 22, 200}}},
        {"TFrm_Relatorio75", "SELECT A.I_CODIGO, UPPER(A.CATEGORIA) AS CATEGORIA FROM CATEGORIACODIGO A",
         {{"Código", "I_CODIGO", 0, 20, C, "000"}, {"Categoria", "CATEGORIA", 22, 200}}},
        {"TFrm_Relatorio76", "SELECT A.I_TIPO, UPPER(A.TIPO) AS TIPO FROM CATEGORIATIPO A",
         {{"Código", "I_TIPO", 0, 20, C, "000"}, {"Tipo", "TIPO", 22, 200}}},
    };
    return t;
}

// Prints a Simples definition: one band per row, holding the column fields and then the items of
// the optional block.
class ListagemSimples final : public Listagem {
public:
    ListagemSimples(const Simples& def, const report::Context& ctx) : Listagem(QLatin1String(def.nome), ctx), def_(def) {
        cabecalho_ = def.cabecalho;
        // A column without a field has nothing to format; only its title is printed.
        for (const Coluna& c : def.colunas)
            if (!c.campo.isEmpty() && !c.mascara.isEmpty()) mascaras_.insert(c.campo, c.mascara);
    }
    // The parameters are passed through although no query in the table names one; a listing takes
    // its whole table.
    void abreDados(db::Connection& conn, const Parametros& p) override {
        dados_ = report::ReportQuery(conn, QString::fromUtf8(def_.sql), p);
    }

protected:
    std::vector<Item> titulosColunas() const override {
        std::vector<Item> v;
        int n = 0;
        // Columns without a field are included, so that listing 20 still shows its titles over the
        // agency and account that the block places.
        for (const Coluna& c : def_.colunas)
            v.push_back(rotulo(QStringLiteral("QRLabel%1").arg(++n), c.x, 1.2, c.w, c.titulo, true, c.a));
        return v;
    }
    void corpoDados(report::Engine& e) override {
        std::vector<Item> itens;
        for (const Coluna& c : def_.colunas)
            if (!c.campo.isEmpty()) itens.push_back(campo(c.campo, c.x, 0.5, c.w, c.a));
        // The block returns a new vector on each call and the loop keeps it alive, so its items
        // can be moved out instead of copied.
        if (def_.bloco)
            for (Item& i : def_.bloco()) itens.push_back(std::move(i));
        const BandDef d = detalhe(QStringLiteral("DetailBand1"), def_.altura, std::move(itens), true, def_.aoImprimir);
        e.run(dados_, d);
    }

private:
    // A reference, not a copy: the definition has to outlive the report, as the entries of
    // simples() do.
    const Simples& def_;
};

// ---------------------------------------------------------------------------
// Legal tables: one block per table row, one line per band of values.

struct Tabela {
    // Describes a legal table whose rows hold several value bands side by side in numbered
    // columns. The names feed the SELECT, while the table name also picks the layout below the
    // bands in corpoDados.
    const char* nome;
    const char* tabela;
    const char* chave;
    const char* tituloColuna;
    // With four bands the prefix N_INICIAL stands for the columns N_INICIAL1 to N_INICIAL4.
    std::vector<std::pair<const char*, const char*>> colunasFaixa;   // caption, column prefix (band number appended)
    int faixas;
    // These only add columns to the SELECT. Their position, caption and mask are written out by
    // name in corpoDados, so a new entry prints nothing until it is placed there as well.
    std::vector<const char*> extras;                                   // columns after the bands
};

// Every table listed here must have D_DATA, which the query adds by itself, and the numbered
// columns for each of its bands.
const std::vector<Tabela>& tabelas() {
    static const std::vector<Tabela> t = {
        {"TFrm_Relatorio12", "SFAMILIA_RPPS", "IDSFRPPS", "Salário Família RPPS",
         {{"Valor Inicial", "N_INICIAL"}, {"Valor Final", "N_FINAL"}, {"Salário Família", "N_SF"}}, 4,
         {"N_SALARIO_VIGENTE"}},
        {"TFrm_Relatorio13", "SFAMILIA_INSS", "IDSFINSS", "Salário Família INSS",
         {{"Valor Inicial", "N_INICIAL"}, {"Valor Final", "N_FINAL"}, {"Salário Família", "N_SF"}}, 4,
         {"N_SALARIO_VIGENTE"}},
        {"TFrm_Relatorio14", "INSS", "IDINSS", "Tabela INSS",
         {{"Valor Inicial", "N_INICIAL"}, {"Valor Final", "N_FINAL"}, {"Aliquota", "N_ALIQUOTA"}}, 4,
         {"N_INSS_TETO", "N_INSS_PATRONAL", "N_INSS_RAT", "N_INSS_FAP"}},
        {"TFrm_Relatorio15", "RPPS", "IDRPPS", "Tabela RPPS",
         {{"Valor Inicial", "N_INICIAL"}, {"Valor Final", "N_FINAL"}, {"Aliquota", "N_ALIQUOTA"}}, 4,
         {"N_RPPS_PATRONAL"}},
        {"TFrm_Relatorio16", "IRRF", "IDIRRF", "Tabela IRRF",
         {{"Valor Inicial", "N_INICIAL"}, {"Valor Final", "N_FINAL"}, {"Aliquota", "N_ALIQUOTA"},
          {"Parcela a Deduzir", "N_ADEDUZIR"}},
         5, {"N_DEDUCAODEPENDENTE"}},
    };
    return t;
}

// Prints a Tabela definition. Each row of the table becomes one tall band: the captions on top, a
// line per value band, and the extra values below or to the right.
class ListagemTabela final : public Listagem {
public:
    ListagemTabela(const Tabela& def, const report::Context& ctx) : Listagem(QLatin1String(def.nome), ctx), def_(def) {}
    // Builds the column list band by band. INSS gives the key, 4 x 3 = 12 band columns, 4 extras
    // and D_DATA, 18 in all. Table and column names come from the static definition only, never
    // from the parameters.
    void abreDados(db::Connection& conn, const Parametros& p) override {
        QStringList cols{QLatin1String(def_.chave)};
        for (int f = 1; f <= def_.faixas; ++f)
            for (const auto& c : def_.colunasFaixa) cols << QLatin1String(c.second) + QString::number(f);
        for (const char* x : def_.extras) cols << QLatin1String(x);
        cols << QStringLiteral("D_DATA");
        QStringList sel;
        for (const QString& c : cols) sel << QStringLiteral("A.") + c;
        dados_ = report::ReportQuery(conn, QStringLiteral("SELECT %1 FROM %2 A").arg(sel.join(QStringLiteral(", ")),
                                                                                   QLatin1String(def_.tabela)),
                                     p);
    }

protected:
    // Only the code and the table's title stand here. The captions of the values belong to the row
    // band, since they are repeated above the values of every row.
    std::vector<Item> titulosColunas() const override {
        return {rotulo("QRLabel1", 0, 1.2, 20, "Código", true, C),
                rotulo("QRLabel2", 22, 1.2, 60, QString::fromUtf8(def_.tituloColuna), true)};
    }
    void corpoDados(report::Engine& e) override {
        std::vector<Item> v;
        const QString chave = QLatin1String(def_.chave);
        v.push_back(campo(chave, 0, 0.5, 20, C));
        v.push_back(campo("D_DATA", 22, 0.5, 25));
        // Columns are 30 wide and 38 apart, which leaves a gap of 8 for the marks between them.
        // The four columns of IRRF start at 60, 98, 136 and 174.
        const double x0 = 60, passo = 38;
        // Captions of the value columns, over the amounts.
        int n = 0;
        for (size_t k = 0; k < def_.colunasFaixa.size(); ++k) {
            const double x = x0 + passo * double(k);
            v.push_back(rotulo(QStringLiteral("QRLabelCol%1").arg(++n), x, 0.5, 30,
                               QString::fromUtf8(def_.colunasFaixa[k].first), true, D));
        }
        for (int f = 1; f <= def_.faixas; ++f) {
            // The captions stand at 0.5 and the bands follow 4 apart: 4.5, 8.5, 12.5, 16.5 and,
            // for IRRF, 20.5.
            const double y = 0.5 + 4.0 * f;
            for (size_t k = 0; k < def_.colunasFaixa.size(); ++k) {
                const QString col = QLatin1String(def_.colunasFaixa[k].second) + QString::number(f);
                const double x = x0 + passo * double(k);
                v.push_back(campo(col, x, y, 30, D));
                // The mask is recorded here, not in the constructor, because the full column name
                // exists only once the band number is appended.
                mascaras_.insert(col, QStringLiteral("###,###,##0.00"));
            }
            // The two marks sit in the gaps after the first and second columns, at 91 and 129, so
            // a line reads as initial value "A" final value "--" rate. They assume that the first
            // two columns are always the limits of the band.
            v.push_back(rotulo(QStringLiteral("QRLabelA%1").arg(f), x0 + 31, y, 5, "A", true, C));
            v.push_back(rotulo(QStringLiteral("QRLabelTraco%1").arg(f), x0 + passo + 31, y, 5, "--", true, C));
        }
        // To the right of the last value column: 60 + 3 x 38 + 10 = 184 with three columns, 222
        // with the four of IRRF.
        const double xExtra = x0 + passo * double(def_.colunasFaixa.size()) + 10;
        // The first line free below the bands: 20.5 with four bands, 24.5 with five.
        const double yFim = 0.5 + 4.0 * (def_.faixas + 1);
        const QString tabela = QLatin1String(def_.tabela);
        // Places an amount with its caption 4 above it and records the mask. With a null caption
        // the amount moves up to y itself.
        auto extra = [&](const char* legenda, const char* col, double x, double y, const char* mascara) {
            if (legenda) v.push_back(rotulo(QStringLiteral("QRLabel_") + QLatin1String(col), x, y, 30,
                                            QString::fromUtf8(legenda), true, D));
            v.push_back(campo(QLatin1String(col), x, y + (legenda ? 4 : 0), 30, D));
            mascaras_.insert(QLatin1String(col), QLatin1String(mascara));
        };
        // Room for one line below the bands, as the family allowance tables need. The branches
        // that put a caption over an amount there raise it to yFim + 8.5.
        double altura = yFim + 4.5;
        // The prefix covers both family allowance tables. The tests after it compare the whole
        // name, because SFAMILIA_INSS and SFAMILIA_RPPS also contain the shorter names.
        if (tabela.startsWith(QLatin1String("SFAMILIA"))) {
            v.push_back(rotulo("QRLabelSalario", x0, yFim, 40, "Salário Mínimo Vigente :", true));
            v.push_back(campo("N_SALARIO_VIGENTE", x0 + 40, yFim, 30, D));
            mascaras_.insert("N_SALARIO_VIGENTE", "###,###,##0.00");
        } else if (tabela == QLatin1String("INSS")) {
            // The line of the fourth band, 16.5, so the ceiling prints to the right of the last
            // band and takes no height of its own.
            const double y4 = 0.5 + 16;
            v.push_back(rotulo("QRLabelTeto", xExtra, y4, 12, "Teto :", true));
            v.push_back(campo("N_INSS_TETO", xExtra + 12, y4, 30, D));
            mascaras_.insert("N_INSS_TETO", "###,###,##0.00");
            extra("% Patronal", "N_INSS_PATRONAL", x0, yFim, "###,###,##0.00");
            extra("%RAT", "N_INSS_RAT", x0 + 40, yFim, "###,###,##0.00");
            // This factor keeps four decimals where the other values of the table show two.
            extra("%FAP", "N_INSS_FAP", x0 + 80, yFim, "###,###,##0.0000");
            altura = yFim + 8.5;
        } else if (tabela == QLatin1String("RPPS")) {
            extra("% Patronal", "N_RPPS_PATRONAL", x0, yFim, "###,###,##0.00");
            altura = yFim + 8.5;
        } else {
            // Reached by IRRF alone. The caption stands beside the fourth band and the amount
            // beside the fifth, at 20.5, so nothing is printed below the bands and the height
            // stays small. Another table that falls in here would be asked for
            // N_DEDUCAODEPENDENTE, so it needs a branch of its own.
            extra("Dedução por Dependente", "N_DEDUCAODEPENDENTE", xExtra, 0.5 + 16, "###,###,##0.00");
            altura = yFim + 0.5;
        }
        e.run(dados_, detalhe(QStringLiteral("DetailBand1"), altura, std::move(v)));
    }

private:
    const Tabela& def_;
};

// ---------------------------------------------------------------------------
// Listings with sub-details. Every detail is read once for the whole table and
// grouped by the master's key in memory.

struct SubDetalhe {
    QString nome;                 // data set: cdsDetalhe1 ...
    QString sql;                  // the whole detail table, in the detail query's order
    // The detail query has to select these columns too, even when no printed column shows them,
    // because its rows are matched to the master by them.
    QStringList chaves;           // the master columns the detail query names
    std::vector<Coluna> colunas;  // x relative to the page; titles empty: no header or footer band
    double recuo = 22;            // where the header and footer lines start
};

// A master query with its sub-details. The details print under each master row in the order given
// here.
struct ComDetalhe {
    const char* nome;
    QString sql;
    std::vector<Coluna> colunas;
    std::vector<SubDetalhe> detalhes;
    bool linhaSobMestre = false;  // 58 and 69: a line under each master row
};

// Prints a ComDetalhe definition with its details one after another under each master row.
// ListagemPCCS reuses the reading and the band building and replaces only the body.
class ListagemDetalhes : public Listagem {
public:
    ListagemDetalhes(const ComDetalhe& def, const report::Context& ctx) : Listagem(QLatin1String(def.nome), ctx), def_(def) {
        for (const Coluna& c : def.colunas)
            if (!c.mascara.isEmpty()) mascaras_.insert(c.campo, c.mascara);
        // Masks are kept by field name alone, so a field that appears in the master and in a
        // detail, or in two details, shares one mask and the last one recorded applies.
        for (const SubDetalhe& s : def.detalhes)
            for (const Coluna& c : s.colunas)
                if (!c.mascara.isEmpty()) mascaras_.insert(c.campo, c.mascara);
    }
    void abreDados(db::Connection& conn, const Parametros& p) override {
        dados_ = report::ReportQuery(conn, def_.sql, p);
        // detalhes_ runs parallel to def_.detalhes and is read by the same index. Without the
        // clear, a second opening would append behind the old rows, and those would go on
        // printing.
        detalhes_.clear();
        for (const SubDetalhe& s : def_.detalhes)
            detalhes_.emplace_back(report::ReportQuery(conn, s.sql, p), s.chaves);
    }

protected:
    std::vector<Item> titulosColunas() const override {
        std::vector<Item> v;
        int n = 0;
        for (const Coluna& c : def_.colunas)
            v.push_back(rotulo(QStringLiteral("QRLabel%1").arg(++n), c.x, 1.2, c.w, c.titulo, true, c.a));
        return v;
    }

    // Shared by master and detail rows. It has no test for an empty field name as ListagemSimples
    // has, so every column of these definitions must name a field.
    std::vector<Item> camposDe(const std::vector<Coluna>& cols) const {
        std::vector<Item> v;
        for (const Coluna& c : cols) v.push_back(campo(c.campo, c.x, 0.5, c.w, c.a));
        return v;
    }

    // The bands of one sub-detail. The row band is always set; header and footer are set together
    // or not at all.
    struct Bandas {
        std::optional<BandDef> cabecalho, linha, rodape;
    };
    // The number n goes into every band and label name, which keeps the bands of several details
    // in one report apart.
    Bandas bandasDe(const SubDetalhe& s, int n, const QColor& fundoLinha = {}) {
        Bandas b;
        // Only the first title is looked at, so a detail gives titles to all its columns or to
        // none. Listings 58 and 69 give none and print bare rows.
        const bool comTitulos = !s.colunas.empty() && !s.colunas.front().titulo.isEmpty();
        if (comTitulos) {
            std::vector<Item> t;
            int k = 0;
            for (const Coluna& c : s.colunas)
                t.push_back(rotulo(QStringLiteral("QRLabelSub%1_%2").arg(n).arg(++k), c.x, 0.5, c.w, c.titulo, true, c.a));
            // The line runs from the detail's indent to the page edge: 255 wide from 22, 233 wide
            // from 44.
            t.push_back(linha(QStringLiteral("QRShapeSub%1").arg(n), s.recuo, 4.6, kLargura - s.recuo));
            b.cabecalho = banda(QStringLiteral("GroupHeaderBand%1").arg(n), 5, std::move(t));
            b.rodape = banda(QStringLiteral("GroupFooterBand%1").arg(n), 2,
                             {linha(QStringLiteral("QRShapeFim%1").arg(n), s.recuo, 1, kLargura - s.recuo)});
        }
        b.linha = banda(QStringLiteral("QRSubDetail%1").arg(n), 4.5, camposDe(s.colunas), fundoLinha);
        return b;
    }

    void corpoDados(report::Engine& e) override {
        std::vector<Item> m = camposDe(def_.colunas);
        if (def_.linhaSobMestre) m.push_back(linha("QRShapeMestre", 22, 4.6, kLargura - 22));
        const BandDef mestre = detalhe(QStringLiteral("DetailBand1"), 5, std::move(m), false);
        // The bands are built once, before the run, and the callback passes pointers into this
        // vector, so it must not grow while the engine is running.
        std::vector<Bandas> bandas;
        for (size_t i = 0; i < def_.detalhes.size(); ++i) bandas.push_back(bandasDe(def_.detalhes[i], int(i) + 1));
        // Runs for each master row. Listing 9 thus prints its four details in turn, each with its
        // own header and footer, before the next event.
        e.run(dados_, mestre, [&](const report::Row* r) {
            for (size_t i = 0; i < bandas.size(); ++i) {
                const Bandas& b = bandas[i];
                e.subDetail(b.cabecalho ? &*b.cabecalho : nullptr, *b.linha, b.rodape ? &*b.rodape : nullptr,
                            detalhes_[i].of(r));
            }
        });
    }

    const ComDetalhe& def_;
    std::vector<report::Detail> detalhes_;
};

// The career plans: classes under each plan and the references of each class.
class ListagemPCCS final : public ListagemDetalhes {
public:
    using ListagemDetalhes::ListagemDetalhes;

protected:
    // Nests the second detail in the first, where the base class would print it after all the
    // classes. It takes the details by position, classes first and references second, and uses
    // their headers and footers untested, so both must keep their column titles.
    void corpoDados(report::Engine& e) override {
        const BandDef mestre = detalhe(QStringLiteral("DetailBand1"), 5, camposDe(def_.colunas), false);
        // The class rows get a background of their own, which sets them off from the reference
        // rows printed between them.
        Bandas classes = bandasDe(def_.detalhes[0], 1, cor(contexto().CorLinha3));
        Bandas refs = bandasDe(def_.detalhes[1], 2);
        e.run(dados_, mestre, [&](const report::Row* plano) {
            e.subDetail(&*classes.cabecalho, *classes.linha, &*classes.rodape, detalhes_[0].of(plano),
                        [&](const report::Row* classe) {
                            // The empty class row of a plan without classes has no references either.
                            if (!classe) return;
                            // The key is IDPCCS with IDCLASSE, both taken from the class row. That
                            // is why the class query selects IDPCCS although no column prints it.
                            e.subDetail(&*refs.cabecalho, *refs.linha, &*refs.rodape, detalhes_[1].of(classe));
                        });
        });
    }
};

// Built once and kept, like the other two tables. Listing 5 is the one entry whose order of
// details carries a meaning, since the second hangs from the first.
const std::vector<ComDetalhe>& comDetalhes() {
    static const std::vector<ComDetalhe> t = {
        {"TFrm_Relatorio1", "SELECT A.IDFUNCAO, UPPER(A.FUNCAO) AS FUNCAO FROM FUNCOES A ORDER BY A.IDFUNCAO",
         {{"Código", "IDFUNCAO", 0, 20, C}, {"Cargo em Comissão", "FUNCAO", 22, 150}},
         {{"cdsDetalhe1",
           "SELECT A.IDFUNCAO, A.IDCOMISSAO, A.COMISSAO, A.D_DATA, A.N_VALOR FROM COMISSOES A ORDER BY A.D_DATA",
           {"IDFUNCAO"},
           {{"Código", "IDCOMISSAO", 22, 20, C},
            {"Comissão", "COMISSAO", 44, 120},
            {"Data", "D_DATA", 166, 25, C},
            {"Valor", "N_VALOR", 193, 30, D, "###,###,##0.00"}}}}},
        {"TFrm_Relatorio5", "SELECT A.IDPCCS, UPPER(A.PCCS) AS PCCS, UPPER(A.NIVEL) AS NIVEL FROM PCCS A",
         {{"Código", "IDPCCS", 0, 20, C},
          {"PCCS - Plano de Cargos, Carreiras e Salários", "PCCS", 22, 150},
          {"Nível", "NIVEL", 174, 60}},
         {{"cdsDetalhe1",
           "SELECT A.IDPCCS, A.IDCLASSE, A.CLASSE, A.I_ANO_INICIAL, A.I_ANO_FINAL FROM CLASSES A ORDER BY A.IDPCCS",
           {"IDPCCS"},
           {{"Código", "IDCLASSE", 22, 20, C},
            {"Classe", "CLASSE", 44, 100},
            {"Ano Inicial", "I_ANO_INICIAL", 146, 25, C},
            {"Ano Final", "I_ANO_FINAL", 173, 25, C}}},
          {"cdsDetalhe2",
           "SELECT A.IDPCCS, A.IDCLASSE, A.IDREFERENCIA, A.N_VALOR, A.D_DATA FROM REFERENCIAS A ORDER BY A.D_DATA",
           {"IDPCCS", "IDCLASSE"},
           {{"Código", "IDREFERENCIA", 44, 20, C},
            {"Data", "D_DATA", 66, 25, C},
            {"Valor", "N_VALOR", 93, 30, D, "###,###,##0.00"}},
           44}}},
        {"TFrm_Relatorio9",
         "SELECT A.IDEVENTO, UPPER(A.EVENTO) AS EVENTO, A.TIPO, A.CONSIGNADO, A.PRIORIDADE FROM EVENTOS A ORDER BY "
         "A.IDEVENTO",
         {{"Código", "IDEVENTO", 0, 20, C},
          {"Evento", "EVENTO", 22, 120},
          {"Tipo", "TIPO", 144, 20, C},
          {"Consignado?", "CONSIGNADO", 166, 25, C},
          {"Prioridade", "PRIORIDADE", 193, 25, C}},
         {{"cdsBase",
           "SELECT A.IDEVENTO, A.IDEVENTO_BASE, B.EVENTO FROM EVENTOS_BASE A LEFT JOIN EVENTOS B ON A.IDEVENTO_BASE = "
           "B.IDEVENTO ORDER BY A.IDEVENTO",
           {"IDEVENTO"},
           {{"Código", "IDEVENTO_BASE", 22, 20, C}, {"Base de Cálculo ( + )", "EVENTO", 44, 120}}},
          {"cdsBaseFixa",
           "SELECT A.IDEVENTO, A.IDBASE_FIXA, B.BASE_FIXA FROM EVENTOS_BASEFIXA A LEFT JOIN BASE_FIXA B ON "
           "A.IDBASE_FIXA = B.IDBASE_FIXA ORDER BY A.IDBASE_FIXA",
           {"IDEVENTO"},
           {{"Código", "IDBASE_FIXA", 22, 20, C}, {"Base de Cálculo Fixa ( + )", "BASE_FIXA", 44, 120}}},
          {"cdsDesconto",
           "SELECT A.IDEVENTO, A.IDEVENTO_DESCONTO, B.EVENTO FROM EVENTOS_DESCONTO A LEFT JOIN EVENTOS B ON "
           "A.IDEVENTO_DESCONTO = B.IDEVENTO ORDER BY A.IDEVENTO",
           {"IDEVENTO"},
           {{"Código", "IDEVENTO_DESCONTO", 22, 20, C}, {"Desconto ( - )", "EVENTO", 44, 120}}},
          {"cdsPercentual",
           "SELECT A.IDEVENTO, A.IDPERCENTUAL, A.D_DATA, A.N_PERCENTUAL FROM EVENTOS_PERCENTUAL A ORDER BY "
           "A.IDPERCENTUAL",
           {"IDEVENTO"},
           {{"Código", "IDPERCENTUAL", 22, 20, C},
            {"Percentual", "N_PERCENTUAL", 44, 30, D, "###,###,##0.0000"},
            {"Data", "D_DATA", 76, 25, D}}}}},
        {"TFrm_Relatorio11", "SELECT A.IDBASE_FIXA, UPPER(A.BASE_FIXA) AS BASE_FIXA FROM BASE_FIXA A",
         {{"Código", "IDBASE_FIXA", 0, 20, C}, {"Base de Cálculo Fixa", "BASE_FIXA", 22, 150}},
         {{"cdsDetalhe1", "SELECT A.IDBASE_FIXA, A.IDFIXA, A.FIXA, A.D_DATA, A.N_VALOR FROM FIXAS A ORDER BY A.D_DATA",
           {"IDBASE_FIXA"},
           {{"Código", "IDFIXA", 22, 20, C},
            {"Base Fixa", "FIXA", 44, 100},
            {"Data", "D_DATA", 146, 25, C},
            {"Valor", "N_VALOR", 173, 30, D, "###,###,##0.00"}}}}},
        {"TFrm_Relatorio58", "SELECT A.IDGRUPO, A.GRUPO FROM GRUPOCENTROS A ORDER BY A.IDGRUPO",
         {{"Código", "IDGRUPO", 0, 20, C}, {"Grupos de Centros de Custos", "GRUPO", 22, 150}},
         {{"cdsCentros",
           "SELECT A.IDGRUPO, A.IDCENTRO, B.CENTRO FROM GCENTROS A LEFT JOIN CENTROS B ON A.IDCENTRO = B.IDCENTRO "
           "ORDER BY A.IDCENTRO",
           {"IDGRUPO"},
           {{"", "IDCENTRO", 22, 20, C}, {"", "CENTRO", 44, 150}}}},
         true},
        {"TFrm_Relatorio69", "SELECT A.IDGRUPO, A.GRUPO FROM GRUPOS A ORDER BY A.IDGRUPO",
         {{"Código", "IDGRUPO", 0, 20, C}, {"Grupos de Servidores", "GRUPO", 22, 150}},
         {{"cdsServidores",
           "SELECT A.IDGRUPO, A.IDSERVIDOR, B.SERVIDOR FROM GRUPOSSERVIDORES A LEFT JOIN SERVIDORES B ON "
           "A.IDSERVIDOR = B.IDSERVIDOR ORDER BY A.IDSERVIDOR",
           {"IDGRUPO"},
           {{"", "IDSERVIDOR", 22, 25, C}, {"", "SERVIDOR", 49, 150}}}},
         true},
    };
    return t;
}

}  // namespace

// The name must match exactly, including case. A null result means that none of the three tables
// holds the name, so the caller has to test it before use.
std::unique_ptr<Relatorio> CriaListagemCadastro(const QString& nome, const report::Context& contexto) {
    for (const Simples& s : simples())
        if (nome == QLatin1String(s.nome)) return std::make_unique<ListagemSimples>(s, contexto);
    for (const Tabela& t : tabelas())
        if (nome == QLatin1String(t.nome)) return std::make_unique<ListagemTabela>(t, contexto);
    for (const ComDetalhe& d : comDetalhes()) {
        if (nome != QLatin1String(d.nome)) continue;
        // This listing has an ordinary entry in the table but needs the nested body, so it is
        // singled out before the general class is chosen.
        if (nome == QLatin1String("TFrm_Relatorio5")) return std::make_unique<ListagemPCCS>(d, contexto);
        return std::make_unique<ListagemDetalhes>(d, contexto);
    }
    return nullptr;
}

// Lists the form names of all three tables in the order of their numbers. CriaListagemCadastro
// walks the same tables, so each name returned here can be created there.
QStringList ListagensCadastro() {
    QList<std::pair<int, QString>> v;
    // "TFrm_Relatorio" has 14 characters, so what follows is the number: "TFrm_Relatorio10" gives
    // 10. A name without a number there would give 0 and sort first.
    auto add = [&](const char* n) { v.append({QString::fromLatin1(n).mid(14).toInt(), QLatin1String(n)}); };
    for (const Simples& s : simples()) add(s.nome);
    for (const Tabela& t : tabelas()) add(t.nome);
    for (const ComDetalhe& d : comDetalhes()) add(d.nome);
    // Pairs compare by number first, which puts listing 3 before listing 10; sorted as text, 10
    // would come first.
    std::sort(v.begin(), v.end());
    QStringList out;
    for (const auto& p : v) out << p.second;
    return out;
}

}  // namespace relatorios
