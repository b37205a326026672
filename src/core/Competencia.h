#pragma once
// The payroll period as every layer names it: MES and ANO as PARAMETROS
// stores them, the checks a typed month or year must pass, and the list
// captions. The login takes its working period from here; the rules read
// the period rows (open or closed, their SEFIP competence) on top of it.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
}

namespace periodos {

// The highest period code: "13" is the thirteenth salary, "14" to "30" the
// further payrolls of the year.
inline constexpr int kUltimoPeriodo = 30;

// What the dialogs say when a typed month or year is refused; each dialog
// keeps the words it has always shown.
inline const QString kMensagemMesInvalido = QStringLiteral("Atenção, mês inválido!");
inline const QString kMensagemAnoInvalido = QStringLiteral("Atenção, ano inválido!");
inline const QString kMensagemMesFolhaValido = QStringLiteral("Atenção, favor informar mês/folha Válido, de 01 a 30");
inline const QString kMensagemAnoQuatroAlgarismos =
    QStringLiteral("Atenção, favor informar ano Válido, com quatro algarismos");
inline const QString kMensagemAnoFaixa = QStringLiteral("Atenção, favor informar ano Válido, de 1900 a 2099");
// The refusal of a typed year (after any padding): one message for a text
// that is not four digits, another for a year outside 1900 to 2099 (a padded
// "19" is "0019", which no payroll holds); empty when accepted.
QString RecusaAno(const QString& ano);
// "Atenção, favor informar mês Válido, de 01 a " + the highest code, two digits.
QString MensagemMesValido(int ultimoMes);

// A payroll period: MES and ANO as PARAMETROS stores them ("01" .. "12", "13"
// and above; "2019") and, once read from its row, the SEFIP competence that a
// period above "12" stands for. The texts are kept as given: a value made from
// stored columns reads back exactly, and only De() checks what was typed.
class Competencia {
public:
    Competencia() = default;
    Competencia(QString mes, QString ano, QString mesSefip = {}, QString anoSefip = {});

    // Which of two typed texts a dialog must refuse, the month first: the month
    // must be two digits from "01" to ultimoMes, the year four digits from
    // 1900 to 2099 (RecusaAno gives the message). A month
    // edit that fills on exit passes codes::zeroFill(text, 2) here.
    enum class Recusa { Nenhuma, Mes, Ano };
    static Recusa Confere(const QString& mes, const QString& ano, int ultimoMes = kUltimoPeriodo);
    static bool MesValido(const QString& mes, int ultimoMes = kUltimoPeriodo);
    static bool AnoValido(const QString& ano);
    // The period two typed texts name, or nothing when Confere refuses them.
    static std::optional<Competencia> De(const QString& mes, const QString& ano, int ultimoMes = kUltimoPeriodo);
    // From "MM/AAAA" as the login lists it: the month is the first two
    // characters, the year characters 4 to 7.
    static Competencia DeBarra(const QString& texto);
    // The period with the SEFIP competence of its PARAMETROS row, read once
    // with bound values; a missing row leaves the SEFIP competence empty.
    static Competencia Le(db::Connection& conexao, const QString& mes, const QString& ano);

    const QString& mes() const { return mes_; }
    const QString& ano() const { return ano_; }
    const QString& mesSefip() const { return mesSefip_; }
    const QString& anoSefip() const { return anoSefip_; }
    bool vazia() const { return mes_.isEmpty() && ano_.isEmpty(); }
    int numeroMes() const;  // 0 when the month is no number
    int numeroAno() const;

    // "13" and above: the stored two-character code compared as text, so a
    // month typed without its zero ("3") is not taken for one above "12".
    bool acimaDoMensal() const;
    bool decimo() const { return mes_ == QLatin1String("13"); }

    QString comBarra() const { return mes_ + QLatin1Char('/') + ano_; }  // "MM/AAAA"
    QString mesAno() const { return mes_ + ano_; }                       // "MMAAAA"
    QString anoMes() const { return ano_ + mes_; }                       // "AAAAMM"
    // The line of the period lists: "05 - Maio", "13 - Décimo", "14 - Complementar".
    QString legenda() const;
    static QString Legenda(int mes);
    static const QStringList& Legendas();  // "01 - Janeiro" .. "30 - Complementar"
    // The list line of a typed month (0 for "01"); -1 when it names none.
    static int LinhaDaLegenda(const QString& mes);

    // The SEFIP competence when both its texts are given and name a calendar
    // month; the collection guides read their tables on its last day.
    std::optional<Competencia> sefip() const;
    // The calendar month whose last day dates the period: its own up to "12",
    // its SEFIP competence above; nothing when that is missing.
    std::optional<Competencia> mesDeReferencia() const;
    // The last day of the calendar month the texts name; null when they name none.
    QDate ultimoDia() const;
    // The date of the period's event rows (FINANCEIRO.D_DATA): the last day of
    // the month of reference; nothing when there is none.
    std::optional<QDate> dataDoLancamento() const;
    // The period's days: 30 with a commercial month, else the length of the
    // month of reference; 0 when there is none.
    int dias(bool mesComercial) const;

    friend bool operator==(const Competencia&, const Competencia&) = default;

private:
    QString mes_, ano_, mesSefip_, anoSefip_;
};

// Whether a month or year column is given. The zero fill turns an emptied
// field into "00" or "0000", which counts as not given.
bool CodigoPeriodoInformado(const QString& codigo);
// Whether the SEFIP month and year are both given.
bool CompetenciaSefipInformada(const QString& mesSefip, const QString& anoSefip);

// The last day of the month named by two period texts ("02", "2020" gives
// 29/02/2020); a null date when they name no calendar month.
QDate UltimoDiaDoMes(const QString& mes, const QString& ano);

}  // namespace periodos
