#pragma once
// A cue text memo (szoveg, szoveg2): shows the lines of a cue that the table joins with "|".
// Pasting turns "|" into line breaks; Ctrl+Up/Down step through the rows and Ctrl+Left/Right
// jump into the grid.
#include <QPlainTextEdit>

namespace tivra {

class CueMemo : public QPlainTextEdit {
  Q_OBJECT
 public:
  CueMemo(const QString& name, QWidget* parent = nullptr);

  // Table form of the memo's text: carriage returns dropped, each line feed becomes "|".
  QString CueText() const;
  static QString ToCueText(QString text);
  static QString FromCueText(const QString& cueText);

  // Ctrl+Right leaves szoveg for the grid only while a second subtitle is shown.
  void SetGridJumpRight(bool on) { gridJumpRight_ = on; }

 Q_SIGNALS:
  void rowStepRequested(int delta);     // Ctrl+Up -1, Ctrl+Down +1
  void gridColumnRequested(int visual);  // Ctrl+Right in szoveg, Ctrl+Left in szoveg2

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  bool gridJumpRight_ = false;
};

}  // namespace tivra
