#include "platform/dataset/CargaValidada.h"

#include <map>
#include <memory>

namespace carga {

QString TextoRecusa(const Recusa& r) {
    QString onde;
    if (r.linha > 0) onde = QStringLiteral("Linha %1").arg(r.linha);
    else if (!r.chave.isEmpty()) onde = QStringLiteral("Registro %1").arg(r.chave);
    if (!r.coluna.isEmpty()) onde += (onde.isEmpty() ? QStringLiteral("Coluna ") : QStringLiteral(", coluna ")) + r.coluna;
    return onde.isEmpty() ? r.motivo : onde + QStringLiteral(": ") + r.motivo;
}

QString MensagemRecusas(const QString& cabecalho, const std::vector<Recusa>& recusas, int limite) {
    QStringList linhas;
    if (!cabecalho.isEmpty()) linhas << cabecalho;
    const int n = static_cast<int>(recusas.size());
    const int mostradas = limite > 0 ? std::min(n, limite) : n;
    for (int i = 0; i < mostradas; ++i) linhas << TextoRecusa(recusas[static_cast<size_t>(i)]);
    if (n > mostradas) linhas << QStringLiteral("e mais %1").arg(n - mostradas);
    return linhas.join(QLatin1Char('\r'));
}

bool ResultadoPlano::emUso() const {
    return !ok && (tipo == db::ErrorKind::LockConflict || tipo == db::ErrorKind::LockTimeout);
}

QString ResultadoPlano::mensagem() const {
    if (ok) return {};
    QString s = QStringLiteral("Atenção, procedimento cancelado! Nada foi gravado.");
    if (!origem.isEmpty()) s += QLatin1Char('\r') + origem;
    // The engine's words for a held row ("deadlock - update conflicts ...")
    // tell the clerk nothing; the kind does, as the payroll run says it.
    if (emUso()) return s + QStringLiteral("\rMotivo: registro em uso em outra estação.\rDetalhe: ") + motivo;
    return s + QStringLiteral("\rMotivo: ") + motivo;
}

ResultadoPlano ExecutaPlano(db::Transaction& t, const Plano& plano, const std::function<void(int, int)>& progresso) {
    ResultadoPlano r;
    std::map<QString, std::unique_ptr<db::Statement>> preparados;
    const int total = static_cast<int>(plano.passos.size());
    r.afetadas.reserve(plano.passos.size());
    // Steps of one statement usually share its text: the last one is taken
    // again without a lookup by text.
    const QChar* ultimoTexto = nullptr;
    qsizetype ultimoTamanho = -1;
    db::Statement* ultimo = nullptr;
    for (const Passo& p : plano.passos) {
        try {
            if (!ultimo || p.sql.constData() != ultimoTexto || p.sql.size() != ultimoTamanho) {
                std::unique_ptr<db::Statement>& novo = preparados[p.sql];
                if (!novo) novo = std::make_unique<db::Statement>(t, p.sql);
                ultimo = novo.get();
                ultimoTexto = p.sql.constData();
                ultimoTamanho = p.sql.size();
            }
            db::Statement* s = ultimo;
            int posicao = 0;
            for (const db::Value& v : p.valores) s->bind(++posicao, v);
            for (const db::Value& v : p.emprestados) s->bind(++posicao, v);
            s->execute();
            r.afetadas.push_back(p.contaLinhas ? s->affected() : 0);
        } catch (const db::DbError& e) {
            r.ok = false;
            r.origem = p.origem;
            r.motivo = e.message();
            r.tipo = e.kind();
            r.afetadas.clear();
            return r;
        }
        ++r.executados;
        if (progresso) progresso(r.executados, total);
    }
    return r;
}

ResultadoPlano ExecutaPlano(db::Connection& conn, const Plano& plano, const std::function<void(int, int)>& progresso) {
    db::Transaction t(conn);
    ResultadoPlano r = ExecutaPlano(t, plano, progresso);
    if (r.ok) t.commit();
    else t.rollback();
    return r;
}

}  // namespace carga
