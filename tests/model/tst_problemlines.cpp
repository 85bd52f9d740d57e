// The shared problem-list lines, in both languages, as the list's readers expect them.
#include <QtTest>

#include "model/document.h"
#include "model/problemlines.h"
#include "model/texts.h"

using namespace tivra;

class ProblemLinesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Tests here switch the global language, so cleanup puts Hungarian back for whatever runs next.
  void cleanup() { SetLanguage(kHungarian); }

  void lines_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("expected");
    // The expected strings fix the spacing: six blanks between the row number and the time, three
    // blanks before the From label, and the separator passed to ToLabelled, here two blanks,
    // before the To label.
    QTest::newRow("hu") << int(kHungarian)
                        << QStringList{"SOR SZÁMA: 12", "SOR SZÁMA: 12      Idő: 00:00:01,000-->00:00:02,500",
                                       "a|b   :Miről", "00:00:01,000-->00:00:02,500  :Mire"};
    QTest::newRow("en") << int(kEnglish)
                        << QStringList{"LINE NO.: 12", "LINE NO.: 12      Time: 00:00:01,000-->00:00:02,500",
                                       "a|b   :From what", "00:00:01,000-->00:00:02,500  :To what"};
  }
  void lines() {
    QFETCH(int, language);
    QFETCH(QStringList, expected);
    // The language travels through the table as an int and goes straight to SetLanguage.
    SetLanguage(language);
    const QString start = QStringLiteral("00:00:01,000"), end = QStringLiteral("00:00:02,500");
    QCOMPARE((QStringList{RowNumberLine(12), RowTimeLine(12, start, end), FromLabelled(QStringLiteral("a|b")),
                          ToLabelled(TimePair(start, end), QStringLiteral("  "))}),
             expected);
  }

  // Each entry is a group of its own in the list: an empty line first.
  void entries() {
    SubtitleDocument doc;
    LogTextChange(doc, 3, QStringLiteral("old"), QStringLiteral("new"));
    LogCriticalText(doc, 4, QStringLiteral("- x"));
    LogDeletedText(doc, 5, QStringLiteral("gone"));
    // Each Log call adds a blank line and a row-number line before its own lines; a text change
    // uses the From and To labelled pair, while the critical and deleted texts each get one
    // labelled line.
    QCOMPARE(doc.LBhiba, (QStringList{"", "SOR SZÁMA: 3", "old   :Miről", "new   :Mire", "", "SOR SZÁMA: 4",
                                      "Kritikus sor: - x", "", "SOR SZÁMA: 5", "Törölve: gone"}));
  }
};

QTEST_GUILESS_MAIN(ProblemLinesTest)
#include "tst_problemlines.moc"
