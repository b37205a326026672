/*
 * Builds one description per dated table, turns it into the SQL that finds the row in force, and
 * hands that row back as a LinhaTabela read by column name. The description's column list drives
 * both the SELECT and the reading of its results, so the two cannot drift apart. A non-empty grupo
 * marks a table kept per owner, and both the query and the reader's argument checks turn on it.
 * linhaVigente wraps a single reading in its own transaction; LeitorTabelaVigente serves repeated
 * readings inside the caller's.
 */
#include "rules/TabelaVigente.h"

#include <stdexcept>

namespace regras {

namespace {

// Numbers the columns band by band, starting at 1: two bands of N_INICIAL and N_FINAL give
// N_INICIAL1, N_FINAL1, N_INICIAL2, N_FINAL2.
QStringList faixas(int quantas, const QStringList& porFaixa) {
    QStringList out;
    for (int i = 1; i <= quantas; ++i)
        for (const QString& c : porFaixa) out << c + QString::number(i);
    return out;
}

DescricaoTabelaDatada legal(const char* tabela, const char* chave, int quantas, const QStringList& porFaixa,
                            const QStringList& depois) {
    // grupo stays empty here, which is what tells the query and the reader that the table has no
    // owner.
    DescricaoTabelaDatada d;
    d.tabela = QString::fromLatin1(tabela);
    d.chave = QString::fromLatin1(chave);
    d.colunas << d.chave << faixas(quantas, porFaixa) << depois << QStringLiteral("D_DATA");
    return d;
}

std::vector<DescricaoTabelaDatada> montaDescricoes() {
    const QStringList contribuicao{QStringLiteral("N_INICIAL"), QStringLiteral("N_FINAL"), QStringLiteral("N_ALIQUOTA")};
    const QStringList familia{QStringLiteral("N_INICIAL"), QStringLiteral("N_FINAL"), QStringLiteral("N_SF")};
    std::vector<DescricaoTabelaDatada> v;
    // The push order must follow the TabelaDatada enumerators, because descricao() uses the enum
    // value as the index. A table inserted out of place would shift the later ones onto the wrong
    // descriptions.
    v.push_back(legal("INSS", "IDINSS", 4, contribuicao,
                      {QStringLiteral("N_INSS_TETO"), QStringLiteral("N_INSS_PATRONAL"), QStringLiteral("N_INSS_RAT"),
                       QStringLiteral("N_INSS_FAP")}));
    v.push_back(legal("RPPS", "IDRPPS", 4, contribuicao, {QStringLiteral("N_RPPS_PATRONAL")}));
    // Five bands of four columns make 20; with the key, the dependant deduction and the date, the
    // row has 23 columns.
    v.push_back(legal("IRRF", "IDIRRF", 5, contribuicao + QStringList{QStringLiteral("N_ADEDUZIR")},
                      {QStringLiteral("N_DEDUCAODEPENDENTE")}));
    v.push_back(legal("SFAMILIA_INSS", "IDSFINSS", 4, familia, {QStringLiteral("N_SALARIO_VIGENTE")}));
    v.push_back(legal("SFAMILIA_RPPS", "IDSFRPPS", 4, familia, {QStringLiteral("N_SALARIO_VIGENTE")}));

    DescricaoTabelaDatada fixas;
    fixas.tabela = QStringLiteral("FIXAS");
    fixas.chave = QStringLiteral("IDFIXA");
    // Setting the owner column adds the :GRUPO condition to the query and makes the owner's code
    // mandatory in ler().
    fixas.grupo = QStringLiteral("IDBASE_FIXA");
    fixas.colunas = {QStringLiteral("IDBASE_FIXA"), QStringLiteral("IDFIXA"), QStringLiteral("FIXA"),
                     QStringLiteral("D_DATA"), QStringLiteral("N_VALOR")};
    v.push_back(fixas);

    DescricaoTabelaDatada percentual;
    percentual.tabela = QStringLiteral("EVENTOS_PERCENTUAL");
    percentual.chave = QStringLiteral("IDPERCENTUAL");
    percentual.grupo = QStringLiteral("IDEVENTO");
    percentual.colunas = {QStringLiteral("IDEVENTO"), QStringLiteral("IDPERCENTUAL"), QStringLiteral("D_DATA"),
                          QStringLiteral("N_PERCENTUAL")};
    v.push_back(percentual);
    return v;
}

const std::vector<DescricaoTabelaDatada>& descricoes() {
    // Built once, on the first call, and never changed, so the references descricao() gives out
    // stay valid while the program runs.
    static const std::vector<DescricaoTabelaDatada> d = montaDescricoes();
    return d;
}

}  // namespace

// at() throws std::out_of_range for an enumerator that has no description, instead of reading past
// the vector.
const DescricaoTabelaDatada& descricao(TabelaDatada t) { return descricoes().at(size_t(t)); }

const std::vector<TabelaDatada>& tabelasDatadas() {
    static const std::vector<TabelaDatada> t = {TabelaDatada::INSS,         TabelaDatada::RPPS,
                                                TabelaDatada::IRRF,         TabelaDatada::SFamiliaINSS,
                                                TabelaDatada::SFamiliaRPPS, TabelaDatada::Fixas,
                                                TabelaDatada::EventosPercentual};
    return t;
}

QString consultaVigente(TabelaDatada t) {
    // For Fixas the text ends in "WHERE A.IDBASE_FIXA = :GRUPO AND A.D_DATA <= :DATA ORDER BY
    // A.D_DATA DESC, A.IDFIXA DESC". FIRST 1 then keeps the newest row. A NULL D_DATA fails the
    // comparison, which is how undated rows drop out.
    const DescricaoTabelaDatada& d = descricao(t);
    QStringList cols;
    for (const QString& c : d.colunas) cols << QStringLiteral("A.") + c;
    QString sql = QStringLiteral("SELECT FIRST 1 ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                  d.tabela + QStringLiteral(" A WHERE ");
    if (!d.grupo.isEmpty()) sql += QStringLiteral("A.") + d.grupo + QStringLiteral(" = :GRUPO AND ");
    sql += QStringLiteral("A.D_DATA <= :DATA ORDER BY A.D_DATA DESC, A.") + d.chave + QStringLiteral(" DESC");
    return sql;
}

int escalaColuna(const QString& coluna) {
    return coluna == QLatin1String("N_INSS_FAP") || coluna == QLatin1String("N_PERCENTUAL") ? 8 : 2;
}

// ---------------------------------------------------------------- LinhaTabela

LinhaTabela::LinhaTabela(QStringList colunas, std::vector<db::Value> valores)
    : colunas_(std::move(colunas)), valores_(std::move(valores)) {
    // valor() finds a position in one list and uses it in the other, so the lengths have to match.
    if (size_t(colunas_.size()) != valores_.size()) throw std::invalid_argument("LinhaTabela: columns and values differ");
}

const db::Value& LinhaTabela::valor(const QString& coluna) const {
    // The descriptions hold upper-case names, so upper-casing the request lets "n_valor" find
    // N_VALOR.
    const qsizetype i = colunas_.indexOf(coluna.toUpper());
    if (i < 0) throw std::out_of_range("LinhaTabela: no column " + coluna.toStdString());
    return valores_[size_t(i)];
}

Decimal LinhaTabela::decimal(const QString& coluna) const { return db::toDecimal(valor(coluna)); }

QString LinhaTabela::texto(const QString& coluna) const { return db::toText(valor(coluna)); }

QDate LinhaTabela::data() const { return db::toDate(valor(QStringLiteral("D_DATA"))); }

// ---------------------------------------------------------------- the reader

LeitorTabelaVigente::LeitorTabelaVigente(db::Transaction& t, TabelaDatada tabela)
    : tabela_(tabela), st_(std::make_unique<db::Statement>(t, consultaVigente(tabela))) {}

LeitorTabelaVigente::~LeitorTabelaVigente() = default;

std::optional<LinhaTabela> LeitorTabelaVigente::ler(const QDate& data, const QString& grupo) {
    const DescricaoTabelaDatada& d = descricao(tabela_);
    // Both mismatches are caller errors and are raised before anything is bound: a superfluous
    // owner would otherwise be silently ignored, and an empty one would look like a table with no
    // row in force.
    if (d.grupo.isEmpty() && !grupo.isEmpty())
        throw std::invalid_argument("the table " + d.tabela.toStdString() + " is not kept per owner");
    if (!d.grupo.isEmpty() && grupo.isEmpty())
        throw std::invalid_argument("the table " + d.tabela.toStdString() + " needs the owner's code");
    // An invalid date is bound as NULL; no D_DATA compares as on or before NULL, so the query
    // returns nothing.
    st_->bind(QStringLiteral("DATA"), data.isValid() ? db::Value{data} : db::Value{});
    if (!d.grupo.isEmpty()) st_->bind(QStringLiteral("GRUPO"), grupo);
    st_->execute();
    if (!st_->next()) return std::nullopt;
    std::vector<db::Value> valores;
    valores.reserve(size_t(d.colunas.size()));
    // Result columns count from 1 and come in the order of d.colunas, since consultaVigente
    // selected them from that same list.
    for (int i = 1; i <= d.colunas.size(); ++i) valores.push_back(st_->value(i));
    return LinhaTabela(d.colunas, std::move(valores));
}

std::optional<LinhaTabela> linhaVigente(db::Connection& conexao, TabelaDatada tabela, const QDate& data,
                                        const QString& grupo) {
    db::Transaction t(conexao, {.readOnly = true});
    std::optional<LinhaTabela> linha;
    {
        // The inner scope destroys the reader, and with it the prepared statement, before the
        // transaction commits. The row outlives both because it holds its own values.
        LeitorTabelaVigente leitor(t, tabela);
        linha = leitor.ler(data, grupo);
    }
    t.commit();
    return linha;
}

}  // namespace regras
