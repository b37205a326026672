#include "exports/ExportadorGenerico.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>
#include <xlsxwriter.h>

#include "core/uGlobalRotinas.h"
#include "platform/dataset/DataSet.h"
#include "platform/text/Cp1252.h"
#include "platform/text/DelimitedText.h"
#include "platform/text/SqlScript.h"
#include "platform/text/XmlLinhas.h"

namespace exportador {

namespace {

const QString kPasta = QStringLiteral("EXPORTAR");

QString texto(const dataset::DataSet& d, int linha, int campo) {
    if (campo >= d.fieldCount()) return {};
    return d.field(campo).asStringOf(d.valueAt(linha, campo));
}

// The value of an XML element by its field's prefix.
QString valorXml(const dataset::Field& f, const db::Value& v) {
    const QString& nome = f.name();
    if (nome.startsWith(QLatin1String("I_"))) return SomenteNumeros(f.asStringOf(v));
    if (nome.startsWith(QLatin1String("N_"))) {
        if (const auto* d = std::get_if<Decimal>(&v)) return sqlscript::amount(*d);
        if (const auto* i = std::get_if<qint64>(&v)) return sqlscript::amount(Decimal::fromInt(*i));
        // A null amount is a zero one, as the copies have always shown it.
        if (std::holds_alternative<std::monostate>(v)) return sqlscript::amount(Decimal::fromInt(0));
    }
    return f.asStringOf(v);
}

bool nomeXml(const QString& nome) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
    return re.match(nome).hasMatch();
}

QString falhaPlanilha(const QString& caminho, const QString& motivo) {
    return QStringLiteral("Não foi possível gravar a planilha %1: %2.").arg(QDir::toNativeSeparators(caminho), motivo);
}

QString cancelado(const delimited::Refusal& r) { return QStringLiteral("Atenção, procedimento cancelado! ") + r.message(); }

// How every copy names a row: its number and the first field (the code).
QString nomeLinha(const dataset::DataSet& d, int linha) {
    return QStringLiteral("Linha %1 (%2)").arg(linha + 1).arg(textfile::shown(texto(d, linha, 0)));
}

// The first control character of `t` the file cannot carry: a workbook cell,
// like a quoted cell of the CSV, keeps a line break or a tab as part of the
// text; the XML keeps none. A NUL would end the cell's text early and any
// other has no reading in a cell.
std::optional<char32_t> controleRecusado(QStringView t, bool quebrasNaCelula) {
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        if (!cp1252::isControl(u)) continue;
        if (quebrasNaCelula && (u == u'\r' || u == u'\n' || u == u'\t')) continue;
        return u;
    }
    return std::nullopt;
}

// The refusal of a value holding such a character; nothing when it has none.
std::optional<QString> recusaControle(const dataset::DataSet& d, int linha, const QString& campo, QStringView valor,
                                      bool quebrasNaCelula) {
    const std::optional<char32_t> c = controleRecusado(valor, quebrasNaCelula);
    if (!c) return std::nullopt;
    return cancelado({nomeLinha(d, linha), campo, textfile::controlReason(*c)});
}

// The workbook library's failures, told in Portuguese (its own texts are
// English); `errnum` the errno its last file call left.
QString motivoPlanilha(lxw_error erro, int errnum) {
    switch (erro) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return QStringLiteral("falta memória");
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED: return QStringLiteral("um texto passa dos 32.767 caracteres de uma célula");
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE: return QStringLiteral("as linhas passam do limite de uma planilha");
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        if (errnum != 0) return textfile::failureReason(QFileDevice::NoError, errnum, {});
        return QStringLiteral("falha ao montar a planilha na pasta temporária");
    default: return QStringLiteral("erro da biblioteca de planilhas (código %1)").arg(int(erro));
    }
}

}  // namespace

QString NomeArquivo(Formato f) {
    switch (f) {
    case Formato::Csv: return QStringLiteral("Funcoes.csv");
    case Formato::Txt: return QStringLiteral("Funcoes.txt");
    case Formato::Xml: return QStringLiteral("Funcoes.xml");
    case Formato::Planilha: return QStringLiteral("Funcoes.xlsx");
    }
    return {};
}

QString Caminho(const QString& pastaSistema, Formato f) {
    return QDir(QDir(pastaSistema).filePath(kPasta)).filePath(NomeArquivo(f));
}

Arquivo MontaTexto(const dataset::DataSet& dados, const Passo& passo) {
    delimited::Writer w({QLatin1Char(';'), delimited::Shape::Terminated, delimited::Policy::Quote});
    delimited::Refusal r;
    auto recusa = [&r] { return Arquivo{{}, cancelado(r)}; };
    if (!w.addRaw(QStringLiteral("Cod.Função;Função;Transparência;"), {}, &r)) return recusa();
    for (int i = 0; i < dados.recordCount(); ++i) {
        const QString codigo = SomenteNumeros(texto(dados, i, 0));
        const delimited::Fields campos{delimited::value(codigo, QStringLiteral("1")),
                                       delimited::Field(texto(dados, i, 1), QStringLiteral("2")),
                                       delimited::Field(texto(dados, i, 2), QStringLiteral("3"))};
        if (!w.add(campos, nomeLinha(dados, i), &r)) return recusa();
        if (passo) passo(i + 1);
    }
    return Arquivo{w.bytes(), {}};
}

Arquivo MontaXml(const dataset::DataSet& dados, const Passo& passo) {
    for (int c = 0; c < dados.fieldCount(); ++c)
        if (!nomeXml(dados.field(c).name()))
            return Arquivo{{}, QStringLiteral("Atenção, procedimento cancelado! O campo \"%1\" não serve de nome de elemento XML.")
                                   .arg(dados.field(c).name())};
    xmllinhas::Documento doc(QStringLiteral("Orvela"));
    std::vector<xmllinhas::Elemento> els(size_t(dados.fieldCount()));
    for (int i = 0; i < dados.recordCount(); ++i) {
        for (int c = 0; c < dados.fieldCount(); ++c) {
            const dataset::Field& f = dados.field(c);
            els[size_t(c)] = {f.name(), valorXml(f, dados.valueAt(i, c))};
            // XML 1.0 cannot hold most of them, and DEL or a tab, which it
            // can, would reach the reader as they are.
            if (auto recusa = recusaControle(dados, i, f.name(), els[size_t(c)].valor, false)) return Arquivo{{}, *recusa};
        }
        QString elemento;
        if (!doc.adiciona(QStringLiteral("Funcao"), els, &elemento))
            return Arquivo{{}, QStringLiteral("Atenção, procedimento cancelado! Caractere inválido em %1, elemento %2, servidor %3.")
                                   .arg(NomeArquivo(Formato::Xml), elemento, texto(dados, i, 0))};
        if (passo) passo(i + 1);
    }
    return Arquivo{doc.bytes(), {}};
}

Arquivo MontaPlanilha(const dataset::DataSet& dados, const QString& caminho) {
    const int colunas = dados.fieldCount();
    // Every cell is looked at before the library is given any: it would cut a
    // text at a NUL and write U+0001 as "_x0001_".
    for (int i = 0; i < dados.recordCount(); ++i)
        for (int c = 0; c < colunas; ++c)
            if (auto recusa = recusaControle(dados, i, dados.field(c).displayLabel(), texto(dados, i, c), true))
                return Arquivo{{}, *recusa};
    auto falha = [&caminho](const QString& motivo) { return Arquivo{{}, falhaPlanilha(caminho, motivo)}; };
    errno = 0;
    QTemporaryDir pasta;
    if (!pasta.isValid()) {
        const int e = errno;
        return falha(e != 0 ? textfile::failureReason(QFileDevice::NoError, e, {})
                            : QStringLiteral("a pasta temporária não pôde ser criada"));
    }
    const QByteArray temporaria = QFile::encodeName(pasta.filePath(NomeArquivo(Formato::Planilha)));
    QByteArray dirTemporario = QFile::encodeName(pasta.path());
    lxw_workbook_options opcoes{};
    opcoes.tmpdir = dirTemporario.data();
    lxw_workbook* livro = workbook_new_opt(temporaria.constData(), &opcoes);
    if (!livro) return falha(QStringLiteral("a biblioteca de planilhas não a criou"));
    lxw_worksheet* folha = workbook_add_worksheet(livro, nullptr);
    lxw_error erro = folha ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    std::vector<qsizetype> larguras(size_t(colunas), 0);
    auto escreve = [&](int linha, int coluna, const QString& t) {
        if (erro != LXW_NO_ERROR) return;
        larguras[size_t(coluna)] = std::max(larguras[size_t(coluna)], t.size());
        if (t.isEmpty()) return;   // an empty text is no cell
        erro = worksheet_write_string(folha, lxw_row_t(linha), lxw_col_t(coluna), t.toUtf8().constData(), nullptr);
    };
    if (dados.recordCount() + 1 > int(LXW_ROW_MAX)) erro = LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
    for (int c = 0; c < colunas; ++c) escreve(0, c, dados.field(c).displayLabel());
    for (int i = 0; i < dados.recordCount(); ++i)
        for (int c = 0; c < colunas; ++c) escreve(i + 1, c, texto(dados, i, c));
    // The library has no autofit: a column holds its longest text, plus a
    // character of margin, within the spreadsheet's own limit of 255.
    for (int c = 0; c < colunas && erro == LXW_NO_ERROR; ++c)
        erro = worksheet_set_column(folha, lxw_col_t(c), lxw_col_t(c),
                                    double(std::min<qsizetype>(255, std::max<qsizetype>(larguras[size_t(c)] + 1, 8))), nullptr);
    errno = 0;   // the library writes the workbook here: a full disk is told by errno
    const lxw_error fechamento = workbook_close(livro);   // frees the workbook whatever happened before
    const int erroFechamento = errno;
    if (erro != LXW_NO_ERROR) return falha(motivoPlanilha(erro, 0));
    if (fechamento != LXW_NO_ERROR) return falha(motivoPlanilha(fechamento, erroFechamento));
    QFile f(QFile::decodeName(temporaria));
    errno = 0;
    if (!f.open(QIODevice::ReadOnly)) {
        const int e = errno;
        return falha(textfile::failureReason(f.error(), e, f.errorString()));
    }
    return Arquivo{f.readAll(), {}};
}

textfile::Outcome Exporta(const dataset::DataSet& dados, Formato f, const QString& pastaSistema,
                          textfile::FileSink& sink, const Passo& passo) {
    const QString caminho = Caminho(pastaSistema, f);
    const Arquivo a = f == Formato::Planilha ? MontaPlanilha(dados, caminho)
                      : f == Formato::Xml    ? MontaXml(dados, passo)
                                             : MontaTexto(dados, passo);
    if (!a) return textfile::Outcome{false, caminho, a.recusa};
    const QString pasta = QDir(pastaSistema).filePath(kPasta);
    if (!QDir().mkpath(pasta))
        return textfile::Outcome{false, caminho,
                                 QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(pasta))};
    textfile::Outcome o = textfile::save(caminho, a.bytes, sink);
    if (!o && f == Formato::Planilha) {
        // The message names the workbook as the clerk knows it.
        const QString prefixo = QStringLiteral("Não foi possível gravar o arquivo %1: ").arg(QDir::toNativeSeparators(caminho));
        QString motivo = o.error.startsWith(prefixo) ? o.error.mid(prefixo.size()) : o.error;
        if (motivo.endsWith(QLatin1Char('.'))) motivo.chop(1);
        o.error = falhaPlanilha(caminho, motivo);
    }
    return o;
}

}  // namespace exportador
