/*
 * Full screen borrows widgets from the VideoPanel. Enter moves the position bar and button bar
 * into the strip Pbutton and the picture Panel1 into Pff, and recolours them. Leave puts each back
 * at the layout index that Enter recorded, and it returns at once unless the player's FullScreen
 * flag is set. An application-wide event filter, installed only between the two calls, shows the
 * strip when the mouse nears the bottom and routes key presses from child widgets to this window.
 * FullTimer ticks once a second and hides the strip when its countdown runs out.
 */
#include "player/tfilmfull.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QSpinBox>

#include "player/subtitleoverlay.h"
#include "player/trackbar.h"
#include "player/videopanel.h"
#include "timing/videoposition.h"

namespace tivra {

namespace {
// Height in pixels of the control strip at the bottom of Pff, which is also the band where the
// mouse reveals it.
constexpr int kStripHeight = 61;
}

TFilmFull::TFilmFull(VideoPanel* panel) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), panel_(panel) {
  setObjectName(QStringLiteral("TFilmFull"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Pff = new QWidget(this);
  Pff->setObjectName(QStringLiteral("Pff"));
  layout->addWidget(Pff);
  // When Pff is resized, eventFilter refits the picture.
  Pff->installEventFilter(this);
  Pbutton = new QWidget(Pff);
  Pbutton->setObjectName(QStringLiteral("Pbutton"));
  Pbutton->setAutoFillBackground(true);
  new QVBoxLayout(Pbutton);
  Pbutton->layout()->setContentsMargins(0, 0, 0, 0);
  Pbutton->layout()->setSpacing(0);
  Pbutton->hide();
  overlay_ = new SubtitleOverlay(SubtitleOverlay::Placement::FullScreen, Pff);
  FullTimer.setInterval(1000);
  connect(&FullTimer, &QTimer::timeout, this, &TFilmFull::FullTimerTick);
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { panel_->popupMenu()->popup(mapToGlobal(p)); });
}

int TFilmFull::FontSizeForScreen(const QSize& screen) {
  // Both sides must reach a step. Example: 1920x1080 gives 36, 1280x800 gives 24 because its
  // height is too small for 36, and 800x600 gives 12.
  if (screen.width() >= 1280 && screen.height() >= 1024) return 36;
  if (screen.width() >= 1024 && screen.height() >= 768) return 24;
  return 12;
}

void TFilmFull::Enter() {
  // The panel's cue texts are hidden first and redrawn at the end, once Panel1 sits in its new
  // parent.
  panel_->HideCueTexts();
  panel_->player()->flags.FullScreen = true;
  const QScreen* screen = panel_->screen();
  // Without a screen a 1024x768 size is assumed, which gives a font size of 24.
  overlay_->SetFontSize(FontSizeForScreen(screen ? screen->size() : QSize(1024, 768)));
  // Without a window manager a full-screen request alone leaves the window at no size.
  if (screen) setGeometry(screen->geometry());
  showFullScreen();
  // The bars move into the strip; remember where they lived.
  auto* home = qobject_cast<QBoxLayout*>(panel_->layout());
  // The indices are taken before the bars move, and Leave reinserts the bars at these positions.
  barHomeIndex_ = home->indexOf(panel_->Pbar);
  buttonsHomeIndex_ = home->indexOf(panel_->Pgombok);
  Pbutton->layout()->addWidget(panel_->Pbar);
  Pbutton->layout()->addWidget(panel_->Pgombok);
  panel_->Pse->hide();
  TakeStripColours();
  panel_->Panel1->setParent(Pff);
  panel_->Panel1->show();
  overlay_->raise();
  Pbutton->raise();
  FitPicture();
  // The filter is application-wide, so mouse moves and keys over any child reach eventFilter.
  // Leave removes it first of all.
  qApp->installEventFilter(this);
  panel_->RedrawCueAfterMove();
  activateWindow();
  setFocus();
}

void TFilmFull::Leave() {
  if (!panel_->player()->flags.FullScreen || leaving_) return;
  // The flag stays set for the whole of Leave, so a nested call from the steps below returns at
  // once.
  leaving_ = true;
  qApp->removeEventFilter(this);
  hide();
  // closeEvent calls the panel's toggle only while this flag is set.
  panel_->player()->flags.FullScreen = false;
  auto* home = qobject_cast<QBoxLayout*>(panel_->layout());
  home->insertWidget(barHomeIndex_, panel_->Pbar);
  home->insertWidget(buttonsHomeIndex_, panel_->Pgombok);
  panel_->Pse->show();
  GiveStripColoursBack();
  Pbutton->hide();
  FullTimer.stop();
  // Panel1 goes back into Panel3, and the panel's own overlay is raised above it again.
  panel_->Panel1->setParent(panel_->Panel3);
  panel_->Panel1->show();
  panel_->overlay()->raise();
  panel_->LayoutPicture();
  panel_->window()->activateWindow();
  // The full-screen lines are cleared, and then the panel's subtitle bars and cue are laid out in
  // the window again.
  overlay_->HideAll();
  panel_->PlaceSubtitleBars();
  panel_->RedrawCueAfterMove();
  leaving_ = false;
}

namespace {

// The icon's shape in white, for every state the button may draw.
QIcon WhiteCopy(const QIcon& icon, const QSize& size) {
  QIcon white;
  for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
    QPixmap pm = icon.pixmap(size, mode);
    // SourceIn keeps each pixel's alpha and replaces its colour, so the icon's shape stays and
    // turns white, or grey for the disabled state.
    QPainter p(&pm);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(pm.rect(), mode == QIcon::Disabled ? QColor(0x80, 0x80, 0x80) : QColor(Qt::white));
    p.end();
    white.addPixmap(pm, mode);
  }
  return white;
}

}  // namespace

void TFilmFull::TakeStripColours() {
  // Anything still changed is restored first, so a second call cannot save the white look as the
  // original one.
  GiveStripColoursBack();
  // The panels themselves, and whatever inside them carries colours of its own (the window's
  // letter colour from the settings is set on every label): the main window's colours would be
  // dark marks on black here.
  QList<QWidget*> targets = {panel_->Pgombok, panel_->PfilmSB, panel_->Pbar};
  for (QWidget* bar : {panel_->Pgombok, panel_->Pbar})
    for (QWidget* w : bar->findChildren<QWidget*>())
      if (w->testAttribute(Qt::WA_SetPalette) && !targets.contains(w)) targets.append(w);
  const QColor background = palette().color(QPalette::Window);
  for (QWidget* w : targets) {
    // Each entry is saved before the widget changes: its palette, whether that palette was set
    // explicitly, and its auto-fill setting.
    stripLooks_.push_back({w, w->palette(), w->testAttribute(Qt::WA_SetPalette), w->autoFillBackground()});
    QPalette p = w->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::white);
    w->setPalette(p);
  }
  for (QWidget* w : {panel_->Pgombok, panel_->PfilmSB}) w->setAutoFillBackground(true);
  // The style's play, pause and stop glyphs are dark: on the black strip they get white copies.
  for (QWidget* bar : {panel_->Pgombok, panel_->Pbar}) {
    for (QAbstractButton* b : bar->findChildren<QAbstractButton*>()) {
      if (b->icon().isNull()) continue;
      // Icon entries carry a non-null icon, which is how GiveStripColoursBack tells them apart
      // from colour entries.
      stripLooks_.push_back({b, b->palette(), b->testAttribute(Qt::WA_SetPalette), b->autoFillBackground(), b->icon()});
      b->setIcon(WhiteCopy(b->icon(), b->iconSize()));
    }
  }
}

void TFilmFull::GiveStripColoursBack() {
  for (const StripLook& look : stripLooks_) {
    // A widget deleted in the meantime leaves a null pointer and is skipped.
    if (!look.widget) continue;
    if (!look.icon.isNull()) {  // an icon entry: its palette is the colour entries' business
      if (auto* b = qobject_cast<QAbstractButton*>(look.widget.data())) b->setIcon(look.icon);
      continue;
    }
    // An empty palette hands the colours back to the parent.
    look.widget->setPalette(look.ownPalette ? look.palette : QPalette());
    look.widget->setAutoFillBackground(look.autoFill);
  }
  stripLooks_.clear();
}

void TFilmFull::FitPicture() {
  const QSize v = panel_->player()->VideoSize();
  int mode = panel_->aspectMode();
  // Auto aspect is resolved from the video's own size before the picture is fitted.
  if (mode == kAspectAuto) mode = AspectForPictureSize(v.width(), v.height());
  const QRect r = tivra::FitPicture(mode, Pff->width(), Pff->height(), 0, v.width(), v.height());
  panel_->Panel1->setGeometry(r);
  overlay_->setGeometry(Pff->rect());
  overlay_->SetPictureRect(r);
  // The strip lies over the bottom of the picture area.
  Pbutton->setGeometry(0, Pff->height() - kStripHeight, Pff->width(), kStripHeight);
}

void TFilmFull::PictureClicked() {
  if (Pbutton->isVisible()) {
    FullTimer.stop();
    Pbutton->hide();
    countdown_ = 1;
  } else {
    // From 3 the strip stays for about four seconds: the ticks take the count to 2, 1 and 0, and
    // the fourth tick hides the strip.
    countdown_ = 3;
    FullTimer.start();
    Pbutton->show();
    Pbutton->raise();
  }
}

void TFilmFull::FullTimerTick() {
  // Example: from 1, the first tick gives 0 and the second tick hides the strip.
  if (countdown_ <= 0) {
    Pbutton->hide();
    FullTimer.stop();
  } else {
    --countdown_;
  }
}

void TFilmFull::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up: panel_->ChangeVolume(5); break;
    case Qt::Key_Down: panel_->ChangeVolume(-5); break;
    case Qt::Key_Space:
      if (panel_->player()->flags.Running) panel_->PauseVideo(true);
      else panel_->PlayVideo();
      break;
    case Qt::Key_Left: panel_->ArrowSeek(-1); break;
    case Qt::Key_Right: panel_->ArrowSeek(+1); break;
    case Qt::Key_F:
    // F and Escape both call the panel's full-screen toggle, which ends this mode.
    case Qt::Key_Escape: panel_->MIFilmTeljesKClick(); break;
    default: break;
  }
  event->accept();  // every key stays in the full-screen window
}

void TFilmFull::mouseDoubleClickEvent(QMouseEvent*) { panel_->MIFilmTeljesKClick(); }

void TFilmFull::closeEvent(QCloseEvent* event) {
  if (panel_->player()->flags.FullScreen) panel_->MIFilmTeljesKClick();
  QWidget::closeEvent(event);
}

bool TFilmFull::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Pff && event->type() == QEvent::Resize) {
    FitPicture();
  } else if (event->type() == QEvent::MouseMove && isVisible()) {
    const QPoint p = Pff->mapFromGlobal(QCursor::pos());
    if (p.y() >= Pff->height() - kStripHeight) {
      Pbutton->show();
      Pbutton->raise();
      FullTimer.start();
      // Each move near the bottom restarts the timer with one tick left, so the strip stays about
      // two seconds after the last move there.
      countdown_ = 1;
    }
  } else if (event->type() == QEvent::KeyPress && isVisible() && watched != this &&
             QApplication::activeWindow() == this) {
    keyPressEvent(static_cast<QKeyEvent*>(event));
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tivra
