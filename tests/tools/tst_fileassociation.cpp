// File-type association in a home of its own: the desktop entry and mimeapps.list as the desktop
// tools (xdg-mime, gio, desktop-file-validate) read them, other entries kept, undoing, failures.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "tools/fileassociation.h"

using namespace tivra;

namespace {

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Write(const QString& path, const QByteArray& data) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// A temporary home with the XDG folders inside it, and the desktop tools run against it.
struct Home {
  QTemporaryDir dir;
  AssociationFolders folders;
  QString program;

  Home() {
    folders.applications = dir.filePath(QStringLiteral("data/applications"));
    folders.mimeappsList = dir.filePath(QStringLiteral("config/mimeapps.list"));
    // A program path that needs every kind of quoting the Desktop Entry rules have ("%" aside:
    // GLib looks for the program before it undoes "%%", so such a path defeats gio whatever the
    // entry says; the quoting table covers it).
    program = dir.filePath(QStringLiteral("bin dir/it's \"a\" $x `y` \\z/tivra"));
    Write(program, "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/opened\"\n");
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  QString Run(const QString& tool, const QStringList& args) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), dir.filePath(QStringLiteral("etc-xdg")));
    // The system's MIME database but none of its applications: what the machine has installed
    // (a packaged entry of this very program among them) must not answer for the user's choice.
    const QString system = dir.filePath(QStringLiteral("system"));
    QDir().mkpath(system);
    QFile::link(QStringLiteral("/usr/share/mime"), system + QStringLiteral("/mime"));
    env.insert(QStringLiteral("XDG_DATA_DIRS"), system);
    env.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
    env.remove(QStringLiteral("DESKTOP_SESSION"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(tool, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
  }
  QString XdgDefault(const char* mime) const {
    return Run(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), QLatin1String(mime)});
  }
  QString Gio(const char* mime) const { return Run(QStringLiteral("gio"), {QStringLiteral("mime"), QLatin1String(mime)}); }
};

}  // namespace

class TestFileAssociation : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void execQuoting_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << "/usr/bin/tivra" << "\"/usr/bin/tivra\" %f";
    QTest::newRow("blank") << "/opt/my apps/tivra" << "\"/opt/my apps/tivra\" %f";
    QTest::newRow("quote dollar backtick") << "/a\"b$c`d" << "\"/a\\\\\"b\\\\$c\\\\`d\" %f";
    QTest::newRow("backslash") << "/a\\b" << "\"/a\\\\\\\\b\" %f";
    QTest::newRow("percent") << "/100%/t" << "\"/100%%/t\" %f";
    QTest::newRow("line break") << "/a\nb" << "";
  }
  void execQuoting() {
    QFETCH(QString, program);
    QTEST(DesktopExecValue(program), "exec");
  }

  void registerInFreshHome() {
    Home home;
    const AssociationResult r = RegisterFileAssociation(QStringLiteral(".srt"), home.program, home.folders);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(home.XdgDefault("application/x-subrip"), QStringLiteral("tivra.desktop"));
    QVERIFY2(home.Gio("application/x-subrip").contains(QStringLiteral("tivra.desktop")), qPrintable(home.Gio("application/x-subrip")));
    QVERIFY(home.XdgDefault("text/x-microdvd").isEmpty());
    QVERIFY(IsFileAssociated(QStringLiteral(".srt"), home.folders));
    QVERIFY(!IsFileAssociated(QStringLiteral(".sub"), home.folders));
    const QString entry = QDir(home.folders.applications).filePath(QStringLiteral("tivra.desktop"));
    const QString validation = home.Run(QStringLiteral("desktop-file-validate"), {entry});
    QVERIFY2(!validation.contains(QStringLiteral("error")), qPrintable(validation));
    // gio runs the entry the way a file manager would: the odd path arrives whole, the file as one argument.
    const QString subtitle = home.dir.filePath(QStringLiteral("a film.srt"));
    QVERIFY(Write(subtitle, "1\n"));
    home.Run(QStringLiteral("gio"), {QStringLiteral("launch"), entry, subtitle});
    QTRY_COMPARE(Read(QFileInfo(home.program).dir().filePath(QStringLiteral("opened"))).trimmed(), subtitle.toUtf8());
  }

  void editsKeepOtherEntries() {
    Home home;
    const QByteArray before =
        "# kept\n[Default Applications]\naudio/aac=player.desktop\ntext/x-ssa=other.desktop;\n\n"
        "[Added Associations]\ntext/x-ssa=other.desktop;\n\n[Removed Associations]\nimage/png=x.desktop;\n";
    QVERIFY(Write(home.folders.mimeappsList, before));
    QVERIFY(RegisterFileAssociation(QStringLiteral(".ass"), home.program, home.folders).ok);
    QCOMPARE(Read(home.folders.mimeappsList),
             QByteArray("# kept\n[Default Applications]\naudio/aac=player.desktop\ntext/x-ssa=tivra.desktop;\n\n"
                        "[Added Associations]\ntext/x-ssa=tivra.desktop;other.desktop;\n\n[Removed Associations]\n"
                        "image/png=x.desktop;\n"));
    QCOMPARE(home.XdgDefault("text/x-ssa"), QStringLiteral("tivra.desktop"));
    QVERIFY(RegisterFileAssociation(QStringLiteral(".sub"), home.program, home.folders).ok);
    QVERIFY(RegisterFileAssociation(QStringLiteral(".sub"), home.program, home.folders).ok);  // twice: still one line
    QCOMPARE(Read(home.folders.mimeappsList).count("text/x-microdvd=tivra.desktop;"), 2);

    // Undoing gives the other program its place back and leaves the rest alone; the entry stays
    // while a type still points at it.
    QVERIFY(UnregisterFileAssociation(QStringLiteral(".ass"), home.folders).ok);
    QCOMPARE(Read(home.folders.mimeappsList),
             QByteArray("# kept\n[Default Applications]\naudio/aac=player.desktop\ntext/x-microdvd=tivra.desktop;\n\n"
                        "[Added Associations]\ntext/x-ssa=other.desktop;\ntext/x-microdvd=tivra.desktop;\n\n"
                        "[Removed Associations]\nimage/png=x.desktop;\n"));
    QVERIFY(home.XdgDefault("text/x-ssa") != QStringLiteral("tivra.desktop"));
    QVERIFY(Read(QDir(home.folders.applications).filePath(QStringLiteral("tivra.desktop"))).contains("\nMimeType=text/x-microdvd;\n"));
    QVERIFY(UnregisterFileAssociation(QStringLiteral(".sub"), home.folders).ok);
    QVERIFY(!QFile::exists(QDir(home.folders.applications).filePath(QStringLiteral("tivra.desktop"))));
    QVERIFY(home.XdgDefault("text/x-microdvd").isEmpty());
    QVERIFY(Read(home.folders.mimeappsList).startsWith("# kept\n[Default Applications]\naudio/aac=player.desktop\n"));
  }

  void failuresAreReported() {
    Home home;
    // The configuration folder is a file: nothing can be written there.
    QVERIFY(Write(home.dir.filePath(QStringLiteral("config")), "not a folder"));
    const AssociationResult r = RegisterFileAssociation(QStringLiteral(".srt"), home.program, home.folders);
    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
    QVERIFY(!RegisterFileAssociation(QStringLiteral(".vtt"), home.program, home.folders).ok);
    QVERIFY(!RegisterFileAssociation(QStringLiteral(".srt"), home.dir.filePath(QStringLiteral("missing")), home.folders).ok);
  }
};

QTEST_GUILESS_MAIN(TestFileAssociation)
#include "tst_fileassociation.moc"
