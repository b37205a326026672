// The two audit procedures read by the period-comparison reports: per event
// (01) and per employee (02), each with the current and the compared period
// and the nine filters of the report filter block ("0" = no restriction).
#include "core/schema/Schema.h"

namespace schema {

namespace {

// Parameter list put in place of %1 in both procedures, so the two share one calling order: the
// two periods, then the nine filters. The P names must stay equal to the :P names in
// kJoinsAndFilters. The last entry has no comma because the template closes the bracket right
// after it. Filters are compared as text, so '12' does not find a code stored as '0012', and a
// NULL filter matches no row; '0' is what lifts the restriction.
const char* const kInputs =
    "E_MESATUAL VARCHAR(2),\n"
    "  E_ANOATUAL VARCHAR(4),\n"
    "  E_MESCOMPARA VARCHAR(2),\n"
    "  E_ANOCOMPARA VARCHAR(4),\n"
    "  PSERVIDOR VARCHAR(100),\n"
    "  PSITUACAO VARCHAR(100),\n"
    "  PCARGO VARCHAR(100),\n"
    "  PCENTRO VARCHAR(100),\n"
    "  PLOCACAO VARCHAR(100),\n"
    "  PPCCS VARCHAR(100),\n"
    "  PVINCULO VARCHAR(100),\n"
    "  PBANCO VARCHAR(100),\n"
    "  PGRUPOSERVIDORES VARCHAR(100)";

// The rows X of FINANCEIRO joined with the employee's period row B and
// registry row D, and the nine filters. A row without its period row fails
// every filter on B that is not "0".
const char* const kJoinsAndFilters =
    "      FROM FINANCEIRO X\n"
    "      LEFT JOIN MENSAL B ON B.IDSERVIDOR = X.IDSERVIDOR AND B.MES = X.MES AND B.ANO = X.ANO\n"
    "      LEFT JOIN SERVIDORES D ON D.IDSERVIDOR = X.IDSERVIDOR\n"
    "     WHERE X.N_VALOR > 0\n"
    "       AND X.MES = :PMES AND X.ANO = :PANO\n"
    "       AND (CAST(:PSERVIDOR AS VARCHAR(100)) = '0' OR CAST(X.IDSERVIDOR AS VARCHAR(100)) = :PSERVIDOR)\n"
    "       AND (CAST(:PSITUACAO AS VARCHAR(100)) = '0' OR CAST(B.SITUACAO AS VARCHAR(100)) = :PSITUACAO)\n"
    "       AND (CAST(:PCARGO AS VARCHAR(100)) = '0' OR CAST(B.IDCARGO AS VARCHAR(100)) = :PCARGO)\n"
    "       AND (CAST(:PCENTRO AS VARCHAR(100)) = '0' OR CAST(B.IDCENTRO AS VARCHAR(100)) = :PCENTRO)\n"
    "       AND (CAST(:PLOCACAO AS VARCHAR(100)) = '0' OR CAST(B.IDLOCACAO AS VARCHAR(100)) = :PLOCACAO)\n"
    "       AND (CAST(:PPCCS AS VARCHAR(100)) = '0' OR CAST(B.IDPCCS AS VARCHAR(100)) = :PPCCS)\n"
    "       AND (CAST(:PVINCULO AS VARCHAR(100)) = '0' OR CAST(D.IDVINCULO AS VARCHAR(100)) = :PVINCULO)\n"
    "       AND (CAST(:PBANCO AS VARCHAR(100)) = '0' OR CAST(D.IDBANCO AS VARCHAR(100)) = :PBANCO)\n"
    "       AND (CAST(:PGRUPOSERVIDORES AS VARCHAR(100)) = '0'\n"
    "            OR X.IDSERVIDOR IN (SELECT G.IDSERVIDOR FROM GRUPOSSERVIDORES G\n"
    "                                 WHERE G.IDGRUPO = :PGRUPOSERVIDORES))\n";

}  // namespace

// Builds the statement that creates SP_AUDITORIA01, which returns one row per listed event with
// its sum and row count in both periods. The filters act only on the two inner sums, not on the
// event list, so an event whose rows are all filtered out still comes back, with zeros. Rows have
// no set order; the reader has to ask for one. A plain CREATE fails if the procedure exists, so an
// older one must be dropped first.
QString auditProcedure01() {
    // The shared fragment stands at both %2 marks and reads PMES and PANO, so they must be set
    // before each SELECT. It ends inside its WHERE clause, which lets the AND on the event follow.
    // An aggregate without GROUP BY returns one row even when nothing matches, so COALESCE gives 0
    // and no value is left over from the previous event. Rows of 1000.00 and 500.00 with a filter
    // that keeps only the first give 1000.00 and 1.
    return QStringLiteral(
               "CREATE PROCEDURE SP_AUDITORIA01 (\n  %1)\n"
               "RETURNS (\n"
               "  S_IDEVENTO VARCHAR(3),\n"
               "  S_EVENTO VARCHAR(100),\n"
               "  S_TIPO VARCHAR(1),\n"
               "  S_VALORATUAL NUMERIC(15,2),\n"
               "  S_QUANTATUAL INTEGER,\n"
               "  S_VALORCOMPARA NUMERIC(15,2),\n"
               "  S_QUANTCOMPARA INTEGER)\n"
               "AS\n"
               "DECLARE VARIABLE PMES VARCHAR(2);\n"
               "DECLARE VARIABLE PANO VARCHAR(4);\n"
               "BEGIN\n"
               // AND binds before OR: an event is listed for a positive row of
               // the current period or for any row of the compared one.
               "  FOR SELECT A.IDEVENTO, A.EVENTO, A.TIPO\n"
               "        FROM EVENTOS A\n"
               "       WHERE A.IDEVENTO IN (SELECT BB.IDEVENTO FROM FINANCEIRO BB\n"
               "              WHERE BB.N_VALOR > 0 AND (BB.MES = :E_MESATUAL AND BB.ANO = :E_ANOATUAL)\n"
               "                 OR (BB.MES = :E_MESCOMPARA AND BB.ANO = :E_ANOCOMPARA))\n"
               "        INTO :S_IDEVENTO, :S_EVENTO, :S_TIPO\n"
               "  DO\n"
               "  BEGIN\n"
               "    PMES = E_MESATUAL;\n"
               "    PANO = E_ANOATUAL;\n"
               "    SELECT COALESCE(SUM(X.N_VALOR), 0), COALESCE(COUNT(X.IDEVENTO), 0)\n"
               "%2"
               "       AND X.IDEVENTO = :S_IDEVENTO\n"
               "      INTO :S_VALORATUAL, :S_QUANTATUAL;\n"
               "    PMES = E_MESCOMPARA;\n"
               "    PANO = E_ANOCOMPARA;\n"
               "    SELECT COALESCE(SUM(X.N_VALOR), 0), COALESCE(COUNT(X.IDEVENTO), 0)\n"
               "%2"
               "       AND X.IDEVENTO = :S_IDEVENTO\n"
               "      INTO :S_VALORCOMPARA, :S_QUANTCOMPARA;\n"
               "    SUSPEND;\n"
               "  END\n"
               "END")
        .arg(QString::fromLatin1(kInputs), QString::fromLatin1(kJoinsAndFilters));
}

// Builds the statement that creates SP_AUDITORIA02, which walks SERVIDORES and returns a row for
// each employee, even one with nothing in either period. Choosing one employee in PSERVIDOR leaves
// the others in the result with zeros. FINANCEIRO rows whose employee is not registered are not
// reported, since the outer loop never reaches them.
QString auditProcedure02() {
    // One pass per period splits earnings from deductions by the TIPO stored in the FINANCEIRO
    // row, not the one in EVENTOS. CASE has no ELSE, so COUNT and SUM skip the other type: rows C
    // 1000.00, C 200.00 and D 110.00 give 2, 1200.00, 1 and 110.00. Each INTO list must keep the
    // order of its SELECT, count before value and credit before debit. MENSAL and SERVIDORES are
    // joined on their full keys, so no amount is counted twice.
    return QStringLiteral(
               "CREATE PROCEDURE SP_AUDITORIA02 (\n  %1)\n"
               "RETURNS (\n"
               "  S_IDSERVIDOR VARCHAR(8),\n"
               "  S_SERVIDOR VARCHAR(100),\n"
               "  S_D_ADMISSAO DATE,\n"
               "  S_QUANTCREDITOATUAL INTEGER,\n"
               "  S_VALORCREDITOATUAL NUMERIC(15,2),\n"
               "  S_QUANTDEBITOATUAL INTEGER,\n"
               "  S_VALORDEBITOATUAL NUMERIC(15,2),\n"
               "  S_QUANTCREDITOCOMPARA INTEGER,\n"
               "  S_VALORCREDITOCOMPARA NUMERIC(15,2),\n"
               "  S_QUANTDEBITOCOMPARA INTEGER,\n"
               "  S_VALORDEBITOCOMPARA NUMERIC(15,2))\n"
               "AS\n"
               "DECLARE VARIABLE PMES VARCHAR(2);\n"
               "DECLARE VARIABLE PANO VARCHAR(4);\n"
               "BEGIN\n"
               "  FOR SELECT A.IDSERVIDOR, A.SERVIDOR, A.D_ADMISSAO\n"
               "        FROM SERVIDORES A\n"
               "        INTO :S_IDSERVIDOR, :S_SERVIDOR, :S_D_ADMISSAO\n"
               "  DO\n"
               "  BEGIN\n"
               "    PMES = E_MESATUAL;\n"
               "    PANO = E_ANOATUAL;\n"
               "    SELECT COALESCE(COUNT(CASE WHEN X.TIPO = 'C' THEN X.IDEVENTO END), 0),\n"
               "           COALESCE(SUM(CASE WHEN X.TIPO = 'C' THEN X.N_VALOR END), 0),\n"
               "           COALESCE(COUNT(CASE WHEN X.TIPO = 'D' THEN X.IDEVENTO END), 0),\n"
               "           COALESCE(SUM(CASE WHEN X.TIPO = 'D' THEN X.N_VALOR END), 0)\n"
               "%2"
               "       AND X.IDSERVIDOR = :S_IDSERVIDOR\n"
               "      INTO :S_QUANTCREDITOATUAL, :S_VALORCREDITOATUAL, :S_QUANTDEBITOATUAL, :S_VALORDEBITOATUAL;\n"
               "    PMES = E_MESCOMPARA;\n"
               "    PANO = E_ANOCOMPARA;\n"
               "    SELECT COALESCE(COUNT(CASE WHEN X.TIPO = 'C' THEN X.IDEVENTO END), 0),\n"
               "           COALESCE(SUM(CASE WHEN X.TIPO = 'C' THEN X.N_VALOR END), 0),\n"
               "           COALESCE(COUNT(CASE WHEN X.TIPO = 'D' THEN X.IDEVENTO END), 0),\n"
               "           COALESCE(SUM(CASE WHEN X.TIPO = 'D' THEN X.N_VALOR END), 0)\n"
               "%2"
               "       AND X.IDSERVIDOR = :S_IDSERVIDOR\n"
               "      INTO :S_QUANTCREDITOCOMPARA, :S_VALORCREDITOCOMPARA, :S_QUANTDEBITOCOMPARA,\n"
               "           :S_VALORDEBITOCOMPARA;\n"
               "    SUSPEND;\n"
               "  END\n"
               "END")
        .arg(QString::fromLatin1(kInputs), QString::fromLatin1(kJoinsAndFilters));
}

}  // namespace schema
