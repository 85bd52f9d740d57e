// An editor that opens a subtitle, makes a series of edits the way the user makes them (typing in
// the text box, a new start time, inserting and deleting rows), prints the table it then holds,
// says READY and waits to be killed.
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "shell/cuememo.h"
#include "shell/tfelirat.h"
#include "shell/timeedit.h"

using namespace tivra;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) return 2;
  TFelirat w;
  w.ReadPersonalSettings();
  w.show();
  QTimer::singleShot(200, &w, [&w, path = QString::fromLocal8Bit(argv[1])] {
    w.OpenSubtitleFile(path);
    w.SetCurrentRow(2);
    w.szoveg->setPlainText(QStringLiteral("Átírt szöveg\nmásodik sor"));
    w.SetCurrentRow(3);
    w.kezdes->setText(QStringLiteral("00:00:05,250"));
    Cue c;
    c.Kezdes = QStringLiteral("00:00:30,000");
    c.Befejezes = QStringLiteral("00:00:31,000");
    c.Szoveg = QStringLiteral("beszúrt");
    w.document.InsertCue(1, c);
    w.document.DeleteCue(2);
    w.SetCurrentRow(w.document.rowCount());
    w.szoveg->setPlainText(QStringLiteral("utolsó"));
    for (int r = 1; r <= w.document.rowCount(); ++r) {
      const Cue& k = w.document.cds.Row(r);
      std::printf("%s\t%s\t%s\n", qPrintable(k.Kezdes), qPrintable(k.Befejezes), k.Szoveg.toUtf8().constData());
    }
    std::printf("READY\n");
    std::fflush(stdout);
  });
  return app.exec();
}
