/*
 * Builds the INSS module on the specification and setup it shares with the other legal tables,
 * then ties the contribution ceiling to its inputs. A change to N_FINAL4 or N_ALIQUOTA4 runs one
 * handler, which passes the current values of both to TetoINSS and writes the result to
 * N_INSS_TETO.
 */
#include "rules/udmINSS.h"

#include "core/udmPrincipal.h"
#include "rules/TabelaLegal.h"

Decimal TetoINSS(const Decimal& final4, const Decimal& aliquota4) {
    const Decimal zero = Decimal::fromCents(0);
    if (final4 <= zero || aliquota4 <= zero) return zero;
    // The rate is a percentage: 1000.00 at 14 gives 14000, and dividing by 100 to two decimals
    // gives 140.00.
    return (final4 * aliquota4).dividedBy(Decimal::fromInt(100), 2);
}

registry::ModuleSpec TdmINSS::Especificacao() {
    return regras::especificacaoTabelaLegal(QStringLiteral("INSS"), regras::TabelaDatada::INSS);
}

TdmINSS::TdmINSS(QObject* owner) : RegistryModule(Especificacao(), &ConexaoPrincipal(), owner) {
    regras::preparaTabelaLegal(*this);
    dataset::DataSet& ds = record();
    ds.fieldByName(QStringLiteral("N_INSS_FAP")).setDisplayFormat(QStringLiteral("###,###,##0.0000"));
    // cdsINSSN_FINAL4Change: the ceiling follows both the top band's bound and its rate.
    auto teto = [](dataset::Field& f) {
        dataset::DataSet& d = f.dataSet();
        d.fieldByName(QStringLiteral("N_INSS_TETO"))
            .setAsDecimal(TetoINSS(d.fieldByName(QStringLiteral("N_FINAL4")).asDecimal(),
                                   d.fieldByName(QStringLiteral("N_ALIQUOTA4")).asDecimal()));
    };
    ds.fieldByName(QStringLiteral("N_FINAL4")).onChange = teto;
    ds.fieldByName(QStringLiteral("N_ALIQUOTA4")).onChange = teto;
}
