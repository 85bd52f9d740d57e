/*
 * Loads the two language resources through ParseTextFile into tables indexed by text number and
 * checks that both parse to the end. It also checks that both languages fill the same slots with
 * the same count of %d and %s placeholders. Sample rows are read through TxIn with an explicit
 * language, and the message arrays are read after SetLanguage. The parser's escape and error rules
 * are exercised on inline text. cleanup puts the language back to Hungarian after each test, so a
 * switch made in one test never carries into the next.
 */
#include <QtTest>

#include <vector>

#include "model/textnumbers.h"
#include "model/texts.h"

using namespace tivra;

// The text table is data that every window and message relies on by number; these tests keep the
// two language files parseable, parallel and in step with the numbers the code uses.
class TextTableTest : public QObject {
  Q_OBJECT

 private:
  // The table has kTextCount + 1 entries so that every text number from 1 to kTextCount indexes it
  // directly. Because of the &&, ParseTextFile is never called when the resource fails to open,
  // and badLine then keeps the caller's value.
  static std::vector<TextEntry> Load(const char* resource, bool* ok, int* badLine) {
    std::vector<TextEntry> table(kTextCount + 1);
    QFile f(QString::fromLatin1(resource));
    *ok = f.open(QIODevice::ReadOnly) && ParseTextFile(f.readAll(), table.data(), badLine);
    return table;
  }

 private Q_SLOTS:
  // Qt runs cleanup after every test function, so the order in which the tests run cannot change
  // which language the others see.
  void cleanup() { SetLanguage(kHungarian); }

  void bothFilesParseToTheEnd() {
    for (const char* res : {":/lang/hu.txt", ":/lang/en.txt"}) {
      bool ok = false;
      int bad = 0;
      // Only the success flag and the reported line matter here, so the loaded table is dropped.
      Load(res, &ok, &bad);
      QVERIFY2(ok, qPrintable(QStringLiteral("%1: bad line %2").arg(QLatin1String(res)).arg(bad)));
    }
  }

  // A number that has a caption or a hint in one language has it in the other too, and the
  // run-time placeholders match, so a language switch never loses a text or a format argument.
  void languagesAreParallel() {
    // Numbering starts at 1 to match the table, and both columns are checked for each number.
    for (int n = 1; n <= kTextCount; ++n) {
      for (int column : {1, 2}) {
        const bool hu = TxIsSet(kHungarian, n, column);
        const bool en = TxIsSet(kEnglish, n, column);
        QVERIFY2(hu == en, qPrintable(QStringLiteral("text %1 column %2 set in only one language").arg(n).arg(column)));
        // Only the counts are compared, not the order, so "%d %s" against "%s %d" still passes.
        for (const char* ph : {"%d", "%s"}) {
          QCOMPARE(TxIn(kHungarian, n, column).count(QLatin1String(ph)),
                   TxIn(kEnglish, n, column).count(QLatin1String(ph)));
        }
      }
    }
  }

  // TxIn takes the language as an argument, so these rows need no SetLanguage and do not depend on
  // the current language.
  void tellingRows_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("hu");
    QTest::addColumn<QString>("en");
    QTest::newRow("file menu") << 1 << 1 << "Fájl" << "File";
    QTest::newRow("save") << 643 << 1 << "Mentés" << "Save";
    QTest::newRow("information") << 803 << 1 << "Információ" << "Information";
    QTest::newRow("exists 1") << 824 << 1 << "Már létezik a file!" << "File is exists!";
    QTest::newRow("exists 2") << 824 << 2 << "Felülírjam?" << "Overwrite it?";
    QTest::newRow("saved") << 844 << 1 << "A file-t elmentettem!" << "The file has been saved!";
    QTest::newRow("protected") << 953 << 1 << "Írásvédett a következő file:" << "This file is overwrite protected:";
    QTest::newRow("line no") << 1071 << 1 << "SOR SZÁMA:" << "LINE NO.:";
    QTest::newRow("time item") << 556 << 1 << "Idő" << "Time";
    QTest::newRow("frame item") << 557 << 1 << "Kép" << "Frame";
    QTest::newRow("cancel button") << 657 << 1 << "Mégsem" << "Cancel";
    QTest::newRow("settings bad lines") << 906 << 2 << "Ezért nem lett betöltve!" << "That's why it was not loaded!";
  }
  void tellingRows() {
    QFETCH(int, n);
    QFETCH(int, column);
    QFETCH(QString, hu);
    QFETCH(QString, en);
    QCOMPARE(TxIn(kHungarian, n, column), hu);
    QCOMPARE(TxIn(kEnglish, n, column), en);
  }

  // Unlike TxIn, these accessors read whatever language SetLanguage last chose, so each block of
  // checks first sets the language it expects.
  void messageArraysFollowTheLanguage() {
    SetLanguage(kEnglish);
    QCOMPARE(MessageCaption(1), QString("Error!"));
    QCOMPARE(MessageCaption(11), QString("Write protected file"));
    QCOMPARE(MessagePairLine1(0), QString("Error in file!"));
    QCOMPARE(MessagePairLine2(6), QString("Correct time,  eg: 01:10:34,567"));
    QCOMPARE(MessageText(45), QString("Please create manually!"));
    QCOMPARE(ProblemText(1), QString("LINE NO.:"));
    SetLanguage(kHungarian);
    QCOMPARE(MessageCaption(1), QString("Hiba!"));
    QCOMPARE(MessagePairLine1(96), QString("Hiba a videó ablak beállításakor, lehet nincs jó codec fent a gépen!"));
    QCOMPARE(MessageText(39), QString("Hiba a videó megnyitásakor:"));
    // The message table leaves these entries empty.
    for (int k : {8, 9, 30, 32, 55}) QVERIFY(MessageText(k).isEmpty());
    // Captions 1 to 11 must all be filled, in contrast to the gaps the message texts are allowed.
    for (int i = 1; i <= 11; ++i) QVERIFY(!MessageCaption(i).isEmpty());
  }

  // The numbers come from the txt constants rather than literals, so renumbering the text files
  // without updating textnumbers.h fails here.
  void numbersUsedByCoreCode() {
    QCOMPARE(TxIn(kHungarian, txt::kCharCountLabel, 1), QString("Karakterszám:"));
    QCOMPARE(TxIn(kEnglish, txt::kCharCountLabel, 1), QString("Text:"));
    QCOMPARE(TxIn(kHungarian, txt::kCharCountUnit, 1), QString("betű"));
    QCOMPARE(TxIn(kEnglish, txt::kCharCountUnit, 1), QString("characters"));
    QCOMPARE(TxIn(kHungarian, txt::kProblemCause, 1), QString("Hiba oka: sortöréssel kezdődő sor"));
    QCOMPARE(TxIn(kHungarian, txt::kProblemInRow, 1), QString("Ebben a sorban fordult elő a hiba:"));
    QCOMPARE(TxIn(kHungarian, txt::kFrom, 1), QString("Miről"));
    QCOMPARE(TxIn(kHungarian, txt::kTo, 1), QString("Mire"));
  }

  void escapesAndMalformedLines() {
    std::vector<TextEntry> t(kTextCount + 1);
    int bad = 0;
    QVERIFY(ParseTextFile("; note\n5#a\\#b#c\\\\d\\ne\n6##only hint\r\n", t.data(), &bad));
    QCOMPARE(t[5].caption, QString("a#b"));
    QCOMPARE(t[5].hint, QString("c\\d\ne"));
    QVERIFY(!t[6].hasCaption);
    QCOMPARE(t[6].hint, QString("only hint"));
    QVERIFY(!ParseTextFile("1#ok\n0#zero\n", t.data(), &bad));
    QCOMPARE(bad, 2);
    // The number just past kTextCount is rejected instead of being written beyond the table.
    QVERIFY(!ParseTextFile(QByteArray::number(kTextCount + 1) + "#too far\n", t.data(), &bad));
    // A fourth field after a third # makes the line malformed.
    QVERIFY(!ParseTextFile("7#a#b#c\n", t.data(), &bad));
  }
};

QTEST_GUILESS_MAIN(TextTableTest)
#include "tst_texts.moc"
