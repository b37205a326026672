#include "platform/text/XmlLinhas.h"

namespace xmllinhas {

bool escreveTexto(QStringView texto, QByteArray& out) {
    const qsizetype inicio = out.size();
    for (qsizetype i = 0; i < texto.size(); ++i) {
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
// Element names are the writer's own ASCII.
void nome(QByteArray& out, const QString& n) {
    for (const QChar c : n) out += char(c.unicode());
}
}  // namespace

bool Documento::adiciona(const QString& registro, const std::vector<Elemento>& elementos, QString* elementoRecusado) {
    const qsizetype inicio = corpo_.size();
    corpo_ += '<';
    nome(corpo_, registro);
    corpo_ += ">\r\n";
    for (const Elemento& e : elementos) {
        corpo_ += '<';
        nome(corpo_, e.nome);
        corpo_ += '>';
        if (!escreveTexto(e.valor, corpo_)) {
            corpo_.truncate(inicio);
            if (elementoRecusado) *elementoRecusado = e.nome;
            return false;
        }
        corpo_ += "</";
        nome(corpo_, e.nome);
        corpo_ += ">\r\n";
    }
    corpo_ += "</";
    nome(corpo_, registro);
    corpo_ += ">\r\n";
    ++registros_;
    return true;
}

QByteArray Documento::bytes() const {
    const QByteArray raiz = raiz_.toLatin1();
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<" + raiz + ">\r\n" + corpo_ + "</" + raiz + ">\r\n";
}

}  // namespace xmllinhas
