/*
 * Builds and carries out a plan that deletes and copies rows between two Firebird databases, as a
 * dry run followed by one write. The catalogue queries supply columns, keys and references.
 * LeOrigem reads a source table into rows, and PlanejaInsercao checks each against the target and
 * turns the accepted ones into INSERT steps, while PlanejaExclusao counts rows and adds DELETE
 * steps. All of it gathers in a Plano, whose steps run in the order they were added, so a table's
 * deletion has to be planned before its insertions. MensagemConfirmacao words the plan for the
 * user, and Executa alone writes it, handing over the snapshot taken during planning so that
 * tables changed since then can be reported.
 */
#include "imports/Migracao.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <set>

#include "imports/BancoAntigo.h"
#include "platform/text/Cp1252.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/TextFile.h"

namespace migracao {

namespace {

// Runs a query with its values bound in order (parameters count from 1, the vector from 0) and
// collects the first column. The trim matters because Firebird's catalogue pads names with blanks,
// and an untrimmed name would match neither a QStringList lookup nor a quoted identifier.
QStringList textos(db::Transaction& t, const QString& sql, const std::vector<db::Value>& valores = {}) {
    db::Statement s(t, sql);
    for (size_t i = 0; i < valores.size(); ++i) s.bind(int(i) + 1, valores[i]);
    s.execute();
    QStringList r;
    while (s.next()) r << s.text(1).trimmed();
    return r;
}

// Drops the final full stops of a reason, since TextoSeparada puts it inside parentheses in the
// middle of a longer sentence.
QString semPonto(QString s) {
    s = s.trimmed();
    while (s.endsWith(u'.')) s.chop(1);
    return s;
}

// The plan's set-aside rows, as "EVENTOS 12A (why)". A key left out for the
// control character it holds is shown without it, or a line break would
// split the message.
QString TextoSeparada(const QString& tabela, const carga::Recusa& r) {
    QString s = tabela;
    if (!r.chave.isEmpty()) s += u' ' + textfile::shown(r.chave);
    return s + QStringLiteral(" (") + semPonto(r.motivo) + u')';
}

// Caps how many set-aside rows the confirmation names; the remainder is given as a number, so a
// badly damaged source cannot produce an endless message.
constexpr int kSeparadasMostradas = 10;

}  // namespace

// Quotes a name for SQL, doubling any quote inside it: A"B becomes "A""B". A quoted identifier is
// case-sensitive in Firebird, so callers must pass the name exactly as the catalogue stores it.
// Table and column names cannot be bound as parameters, which is why they go through here.
QString Identificador(const QString& nome) {
    QString s = nome.trimmed();
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

// Views also live in RDB$RELATIONS; the test on RDB$VIEW_BLR leaves them out, and the system flag
// leaves out the catalogue itself.
QStringList TabelasDoUsuario(db::Transaction& t) {
    return textos(t, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0"
                                    " AND RDB$VIEW_BLR IS NULL ORDER BY RDB$RELATION_NAME"));
}

// A table that does not exist gives an empty list rather than an error, and LeOrigem relies on
// that to detect a missing source table.
QStringList ColunasDe(db::Transaction& t, const QString& tabela) {
    return textos(t, QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ?"
                                    " ORDER BY RDB$FIELD_POSITION"),
                  {tabela.trimmed()});
}

// The key's columns in the order of its index. The list is empty when the table has no primary
// key, and PlanejaInsercao then makes no check for repeated rows.
QStringList ChavePrimaria(db::Transaction& t, const QString& tabela) {
    return textos(t, QStringLiteral("SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS C"
                                    " JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME"
                                    " WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"
                                    " ORDER BY S.RDB$FIELD_POSITION"),
                  {tabela.trimmed()});
}

// NOT NULL can be declared on the column or on the domain it is based on, so both flags are
// consulted; looking at the column alone would miss those that inherit it.
QStringList ColunasObrigatorias(db::Transaction& t, const QString& tabela) {
    return textos(t, QStringLiteral("SELECT R.RDB$FIELD_NAME FROM RDB$RELATION_FIELDS R"
                                    " JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE"
                                    " WHERE R.RDB$RELATION_NAME = ? AND (R.RDB$NULL_FLAG = 1 OR F.RDB$NULL_FLAG = 1)"
                                    " ORDER BY R.RDB$FIELD_POSITION"),
                  {tabela.trimmed()});
}

// In each pair the referencing table comes first and the referenced one second. There is one pair
// per constraint, so two tables linked twice appear twice, which does not alter the order worked
// out from them.
std::vector<ChaveEstrangeira> ChavesEstrangeiras(db::Transaction& t) {
    db::Statement s(t, QStringLiteral("SELECT C.RDB$RELATION_NAME, P.RDB$RELATION_NAME FROM RDB$RELATION_CONSTRAINTS C"
                                      " JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME"
                                      " JOIN RDB$RELATION_CONSTRAINTS P ON P.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ"
                                      " WHERE C.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'"));
    s.execute();
    std::vector<ChaveEstrangeira> r;
    while (s.next()) r.push_back({s.text(1).trimmed(), s.text(2).trimmed()});
    return r;
}

// Orders tables so that those holding references are emptied before those they refer to. With A, B
// and C, where B refers to A, A is held back and B goes first; the search then restarts from the
// beginning and takes A, then C, giving B, A, C. Sorting first makes the result the same whatever
// order the caller used.
QStringList OrdemDeEsvaziar(const QStringList& tabelas, const std::vector<ChaveEstrangeira>& chaves) {
    QStringList faltam = tabelas;
    std::sort(faltam.begin(), faltam.end());
    QStringList ordem;
    while (!faltam.isEmpty()) {
        // The first table (by name) that no other table still to be emptied refers to.
        qsizetype pronta = -1;
        for (qsizetype i = 0; i < faltam.size() && pronta < 0; ++i) {
            const QString& t = faltam[i];
            // A table's reference to itself does not hold it back, or it could never be taken.
            // Referring tables count only while they are still in the list, so taking a child is
            // what releases its parent.
            const bool referida = std::any_of(chaves.begin(), chaves.end(), [&](const ChaveEstrangeira& c) {
                return c.mae == t && c.filha != t && faltam.contains(c.filha);
            });
            if (!referida) pronta = i;
        }
        // Besides the tables of the cycle, this takes those the cycle refers to, which were never
        // released. Leaving the loop here is needed, as another pass would find nothing ready
        // either.
        if (pronta < 0) {   // a cycle: the rest in name order
            ordem += faltam;
            break;
        }
        ordem << faltam.takeAt(pronta);
    }
    return ordem;
}

qint64 ContaLinhas(db::Transaction& t, const QString& tabela) {
    db::Statement s(t, QStringLiteral("SELECT COUNT(*) FROM ") + Identificador(tabela));
    s.execute();
    return s.next() ? s.integer(1) : 0;
}

// Finds the table's entry or creates it. An existing entry keeps its label and the argument is
// ignored, hence the callers that fill in an empty label afterwards. The reference points into a
// contiguous list, so it must not be kept across a call that may add another table.
TabelaPlano& Plano::tabela(const QString& nome, const QString& rotulo) {
    for (TabelaPlano& t : tabelas)
        if (t.tabela == nome) return t;
    TabelaPlano t;
    t.tabela = nome;
    t.rotulo = rotulo;
    tabelas.push_back(std::move(t));
    return tabelas.back();
}

// Adds a step that is not a row copy. The first call guarantees the entry exists, without which
// the search below would run past the end. The step, its owner's index and its row flag sit at the
// same position in three lists, which must always grow together.
void Plano::adiciona(const QString& nome, carga::Passo passo) {
    tabela(nome);
    int i = 0;
    while (tabelas[size_t(i)].tabela != nome) ++i;
    escrita.passos.push_back(std::move(passo));
    donoDoPasso.push_back(i);
    passoDeLinha.push_back(false);
}

// Unlike tabela(), this never creates an entry; a table outside the plan gives null.
const TabelaPlano* Plano::procura(const QString& nome) const {
    for (const TabelaPlano& t : tabelas)
        if (t.tabela == nome) return &t;
    return nullptr;
}

qint64 Plano::totalSeparadas() const {
    qint64 n = 0;
    for (const TabelaPlano& t : tabelas) n += qint64(t.separadas.size());
    return n;
}

// Maps a step's position back to the table it belongs to. Positions below zero or past the last
// step give null, so the caller has to test the result.
const TabelaPlano* Plano::tabelaDoPasso(int passo) const {
    if (passo < 0 || size_t(passo) >= donoDoPasso.size()) return nullptr;
    return &tabelas[size_t(donoDoPasso[size_t(passo)])];
}

// Plans one deletion. The count, the DELETE and the snapshot entry all use the same filter and
// values, so the number shown to the user and the rows watched for changes are those to be
// deleted. Calls for the same table add up their counts; overlapping filters would count the
// shared rows twice.
void PlanejaExclusao(db::Transaction& destino, Plano& plano, const QString& tabela, const QString& rotulo,
                     bool esvaziada, const QString& filtro, const std::vector<db::Value>& valores) {
    // The filter enters the SQL as written, with a question mark for each entry of valores; empty
    // means the whole table.
    const QString onde = filtro.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filtro;
    db::Statement conta(destino, QStringLiteral("SELECT COUNT(*) FROM ") + Identificador(tabela) + onde);
    for (size_t i = 0; i < valores.size(); ++i) conta.bind(int(i) + 1, valores[i]);
    conta.execute();
    const qint64 n = conta.next() ? conta.integer(1) : 0;
    TabelaPlano& tp = plano.tabela(tabela, rotulo);
    if (tp.rotulo.isEmpty()) tp.rotulo = rotulo;
    // Once a table is marked as emptied it stays so, even if a later call plans a filtered
    // deletion on it.
    tp.esvaziada = tp.esvaziada || esvaziada;
    tp.apagadas += n;
    carga::Passo p;
    p.sql = QStringLiteral("DELETE FROM ") + Identificador(tabela) + onde;
    p.valores = valores;
    p.origem = QStringLiteral("Problema ao Excluir dados da Tabela ") + tabela;
    plano.adiciona(tabela, std::move(p));
    plano.retrato.inclui(destino, {tabela, Identificador(tabela), filtro, valores});
}

// Reads the asked columns of a source table, tolerating a source that lacks some of them. A
// missing table or essential column fills impedimento and returns with no rows; any other missing
// column is listed in ausentes and read as NULL. The caller must therefore look at impedimento
// before using the rows.
LeituraOrigem LeOrigem(db::Transaction& origem, const QString& tabela, const QStringList& colunas,
                       const QStringList& essenciais, const QStringList& chave, const QStringList& ordem) {
    LeituraOrigem r;
    const QStringList existentes = ColunasDe(origem, tabela);
    if (existentes.isEmpty()) {
        r.impedimento = carga::Recusa{0, tabela, {},
                                      QStringLiteral("O banco de origem não tem a tabela %1.").arg(tabela)};
        return r;
    }
    QStringList lidas;
    for (const QString& c : colunas) {
        if (existentes.contains(c)) {
            lidas << c;
        } else if (essenciais.contains(c)) {
            r.impedimento = carga::Recusa{
                0, tabela, c,
                QStringLiteral("A tabela %1 do banco de origem não tem a coluna %2, necessária para copiá-la.")
                    .arg(tabela, c)};
            return r;
        } else {
            r.ausentes << c;
        }
    }
    QStringList sel;
    for (const QString& c : lidas) sel << Identificador(c);
    // With none of the asked columns present, SELECT 1 still yields one result per record, so the
    // row count is kept and every value is NULL.
    QString sql = QStringLiteral("SELECT ") + (sel.isEmpty() ? QStringLiteral("1") : sel.join(QStringLiteral(", "))) +
                  QStringLiteral(" FROM ") + Identificador(tabela);
    QStringList ord;
    // A sort column the source lacks is skipped, because naming it would make the whole statement
    // fail.
    for (const QString& c : ordem)
        if (lidas.contains(c)) ord << Identificador(c);
    if (!ord.isEmpty()) sql += QStringLiteral(" ORDER BY ") + ord.join(QStringLiteral(", "));

    // Where each asked column comes from in the statement (0: not read), and
    // where each key column sits in the row (a key column is always read).
    std::vector<int> posicao;
    std::vector<size_t> posChave;
    // indexOf gives -1 for a column that was not read, which becomes 0. Asking for A, B and C when
    // B is missing gives the positions 1, 0, 2.
    for (const QString& c : colunas) posicao.push_back(int(lidas.indexOf(c)) + 1);
    // These positions refer to colunas and not to the statement, because l.valores is laid out as
    // colunas with its gaps filled in.
    for (const QString& c : chave)
        if (lidas.contains(c)) posChave.push_back(size_t(colunas.indexOf(c)));

    db::Statement s(origem, sql);
    s.execute();
    while (s.next()) {
        LinhaOrigem l;
        l.valores.reserve(colunas.size());
        for (int p : posicao) l.valores.push_back(p > 0 ? s.value(p) : db::Value{});
        // The key from the values just read: a text key is then the row's own
        // string, not a second copy of it.
        if (posChave.size() == 1) {
            l.chave = db::toText(l.valores[posChave.front()]).trimmed();
        } else {
            // Several key columns are joined by a slash, so 12 and A are shown as 12/A. This text
            // only identifies the row in messages; repeated keys are detected separately in
            // PlanejaInsercao.
            QStringList partes;
            for (size_t p : posChave) partes << db::toText(l.valores[p]).trimmed();
            l.chave = partes.join(u'/');
        }
        r.linhas.push_back(std::move(l));
    }
    return r;
}

namespace {

enum class Prefixo { Inteiro, Numero, Data, Texto };

// The column's prefix decides its type, with capitals required; whatever has none of the three
// prefixes is treated as text.
Prefixo PrefixoDe(const QString& coluna) {
    if (coluna.startsWith(QLatin1String("I_"))) return Prefixo::Inteiro;
    if (coluna.startsWith(QLatin1String("N_"))) return Prefixo::Numero;
    if (coluna.startsWith(QLatin1String("D_"))) return Prefixo::Data;
    return Prefixo::Texto;
}

// Converts `v` in place to what the column takes; false (with `motivo`) when
// it cannot, `v` then left as it was.
bool ConverteNoLugar(Prefixo prefixo, const QString& coluna, db::Value& v, QString* motivo) {
    if (db::isNull(v)) return true;
    // Most values already have the column's type: they stay where they are.
    switch (prefixo) {
    case Prefixo::Texto:
        if (!std::holds_alternative<QString>(v)) v = db::toText(v);
        return true;
    case Prefixo::Inteiro:
        if (std::holds_alternative<qint64>(v)) return true;
        break;
    case Prefixo::Numero:
        // The test goes by position in the variant behind db::Value, so reordering its
        // alternatives would change which values are accepted here.
        if (v.index() == 1 || v.index() == 2) {
            v = Decimal(db::toDecimal(v));
            return true;
        }
        break;
    case Prefixo::Data:
        if (const auto* d = std::get_if<QDate>(&v)) {
            // An invalid date is stored as NULL instead of being refused; if the column is
            // mandatory, PlanejaInsercao sets the row aside later.
            if (!d->isValid()) v = db::Value{};
            return true;
        }
        if (const auto* dt = std::get_if<QDateTime>(&v)) {
            // Only the day is kept; the time is dropped.
            v = dt->date();
            return true;
        }
        break;
    }
    const auto recusa = [&](const QString& m) {
        if (motivo) *motivo = m;
        return false;
    };
    // What gets this far did not have the column's type, so it is judged by its text. Blank text
    // counts as empty and becomes NULL.
    const QString texto = db::toText(v).trimmed();
    switch (prefixo) {
    case Prefixo::Inteiro:
        if (const auto* d = std::get_if<Decimal>(&v)) {
            // A decimal is accepted only when removing its decimals leaves the value unchanged:
            // 12.00 becomes 12, while 12.50 is refused rather than rounded.
            if (d->rescaled(0) == *d) {
                v = qint64(d->rescaled(0).units());
                return true;
            }
        } else if (texto.isEmpty()) {
            v = db::Value{};
            return true;
        } else {
            bool ok = false;
            const qint64 n = texto.toLongLong(&ok);
            if (ok) {
                v = n;
                return true;
            }
        }
        return recusa(QStringLiteral("valor '%1' para %2 não é um número inteiro.").arg(texto, coluna));
    case Prefixo::Numero:
        if (texto.isEmpty()) {
            v = db::Value{};
            return true;
        }
        try {
            QString t = texto;
            // A comma marks the Brazilian notation, in which dots separate thousands: 1.234,56
            // becomes 1234.56. Without a comma a dot is the decimal point, so 1.234 is read as one
            // and a fraction, not as a thousand.
            if (t.contains(u',')) t = t.remove(u'.').replace(u',', u'.');
            v = Decimal::parse(t);
            return true;
        } catch (const std::exception&) {
            return recusa(QStringLiteral("valor '%1' para %2 não é um número.").arg(texto, coluna));
        }
    case Prefixo::Data: {
        if (texto.isEmpty()) {
            v = db::Value{};
            return true;
        }
        // Day first is tried before the ISO form, so 05/03/2017 is the fifth of March, and
        // 2017-03-05 gives the same date.
        QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid()) d = QDate::fromString(texto, Qt::ISODate);
        if (d.isValid()) {
            v = d;
            return true;
        }
        return recusa(QStringLiteral("valor '%1' para %2 não é uma data.").arg(texto, coluna));
    }
    case Prefixo::Texto: break;
    }
    v = db::toText(v);
    return true;
}

}  // namespace

// Works on a copy, leaving the caller's value alone. nullopt means refused, whereas a returned
// NULL value means accepted as empty; the two must not be confused.
std::optional<db::Value> ConvertePorPrefixo(const QString& coluna, const db::Value& v, QString* motivo) {
    db::Value c = v;
    if (!ConverteNoLugar(PrefixoDe(coluna), coluna, c, motivo)) return std::nullopt;
    return c;
}

// Turns source rows into INSERT steps. Each row passes conversion, mandatory columns, control
// characters, a trial bind and finally the repeated key; the first failure sets it aside with its
// reason and the others go on. The key comes last so that a refused row does not claim it: if the
// first of two rows with key 5 has a bad date, the second is still copied.
void PlanejaInsercao(db::Transaction& destino, Plano& plano, const QString& tabela, const QString& rotulo,
                     const QStringList& colunas, std::vector<LinhaOrigem> linhas, Conversao conversao,
                     const QStringList& ausentes) {
    {
        TabelaPlano& tp = plano.tabela(tabela, rotulo);
        if (tp.rotulo.isEmpty()) tp.rotulo = rotulo;
        tp.copia = true;
        for (const QString& c : ausentes)
            if (!tp.colunasAusentes.contains(c)) tp.colunasAusentes << c;
    }
    // Key and mandatory columns come from the target, since its constraints are the ones the
    // INSERT has to satisfy.
    const QStringList chave = ChavePrimaria(destino, tabela);
    const QStringList obrigatorias = ColunasObrigatorias(destino, tabela);
    std::vector<int> posChave, posObrigatoria;
    std::vector<Prefixo> prefixos;
    for (const QString& c : colunas) prefixos.push_back(PrefixoDe(c));
    for (const QString& c : chave)
        if (colunas.contains(c)) posChave.push_back(int(colunas.indexOf(c)));
    for (const QString& c : obrigatorias)
        if (colunas.contains(c)) posObrigatoria.push_back(int(colunas.indexOf(c)));

    QStringList nomes, marcas;
    for (const QString& c : colunas) {
        nomes << Identificador(c);
        marcas << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(Identificador(tabela), nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    // Prepared only to bind each row once now: what the data layer refuses
    // at bind() (too long, not a number, a character it cannot carry) is
    // known before anything is written.
    db::Statement prova(destino, sql);
    // QSet keeps its entries in blocks: no allocation per key, as a node set would make.
    QSet<QString> chaves;
    chaves.reserve(qsizetype(linhas.size()));
    std::vector<carga::Recusa> separadas;
    // The rows go straight into the plan, each with the vector it was read
    // into: no second vector per row, no lookup of the table per row.
    const int dono = int(&plano.tabela(tabela) - plano.tabelas.data());
    const size_t antes = plano.escrita.passos.size();
    plano.escrita.passos.reserve(antes + linhas.size());
    plano.donoDoPasso.reserve(antes + linhas.size());
    plano.passoDeLinha.reserve(antes + linhas.size());

    for (LinhaOrigem& l : linhas) {
        // Uses l.chave, so it must not be called after the key has been moved into the step
        // further down.
        const auto separa = [&](const QString& motivo) { separadas.push_back(carga::Recusa{0, l.chave, {}, motivo}); };
        std::vector<db::Value>& valores = l.valores;
        // This also cuts a row that is too long, so every position taken from colunas is valid in
        // valores and each placeholder gets exactly one value.
        valores.resize(size_t(colunas.size()));   // values the row lacks are NULL
        QString motivo;
        bool ok = true;
        // Under any other mode the values go on as they were read. The loop stops at the first
        // column refused, so motivo speaks of that one.
        if (conversao == Conversao::PorPrefixo)
            for (size_t i = 0; i < valores.size() && ok; ++i)
                ok = ConverteNoLugar(prefixos[i], colunas[qsizetype(i)], valores[i], &motivo);
        if (!ok) {
            separa(motivo);
            continue;
        }
        // This has to follow the conversion, which can itself produce a NULL: a blank text in a D_
        // column only becomes empty there.
        for (int p : posObrigatoria) {
            if (db::isNull(valores[size_t(p)])) {
                motivo = QStringLiteral("%1 vazio, e a coluna é obrigatória.").arg(colunas[p]);
                ok = false;
                break;
            }
        }
        if (!ok) {
            separa(motivo);
            continue;
        }
        if (motivo = MotivoControle(colunas, valores); !motivo.isEmpty()) {
            separa(motivo);
            continue;
        }
        try {
            // The statement is bound but never executed. Only a DbError sets the row aside; any
            // other exception ends the planning.
            for (size_t i = 0; i < valores.size(); ++i) prova.bind(int(i) + 1, valores[i]);
        } catch (const db::DbError& e) {
            separa(e.message());
            continue;
        }
        if (!posChave.empty()) {
            // One key column: its text is the key (a text shares the row's string).
            QString k = db::toText(valores[size_t(posChave.front())]);
            // The separator keeps different composite keys apart: 1 and 23 would otherwise read
            // the same as 12 and 3.
            if (posChave.size() > 1) {
                k += QChar(0x1F);
                for (size_t i = 1; i < posChave.size(); ++i) k += db::toText(valores[size_t(posChave[i])]) + QChar(0x1F);
            }
            // If the insertion does not enlarge the set, the key was already there. Comparing
            // sizes finds this with a single lookup.
            const qsizetype antesDaChave = chaves.size();
            chaves.insert(std::move(k));
            if (chaves.size() == antesDaChave) {
                separa(QStringLiteral("código repetido na origem; a primeira linha com ele é copiada."));
                continue;
            }
        }
        carga::Passo p;
        p.sql = sql;
        p.origem = std::move(l.chave);   // the table's words are put before it only if refused
        p.valores = std::move(valores);
        // The same three parallel lists that adiciona fills, here flagged true so that Executa
        // knows origem holds just the row's key.
        plano.escrita.passos.push_back(std::move(p));
        plano.donoDoPasso.push_back(dono);
        plano.passoDeLinha.push_back(true);
    }
    TabelaPlano& tp = plano.tabelas[size_t(dono)];
    // Only accepted rows became steps: with 40 steps before and 100 rows of which 3 were set
    // aside, 137 - 40 gives 97 copied.
    tp.copiadas += qint64(plano.escrita.passos.size() - antes);
    for (carga::Recusa& r : separadas) tp.separadas.push_back(std::move(r));
}

namespace {

// A target column as the clerk names it, with its article.
QString NaColuna(const QString& coluna) {
    // The phrases carry their preposition because Portuguese contracts it with an article that
    // follows the noun's gender, so it cannot be added generically.
    static const QHash<QString, QString> nomes = {
        {QStringLiteral("IDSERVIDOR"), QStringLiteral("na matrícula")},
        {QStringLiteral("SERVIDOR"), QStringLiteral("no nome")},
        {QStringLiteral("CPF"), QStringLiteral("no CPF")},
        {QStringLiteral("PISPASEP"), QStringLiteral("no PIS/PASEP")},
        {QStringLiteral("MAE"), QStringLiteral("no nome da mãe")},
        {QStringLiteral("PAI"), QStringLiteral("no nome do pai")},
        {QStringLiteral("RG"), QStringLiteral("no RG")},
        {QStringLiteral("RGORGAO"), QStringLiteral("no órgão emissor do RG")},
        {QStringLiteral("SEXO"), QStringLiteral("no sexo")},
        {QStringLiteral("ESTADOCIVIL"), QStringLiteral("no estado civil")},
        {QStringLiteral("ENDERECO"), QStringLiteral("no endereço")},
        {QStringLiteral("BAIRRO"), QStringLiteral("no bairro")},
        {QStringLiteral("CIDADE"), QStringLiteral("na cidade")},
        {QStringLiteral("UF"), QStringLiteral("na UF")},
        {QStringLiteral("CEP"), QStringLiteral("no CEP")},
        {QStringLiteral("NATURALIDADE"), QStringLiteral("na naturalidade")},
        {QStringLiteral("TITULO"), QStringLiteral("no título de eleitor")},
        {QStringLiteral("TITULOSECAO"), QStringLiteral("na seção do título de eleitor")},
        {QStringLiteral("TITULOZONA"), QStringLiteral("na zona do título de eleitor")},
        {QStringLiteral("IDBANCO"), QStringLiteral("no código do banco")},
        {QStringLiteral("BANCO"), QStringLiteral("no nome do banco")},
        {QStringLiteral("BANCO_AGENCIA"), QStringLiteral("na agência")},
        {QStringLiteral("BANCO_AGENCIA_DIGITO"), QStringLiteral("no dígito da agência")},
        {QStringLiteral("BANCO_CONTA"), QStringLiteral("na conta")},
        {QStringLiteral("BANCO_CONTA_DIGITO"), QStringLiteral("no dígito da conta")},
        {QStringLiteral("IDVINCULO"), QStringLiteral("no vínculo")},
        {QStringLiteral("IDESCOLARIDADE"), QStringLiteral("na escolaridade")},
        {QStringLiteral("DEPENDENTE"), QStringLiteral("no nome do dependente")},
        {QStringLiteral("DOCUMENTO"), QStringLiteral("no documento")},
        {QStringLiteral("IDCARGO"), QStringLiteral("no código do cargo")},
        {QStringLiteral("CARGO"), QStringLiteral("no nome do cargo")},
        {QStringLiteral("IDCENTRO"), QStringLiteral("no código do centro de custos")},
        {QStringLiteral("CENTRO"), QStringLiteral("no nome do centro de custos")},
        {QStringLiteral("CNPJ_UA"), QStringLiteral("no CNPJ da unidade")},
        {QStringLiteral("IDLOCACAO"), QStringLiteral("no código da locação")},
        {QStringLiteral("LOCACAO"), QStringLiteral("no nome da locação")},
        {QStringLiteral("SITUACAO"), QStringLiteral("na situação")},
        {QStringLiteral("IDEVENTO"), QStringLiteral("no código do evento")},
        {QStringLiteral("EVENTO"), QStringLiteral("no nome do evento")},
        {QStringLiteral("TIPO"), QStringLiteral("no tipo")},
    };
    // A column outside the table is shown by its own name, as in "na coluna X".
    const auto i = nomes.constFind(coluna);
    return i != nomes.cend() ? *i : QStringLiteral("na coluna ") + coluna;
}

}  // namespace

// Describes the first control character found in a text value, or returns an empty string if there
// is none; callers take empty as accepted. Values of other types are passed over.
QString MotivoControle(const QStringList& colunas, const std::vector<db::Value>& valores) {
    for (size_t i = 0; i < valores.size() && qsizetype(i) < colunas.size(); ++i) {
        const auto* texto = std::get_if<QString>(&valores[i]);
        if (!texto) continue;
        for (const QChar c : *texto)
            if (cp1252::isControl(c.unicode()))
                return cp1252::describe(c.unicode()) + u' ' + NaColuna(colunas[qsizetype(i)]) + u'.';
    }
    return {};
}

QString Milhar(qint64 n) { return numfmt::formatBr(Decimal(n, 0), 0); }

// Gives copied tables and partial deletions an item each, and puts all emptied tables into one.
// Being emptied is tested first, so such a table appears only in that group.
QString MensagemConfirmacao(const Plano& plano) {
    QStringList partes;
    QStringList esvaziadas;
    int nEsvaziadas = 0;
    QStringList ausentes;
    QStringList separadas;
    for (const TabelaPlano& t : plano.tabelas) {
        if (t.esvaziada) {
            ++nEsvaziadas;
            // Tables that were already empty are counted but not named: three tables with 5, 0 and
            // 2 rows give "3 tabelas esvaziadas" with only two in the parentheses.
            if (t.apagadas > 0) esvaziadas << t.tabela + u' ' + Milhar(t.apagadas);
        } else if (t.copia) {
            partes << QStringLiteral("%1: %2 copiados, %3 apagados").arg(t.tabela, Milhar(t.copiadas), Milhar(t.apagadas));
        } else {
            partes << QStringLiteral("%1: %2 apagados").arg(t.tabela, Milhar(t.apagadas));
        }
        for (const QString& c : t.colunasAusentes) ausentes << t.tabela + u'.' + c;
        for (const carga::Recusa& r : t.separadas) separadas << TextoSeparada(t.tabela, r);
    }
    if (nEsvaziadas > 0) {
        QString s = nEsvaziadas == 1 ? QStringLiteral("1 tabela esvaziada")
                                     : QStringLiteral("%1 tabelas esvaziadas").arg(nEsvaziadas);
        if (!esvaziadas.isEmpty()) s += QStringLiteral(" (") + esvaziadas.join(QStringLiteral(", ")) + u')';
        partes << s;
    }
    if (!ausentes.isEmpty())
        partes << QStringLiteral("colunas que o banco de origem não tem, gravadas vazias: ") +
                      ausentes.join(QStringLiteral(", "));
    if (!separadas.isEmpty()) {
        const qsizetype n = separadas.size();
        QString s = n == 1 ? QStringLiteral("1 linha não copiada: ")
                           : QStringLiteral("%1 linhas não copiadas: ").arg(Milhar(n));
        s += separadas.mid(0, kSeparadasMostradas).join(QStringLiteral(", "));
        // With 13 rows set aside, 10 are listed and this adds "e mais 3".
        if (n > kSeparadasMostradas) s += QStringLiteral(" e mais %1").arg(Milhar(n - kSeparadasMostradas));
        partes << s;
    }
    QString texto = partes.join(QStringLiteral(";\r"));
    for (const QString& a : plano.avisos) texto += QStringLiteral("\r") + a;
    return texto + QStringLiteral("\r\rConfirma?");
}

QString MensagemImpedimento(const carga::Recusa& r) {
    return QStringLiteral("Atenção, procedimento cancelado! Nada foi alterado.\r") + r.motivo;
}

// Passed by Executa as the callback that words the refusal when the snapshot no longer matches.
QString MensagemTabelasAlteradas(const QStringList& tabelas) {
    const QString quais = carga::Enumera(tabelas);
    return (tabelas.size() == 1 ? QStringLiteral("Atenção, procedimento cancelado! A tabela %1 foi alterada")
                                : QStringLiteral("Atenção, procedimento cancelado! As tabelas %1 foram alteradas"))
               .arg(quais) +
           QStringLiteral(" em outra estação depois da conferência da migração; faça-a novamente. Nada foi alterado.");
}

// Runs the plan against its snapshot and completes the description of a refused row.
carga::ResultadoPlano Executa(db::Connection& destino, const Plano& plano,
                             const std::function<void(int, int)>& progresso) {
    carga::ResultadoPlano r =
        carga::ExecutaConferido(destino, plano.escrita, plano.retrato, MensagemTabelasAlteradas, progresso);
    // The number of steps done is also the zero-based position of the one refused: after 3 done,
    // it is passos[3]. The bound check covers a failure with no step left to blame. Deletions
    // already carry a full sentence in origem, so only row steps get the table put before their
    // key.
    const size_t recusado = size_t(r.executados);
    if (!r.ok && recusado < plano.passoDeLinha.size() && plano.passoDeLinha[recusado])
        r.origem = QStringLiteral("Tabela ") + plano.tabelas[size_t(plano.donoDoPasso[recusado])].tabela +
                   QStringLiteral(", registro ") + r.origem;
    return r;
}

QString MensagemBancoAntigoNaoAtivado() { return QStringLiteral("Atenção, Banco de Dados Antigo não foi Ativado."); }

// Words the failure to open the source according to its kind: a missing setting names the key to
// fill in, a file of an earlier version has its own message, and the rest show the path and the
// reason.
QString MensagemOrigem(const importacao::OrigemIndisponivel& e, const QString& arquivo, const QString& configuracao) {
    switch (e.falha()) {
    case importacao::FalhaOrigem::NaoConfigurado:
        return MensagemBancoAntigoNaoAtivado() +
               QStringLiteral(" (clientes.ini, [importacao] %1 não configurado)").arg(configuracao);
    case importacao::FalhaOrigem::VersaoAnterior: return importacao::MensagemVersaoAnterior(arquivo);
    default: break;
    }
    return MensagemBancoAntigoNaoAtivado() + u'\r' + QDir::toNativeSeparators(e.local()) + QStringLiteral("\rMotivo: ") +
           e.motivo();
}

// A blank name gives an empty path instead of the folder itself, so "not configured" stays
// recognisable. An absolute path is returned untouched and the folder is ignored.
QString CaminhoNaPasta(const QString& pasta, const QString& arquivo) {
    if (arquivo.trimmed().isEmpty()) return {};
    if (QDir::isAbsolutePath(arquivo)) return arquivo;
    return pasta + QDir::separator() + arquivo;
}

}  // namespace migracao
