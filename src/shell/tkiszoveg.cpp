#include "shell/tkiszoveg.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "model/texts.h"
#include "shell/textbinding.h"

namespace tivra {

namespace {

// Geometry of the dialog, in the units of its own font at the usual 16-pixel line height.
constexpr int kExtraWidth = 111;   // the dialog is this much wider than its widest line
constexpr int kNarrow = 330;       // below this width ...
constexpr int kMinWidth = 380;     // ... the dialog takes this one
constexpr int kHeight = 140;       // held between 135 and 145
constexpr int kLineLeft = 56;
constexpr int kIconLeft = 12, kIconTop = 24, kIconSize = 32;
constexpr int kButtonTop = 100, kButtonWidth = 75, kButtonHeight = 25;
constexpr int kYesLeft = 68, kNoLeft = 160, kCancelLeft = 250;

QLabel* IconLabel(QWidget* parent, QStyle::StandardPixmap which) {
  auto* l = new QLabel(parent);
  l->setPixmap(parent->style()->standardIcon(which, nullptr, parent).pixmap(kIconSize, kIconSize));
  l->setGeometry(kIconLeft, kIconTop, kIconSize, kIconSize);
  return l;
}

}  // namespace

TKiszoveg::TKiszoveg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TKiszoveg"));
  setModal(true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  szoveg = new QLabel(this);
  szoveg2 = new QLabel(this);
  szoveg3 = new QLabel(this);
  for (QLabel* l : {szoveg, szoveg2, szoveg3}) l->setTextFormat(Qt::PlainText);
  InfoI = IconLabel(this, QStyle::SP_MessageBoxInformation);
  KerdesI = IconLabel(this, QStyle::SP_MessageBoxQuestion);
  HibaI = IconLabel(this, QStyle::SP_MessageBoxCritical);
  Bigen = new QPushButton(this);
  Bnem = new QPushButton(this);
  Bmegsem = new QPushButton(this);
  Bok = new QPushButton(this);
  BindText(Bok, 654);
  BindText(Bigen, 655);
  BindText(Bnem, 656);
  BindText(Bmegsem, 657);
  connect(Bigen, &QPushButton::clicked, this, [this] { Answer(DialogButton::Yes); });
  connect(Bnem, &QPushButton::clicked, this, [this] { Answer(DialogButton::No); });
  connect(Bmegsem, &QPushButton::clicked, this, [this] { Answer(DialogButton::Cancel); });
  connect(Bok, &QPushButton::clicked, this, [this] { Answer(DialogButton::Ok); });
}

void TKiszoveg::ShowLines(const QString& caption, MessageKind kind, const QString& line1, const QString& line2,
                          const QString& line3) {
  if (isVisible()) {
    // A message raised while this one is open (a timer, a nested save) gets a dialog of its own,
    // so the open one keeps its lines and its answer.
    TKiszoveg nested(parentWidget());
    nested.actions_ = actions_;
    nested.ownColours_ = ownColours_;
    nested.background_ = background_;
    nested.letters_ = letters_;
    nested.valasz = valasz;
    nested.ShowLines(caption, kind, line1, line2, line3);
    valasz = nested.valasz;
    return;
  }
  szoveg->setText(line1);
  szoveg2->setText(line2);
  szoveg3->setText(line3);
  Show(caption, kind);
}

void TKiszoveg::ShowMessage(const QString& caption, MessageKind kind, int number, const QStringList& args) {
  const MessageLines m = BuildMessageLines(number, args);
  ShowLines(m.replacesCaption ? m.caption : caption, kind, m.line1, m.line2, m.line3);
}

void TKiszoveg::SetOwnColours(bool on, const QColor& background, const QColor& letters) {
  ownColours_ = on && background.isValid() && letters.isValid();
  background_ = background;
  letters_ = letters;
}

bool TKiszoveg::OkOnly() const {
  return !Bok->isHidden() && Bigen->isHidden() && Bnem->isHidden() && Bmegsem->isHidden();
}

void TKiszoveg::Layout(MessageKind kind) {
  const QFontMetrics fm(font());
  // Vertical places are for a 16-pixel line; a larger font spreads them so lines never overlap.
  const double scale = std::max(1.0, fm.height() / 16.0);
  auto v = [scale](int y) { return int(y * scale + 0.5); };

  szoveg2->setVisible(!szoveg2->text().isEmpty());
  szoveg3->setVisible(!szoveg3->text().isEmpty());

  // Width: the widest of the relevant lines decides.
  auto textWidth = [&fm](const QLabel* l) { return fm.horizontalAdvance(l->text()); };
  const int w1 = textWidth(szoveg), w2 = textWidth(szoveg2), w3 = textWidth(szoveg3);
  const int widest = szoveg->text().size() < szoveg2->text().size() ? std::max(w2, w3) : std::max(w1, w3);
  int width = widest + kExtraWidth;
  if (width < kNarrow) width = kMinWidth;

  const bool question = kind == MessageKind::Question;
  Bigen->setVisible(question);
  Bnem->setVisible(question);
  Bok->setVisible(!question);
  Bmegsem->setVisible(question && CancelAllowed(valasz));

  const int lineHeight = fm.height();
  const int lineWidth = width - kLineLeft;
  if (!szoveg2->text().isEmpty()) {
    szoveg->setGeometry(kLineLeft, v(8), lineWidth, lineHeight);
    szoveg2->setGeometry(kLineLeft, v(26), lineWidth, lineHeight);
    szoveg3->setGeometry(kLineLeft, v(44), lineWidth, lineHeight);
  } else {
    szoveg->setGeometry(kLineLeft, v(27), lineWidth, lineHeight);
    szoveg3->setGeometry(kLineLeft, v(44), lineWidth, lineHeight);
  }

  InfoI->setVisible(kind == MessageKind::Info);
  KerdesI->setVisible(kind == MessageKind::Question);
  HibaI->setVisible(kind == MessageKind::Error);

  const int buttonTop = v(kButtonTop);
  Bigen->setGeometry(kYesLeft, buttonTop, kButtonWidth, kButtonHeight);
  Bnem->setGeometry(kNoLeft, buttonTop, kButtonWidth, kButtonHeight);
  Bmegsem->setGeometry(kCancelLeft, buttonTop, kButtonWidth, kButtonHeight);
  Bok->setGeometry((width - kButtonWidth) / 2, buttonTop, kButtonWidth, kButtonHeight);

  // Enter answers with the default button, and the keyboard starts on it.
  QPushButton* main = question ? Bigen : Bok;
  for (QPushButton* b : {Bigen, Bnem, Bmegsem, Bok}) b->setDefault(b == main);
  main->setFocus();

  setFixedSize(width, v(kHeight));
  if (const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.x() + (area.width() - width) / 2, area.y() + (area.height() - height()) / 2);
  }

  if (ownColours_) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, background_);
    pal.setColor(QPalette::WindowText, letters_);
    setPalette(pal);
  } else {
    setPalette(QPalette());  // back to the inherited colours
  }
  setAutoFillBackground(ownColours_);
}

void TKiszoveg::Show(const QString& caption, MessageKind kind) {
  setWindowTitle(caption);
  Layout(kind);
  if (valasz == answer::kSaving || suppressed) return;
  pending_ = AnswerOutcome{};
  exec();
  RunPending();
}

void TKiszoveg::Answer(DialogButton button) {
  if (button == DialogButton::Yes || button == DialogButton::No) suppressed = false;
  const bool fileLoaded = actions_.fileLoaded ? actions_.fileLoaded() : false;
  pending_ = ResolveAnswer(valasz, button, fileLoaded);
  valasz = pending_.token;
  if (button == DialogButton::Cancel) reject();
  else accept();
}

void RunAnswerAction(const AnswerOutcome& todo, const MessageDialogActions& actions, bool* suppressed) {
  switch (todo.action) {
    case AnswerAction::None: return;
    case AnswerAction::CloseBrowser:
      if (actions.closeBrowser) actions.closeBrowser();
      return;
    case AnswerAction::Save:
      if (!actions.save) return;
      if (suppressed) *suppressed = todo.setSuppression;
      actions.save(todo.saveAsk, todo.saveFlag);
      // Once that save is over the dialog shows messages again, whatever the save's outcome.
      if (suppressed) *suppressed = false;
      return;
    case AnswerAction::SaveReplaced:
      if (actions.saveReplaced) actions.saveReplaced(todo.saveAsk, todo.saveFlag);
      return;
    case AnswerAction::SecondAutoSave:
      if (actions.secondAutoSave) actions.secondAutoSave(todo.saveFlag);
      return;
  }
}

// The work an answer starts runs after the dialog has closed, so that the save may show its own
// browser; the messages of a save started from "mentes2" stay hidden while it runs.
void TKiszoveg::RunPending() {
  const AnswerOutcome todo = pending_;
  pending_ = AnswerOutcome{};
  RunAnswerAction(todo, actions_, &suppressed);
}

void TKiszoveg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && !OkOnly()) {
    event->accept();  // a question must be answered with a button
    return;
  }
  QDialog::keyPressEvent(event);
}

void TKiszoveg::closeEvent(QCloseEvent* event) {
  // Closing the window of a question counts as its Cancel, when it offers one.
  if (OkOnly() || !isVisible()) {
    QDialog::closeEvent(event);
  } else if (!Bmegsem->isHidden()) {
    event->ignore();
    Answer(DialogButton::Cancel);
  } else {
    event->ignore();
  }
}

}  // namespace tivra
