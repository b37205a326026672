/*
 * Checks what goes into a remittance before it is written: the agreement's bank and columns, the
 * dates and the payees. Single checks return a refusal text, empty when all is well. The checks of
 * columns and payees instead add lines to a shared Ofensas, so one run can report many faults, and
 * Ofensas::mensagem joins them into the refusal shown at the end.
 */
#include "bank/Remessa.h"

#include <QDate>
#include <QHash>
#include <stdexcept>

#include "platform/text/Cp1252.h"
#include "platform/text/TextFile.h"
#include "registries/RegrasConvenios.h"

namespace remessa {

// The codes are compared as text, so "1" and "001" are different banks.
QString ChecaBanco(const Convenio& c, const QString& bancoDoArquivo) {
    if (c.EMPRESA_BANCO_CODIGO == bancoDoArquivo) return {};
    return kCancelado + QStringLiteral("\rO convênio %1 é do banco %2; este arquivo é do banco %3.")
                            .arg(c.COD_CONVENIO, c.EMPRESA_BANCO_CODIGO, bancoDoArquivo);
}

QString ChecaData(const QString& data, const QString& qual) {
    bool numerico = data.size() == 8;
    // isDigit alone would accept digits of other scripts, hence the limit to ASCII. The calendar
    // test follows: "31022024" is all digits but no date, and is shown as 31/02/2024. Text of
    // another length is shown as typed.
    for (QChar ch : data) numerico = numerico && ch.isDigit() && ch.unicode() < 0x80;
    const QDate d = numerico ? QDate::fromString(data, QStringLiteral("ddMMyyyy")) : QDate();
    if (d.isValid()) return {};
    const QString mostrada = data.size() == 8 ? QStringLiteral("%1/%2/%3").arg(data.left(2), data.mid(2, 2), data.mid(4)) : data;
    return kCancelado + QLatin1Char('\r') + qual + QStringLiteral(" inválida: ") + mostrada;
}

QString ChecaPagamento(const QString& pagamento) {
    return ChecaData(pagamento, QStringLiteral("Data prevista para pagamento"));
}

void Ofensas::convenio(const Convenio& c, const QString& coluna, const QString& motivo) {
    linhas_ << QStringLiteral("Convênio %1: %2 %3").arg(c.COD_CONVENIO, coluna, motivo);
}

void Ofensas::favorecido(const Favorecido& f, const QString& motivo) { servidor(f.COD_FUNCIONARIO, f.NOME, motivo); }

void Ofensas::servidor(const QString& idservidor, const QString& nome, const QString& motivo) {
    // A name with a line break would split its line of the list in two.
    linhas_ << QStringLiteral("%1 - %2: %3").arg(idservidor, textfile::shown(nome).trimmed(), motivo);
}

QString Ofensas::mensagem() const {
    // With 23 offences the message has 20 lines and then "e mais 3". With none it is still the
    // cancellation text, so the caller must ask vazia() first.
    constexpr int kMostradas = 20;
    QString m = kCancelado;
    for (int i = 0; i < linhas_.size() && i < kMostradas; ++i) m += QLatin1Char('\r') + linhas_[i];
    if (linhas_.size() > kMostradas) m += QStringLiteral("\re mais %1").arg(linhas_.size() - kMostradas);
    return m;
}

namespace {

QString valorDe(const Convenio& c, const QString& coluna) {
    static const QHash<QString, QString Convenio::*> colunas = {
        {QStringLiteral("COD_CONVENIO"), &Convenio::COD_CONVENIO},
        {QStringLiteral("AGENCIA"), &Convenio::AGENCIA},
        {QStringLiteral("AGENCIA_DIGITO"), &Convenio::AGENCIA_DIGITO},
        {QStringLiteral("CONTACORRENTE"), &Convenio::CONTACORRENTE},
        {QStringLiteral("CONTACORRENTE_DIGITO"), &Convenio::CONTACORRENTE_DIGITO},
        {QStringLiteral("EMPRESA"), &Convenio::EMPRESA},
        {QStringLiteral("EMPRESA_CIDADE"), &Convenio::EMPRESA_CIDADE},
        {QStringLiteral("EMPRESA_BANCO"), &Convenio::EMPRESA_BANCO},
        {QStringLiteral("EMPRESA_BANCO_CODIGO"), &Convenio::EMPRESA_BANCO_CODIGO},
        {QStringLiteral("EMPRESA_ENDERECO"), &Convenio::EMPRESA_ENDERECO},
        {QStringLiteral("EMPRESA_NUMERO"), &Convenio::EMPRESA_NUMERO},
        {QStringLiteral("EMPRESA_BAIRRO"), &Convenio::EMPRESA_BAIRRO},
        {QStringLiteral("EMPRESA_CEP1"), &Convenio::EMPRESA_CEP1},
        {QStringLiteral("EMPRESA_CEP2"), &Convenio::EMPRESA_CEP2},
        {QStringLiteral("EMPRESA_NUMEROCONVENIO"), &Convenio::EMPRESA_NUMEROCONVENIO},
        {QStringLiteral("EMPRESA_CNPJ"), &Convenio::EMPRESA_CNPJ},
        {QStringLiteral("TIPO_COMPROMISSO"), &Convenio::TIPO_COMPROMISSO},
        {QStringLiteral("CODIGO_COMPROMISSO"), &Convenio::CODIGO_COMPROMISSO},
    };
    const auto it = colunas.constFind(coluna);
    // A column name missing from the table is a mistake in the program, not in the data, so it
    // throws instead of adding an offence.
    if (it == colunas.constEnd()) throw std::logic_error("remessa: unknown agreement column " + coluna.toStdString());
    return c.*(*it);
}

// The stored width of a column the writers copy as it stands: the registry's
// zero fills, the two one-character digits and the bank code.
int larguraGuardada(const QString& coluna) {
    // The registry's own widths come first, so they prevail over the ones below. Zero means no
    // fixed width, and ChecaConvenio then tests only for blanks.
    for (const convenios::Preenchimento& p : convenios::Preenchimentos())
        if (p.campo == coluna) return p.largura;
    if (coluna == QLatin1String("AGENCIA_DIGITO") || coluna == QLatin1String("CONTACORRENTE_DIGITO")) return 1;
    if (coluna == QLatin1String("EMPRESA_BANCO_CODIGO")) return 3;
    if (coluna == QLatin1String("TIPO_COMPROMISSO")) return 2;
    if (coluna == QLatin1String("CODIGO_COMPROMISSO")) return 4;
    return 0;
}

}  // namespace

void ChecaConvenio(const Convenio& c, const QStringList& colunas, Ofensas& ofensas, const QStringList& exceto) {
    for (const QString& coluna : colunas) {
        // An excepted column is not even looked up. The others get at most one line each: blank,
        // or else a length that differs from the stored width. The length counts blanks too, so
        // with a width of 4 both "12" and "123  " are refused.
        if (exceto.contains(coluna)) continue;
        const QString v = valorDe(c, coluna);
        const int largura = larguraGuardada(coluna);
        if (v.trimmed().isEmpty()) ofensas.convenio(c, coluna, QStringLiteral("vazio"));
        else if (largura > 0 && v.size() != largura)
            ofensas.convenio(c, coluna, QStringLiteral("\"%1\" não tem as %2 posições guardadas").arg(v).arg(largura));
    }
}

// Drops the positions before `from`, counted from 1, provided they are zeros. With from 4,
// "00012345" gives "12345", while "01012345" gives nothing because a digit would be lost. A text
// of zeros shorter than that, such as "00", gives an empty string and not nullopt.
std::optional<QString> SemZerosAntes(const QString& s, int from) {
    for (int i = 0; i < from - 1 && i < s.size(); ++i)
        if (s[i] != QLatin1Char('0')) return std::nullopt;
    return s.mid(from - 1);
}

// Empty text counts as zeros, and so does a mix such as "0 0"; one other character, as in "0001",
// makes it false.
bool VazioOuZeros(const QString& s) {
    for (QChar ch : s)
        if (ch != QLatin1Char('0') && !ch.isSpace()) return false;
    return true;
}

// The tests do not stop at the first fault, so one payee can add up to three lines: agency,
// account and name. For the name only the first unwritable character is reported, and a control
// character is explained by its reason because it cannot be shown as itself.
bool ChecaFavorecido(const Favorecido& f, Ofensas& ofensas) {
    bool ok = true;
    if (VazioOuZeros(f.BANCO_AGENCIA)) {
        ofensas.favorecido(f, QStringLiteral("agência vazia ou zerada"));
        ok = false;
    }
    if (VazioOuZeros(f.BANCO_CONTA)) {
        ofensas.favorecido(f, QStringLiteral("conta vazia ou zerada"));
        ok = false;
    }
    const cp1252::Unmappable bad = textfile::firstUnwritable(f.NOME);
    if (bad.index >= 0) {
        ofensas.favorecido(f, cp1252::isControl(bad.codePoint)
                                  ? QStringLiteral("o nome ") + textfile::controlReason(bad.codePoint)
                                  : QStringLiteral("o nome tem o caractere %1, que não existe em Windows-1252")
                                        .arg(cp1252::describe(bad.codePoint)));
        ok = false;
    }
    return ok;
}

}  // namespace remessa
