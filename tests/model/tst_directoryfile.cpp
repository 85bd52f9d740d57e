// Directory.dat: the record layout, what is never written (cut names, repeats), what a damaged
// file does, the start-up filtering, and the recent-file order.
#include <QtTest>

#include <QtEndian>

#include "model/directoryfile.h"

using namespace tivra;

// Lets both types be used as data columns and read with QFETCH.
Q_DECLARE_METATYPE(tivra::RecentFile)
Q_DECLARE_METATYPE(tivra::DirectoryData)

namespace tivra {
// Readable failures: the last folder, then title@folder per entry.
char* toString(const DirectoryData& d) {
  QStringList parts{d.lastFolder};
  for (const RecentFile& r : d.recent) parts << r.title + "@" + r.folder;
  return QTest::toString(parts.join(" | "));
}
// The folder part is empty, so a list prints as " | title@folder | ...".
char* toString(const QList<RecentFile>& list) { return toString(DirectoryData{QString(), list}); }
}  // namespace tivra

namespace {

using Recent = QList<RecentFile>;

// The text of a length-prefixed field of a record.
QString Field(const QByteArray& bytes, int record, int offset) {
  // Record r starts at r times kDirectoryRecordSize; mid clips at the array end for a short last
  // record.
  const QByteArray rec = bytes.mid(qsizetype(record) * kDirectoryRecordSize, kDirectoryRecordSize);
  // The byte at offset holds the field's length in bytes and the text follows it; the quint8 cast
  // keeps lengths of 128 and up from reading as negative.
  return QString::fromUtf8(rec.mid(offset + 1, quint8(rec.at(offset))));
}

// Opening for writing truncates any existing file, so each call replaces its content.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

}  // namespace

class DirectoryFileTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Record 0 holds the last folder with an empty title, and each recent file gets one record;
  // every record starts with its index as a little-endian qint32.
  void recordLayout() {
    const DirectoryData data{"/home/anna/Filmek", {{"Ének.srt", "/home/anna/Filmek"}, {"b.sub", "/tmp/x y"}}};
    const QByteArray bytes = EncodeDirectoryFile(data);
    // One folder record plus two recent files gives three records.
    QCOMPARE(bytes.size(), 3 * kDirectoryRecordSize);
    for (int r = 0; r < 3; ++r) QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + r * kDirectoryRecordSize), r);
    QCOMPARE(Field(bytes, 0, 4), QString());
    // The title field is a length byte plus 100 bytes from offset 4, so the folder field starts at
    // 4 + 1 + 100 = 105.
    QCOMPARE(Field(bytes, 0, 105), QString("/home/anna/Filmek"));
    QCOMPARE(Field(bytes, 1, 4), QString("Ének.srt"));  // UTF-8 bytes, the length counts bytes
    // "Ének.srt" has 8 characters but 9 bytes, since the accented letter takes two in UTF-8.
    QCOMPARE(quint8(bytes[kDirectoryRecordSize + 4]), quint8(9));
    QCOMPARE(Field(bytes, 2, 105), QString("/tmp/x y"));
    DirectoryData back;
    QVERIFY(DecodeDirectoryFile(bytes, &back));
    QCOMPARE(back, data);
  }

  // The limits count UTF-8 bytes: a title may have 100, a folder 200.
  void whatIsNotWritten_data() {
    QTest::addColumn<DirectoryData>("data");
    QTest::addColumn<DirectoryData>("written");
    const QString fits100 = QString(96, 'a') + ".srt";
    // 50 two-byte letters plus "a" make 101 bytes from only 51 characters, so a character count
    // would wrongly let it fit.
    const QString long101 = QString(50, QChar(0xE9)) + "a";  // 101 bytes in UTF-8
    const QString folder200 = "/" + QString(199, 'f');
    QTest::newRow("title of 100 bytes fits") << DirectoryData{"", {{fits100, "/d"}}}
                                             << DirectoryData{"", {{fits100, "/d"}}};
    QTest::newRow("longer title skipped, next numbered on")
        << DirectoryData{"", {{long101, "/d"}, {"b.srt", "/d"}}} << DirectoryData{"", {{"b.srt", "/d"}}};
    QTest::newRow("folder of 200 bytes fits") << DirectoryData{folder200, {}} << DirectoryData{folder200, {}};
    // A folder over the limit clears the last folder and drops every entry in that folder.
    QTest::newRow("longer folder left out whole")
        << DirectoryData{folder200 + "g", {{"a.srt", folder200 + "g"}}} << DirectoryData{"", {}};
    // "/d//e/" reads as "/d/e" and "/d/" as "/d", so the second entry repeats the first and is
    // dropped, while "A.srt" differs by case and is kept.
    QTest::newRow("repeat dropped, doubled separator read as one")
        << DirectoryData{"/d//e/", {{"a.srt", "/d"}, {"a.srt", "/d/"}, {"A.srt", "/d"}}}
        << DirectoryData{"/d/e", {{"a.srt", "/d"}, {"A.srt", "/d"}}};
    QTest::newRow("empty parts not written") << DirectoryData{"", {{"", "/d"}, {"a.srt", ""}}} << DirectoryData{};
  }
  void whatIsNotWritten() {
    QFETCH(DirectoryData, data);
    QFETCH(DirectoryData, written);
    const QByteArray bytes = EncodeDirectoryFile(data);
    // One folder record plus one record per entry that was written.
    QCOMPARE(bytes.size(), (1 + written.recent.size()) * kDirectoryRecordSize);
    DirectoryData back;
    QVERIFY(DecodeDirectoryFile(bytes, &back));
    QCOMPARE(back, written);
  }

  void damagedFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    // Two records: the folder "/d" and one entry.
    const QByteArray good = EncodeDirectoryFile({"/d", {{"a.srt", "/d"}}});
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut record") << good.left(good.size() - 1);
    QByteArray overlong = good;
    // Offset 4 of record 1 is the title length; 101 points past the 100-byte field.
    overlong[kDirectoryRecordSize + 4] = char(101);
    QTest::newRow("title length past its field") << overlong;
    QByteArray badText = good;
    // Offset 5 is the first title byte, and 0xFF never occurs in UTF-8.
    badText[kDirectoryRecordSize + 5] = char(0xFF);
    QTest::newRow("not UTF-8") << badText;
  }
  void damagedFiles() {
    QFETCH(QByteArray, bytes);
    // Pre-filled data shows that a failed decode also clears the output.
    DirectoryData data{"x", {{"y", "z"}}};
    QVERIFY(!DecodeDirectoryFile(bytes, &data));
    QCOMPARE(data, DirectoryData());
    QTemporaryDir dir;
    const QString path = dir.filePath("Directory.dat");
    WriteBytes(path, bytes);
    QCOMPARE(LoadDirectoryFile(path), DirectoryData());
    QVERIFY(!QFile::exists(path));  // a damaged file is deleted; the list starts empty
  }

  // sub/a.srt, sub/c.srt and d.srt exist, while gone.srt and the stored last folder do not.
  void startupSkipsWhatIsGone() {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("sub");
    const QString sub = dir.filePath("sub");
    for (const QString& name : QStringList{sub + "/a.srt", sub + "/c.srt", dir.filePath("d.srt")})
      WriteBytes(name, "1");
    const QString path = dir.filePath("Directory.dat");
    WriteBytes(path, EncodeDirectoryFile({"/no/such/folder",
                                          {{"a.srt", sub}, {"gone.srt", sub}, {"c.srt", sub}, {"d.srt", dir.path()}}}));
    // A stale copy of an entry (as another program version may write) counts once.
    QByteArray bytes;
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    bytes = f.readAll();
    f.close();
    // Appends a second copy of record 1, the a.srt entry, index included.
    bytes += bytes.mid(kDirectoryRecordSize, kDirectoryRecordSize);
    WriteBytes(path, bytes);
    const DirectoryData data = LoadDirectoryFile(path);
    // gone.srt is dropped, the rest keep their order, and the extra copy of a.srt is not repeated.
    const Recent expected{{"a.srt", sub}, {"c.srt", sub}, {"d.srt", dir.path()}};
    QCOMPARE(data.recent, expected);
    QCOMPARE(data.lastFolder, sub);  // the stored one is gone: the first entry's folder

    // A last folder that exists is kept as stored, and a missing file loads as empty data.
    WriteBytes(path, EncodeDirectoryFile({dir.path(), {}}));
    QCOMPARE(LoadDirectoryFile(path).lastFolder, dir.path());
    QCOMPARE(LoadDirectoryFile(dir.filePath("none.dat")), DirectoryData());
  }

  void writtenOwnerOnly() {
    QTemporaryDir dir;
    // The conf folder does not exist yet, so the write also has to create it.
    const QString path = dir.filePath("conf/Directory.dat");
    const DirectoryData data{dir.path(), {{"a.srt", dir.path()}}};
    QVERIFY(WriteDirectoryFile(path, data));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // No group or other permission bit may be set on the written file.
    QCOMPARE(QFile::permissions(path) & others, QFileDevice::Permissions());
    QVERIFY(QFile::permissions(path).testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), EncodeDirectoryFile(data));
  }

  // The list holds at most four files; the bool says whether AddRecentFile changed the list.
  void addRecentFile_data() {
    QTest::addColumn<Recent>("before");
    QTest::addColumn<RecentFile>("added");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<Recent>("after");
    const RecentFile a{"a.srt", "/f"}, b{"b.srt", "/f"}, c{"c.srt", "/f"}, d{"d.srt", "/g"}, e{"e.srt", "/g"};
    QTest::newRow("first file") << Recent{} << a << true << Recent{a};
    QTest::newRow("already first") << Recent{a, b, c} << a << false << Recent{a, b, c};
    // A trailing separator on the folder matches the stored "/f", so the entry is already first
    // and nothing changes.
    QTest::newRow("first, written with a trailing separator") << Recent{a, b} << RecentFile{"a.srt", "/f/"} << false
                                                               << Recent{a, b};
    QTest::newRow("third moves to the top") << Recent{a, b, c, d} << c << true << Recent{c, a, b, d};
    QTest::newRow("fourth moves to the top") << Recent{a, b, c, d} << d << true << Recent{d, a, b, c};
    QTest::newRow("new file pushes the fourth out") << Recent{a, b, c, d} << e << true << Recent{e, a, b, c};
    // Titles compare case-sensitively, so "A.srt" is a new entry placed above "a.srt".
    QTest::newRow("other letter case is another file") << Recent{a} << RecentFile{"A.srt", "/f"} << true
                                                        << Recent{{"A.srt", "/f"}, a};
    QTest::newRow("no folder: not a file") << Recent{a} << RecentFile{"x.srt", ""} << false << Recent{a};
  }
  // AddRecentFile edits before in place, so before is compared with the expected list afterwards.
  void addRecentFile() {
    QFETCH(Recent, before);
    QFETCH(RecentFile, added);
    QFETCH(bool, changed);
    QFETCH(Recent, after);
    QCOMPARE(AddRecentFile(before, added), changed);
    QCOMPARE(before, after);
  }
};

QTEST_GUILESS_MAIN(DirectoryFileTest)
#include "tst_directoryfile.moc"
