/*
 * Loads a CSV file into a sheet, or explains in a message why it cannot. AbrePlanilhaCsv reads the
 * bytes and passes them to LePlanilhaCsv, which turns workbooks away before the CSV parser sees
 * them.
 */
#include "platform/text/PlanilhaCsv.h"

#include <QFile>
#include <QFileInfo>

bool PastaDeTrabalho(QByteArrayView inicio) {
    return inicio.startsWith("PK\x03\x04") || inicio.startsWith("\xD0\xCF\x11\xE0");
}

PlanilhaCsv LePlanilhaCsv(QByteArrayView bytes, const QString& nome) {
    PlanilhaCsv p;
    if (PastaDeTrabalho(bytes)) {
        p.falha = PlanilhaCsv::Falha::PastaDeTrabalho;
        p.mensagem = QStringLiteral("Atenção, o arquivo %1 é uma pasta de trabalho; salve-a como CSV (separado por "
                                    "ponto e vírgula) e selecione o arquivo .csv.")
                         .arg(nome);
        return p;
    }
    p.folha = CsvSheet::parse(bytes);
    if (!p.folha.ok()) {
        p.falha = PlanilhaCsv::Falha::Conteudo;
        QString onde = QStringLiteral("Linha %1").arg(p.folha.faultRecord());
        // The column is added only when the parser gives one above zero; otherwise the message
        // names the line alone.
        if (p.folha.faultColumn() > 0) onde += QStringLiteral(", coluna ") + CsvSheet::columnLetters(p.folha.faultColumn());
        p.mensagem = QStringLiteral("Atenção, o arquivo %1 não pode ser importado. %2: %3")
                         .arg(nome, onde, p.folha.faultReason());
    }
    return p;
}

PlanilhaCsv AbrePlanilhaCsv(const QString& caminho) {
    const QString nome = QFileInfo(caminho).fileName();
    QFile f(caminho);
    QByteArray bytes;
    // Directories are ruled out before opening, so they get a reason of their own below.
    bool lido = !QFileInfo(caminho).isDir() && f.open(QIODevice::ReadOnly);
    if (lido) {
        bytes = f.readAll();
        // readAll can return partial data after a failure, so the error state is checked before
        // the bytes are used.
        lido = f.error() == QFileDevice::NoError;
    }
    if (!lido) {
        PlanilhaCsv p;
        p.falha = PlanilhaCsv::Falha::Leitura;
        const QString motivo = QFileInfo(caminho).isDir() ? QStringLiteral("é uma pasta") : f.errorString();
        p.mensagem = QStringLiteral("Não foi possível ler o arquivo %1.\r%2").arg(nome, motivo);
        return p;
    }
    return LePlanilhaCsv(bytes, nome);
}
