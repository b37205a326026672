/*
 * Creates and checks user passwords with libsodium, and draws random new ones. Confere picks its
 * path by the stored text's prefix: hashes go to libsodium, anything else to the shift-based
 * unscrambling.
 */
#include "core/Senhas.h"

#include <sodium.h>

#include <QByteArray>
#include <stdexcept>

#include "core/uGlobal.h"

namespace senhas {
namespace {

void iniciaSodium() {
    // sodium_init returns 1 when already initialised, so calling this before every operation is
    // harmless; only a negative result is a failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium não pôde ser iniciada");
}

}  // namespace

QString Gera(const QString& senha) {
    iniciaSodium();
    const QByteArray s = senha.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, s.constData(), static_cast<unsigned long long>(s.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("memória insuficiente para gerar a senha");
    // The salt and cost settings are inside this text, so verifying needs no other stored value.
    return QString::fromLatin1(hash);
}

bool EhHash(const QString& armazenada) {
    return armazenada.startsWith(QLatin1String("$argon2"));
}

Resultado Confere(const QString& armazenada, const QString& digitada, int deslocamento) {
    if (EhHash(armazenada)) {
        iniciaSodium();
        const QByteArray h = armazenada.toLatin1();
        const QByteArray s = digitada.toUtf8();
        return crypto_pwhash_str_verify(h.constData(), s.constData(), static_cast<unsigned long long>(s.size())) == 0
                   ? Resultado::Confere
                   : Resultado::NaoConfere;
    }
    // An empty stored password never matches, not even an empty typed one.
    if (deslocamento <= 0 || armazenada.isEmpty()) return Resultado::NaoConfere;
    const QByteArray a = DescriptografaSenha(armazenada, deslocamento).toUtf8();
    const QByteArray b = digitada.toUtf8();
    // sodium_memcmp reads the same number of bytes from both buffers, so the sizes must be equal
    // first.
    if (a.size() != b.size()) return Resultado::NaoConfere;
    return sodium_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0
               ? Resultado::LegadoConfere
               : Resultado::NaoConfere;
}

QString Aleatoria(int tamanho) {
    iniciaSodium();
    // Leaves out I, O, 0 and 1, which are easily confused, giving 32 characters; the sizeof below
    // subtracts the terminator.
    static const char alfabeto[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString r;
    for (int i = 0; i < tamanho; ++i)
        r += QLatin1Char(alfabeto[randombytes_uniform(sizeof(alfabeto) - 1)]);
    return r;
}

}  // namespace senhas
