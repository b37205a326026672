#include "bank/Favorecidos.h"

#include <QDeadlineTimer>
#include <algorithm>
#include <chrono>
#include <utility>

#include "payroll/Figuras.h"

namespace remessa {

namespace {

const char* const kColunasConvenio =
    "COD_CONVENIO, CONVENIO, AGENCIA, AGENCIA_DIGITO, CONTACORRENTE, CONTACORRENTE_DIGITO, EMPRESA,"
    " EMPRESA_CIDADE, EMPRESA_BANCO, EMPRESA_BANCO_CODIGO, EMPRESA_ENDERECO, EMPRESA_NUMERO, EMPRESA_BAIRRO,"
    " EMPRESA_CEP1, EMPRESA_CEP2, EMPRESA_NUMEROCONVENIO, EMPRESA_CNPJ, TIPO_COMPROMISSO, CODIGO_COMPROMISSO, REMESSA";

Convenio convenioDe(const db::Statement& s) {
    Convenio c;
    int i = 1;
    for (QString* campo : {&c.COD_CONVENIO, &c.CONVENIO, &c.AGENCIA, &c.AGENCIA_DIGITO, &c.CONTACORRENTE,
                           &c.CONTACORRENTE_DIGITO, &c.EMPRESA, &c.EMPRESA_CIDADE, &c.EMPRESA_BANCO,
                           &c.EMPRESA_BANCO_CODIGO, &c.EMPRESA_ENDERECO, &c.EMPRESA_NUMERO, &c.EMPRESA_BAIRRO,
                           &c.EMPRESA_CEP1, &c.EMPRESA_CEP2, &c.EMPRESA_NUMEROCONVENIO, &c.EMPRESA_CNPJ,
                           &c.TIPO_COMPROMISSO, &c.CODIGO_COMPROMISSO})
        *campo = s.text(i++);
    if (!s.isNull(i)) c.REMESSA = s.integer(i);
    return c;
}

std::optional<Convenio> umConvenio(db::Connection& conn, const QString& sql, const std::vector<db::Value>& valores) {
    db::Transaction tr(conn, {.readOnly = true});
    db::Statement s(tr, sql);
    for (size_t i = 0; i < valores.size(); ++i) s.bind(int(i) + 1, valores[i]);
    s.execute();
    if (!s.next()) return std::nullopt;
    return convenioDe(s);
}

}  // namespace

std::optional<Convenio> LeConvenio(db::Connection& conn, const QString& codigo) {
    return umConvenio(conn, QStringLiteral("SELECT %1 FROM CONVENIOS WHERE COD_CONVENIO = ?").arg(QLatin1String(kColunasConvenio)),
                      {codigo});
}

std::vector<Favorecido> LeFavorecidos(db::Connection& conn, const QString& mes, const QString& ano,
                                      const QString& codigoBanco, const Filtro& filtro, Ordem ordem) {
    db::Transaction t(conn, {.readOnly = true});
    std::vector<Favorecido> out = LeFavorecidos(t, mes, ano, codigoBanco, filtro, ordem);
    t.commit();
    return out;
}

namespace favorecidos {

// The payees of a remittance before any filter: active, at the bank, with a
// positive net and an account.
folha::SelecaoLiquidos selecao(const QString& codigoBanco, Ordem ordem) {
    folha::SelecaoLiquidos s;
    s.filtro.PSITUACAO = QStringLiteral("ATIVO");
    s.filtro.PBANCO = QStringLiteral("00") + codigoBanco;
    s.somenteLiquidoPositivo = true;
    s.somenteComConta = true;
    // The database's own order would make two runs of the same data differ.
    s.ordem = ordem == Ordem::Nome ? folha::OrdemLiquidos::Nome : folha::OrdemLiquidos::Matricula;
    return s;
}

std::vector<Favorecido> le(db::Transaction& t, const QString& mes, const QString& ano, const folha::SelecaoLiquidos& s) {
    // Straight into payee rows: no list of the figures' own rows in between.
    std::vector<Favorecido> out;
    folha::PercorreLiquidos(t, mes, ano, s, [&out](folha::Liquido&& l) { out.push_back(DeLiquido(std::move(l))); });
    return out;
}

}  // namespace favorecidos

std::vector<Favorecido> LeFavorecidos(db::Transaction& t, const QString& mes, const QString& ano,
                                      const QString& codigoBanco, const Filtro& filtro, Ordem ordem) {
    folha::SelecaoLiquidos s = favorecidos::selecao(codigoBanco, ordem);
    switch (filtro.tipo) {
    case TipoFiltro::Nenhum: break;
    case TipoFiltro::Centro: s.filtro.PCENTRO = filtro.codigo; break;
    case TipoFiltro::Locacao: s.filtro.PLOCACAO = filtro.codigo; break;
    case TipoFiltro::Matricula: s.filtro.PSERVIDOR = filtro.codigo; break;
    case TipoFiltro::Grupo: s.filtro.PGRUPOSERVIDORES = filtro.codigo; break;
    }
    return favorecidos::le(t, mes, ano, s);
}

Favorecido DeLiquido(folha::Liquido&& l) {
    Favorecido f;
    f.COD_FUNCIONARIO = std::move(l.idservidor);
    f.NOME = std::move(l.nome);
    f.CPF = std::move(l.cpf);
    f.BRUTO = l.bruto;
    f.DESCONTOS = l.descontos;
    f.LIQUIDO = l.liquido;
    f.BANCO_AGENCIA = std::move(l.agencia);
    f.BANCO_AGENCIA_DIGITO = std::move(l.agenciaDigito);
    f.BANCO_CONTA = std::move(l.conta);
    f.BANCO_CONTA_DIGITO = std::move(l.contaDigito);
    f.BANCO_OPERACAO = std::move(l.operacao);
    return f;
}

std::vector<Grupo> LeGrupos(db::Connection& conn, const QString& mes, const QString& ano, TipoGrupo tipo) {
    db::Transaction tr(conn, {.readOnly = true});
    std::vector<Grupo> out = LeGrupos(tr, mes, ano, tipo);
    tr.commit();
    return out;
}

std::vector<Grupo> LeGrupos(db::Transaction& tr, const QString& mes, const QString& ano, TipoGrupo tipo) {
    // Grouped by the code less its trailing blanks, as the database compares
    // codes: the group's filter "= code" then selects each of its rows, and
    // no other group's. NULL and blanks give the code "".
    const QString sql = tipo == TipoGrupo::Locacao
        ? QStringLiteral("SELECT TRIM(TRAILING FROM COALESCE(A.IDLOCACAO, '')), MAX(L.IDLOCACAO), MAX(L.LOCACAO)"
                         " FROM MENSAL A LEFT JOIN LOCACOES L ON L.IDLOCACAO = A.IDLOCACAO WHERE A.MES = ? AND A.ANO = ?"
                         " GROUP BY TRIM(TRAILING FROM COALESCE(A.IDLOCACAO, '')) ORDER BY 1")
        : QStringLiteral("SELECT TRIM(TRAILING FROM COALESCE(A.IDCENTRO, '')), MAX(C.IDCENTRO), MAX(C.CENTRO)"
                         " FROM MENSAL A LEFT JOIN CENTROS C ON C.IDCENTRO = A.IDCENTRO WHERE A.MES = ? AND A.ANO = ?"
                         " GROUP BY TRIM(TRAILING FROM COALESCE(A.IDCENTRO, '')) ORDER BY 1");
    db::Statement s(tr, sql);
    s.bind(1, mes);
    s.bind(2, ano);
    s.execute();
    std::vector<Grupo> out;
    while (s.next()) {
        Grupo g{s.text(1), s.text(3)};
        if (g.codigo.isEmpty()) g.nome = tipo == TipoGrupo::Locacao ? kSemLocacao : kSemCentro;
        else if (s.isNull(2)) g.nome = kNaoCadastrada;
        out.push_back(std::move(g));
    }
    return out;
}

std::vector<PagamentoGrupo> LeFavorecidosPorGrupo(db::Connection& conn, const QString& mes, const QString& ano,
                                                  const QString& codigoBanco, TipoGrupo tipo) {
    db::Transaction foto(conn, db::snapshotRead());
    std::vector<PagamentoGrupo> out;
    for (Grupo& g : LeGrupos(foto, mes, ano, tipo)) {
        // The group's code exactly, "" for the rows with none: the filter
        // block's codes would take "0" for every row and "" for nobody.
        folha::SelecaoLiquidos s = favorecidos::selecao(codigoBanco, Ordem::Matricula);
        (tipo == TipoGrupo::Locacao ? s.locacao : s.centro) = g.codigo;
        std::vector<Favorecido> f = favorecidos::le(foto, mes, ano, s);
        out.push_back({std::move(g), std::move(f)});
    }
    foto.commit();
    return out;
}

namespace favorecidos {

// The number stored now; nothing when the agreement is gone.
std::optional<std::optional<qint64>> remessaGuardada(db::Connection& conn, const QString& codigoConvenio) {
    db::Transaction tr(conn, {.readOnly = true});
    db::Statement s(tr, QStringLiteral("SELECT REMESSA FROM CONVENIOS WHERE COD_CONVENIO = ?"));
    s.bind(1, codigoConvenio);
    s.execute();
    if (!s.next()) return std::nullopt;
    return s.isNull(1) ? std::optional<qint64>() : std::optional<qint64>(s.integer(1));
}

}  // namespace favorecidos

GravacaoNSA GravaNSA(db::Connection& conn, const QString& codigoConvenio, std::optional<qint64> lido, qint64 nsa,
                     int esperaSegundos) {
    const QDeadlineTimer prazo(std::chrono::seconds(std::max(1, esperaSegundos)));
    for (;;) {
        try {
            db::TransactionOptions espera;
            // Each try waits for the row no longer than what is left.
            espera.lockTimeoutSeconds = std::max<qint64>(1, (prazo.remainingTime() + 999) / 1000);
            db::Transaction tr(conn, espera);
            db::Statement s(tr, QStringLiteral("UPDATE CONVENIOS SET REMESSA = :NOVO"
                                               " WHERE COD_CONVENIO = :CODIGO AND REMESSA IS NOT DISTINCT FROM :LIDO"));
            s.bind(QStringLiteral("NOVO"), nsa);
            s.bind(QStringLiteral("CODIGO"), codigoConvenio);
            s.bind(QStringLiteral("LIDO"), lido ? db::Value(*lido) : db::Value());
            s.execute();
            if (s.affected() == 1) {
                tr.commit();
                return {};
            }
            break;
        } catch (const db::DbError& e) {
            // The row was held by another station. When that one stored a
            // number, say which; when it saved something else (the
            // district, say), the engine refuses this store all the same,
            // so it is tried again while the number is the one read.
            if (e.kind() != db::ErrorKind::LockConflict && e.kind() != db::ErrorKind::LockTimeout) throw;
            const auto agora = favorecidos::remessaGuardada(conn, codigoConvenio);
            if (!agora) return {GravacaoNSA::Fim::SemConvenio, {}};
            if (*agora != lido) return {GravacaoNSA::Fim::Mudou, *agora};
            if (prazo.hasExpired()) return {GravacaoNSA::Fim::EmUso, {}, e.message()};
        }
    }
    const auto agora = favorecidos::remessaGuardada(conn, codigoConvenio);
    if (!agora) return {GravacaoNSA::Fim::SemConvenio, {}};
    return {GravacaoNSA::Fim::Mudou, *agora};
}

}  // namespace remessa
