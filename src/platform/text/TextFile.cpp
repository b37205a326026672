/*
 * Encodes text into Windows-1252 lines held in memory and puts finished bytes on disk, touching a
 * target only once its new content is written. The check firstUnwritable and Lines::add share
 * encodeLine, so both refuse the same characters outside quoted cells. On the disk side, save
 * leans on QSaveFile for one file, while saveAll manages temporaries and renames for a set. Both
 * work through a FileSink, and errno must survive from the failing call until failureReason turns
 * it into the clerk's message.
 */
#include "platform/text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSet>

#include <cerrno>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace textfile {

namespace {

// How many leading characters are printable ASCII (0x20-0x7E), copied to
// out as bytes when out is given. Eight at a time where the processor can.
qsizetype printablePrefix(const char16_t* in, qsizetype n, char* out) {
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i belowBlank = _mm_set1_epi16(0x1F);
    const __m128i del = _mm_set1_epi16(0x7F);
    for (; i + 8 <= n; i += 8) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        // Signed compares: a unit at or above 0x8000 reads negative and fails the first.
        const __m128i ok = _mm_and_si128(_mm_cmpgt_epi16(w, belowBlank), _mm_cmplt_epi16(w, del));
        // A passing lane sets both its bytes, so 0xFFFF means all eight characters are printable.
        // One failing lane leaves the whole block to the loop below, which finds the exact stop.
        if (_mm_movemask_epi8(ok) != 0xFFFF) break;
        // Every lane is already within 0x20-0x7E, so narrowing with saturation changes no value.
        if (out) _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(w, w));
    }
#endif
    // Takes a tail shorter than eight as well as a rejected block: with SSE2, 11 printable
    // characters go as one block and three single steps.
    for (; i < n; ++i) {
        const char16_t c = in[i];
        if (c < 0x20 || c >= 0x7F) break;
        if (out) out[i] = char(c);
    }
    return i;
}

bool breakInCell(char16_t c) { return c == u'\r' || c == u'\n' || c == u'\t'; }

// Writes s into out (when given) a byte a character; false at the first
// character a line cannot carry, with *bad filled.
bool encodeLine(QStringView s, char* out, cp1252::Unmappable* bad, bool breaksInCells) {
    const char16_t* in = s.utf16();
    const qsizetype n = s.size();
    qsizetype i = printablePrefix(in, n, out);
    while (i < n) {
        const char16_t c = in[i];
        int b = c;
        if (cp1252::isControl(c)) {
            if (!(breaksInCells && breakInCell(c))) {
                if (bad) *bad = cp1252::Unmappable{i, c};
                // Units 0xA0-0xFF have the same value in Windows-1252, so é (U+00E9) is written as
                // E9 without a lookup; a negative result from toByte means refusal.
                return false;
            }
        } else if (c >= 0x80 && !(c >= 0xA0 && c <= 0xFF)) {
            b = cp1252::toByte(c);
            if (b < 0) {
                if (bad) {
                    char32_t cp = c;
                    // A character above U+FFFF takes two units and the message needs the whole
                    // code point: D83D DE00 is reported as U+1F600. An unpaired surrogate is
                    // reported as it stands.
                    if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(in[i + 1]))
                        cp = QChar::surrogateToUcs4(c, in[i + 1]);
                    *bad = cp1252::Unmappable{i, cp};
                }
                return false;
            }
        }
        if (out) out[i] = char(b);
        ++i;
        i += printablePrefix(in + i, n - i, out ? out + i : nullptr);
    }
    return true;
}

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

const QString kFolderThere = QStringLiteral("já existe uma pasta com esse nome");

QString failMessage(const QString& path, const QString& why) {
    // One arg call fills both markers, so a "%2" inside the path is not taken for the place of the
    // reason.
    return QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(QDir::toNativeSeparators(path), why);
}

Outcome failed(const QString& path, const QString& why) {
    return Outcome{false, path, failMessage(path, why)};
}

QString uniqueBeside(const QString& path, const char* kind) {
    for (;;) {
        // The name stays in the target's own folder, so the later rename need not cross to another
        // disk. The number is padded to eight hex digits: 0x1A2B for a.txt gives
        // a.txt.tmp-00001a2b.
        const QString candidate = QStringLiteral("%1.%2-%3").arg(path, QLatin1String(kind))
                                      .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        if (!QFileInfo::exists(candidate)) return candidate;
    }
}

}  // namespace

cp1252::Unmappable firstUnwritable(QStringView text) {
    cp1252::Unmappable bad;
    // With no output buffer the encoder only checks. Tabs and line breaks are refused here even
    // though a Lines made for quoted cells takes them.
    return encodeLine(text, nullptr, &bad, false) ? cp1252::Unmappable{} : bad;
}

QString controlReason(char32_t c) {
    if (c == U'\r' || c == U'\n') return QStringLiteral("contém uma quebra de linha");
    if (c == U'\t') return QStringLiteral("contém uma tabulação");
    return QStringLiteral("contém ") + cp1252::describe(c);
}

QString unwritableReason(char32_t c) {
    if (cp1252::isControl(c)) return controlReason(c);
    return QStringLiteral("o caractere %1 não existe em Windows-1252").arg(cp1252::describe(c));
}

QString shown(QStringView text) {
    QString out = text.toString();
    for (QChar& c : out)
        if (cp1252::isControl(c.unicode())) c = QLatin1Char(' ');
    return out;
}

bool Lines::add(QStringView line, const QString& what, QString* refusal) {
    const qsizetype start = bytes_.size();
    bytes_.resize(start + line.size() + 2);
    cp1252::Unmappable bad;
    if (!encodeLine(line, bytes_.data() + start, &bad, breaks_ == Breaks::QuotedInCells)) {
        // Cuts off the bytes encoded before the refused character, so the buffer again ends after
        // the last accepted line.
        bytes_.resize(start);
        if (refusal) {
            const QString where = what.isEmpty() ? QStringLiteral("linha %1").arg(count_ + 1) : what;
            *refusal = QStringLiteral("%1: %2").arg(where, unwritableReason(bad.codePoint));
        }
        return false;
    }
    char* end = bytes_.data() + start + line.size();
    end[0] = '\r';
    end[1] = '\n';
    ++count_;
    return true;
}

bool FileSink::writeAll(QFileDevice& file, const QByteArray& bytes, QString* error) {
    // A short write is a failure too. Qt may still hold the bytes in its own buffer here, so a
    // full disk can also show up later, at saveAll's flush or at the commit.
    if (file.write(bytes) == bytes.size()) return true;
    if (error) *error = file.errorString();
    return false;
}

bool FileSink::commit(QSaveFile& file, QString* error) {
    if (file.commit()) return true;
    if (error) *error = file.errorString();
    return false;
}

bool FileSink::rename(const QString& from, const QString& to, QString* error) {
    QFile f(from);
    errno = 0;
    if (f.rename(to)) return true;
    // QFile refuses some renames by itself (a name already taken), with no
    // errno: its kind then gives the reason, and its English text stays out.
    const int e = errno;
    if (error) *error = e != 0 ? f.errorString() : failureReason(f.error(), 0, f.errorString());
    // Building the message can change errno, and saveAll reads it after this returns, so the value
    // saved right after the failure is put back.
    errno = e;
    return false;
}

bool FileSink::remove(const QString& path) { return QFile::remove(path); }

FileSink& systemSink() {
    static FileSink sink;
    return sink;
}

Outcome save(const QString& path, const QByteArray& bytes, FileSink& sink) {
    if (QFileInfo(path).isDir()) return failed(path, kFolderThere);
    QSaveFile f(path);
    // Each step's errno is zeroed before it and read straight after it, so an
    // earlier call's errno is not taken for this failure's.
    auto stepFailed = [&](const QString& text, int errnum) {
        // The reason is worked out before cancelWriting, which sets an error of its own on the
        // file.
        const QString why = failureReason(f.error(), errnum, text);
        f.cancelWriting();
        return failed(path, why);
    };
    errno = 0;
    if (!f.open(QIODevice::WriteOnly)) {
        const int e = errno;
        return failed(path, failureReason(f.error(), e, f.errorString()));
    }
    // QSaveFile gives the new file the rights of the one it replaces; these
    // files are for the owner alone whatever the older one allowed.
    errno = 0;
    if (!f.setPermissions(kOwnerOnly)) {
        const int e = errno;
        return stepFailed(f.errorString(), e);
    }
    QString why;
    errno = 0;
    if (!sink.writeAll(f, bytes, &why)) {
        const int e = errno;
        return stepFailed(why, e);
    }
    errno = 0;
    // Until the commit the bytes sit in a temporary file, so a return before this point leaves the
    // older file untouched.
    if (!sink.commit(f, &why)) {
        const int e = errno;
        return stepFailed(why, e);
    }
    return {};
}

Outcome saveAll(const std::vector<Pending>& files, FileSink& sink) {
    QSet<QString> targets;
    for (const Pending& p : files) {
        // The absolute path is the key, so out.txt and /work/out.txt are one name when the program
        // runs in /work. With two entries for one target, the second would set the first's new
        // file aside and then delete it.
        const QString key = QFileInfo(p.path).absoluteFilePath();
        if (targets.contains(key)) return failed(p.path, QStringLiteral("o mesmo nome sai duas vezes nesta geração"));
        // A folder would be set aside like an older file and a file put in
        // its place; the folder could not be removed and would stay renamed.
        if (QFileInfo(p.path).isDir()) return failed(p.path, kFolderThere);
        targets.insert(key);
    }

    // A non-empty aside means an older file was moved there; placed means the new file has the
    // target's name and temp no longer exists. undo works from these two marks.
    struct Step {
        QString target, temp, aside;
        bool placed = false;
    };
    std::vector<Step> steps;
    steps.reserve(files.size());
    auto dropTemps = [&] {
        for (const Step& s : steps)
            if (!s.placed && !s.temp.isEmpty()) sink.remove(s.temp);
    };

    // 1. Every file to a temporary beside its target.
    for (const Pending& p : files) {
        Step s;
        s.target = p.path;
        s.temp = uniqueBeside(p.path, "tmp");
        QFile f(s.temp);
        errno = 0;
        // NewOnly fails if the name was taken after uniqueBeside looked, and the rights are given
        // at creation, so the file never has wider ones.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly)) {
            const int e = errno;
            const QString why = failureReason(f.error(), e, f.errorString());
            dropTemps();
            return failed(p.path, why);
        }
        // Recorded only once this call has created the temporary, so dropTemps does not delete
        // another's file under that name.
        steps.push_back(s);
        QString why;
        errno = 0;
        bool ok = sink.writeAll(f, p.bytes, &why);
        // Empties Qt's buffer to the system, then the system's to the disk, before any rename:
        // write errors show while the older files are still in place.
        if (ok && (!f.flush() || ::fsync(f.handle()) != 0)) {
            ok = false;
            why = f.errorString();
        }
        if (!ok) why = failureReason(f.error(), errno, why);
        f.close();
        if (!ok) {
            dropTemps();
            return failed(p.path, why);
        }
    }

    // 2. Into place, older files aside; any failure undoes what was done.
    auto undo = [&] {
        // Goes backwards, removing the new file before bringing the older one back, because rename
        // does not go over an existing file. If the second of two files cannot be placed, its
        // older file returns first, then the first's.
        for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
            if (it->placed) {
                sink.remove(it->target);
                it->placed = false;
            }
            if (!it->aside.isEmpty()) {
                sink.rename(it->aside, it->target, nullptr);
                it->aside.clear();
            }
        }
        dropTemps();
    };
    for (Step& s : steps) {
        QString why;
        if (QFileInfo::exists(s.target)) {
            const QString aside = uniqueBeside(s.target, "old");
            errno = 0;
            if (!sink.rename(s.target, aside, &why)) {
                // The sink's rename hands back no file kind, so errno decides or, when it is 0,
                // the sink's text. This comes before undo, whose calls can overwrite errno.
                why = failureReason(QFileDevice::NoError, errno, why);
                undo();
                return failed(s.target, why);
            }
            s.aside = aside;
        }
        errno = 0;
        if (!sink.rename(s.temp, s.target, &why)) {
            why = failureReason(QFileDevice::NoError, errno, why);
            undo();
            return failed(s.target, why);
        }
        s.placed = true;
    }
    // Reached only when every new file is in place, since without the older copies nothing could
    // be undone. The result of a removal does not affect the outcome.
    for (const Step& s : steps)
        if (!s.aside.isEmpty()) sink.remove(s.aside);
    return {};
}

QString failureReason(QFileDevice::FileError kind, int errnum, const QString& systemText) {
    switch (errnum) {
    // Zero goes on to the file kind below. Every other errno returns from this switch, so ENOSPC
    // on a file whose kind is WriteError still reads as a full disk.
    case 0: break;
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("o disco está cheio");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("a pasta não existe");
    case EACCES:
    case EPERM:
        return QStringLiteral("sem permissão para gravar na pasta");
    case EROFS:
        return QStringLiteral("o disco só permite leitura");
    case EINVAL:
    case ENAMETOOLONG:
    case EILSEQ:
        return QStringLiteral("o nome do arquivo não é permitido");
    case EISDIR:
        return kFolderThere;
    case EEXIST:
    case ENOTEMPTY:
        return QStringLiteral("já existe um arquivo com esse nome");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("o arquivo está em uso");
    case EIO:
        return QStringLiteral("falha de leitura ou gravação no disco");
    case EFBIG:
        return QStringLiteral("o arquivo passa do tamanho que o disco aceita");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("há arquivos abertos demais no sistema");
    case ENOMEM:
        return QStringLiteral("falta memória");
    case ELOOP:
        return QStringLiteral("o caminho tem atalhos demais");
    case EXDEV:
        return QStringLiteral("o arquivo não pode passar de um disco para outro");
    case EINTR:
    case EAGAIN:
        return QStringLiteral("a operação foi interrompida");
    case ESTALE:
    case ETIMEDOUT:
    case ENETDOWN:
    case ENETUNREACH:
    case EHOSTUNREACH:
    case ENOLINK:
        return QStringLiteral("a pasta de rede não responde");
    default:
        // The system's own text for the rest is English: the code is what
        // support can look up.
        return QStringLiteral("erro do sistema (código %1)").arg(errnum);
    }
    switch (kind) {
    case QFileDevice::NoError: return systemText;   // a sink's own reason
    case QFileDevice::ResourceError: return QStringLiteral("o disco está cheio");   // Qt's kind for ENOSPC
    case QFileDevice::PermissionsError: return QStringLiteral("sem permissão para gravar na pasta");
    case QFileDevice::OpenError: return QStringLiteral("o arquivo não pôde ser aberto");
    case QFileDevice::WriteError: return QStringLiteral("falha ao gravar no disco");
    case QFileDevice::ReadError: return QStringLiteral("falha ao ler do disco");
    case QFileDevice::RenameError: return QStringLiteral("o arquivo não pôde ser renomeado");
    case QFileDevice::RemoveError: return QStringLiteral("o arquivo não pôde ser apagado");
    case QFileDevice::CopyError: return QStringLiteral("o arquivo não pôde ser copiado");
    case QFileDevice::ResizeError: return QStringLiteral("o tamanho do arquivo não pôde ser mudado");
    case QFileDevice::PositionError: return QStringLiteral("falha ao posicionar no arquivo");
    case QFileDevice::AbortError: return QStringLiteral("a gravação foi interrompida");
    case QFileDevice::TimeOutError: return QStringLiteral("o disco não respondeu a tempo");
    case QFileDevice::FatalError:
    case QFileDevice::UnspecifiedError: break;
    }
    return QStringLiteral("erro do sistema sem causa informada");
}

QString safeFileName(const QString& name) {
    static const QString kForbidden = QStringLiteral("\\/:*?\"<>|");
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || (c.unicode() >= 0x80 && c.unicode() < 0xA0)) continue;
        if (kForbidden.contains(c)) continue;
        out += c;
    }
    auto trimEnd = [&out] {
        while (!out.isEmpty() && (out.back() == QLatin1Char('.') || out.back().isSpace())) out.chop(1);
    };
    trimEnd();
    // The cut can leave a new blank or dot at the end, hence the second trim: 79 letters, a blank
    // and more text are cut to 80 and come out as 79.
    if (out.size() > 80) {
        out.truncate(80);
        trimEnd();
    }
    return out;
}

}  // namespace textfile
