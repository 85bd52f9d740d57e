/*
 * Checks the message-template builder and the dialog-answer resolver against fixed tables.
 * BuildMessageLines turns a template number and an argument list into three lines and a caption
 * flag, so the lines rows pin the exact Hungarian output for each number, including numbers that
 * give nothing and missing arguments. ResolveAnswer maps a dialog context, the pressed button and
 * whether a file is loaded to a token, an action and save hints, and answers_data lists every
 * combination checked. The language is global state, so init and cleanup set Hungarian around each
 * test.
 */
#include <QtTest>

#include "model/messagetemplates.h"
#include "model/texts.h"

using namespace tivra;

// QTest columns of these enum types need the metatype declaration; without it addColumn and QFETCH
// on DialogButton and AnswerAction do not compile.
Q_DECLARE_METATYPE(tivra::DialogButton)
Q_DECLARE_METATYPE(tivra::AnswerAction)

class MessageTemplatesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // SetLanguage changes state that every later build reads, so resetting before and after each
  // test keeps the English switch in followsTheLanguage from leaking into other rows.
  void init() { SetLanguage(kHungarian); }
  void cleanup() { SetLanguage(kHungarian); }

  void lines_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("expected");
    // Shared closing line: templates 3, 4, 7 and 35 end with it, and 36 appends its
    // unbreakable-line count to it.
    const QString lista = QStringLiteral("További információt a \"Lista\" box (F5) alatt találsz!");
    QTest::newRow("1 fps") << 1 << QStringList{"25"} << QStringList{"Az FPS értéke: 25", "", ""};
    QTest::newRow("2 write protected") << 2 << QStringList{"a.sub"}
                                       << QStringList{"Írásvédett a következő file:", "a.sub", "A kért mentés nem sikerült!"};
    QTest::newRow("3 overlaps") << 3 << QStringList{"4"} << QStringList{"Ennyi átfedési hibát találtam: 4", lista, ""};
    QTest::newRow("4 overlaps and others") << 4 << QStringList{"4", "2"}
                                           << QStringList{"Ennyi átfedési hibát találtam: 4", "Egyéb hiba: 2", lista};
    QTest::newRow("7 plus") << 7 << QStringList{"3", "5"} << QStringList{"Ennyit találtam:", "3+5", lista};
    QTest::newRow("8 unbreakable") << 8 << QStringList{"6"}
                                   << QStringList{"Nem találtam módosítandó sort!", "De volt 6 darab nem törhető sor!", ""};
    // Template 10 skips the first argument and shows the second, so both must be given for the
    // needle to appear.
    QTest::newRow("10 uses B") << 10 << QStringList{"ignored", "needle"} << QStringList{"Nincs (több) ilyen:", "needle", ""};
    QTest::newRow("19 save question") << 19 << QStringList{"film.srt"}
                                      << QStringList{"Elmentsem a film.srt változásait?", "", ""};
    QTest::newRow("21 exists") << 21 << QStringList{"x cd1.srt"} << QStringList{"Már létezik a file: x cd1.srt", "Felülírjam?", ""};
    QTest::newRow("23 both protected") << 23 << QStringList{"a", "b"}
                                       << QStringList{"Írásvédett mindkét file:", "a, b", "A kért szétválasztás nem sikerült!"};
    QTest::newRow("34 exclamation") << 34 << QStringList{"err"} << QStringList{"Hiba a videó megnyitásakor:!", "err", ""};
    QTest::newRow("35 line counts") << 35 << QStringList{"1", "2", "3"}
                                    << QStringList{"Ennyi sort módosítottam:",
                                                   "Egysoros: 1;       Kétsoros: 2;       Háromsoros: 3", lista};
    QTest::newRow("36 with unbreakable") << 36 << QStringList{"1", "2", "3", "4"}
                                         << QStringList{"Ennyi sort módosítottam:",
                                                        "Egysoros: 1;       Kétsoros: 2;       Háromsoros: 3",
                                                        lista + " De volt 4 darab nem törhető sor!"};
    QTest::newRow("37 folder") << 37 << QStringList{"/x"}
                               << QStringList{"A következő könyvtárat nem tudtam létrehozni:", "/x", "Kérem, hozza létre manuálisan!"};
    QTest::newRow("38 free lines") << 38 << QStringList{"a", "b", ".srt", "d"} << QStringList{"a", "b .srt", "d"};
    // Numbers 0, 26 and 39 give three empty lines whatever the arguments are.
    QTest::newRow("26 is empty") << 26 << QStringList{"a", "b"} << QStringList{"", "", ""};
    QTest::newRow("0 is empty") << 0 << QStringList{"a"} << QStringList{"", "", ""};
    QTest::newRow("39 is empty") << 39 << QStringList{"a"} << QStringList{"", "", ""};
    // With no arguments template 22 still gives its fixed text and leaves the other lines empty
    // instead of failing.
    QTest::newRow("missing args are empty") << 22 << QStringList{}
                                            << QStringList{"Sikeresen megtörtént a szétválasztás! A 2 file neve:", "", ""};
  }
  void lines() {
    QFETCH(int, number);
    QFETCH(QStringList, args);
    QFETCH(QStringList, expected);
    const MessageLines m = BuildMessageLines(number, args);
    // The extra parentheses stop the commas in the braced list from splitting the QCOMPARE macro
    // arguments.
    QCOMPARE((QStringList{m.line1, m.line2, m.line3}), expected);
    // Only template 33 sets replacesCaption, so every table row must leave it false.
    QVERIFY(!m.replacesCaption);
  }

  void template33ReplacesTheCaption() {
    const MessageLines m = BuildMessageLines(33, {"film.avi", "codec missing"});
    QVERIFY(m.replacesCaption);
    QCOMPARE(m.caption, QString("Hiba a videó megnyitásakor:"));
    QCOMPARE(m.line1, QString("film.avi"));
    QCOMPARE(m.line2, QString("codec missing"));
    QCOMPARE(m.line3, QString("Hiba a videó ablak beállításakor, lehet nincs jó codec fent a gépen!"));
  }

  // English lasts only for this test because cleanup puts Hungarian back; template 12 ends with
  // the English form of the shared closing line.
  void followsTheLanguage() {
    SetLanguage(kEnglish);
    const MessageLines m = BuildMessageLines(12, {"7"});
    QCOMPARE(m.line1, QString("Have modified this many lines: 7"));
    QCOMPARE(m.line2, QString("For any further information click on \"List\" or F5"));
  }

  void answers_data() {
    QTest::addColumn<QString>("context");
    QTest::addColumn<DialogButton>("button");
    QTest::addColumn<bool>("fileLoaded");
    QTest::addColumn<QString>("token");
    QTest::addColumn<AnswerAction>("action");
    QTest::addColumn<QString>("ask");
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("suppress");
    using B = DialogButton;
    using A = AnswerAction;
    // One struct per case keeps the table readable; the loop below turns the C strings into
    // QString columns. ask and flag are the expected save hints, sup whether suppression is set.
    struct Row { const char* ctx; B b; bool loaded; const char* token; A action; const char* ask; int flag; bool sup; };
    // The two mentes2 Yes rows differ only in fileLoaded: the ask is "nem" with a file loaded and
    // "igen" without, suppression set in both. A button a context does not handle, such as Ok for
    // semmit or any button for an unknown context, gives the context itself as the token and no
    // action.
    const Row rows[] = {
        {"semmit", B::Yes, true, "igen", A::None, "", 0, false},
        {"semmit", B::No, true, "nem", A::None, "", 0, false},
        {"semmit", B::Cancel, true, "nem", A::None, "", 0, false},
        {"felulir", B::Yes, true, "igen", A::CloseBrowser, "", 0, false},
        {"felulir", B::No, true, "nem", A::None, "", 0, false},
        {"mentes", B::Yes, true, "mentes", A::Save, "igen", 1, false},
        {"mentes", B::No, true, "mentes", A::None, "", 0, false},
        {"mentes", B::Cancel, true, "mentes", A::None, "", 0, false},
        {"mentes2", B::Yes, true, "mentes3", A::Save, "nem", 1, true},
        {"mentes2", B::Yes, false, "mentes3", A::Save, "igen", 1, true},
        {"mentes2", B::No, true, "mentes2", A::None, "", 0, false},
        {"mentes2", B::Cancel, true, "nemlepki", A::None, "", 0, false},
        {"mentes4", B::Yes, true, "igen", A::None, "", 0, false},
        {"mentes4", B::No, true, "mentes4", A::None, "", 0, false},
        {"felbontas", B::No, true, "nem", A::None, "", 0, false},
        {"felbontas", B::Cancel, true, "felbontas", A::None, "", 0, false},
        {"FPS", B::Cancel, true, "nem", A::None, "", 0, false},
        {"torol", B::Yes, true, "igen", A::None, "", 0, false},
        {"hozzarendeles", B::No, true, "nem", A::None, "", 0, false},
        {"extract", B::Yes, true, "igen", A::None, "", 0, false},
        {"extract", B::No, true, "extract", A::None, "", 0, false},
        {"utomentes", B::Yes, true, "utomentes", A::SaveReplaced, "nem", 0, false},
        {"utomentes", B::No, true, "nem", A::None, "", 0, false},
        {"utomentes2", B::Yes, true, "utomentes2", A::SecondAutoSave, "", 0, false},
        {"utomentes2", B::Cancel, true, "nem", A::None, "", 0, false},
        {"veglegki", B::Yes, true, "veglegki", A::Save, "nem", 0, false},
        {"veglegki", B::No, true, "veglegki", A::None, "", 0, false},
        {"veglegki", B::Cancel, true, "nemlepki", A::None, "", 0, false},
        {"kilepes", B::Yes, true, "kilepes", A::None, "", 0, false},
        {"kilepes", B::No, true, "nemlepki", A::None, "", 0, false},
        {"kilepes", B::Cancel, true, "nemlepki", A::None, "", 0, false},
        {"unknown", B::Yes, true, "unknown", A::None, "", 0, false},
        {"semmit", B::Ok, true, "semmit", A::None, "", 0, false},
    };
    int i = 0;
    for (const Row& r : rows) {
      // The row name is built from a running index and the context, so repeated contexts still get
      // distinct row names.
      QTest::addRow("%d %s", i++, r.ctx) << QString::fromLatin1(r.ctx) << r.b << r.loaded << QString::fromLatin1(r.token)
                                         << r.action << QString::fromLatin1(r.ask) << r.flag << r.sup;
    }
  }
  void answers() {
    QFETCH(QString, context);
    QFETCH(DialogButton, button);
    QFETCH(bool, fileLoaded);
    const AnswerOutcome out = ResolveAnswer(context, button, fileLoaded);
    // QTEST compares with the named column of the current row, so the expected values need no
    // QFETCH.
    QTEST(out.token, "token");
    QTEST(out.action, "action");
    QTEST(out.saveAsk, "ask");
    QTEST(out.saveFlag, "flag");
    QTEST(out.setSuppression, "suppress");
  }

  // Only the two autosave contexts hide Cancel; any other context, the empty string included,
  // allows it.
  void cancelHiddenOnlyForAutoSave() {
    QVERIFY(!CancelAllowed("utomentes"));
    QVERIFY(!CancelAllowed("utomentes2"));
    QVERIFY(CancelAllowed("mentes2"));
    QVERIFY(CancelAllowed(""));
  }
};

QTEST_GUILESS_MAIN(MessageTemplatesTest)
#include "tst_messagetemplates.moc"
