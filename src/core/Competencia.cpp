/*
 * Checks typed month and year texts and works out the calendar dates a payroll period stands for.
 * The constructor keeps the texts untouched; only De runs them through Confere. Dates come from a
 * chain: dataDoLancamento and dias ask mesDeReferencia, which chooses between the period's own
 * month and the pair held for SEFIP, and UltimoDiaDoMes makes the final calendar check. Le is the
 * one method that reads the database, and a period above 12 needs the pair it loads before it has
 * a date.
 */
#include "core/Competencia.h"

#include "platform/db/Database.h"
#include "platform/text/ZeroFill.h"

namespace periodos {

namespace {
// ASCII digits only: toInt alone would also take a sign, as in "+5". An empty text fails.
bool digitos(const QString& t) {
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return !t.isEmpty();
}
}  // namespace

QString MensagemMesValido(int ultimoMes) {
    return QStringLiteral("Atenção, favor informar mês Válido, de 01 a %1").arg(ultimoMes, 2, 10, QLatin1Char('0'));
}

Competencia::Competencia(QString mes, QString ano, QString mesSefip, QString anoSefip)
    : mes_(std::move(mes)), ano_(std::move(ano)), mesSefip_(std::move(mesSefip)), anoSefip_(std::move(anoSefip)) {}

bool Competencia::MesValido(const QString& mes, int ultimoMes) {
    if (mes.size() != 2 || !digitos(mes)) return false;
    const int n = mes.toInt();
    return n >= 1 && n <= ultimoMes;
}

QString RecusaAno(const QString& ano) {
    if (ano.size() != 4 || !digitos(ano)) return kMensagemAnoQuatroAlgarismos;
    const int n = ano.toInt();
    if (n < 1900 || n > 2099) return kMensagemAnoFaixa;
    return {};
}

bool Competencia::AnoValido(const QString& ano) { return RecusaAno(ano).isEmpty(); }

Competencia::Recusa Competencia::Confere(const QString& mes, const QString& ano, int ultimoMes) {
    if (!MesValido(mes, ultimoMes)) return Recusa::Mes;
    if (!AnoValido(ano)) return Recusa::Ano;
    return Recusa::Nenhuma;
}

std::optional<Competencia> Competencia::De(const QString& mes, const QString& ano, int ultimoMes) {
    if (Confere(mes, ano, ultimoMes) != Recusa::Nenhuma) return std::nullopt;
    return Competencia(mes, ano);
}

// Nothing is checked: the character at position 2 is skipped whatever it is, and a short text
// gives short or empty parts.
Competencia Competencia::DeBarra(const QString& texto) { return Competencia(texto.mid(0, 2), texto.mid(3, 4)); }

Competencia Competencia::Le(db::Connection& conexao, const QString& mes, const QString& ano) {
    db::Transaction t(conexao, {.readOnly = true});
    db::Statement s(t, QStringLiteral("SELECT A.MES_SEFIP, A.ANO_SEFIP FROM PARAMETROS A WHERE A.MES = ? AND A.ANO = ?"));
    s.bind(1, mes);
    s.bind(2, ano);
    s.execute();
    Competencia c(mes, ano);
    // The texts are copied out before the commit ends the transaction the statement runs in.
    if (s.next()) {
        c.mesSefip_ = s.text(1);
        c.anoSefip_ = s.text(2);
    }
    t.commit();
    return c;
}

int Competencia::numeroMes() const { return mes_.trimmed().toInt(); }
int Competencia::numeroAno() const { return ano_.trimmed().toInt(); }

bool Competencia::acimaDoMensal() const {
    const QString m = mes_.trimmed();
    if (m.isEmpty()) return false;
    return codes::zeroFill(m, 2).compare(QStringLiteral("12")) > 0;
}

const QStringList& Competencia::Legendas() {
    // Built once, on first use. Row 0 holds code 1, hence the shift by one in Legenda and
    // LinhaDaLegenda.
    static const QStringList itens = [] {
        QStringList l = {QStringLiteral("01 - Janeiro"),  QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março"),
                         QStringLiteral("04 - Abril"),    QStringLiteral("05 - Maio"),      QStringLiteral("06 - Junho"),
                         QStringLiteral("07 - Julho"),    QStringLiteral("08 - Agosto"),    QStringLiteral("09 - Setembro"),
                         QStringLiteral("10 - Outubro"),  QStringLiteral("11 - Novembro"),  QStringLiteral("12 - Dezembro"),
                         QStringLiteral("13 - Décimo")};
        for (int m = 14; m <= kUltimoPeriodo; ++m) l << QStringLiteral("%1 - Complementar").arg(m);
        return l;
    }();
    return itens;
}

// value() gives an empty text for an index outside the list, so month 0 or 31 has no caption.
// legenda() relies on this when LinhaDaLegenda answers -1.
QString Competencia::Legenda(int mes) { return Legendas().value(mes - 1); }

QString Competencia::legenda() const { return Legenda(LinhaDaLegenda(mes_) + 1); }

int Competencia::LinhaDaLegenda(const QString& mes) {
    if (!digitos(mes)) return -1;
    bool ok = false;
    const int i = mes.toInt(&ok) - 1;
    // ok is still needed after the digit test: a long run of digits overflows an int.
    return ok && i >= 0 && i < Legendas().size() ? i : -1;
}

std::optional<Competencia> Competencia::sefip() const {
    if (!CompetenciaSefipInformada(mesSefip_, anoSefip_)) return std::nullopt;
    Competencia c(mesSefip_, anoSefip_);
    if (!c.ultimoDia().isValid()) return std::nullopt;
    return c;
}

std::optional<Competencia> Competencia::mesDeReferencia() const {
    // Period 13 of 2019 with SEFIP 12/2019 is dated 31/12/2019; period 05 of 2019 is dated
    // 31/05/2019 even when a SEFIP pair is present.
    if (acimaDoMensal()) return sefip();
    if (!ultimoDia().isValid()) return std::nullopt;
    return Competencia(mes_, ano_);
}

QDate Competencia::ultimoDia() const { return UltimoDiaDoMes(mes_, ano_); }

std::optional<QDate> Competencia::dataDoLancamento() const {
    const std::optional<Competencia> r = mesDeReferencia();
    if (!r) return std::nullopt;
    return r->ultimoDia();
}

int Competencia::dias(bool mesComercial) const {
    const std::optional<QDate> d = dataDoLancamento();
    // Tested before the commercial month, so a period with no month of reference has 0 days and
    // not 30.
    if (!d) return 0;
    return mesComercial ? 30 : d->day();
}

bool CodigoPeriodoInformado(const QString& codigo) {
    // Letters count as given too; whether the text names a month is left to UltimoDiaDoMes.
    for (QChar c : codigo.trimmed())
        if (c != QLatin1Char('0')) return true;
    return false;
}

bool CompetenciaSefipInformada(const QString& mesSefip, const QString& anoSefip) {
    return CodigoPeriodoInformado(mesSefip) && CodigoPeriodoInformado(anoSefip);
}

QDate UltimoDiaDoMes(const QString& mes, const QString& ano) {
    bool okMes = false, okAno = false;
    const int m = mes.trimmed().toInt(&okMes);
    const int a = ano.trimmed().toInt(&okAno);
    if (!okMes || !okAno || m < 1 || m > 12 || a < 1) return {};
    const QDate primeiro(a, m, 1);
    return QDate(a, m, primeiro.daysInMonth());
}

}  // namespace periodos
