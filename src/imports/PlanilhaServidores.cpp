/*
 * Turns the employees' spreadsheet into a checked plan in memory, asks for confirmation with the
 * figures of what it replaces, and writes it to the payroll database. PlanejaServidores reads the
 * sheet into employees, jobs, centres and locations; one refusal empties these lists, so a sheet
 * is loaded whole or not at all. ContaCadastros then counts what the wipe removes and records the
 * state that PerguntaServidores describes to the clerk. GravaServidores takes that same count
 * back, so that a change made since can be noticed, builds the statements inside the write's
 * transaction and reports what was kept, which MensagemFinal puts into words. Codes are
 * zero-filled texts, compared in that form throughout.
 */
#include "imports/PlanilhaServidores.h"

#include <QDir>
#include <QHash>
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

#include "core/uGlobalRotinas.h"
#include "platform/dataset/DataSet.h"
#include "platform/text/Cp1252.h"
#include "platform/text/CsvSheet.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/ZeroFill.h"
#include "rules/Periodos.h"

namespace planilhas {

// An empty system folder falls back to the process's current directory, so the path then depends
// on where the program was started.
QString CaminhoFuncionarios(const QString& pastaSistema) {
    const QString base = pastaSistema.isEmpty() ? QDir::currentPath() : pastaSistema;
    return QDir::toNativeSeparators(base + QStringLiteral("/Importar_Servidores/funcionarios.csv"));
}

// The position in this list is the number PlanejaServidores passes to `mostra`: 0 is IDServidor,
// 12 is CEP. Inserting or moving a name here without renumbering those calls would show the clerk
// the wrong field.
const QStringList& CamposServidor() {
    static const QStringList campos{
        QStringLiteral("IDServidor"), QStringLiteral("Servidor"),     QStringLiteral("CPF"),
        QStringLiteral("D_ADMISSAO"), QStringLiteral("D_NASCIMENTO"), QStringLiteral("PAI"),
        QStringLiteral("MAE"),        QStringLiteral("RG"),           QStringLiteral("RGUF"),
        QStringLiteral("D_RG"),       QStringLiteral("PISPASEP"),     QStringLiteral("D_PISPASEP"),
        QStringLiteral("CEP")};
    return campos;
}

namespace {

// The reference every job's salary is kept under, and its date.
const QString kReferencia = QStringLiteral("0001");
// An upper limit, not a fixed date: DataDasReferencias moves it back for a period that starts
// earlier.
const QDate kDataReferencia(2019, 7, 1);
const int kAnoFinalClasse = 35;

// The payroll reads the latest reference dated up to its month: one dated
// after the period's first day, or not dated at all, would pay the period 0,00.
bool depoisDoInicio(const QDate& data, const QDate& inicio) { return !data.isValid() || data > inicio; }

// An empty text is stored as NULL rather than as an empty string. Columns filled with zeros or
// masked skip this helper, because their text has content even for an empty cell.
db::Value textoOuNulo(QString t) { return t.isEmpty() ? db::Value() : db::Value(std::move(t)); }
db::Value dataOuNulo(const QDate& d) { return d.isValid() ? db::Value(d) : db::Value(); }

// One character as a text of its own without an allocation (check digits,
// kinds, flags): a view of a static table, as literals are.
QString umCaractere(QChar c) {
    // Built once, on first use, and alive until the program ends. That lifetime is what lets
    // fromRawData point into it without copying.
    static const auto tabela = [] {
        std::array<char16_t, 128> t{};
        for (size_t i = 0; i < t.size(); ++i) t[i] = char16_t(i);
        return t;
    }();
    // Characters outside the 128 entries, an accented letter for instance, get an ordinary QString
    // of their own.
    if (c.unicode() >= tabela.size()) return QString(c);
    return QString::fromRawData(reinterpret_cast<const QChar*>(tabela.data() + c.unicode()), 1);
}

// Copies a view out of the sheet into a text that can outlive it. An empty view gives a null
// QString, which textoOuNulo turns into NULL.
QString guarda(QStringView v) {
    if (v.isEmpty()) return {};
    return v.size() == 1 ? umCaractere(v.front()) : v.toString();
}

// What a column's cells become, made once for each distinct cell: the cells
// that repeat down a sheet (a state, a district, a bank and its agency, a job
// code) then share one text, and a repeat costs a hash and a compare instead
// of an allocation.
class Repetidos {
public:
    // A cache with one slot per hash value: a cell that lands on a slot held by another simply
    // replaces it, so memory stays bounded and the worst case is making the text again. The key is
    // the cell alone, not `faz` nor the width it fills to, so one instance must serve one column
    // with one conversion. Sharing it between a width of 4 and a width of 5 could return "0008"
    // where "00008" is due.
    template <class Faz>
    QString valor(QStringView celula, Faz faz) {
        // Long cells seldom repeat and cost more to hash and compare, so they are converted
        // directly and leave the slots alone.
        if (celula.size() > kMaximo) return faz(celula);
        // The hash starts from the length and takes in one character at a time; the high half is
        // folded into the low one below because the mask keeps just the last 8 bits.
        std::uint64_t h = std::uint64_t(celula.size());
        for (QChar c : celula) h = (h ^ c.unicode()) * 0x100000001B3ull;
        Vaga& v = vagas_[(h ^ (h >> 32)) & (kVagas - 1)];
        // The full comparison is what makes a hit correct, since different cells can share a slot.
        // `usada` tells a slot not filled yet from one holding the empty cell, whose text may
        // still convert to something, such as all zeros.
        if (!v.usada || QStringView(v.celula) != celula) {
            v.celula = celula.toString();
            v.valor = faz(celula);
            v.usada = true;
        }
        return v.valor;
    }

private:
    static constexpr qsizetype kMaximo = 40;
    // The slot is picked with `& (kVagas - 1)`, which reaches all the slots just when the count is
    // a power of two.
    static constexpr size_t kVagas = 256;   // a power of two
    struct Vaga {
        QString celula, valor;
        bool usada = false;
    };
    std::vector<Vaga> vagas_ = std::vector<Vaga>(kVagas);
};

// Reads one row, collecting its refusals and the cells stored empty. Cells
// are read in place; only what is stored becomes a text.
class LeitorLinha {
public:
    // Keeps references to the sheet and to the two lists, so it must not outlive them;
    // PlanejaServidores makes one for each row it reads. A refusal stops the whole load, while a
    // warning leaves one field empty and lets the load go on.
    LeitorLinha(const CsvSheet& planilha, int linha, std::vector<carga::Recusa>& recusas,
                std::vector<carga::Recusa>& avisos)
        : planilha_(planilha), linha_(linha), recusas_(recusas), avisos_(avisos) {}

    // The view points into the sheet's own storage and has its outer blanks removed. It is valid
    // while the sheet is alive and unchanged, so whatever goes into the plan must be copied out.
    QStringView celula(const char* coluna) const { return planilha_.cellView(linha_, NumeroColuna(coluna)).trimmed(); }
    void recusa(const char* coluna, const QString& motivo) {
        recusas_.push_back({linha_, {}, QString::fromLatin1(coluna), motivo});
    }
    void aviso(const QString& coluna, const QString& motivo) { avisos_.push_back({linha_, {}, coluna, motivo}); }

    // A cell for a column of `largura` characters, checked but not yet copied.
    QStringView confere(const char* coluna, int largura) {
        // Returns the text even when it was refused. Reading goes on so that one pass over the
        // sheet gathers the problems of all its rows, and the plan is emptied at the end.
        const QStringView t = celula(coluna);
        const QString r = RecusaTexto(t, largura);
        if (!r.isEmpty()) recusa(coluna, r);
        return t;
    }
    // A text for a column of `largura` characters.
    QString texto(const char* coluna, int largura, bool semAcentos = false) {
        return texto(coluna, largura, semAcentos, nullptr);
    }
    // The same where cells repeat down the column.
    QString texto(const char* coluna, int largura, Repetidos& repetidos) {
        return texto(coluna, largura, false, &repetidos);
    }
    // The check runs on the cell before the cache is asked, so a bad cell repeated on ten rows is
    // refused on all ten, not just on the first.
    QString texto(const char* coluna, int largura, bool semAcentos, Repetidos* repetidos) {
        const QStringView t = celula(coluna);
        // Most names have no accent: the text is then taken as it is.
        if (semAcentos && std::any_of(t.begin(), t.end(), [](QChar c) { return c.unicode() >= 0x00AA; })) {
            // The width is checked after the accents are removed, because the result is what gets
            // stored. This branch bypasses `repetidos`; the overload that passes a cache asks for
            // no accent removal.
            const QString s = RemoveAcentos(t.toString());
            const QString r = RecusaTexto(s, largura);
            if (!r.isEmpty()) recusa(coluna, r);
            return s;
        }
        const QString r = RecusaTexto(t, largura);
        if (!r.isEmpty()) recusa(coluna, r);
        return repetidos ? repetidos->valor(t, guarda) : guarda(t);
    }
    // Filled with "0" to `largura` (an empty cell is all zeros); longer is refused.
    QString preenchido(const char* coluna, int largura, Repetidos* repetidos = nullptr) {
        return preenche(coluna, celula(coluna), largura, repetidos);
    }
    // The length is checked against the cell as typed. With a width of 4, "8" becomes "0008" and
    // "12345" is refused.
    QString preenche(const char* coluna, QStringView t, int largura, Repetidos* repetidos = nullptr) {
        const QString r = RecusaTexto(t, largura);
        if (!r.isEmpty()) recusa(coluna, r);
        const auto preenchida = [largura](QStringView c) { return codes::zeroFill(c, largura); };
        return repetidos ? repetidos->valor(t, preenchida) : preenchida(t);
    }
    // A registry code (job, cost centre, location): filled to four; empty stays empty.
    QString codigo(const char* coluna, Repetidos& repetidos) {
        // Unlike preenchido, an empty cell must not become "0000" here: it would be registered as
        // a real code, and the checks for an empty centre or location would no longer catch it.
        const QStringView t = celula(coluna);
        return t.isEmpty() ? QString() : preenche(coluna, t, 4, &repetidos);
    }
    // Eleven digits at most, filled and masked. Whatever is neither a digit
    // nor a letter is punctuation and dropped, as a spreadsheet's or a
    // scanner's separators come (a non-breaking space, a dash, a comma, an
    // underscore). A letter, or a digit of another script, means the cell is
    // not the document it claims to be, and its other digits would make
    // someone else's: refused, the character named by its code.
    QString documento(const char* coluna, const char* nome, QStringView mascara) {
        // An empty cell, or one with punctuation alone, leaves `n` at 0 and gives the mask filled
        // with zeros, not NULL.
        const QStringView c = celula(coluna);
        // The digits right-aligned over zeros, as zeroFill would leave them.
        char16_t d[11];
        qsizetype n = 0;
        for (qsizetype i = 0; i < c.size(); ++i) {
            const QChar x = c[i];
            if (x >= u'0' && x <= u'9') {
                // Tested before the store, so the twelfth digit is refused instead of being
                // written past the end of `d`.
                if (n == 11) {
                    recusa(coluna, QStringLiteral("%1 %2 tem mais de 11 dígitos.").arg(QString::fromLatin1(nome), CsvSheet::quoted(c)));
                    return {};
                }
                d[n++] = x.unicode();
                continue;
            }
            char32_t cp = x.unicode();
            // A character outside the basic plane takes two units. Both are joined, and the index
            // moves past the second, so that the test for letters and the message see the whole
            // character and not half of it.
            if (x.isHighSurrogate() && i + 1 < c.size() && c[i + 1].isLowSurrogate()) cp = QChar::surrogateToUcs4(x, c[++i]);
            if (cp1252::isControl(cp)) {
                recusa(coluna, CsvSheet::controlReason(x.unicode()));
                return {};
            }
            // isNumber is wider than decimal digits: it also catches superscripts, fractions and
            // digits of other scripts, which would otherwise be dropped as if they were
            // punctuation. ASCII digits were already taken above.
            if (QChar::isLetter(cp) || QChar::isNumber(cp)) {
                recusa(coluna, QStringLiteral("%1 %2 tem o caractere %3, que não é dígito.")
                                   .arg(QString::fromLatin1(nome), CsvSheet::quoted(c), cp1252::describe(cp)));
                return {};
            }
        }
        char16_t cheio[11];
        // With n = 3 and the digits 529, eight zeros go first and the three digits after them:
        // 00000000529. A spreadsheet that dropped the leading zeros of a number thus gets them
        // back.
        std::fill(cheio, cheio + 11 - n, u'0');
        std::copy(d, d + n, cheio + 11 - n);
        return Mascara(QStringView(cheio, 11), mascara);
    }
    // A date that cannot be read is a warning, not a refusal: the employee is still loaded and the
    // clerk learns from MensagemFinal which field stayed empty.
    QDate data(const char* coluna, const char* campo) {
        const Leitura<QDate> l = LeData(celula(coluna));
        if (!l.ok()) aviso(QString::fromLatin1(coluna), l.recusa + QStringLiteral(" %1 ficou vazio.").arg(QString::fromLatin1(campo)));
        return l.valor;
    }
    // A cell whose last character is a check digit: the rest filled to `largura`, and the digit.
    std::pair<QString, QString> comDigito(const char* coluna, int largura, Repetidos* repetidos = nullptr) {
        const QStringView t = celula(coluna);
        // An empty cell gives two empty texts, stored as NULL, since there is no last character to
        // take as the digit.
        if (t.isEmpty()) return {};
        // For a width of 5, "12345" gives "01234" and the digit "5". A cell of one character, "7",
        // gives "00000" and "7", because the part before the digit is empty and is filled with
        // zeros.
        return {preenche(coluna, t.first(t.size() - 1), largura, repetidos), umCaractere(t.back())};
    }

private:
    const CsvSheet& planilha_;
    int linha_;
    std::vector<carga::Recusa>& recusas_;
    std::vector<carga::Recusa>& avisos_;
};

}  // namespace

// Reads the sheet without touching the database. The result is either a plan with rows, or a
// message explaining why there is none; refusals and warnings stay in it to be shown. `campo`,
// when given, is told the row and field being read.
PlanoServidores PlanejaServidores(const CsvSheet& planilha, const ContextoServidores& ctx, const QString& nomeArquivo,
                                  const std::function<void(int, const QString&)>& campo) {
    PlanoServidores p;
    QString colunaCep = ctx.colunaCep.trimmed().toUpper();
    // Checked before reading any row, because a wrong setting would otherwise repeat the same
    // trouble on every employee. An empty setting is allowed and means the sheet brings no CEP.
    if (!colunaCep.isEmpty() && CsvSheet::columnNumber(colunaCep) == 0) {
        p.mensagem = QStringLiteral("Atenção, procedimento cancelado! A coluna do CEP em clientes.ini ([importacao] "
                                    "ColunaCEP) não é uma coluna da planilha: '%1'. Nada foi alterado.")
                         .arg(ctx.colunaCep);
        return p;
    }
    const int ultima = planilha.lastRow();
    // Row 1 holds the headings, so data starts at row 2; blank rows are counted here though the
    // loop skips them. An empty sheet would give a negative number, hence the limit at 0, which
    // also keeps the reserve below valid.
    p.linhasLidas = std::max(0, ultima - 1);
    p.servidores.reserve(static_cast<size_t>(p.linhasLidas));
    const QStringList& campos = CamposServidor();
    const auto mostra = [&campo, &campos](int linha, int i) {
        if (campo) campo(linha, campos[i]);
    };
    // Keyed by the number after zero-filling, so "123" and "00000123" count as the same employee.
    QHash<QString, int> matriculas;   // number -> first line
    matriculas.reserve(p.linhasLidas);
    QHash<QString, size_t> cargos, centros, locacoes;
    std::map<QString, size_t> divergentes;   // job -> its entry in salariosDivergentes
    // The name is taken from the first row naming the code; later rows only check theirs.
    const auto registra = [](std::vector<Cadastro>& lista, QHash<QString, size_t>& indice, int linha,
                             const QString& codigo, QStringView nome) -> Cadastro* {
        // Null means nothing was added: the code is empty or already known. The caller uses this
        // to tell a job's first row from its later ones.
        if (codigo.isEmpty() || indice.contains(codigo)) return nullptr;
        // Indexed before the push, while the list's size is still the position the new entry will
        // take.
        indice.insert(codigo, lista.size());
        lista.push_back({linha, codigo, guarda(nome), Decimal::fromCents(0)});
        // The pointer is good until the next push into the same list, which may move the entries.
        // The salary starts at zero and the caller sets it through this pointer at once.
        return &lista.back();
    };
    const int numeroCep = colunaCep.isEmpty() ? 0 : CsvSheet::columnNumber(colunaCep);
    // The columns whose cells usually repeat from employee to employee.
    Repetidos ufs, numeros, complementos, bairros, secoes, zonas, bancos, agencias, operacoes, series, ufsCarteira,
        codigosCargo, codigosCentro, codigosLocacao;

    for (int r = 2; r <= ultima; ++r) {
        if (LinhaVazia(planilha, r)) continue;
        LeitorLinha l(planilha, r, p.recusas, p.avisos);
        ServidorPlanilha s;
        s.linha = r;
        std::vector<db::Value>& v = s.servidor;
        v.reserve(40);
        // Every row fills the same columns in the same order; the first names them.
        const bool primeira = p.servidores.empty();
        // Must be called for every column on every row, whatever the cell holds. The values are
        // matched to the names by position alone, so a call made under a condition would shift the
        // later values into their neighbours' columns. The names are kept as pointers, so they
        // must be literals or live as long as the plan.
        const auto poe = [&](const char* coluna, db::Value valor) {
            if (primeira) p.colunasServidor.push_back(coluna);
            v.push_back(std::move(valor));
        };

        mostra(r, 0);
        const QStringView b = l.celula("B");
        if (b.isEmpty()) l.recusa("B", QStringLiteral("matrícula vazia."));
        else if (!std::all_of(b.begin(), b.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            l.recusa("B", QStringLiteral("matrícula %1 não é um número.").arg(CsvSheet::quoted(b)));
        else if (b.size() > 8) l.recusa("B", QStringLiteral("matrícula %1 tem mais de 8 dígitos.").arg(CsvSheet::quoted(b)));
        else {
            // Filled before the search for duplicates. If rows 3 and 9 hold "45" and "0045", both
            // become "00000045" and row 9 is refused, naming row 3.
            s.idservidor = codes::zeroFill(b, 8);
            const auto onde = matriculas.constFind(s.idservidor);
            if (onde != matriculas.cend())
                l.recusa("B", QStringLiteral("matrícula %1 repete a da linha %2.").arg(s.idservidor).arg(*onde));
            else
                matriculas.insert(s.idservidor, r);
        }
        poe("IDSERVIDOR", s.idservidor);
        mostra(r, 1);
        poe("SERVIDOR", textoOuNulo(l.texto("C", 100, true)));
        mostra(r, 2);
        poe("CPF", l.documento("A", "CPF", u"000.000.000-00"));
        mostra(r, 3);
        poe("D_ADMISSAO", dataOuNulo(l.data("AP", "D_ADMISSAO")));
        mostra(r, 4);
        poe("D_NASCIMENTO", dataOuNulo(l.data("D", "D_NASCIMENTO")));
        mostra(r, 5);
        poe("PAI", textoOuNulo(l.texto("P", 100, true)));
        mostra(r, 6);
        poe("MAE", textoOuNulo(l.texto("Q", 100, true)));
        mostra(r, 7);
        poe("RG", textoOuNulo(l.texto("F", 20)));
        mostra(r, 8);
        // Read once and used for both RGUF and UF, so a bad cell is refused once and the two
        // columns cannot differ.
        const QString uf = l.texto("S", 2, ufs);
        poe("RGUF", textoOuNulo(uf));
        mostra(r, 9);
        poe("D_RG", dataOuNulo(l.data("H", "D_RG")));
        mostra(r, 10);
        poe("PISPASEP", l.documento("L", "PIS/PASEP", u"000.00000.00.0"));
        mostra(r, 11);   // D_PISPASEP stays empty
        mostra(r, 12);
        QString cep;
        if (!colunaCep.isEmpty()) {
            const QStringView c = planilha.cellView(r, numeroCep).trimmed();
            char16_t d[8];
            qsizetype n = 0;
            // `n` goes on counting past 8 while the store stops there, so nine digits give n = 9
            // and are rejected instead of being cut to the first eight. The test n == 8 below then
            // means exactly eight digits. Everything else in the cell is ignored.
            for (QChar x : c)
                if (x >= u'0' && x <= u'9' && n++ < 8) d[n - 1] = x.unicode();
            // Fewer or more digits than 8 leave the field empty with a warning; an empty cell does
            // so silently.
            if (n == 8) cep = Mascara(QStringView(d, 8), u"00.000-000");
            else if (!c.isEmpty())
                l.aviso(colunaCep, QStringLiteral("CEP %1 não tem 8 dígitos; ficou vazio.").arg(CsvSheet::quoted(c)));
        }
        poe("CEP", textoOuNulo(cep));
        poe("ENDERECO", textoOuNulo(l.texto("U", 100)));
        poe("NUMERO", textoOuNulo(l.texto("V", 10, numeros)));
        poe("COMPLEMENTO", textoOuNulo(l.texto("W", 100, complementos)));
        poe("BAIRRO", textoOuNulo(l.texto("Y", 50, bairros)));
        poe("CIDADE", textoOuNulo(ctx.cidade));
        poe("UF", textoOuNulo(uf));
        poe("TITULO", l.preenchido("M", 20));
        poe("TITULOSECAO", l.preenchido("O", 4, &secoes));
        poe("TITULOZONA", l.preenchido("N", 4, &zonas));
        poe("NATURALIDADE", textoOuNulo(ctx.cidade));
        poe("NATURALIDADEUF", textoOuNulo(ctx.uf));
        poe("IDBANCO", l.preenchido("AH", 5, &bancos));
        // The two parts go to separate columns, and both are NULL when the cell is empty.
        const auto [agencia, digitoAgencia] = l.comDigito("AI", 5, &agencias);
        poe("BANCO_AGENCIA", textoOuNulo(agencia));
        poe("BANCO_AGENCIA_DIGITO", textoOuNulo(digitoAgencia));
        const auto [conta, digitoConta] = l.comDigito("AJ", 12);
        poe("BANCO_CONTA", textoOuNulo(conta));
        poe("BANCO_CONTA_DIGITO", textoOuNulo(digitoConta));
        poe("BANCO_OPERACAO", l.preenchido("AK", 3, &operacoes));
        for (const char* c : {"RAIS", "DIRF", "SEFIP", "SICAP", "DECIMO"}) poe(c, QStringLiteral("S"));
        poe("IDVINCULO", textoOuNulo(l.texto("AE", 1)));
        poe("IDESCOLARIDADE", QStringLiteral("1"));
        poe("CARTEIRA_PROFISSIONAL", l.preenchido("J", 7));
        poe("CARTEIRA_SERIE", l.preenchido("K", 5, &series));
        poe("CARTEIRA_UF", textoOuNulo(l.texto("AN", 2, ufsCarteira)));

        // An empty job code is accepted, unlike an empty centre or location: the employee's MENSAL
        // row is then written with IDCARGO and IDPCCS as NULL.
        s.idcargo = l.codigo("AS", codigosCargo);
        s.idcentro = l.codigo("BJ", codigosCentro);
        s.idlocacao = l.codigo("BR", codigosLocacao);
        // An employee without a centre or a location falls in no group of the
        // per-unit files, the bank's per-location files or the reports by range.
        if (s.idcentro.isEmpty()) l.recusa("BJ", QStringLiteral("centro de custo vazio."));
        if (s.idlocacao.isEmpty()) l.recusa("BR", QStringLiteral("locação vazia."));
        // The three names are checked on every row, even where the code is already registered and
        // the name will not be kept. They stay as views until `registra` copies the ones it needs.
        const QStringView nomeCargo = l.confere("AU", 100);
        const QStringView nomeCentro = l.confere("BK", 100);
        const QStringView nomeLocacao = l.confere("BS", 100);
        const Leitura<Decimal> salario = LeValor(l.celula("BT"));
        if (!salario.ok()) l.recusa("BT", salario.recusa);
        if (Cadastro* c = registra(p.cargos, cargos, r, s.idcargo, nomeCargo)) {
            // A salary that could not be read has already been refused above, so whatever value
            // lands here never reaches the database.
            c->salario = salario.valor;
        } else if (!s.idcargo.isEmpty() && salario.ok()) {
            // The job keeps the first row's salary: a different one is shown before the load.
            const Cadastro& primeiro = p.cargos[cargos.value(s.idcargo)];
            // Later rows are compared with the job's first row, not with the row before them. With
            // 1.000,00 on row 2, 1.200,00 on row 5 and 1.000,00 on row 9, just rows 2 and 5 are
            // listed.
            if (salario.valor != primeiro.salario) {
                // The list's current size is offered as the position of a new entry and ignored if
                // the job already has one. A new entry starts with the first row's salary, so the
                // clerk sees the value that is kept beside the ones that differ.
                auto [i, novo] = divergentes.try_emplace(s.idcargo, p.salariosDivergentes.size());
                if (novo) p.salariosDivergentes.push_back({s.idcargo, {{primeiro.linha, primeiro.salario}}});
                p.salariosDivergentes[i->second].linhas.emplace_back(r, salario.valor);
            }
        }
        registra(p.centros, centros, r, s.idcentro, nomeCentro);
        registra(p.locacoes, locacoes, r, s.idlocacao, nomeLocacao);
        // Rows with refusals are added too, which keeps `primeira` right and lets the later rows
        // be checked against them; the refusal block below empties the lists.
        p.servidores.push_back(std::move(s));
    }
    if (p.recusas.empty() && p.servidores.empty()) {
        // Asked to confirm, the clerk would wipe every registry to load none.
        p.mensagem = MensagemSemLinhas(nomeArquivo);
        return p;
    }
    if (!p.recusas.empty()) {
        p.mensagem = carga::MensagemRecusas(CabecalhoRecusa(nomeArquivo), p.recusas);
        // Nothing of a refused sheet may be left for a later step to write. `recusas` and `avisos`
        // stay, as they are what the clerk has to correct.
        p.servidores.clear();
        p.cargos.clear();
        p.centros.clear();
        p.locacoes.clear();
        p.salariosDivergentes.clear();
    }
    return p;
}

namespace {

QSet<QString> codigos(const std::vector<Cadastro>& lista) {
    return cadastros::CodigosTrazidos(lista, [](const Cadastro& k) { return k.codigo; });
}

// The centres and locations the wipe keeps, read in `t`.
cadastros::MantidosEmUso mantidosDoPlano(db::Transaction& t, const PlanoServidores& p) {
    return cadastros::LeMantidos(t, codigos(p.centros), codigos(p.locacoes));
}

// "0008 (1.008,00 desde 01/07/2019)", the first 20 then "e mais N".
template <class T, class F>
QString primeiros(const std::vector<T>& itens, F texto, const QString& separador = QStringLiteral(", ")) {
    QStringList l;
    for (size_t i = 0; i < std::min<size_t>(itens.size(), 20); ++i) l << texto(itens[i]);
    QString r = l.join(separador);
    // With 23 items the text shows 20 and ends in "e mais 3", so that a long list does not flood
    // the message box.
    if (itens.size() > 20) r += QStringLiteral(" e mais %1").arg(itens.size() - 20);
    return r;
}

}  // namespace

// Gathers what the question to the clerk needs and the picture of the tables the write is later
// compared with. The result must go unchanged to GravaServidores, which hands `retrato` to the
// write.
Contagem ContaCadastros(db::Connection& conn, const ContextoServidores& ctx, const PlanoServidores& plano) {
    Contagem c;
    c.folha = ctx.mes + u'/' + ctx.ano;
    const std::optional<QDate> inicio = InicioDoPeriodo(conn, ctx.mes, ctx.ano);
    // One snapshot: the counts, the codes kept and the rows the write compares agree.
    db::Transaction t(conn, db::snapshotRead());
    for (const auto& [tabela, nome] : {std::pair{"SERVIDORES", "servidores"}, std::pair{"CARGOS", "cargos"},
                                       std::pair{"PCCS", "PCCS"}, std::pair{"CENTROS", "centros de custos"},
                                       std::pair{"LOCACOES", "locações"}})
        c.retrato.inclui(t, {QString::fromUtf8(nome), QString::fromLatin1(tabela), {}, {}});
    // Just the references the import itself manages are compared: the class has the same code as
    // the PCCS, and the reference is kReferencia. Edits to other references do not count as a
    // change.
    c.retrato.inclui(t, {QStringLiteral("referências"), QStringLiteral("REFERENCIAS"),
                         QStringLiteral("IDPCCS = IDCLASSE AND IDREFERENCIA = ?"), {kReferencia}});
    {
        db::Statement s(t, QStringLiteral("SELECT (SELECT COUNT(*) FROM SERVIDORES), (SELECT COUNT(*) FROM CARGOS),"
                                          " (SELECT COUNT(*) FROM PCCS), (SELECT COUNT(*) FROM CENTROS),"
                                          " (SELECT COUNT(*) FROM LOCACOES) FROM RDB$DATABASE"));
        s.execute();
        if (s.next()) {
            c.servidores = static_cast<int>(s.integer(1));
            c.cargos = static_cast<int>(s.integer(2));
            c.pccs = static_cast<int>(s.integer(3));
            c.centros = static_cast<int>(s.integer(4));
            c.locacoes = static_cast<int>(s.integer(5));
        }
    }
    c.mantidos = mantidosDoPlano(t, plano);
    // The question speaks of what will be deleted, so the centres and locations that stay are
    // taken off the totals: 12 centres with 2 kept are announced as 10.
    c.centros -= static_cast<int>(c.mantidos.centros.size());
    c.locacoes -= static_cast<int>(c.mantidos.locacoes.size());
    const QSet<QString> cargos = codigos(plano.cargos);
    db::Statement r(t, QStringLiteral("SELECT IDPCCS, N_VALOR, D_DATA FROM REFERENCIAS WHERE IDPCCS = IDCLASSE AND"
                                      " IDREFERENCIA = ? ORDER BY IDPCCS"));
    r.bind(1, kReferencia);
    r.execute();
    while (r.next())
        if (cargos.contains(r.text(1))) {
            const QDate data = r.date(3);
            // Valid just when the load will move the date, by the same test as the UPDATE in
            // `comandos`; the two must change together or the clerk confirms something else. For a
            // period starting on 01/07/2019, a reference dated 15/07/2019 or undated gets
            // 01/07/2019, while one dated 01/07/2019 or earlier is left alone.
            const QDate desde = inicio && depoisDoInicio(data, *inicio) ? *inicio : QDate();
            c.referencias.push_back({r.text(1), r.decimal(2), data, desde});
        }
    t.commit();
    return c;
}

// Composes the confirmation from the count and the plan without reading the database. The
// paragraphs on differing salaries and on existing references appear just when there are some; the
// closing question is always the last one.
QString PerguntaServidores(const Contagem& a, const PlanoServidores& p, const QString& nomeArquivo) {
    const auto n = [](size_t v) { return QString::number(v); };
    const QString mantidos = a.mantidos.vazio() ? QString() : QStringLiteral(" (") + a.mantidos.frase() + u')';
    // The first call fills nine markers at once and the second the remaining two. The file name
    // goes in with the last call, so a percent sign in it is not taken for a marker.
    QStringList partes{
        QStringLiteral("Serão apagados %1 servidores, %2 cargos, %3 PCCS, %4 centros de custos e %5 locações%6, e "
                       "incluídos %7 servidores, %8 cargos, %9 centros de custos e %10 locações da planilha %11. "
                       "As linhas de folha (Mensal e Financeiro) dos servidores apagados permanecem.")
            .arg(n(size_t(a.servidores)), n(size_t(a.cargos)), n(size_t(a.pccs)), n(size_t(a.centros)),
                 n(size_t(a.locacoes)), mantidos, n(p.servidores.size()), n(p.cargos.size()), n(p.centros.size()))
            .arg(n(p.locacoes.size()), nomeArquivo)};
    if (!p.salariosDivergentes.empty())
        partes << QStringLiteral("Cargos com salários diferentes na planilha; fica o da primeira linha:\r") +
                      primeiros(p.salariosDivergentes,
                                [](const SalariosCargo& k) {
                                    QStringList l;
                                    for (const auto& [linha, valor] : k.linhas)
                                        l << QStringLiteral("linha %1: %2").arg(linha).arg(numfmt::formatBr(valor));
                                    return k.codigo + QStringLiteral(" (") + l.join(QStringLiteral("; ")) + u')';
                                },
                                QStringLiteral("\r"));
    std::vector<ReferenciaMantida> mantidas, redatadas;
    // A valid `desde` marks the references whose date will move. Both groups keep their value, but
    // they are told apart because moving a date changes what a payroll reads.
    for (const ReferenciaMantida& k : a.referencias) (k.desde.isValid() ? redatadas : mantidas).push_back(k);
    const auto dia = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    const auto referencia = [&dia](const ReferenciaMantida& k) {
        const QString valor = numfmt::formatBr(k.valor);
        return k.data.isValid() ? QStringLiteral("%1 (%2 desde %3)").arg(k.codigo, valor, dia(k.data))
                                : QStringLiteral("%1 (%2 sem data)").arg(k.codigo, valor);
    };
    if (!mantidas.empty())
        partes << QStringLiteral("Referências que já existem e mantêm o valor: ") + primeiros(mantidas, referencia);
    // The first entry's date serves for the whole group, since ContaCadastros gives them all the
    // same period start.
    if (!redatadas.empty())
        partes << QStringLiteral("Referências que já existem, mantêm o valor e passam a valer desde %1, início da "
                                 "folha %2: ")
                          .arg(dia(redatadas.front().desde), a.folha) +
                      primeiros(redatadas, referencia);
    partes << QStringLiteral("Confirma a importação?");
    return partes.join(QStringLiteral("\r"));
}

// The month and year come from the date that DataDoLancamento returns, not from the text of `mes`.
// A date of 31/07/2019 gives 01/07/2019. No date for the period gives no start, and callers must
// allow for that.
std::optional<QDate> InicioDoPeriodo(db::Connection& conn, const QString& mes, const QString& ano) {
    const std::optional<QDate> fim = regras::DataDoLancamento(conn, mes, ano);
    if (!fim) return std::nullopt;
    return QDate(fim->year(), fim->month(), 1);
}

// The date for new references: the earlier of kDataReferencia and the period's first day, so that
// the period being loaded can read them. A period starting on 01/03/2019 gives 01/03/2019; one
// starting on 01/01/2024 gives 01/07/2019, as does a period without a start.
QDate DataDasReferencias(db::Connection& conn, const QString& mes, const QString& ano) {
    const std::optional<QDate> inicio = InicioDoPeriodo(conn, mes, ano);
    return inicio ? std::min(kDataReferencia, *inicio) : kDataReferencia;
}

namespace {

// Builds one marker per column in the same order, so the values must be listed in the order of
// `colunas`. For LOCACOES with two columns the text ends in "(IDLOCACAO, LOCACAO) VALUES (?, ?)".
QString insere(const char* tabela, const std::vector<const char*>& colunas) {
    QStringList nomes, marcas;
    for (const char* c : colunas) {
        nomes << QString::fromLatin1(c);
        marcas << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(QString::fromLatin1(tabela), nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

// The text attached to a step so that it can be traced back to the row of the sheet it came from.
QString origem(int linha) { return QStringLiteral("Linha %1 da planilha").arg(linha); }

// The statements of the load. With `emprestaValores` the employees' steps
// bind the plan's own values, which must then outlive the run.
carga::Plano comandos(const ContextoServidores& ctx, const PlanoServidores& plano, const QSet<QString>& existentes,
                      const QDate& dataReferencias, const cadastros::MantidosEmUso& mantidos,
                      const QDate& inicioPeriodo, bool emprestaValores) {
    carga::Plano c;
    // The most steps there can be: five wipes, two per employee (SERVIDORES and MENSAL), four per
    // job (CARGOS, PCCS, CLASSES, and either a new reference or a date change), and one per centre
    // and per location.
    c.passos.reserve(5 + plano.servidores.size() * 2 + plano.cargos.size() * 4 + plano.centros.size() +
                     plano.locacoes.size());
    const auto limpeza = [](const char* t) { return QStringLiteral("Limpeza de %1").arg(QString::fromLatin1(t)); };
    // The wipes must stay the first five steps and in this order, ending with CENTROS and
    // LOCACOES: GravaServidores reads the deleted counts by position. MENSAL, CLASSES and
    // REFERENCIAS get no DELETE here, which is why their inserts below first ask whether the row
    // exists.
    for (const char* t : {"SERVIDORES", "CARGOS", "PCCS"})
        c.passos.push_back({QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)), {}, limpeza(t), true});
    // The centres and locations still in use that the sheet does not bring back stay.
    c.passos.push_back(cadastros::LimpezaCentros(mantidos.centros, limpeza("CENTROS")));
    c.passos.push_back(cadastros::LimpezaLocacoes(mantidos.locacoes, limpeza("LOCACOES")));
    // Without employees there are no column names for the SERVIDORES insert, so the steps end with
    // the wipe.
    if (plano.servidores.empty()) return c;

    const QString sqlServidor = insere("SERVIDORES", plano.colunasServidor);
    // A row's two statements share one text naming it.
    std::vector<QString> origens;
    origens.reserve(plano.servidores.size());
    // A key looked up only when some row is kept (none after a wipe of the period).
    const auto mantido = [&existentes](const QString& tabela, const QString& chave) {
        // The key is the table, a bar and the code, such as "CLASSES|0008", and must be put
        // together exactly as GravaServidores does when it fills the set.
        return !existentes.isEmpty() && existentes.contains(tabela + u'|' + chave);
    };
    for (const ServidorPlanilha& s : plano.servidores) {
        origens.push_back(origem(s.linha));
        carga::Passo passo{sqlServidor, {}, origens.back()};
        // Borrowing avoids copying some forty values per employee. It works because `s` is a
        // reference to the plan's own element; a loop over copies would leave the step pointing at
        // values already destroyed.
        if (emprestaValores) passo.emprestados = s.servidor;
        else passo.valores = s.servidor;
        c.passos.push_back(std::move(passo));
    }
    // The values below follow this list by position. Several neighbours share the same "N" or
    // zero, so a swap between columns would raise no error and would go unnoticed.
    const QString sqlMensal = insere(
        "MENSAL", {"IDSERVIDOR", "MES", "ANO", "IDCARGO", "IDPCCS", "IDLOCACAO", "IDCENTRO", "DESCONTA_IRRF",
                   "DESCONTA_INSS", "DESCONTA_RPPS", "PREVIDENCIA", "LANCA_ANUENIO", "LANCA_TRIENIO",
                   "LANCA_QUINQUENIO", "LANCA_DECENIO", "LANCA_SALARIO", "LANCA_FUNCAO", "FGTS", "N_BRUTO",
                   "N_DESCONTOS", "N_LIQUIDO", "N_FALTAS", "N_VLRMATERNIDADE", "I_DIASMATERNIDADE",
                   "SITUACAOFUNCIONAL", "DECIMO_ANIV"});
    const QString n = QStringLiteral("N"), sim = QStringLiteral("S"), dois = QStringLiteral("2"),
                  trabalhando = QStringLiteral("TRABALHANDO");
    const db::Value zero = Decimal::fromCents(0);
    for (size_t i = 0; i < plano.servidores.size(); ++i) {
        const ServidorPlanilha& s = plano.servidores[i];
        // An employee who already has a row for the period keeps it as it is; the sheet's job,
        // centre and location are not written over it.
        if (mantido(QStringLiteral("MENSAL"), s.idservidor)) continue;
        // The job's code goes in twice, as IDCARGO and as IDPCCS, because the load below creates
        // for each job a PCCS of the same code.
        c.passos.push_back({sqlMensal,
                            {s.idservidor, ctx.mes, ctx.ano, textoOuNulo(s.idcargo), textoOuNulo(s.idcargo),
                             textoOuNulo(s.idlocacao), textoOuNulo(s.idcentro), n, n, n, dois, n, n,
                             n, n, sim, n, n, zero, zero, zero, zero, zero, qint64(0),
                             trabalhando, ctx.decimoAniversario ? sim : n},
                            origens[i]});
    }
    const QString sqlCargo = insere("CARGOS", {"IDCARGO", "CARGO"});
    const QString sqlPccs = insere("PCCS", {"IDPCCS", "PCCS"});
    const QString sqlClasse = insere("CLASSES", {"IDPCCS", "IDCLASSE", "CLASSE", "I_ANO_INICIAL", "I_ANO_FINAL"});
    const QString sqlReferencia = insere("REFERENCIAS", {"IDPCCS", "IDCLASSE", "IDREFERENCIA", "N_VALOR", "D_DATA"});
    // A kept reference keeps its value; only a date the period's payroll would not read moves.
    const QString sqlRedata = QStringLiteral("UPDATE REFERENCIAS SET D_DATA = ? WHERE IDPCCS = ? AND IDCLASSE = ? AND"
                                             " IDREFERENCIA = ? AND (D_DATA IS NULL OR D_DATA > ?)");
    // One job becomes a small chain under a single code: 0008 gives CARGOS 0008, PCCS 0008, the
    // class 0008 within it, and the reference 0001 of that class, which holds the salary. This is
    // why the queries look for IDPCCS = IDCLASSE.
    for (const Cadastro& k : plano.cargos) {
        const db::Value nome = textoOuNulo(k.nome);
        c.passos.push_back({sqlCargo, {k.codigo, nome}, origem(k.linha)});
        c.passos.push_back({sqlPccs, {k.codigo, nome}, origem(k.linha)});
        // The class name is cut to 50 characters, while the job name it comes from was accepted
        // with up to 100; CARGOS and PCCS receive it whole.
        if (!mantido(QStringLiteral("CLASSES"), k.codigo))
            c.passos.push_back({sqlClasse, {k.codigo, k.codigo, textoOuNulo(k.nome.left(50)), qint64(0),
                                            qint64(kAnoFinalClasse)},
                                origem(k.linha)});
        // Three cases: a missing reference is inserted with the sheet's salary; an existing one
        // keeps its value and at most has its date moved; and without a known period start an
        // existing one is not touched. The UPDATE repeats the date test in its WHERE, so it
        // changes no row when the date already serves.
        if (!mantido(QStringLiteral("REFERENCIAS"), k.codigo))
            c.passos.push_back({sqlReferencia, {k.codigo, k.codigo, kReferencia, k.salario, dataReferencias},
                                origem(k.linha)});
        else if (inicioPeriodo.isValid())
            c.passos.push_back({sqlRedata, {inicioPeriodo, k.codigo, k.codigo, kReferencia, inicioPeriodo},
                                origem(k.linha)});
    }
    // A centre takes the organisation's own unit, as a new one typed in the registry does.
    const QString sqlCentro = insere("CENTROS", {"IDCENTRO", "CENTRO", "CODIGO_UA", "CNPJ_UA"});
    for (const Cadastro& k : plano.centros)
        c.passos.push_back({sqlCentro, {k.codigo, textoOuNulo(k.nome), textoOuNulo(ctx.codigoUA), textoOuNulo(ctx.cnpjUA)},
                            origem(k.linha)});
    const QString sqlLocacao = insere("LOCACOES", {"IDLOCACAO", "LOCACAO"});
    for (const Cadastro& k : plano.locacoes)
        c.passos.push_back({sqlLocacao, {k.codigo, textoOuNulo(k.nome)}, origem(k.linha)});
    return c;
}

}  // namespace

carga::Plano ComandosServidores(const ContextoServidores& ctx, const PlanoServidores& plano,
                                const QSet<QString>& existentes, const QDate& dataReferencias,
                                const cadastros::MantidosEmUso& mantidos, const QDate& inicioPeriodo) {
    return comandos(ctx, plano, existentes, dataReferencias, mantidos, inicioPeriodo, false);
}

// Writes a confirmed plan. `confirmada` must be the count the clerk agreed to, and `plano` the
// plan it was made from, which has to stay alive and unchanged through the run because the steps
// borrow its values.
ResultadoServidores GravaServidores(db::Connection& conn, const ContextoServidores& ctx, const PlanoServidores& plano,
                                    const Contagem& confirmada, const std::function<void(int, int)>& progresso) {
    ResultadoServidores r;
    // A refused plan stops here, before any query, with its own message.
    if (!plano.ok()) {
        r.desfecho = Desfecho::Recusado;
        r.mensagem = plano.mensagem;
        return r;
    }
    // Filled by the function passed to ExecutaNoPeriodo and read after it returns, hence declared
    // outside it.
    QStringList mensal, classes, referencias;
    cadastros::MantidosEmUso emUso;
    const QDate dataReferencias = DataDasReferencias(conn, ctx.mes, ctx.ano);
    // An invalid date stands for a period without a start; `comandos` then leaves out the date
    // changes.
    const QDate inicioPeriodo = InicioDoPeriodo(conn, ctx.mes, ctx.ano).value_or(QDate());
    const auto alterado = [](const QStringList& cadastros) {
        return carga::MensagemArquivoAlterado(QStringLiteral("os cadastros de ") + carga::Enumera(cadastros));
    };
    const Execucao e = ExecutaNoPeriodo(conn, ctx.mes, ctx.ano, confirmada.retrato, alterado, [&](db::Transaction& t) {
        // The rows that keep their contents.
        QSet<QString> servidores, cargos, existentes;
        // The tables can hold rows for codes the sheet does not bring. These two sets limit what
        // is reported as kept to the employees and jobs being loaded.
        for (const ServidorPlanilha& s : plano.servidores) servidores.insert(s.idservidor);
        for (const Cadastro& k : plano.cargos) cargos.insert(k.codigo);
        // Runs one query whose first column is the code, and records each row also found in the
        // plan twice: in `existentes`, so that its insert is skipped, and in the table's own list,
        // sorted for the final message.
        const auto le = [&](const QString& sql, const std::vector<db::Value>& valores, const QSet<QString>& chaves,
                            const QString& tabela, QStringList& mantidos) {
            db::Statement s(t, sql);
            for (size_t i = 0; i < valores.size(); ++i) s.bind(static_cast<int>(i) + 1, valores[i]);
            s.execute();
            while (s.next())
                if (chaves.contains(s.text(1))) {
                    existentes.insert(tabela + u'|' + s.text(1));
                    mantidos << s.text(1);
                }
            mantidos.sort();
        };
        le(QStringLiteral("SELECT IDSERVIDOR FROM MENSAL WHERE MES = ? AND ANO = ?"), {ctx.mes, ctx.ano}, servidores,
           QStringLiteral("MENSAL"), mensal);
        le(QStringLiteral("SELECT IDPCCS FROM CLASSES WHERE IDPCCS = IDCLASSE"), {}, cargos, QStringLiteral("CLASSES"),
           classes);
        le(QStringLiteral("SELECT IDPCCS FROM REFERENCIAS WHERE IDPCCS = IDCLASSE AND IDREFERENCIA = ?"), {kReferencia},
           cargos, QStringLiteral("REFERENCIAS"), referencias);
        // Read where the wipe runs: a code named since the confirmation stays too.
        emUso = mantidosDoPlano(t, plano);
        // The steps are built inside the transaction, from the rows it has just read, so the
        // choice between inserting and keeping matches the data it writes to. `true` makes the
        // employees' steps borrow the plan's values.
        return comandos(ctx, plano, existentes, dataReferencias, emUso, inicioPeriodo, true);
    }, progresso, ctx.esperaBloqueio);
    r.desfecho = e.desfecho;
    r.mensagem = e.mensagem;
    // The counts and the lists of kept rows are filled in just after a completed run; any other
    // outcome carries its message alone.
    if (e.desfecho != Desfecho::Concluido) return r;
    // The first five steps are the wipes of SERVIDORES, CARGOS, PCCS, CENTROS and LOCACOES, in the
    // order `comandos` adds them.
    r.apagados = {e.afetadas[0], e.afetadas[1], e.afetadas[2], e.afetadas[3], e.afetadas[4]};
    r.servidores = static_cast<int>(plano.servidores.size());
    r.mensalMantidos = mensal;
    r.classesMantidas = classes;
    r.referenciasMantidas = referencias;
    r.mantidos = emUso;
    return r;
}

// Tells what the clerk could not foresee from the counts alone: fields left empty and rows kept.
// The lines are joined by "\r", as in the question.
QString MensagemFinal(const PlanoServidores& plano, const ResultadoServidores& r) {
    QStringList partes;
    if (!plano.avisos.empty())
        partes << carga::MensagemRecusas(QStringLiteral("Campos que ficaram vazios:"), plano.avisos);
    const auto mantidos = [&partes](const QStringList& chaves, const QString& um, const QString& varios) {
        // One key takes the singular sentence, more take the plural with the number filled in:
        // three classes give "3 classes já existiam e foram mantidas: " and the codes. Past 20
        // keys the rest are just counted.
        if (!chaves.isEmpty())
            partes << (chaves.size() == 1 ? um : varios.arg(chaves.size())) + QStringLiteral(": ") +
                          chaves.mid(0, 20).join(QStringLiteral(", ")) +
                          (chaves.size() > 20 ? QStringLiteral(" e mais %1").arg(chaves.size() - 20) : QString());
    };
    mantidos(r.mensalMantidos, QStringLiteral("1 servidor já tinha a linha da folha, que foi mantida"),
             QStringLiteral("%1 servidores já tinham a linha da folha, que foi mantida"));
    mantidos(r.classesMantidas, QStringLiteral("1 classe já existia e foi mantida"),
             QStringLiteral("%1 classes já existiam e foram mantidas"));
    mantidos(r.referenciasMantidas, QStringLiteral("1 referência já existia e foi mantida"),
             QStringLiteral("%1 referências já existiam e foram mantidas"));
    if (!r.mantidos.vazio()) {
        partes << r.mantidos.fraseInicial();
    }
    // An empty text means there is nothing beyond a plain success to report, so the line with the
    // number of employees is left out as well.
    if (partes.isEmpty()) return {};
    return QStringLiteral("Importação concluída: %1 servidores.\r").arg(r.servidores) + partes.join(QStringLiteral("\r"));
}

namespace {

// Returns the dataset already open and hands its ownership to the caller. It works through the
// connection it was given, which must therefore outlive it.
std::unique_ptr<dataset::DataSet> abre(db::Connection& conn, const QString& sql) {
    auto ds = std::make_unique<dataset::DataSet>(&conn);
    ds->setSql(sql);
    ds->open();
    return ds;
}

}  // namespace

// The order is that of a text column. Numbers written by the import are filled to eight digits, so
// for them it matches the numeric order: 00000009 comes before 00000010.
std::unique_ptr<dataset::DataSet> AbreServidores(db::Connection& conn) {
    return abre(conn, QStringLiteral("SELECT IDSERVIDOR, SERVIDOR, CPF, PISPASEP, D_ADMISSAO FROM SERVIDORES"
                                     " ORDER BY IDSERVIDOR"));
}

// Lists the classes of every PCCS, including those whose code differs from it, which the import
// neither reads nor writes.
std::unique_ptr<dataset::DataSet> AbreClasses(db::Connection& conn) {
    return abre(conn, QStringLiteral("SELECT IDPCCS, IDCLASSE, CLASSE, I_ANO_INICIAL, I_ANO_FINAL FROM CLASSES"
                                     " ORDER BY IDPCCS, IDCLASSE"));
}

// Sorted by the whole key, so the references of one class come together, with the import's 0001
// among any others it has.
std::unique_ptr<dataset::DataSet> AbreReferencias(db::Connection& conn) {
    return abre(conn, QStringLiteral("SELECT IDPCCS, IDCLASSE, IDREFERENCIA, N_VALOR, D_DATA FROM REFERENCIAS"
                                     " ORDER BY IDPCCS, IDCLASSE, IDREFERENCIA"));
}

}  // namespace planilhas
