/*
 * Stores downloaded subtitle ZIPs and their contents in a chosen folder without overwriting
 * anything. Every file goes through WriteNewFile, which writes the data to a hidden temporary file
 * in the target folder and then renames it to the first free name FreeFileName finds.
 * UnpackSubtitleZip either extracts the one entry named like the result, or checks and reads every
 * entry into memory before it creates the idSubtitle folder and writes them, undoing its writes
 * when one fails. DownloadSubtitles runs fetch, store and unpack row by row and reports each
 * problem through the hooks.
 */
#include "tools/onlinedownload.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <sys/stat.h>
#include <zip.h>

#include <memory>

#include "model/texts.h"
#include "tools/onlinetexts.h"

namespace tivra {

bool IsSafeBaseName(const QString& name) {
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
  // The limit is counted in UTF-8 bytes, not characters: 130 two-byte letters make 260 bytes and
  // are refused.
  if (name.toUtf8().size() > 255) return false;
  for (const QChar c : name) {
    const ushort u = c.unicode();
    // Control characters, DEL, '/', '\' and ':' are refused so the name stays one plain path
    // component.
    if (u < 0x20 || u == 0x7F || c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':')) return false;
  }
  return true;
}

QString FreeFileName(const QString& folder, const QString& name) {
  const QDir dir(folder);
  // A dangling link counts as taken: exists() follows links and is false for one whose target is
  // gone, so isSymLink() is checked as well.
  if (!QFileInfo::exists(dir.filePath(name)) && !QFileInfo(dir.filePath(name)).isSymLink()) return name;
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  // Only a dot after the first character splits off the extension: "sub.srt" gives "sub(1).srt",
  // ".hidden" gives ".hidden(1)" and "readme" gives "readme(1)".
  const QString base = dot > 0 ? name.left(dot) : name;
  const QString ext = dot > 0 ? name.mid(dot) : QString();
  for (int n = 1;; ++n) {
    const QString candidate = base + QLatin1Char('(') + QString::number(n) + QLatin1Char(')') + ext;
    const QFileInfo fi(dir.filePath(candidate));
    if (!fi.exists() && !fi.isSymLink()) return candidate;
  }
}

namespace {

// Whether `path` (existing) lies inside `root` once every link is resolved.
bool InsideFolder(const QString& root, const QString& path) {
  const QString r = QFileInfo(root).canonicalFilePath();
  const QString p = QFileInfo(path).canonicalFilePath();
  // canonicalFilePath is empty for a path that does not exist, which answers false; the added '/'
  // keeps "/data/subs2" from counting as inside "/data/subs".
  return !r.isEmpty() && !p.isEmpty() && (p == r || p.startsWith(r + QLatin1Char('/')));
}

// A new file from a temporary one beside it: renaming never replaces an existing file, so a name
// taken meanwhile moves on to the next free one.
QString CommitNewFile(QTemporaryFile& tmp, const QString& folder, const QString& name, QString* error) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    // The free name is looked up again on every attempt, since another file may take it between
    // the lookup and the rename; after 100 failed renames the intended path is reported.
    const QString target = QDir(folder).filePath(FreeFileName(folder, name));
    if (tmp.rename(target)) {
      // Without this the QTemporaryFile destructor would delete the file that now has its final
      // name.
      tmp.setAutoRemove(false);
      QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                        QFileDevice::ReadOther);
      return target;
    }
  }
  if (error) *error = QDir(folder).filePath(name);
  return QString();
}

struct ZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// An entry name as a list of plain names; empty for anything that could leave the folder.
QStringList SafeEntryPath(const QString& name, bool* isFolder) {
  *isFolder = name.endsWith(QLatin1Char('/'));
  if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) return {};
  QStringList parts = name.split(QLatin1Char('/'));
  if (*isFolder) parts.removeLast();
  if (parts.isEmpty()) return {};
  // Each component must be a safe base name, so ".." and the empty part of "a//b" reject the
  // entry; "a/b/" gives ["a", "b"] as a folder.
  for (const QString& p : parts)
    if (!IsSafeBaseName(p)) return {};
  return parts;
}

bool IsSymlinkEntry(zip_t* z, zip_uint64_t i) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(z, i, 0, &system, &attributes) != 0) return false;
  // Unix-made entries keep st_mode in the upper 16 bits of the external attributes; when those
  // cannot be read the entry is not taken for a link.
  return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Reads one entry whole; refuses it past `room` bytes whatever its header claims.
UnpackError ReadEntry(zip_t* z, zip_uint64_t i, qint64 room, QByteArray* out, QString* detail) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(z, i, 0, &st) != 0) {
    *detail = QString::fromUtf8(zip_error_strerror(zip_get_error(z)));
    return UnpackError::Damaged;
  }
  // The declared size refuses early, but the loop below counts the bytes really unpacked, since
  // the header may understate them.
  if ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(room)) return UnpackError::TooLarge;
  std::unique_ptr<zip_file_t, ZipFileCloser> f(zip_fopen_index(z, i, 0));
  if (!f) {
    *detail = QString::fromUtf8(zip_error_strerror(zip_get_error(z)));
    return UnpackError::Damaged;
  }
  out->clear();
  char buffer[64 * 1024];
  for (;;) {
    const zip_int64_t n = zip_fread(f.get(), buffer, sizeof buffer);
    if (n < 0) {
      *detail = QString::fromUtf8(zip_error_strerror(zip_file_get_error(f.get())));
      return UnpackError::Damaged;
    }
    if (n == 0) break;
    if (out->size() + n > room) return UnpackError::TooLarge;
    out->append(buffer, qsizetype(n));
  }
  return UnpackError::None;
}

bool WriteTemporary(const QString& folder, const QByteArray& data, std::unique_ptr<QTemporaryFile>* tmp) {
  *tmp = std::make_unique<QTemporaryFile>(QDir(folder).filePath(QStringLiteral(".tivra-XXXXXX.part")));
  if (!(*tmp)->open() || (*tmp)->write(data) != data.size() || !(*tmp)->flush()) return false;
  (*tmp)->close();
  return true;
}

}  // namespace

QString WriteNewFile(const QString& folder, const QString& name, const QByteArray& data, QString* error) {
  // An unsafe name is reported as itself; a failed write reports the intended path.
  if (!IsSafeBaseName(name)) {
    if (error) *error = name;
    return QString();
  }
  std::unique_ptr<QTemporaryFile> tmp;
  if (!WriteTemporary(folder, data, &tmp)) {
    if (error) *error = QDir(folder).filePath(name);
    return QString();
  }
  return CommitNewFile(*tmp, folder, name, error);
}

UnpackResult UnpackSubtitleZip(const QString& zipPath, const QString& folder, const QString& subFileName,
                               const QString& idSubtitle, const UnpackLimits& limits) {
  UnpackResult r;
  auto fail = [&r](UnpackError e, const QString& detail) {
    r.error = e;
    r.detail = detail;
    r.written.clear();
    return r;
  };
  int code = 0;
  // ZIP_CHECKCONS asks libzip to check the archive's consistency on open; a failed open is
  // reported with libzip's text for the error code.
  std::unique_ptr<zip_t, ZipCloser> z(zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
  if (!z) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString why = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return fail(UnpackError::Damaged, QFileInfo(zipPath).fileName() + QStringLiteral(" (") + why + QLatin1Char(')'));
  }
  const zip_int64_t count = zip_get_num_entries(z.get(), 0);
  if (count < 0) return fail(UnpackError::Damaged, QFileInfo(zipPath).fileName());
  if (count > limits.maxEntries) return fail(UnpackError::TooLarge, QFileInfo(zipPath).fileName());

  // The entry named like the result, the last one when several are.
  zip_int64_t match = -1;
  // The loop does not stop at a match, so the last entry with that name wins; an empty subFileName
  // never matches.
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* n = zip_get_name(z.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
    if (n && !subFileName.isEmpty() && QString::fromUtf8(n) == subFileName) match = i;
  }

  if (match >= 0) {
    // The entry name becomes the file name itself, so it must be a plain base name and no link.
    if (!IsSafeBaseName(subFileName) || IsSymlinkEntry(z.get(), zip_uint64_t(match)))
      return fail(UnpackError::UnsafeName, subFileName);
    QByteArray data;
    QString detail = subFileName;
    // A single entry may use the whole byte budget; the result may get a "(n)" name when the file
    // already exists.
    const UnpackError e = ReadEntry(z.get(), zip_uint64_t(match), limits.maxTotalBytes, &data, &detail);
    if (e != UnpackError::None) return fail(e, detail);
    QString error;
    const QString path = WriteNewFile(folder, subFileName, data, &error);
    if (path.isEmpty()) return fail(UnpackError::Write, error);
    r.written << path;
    r.subtitleFile = path;
    return r;
  }

  // No such entry: everything into a folder of its own, checked and read first, written last.
  if (!IsSafeBaseName(idSubtitle)) return fail(UnpackError::UnsafeName, idSubtitle);
  struct Entry {
    QStringList path;
    bool folder;
    QByteArray data;
  };
  std::vector<Entry> entries;
  qint64 total = 0;
  // Every entry is checked and read before anything is written, so one unsafe or oversized entry
  // refuses the ZIP with nothing on disk.
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* raw = zip_get_name(z.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
    const QString name = raw ? QString::fromUtf8(raw) : QString();
    Entry e;
    e.path = SafeEntryPath(name, &e.folder);
    if (e.path.isEmpty() || IsSymlinkEntry(z.get(), zip_uint64_t(i))) return fail(UnpackError::UnsafeName, name);
    if (!e.folder) {
      QString detail = name;
      // Each entry gets what is left of the budget: with 256 MiB allowed and 200 MiB read, the
      // next may unpack to at most 56 MiB.
      const UnpackError err = ReadEntry(z.get(), zip_uint64_t(i), limits.maxTotalBytes - total, &e.data, &detail);
      if (err != UnpackError::None) return fail(err, detail);
      total += e.data.size();
    }
    entries.push_back(std::move(e));
  }

  const QDir base(folder);
  const QString root = base.filePath(idSubtitle);
  QStringList madeFolders;  // removed again when a write fails
  // An existing directory is reused only if its resolved path lies inside `folder`; any other
  // thing at the path refuses. New folders are prepended, so rollBack removes the deepest first,
  // as rmdir only removes empty ones.
  auto makeFolder = [&](const QString& path) {
    if (QFileInfo(path).isDir()) return InsideFolder(folder, path);
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink() || !QDir().mkdir(path)) return false;
    madeFolders.prepend(path);
    return true;
  };
  auto rollBack = [&](const QString& what) {
    for (const QString& f : r.written) QFile::remove(f);
    for (const QString& d : madeFolders) QDir().rmdir(d);
    return fail(UnpackError::Write, what);
  };
  if (!makeFolder(root)) return rollBack(root);
  for (const Entry& e : entries) {
    QString dir = root;
    // For the file "a/b/c.srt" the folders a and a/b are made; for the folder entry "a/b/" both
    // components are folders.
    const int folders = e.folder ? e.path.size() : e.path.size() - 1;
    for (int k = 0; k < folders; ++k) {
      dir = QDir(dir).filePath(e.path[k]);
      if (!makeFolder(dir)) return rollBack(dir);
    }
    if (e.folder) continue;
    QString error;
    const QString path = WriteNewFile(dir, e.path.last(), e.data, &error);
    if (path.isEmpty()) return rollBack(error);
    r.written << path;
  }
  return r;
}

QString UnpackErrorText(const UnpackResult& r) {
  int n = 0;
  switch (r.error) {
    case UnpackError::None: return QString();
    case UnpackError::Damaged: n = onlinetx::kZipDamaged; break;
    case UnpackError::TooLarge: n = onlinetx::kZipTooLarge; break;
    case UnpackError::UnsafeName: n = onlinetx::kUnsafeName; break;
    case UnpackError::Write: n = onlinetx::kWriteFailed; break;
  }
  return Tx(n) + QLatin1Char(' ') + r.detail;
}

DownloadOutcome DownloadSubtitles(const OnlineEndpoint& endpoint, const QList<OnlineSubtitle>& rows,
                                  const QString& folder, const DownloadHooks& hooks, const UnpackLimits& limits) {
  DownloadOutcome out;
  out.folder = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
  if (!QFileInfo(folder).isDir()) {
    out.folderMissing = true;
    return out;
  }
  auto report = [&](DownloadProblem::Kind kind, const QString& detail) {
    out.problems.append({kind, detail});
    if (hooks.problem) hooks.problem(out.problems.last());
  };
  for (int i = 0; i < rows.size(); ++i) {
    if (hooks.progress) hooks.progress(i + 1);
    const OnlineSubtitle& row = rows[i];
    if (!row.Checked) continue;
    ++out.selected;
    if (row.ZipDownloadLink.isEmpty()) continue;
    QString zipBase;
    // The ZIP is named after the first non-empty of these fields; when all are empty the empty
    // name fails the check below.
    for (const QString& s : {row.IDSubtitle, row.SubFileName, row.imdb, row.MovieReleaseName})
      if (!s.isEmpty()) {
        zipBase = s;
        break;
      }
    const QString zipName = zipBase + QStringLiteral(".zip");
    // Both are checked because ".zip" adds four bytes that can push a 252-byte base over the
    // limit.
    if (!IsSafeBaseName(zipBase) || !IsSafeBaseName(zipName)) {
      report(DownloadProblem::Failed, Tx(onlinetx::kUnsafeName) + QLatin1Char(' ') + zipBase);
      continue;
    }
    QString why;
    const QUrl url = DownloadUrl(endpoint, row.ZipDownloadLink, &why);
    const HttpResult got = url.isValid() ? FetchFile(endpoint, url) : HttpResult{};
    if (!got.ok) {
      report(DownloadProblem::FetchFailed, row.ZipDownloadLink);
      continue;
    }
    QString error;
    const QString zipPath = WriteNewFile(folder, zipName, got.body, &error);
    if (zipPath.isEmpty()) {
      report(DownloadProblem::Failed, Tx(onlinetx::kWriteFailed) + QLatin1Char(' ') + error);
      continue;
    }
    out.written << zipPath;
    if (!QFileInfo::exists(zipPath)) {
      report(DownloadProblem::ZipMissing, zipPath);
      continue;
    }
    const UnpackResult unpacked = UnpackSubtitleZip(zipPath, folder, row.SubFileName, row.IDSubtitle, limits);
    if (!unpacked.ok()) {
      report(DownloadProblem::Failed, UnpackErrorText(unpacked));
      continue;
    }
    out.written << unpacked.written;
    // lastFile changes only when the entry named like the result was found; an unpacked folder
    // leaves it as it was.
    if (!unpacked.subtitleFile.isEmpty()) out.lastFile = unpacked.subtitleFile;
    ++out.downloaded;
  }
  return out;
}

}  // namespace tivra
