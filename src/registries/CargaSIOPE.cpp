/*
 * Turns a SIOPE reference sheet into checked rows and puts them in place of a table's contents. A
 * DefinicaoCarga, picked by Definicao(), steers each step: the file's path, the limits LeLinhas()
 * applies and the names in the SQL. LeLinhas() works on the sheet alone, and SubstituiLinhas()
 * does the deleting and inserting in one transaction. The caller has to check ok() between the
 * two, because SubstituiLinhas() deletes the old rows even when it is given an empty list.
 */
#include "registries/CargaSIOPE.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

#include "platform/text/Cp1252.h"
#include "platform/text/CsvSheet.h"
#include "platform/text/IniFile.h"

namespace siope {

namespace {

const DefinicaoCarga kDefinicoes[] = {
    {Tabela::LocalExercicio, "SIOPE_LOCALEXERCICIO", "CODIGO", "DESCRICAO", false, 8, 200, 41, "SIOPELOCAL.csv",
     "SIOPE - Local Exercício da Função", true},
    {Tabela::CategoriaTipo, "CATEGORIATIPO", "I_TIPO", "TIPO", true, 0, 500, 16, "CATEGORIATIPO.csv",
     "SIOPE - Tipos de Categorias", false},
    {Tabela::CategoriaCodigo, "CATEGORIACODIGO", "I_CODIGO", "CATEGORIA", true, 0, 500, 16, "CATEGORIACODIGO.csv",
     "SIOPE - Categorias", false},
};

QString recusa(int linha, const DefinicaoCarga& d, const QString& motivo, const char* coluna = nullptr) {
    // The row number has an arg() of its own because the form with several arguments takes only
    // strings. That form fills its places in one pass, so a % sign inside the reason is not taken
    // for a place to fill.
    return QStringLiteral("Atenção, procedimento cancelado! Linha %1%2 do arquivo %3: %4")
        .arg(linha)
        .arg(coluna ? QStringLiteral(", coluna ") + QString::fromLatin1(coluna) : QString(),
             QString::fromLatin1(d.arquivo), motivo);
}

// The database compares texts without their trailing blanks, so "1" and "1 "
// are the same key there.
QString chaveTexto(const QString& codigo) {
    // Only trailing blanks go, so a code with a leading blank remains a key of its own.
    qsizetype n = codigo.size();
    while (n > 0 && codigo[n - 1] == u' ') --n;
    return codigo.left(n);
}

}  // namespace

const DefinicaoCarga& Definicao(Tabela t) {
    for (const DefinicaoCarga& d : kDefinicoes)
        if (d.tabela == t) return d;
    // Each value of the enum has an entry above, so this is reached only by a value outside it.
    return kDefinicoes[0];
}

LeituraCarga LeLinhas(const CsvSheet& planilha, const DefinicaoCarga& d) {
    LeituraCarga r;
    if (!planilha.ok()) {
        r.linhaRecusada = planilha.faultRecord();
        r.mensagem = recusa(r.linhaRecusada, d, planilha.faultReason());
        return r;
    }
    QSet<QString> textos;
    QSet<int> inteiros;
    // With a limit of 16, a sheet of 40 rows is read up to row 16 and one of 10 rows up to row 10.
    const int ultima = std::min(d.ultimaLinha, planilha.lastRow());
    for (int linha = 1; linha <= ultima; ++linha) {
        const QString celulaA = planilha.cell(linha, u"A");
        // A blank code is no code: the key is required.
        if (celulaA.trimmed().isEmpty()) continue;
        // A tab or a quoted cell's line break is kept by the reader; stored,
        // it would make every SIOPE export refuse the employees that name it.
        const QString celulaB = planilha.cell(linha, u"B");
        // Both cells are checked whole, before they are cut to size, so a control character beyond
        // the stored length refuses the load too.
        for (const auto& [coluna, celula] : {std::pair{"A", &celulaA}, std::pair{"B", &celulaB}}) {
            const qsizetype i = CsvSheet::firstControl(*celula);
            if (i < 0) continue;
            // Each refusal drops the rows gathered so far, so a refused result never carries a
            // partial list.
            r.linhas.clear();
            r.linhaRecusada = linha;
            r.mensagem = recusa(linha, d, CsvSheet::controlReason((*celula)[i].unicode()), coluna);
            return r;
        }

        LinhaCarga l;
        l.linhaArquivo = linha;
        if (d.codigoInteiro) {
            const std::optional<int> v = IniFile::toInteger(celulaA);
            if (!v) {
                r.linhas.clear();
                r.linhaRecusada = linha;
                r.mensagem = recusa(linha, d, QStringLiteral("o código \"%1\" não é um número inteiro.").arg(celulaA));
                return r;
            }
            // Repeats are found by the number, not by how the cell spells it. A repeated row is
            // skipped here, before its name is checked for characters that cannot be stored.
            if (inteiros.contains(*v)) continue;
            l.codigoInteiro = *v;
            l.codigo = QString::number(*v);
        } else {
            // The code is cut before it is compared, since the cut text is what becomes the key:
            // with a size of 8, 123456789 and 123456780 both become 12345678, and the second row
            // is skipped.
            l.codigo = celulaA.left(d.tamanhoCodigo);
            const QString chave = chaveTexto(l.codigo);
            if (textos.contains(chave)) continue;
        }
        l.nome = celulaB.left(d.tamanhoNome);

        // Only what will be stored is checked here, so an unmappable character beyond the cut does
        // no harm.
        for (const QString& texto : {l.codigo, l.nome}) {
            const cp1252::Unmappable u = cp1252::firstUnmappable(texto);
            if (u.index >= 0) {
                r.linhas.clear();
                r.linhaRecusada = linha;
                r.mensagem = recusa(linha, d,
                                    QStringLiteral("o caractere %1 não pode ser gravado.").arg(cp1252::describe(u.codePoint)));
                return r;
            }
        }
        if (d.codigoInteiro) inteiros.insert(l.codigoInteiro);
        else textos.insert(chaveTexto(l.codigo));
        r.linhas.push_back(std::move(l));
    }
    // Setting the message is what makes ok() false; an empty list alone would not.
    if (r.linhas.empty())
        r.mensagem = QStringLiteral("Atenção, procedimento cancelado! O arquivo %1 não tem nenhuma linha válida "
                                    "(código na coluna A, linhas 1 a %2); nada foi alterado.")
                         .arg(QString::fromLatin1(d.arquivo))
                         .arg(d.ultimaLinha);
    return r;
}

QString CaminhoArquivo(const QString& pastaSistema, const DefinicaoCarga& d) {
    const QString pasta = pastaSistema.isEmpty() ? QDir::currentPath() : pastaSistema;
    const QChar sep = QDir::separator();
    QString caminho = QDir::toNativeSeparators(pasta);
    // A folder that already ends in the separator gets no second one: where that is a slash, both
    // /dados and /dados/ give /dados/A/SIOPELOCAL.csv.
    if (!caminho.endsWith(sep)) caminho += sep;
    return caminho + QStringLiteral("A") + sep + QString::fromLatin1(d.arquivo);
}

QString RecusaArquivo(const QString& caminho, const QString& erro) {
    // The test only chooses the wording, and erro is used just when the path exists.
    if (!QFileInfo::exists(caminho))
        return QStringLiteral("Atenção, procedimento cancelado! O arquivo %1 não foi encontrado.").arg(caminho);
    return QStringLiteral("Atenção, procedimento cancelado! O arquivo %1 não pode ser lido (%2).").arg(caminho, erro);
}

int ContaLinhas(db::Connection& conn, const DefinicaoCarga& d) {
    db::Transaction t(conn, db::TransactionOptions{.readOnly = true});
    // The table's name comes from the fixed definitions above, never from the file.
    db::Statement s(t, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(d.nomeTabela)));
    s.execute();
    const int n = s.next() ? static_cast<int>(s.integer(1)) : 0;
    t.commit();
    return n;
}

int SubstituiLinhas(db::Connection& conn, const DefinicaoCarga& d, const std::vector<LinhaCarga>& linhas,
                    const std::function<void(int)>& progresso) {
    // progresso may be empty, and calling an empty std::function would throw.
    const auto avanca = [&](int n) {
        if (progresso) progresso(n);
    };
    const QString tabela = QString::fromLatin1(d.nomeTabela);
    db::Transaction t(conn);
    // The old rows go before the inserts, so that a code present in both the table and the file
    // does not meet its old row.
    db::Statement apaga(t, QStringLiteral("DELETE FROM %1").arg(tabela));
    apaga.execute();
    const int apagadas = apaga.affected();
    avanca(apagadas);

    db::Statement insere(t, QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                                .arg(tabela, QString::fromLatin1(d.colunaCodigo), QString::fromLatin1(d.colunaNome)));
    int inseridas = 0;
    for (const LinhaCarga& l : linhas) {
        if (d.codigoInteiro) insere.bind(1, db::Value(qint64(l.codigoInteiro)));
        else insere.bind(1, db::Value(l.codigo));
        insere.bind(2, l.nome.isEmpty() ? db::Value() : db::Value(l.nome));
        insere.execute();
        ++inseridas;
        // With 12 rows deleted and a limit of 41, the insert of file row 5 reports 17 and the last
        // call 53. Skipped file rows make the value jump, but it never falls, as the rows from
        // LeLinhas() are in file order.
        avanca(apagadas + std::min(l.linhaArquivo, d.ultimaLinha));
    }
    avanca(apagadas + d.ultimaLinha);
    // The commit is the last step, so an exception from a statement or from progresso leaves
    // before it.
    t.commit();
    return inseridas;
}

}  // namespace siope
