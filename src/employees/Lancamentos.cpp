/*
 * Works out the figures and texts of a posting and decides how an event is posted. linhasBase
 * marks the rows whose event is an overtime base, horaExtra sums them into an hourly value, and
 * valorDasHoras multiplies that value, as text, by the hours typed. chavesDoEvento reads an
 * event's switches and modoDoLancamento turns them into the dialog's mode. The two functions that
 * query the database open a read-only transaction of their own; the rest work from their
 * arguments.
 */
#include "employees/Lancamentos.h"

#include <QSet>
#include <stdexcept>

#include "core/Competencia.h"
#include "platform/dataset/DataSet.h"
#include "platform/db/Database.h"
#include "platform/text/NumberFormat.h"

namespace lancamento {

namespace {
// Enough places that the two shown are always rounded from the true quotient.
constexpr int kEscalaHora = 10;
// The thirteenth salary, one of the system's events.
const QLatin1String kDecimo("200");
}  // namespace

// 999 is the current instalment that confereParcelas accepts as a posting without end.
Prazos prazosIniciais(Tipo t) {
    return t == Tipo::Credito || t == Tipo::Debito ? Prazos{999, 999} : Prazos{1, 1};
}

// A base of 2400,00 gives 2400 / 240 = 10 as the simple value, then 15 at 50% or 20 at 100%.
HoraExtra horaExtra(const std::vector<LinhaBase>& linhas, Tipo t) {
    HoraExtra h;
    h.base = Decimal::fromCents(0);
    for (const LinhaBase& l : linhas)
        if (l.baseHoraExtra) h.base += l.valor;
    // A sum of zero or below gives zero, so negative rows cannot produce a negative hourly value.
    h.simples = h.base > Decimal() ? h.base.dividedBy(Decimal::fromInt(240), kEscalaHora) : Decimal();
    // Types other than HoraExtra100, credit and debit included, take the one-and-a-half branch.
    if (h.simples.isZero()) h.calculada = Decimal();
    else if (t == Tipo::HoraExtra100) h.calculada = h.simples * Decimal::fromInt(2);
    else h.calculada = h.simples + h.simples.dividedBy(Decimal::fromInt(2), kEscalaHora);
    return h;
}

ChavesEvento chavesDoEvento(db::Connection& c, const QString& codigo) {
    ChavesEvento k;
    db::Transaction t(c, {.readOnly = true});
    db::Statement s(t, QStringLiteral("SELECT AUTOMATICO, PRAZADO FROM EVENTOS WHERE IDEVENTO = ?"));
    s.bind(1, codigo);
    s.execute();
    // Without a row both switches stay empty, and modoDoLancamento then opens the dialog, since an
    // empty AUTOMATICO is not "S".
    if (s.next()) {
        k.automatico = s.text(1);
        k.prazado = s.text(2);
    }
    t.commit();
    return k;
}

ModoDoLancamento modoDoLancamento(const ChavesEvento& k, const QString& codigo, const QString& mesFolha, Tipo t) {
    ModoDoLancamento m;
    m.automatico = k.automatico;
    // The event alone skips the dialog in one case: AUTOMATICO is "S" and PRAZADO is not.
    const bool peloEvento = k.automatico != QLatin1String("S") || k.prazado == QLatin1String("S");
    const periodos::Competencia periodo(mesFolha, QString());
    // The code is trimmed so that blanks around it do not hide event 200.
    m.decimoDigitavel = t == Tipo::Credito && codigo.trimmed() == kDecimo && !periodo.decimo();
    m.dialogo = peloEvento || m.decimoDigitavel;
    // Event 200 with AUTOMATICO "S" and PRAZADO "N", posted as a credit outside the thirteenth,
    // sets this flag; with PRAZADO "S" the dialog would open anyway and the flag stays false.
    m.soPeloDecimo = m.decimoDigitavel && !peloEvento;
    return m;
}

QString ModoDoLancamento::automatica(const Decimal& valor) const {
    return decimoDigitado(valor) ? QStringLiteral("N") : automatico;
}

std::vector<LinhaBase> linhasBase(db::Connection& c, const dataset::DataSet& f) {
    // The base events are read once into a set, so the loop over the rows runs no query.
    QSet<QString> bases;
    {
        db::Transaction t(c, {.readOnly = true});
        db::Statement s(t, QStringLiteral("SELECT IDEVENTO FROM EVENTOS WHERE BASEHORAEXTRA = 'S'"));
        s.execute();
        while (s.next()) bases.insert(s.text(1));
        t.commit();
    }
    std::vector<LinhaBase> linhas;
    // The field positions are looked up once, before the loop, and hold for the whole of it.
    const int evento = f.fieldByName(QStringLiteral("IDEVENTO")).index();
    const int valor = f.fieldByName(QStringLiteral("N_VALOR")).index();
    for (int i = 0; i < f.recordCount(); ++i) {
        const db::Value v = f.valueAt(i, valor);
        linhas.push_back({db::toDecimal(v), bases.contains(db::toText(f.valueAt(i, evento)))});
    }
    return linhas;
}

QString duasCasas(const Decimal& v) { return numfmt::formatMask(v, u"#####0.00"); }

std::optional<int> inteiro(const QString& texto) {
    const QString t = texto.trimmed();
    // Nine digits at most keep the number inside an int: 999999999 is below 2147483647.
    if (t.isEmpty() || t.size() > 9) return std::nullopt;
    for (QChar c : t)
        if (!c.isDigit()) return std::nullopt;
    return t.toInt();
}

std::optional<RecusaParcelas> confereParcelas(int prazo, int total, const QString& campoPrazo,
                                              const QString& campoTotal, bool permanente) {
    // 999 is accepted before the total is looked at, whatever the total holds.
    if (permanente && prazo == 999) return std::nullopt;
    const QString ou999 = permanente ? QStringLiteral(", ou 999") : QString();
    // The total is checked first because it is the upper limit of the current instalment: 5 of 3
    // is refused with "de 1 até 3", which needs a valid 3.
    if (total < 1)
        return RecusaParcelas{true, QStringLiteral("Atenção, %1 inválido: informe 1 ou mais%2.").arg(campoTotal, ou999)};
    if (prazo < 1 || prazo > total)
        return RecusaParcelas{false, QStringLiteral("Atenção, %1 inválido: informe de 1 até %2 (%3)%4.")
                                         .arg(campoPrazo)
                                         .arg(total)
                                         .arg(campoTotal, ou999)};
    return std::nullopt;
}

namespace {

// a × b rounded half away from zero to two places, as "###########0.00"
// lays it out, in full: within the fields' limits the product still fits 128
// bits where an amount's 64 would overflow, and the clerk then sees the
// value refused as too large rather than a wrong one.
QString produtoDuasCasas(const Decimal& a, const Decimal& b) {
    __extension__ typedef __int128 Largo;
    // The units are the number without its decimal point: 10.42 (1042, scale 2) times 8 (scale 0)
    // gives 8336 at scale 2, laid out as "83,36".
    Largo p = Largo(a.units()) * Largo(b.units());
    int escala = a.scale() + b.scale();
    // A product with fewer than two places is widened: 15 at scale 0 becomes 1500.
    for (; escala < 2; ++escala) p *= 10;
    if (escala > 2) {
        Largo d = 1;
        for (int i = 2; i < escala; ++i) d *= 10;
        // The remainder takes the sign of the product, so the rounding step goes away from zero on
        // both sides: 104250 at scale 4 leaves 1042 and 50, and 50 doubled reaches 100, giving
        // 10,43.
        const Largo resto = p % d;
        p /= d;
        if ((resto < 0 ? -resto : resto) * 2 >= d) p += resto < 0 ? -1 : 1;
    }
    const bool negativo = p < 0;
    // The sign is taken off first, because the digits of a negative number would come out of % as
    // negative values.
    if (negativo) p = -p;
    QString digitos;
    // The body runs once even for zero, giving "0", which the padding makes "000" and the comma
    // "0,00".
    do {
        digitos.prepend(QChar(char16_t(u'0' + int(p % 10))));
        p /= 10;
    } while (p != 0);
    while (digitos.size() < 3) digitos.prepend(u'0');
    // The padding to three digits guarantees one before the comma: 5 becomes "005", then "0,05".
    digitos.insert(digitos.size() - 2, u',');
    return negativo ? u'-' + digitos : digitos;
}

}  // namespace

std::optional<QString> valorDasHoras(const QString& horaCalculada, const QString& quantidade) {
    // An emptied edit counts as nothing typed: no value.
    if (horaCalculada.trimmed().isEmpty() || quantidade.trimmed().isEmpty()) return QStringLiteral("0,00");
    const numfmt::TypedNumber hora = numfmt::readTyped(horaCalculada, 2);
    const numfmt::TypedNumber horas = numfmt::readTyped(quantidade, 0, kDigitosQuantidade);
    // Unreadable input is told apart from zero before the sign test, so it returns nullopt and not
    // "0,00".
    if (!hora.ok() || !horas.ok()) return std::nullopt;
    if (hora.value <= Decimal() || horas.value <= Decimal()) return QStringLiteral("0,00");
    return produtoDuasCasas(hora.value, horas.value);
}

QString recusaNegativo(const QString& campo) {
    return QStringLiteral("Atenção, valor negativo no campo %1: informe-o sem o sinal de menos, pois é o tipo do "
                          "lançamento (crédito ou débito) que diz se ele soma ou desconta.")
        .arg(campo);
}

std::optional<QString> referencia(const Decimal& quantidade) {
    if (quantidade <= Decimal()) return std::nullopt;
    QString t = quantidade.toString();
    // Zeros are cut only behind a decimal point, so "10" keeps its own: "2.50" gives "2,5".
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        // With its decimals gone the point goes too: "10.00" ends as "10".
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

}  // namespace lancamento
