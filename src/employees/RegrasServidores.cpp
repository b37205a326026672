/*
 * Holds the rules of the employee registry as functions over plain values: message texts, the
 * defaults of new rows, the state of the payroll and the checks made before a save. A check
 * returns an empty optional to accept, or else the refusal. VerificaSalvar joins the save checks
 * in a fixed order around the calculation passed to it. The last functions keep the main bond of a
 * person's several bonds to one level: a bond names a main one of the same CPF, which itself names
 * no other.
 */
#include "employees/RegrasServidores.h"

#include <stdexcept>

#include "core/CpfEmSql.h"
#include "core/uGlobalRotinas.h"
#include "platform/dataset/RegistryModule.h"

namespace servidores {

QString MensagemCPF() { return QStringLiteral("CPF incorreto!"); }
QString MensagemPIS() { return QStringLiteral("PIS/PASEP incorreto!"); }
QString MensagemCentro() {
    return QStringLiteral("Atenção, procedimento cancelado! \r\rEste Centro de Custos não faz parte de suas credenciais.");
}
QString MensagemMatricula() { return QStringLiteral("Atenção, matricula inválida!"); }
QString MensagemFaltas(int diasPeriodo) {
    return QStringLiteral("Atenção, Faltas deve ficar entre 0 e %1, os dias do período.").arg(diasPeriodo);
}
QString MensagemSituacao() { return QStringLiteral("Atenção, informe Situação do Servidor!\r Ativo / Sustado / Demitido"); }
QString MensagemInformePIS() { return QStringLiteral("Atenção, informe PISPASEP!"); }
QString MensagemAdmissao() { return QStringLiteral("Atenção, informe Dt. Admissão!"); }
QString MensagemRegistroExiste() { return QStringLiteral("Atenção, esse registro já existe, confirme informações!"); }
// A blank field name gives the general sentence, so the message has no gap where the name would
// be.
QString MensagemObrigatorio(const QString& campo) {
    if (campo.trimmed().isEmpty()) return QStringLiteral("Campo com preenchimento obrigatório!");
    return QStringLiteral("Campo ") + campo + QStringLiteral(" com preenchimento obrigatório!");
}

// Dataset, field and length of the codes. The lengths agree with the defaults in PadroesServidor:
// BANCO_AGENCIA has 5 here and "00000" there, BANCO_CONTA has 12 and twelve zeros. IDSERVIDOR has
// the 8 that ProximaMatricula counts with. A change in one place needs the other.
const std::vector<CampoZerado>& CamposZerados() {
    static const std::vector<CampoZerado> campos = {
        {"cdsServidores", "IDSERVIDOR", 8},     {"cdsServidores", "TITULO", 20},
        {"cdsServidores", "TITULOSECAO", 4},    {"cdsServidores", "TITULOZONA", 4},
        {"cdsServidores", "BANCO_AGENCIA", 5},  {"cdsServidores", "BANCO_CONTA", 12},
        {"cdsServidores", "BANCO_OPERACAO", 3}, {"cdsServidores", "IDBANCO", 5},
        {"cdsServidores", "SIOPE_CODIGOLOCAL", 8},
        {"cdsMensal", "IDCARGO", 4},            {"cdsMensal", "IDCENTRO", 4},
        {"cdsMensal", "IDFUNCAO", 4},           {"cdsMensal", "IDLOCACAO", 4},
        {"cdsMensal", "IDPCCS", 4},
        {"cdsFinanceiro", "IDEVENTO", 3},
        {"cdsDependentes", "IDDEPENDENTE", 3},
        {"cdsSustado", "MOVIMENTO", 2},
        {"cdsMaternidade", "MOVIMENTO", 2},
    };
    return campos;
}


// 29/02/2012 plus 14 years gives 28/02/2026, while plus 20 years gives 29/02/2032, a leap year. An
// invalid date gives an invalid date, with no error.
QDate SomaAnos(const QDate& data, int anos) {
    if (!data.isValid()) return {};
    const int ano = data.year() + anos;
    // A 29 February whose target year has none takes the 28th: the dependant
    // still counts until the end of that February.
    if (data.month() == 2 && data.day() == 29 && !QDate::isLeapYear(ano)) return QDate(ano, 2, 28);
    return QDate(ano, data.month(), data.day());
}

// The first two limits both fall at 14 years and the third at 21: a birth on 10/05/2015 gives
// 10/05/2029 twice and 10/05/2036. Without a valid birth date the limits are left at their
// defaults.
PrazosDependente PrazosDoDependente(const QDate& nascimento) {
    if (!nascimento.isValid()) return {};
    return {SomaAnos(nascimento, 14), SomaAnos(nascimento, 14), SomaAnos(nascimento, 21)};
}

// "S" gives "2"; other values, an empty one included, count as not deducting and give "1".
QString PrevidenciaPorINSS(const QString& descontaInss) {
    return descontaInss == QLatin1String("S") ? QStringLiteral("2") : QStringLiteral("1");
}

// The mirror of PrevidenciaPorINSS: here "S" gives "1". The two agree when exactly one switch is
// "S": INSS "S" and RPPS "N" both lead to "2".
QString PrevidenciaPorRPPS(const QString& descontaRpps) {
    return descontaRpps == QLatin1String("S") ? QStringLiteral("1") : QStringLiteral("2");
}

namespace {

ValorPadrao texto(const char* campo, const QString& valor) { return {QString::fromLatin1(campo), valor}; }
// Values pass through UTF-8 so that they may carry accents; the field names are plain ASCII.
ValorPadrao texto(const char* campo, const char* valor) { return texto(campo, QString::fromUtf8(valor)); }
// The same 64-bit integer zero serves the N_ and the I_ fields.
ValorPadrao zero(const char* campo) { return {QString::fromLatin1(campo), qint64(0)}; }

}  // namespace

std::vector<ValorPadrao> PadroesServidor() {
    return {texto("BANCO_AGENCIA", "00000"),
            texto("BANCO_AGENCIA_DIGITO", "0"),
            texto("BANCO_CONTA", "000000000000"),
            texto("BANCO_CONTA_DIGITO", "0"),
            texto("BANCO_OPERACAO", "000"),
            texto("RAIS", "S"),
            texto("DIRF", "S"),
            texto("SEFIP", "S"),
            texto("SICAP", "S"),
            texto("DECIMO", "S"),
            texto("IDVINCULO", "1"),
            texto("CATEGORIA_SEFIP", CategoriaSefipInicial()),
            texto("SEXO", "M"),
            texto("ESTADOCIVIL", "S"),
            texto("REGIME", "01"),
            texto("HOLERITE", "S"),
            texto("TRANSPARENCIA", "S")};
}

// DESCONTA_INSS "S", DESCONTA_RPPS "N" and PREVIDENCIA "2" belong together: they are what
// PrevidenciaPorINSS and PrevidenciaPorRPPS both give, so changing one default means changing the
// others. Only DECIMO_ANIV depends on the argument.
std::vector<ValorPadrao> PadroesMensal(bool decimoAniversario) {
    return {texto("DESCONTA_IRRF", "S"),
            texto("DESCONTA_INSS", "S"),
            texto("PREVIDENCIA", "2"),
            texto("DESCONTA_RPPS", "N"),
            texto("LANCA_ANUENIO", "N"),
            texto("LANCA_TRIENIO", "N"),
            texto("LANCA_QUINQUENIO", "S"),
            texto("LANCA_DECENIO", "N"),
            texto("LANCA_SALARIO", "S"),
            texto("LANCA_FUNCAO", "S"),
            texto("FGTS", "N"),
            zero("N_BRUTO"),
            zero("N_DESCONTOS"),
            zero("N_LIQUIDO"),
            zero("N_FALTAS"),
            zero("I_DIASMATERNIDADE"),
            zero("N_VLRMATERNIDADE"),
            zero("N_INSS_ALIQUOTA"),
            zero("N_RPPS_ALIQUOTA"),
            zero("N_INSS_ACIMA"),
            zero("N_RPPS_ACIMA"),
            texto("TIPOBENEFICIO", ""),
            texto("SITUACAOFUNCIONAL", "TRABALHANDO"),
            texto("DECIMO_ANIV", decimoAniversario ? "S" : "N")};
}

std::vector<ValorPadrao> PadroesFinanceiro(const std::optional<QDate>& dataLancamento) {
    std::vector<ValorPadrao> v;
    // Without a valid date D_DATA is left out of the list altogether, instead of being given an
    // empty value.
    if (dataLancamento && dataLancamento->isValid()) v.push_back({QStringLiteral("D_DATA"), *dataLancamento});
    for (const char* c : {"N_VALOR", "N_BASEESPECIAL", "N_BASE", "N_BASEFIXA", "N_DESCONTO", "N_SALDO", "N_PERCENTUAL"})
        v.push_back(zero(c));
    for (const char* c : {"I_ANOS", "I_DIAS", "I_DEP_IN", "I_DEP_RP", "I_DEP_IR"}) v.push_back(zero(c));
    v.push_back(zero("N_VALORPATRONAL"));
    return v;
}

std::vector<ValorPadrao> PadroesDependente() {
    return {texto("TIPO", "FILHO"), texto("PERMANENTE", "N"), texto("PENSIONISTA", "N")};
}

std::vector<ValorPadrao> PadroesSustado() { return {texto("MOVIMENTO_SEFIP", "P1")}; }

// The one place for the starting category, which PadroesServidor takes from here.
QString CategoriaSefipInicial() { return QStringLiteral("12"); }

// Keeps the two-character code of a longer stored text: "12 - X" gives "12", and a text shorter
// than two comes back whole.
QString CodigoCategoriaSefip(const QString& armazenado) { return armazenado.left(2); }

// With no number registered yet, counting starts from eight zeros. A runtime_error from nextCode
// becomes nullopt, so the caller tests a value instead of catching; exceptions of other kinds
// still go through.
std::optional<QString> ProximaMatricula(const QString& maior) {
    const QString m = maior.trimmed().isEmpty() ? QStringLiteral("00000000") : maior;
    try {
        return registry::nextCode(m, 8);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

// Tells an open payroll from a closed one and from one not yet generated. Open period, 0 rows in
// it and 50 in total: not generated. Open period and 0 rows in total: open, since an empty table
// has no earlier payroll to generate from.
EstadoFolha DecideFolhaAberta(bool periodoAberto, qint64 linhasPeriodo, qint64 linhasTotal) {
    const EstadoFolha aberta{true, QStringLiteral("Aberta"), QString()};
    // A closed period settles the matter before the row counts are looked at.
    if (!periodoAberto) return {false, QStringLiteral("Fechada"), QStringLiteral("F O L H A  F E C H A D A !")};
    if (linhasPeriodo > 0 || linhasTotal == 0) return aberta;
    // The word is "Fechada" here too; the last value, false, is what lets RecusaFolhaNaoAberta say
    // that the payroll was not generated.
    return {false, QStringLiteral("Fechada"), QStringLiteral("F O L H A  A I N D A  N Ã O  F O I  G E R A D A !"), false};
}

// Meant for a state that is not open: it chooses between the two refusals and has no wording for
// an open payroll.
QString RecusaFolhaNaoAberta(const EstadoFolha& estado, const QString& mes, const QString& ano) {
    return QStringLiteral("Atenção, procedimento cancelado! Folha %1/%2 %3.")
        .arg(mes, ano, estado.gerada ? QStringLiteral("fechada") : QStringLiteral("ainda não foi gerada"));
}

// For month 05 of 2024 the title reads "nomeOrgao | Folha : 05/2024 Aberta | titulo", with the
// first and last parts replaced by their values.
QString TituloFormulario(const QString& nomeOrgao, const QString& mes, const QString& ano, const EstadoFolha& estado,
                         const QString& titulo) {
    return nomeOrgao + QStringLiteral(" | Folha : ") + mes + QLatin1Char('/') + ano + QLatin1Char(' ') + estado.palavra +
           QStringLiteral(" | ") + titulo;
}

// Tells whether a masked edit was left unfilled. With the mask "##/##", the text "  /  " is empty,
// because the slash stands at its own place, while "1 /  " is not. The comparison goes by
// position, so text and mask must be aligned from the first character.
bool TextoVazio(const QString& texto, const QString& mascara) {
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c.isSpace()) continue;
        // A literal of the mask at its own place is not something typed.
        if (i < mascara.size() && mascara[i] != QLatin1Char('#') && mascara[i] == c) continue;
        // One character that is neither a blank nor a literal in its place is enough.
        return false;
    }
    return true;
}

// Stops at the first empty field, so the order of the list decides which one the user is told
// about and sent to.
std::optional<Recusa> VerificaObrigatorios(const std::vector<CampoObrigatorio>& campos) {
    for (const CampoObrigatorio& c : campos) {
        // A control is obligatory when its name ends in J, in either case: C66J is checked here
        // and C64 is passed over.
        if (!c.controle.endsWith(QLatin1Char('J'), Qt::CaseInsensitive)) continue;
        if (TextoVazio(c.texto, c.mascara)) return Recusa{MensagemObrigatorio(c.campo), c.controle};
    }
    return std::nullopt;
}

// The checks that do not need the calculation: cost centre, registration number, situation and
// absences, in that order. With diasPeriodo at 30, absences from 0 to 30 pass and 31 is refused;
// with diasPeriodo at 0 or below there is no limit to compare with and absences are not checked.
std::optional<Recusa> VerificaAntesDoCalculo(const DadosSalvar& d) {
    // The second value of a Recusa is the control to focus; it is empty where the refusal points
    // to none.
    if (!d.centroPermitido) return Recusa{MensagemCentro(), QString()};
    // Only digits make a registration number; the all-zero one is nobody's.
    if (d.idServidor == QLatin1String("00000000") || d.idServidor.isEmpty() || SomenteNumeros(d.idServidor) != d.idServidor)
        return Recusa{MensagemMatricula(), QStringLiteral("K1")};
    if (d.situacao.trimmed().isEmpty()) return Recusa{MensagemSituacao(), QString()};
    // More absences than the period has days would deduct more than the salary.
    if (d.diasPeriodo > 0 && (d.faltas.isNegative() || d.faltas > Decimal::fromInt(d.diasPeriodo)))
        return Recusa{MensagemFaltas(d.diasPeriodo), QStringLiteral("C81")};
    return std::nullopt;
}

// Runs after the calculation. The PIS/PASEP is stripped to its digits first, so a mask without
// digits counts as missing; whether the number is valid is the matter of PISAceito.
std::optional<Recusa> VerificaDepoisDoCalculo(const DadosSalvar& d) {
    if (SomenteNumeros(d.pispasep).isEmpty()) return Recusa{MensagemInformePIS(), QStringLiteral("C3J")};
    if (!d.admissaoInformada) return Recusa{MensagemAdmissao(), QStringLiteral("C100J")};
    return VerificaObrigatorios(d.obrigatorios);
}

// The period keys checked against their own tables: field, table, caption and control. The list is
// static, so a pointer to an entry stays valid until the program ends.
const std::vector<ChaveCadastrada>& ChavesCadastradas() {
    static const std::vector<ChaveCadastrada> chaves = {{"IDCENTRO", "CENTROS", "Cód.Centro de Custos", "C64"},
                                                        {"IDLOCACAO", "LOCACOES", "Cód.Locação", "C66J"}};
    return chaves;
}

// A code of zeros is shown, as in "(0000)", so the user sees what the field holds; a blank one
// adds nothing.
QString MensagemChaveVazia(const QString& legenda, const QString& codigo) {
    const QString mostrado = codigo.trimmed().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(codigo);
    return QStringLiteral("Atenção, o campo %1 está vazio%2; nada foi gravado.").arg(legenda, mostrado);
}

QString MensagemChaveNaoCadastrada(const QString& legenda, const QString& codigo) {
    return QStringLiteral("Atenção, o campo %1 tem o código %2, que não está cadastrado; nada foi gravado.")
        .arg(legenda, codigo);
}

// Reports the first key at fault. Whether a code is registered arrives already answered in
// cadastrado, so no query runs here.
std::optional<Recusa> VerificaChavesDoPeriodo(const std::vector<ChaveDoPeriodo>& chaves) {
    for (const ChaveDoPeriodo& c : chaves) {
        const QString legenda = QString::fromUtf8(c.chave->legenda);
        const QString foco = QString::fromLatin1(c.chave->controle);
        const QString codigo = c.codigo.trimmed();
        // A code made of zeros alone is the same as an empty one: "0000" has four zeros in four
        // characters. This comes before the registration test, so the user reads "vazio" and not
        // "não está cadastrado".
        if (codigo.isEmpty() || codigo.count(QLatin1Char('0')) == codigo.size())
            return Recusa{MensagemChaveVazia(legenda, c.codigo), foco};
        if (!c.cadastrado) return Recusa{MensagemChaveNaoCadastrada(legenda, c.codigo), foco};
    }
    return std::nullopt;
}

// The save order: the early checks, the calculation, the late checks, then the period keys. The
// first refusal ends it, so a refusal by the early checks leaves the calculation undone, while a
// later one comes with it already run. dados is a reference, so whatever the calculation changes
// in the caller's object is what the late checks see.
std::optional<Recusa> VerificaSalvar(const DadosSalvar& dados, const std::function<void()>& calculo) {
    if (auto r = VerificaAntesDoCalculo(dados)) return r;
    // An empty function is allowed and means there is nothing to calculate; calling it would
    // throw.
    if (calculo) calculo();
    if (auto r = VerificaDepoisDoCalculo(dados)) return r;
    return VerificaChavesDoPeriodo(dados.chavesDoPeriodo);
}

// Returns the refusal, or nullopt when the dates may be used. Both dates are proved valid before
// they are compared.
std::optional<QString> VerificaDatasAfastamento(bool servidorEditando, const QDate& afastamento, const QDate& retorno) {
    if (!servidorEditando) return QStringLiteral("Atenção, primeiro clique em alterar o Servidor");
    if (!afastamento.isValid()) return QStringLiteral("Atenção, necessário informar data de Afastamento");
    if (!retorno.isValid()) return QStringLiteral("Atenção, necessário informar data de Retorno");
    // The return must fall on a later day: leaving and returning on the 10th is refused, returning
    // on the 11th passes.
    if (afastamento >= retorno)
        return QStringLiteral("Atenção, necessário informar data de Retorno maior que data de afastamento");
    return std::nullopt;
}

// An empty CPF is accepted, since this judges only what was typed. An invalid_argument thrown by
// ValidaCPF counts as an incorrect CPF, so the caller gets a plain yes or no.
bool CPFAceito(const QString& cpf) {
    if (cpf.isEmpty()) return true;
    try {
        return ValidaCPF(cpf);
    } catch (const std::invalid_argument&) {
        return false;
    }
}

// An empty text passes here, and VerificaDepoisDoCalculo is what demands a PIS/PASEP on saving. A
// text that is not empty but has no digits is refused.
bool PISAceito(const QString& pis) {
    if (pis.isEmpty()) return true;
    const QString digitos = SomenteNumeros(pis);
    // Fewer than eleven digits are refused here and do not reach ValidaPIS.
    if (digitos.size() < 11) return false;
    try {
        return ValidaPIS(digitos);
    } catch (const std::invalid_argument&) {
        return false;
    }
}

// Judges whether a bond stands apart from the main one it names. Say A names B: if B has another
// CPF the answer is DeOutroCpf; if B has the same CPF but names C, DeSecundario; if B names
// nobody, Nao. The CPF is tested first, so a B with both faults is reported for its CPF.
AParte VinculoAParte(const QString& nomeado, const QString& cpf, const std::optional<Nomeado>& doNomeado) {
    const QString principal = nomeado.trimmed();
    // Naming nobody, or naming a number for which no record was passed in, gives Nao as well:
    // there is nothing to compare.
    if (principal.isEmpty() || !doNomeado) return AParte::Nao;
    // Masked or not, as typed or as loaded, a CPF is its digits, as the
    // person's reads in SQL take it.
    if (CpfPorDigitos(doNomeado->cpf) != CpfPorDigitos(cpf)) return AParte::DeOutroCpf;
    // A main bond naming itself names none.
    const QString dele = doNomeado->principal.trimmed();
    return dele.isEmpty() || dele == principal ? AParte::Nao : AParte::DeSecundario;
}

// Gives the main bond only where VinculoAParte finds no objection, and an empty text otherwise, so
// a bond that stands apart is treated as having no main one. A named number without a record is
// still returned.
QString PrincipalDaPessoa(const QString& nomeado, const QString& cpf, const std::optional<Nomeado>& doNomeado) {
    return VinculoAParte(nomeado, cpf, doNomeado) == AParte::Nao ? nomeado.trimmed() : QString();
}

// The wording for DeOutroCpf; it takes a list because several bonds can be at fault at once.
QString MensagemVinculoDeOutroCpf(const QStringList& vinculos) {
    return QStringLiteral("Atenção, Vínculo Principal de outro CPF: %1. O Vínculo Principal reúne só os vínculos do"
                          " mesmo CPF: corrija o Vínculo Principal ou o CPF; nada foi gravado.")
        .arg(vinculos.join(QStringLiteral(", ")));
}

// The wording for DeSecundario. The bond that the named one itself points to is offered as the
// right answer, so principal fills two places in the text.
QString MensagemVinculoPrincipalSecundario(const QString& id, const QString& nomeado, const QString& principal) {
    return QStringLiteral("Atenção, o Vínculo Principal de %1, %2, é vínculo secundário de %3. O Vínculo Principal"
                          " reúne os vínculos do servidor num vínculo sem Vínculo Principal: informe %3 como Vínculo"
                          " Principal; nada foi gravado.")
        .arg(id, nomeado, principal);
}

// The opposite case: the bond being saved already gathers others, and giving it a main bond would
// put them two levels down. The id fills three places, and passing both values in a single arg
// call keeps a "%" inside one from being read as a place marker.
QString MensagemVinculoPrincipalDeOutros(const QString& id, const QStringList& vinculos) {
    return QStringLiteral("Atenção, vínculos que têm %1 como Vínculo Principal: %2. Com Vínculo Principal, %1 deixaria de"
                          " reuni-los: corrija antes o Vínculo Principal deles, ou deixe o de %1 em branco; nada foi"
                          " gravado.")
        .arg(id, vinculos.join(QStringLiteral(", ")));
}

// The same rule on deletion: the bonds that name this one would be left pointing to a bond that no
// longer exists, so they must be corrected first.
QString MensagemExclusaoDeVinculoPrincipal(const QString& id, const QStringList& vinculos) {
    return QStringLiteral("Atenção, vínculos que têm %1 como Vínculo Principal: %2. Excluído, %1 deixaria de reuni-los:"
                          " corrija antes o Vínculo Principal deles; nada foi excluído.")
        .arg(id, vinculos.join(QStringLiteral(", ")));
}

}  // namespace servidores
