// The stream items of the video pop-up, the information box, the frame-rate query and the
// library switch, on the real player and the real media-information library.
#include <mpv/client.h>

#include <QAbstractButton>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtTest>

#include "fakemessages.h"
#include "model/texts.h"
#include "player/tmovieinfolong.h"
#include "player/videopanel.h"
#include "tools/mediainfo.h"

using namespace tivra;

namespace {

QString Media(const char* name) { return QStringLiteral(TIVRA_TEST_MEDIA "/") + QLatin1String(name); }

struct Fixture {
  SubtitleDocument doc;
  FakeMessages msgs;
  QWidget window;
  VideoPanel* panel = nullptr;

  Fixture() {
    window.resize(480, 400);
    auto* layout = new QVBoxLayout(&window);
    panel = new VideoPanel(&doc, &msgs, &window, VideoPlayer::Output::Headless);
    layout->addWidget(panel);
    window.show();
  }
  QAction* Item(const QString& name) const {
    for (QAction* a : panel->findChildren<QAction*>())
      if (a->objectName() == name) return a;
    qFatal("no item %s", qPrintable(name));
  }
  QAction* Item(const char* name) const { return Item(QLatin1String(name)); }
  QString Aid() const {
    char* s = mpv_get_property_string(panel->player()->handle(), "aid");
    const QString r = s ? QString::fromUtf8(s) : QString();
    mpv_free(s);
    return r;
  }
  // Every stream item that shows, as "name=caption" (a check mark as "*").
  QStringList Shown() const {
    QStringList r;
    for (QAction* a : panel->popupMenu()->actions()) {
      const QString name = a->objectName();
      if (!a->isVisible() || !(name.startsWith(QLatin1String("MIVideo")) || name.startsWith(QLatin1String("MIAudio")) ||
                               name.startsWith(QLatin1String("MISubtitle"))))
        continue;
      r << name + QLatin1Char('=') + a->text() + (a->isChecked() ? QStringLiteral("*") : QString());
    }
    return r;
  }
};

// Answers the next modal message box: returns its text through `text` and presses `button`.
void AnswerBox(QString* text, QMessageBox::StandardButton button) {
  QTimer::singleShot(0, [text, button] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    *text = box->text();
    box->button(button)->click();
  });
}

}  // namespace

class TestVideoStreams : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void init() { SetLanguage(kEnglish); }

  void libraryItemsAndSwitchingAudio() {
    if (!qEnvironmentVariableIsEmpty("TIVRA_MEDIAINFO_LIBRARY")) QSKIP("run without the library");
    Fixture f;
    QVERIFY(f.panel->LoadVideo(Media("clip.mkv")));
    QCOMPARE(f.Shown(), (QStringList{
                            "MIVideoMain=Video", "MIVideo1=V: (H264 Constrained Baseline@L1.3, 320x240) *",
                            "MIAudioMain=Audio", "MIAudio1=A:  (, 48.0 kHz, 104 kb/s) [default]*",
                            "MIAudio2=A:  (, 48.0 kHz, 118 kb/s) ", "MISubtitleMain=Subtitle",
                            "MISubtitle1=S: Hungarian [hu] (UTF-8) [default]"}));
    QCOMPARE(f.Item("MISubtitle1")->statusTip(), QStringLiteral("4#S_TEXT/UTF8"));
    QCOMPARE(f.Item("MIextract1")->statusTip(), QStringLiteral("4#S_TEXT/UTF8#hun"));

    // Switching: the second item's stream plays, the first loses its mark; a click on the checked
    // item changes nothing.
    QCOMPARE(f.Aid(), QStringLiteral("1"));
    f.Item("MIAudio2")->trigger();
    QVERIFY(f.Item("MIAudio2")->isChecked());
    QVERIFY(!f.Item("MIAudio1")->isChecked());
    QCOMPARE(f.Aid(), QStringLiteral("2"));
    f.Item("MIAudio2")->trigger();
    QVERIFY(f.Item("MIAudio2")->isChecked());
    QCOMPARE(f.Aid(), QStringLiteral("2"));
    // A click on a subtitle item itself does nothing; the file's own subtitles stay off.
    f.Item("MISubtitle1")->trigger();
    QCOMPARE(QString::fromUtf8(mpv_get_property_string(f.panel->player()->handle(), "sid")), QStringLiteral("no"));

    // The export items wait for the extraction: disabled until it is there, then they hand it the
    // video and the track description.
    QAction* extract = f.Item("MIextract1");
    QVERIFY(!extract->isEnabled());
    QStringList asked;
    f.panel->streams()->SetSubtitleExtractor(
        [&asked](const QString& video, const QString& track) { asked << video << track; });
    QVERIFY(extract->isEnabled());
    extract->trigger();
    QCOMPARE(asked, (QStringList{Media("clip.mkv"), "4#S_TEXT/UTF8#hun"}));

    // The library switch swaps the captions to the player's names and back.
    QAction* library = f.Item("MIMediaInfo");
    QVERIFY(library->isVisible() && library->isChecked());
    library->trigger();
    QVERIFY(!library->isChecked());
    QCOMPARE(f.Shown(), (QStringList{"MIAudioMain=Audio", "MIAudio1=A: (flac) [default]", "MIAudio2=A: (flac)*",
                                     "MISubtitleMain=Subtitle", "MISubtitle1=S: Hungarian [hu] (UTF-8) [default]"}));
    QVERIFY(f.Item("MISubtitle1")->statusTip().isEmpty());
    QVERIFY(!extract->isEnabled());
    library->trigger();
    QCOMPARE(f.Item("MIAudio1")->text(), QStringLiteral("A:  (, 48.0 kHz, 104 kb/s) [default]"));
    QVERIFY(f.Item("MIVideoMain")->isVisible());
    QCOMPARE(f.Item("MISubtitle1")->statusTip(), QStringLiteral("4#S_TEXT/UTF8"));
    QVERIFY(extract->isEnabled());

    // Switched off before an opening: the library is not asked and the player's names show.
    library->trigger();
    QVERIFY(f.panel->LoadVideo(Media("clip_amp.mkv")));
    QCOMPARE(f.Shown(), (QStringList{"MIAudioMain=Audio", "MIAudio1=A: Forced (flac) [forced]*",
                                     "MIAudio2=A: [eng] Director && Writer commentary, recorded in the studio in 2019 (flac)",
                                     "MISubtitleMain=Subtitle", "MISubtitle1=S: [eng] Signs && Songs (subrip) [default]"}));
    QVERIFY(f.panel->streams()->info().longReport.isEmpty());
    QCOMPARE(f.panel->streams()->info().frameCount, 150);
  }

  void ampersandsAndNoSubtitle() {
    if (!qEnvironmentVariableIsEmpty("TIVRA_MEDIAINFO_LIBRARY")) QSKIP("run without the library");
    Fixture f;
    SetLanguage(kHungarian);
    f.panel->RetranslateTexts();
    QVERIFY(f.panel->LoadVideo(Media("clip_amp.mkv")));
    // A title with "&" keeps it: the menu would otherwise take it for an accelerator.
    QCOMPARE(f.Item("MISubtitle1")->text(), QStringLiteral("F: English [en] (UTF-8) (Signs && Songs) [default]"));
    QCOMPARE(f.Item("MIVideo1")->text(), QStringLiteral("V: Tom && Jerry (H264 Constrained Baseline@L1.3, 320x240) "));
    QVERIFY(f.Item("MIAudio1")->text().endsWith(QLatin1String("[forced]")));
    QVERIFY(f.Item("MIAudio1")->isChecked());
    QVERIFY(!f.Item("MISubtitleN")->isVisible());

    // The next opening starts from empty items: a clip without subtitles shows "no subtitle".
    QVERIFY(f.panel->LoadVideo(Media("clip_av.mkv")));
    QVERIFY(!f.Item("MISubtitle1")->isVisible());
    QVERIFY(f.Item("MISubtitleN")->isVisible());
    QCOMPARE(f.Item("MISubtitleN")->text(), QStringLiteral("F: Nincs felirat"));
    QCOMPARE(f.panel->streams()->info().subtitleCount, 0);

    // A file that is not a video leaves every item hidden and no information behind.
    QVERIFY(!f.panel->LoadVideo(Media("not_a_video.avi")));
    QCOMPARE(f.Shown(), (QStringList{"MIAudioMain=Audió", "MISubtitleMain=Felirat"}));
    f.msgs.shown.clear();
    f.panel->streams()->MIFilminfoClick();
    QCOMPARE(f.msgs.shown.size(), 1);
    QCOMPARE(f.msgs.shown[0].lines.value(0), QStringLiteral("Még nem elérhető ez a lekérdezés!"));
  }

  void informationBoxAndLongReport() {
    if (!qEnvironmentVariableIsEmpty("TIVRA_MEDIAINFO_LIBRARY")) QSKIP("run without the library");
    Fixture f;
    QAction* info = f.Item("MIFilminfo");
    QVERIFY(!info->isEnabled());
    f.panel->streams()->MIFilminfoClick();
    QCOMPARE(f.msgs.shown.size(), 1);
    QCOMPARE(f.msgs.shown[0].lines.value(0), QStringLiteral("I'm loading the video! Please, try it later!"));

    QVERIFY(f.panel->LoadVideo(Media("clip.mkv")));
    QVERIFY(info->isEnabled());
    const VideoInfo& v = f.panel->streams()->info();
    QCOMPARE(v.hashText, MovieHash(Media("clip.mkv")).text);
    QCOMPARE(v.fileSizeBytes, QFileInfo(Media("clip.mkv")).size());
    QString text;
    AnswerBox(&text, QMessageBox::No);
    info->trigger();
    QStringList lines = text.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 12);
    QCOMPARE(lines[0], QStringLiteral("Filename: \t\tclip.mkv"));
    QCOMPARE(lines[1], QStringLiteral("Resolution: \t320x240 pixel"));
    QCOMPARE(lines[4], QStringLiteral("Total time: \t00:00:06,000"));
    QCOMPARE(lines[9], QStringLiteral("Hash: \t\t") + v.hashText);
    QVERIFY(!f.panel->streams()->longReportWindow()->isVisible());

    // Yes opens the long report.
    QTimer::singleShot(0, [&f] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      QTimer::singleShot(0, [&f] {
        TMovieInfoLong* w = f.panel->streams()->longReportWindow();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Movie information"));
        QVERIFY(w->MemoLong->toPlainText().contains(QLatin1String("Matroska")));
        w->reject();
      });
      box->button(QMessageBox::Yes)->click();
    });
    info->trigger();
    QVERIFY(!f.panel->streams()->longReportWindow()->isVisible());
  }

  void frameRateOfAnyVideo() {
    Fixture f;
    QVERIFY(f.panel->LoadVideo(Media("clip.mkv")));
    f.panel->PauseVideo(true);
    f.panel->SeekToMs(2000);
    QVERIFY(f.panel->player()->WaitForSeek(5000));
    QString answer;
    f.panel->streams()->askFpsVideoFile = [&answer] { return answer; };
    struct Case {
      const char* file;
      int number;
      QString line;
    };
    const Case cases[] = {
        {"", -1, {}},  // nothing chosen: nothing shown
        {"clip_av.mkv", 1, "25,000"},
        {"not_a_video.avi", 0, "I can't get the FPS value!"},
        {"subtitle_only.srt", 0, "I can't get the FPS value!"},
    };
    for (const Case& c : cases) {
      f.msgs.shown.clear();
      answer = *c.file ? Media(c.file) : QString();
      f.panel->streams()->MIfpsertekClick();
      if (c.number < 0) {
        QVERIFY(f.msgs.shown.isEmpty());
        continue;
      }
      QCOMPARE(f.msgs.shown.size(), 1);
      QCOMPARE(f.msgs.shown[0].number, c.number);
      QCOMPARE(f.msgs.shown[0].lines.value(0), c.line);
    }
    // The query had a core of its own: the open video is where it was.
    QCOMPARE(f.panel->player()->FileName(), Media("clip.mkv"));
    QCOMPARE(f.panel->player()->PositionMs(), 2000);
  }

  // Run with TIVRA_MEDIAINFO_LIBRARY naming a file that is not there.
  void withoutLibrary() {
    if (qEnvironmentVariableIsEmpty("TIVRA_MEDIAINFO_LIBRARY")) QSKIP("run with the library pointed away");
    QVERIFY(!TMediaInfo::Instance().available());
    Fixture f;
    QVERIFY(!f.Item("MIMediaInfo")->isVisible());
    QVERIFY(f.panel->LoadVideo(Media("clip.mkv")));
    QCOMPARE(f.Shown(), (QStringList{"MIAudioMain=Audio", "MIAudio1=A: (flac) [default]*", "MIAudio2=A: (flac)",
                                     "MISubtitleMain=Subtitle", "MISubtitle1=S: [hun] (subrip) [default]"}));
    f.panel->streams()->SetSubtitleExtractor([](const QString&, const QString&) {});
    QVERIFY(!f.Item("MIextract1")->isEnabled());  // no track description without the library
    const VideoInfo& v = f.panel->streams()->info();
    QCOMPARE(v.frameCount, 150);
    QCOMPARE(v.frameRateText, QStringLiteral("25,000"));
    QCOMPARE(v.durationText, QStringLiteral("00:00:06,000"));
    QVERIFY(v.longReport.isEmpty());
    QString text;
    AnswerBox(&text, QMessageBox::Ok);  // no long report: one OK button
    f.Item("MIFilminfo")->trigger();
    QCOMPARE(text.split(QStringLiteral("\r\n")).size(), 10);
    // The frame-rate query still answers, from the player alone.
    f.panel->streams()->askFpsVideoFile = [] { return Media("clip_av.mkv"); };
    f.msgs.shown.clear();
    f.panel->streams()->MIfpsertekClick();
    QCOMPARE(f.msgs.shown.size(), 1);
    QCOMPARE(f.msgs.shown[0].lines.value(0), QStringLiteral("25,000"));
  }
};

QTEST_MAIN(TestVideoStreams)
#include "tst_videostreams.moc"
