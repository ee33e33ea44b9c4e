#include "settings/settings_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "settings/ini_document.h"

namespace {

constexpr qsizetype kMaxValueLength = 2047;
// File times advance in clock ticks: a change made within the same tick as the last one we saw keeps
// size and time. A file this young is therefore compared byte for byte before it counts as unchanged.
constexpr qint64 kRacyWindowNs = 50'000'000;

struct Stamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    qint64 mtimeNs = 0;
    bool operator==(const Stamp&) const = default;
};

qint64 Nanos(const timespec& ts) {
    return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

Stamp StampOf(const struct stat& st) {
    return {true, st.st_dev, st.st_ino, st.st_size, Nanos(st.st_mtim)};
}

bool IsRecent(qint64 mtimeNs) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return Nanos(now) - mtimeNs < kRacyWindowNs;
}

bool ReadAll(int fd, qsizetype size, QByteArray& out) {
    out.resize(size);
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, out.data() + done, static_cast<size_t>(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;  // shrank while reading: what we have is what the next check compares
        done += n;
    }
    out.resize(done);
    return true;
}

bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

}  // namespace

SettingsWriteError::SettingsWriteError(const QString& path)
    : std::runtime_error(QStringLiteral("Unable to write to %1").arg(path).toStdString()),
      message_(QStringLiteral("Unable to write to %1").arg(path)) {}

struct SettingsFile::Impl {
    QString path;
    QByteArray native;
    IniDocument doc;
    Stamp stamp;
    QByteArray bytes;         // the content `doc` was parsed from, for the byte comparison of a young file
    bool racy = false;        // stamp alone cannot prove the file unchanged
    bool unreadable = false;  // exists but cannot be read: never overwrite it
    bool batching = false;    // writes wait for SettingsBatch::Commit
    bool pending = false;     // the model holds writes the file lacks
    unsigned tempCounter = 0;

    void Refresh();
    void Load(int fd, const struct stat& st);
    void Commit(const QByteArray& content);
    void Save() {
        if (batching)
            pending = true;
        else
            Commit(doc.Serialise());
    }
    QByteArray Target() const;
};

void SettingsFile::Impl::Refresh() {
    if (pending)
        return;  // the batch's writes win until it commits or is dropped
    struct stat st {};
    if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        if (stamp.exists || unreadable || !bytes.isEmpty()) {
            doc = IniDocument();
            bytes.clear();
        }
        stamp = {};
        racy = false;
        unreadable = false;
        return;
    }
    const Stamp now = StampOf(st);
    if (now == stamp && !racy)
        return;
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        doc = IniDocument();
        bytes.clear();
        stamp = now;
        racy = true;
        unreadable = true;
        return;
    }
    struct stat fst {};
    if (::fstat(fd, &fst) == 0)
        Load(fd, fst);
    ::close(fd);
}

void SettingsFile::Impl::Load(int fd, const struct stat& st) {
    const Stamp now = StampOf(st);
    unreadable = false;
    if (st.st_size > IniDocument::kMaxBytes) {
        doc = IniDocument::Oversized();
        bytes.clear();
        stamp = now;
        racy = false;
        return;
    }
    QByteArray content;
    if (!ReadAll(fd, st.st_size, content)) {
        doc = IniDocument();
        bytes.clear();
        unreadable = true;
        stamp = now;
        racy = true;
        return;
    }
    const bool same = now == stamp && content == bytes;
    stamp = now;
    racy = IsRecent(now.mtimeNs);
    if (same)
        return;
    doc = IniDocument::Parse(content);
    bytes = std::move(content);
}

// Writes into the file a symbolic link points to, so the link stays a link.
QByteArray SettingsFile::Impl::Target() const {
    struct stat st {};
    if (::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(native.constData(), resolved))
            return QByteArray(resolved);
    }
    return native;
}

void SettingsFile::Impl::Commit(const QByteArray& content) {
    const QByteArray target = Target();
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray dir = slash < 0 ? QByteArray() : target.first(slash + 1);
    const QByteArray base = slash < 0 ? target : target.sliced(slash + 1);

    struct stat old {};
    const bool existed = ::stat(target.constData(), &old) == 0;
    int fd = -1;
    QByteArray temp;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp =
            dir + '.' + base + '.' + QByteArray::number(::getpid()) + '.' + QByteArray::number(++tempCounter) + ".tmp";
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    auto fail = [&]() {
        if (fd >= 0)
            ::close(fd);
        if (!temp.isEmpty())
            ::unlink(temp.constData());
        stamp = {};  // the model holds the unwritten change: reload from disk next time
        bytes.clear();
        doc = IniDocument();
        throw SettingsWriteError(path);
    };
    if (fd < 0) {
        temp.clear();
        fail();
    }
    // A file made read-only locks the settings, as an unwritable folder does; the rename would not ask.
    if (existed && (::access(target.constData(), W_OK) != 0 || (old.st_mode & 0222) == 0))
        fail();
    if (existed)
        (void)::fchmod(fd, old.st_mode & 07777);
    // Data reach the disk before the rename, so after a crash the name holds the old or the new file.
    if (!WriteAll(fd, content) || ::fdatasync(fd) != 0)
        fail();
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        fail();
    const int rc = ::close(fd);
    fd = -1;
    if (rc != 0 || ::rename(temp.constData(), target.constData()) != 0)
        fail();
    stamp = StampOf(st);
    bytes = content;
    racy = true;
}

// A writer killed between creating its temporary file and renaming it leaves the file behind; the
// temporary files of processes that no longer run are removed when the settings are opened.
static void RemoveStaleTemporaries(const QString& path) {
    const QFileInfo info(path);
    const QString prefix = u'.' + info.fileName() + u'.';
    const QDir dir = info.dir();
    for (const QString& name : dir.entryList({prefix + QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden)) {
        const QStringList parts = name.mid(prefix.size()).split(u'.');
        bool ok = false;
        const pid_t pid = parts.size() == 3 ? static_cast<pid_t>(parts[0].toInt(&ok)) : 0;
        if (ok && pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH)
            QFile::remove(dir.filePath(name));
    }
}

SettingsFile::SettingsFile(const QString& path) : d_(std::make_unique<Impl>()) {
    d_->path = path;
    d_->native = QFile::encodeName(path);
    RemoveStaleTemporaries(path);
}

SettingsFile::~SettingsFile() = default;

const QString& SettingsFile::path() const {
    return d_->path;
}

QString SettingsFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    d_->Refresh();
    const std::optional<QString> value = d_->doc.Value(section, key);
    if (!value)
        return def;
    if (value->size() <= kMaxValueLength)
        return *value;
    const qsizetype cut = value->at(kMaxValueLength - 1).isHighSurrogate() ? kMaxValueLength - 1 : kMaxValueLength;
    return value->first(cut);
}

void SettingsFile::WriteString(const QString& section, const QString& key, const QString& value) {
    d_->Refresh();
    if (d_->unreadable || d_->doc.oversized())
        throw SettingsWriteError(d_->path);
    if (!d_->doc.SetValue(section, key, value)) {
        if (d_->doc.Value(section, key).has_value())
            return;  // unchanged: the file already says so
        qWarning("SettingsFile: cannot store key \"%s\" in section \"%s\"", qPrintable(key), qPrintable(section));
        return;
    }
    d_->Save();
}

int SettingsFile::ReadInteger(const QString& section, const QString& key, int def) const {
    const QString text = ReadString(section, key, QString());
    return ini::ParseInteger(text).value_or(def);
}

void SettingsFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

bool SettingsFile::ReadBool(const QString& section, const QString& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void SettingsFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool SettingsFile::SectionExists(const QString& section) const {
    d_->Refresh();
    return d_->doc.SectionHasKey(section);
}

void SettingsFile::EraseSection(const QString& section) {
    d_->Refresh();
    if (d_->unreadable || d_->doc.oversized())
        throw SettingsWriteError(d_->path);
    if (d_->doc.EraseSection(section))
        d_->Save();
}

SettingsBatch::SettingsBatch(SettingsFile& settings) : settings_(settings) {
    settings_.d_->Refresh();
    settings_.d_->batching = true;
}

SettingsBatch::~SettingsBatch() {
    if (!open_)
        return;
    SettingsFile::Impl& d = *settings_.d_;
    d.batching = false;
    if (d.pending) {
        d.pending = false;
        d.stamp = {};  // drop the uncommitted writes: the next read takes the file as it is
        d.bytes.clear();
        d.doc = IniDocument();
    }
}

void SettingsBatch::Commit() {
    SettingsFile::Impl& d = *settings_.d_;
    open_ = false;
    d.batching = false;
    if (!d.pending)
        return;
    d.pending = false;
    d.Commit(d.doc.Serialise());
}
