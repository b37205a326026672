#include "platform/text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSet>

#include <unistd.h>

#include "platform/text/Cp1252.h"

namespace textfile {

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString failMessage(const QString& path, const QString& why) {
    return QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(QDir::toNativeSeparators(path), why);
}

Outcome failed(const QString& path, const QString& why) {
    return Outcome{false, path, failMessage(path, why)};
}

QString uniqueBeside(const QString& path, const char* kind) {
    for (;;) {
        const QString candidate = QStringLiteral("%1.%2-%3").arg(path, QLatin1String(kind))
                                      .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        if (!QFileInfo::exists(candidate)) return candidate;
    }
}

}  // namespace

bool Lines::add(QStringView line, const QString& what, QString* refusal) {
    const qsizetype start = bytes_.size();
    bytes_.resize(start + line.size() + 2);
    cp1252::Unmappable bad;
    if (!cp1252::encodeTo(line, bytes_.data() + start, &bad)) {
        bytes_.resize(start);
        if (refusal) {
            *refusal = QStringLiteral("%1: o caractere %2 não existe em Windows-1252")
                           .arg(what.isEmpty() ? QStringLiteral("linha %1").arg(count_ + 1) : what,
                                cp1252::describe(bad.codePoint));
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
    if (f.rename(to)) return true;
    if (error) *error = f.errorString();
    return false;
}

bool FileSink::remove(const QString& path) { return QFile::remove(path); }

FileSink& systemSink() {
    static FileSink sink;
    return sink;
}

Outcome save(const QString& path, const QByteArray& bytes, FileSink& sink) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return failed(path, f.errorString());
    // QSaveFile gives the new file the rights of the one it replaces; these
    // files are for the owner alone whatever the older one allowed.
    if (!f.setPermissions(kOwnerOnly)) {
        const QString why = f.errorString();
        f.cancelWriting();
        return failed(path, why);
    }
    QString why;
    if (!sink.writeAll(f, bytes, &why)) {
        f.cancelWriting();
        return failed(path, why);
    }
    if (!sink.commit(f, &why)) {
        f.cancelWriting();
        return failed(path, why);
    }
    return {};
}

Outcome saveAll(const std::vector<Pending>& files, FileSink& sink) {
    QSet<QString> targets;
    for (const Pending& p : files) {
        const QString key = QFileInfo(p.path).absoluteFilePath();
        if (targets.contains(key)) return failed(p.path, QStringLiteral("o mesmo nome sai duas vezes nesta geração"));
        targets.insert(key);
    }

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
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly)) {
            const QString why = f.errorString();
            dropTemps();
            return failed(p.path, why);
        }
        steps.push_back(s);
        QString why;
        bool ok = sink.writeAll(f, p.bytes, &why);
        if (ok && (!f.flush() || ::fsync(f.handle()) != 0)) {
            ok = false;
            why = f.errorString();
        }
        f.close();
        if (!ok) {
            dropTemps();
            return failed(p.path, why);
        }
    }

    // 2. Into place, older files aside; any failure undoes what was done.
    auto undo = [&] {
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
            if (!sink.rename(s.target, aside, &why)) {
                undo();
                return failed(s.target, why);
            }
            s.aside = aside;
        }
        if (!sink.rename(s.temp, s.target, &why)) {
            undo();
            return failed(s.target, why);
        }
        s.placed = true;
    }
    for (const Step& s : steps)
        if (!s.aside.isEmpty()) sink.remove(s.aside);
    return {};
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
    if (out.size() > 80) {
        out.truncate(80);
        trimEnd();
    }
    return out;
}

}  // namespace textfile
