/*
 * Holds the code lists as constant tables, each built on the first call of its function and kept
 * until the program ends, so callers may hold the returned references. Legendas and Valores split
 * a list into its shown and stored halves in the same order, which lets an index chosen in one be
 * used in the other.
 */
#include "employees/CodigosLegais.h"

namespace codigos {

namespace {

// The literals hold accented letters, so they are decoded as UTF-8 whatever the system's locale;
// the source file must stay in that encoding.
QString S(const char* texto) { return QString::fromUtf8(texto); }

}  // namespace

// The codes jump from "07" to "11", so a position cannot be computed from a code: index 7 holds
// "11". Go through the stored value, and keep its leading zero.
const Lista& CategoriasSefip() {
    static const Lista l = {
        {S("01"), S("01 - EMPREGADO")},
        {S("02"), S("02 - TRABALHADOR AVULSO")},
        {S("03"), S("03 - TRABALHADOR NÃO VINCULADO AO RGPS, MAS COM DIREITO AO FGTS")},
        {S("04"), S("04 - EMPREGADO SOB CONTRATO DE TRABALHO POR PRAZO DETERMINADO (LEI Nº 9.601/98)")},
        {S("05"), S("05 - CONTRIBUINTE INDIVIDUAL - DIRETOR NÃO EMPREGADO COM FGTS")},
        {S("06"), S("06 - EMPREGADO DOMÉSTICO")},
        {S("07"), S("07 - MENOR APRENDIZ (LEI Nº 10.097/2000)")},
        {S("11"), S("11 - CONTRIBUINTE INDIVIDUAL - DIRETOR NÃO EMPREGADO SEM FGTS")},
        {S("12"), S("12 - DEMAIS AGENTE PÚBLICO")},
        {S("13"), S("13 - CONTRIBUINTE INDIVIDUAL - AUTÔNOMO")},
        {S("14"), S("14 - CONTRIBUINTE INDIVIDUAL - TRANSPORTADOR AUTÔNOMO")},
        {S("15"), S("15 - CONTRIBUINTE INDIVIDUAL - TRANSPORTADOR AUTÔNOMO (COOPERATIVA)")},
        {S("16"), S("16 - CONTRIBUINTE INDIVIDUAL - TRANSPORTADOR AUTÔNOMO (SERVIÇO PRESTADO A ENTIDADE BENEFICENTE)")},
        {S("17"), S("17 - CONTRIBUINTE INDIVIDUAL - COOPERADO (EMPRESA)")},
        {S("18"), S("18 - CONTRIBUINTE INDIVIDUAL - COOPERADO (ENTIDADE BENEFICENTE)")},
        {S("19"), S("19 - AGENTE PÚBLICO - EMPREGADO")},
        {S("20"), S("20 - SERVIDOR PÚBLICO OCUPANTE DE CARGO EM COMISSÃO / EMPREGO PÚBLICO")},
        {S("21"), S("21 - SERVIDOR PÚBLICO TITULAR DE CARGO EFETIVO")},
        {S("22"), S("22 - CONTRIBUINTE INDIVIDUAL - CONTRATADO POR CONTRIBUINTE INDIVIDUAL")},
        {S("23"), S("23 - CONTRIBUINTE INDIVIDUAL - TRANSPORTADOR CONTRATADO POR CONTRIBUINTE INDIVIDUAL")},
        {S("24"), S("24 - CONTRIBUINTE INDIVIDUAL - COOPERADO (CONTRIBUINTE INDIVIDUAL)")},
        {S("25"), S("25 - CONTRIBUINTE INDIVIDUAL - TRANSPORTADOR COOPERADO (CONTRIBUINTE INDIVIDUAL)")},
        {S("26"), S("26 - DIRIGENTE SINDICAL EM RELAÇÃO AO ADICIONAL PAGO PELO SINDICATO")},
    };
    return l;
}

const Lista& EscolaridadesRais() {
    static const Lista l = {
        {S("01"), S("01 - ANALFABETO")},
        {S("02"), S("02 - ATÉ 4ª SÉRIE")},
        {S("03"), S("03 - 4ª SÉRIE COMPLETA")},
        {S("04"), S("04 - 5ª A 8ª SÉRIE")},
        {S("05"), S("05 - 1º GRAU COMPLETO")},
        {S("06"), S("06 - 2º GRAU INCOMPLETO")},
        {S("07"), S("07 - 2º GRAU COMPLETO")},
        {S("08"), S("08 - SUPERIOR INCOMPLETO")},
        {S("09"), S("09 - SUPERIOR COMPLETO")},
        {S("10"), S("10 - PÓS-GRADUAÇÃO/ESPECIALIZAÇÃO")},
        {S("11"), S("11 - MESTRADO")},
        {S("12"), S("12 - DOUTORADO")},
        {S("13"), S("13 - PÓS-DOUTORADO")},
    };
    return l;
}

// These codes are single digits without a leading zero, and they have gaps: index 2 holds "4", not
// "3".
const Lista& Racas() {
    static const Lista l = {
        {S("1"), S("1 - Indigena")}, {S("2"), S("2 - Branca")}, {S("4"), S("4 - Preta")},
        {S("6"), S("6 - Amarela")},  {S("8"), S("8 - Parda")},  {S("9"), S("9 - Não Informada")},
    };
    return l;
}

const Lista& Regimes() {
    static const Lista l = {{S("01"), S("01 - ESTATUTÁRIO")}, {S("02"), S("02 - CELETISTA")}};
    return l;
}

// Stored codes are one or two characters long. The one-letter items carry an extra space before
// the dash to line up with the others, so a code cut from the item's first two characters would be
// "Y " and not the stored "Y".
const Lista& MovimentosSefip() {
    static const Lista l = {
        {S("P1"), S("P1 - Auxilio Doença - Periodo superior 15 dias")},
        {S("P2"), S("P2 - Auxilio Doença - Decorrente da mesma doença dentro de 60 dias contados da cessação do "
                    "afastamento anterior")},
        {S("P3"), S("P3 - Auxilio Doença - Periodo igual ou inferior a 15 dias")},
        {S("Y"), S("Y  - Sustado")},
        {S("X"), S("X  - Licença sem vencimento")},
    };
    return l;
}

// The list's order is kept, since it ties an item to its code.
QStringList Legendas(const Lista& l) {
    QStringList r;
    for (const Codigo& c : l) r << c.legenda;
    return r;
}

// Item i here belongs to item i of Legendas for the same list: in Racas, index 3 gives "6" here
// and "6 - Amarela" there.
QStringList Valores(const Lista& l) {
    QStringList r;
    for (const Codigo& c : l) r << c.valor;
    return r;
}

}  // namespace codigos
