#include "platform/text/XmlLinhas.h"

#include <algorithm>

namespace xmllinhas {

bool escreveTexto(QStringView texto, QByteArray& out) {
    const qsizetype inicio = out.size();
    // Most values are Latin-1 with nothing to escape, a byte a character:
    // written straight until the first character that is not.
    const qsizetype n = texto.size();
    out.resize(inicio + n);
    char* p = out.data() + inicio;
    qsizetype i = 0;
    for (; i < n; ++i) {
        const char16_t u = texto[i].unicode();
        if (u >= 0x100 || u == u'&' || u == u'<' || u == u'>' || (u < 0x20 && u != u'\t')) break;
        p[i] = char(u);
    }
    if (i == n) return true;
    out.truncate(inicio + i);
    for (; i < texto.size(); ++i) {
        const char16_t u = texto[i].unicode();
        if (u == u'&') out += "&amp;";
        else if (u == u'<') out += "&lt;";
        else if (u == u'>') out += "&gt;";
        else if (u < 0x20 && u != u'\t') {
            out.truncate(inicio);
            return false;
        } else if (u < 0x100) {
            out += char(u);
        } else {
            char32_t cp = u;
            if (QChar::isHighSurrogate(u) && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
                cp = QChar::surrogateToUcs4(u, texto[i + 1].unicode());
                ++i;
            }
            out += "&#" + QByteArray::number(quint32(cp)) + ';';
        }
    }
    return true;
}

Documento::Documento(QString raiz) : raiz_(std::move(raiz)) {}

namespace {
// A tag: `antes`, the element's name (the writer's own ASCII), `depois`, in
// one step each (a file holds some hundred thousand of them).
template <qsizetype A, qsizetype D>
void marca(QByteArray& out, const char (&antes)[A], const QString& n, const char (&depois)[D]) {
    const qsizetype at = out.size();
    out.resize(at + (A - 1) + n.size() + (D - 1));
    char* p = std::copy_n(antes, A - 1, out.data() + at);
    for (const QChar c : n) *p++ = char(c.unicode());
    std::copy_n(depois, D - 1, p);
}
}  // namespace

bool Documento::adiciona(const QString& registro, const std::vector<Elemento>& elementos, QString* elementoRecusado) {
    const qsizetype inicio = corpo_.size();
    marca(corpo_, "<", registro, ">\r\n");
    for (const Elemento& e : elementos) {
        marca(corpo_, "<", e.nome, ">");
        if (!escreveTexto(e.valor, corpo_)) {
            corpo_.truncate(inicio);
            if (elementoRecusado) *elementoRecusado = e.nome;
            return false;
        }
        marca(corpo_, "</", e.nome, ">\r\n");
    }
    marca(corpo_, "</", registro, ">\r\n");
    ++registros_;
    return true;
}

QByteArray Documento::bytes() const {
    // In one buffer: a file of thousands of records is not copied once per piece.
    static constexpr char kCabeca[] = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<";
    const QByteArray raiz = raiz_.toLatin1();
    QByteArray out;
    out.reserve(qsizetype(sizeof kCabeca) + 2 * raiz.size() + corpo_.size() + 8);
    out.append(kCabeca).append(raiz).append(">\r\n").append(corpo_).append("</").append(raiz).append(">\r\n");
    return out;
}

}  // namespace xmllinhas
