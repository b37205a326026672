#pragma once
// The CNAB 240 credit file: a file header, one batch (its header, a segment A
// per payee, optionally followed by its segment B, its trailer) and a file
// trailer, every record 240 positions. Banks differ in their literals, in the
// fields they override and in whether segment B is sent; the skeleton here
// numbers the segments, counts the records, sums the amounts and refuses
// what would not fit. Each bank's dialect supplies its five (or six) layouts
// and the values of its fields.
#include <QStringList>
#include <functional>
#include <optional>

#include "bank/Remessa.h"
#include "platform/text/FixedRecord.h"

namespace cnab240 {

// Values the skeleton fills in, by these field names.
inline const QString kSequencial = QStringLiteral("SEQUENCIAL");              // segment number in the batch
inline const QString kRegistrosLote = QStringLiteral("REGISTROS_LOTE");       // batch trailer: its records
inline const QString kTotal = QStringLiteral("TOTAL");                        // batch trailer: the amounts
inline const QString kRegistrosArquivo = QStringLiteral("REGISTROS_ARQUIVO"); // file trailer: all records

struct Dialeto {
    QString banco;   // the only bank whose agreements this file serves
    fixedrec::Layout headerArquivo, headerLote, segmentoA;
    std::optional<fixedrec::Layout> segmentoB;
    fixedrec::Layout trailerLote, trailerArquivo;
    // Agreement columns the file copies as stored.
    QStringList colunasConvenio;
    // Values of the headers and trailers (the skeleton adds its counts).
    std::function<fixedrec::Values(const remessa::Entrada&)> valoresArquivo;
    // Values of a payee's segments (the skeleton adds kSequencial).
    std::function<fixedrec::Values(const remessa::Entrada&, const remessa::Favorecido&)> valoresFavorecido;
    // What this bank's file cannot take from a payee beyond the common checks;
    // returns whether the payee passed. Empty: nothing more.
    std::function<bool(const remessa::Favorecido&, remessa::Ofensas&)> checaFavorecido = {};
};

// Every agreement column by its name, the moment of generation (DATA_GERACAO
// DDMMYYYY, HORA_GERACAO HHMMSS) and the NSA: what the headers and trailers
// of every dialect take.
fixedrec::Values ValoresArquivo(const remessa::Entrada& e);

// The file, or the refusal: another bank's agreement, a payment date that is
// no date, then every agreement column and payee that does not fit.
remessa::Gerado Escreve(const Dialeto& dialeto, const remessa::Entrada& entrada);

// Banco do Brasil: one batch of salary credits in current accounts, segment A
// only, file number "000001".
const Dialeto& BancoDoBrasil();
inline remessa::Gerado GeraBancoDoBrasil(const remessa::Entrada& e) { return Escreve(BancoDoBrasil(), e); }

}  // namespace cnab240
