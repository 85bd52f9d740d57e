#pragma once
// The own-settings dialog TBeallitas: which preferences the program applies at every start,
// saved into Settings.ini (and deleted from it), and its colour companion TSzinezo.
#include <QColor>
#include <QDialog>
#include <QString>

#include "model/settingsfile.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace tivra {

class TFelirat;

class TSzinezo : public QDialog {
  Q_OBJECT
 public:
  explicit TSzinezo(QWidget* parent = nullptr);
  QWidget* Phatter = nullptr;
  QLabel* Lszin = nullptr;
  QColor background, letter;
  // Opens on these colours; true when the user left with "Kilépés mentéssel".
  bool Choose(const QColor& background, const QColor& letter);
  void SetBackground(const QColor& c);
  void SetLetter(const QColor& c);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

class TBeallitas : public QDialog {
  Q_OBJECT
 public:
  explicit TBeallitas(TFelirat& w);

  TFelirat& w;
  QTabWidget* PCbeallitas = nullptr;
  QPushButton* Bmentbe = nullptr;
  QPushButton* BtorlesSB = nullptr;
  QSpinBox* SEbetu2 = nullptr;
  QSpinBox* Sef2 = nullptr;
  QSpinBox* SEfelirat = nullptr;
  QRadioButton *RBford = nullptr, *RB3nezet = nullptr, *RB40 = nullptr, *RB50 = nullptr;
  QRadioButton *RB5s = nullptr, *RB10s = nullptr, *RB15s = nullptr;
  QComboBox* CBny = nullptr;
  QPushButton* Bszinek = nullptr;
  // The chosen colours as colour texts ("$00BBGGRR"): the hidden labels Lhszin and Lbetuszin.
  QString Lhszin = QStringLiteral("$00986A1F");
  QString Lbetuszin = QStringLiteral("$0080FFF");
  TSzinezo* szinezo = nullptr;

  QCheckBox* Box(const char* name) const;
  // FormActivate: defaults, then the remembered line 1.
  void Reset();
  void ShowLine(const QString& line);
  // The settings the boxes stand for now.
  PersonalSettings Chosen() const;
  void BmentbeClick();
  void BtorlesSBClick();
  void BszinekClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void UpdateEnabled();
  void DeleteFile(bool report);
};

// The menu item MIsajatbe "Saját beállítás mentése/törlése" and the dialog behind it.
void InstallOwnSettings(TFelirat& w);

}  // namespace tivra
