/*
 * Builds and drives the video area: a black picture container flanked by two vertical
 * subtitle-height bars, a position bar with a font-size box, and a row of playback, timing,
 * subtitle and volume buttons, plus the video menu and its pop-up. A precise 20 ms timer (Timer2)
 * polls the player's position, moves the bar and the label, and asks the cue tracker whether to
 * show or hide a cue over the picture. A still picture instead gets its cue looked up directly
 * after each seek. Document signals queue a single deferred cue refresh, and the visibility of the
 * SBSub/SBNonSub pair doubles as the shared record of whether the subtitle display is prepared and
 * switched on. In full screen the picture and cue lines go to the TFilmFull window's overlay.
 */
#include "player/videopanel.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "model/texts.h"
#include "player/playertexts.h"
#include "player/tfilmfull.h"
#include "player/trackbar.h"
#include "player/videoview.h"
#include "timing/positiontiming.h"
#include "timing/videoposition.h"

namespace tivra {

namespace {

// The display follows the picture closely without spending the processor: about one tick per
// frame at 50 fps. Every repaint of the window recomposes the picture, so ticks are not free.
constexpr int kTickMs = 20;
// A single click on the picture toggles play and pause only after this delay, so a double click
// (which stops ClickTimer) can toggle full screen without also toggling playback.
constexpr int kClickDelayMs = 160;
// A window drag sends a stream of moves; the still frame is drawn again once it pauses this long.
constexpr int kStillRepaintDelayMs = 100;
// Height of the strip under the picture, in text lines of the current subtitle font size (see
// MIFelirathelyClick).
constexpr int kUnderStripLines = 3;

// Creates an auto-raised tool button with a standard style icon; NoFocus keeps keyboard focus
// where it was when the button is clicked.
QToolButton* MakeButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& tip, const char* name) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setIcon(parent->style()->standardIcon(icon));
  b->setToolTip(tip);
  b->setAutoRaise(true);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

// Same as MakeButton, but with a short text label instead of an icon.
QToolButton* MakeTextButton(QWidget* parent, const QString& text, const QString& tip, const char* name) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setText(text);
  b->setToolTip(tip);
  b->setAutoRaise(true);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

}  // namespace

// The order of the calls below matters: BuildControls hands player_ to CreateVideoView,
// VideoStreams needs the MIVideo and PMVideo menus that BuildMenus creates, and
// SetVideoCommandsEnabled needs both the widgets and videoCommands_.
VideoPanel::VideoPanel(SubtitleDocument* doc, Messages* messages, QWidget* parent, VideoPlayer::Output output)
    : QWidget(parent), doc_(doc), messages_(messages), player_(new VideoPlayer(messages, output, this)) {
  // Timer2 is the position poll; PreciseTimer keeps its 20 ms spacing close to exact.
  Timer2.setInterval(kTickMs);
  Timer2.setTimerType(Qt::PreciseTimer);
  connect(&Timer2, &QTimer::timeout, this, &VideoPanel::Timer2Timer);
  ClickTimer.setSingleShot(true);
  ClickTimer.setInterval(kClickDelayMs);
  // Runs only if no double click stopped the timer within kClickDelayMs; before a video is loaded
  // it does nothing.
  connect(&ClickTimer, &QTimer::timeout, this, [this] {
    if (!player_->flags.Loaded) return;
    if (player_->flags.Running) PauseVideo(true);
    else PlayVideo();
  });
  BuildControls();
  BuildMenus();
  // The media information library is passed only when it reports itself usable; otherwise
  // VideoStreams receives null.
  TMediaInfo& library = TMediaInfo::Instance();
  streams_ = new VideoStreams(player_, messages_, MIVideo, PMVideo, library.usable() ? &library : nullptr, this);
  full_ = new TFilmFull(this);
  // Every video command starts disabled until LoadVideo succeeds.
  SetVideoCommandsEnabled(false);
  tracker_.Reset();
  // After a seek lands, the label and bar are refreshed here only while the poll timer is off;
  // when it runs, its next tick does the same.
  connect(player_, &VideoPlayer::seekLanded, this, [this] {
    if (!Timer2.isActive()) UpdatePositionDisplay(PlayerPositionMs());
  });
  // Switching the timing mode changes how the label is written, so it is redrawn at the current
  // position.
  connect(doc_, &SubtitleDocument::timingModeChanged, this, [this] {
    UpdatePositionDisplay(PlayerPositionMs());
  });
  // Inserting, deleting or shifting rows changes which cue stands at the position. A bulk pass
  // sends one notification per row: the lookup runs once, after the pass.
  connect(doc_, &SubtitleDocument::rowsChanged, this, [this] { QueueCueRefresh(true); });
  // The table was emptied (a subtitle is being replaced, or every row went): its cue leaves the
  // picture at once; what the new rows hold is looked up once they are in.
  connect(doc_, &SubtitleDocument::currentRowChanged, this, [this](int row) {
    // Only the notification that comes with an empty table (row 0 and no rows) acts here; other
    // row changes are left alone.
    if (row != 0 || doc_->rowCount() != 0) return;
    HideCueTexts();
    HideFullCueTexts();
    QueueCueRefresh(true);
  });
  // A second subtitle opened or closed: its switches start in the hidden state, or go with it.
  connect(doc_, &SubtitleDocument::secondStateChanged, this, [this] {
    const bool second = doc_->secondLoaded;
    // Every open or close of the second subtitle resets its menu check, hides its height bar and
    // clears set 1 on both overlays.
    MI2feliratmutat->setChecked(false);
    Pfilmcsuszka2->hide();
    overlay_->HideSet(1);
    if (full_) full_->overlay()->HideSet(1);
    // While the first subtitle is switched off the second one waits for it, as after its hide.
    const bool video = second && player_->flags.Loaded && doc_->rowCount() > 0;
    const bool firstShown = !SBSub->isHidden();
    // secondOffByHide_ records that the second subtitle is being held back by the first one's
    // hide, so SBNonSubClick re-enables it later.
    secondOffByHide_ = video && !firstShown;
    MI2feliratmutat->setEnabled(video && firstShown);
    SBSub2->hide();
    SBNonSub2->setVisible(video && firstShown);
  });
  // Debounces WindowMoved: each move restarts this timer, and only after 100 ms without moves does
  // a relative seek of 0 seconds redraw the still frame.
  stillRepaint_.setSingleShot(true);
  stillRepaint_.setInterval(kStillRepaintDelayMs);
  connect(&stillRepaint_, &QTimer::timeout, this, [this] {
    if (player_->flags.Loaded && !player_->flags.Running) SeekRelative(-1, 0);
  });
}

// The poll timer is stopped before the player is released; full_ is deleted explicitly and nulled,
// since other methods test it for null.
VideoPanel::~VideoPanel() {
  Timer2.stop();
  ReleaseGraph();
  delete full_;
  full_ = nullptr;
}

// Null when there is no full-screen window.
SubtitleOverlay* VideoPanel::fullOverlay() const { return full_ ? full_->overlay() : nullptr; }

// ---------------------------------------------------------------- building

void VideoPanel::BuildControls() {
  // Three stacked rows: the picture row (stretch 1), the position bar row and the button row; zero
  // margins and spacing let the picture fill the panel.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto* upper = new QWidget(this);
  auto* upperRow = new QHBoxLayout(upper);
  upperRow->setContentsMargins(0, 0, 0, 0);
  upperRow->setSpacing(0);
  TBfilm = new TrackBar(Qt::Vertical, upper);
  TBfilm->setObjectName(QStringLiteral("TBfilm"));
  TBfilm->setInvertedAppearance(true);  // the value is the top of the first line, counted downwards
  TBfilm->setInvertedControls(true);
  TBfilm->setFocusPolicy(Qt::NoFocus);
  // Panel3 is the container the picture, the under-picture strip and the overlay live in; its
  // resize events relay them out through eventFilter.
  Panel3 = new QWidget(upper);
  Panel3->setObjectName(QStringLiteral("Panel3"));
  Panel3->setAutoFillBackground(true);
  QPalette pal = Panel3->palette();
  pal.setColor(QPalette::Window, Qt::black);
  Panel3->setPalette(pal);
  Panel3->setMinimumSize(160, 90);
  Panel3->installEventFilter(this);
  // Pfilmcsuszka2 holds the second subtitle's height bar and stays hidden until the second
  // subtitle is switched on.
  Pfilmcsuszka2 = new QWidget(upper);
  auto* col2 = new QVBoxLayout(Pfilmcsuszka2);
  col2->setContentsMargins(0, 0, 0, 0);
  TBfilm2 = new TrackBar(Qt::Vertical, Pfilmcsuszka2);
  TBfilm2->setObjectName(QStringLiteral("TBfilm2"));
  TBfilm2->setInvertedAppearance(true);
  TBfilm2->setInvertedControls(true);
  TBfilm2->setFocusPolicy(Qt::NoFocus);
  col2->addWidget(TBfilm2);
  Pfilmcsuszka2->hide();
  upperRow->addWidget(TBfilm);
  upperRow->addWidget(Panel3, 1);
  upperRow->addWidget(Pfilmcsuszka2);
  outer->addWidget(upper, 1);

  // Panel1 is the video view inside Panel3; its presses and double clicks are handled in
  // eventFilter, and a right click opens the pop-up menu at the click point.
  Panel1 = CreateVideoView(player_, Panel3);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->installEventFilter(this);
  Panel1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Panel1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PMVideo->popup(Panel1->mapToGlobal(p)); });
  PfeliratAlatt = new QWidget(Panel3);  // the strip under the picture, part of the container
  PfeliratAlatt->hide();
  // The overlay covers all of Panel3 and sits above the picture; LayoutPicture raises it again
  // after each relayout.
  overlay_ = new SubtitleOverlay(SubtitleOverlay::Placement::Window, Panel3);
  overlay_->raise();

  Pbar = new QWidget(this);
  auto* barRow = new QHBoxLayout(Pbar);
  barRow->setContentsMargins(2, 0, 2, 0);
  Bar1 = new TrackBar(Qt::Horizontal, Pbar);
  Bar1->setObjectName(QStringLiteral("Bar1"));
  Bar1->setToolTip(TxHint(txt::kPositionBar));
  // Bar1 alone takes strong focus among these controls, so Space and the arrow keys reach
  // HandleBarKey through the event filter.
  Bar1->setFocusPolicy(Qt::StrongFocus);
  Bar1->installEventFilter(this);
  Pse = new QWidget(Pbar);
  auto* seRow = new QHBoxLayout(Pse);
  seRow->setContentsMargins(0, 0, 0, 0);
  SEf = new QSpinBox(Pse);
  SEf->setObjectName(QStringLiteral("SEf"));
  // Subtitle font size, 6 to 96, starting at 16; a change redraws a cue that is on screen.
  SEf->setRange(6, 96);
  SEf->setValue(16);
  SEf->setToolTip(TxHint(txt::kSubtitleSize));
  seRow->addWidget(SEf);
  barRow->addWidget(Bar1, 1);
  barRow->addWidget(Pse);
  outer->addWidget(Pbar);

  Pgombok = new QWidget(this);
  auto* buttons = new QHBoxLayout(Pgombok);
  buttons->setContentsMargins(2, 0, 2, 2);
  LejatszasGomb = MakeButton(Pgombok, QStyle::SP_MediaPlay, Tx(txt::kVideoPlay), "LejatszasGomb");
  SzunetGomb = MakeButton(Pgombok, QStyle::SP_MediaPause, Tx(txt::kVideoPause), "SzunetGomb");
  LeallitasGomb = MakeButton(Pgombok, QStyle::SP_MediaStop, Tx(txt::kVideoStop), "LeallitasGomb");
  SzunetGomb->hide();
  // IdoFrame holds the position label; the monospace font keeps its width steady as digits change.
  IdoFrame = new QLabel(EmptyPositionLabel(doc_->timingMode()), Pgombok);
  IdoFrame->setObjectName(QStringLiteral("IdoFrame"));
  QFont mono = IdoFrame->font();
  mono.setFamily(QStringLiteral("monospace"));
  mono.setStyleHint(QFont::Monospace);
  IdoFrame->setFont(mono);
  PfilmSB = new QWidget(Pgombok);
  auto* timing = new QHBoxLayout(PfilmSB);
  timing->setContentsMargins(0, 0, 0, 0);
  SBkezdo = MakeTextButton(PfilmSB, QStringLiteral("["), Tx(txt::kSetStart), "SBkezdo");
  SBbefejezes = MakeTextButton(PfilmSB, QStringLiteral("]"), Tx(txt::kSetEnd), "SBbefejezes");
  SBbefejezkezd = MakeTextButton(PfilmSB, QStringLiteral("]["), TxHint(txt::kSetEndAndNext), "SBbefejezkezd");
  SBvissza1mp = MakeButton(PfilmSB, QStyle::SP_MediaSeekBackward, TxHint(txt::kBack5), "SBvissza1mp");
  SBvissza = MakeButton(PfilmSB, QStyle::SP_MediaSkipBackward, TxHint(txt::kPreviousCue), "SBvissza");
  SBelore = MakeButton(PfilmSB, QStyle::SP_MediaSkipForward, TxHint(txt::kNextCue), "SBelore");
  for (QToolButton* b : {SBkezdo, SBbefejezes, SBbefejezkezd, SBvissza1mp, SBvissza, SBelore}) timing->addWidget(b);
  // The timing buttons stay hidden until there are subtitle rows to time (PrepareCueDisplay).
  PfilmSB->hide();
  SBSub = MakeTextButton(Pgombok, QStringLiteral("T"), TxHint(txt::kSubtitleToggle), "SBSub");
  SBNonSub = MakeTextButton(Pgombok, QStringLiteral("-"), TxHint(txt::kSubtitleToggle), "SBNonSub");
  SBSub2 = MakeTextButton(Pgombok, QStringLiteral("T2"), Tx(txt::kSubtitle2Show), "SBSub2");
  SBNonSub2 = MakeTextButton(Pgombok, QStringLiteral("-2"), Tx(txt::kSubtitle2Show), "SBNonSub2");
  // The subtitle switches start hidden; later, which one of each pair is visible says whether that
  // display is on (T) or off (-).
  for (QToolButton* b : {SBSub, SBNonSub, SBSub2, SBNonSub2}) b->hide();
  // Volume 0 to 100, starting at 10 until LoadVideo takes the player's own volume.
  hangosito = new TrackBar(Qt::Horizontal, Pgombok);
  hangosito->setObjectName(QStringLiteral("hangosito"));
  hangosito->setRange(0, 100);
  hangosito->setTickInterval(5);
  hangosito->setValue(10);
  hangosito->setFixedWidth(100);
  hangosito->setFocusPolicy(Qt::NoFocus);
  hangkepL = MakeButton(Pgombok, QStyle::SP_MediaVolume, TxHint(txt::kMute), "hangkepL");
  hangkepN = MakeButton(Pgombok, QStyle::SP_MediaVolumeMuted, TxHint(txt::kUnmute), "hangkepN");
  hangkepN->hide();
  SBfull = MakeButton(Pgombok, QStyle::SP_TitleBarMaxButton, TxHint(txt::kFullScreenFilm), "SBfull");
  for (QWidget* w : std::initializer_list<QWidget*>{LejatszasGomb, SzunetGomb, LeallitasGomb}) buttons->addWidget(w);
  buttons->addWidget(IdoFrame);
  buttons->addWidget(PfilmSB);
  buttons->addStretch(1);
  for (QWidget* w : std::initializer_list<QWidget*>{SBSub, SBNonSub, SBSub2, SBNonSub2, hangkepL, hangkepN, hangosito, SBfull})
    buttons->addWidget(w);
  outer->addWidget(Pgombok);

  // Play and pause take turns: UpdateButtons shows exactly one of them according to flags.Running.
  connect(LejatszasGomb, &QToolButton::clicked, this, [this] {
    if (!player_->flags.Running) PlayVideo();
  });
  connect(SzunetGomb, &QToolButton::clicked, this, [this] {
    if (player_->flags.Running) PauseVideo(true);
    Q_EMIT gridFocusWanted();
  });
  connect(LeallitasGomb, &QToolButton::clicked, this, &VideoPanel::PauseAndRewind);
  connect(Bar1, &TrackBar::clickedAt, this, &VideoPanel::Bar1Clicked);
  connect(Bar1, &TrackBar::hoveredAt, this, &VideoPanel::Bar1Hover);
  // The first bar's value is the top of the first subtitle set; its tooltip shows that number.
  connect(TBfilm, &QSlider::valueChanged, this, [this](int v) {
    overlay_->SetFirstTop(v);
    TBfilm->setToolTip(QString::number(v));
  });
  connect(TBfilm, &TrackBar::clickedAt, this, [this](qint64 v) { TBfilm->setValue(int(v)); });
  // On release the distance from the bottom is stored, so PlaceSubtitleBars keeps the lines at the
  // same height above the bottom after a resize. Example: maximum 400 and value 365 give offset
  // 35; at height 500 the value becomes 465.
  connect(TBfilm, &TrackBar::released, this, [this] { TBfilmOffset_ = TBfilm->maximum() - TBfilm->value(); });
  connect(TBfilm2, &QSlider::valueChanged, this, [this](int v) { overlay_->SetSecondTop(v); });
  connect(TBfilm2, &TrackBar::clickedAt, this, [this](qint64 v) { TBfilm2->setValue(int(v)); });
  // A new font size redraws only a cue that is currently shown, and moves the grid to it.
  connect(SEf, &QSpinBox::valueChanged, this, [this](int v) {
    overlay_->SetFontSize(v);
    if (doc_->rowCount() > 0 && tracker_.shown) ShowCue(tracker_.current, true, true);
  });
  connect(SBSub, &QToolButton::clicked, this, &VideoPanel::SBSubClick);
  connect(SBNonSub, &QToolButton::clicked, this, &VideoPanel::SBNonSubClick);
  // Both second-subtitle buttons share the menu item's slot, which tells the callers apart by
  // sender().
  connect(SBSub2, &QToolButton::clicked, this, &VideoPanel::MI2feliratmutatClick);
  connect(SBNonSub2, &QToolButton::clicked, this, &VideoPanel::MI2feliratmutatClick);
  // The volume reaches the player on every value change; VolumeClicked only sets the value, or
  // mutes at zero.
  connect(hangosito, &QSlider::valueChanged, this, [this](int v) { player_->SetVolume(v); });
  connect(hangosito, &TrackBar::clickedAt, this, &VideoPanel::VolumeClicked);
  connect(hangkepL, &QToolButton::clicked, this, &VideoPanel::hangkepLClick);
  connect(hangkepN, &QToolButton::clicked, this, &VideoPanel::hangkepNClick);
  connect(SBfull, &QToolButton::clicked, this, &VideoPanel::MIFilmTeljesKClick);
  connect(SBkezdo, &QToolButton::clicked, this, &VideoPanel::MIBeKezdoErClick);
  connect(SBbefejezes, &QToolButton::clicked, this, &VideoPanel::MIBeBefejezoErClick);
  connect(SBbefejezkezd, &QToolButton::clicked, this, &VideoPanel::SBbefejezkezdClick);
  connect(SBvissza1mp, &QToolButton::clicked, this, &VideoPanel::SBvissza1mpClick);
  connect(SBvissza, &QToolButton::clicked, this, &VideoPanel::SBvisszaClick);
  connect(SBelore, &QToolButton::clicked, this, &VideoPanel::SBeloreClick);
}

// The add helper creates an action with translated text in a menu and connects its triggered
// signal to a member slot or a lambda.
void VideoPanel::BuildMenus() {
  MIVideo = new QMenu(Tx(3), this);
  PMVideo = new QMenu(this);
  MIFilmFelirat = new QMenu(Tx(txt::kSubtitleMenu), this);
  auto add = [this](QMenu* menu, int text, auto slot) {
    QAction* a = menu->addAction(Tx(text));
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  MIFmegnyit = add(MIVideo, txt::kVideoOpen, &VideoPanel::MIFmegnyitClick);
  MIFmegnyit->setObjectName(QStringLiteral("MIFmegnyit"));
  MIFmegnyit->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
  QMenu* playback = playbackMenu_ = MIVideo->addMenu(Tx(txt::kVideoPlayback));
  MIlejatsz = add(playback, txt::kVideoPlay, [this] {
    if (!player_->flags.Running) PlayVideo();
  });
  MISzuneteles = add(playback, txt::kVideoPause, [this] {
    if (player_->flags.Running) PauseVideo(true);
  });
  MIleall = add(playback, txt::kVideoStop, &VideoPanel::PauseAndRewind);
  MIFshow = add(MIVideo, txt::kVideoShow, &VideoPanel::ToggleVideoArea);
  MIFshow->setCheckable(true);
  MIFshow->setChecked(true);
  MIFilmTeljesK = add(MIVideo, txt::kVideoFullScreen, &VideoPanel::MIFilmTeljesKClick);
  MIFilmTeljesK->setCheckable(true);
  MIFilmTeljesK->setShortcut(QKeySequence(Qt::Key_F11));

  QMenu* aspect = aspectMenu_ = MIVideo->addMenu(Tx(txt::kVideoAspect));
  aspects_ = new QActionGroup(this);
  // Each aspect item carries its mode as data; the automatic mode is kept but invisible, and the
  // video's own ratio starts checked.
  const std::pair<int, QString> aspectItems[] = {
      {kAspectAuto, Tx(txt::kVideoAspectAuto)}, {kAspectOriginal, Tx(txt::kVideoAspectOwn)},
      {kAspect43, QStringLiteral("4:3")},        {kAspect169, QStringLiteral("16:9")},
      {kAspect1851, QStringLiteral("1.85:1")},   {kAspect2351, QStringLiteral("2.35:1")}};
  for (const auto& [mode, text] : aspectItems) {
    QAction* a = aspect->addAction(text);
    a->setCheckable(true);
    a->setData(mode);
    a->setChecked(mode == kAspectOriginal);
    a->setVisible(mode != kAspectAuto);
    aspects_->addAction(a);
    // mode is copied by an init-capture, because a structured binding cannot be captured by a
    // lambda before C++20.
    connect(a, &QAction::triggered, this, [this, mode = mode] { SetAspectMode(mode); });
  }
  QMenu* rate = rateMenu_ = MIVideo->addMenu(Tx(txt::kVideoRate));
  rates_ = new QActionGroup(this);
  int count = 0;
  // RateItems returns a table and its length; each item carries its factor as data, the 100% item
  // starts checked, and any item triggers ApplyPlaybackRate, which reads whichever is checked.
  const RateItem* items = RateItems(&count);
  for (int i = 0; i < count; ++i) {
    QAction* a = rate->addAction(QString::number(items[i].percent) + QLatin1Char('%'));
    a->setObjectName(QLatin1String(items[i].name));
    a->setCheckable(true);
    a->setData(items[i].factor);
    a->setChecked(items[i].percent == 100);
    rates_->addAction(a);
    connect(a, &QAction::triggered, this, &VideoPanel::ApplyPlaybackRate);
  }
  MIVideo->addSeparator();
  MIFeliratshow = add(MIVideo, txt::kSubtitleShow, &VideoPanel::MIFeliratshowClick);
  MIFeliratshow->setCheckable(true);
  MI2feliratmutat = add(MIVideo, txt::kSubtitle2Show, &VideoPanel::MI2feliratmutatClick);
  MI2feliratmutat->setCheckable(true);
  MI2feliratmutat->setEnabled(false);
  MIFelirathely = add(MIVideo, txt::kSubtitleOwnPlace, &VideoPanel::MIFelirathelyClick);
  MIFelirathely->setCheckable(true);

  MIBeKezdoEr = add(MIFilmFelirat, txt::kSetStart, &VideoPanel::MIBeKezdoErClick);
  MIBeBefejezoEr = add(MIFilmFelirat, txt::kSetEnd, &VideoPanel::MIBeBefejezoErClick);
  // Its toggled state is written straight into doc_->options.MIbefkezd, and it starts from that
  // option's value.
  MIbefkezd = new QAction(Tx(txt::kEndAndNextGap), this);
  MIbefkezd->setCheckable(true);
  MIbefkezd->setChecked(doc_->options.MIbefkezd);
  connect(MIbefkezd, &QAction::toggled, this, [this](bool on) { doc_->options.MIbefkezd = on; });

  // The pop-up carries the same actions, so a check mark set in one menu shows in the other.
  PMVideo->addAction(MIFmegnyit);
  PMVideo->addAction(MIFilmTeljesK);
  PMVideo->addMenu(aspect);
  PMVideo->addMenu(rate);
  PMVideo->addAction(MIFeliratshow);
  PMVideo->addAction(MIFshow);

  // Gives each of these objects an object name equal to its member name.
  const std::pair<QObject*, const char*> names[] = {
      {MIFshow, "MIFshow"},           {MIFilmTeljesK, "MIFilmTeljesK"},   {MIFeliratshow, "MIFeliratshow"},
      {MI2feliratmutat, "MI2feliratmutat"}, {MIFelirathely, "MIFelirathely"}, {MIBeKezdoEr, "MIBeKezdoEr"},
      {MIBeBefejezoEr, "MIBeBefejezoEr"}, {MIbefkezd, "MIbefkezd"},       {MIFilmFelirat, "MIFilmFelirat"}};
  for (const auto& [object, name] : names) object->setObjectName(QLatin1String(name));

  // videoCommands_ gathers the actions SetVideoCommandsEnabled switches together: play, pause,
  // stop, full screen and every aspect and rate item.
  videoCommands_ = {MIlejatsz, MISzuneteles, MIleall, MIFilmTeljesK};
  for (QAction* a : aspects_->actions()) videoCommands_.append(a);
  for (QAction* a : rates_->actions()) videoCommands_.append(a);
}

// Switches everything that needs a loaded video; the subtitle show item additionally needs at
// least one row.
void VideoPanel::SetVideoCommandsEnabled(bool on) {
  for (QAction* a : videoCommands_) a->setEnabled(on);
  Bar1->setEnabled(on);
  for (QWidget* w : std::initializer_list<QWidget*>{LejatszasGomb, SzunetGomb, LeallitasGomb, SBfull, hangosito})
    w->setEnabled(on);
  MIFeliratshow->setEnabled(on && doc_->rowCount() > 0);
  MIFelirathely->setEnabled(on);
  MIFilmFelirat->setEnabled(on);
}

// Re-reads every translated text; among the aspect items only the automatic and own-ratio ones are
// retranslated, the fixed ratios and the rate percentages keep their labels.
void VideoPanel::RetranslateTexts() {
  const QList<QPair<QAction*, int>> actions = {
      {MIFmegnyit, txt::kVideoOpen},       {MIlejatsz, txt::kVideoPlay},          {MISzuneteles, txt::kVideoPause},
      {MIleall, txt::kVideoStop},          {MIFshow, txt::kVideoShow},            {MIFilmTeljesK, txt::kVideoFullScreen},
      {MIFeliratshow, txt::kSubtitleShow}, {MI2feliratmutat, txt::kSubtitle2Show}, {MIFelirathely, txt::kSubtitleOwnPlace},
      {MIBeKezdoEr, txt::kSetStart},       {MIBeBefejezoEr, txt::kSetEnd},        {MIbefkezd, txt::kEndAndNextGap}};
  for (const auto& [a, n] : actions) a->setText(Tx(n));
  MIVideo->setTitle(Tx(3));
  MIFilmFelirat->setTitle(Tx(txt::kSubtitleMenu));
  playbackMenu_->setTitle(Tx(txt::kVideoPlayback));
  aspectMenu_->setTitle(Tx(txt::kVideoAspect));
  rateMenu_->setTitle(Tx(txt::kVideoRate));
  for (QAction* a : aspects_->actions()) {
    if (a->data().toInt() == kAspectAuto) a->setText(Tx(txt::kVideoAspectAuto));
    if (a->data().toInt() == kAspectOriginal) a->setText(Tx(txt::kVideoAspectOwn));
  }
  const QList<QPair<QWidget*, QString>> tips = {
      {Bar1, TxHint(txt::kPositionBar)},         {SEf, TxHint(txt::kSubtitleSize)},
      {LejatszasGomb, Tx(txt::kVideoPlay)},      {SzunetGomb, Tx(txt::kVideoPause)},
      {LeallitasGomb, Tx(txt::kVideoStop)},      {SBkezdo, Tx(txt::kSetStart)},
      {SBbefejezes, Tx(txt::kSetEnd)},           {SBbefejezkezd, TxHint(txt::kSetEndAndNext)},
      {SBvissza1mp, TxHint(txt::kBack5)},        {SBvissza, TxHint(txt::kPreviousCue)},
      {SBelore, TxHint(txt::kNextCue)},          {SBSub, TxHint(txt::kSubtitleToggle)},
      {SBNonSub, TxHint(txt::kSubtitleToggle)},  {SBSub2, Tx(txt::kSubtitle2Show)},
      {SBNonSub2, Tx(txt::kSubtitle2Show)},      {hangkepL, TxHint(txt::kMute)},
      {hangkepN, TxHint(txt::kUnmute)},          {SBfull, TxHint(txt::kFullScreenFilm)}};
  for (const auto& [w, t] : tips) w->setToolTip(t);
  streams_->RetranslateTexts();
  Panel1->update();
}

// ---------------------------------------------------------------- playback

void VideoPanel::MIFmegnyitClick() {
  if (!videoAreaShown()) ToggleVideoArea();
  // askVideoFile is an optional callback; without it the path is empty, as after a cancelled
  // choice.
  const QString path = askVideoFile ? askVideoFile() : QString();
  if (path.isEmpty()) {
    ToggleVideoArea();  // hides the area it opened (and pauses a loaded video)
    return;
  }
  LoadVideo(path);
}

// Clears the old state first (label, timer, cue texts, stream items), then on success adopts the
// merged media facts and sizes the position bar in frames. After a success the order matters:
// aspect and cue display are prepared before the picture is laid out, and the height bars are
// placed before the first subtitle top is set and the poll and playback start.
bool VideoPanel::LoadVideo(const QString& path) {
  // The wait cursor is restored right after the player's load, whatever its outcome.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (!videoAreaShown()) ToggleVideoArea();
  IdoFrame->setText(EmptyPositionLabel(doc_->timingMode()));
  Timer2.stop();
  HideCueTexts();
  HideFullCueTexts();
  streams_->ClearItems();
  const bool ok = player_->LoadVideo(path);
  QApplication::restoreOverrideCursor();
  // On failure every control returns to the no-video state, the failure is signalled with the
  // path, and the area is toggled again.
  if (!ok) {
    SetVideoCommandsEnabled(false);
    PfilmSB->hide();
    SBSub->hide();
    SBNonSub->hide();
    MIFeliratshow->setChecked(false);
    IdoFrame->setText(EmptyPositionLabel(doc_->timingMode()));
    Bar1->setValue(0);
    UpdateButtons();
    Panel1->update();
    Q_EMIT videoLoadFailed(path);
    ToggleVideoArea();
    return false;
  }
  window()->raise();
  Bar1->setValue(0);
  // The video information record: everything below reads its merged values.
  streams_->VideoLoaded(path);
  const VideoInfo& info = streams_->info();
  player_->AdoptMediaFacts(info.durationMs, info.frameRate, info.frameCount, QSize(info.width, info.height));
  IdoFrame->setText(LoadedPositionLabel(player_->DurationMs(), player_->FrameCount(), doc_->timingMode()));
  // An applyFpsValue callback takes precedence; otherwise the document's rates take the video's
  // frame rate text, and an error message is shown when ApplyFpsValue returns true.
  if (applyFpsValue) {
    applyFpsValue(info.frameRateText);
  } else {
    if (doc_->rates.ApplyFpsValue(info.frameRateText) && messages_)
      messages_->ShowLines(MessageCaption(1), MessageKind::Error, MessagePairLine1(81), MessagePairLine2(81));
    doc_->rates.CurrentFpsText = doc_->rates.text();
  }
  // Signals are blocked so that taking the player's own volume does not send it back through
  // SetVolume.
  hangosito->blockSignals(true);
  hangosito->setValue(player_->Volume());
  hangosito->blockSignals(false);
  // The bar counts frames, capped at INT_MAX because QSlider takes int; one page step is
  // framesPerMinute and also sets the tick spacing.
  Bar1->setRange(0, int(qMin<qint64>(player_->FrameCount(), INT_MAX)));
  Bar1->setSingleStep(1);
  Bar1->setPageStep(int(qMin<qint64>(info.framesPerMinute, INT_MAX)));
  Bar1->setTickInterval(Bar1->pageStep());
  SetVideoCommandsEnabled(true);
  hangkepL->setVisible(!player_->Muted());
  hangkepN->setVisible(player_->Muted());
  // Aspect: the video's own ratio, or the item nearest to the picture.
  if (aspect_ != kAspectOriginal) {
    const int pick = AspectForPictureSize(player_->VideoSize().width(), player_->VideoSize().height());
    for (QAction* a : aspects_->actions())
      if (a->data().toInt() == pick) a->setChecked(true);
    aspect_ = pick;
  }
  PrepareCueDisplay();
  ApplyPlaybackRate();
  LayoutPicture();
  PlaceSubtitleBars();
  // A stored position above zero is used, capped at the bar's maximum (the container height set by
  // PlaceSubtitleBars); otherwise the first set starts 35 under the maximum. The offset from the
  // bottom is then recorded as after a drag.
  TBfilm->setValue(storedPosition_ > 0 ? qMin(storedPosition_, TBfilm->maximum()) : TBfilm->maximum() - 35);
  TBfilmOffset_ = TBfilm->maximum() - TBfilm->value();
  overlay_->SetFirstTop(TBfilm->value());
  // Timer2 starts before playback, so the first ticks already move the label.
  Timer2.start();
  PlayVideo();
  Q_EMIT videoLoaded(path);
  Q_EMIT gridFocusWanted();
  return true;
}

// Resets the tracker and, when the document has rows, shows the timing buttons and the subtitle
// switch in its on state; without rows they are hidden and the method ends. The second subtitle's
// buttons follow its menu check.
void VideoPanel::PrepareCueDisplay() {
  tracker_.Reset();
  HideCueTexts();
  if (doc_->rowCount() == 0) {
    PfilmSB->hide();
    SBSub->hide();
    SBNonSub->hide();
    return;
  }
  PfilmSB->show();
  SBSub->show();
  SBNonSub->hide();
  MIFeliratshow->setEnabled(true);
  MIFeliratshow->setChecked(true);
  MI2feliratmutat->setEnabled(doc_->secondLoaded);
  SBNonSub2->setVisible(doc_->secondLoaded && !MI2feliratmutat->isChecked());
  SBSub2->setVisible(doc_->secondLoaded && MI2feliratmutat->isChecked());
  MIFelirathely->setEnabled(true);
  MIFilmFelirat->setEnabled(true);
}

void VideoPanel::UpdateButtons() {
  LejatszasGomb->setVisible(!player_->flags.Running);
  SzunetGomb->setVisible(player_->flags.Running);
}

// The panel changes only when the player reports that playing started; the poll runs only for a
// video with a known duration.
void VideoPanel::PlayVideo() {
  if (!player_->PlayVideo()) return;
  UpdateButtons();
  if (player_->DurationMs() != 0) Timer2.start();
}

// clearPolling is passed through to the player; a refused pause leaves the buttons unchanged.
void VideoPanel::PauseVideo(bool clearPolling) {
  if (!player_->PauseVideo(clearPolling)) return;
  UpdateButtons();
}

// The cue texts, bar and label are reset only when the player has actually stopped; if it still
// runs, only the buttons are updated. Focus goes to the position bar so Space and the arrows keep
// working.
void VideoPanel::PauseAndRewind() {
  player_->PauseAndRewind();
  if (!player_->flags.Running) {
    Timer2.stop();
    HideCueTexts();
    HideFullCueTexts();
    Bar1->setValue(0);
    UpdatePositionDisplay(0);
  }
  UpdateButtons();
  if (Bar1->isEnabled() && Bar1->isVisible()) Bar1->setFocus();
}

// Unlike PauseAndRewind this always stops the poll and clears the cue texts and the bar, and it
// neither redraws the label nor moves focus.
void VideoPanel::StopAndRewind() {
  player_->StopAndRewind();
  Timer2.stop();
  HideCueTexts();
  HideFullCueTexts();
  Bar1->setValue(0);
  UpdateButtons();
}

qint64 VideoPanel::PlayerPositionMs() const { return player_->PositionMs(); }

// The display is refreshed from the position the player reports afterwards, not from ms itself.
void VideoPanel::SeekToMs(qint64 ms) {
  player_->SeekToMs(ms);
  UpdatePositionDisplay(PlayerPositionMs());
}

// Polling is forced and the timer started so the tick after the seek refreshes the display;
// Polling is then set to whether the timer had been running.
void VideoPanel::SeekRelative(int direction, int seconds) {
  const bool wasOn = Timer2.isActive();
  player_->flags.Polling = true;
  Timer2.start();
  player_->SeekRelative(direction, seconds);
  UpdatePositionDisplay(PlayerPositionMs());
  player_->flags.Polling = wasOn;  // a timer that was off runs one more tick, then stops
}

// Without a duration only the empty label is shown. The bar is set with its signals blocked so
// that following the player does not count as a user seek; bar and label are touched only when
// they differ, sparing repaints.
void VideoPanel::UpdatePositionDisplay(qint64 ms) {
  const qint64 dur = player_->DurationMs();
  if (dur <= 0) {
    IdoFrame->setText(EmptyPositionLabel(doc_->timingMode()));
    return;
  }
  const int bar = int(BarPositionForMs(ms, dur, player_->FrameCount()));
  if (Bar1->value() != bar) {
    const QSignalBlocker quiet(Bar1);
    Bar1->setValue(bar);
  }
  const QString label = PositionLabel(ms, dur, player_->FrameCount(), doc_->timingMode(), doc_->frameRate());
  if (IdoFrame->text() != label) IdoFrame->setText(label);
}

// Turns a player position into the unit cue times are compared in, which depends on the timing
// mode and the document's frame rate.
qint64 VideoPanel::CompareValue(qint64 ms) const { return CueCompareValue(ms, doc_->timingMode(), doc_->frameRate()); }

// Each tick: without a duration the empty label shows and the timer stops unless Polling holds it;
// at the end of the video it rewinds; otherwise the label and bar move. With Polling false the
// timer stops right after that update, before any cue work.
void VideoPanel::Timer2Timer() {
  const qint64 dur = player_->DurationMs();
  if (dur == 0) {
    IdoFrame->setText(EmptyPositionLabel(doc_->timingMode()));
    if (!player_->flags.Polling) Timer2.stop();
    return;
  }
  const qint64 ms = PlayerPositionMs();
  if (EndOfVideoReached(ms, dur)) {
    PauseAndRewind();
    return;
  }
  UpdatePositionDisplay(ms);
  if (!player_->flags.Polling) {
    Timer2.stop();
    return;
  }
  if (!player_->flags.Loaded && messages_)
    messages_->ShowLines(MessageCaption(1), MessageKind::Error,
                         MessagePairLine1(txt::kPairNoVideoTick) + QLatin1Char(' ') + QLatin1String(txt::kContactAddress),
                         MessagePairLine2(txt::kPairNoVideoTick));
  // Cue work is skipped without rows or before the display is prepared (both switches hidden); the
  // tracker is also told whether the display is switched off.
  if (doc_->rowCount() == 0 || (SBSub->isHidden() && SBNonSub->isHidden())) return;
  // Sync brings the cached cue times in line with the document's show/hide table before each step.
  cueTimes_.Sync(doc_->showHide, doc_->timingMode());
  const CueTracker::Step step = tracker_.CueStep(cueTimes_, CompareValue(ms), !subtitleDisplayOn());
  if (step.action == CueTracker::Action::Hide) {
    HideCueTexts();
    HideFullCueTexts();
  } else if (step.action == CueTracker::Action::Show) {
    ShowCue(step.row, step.mark, true);
  }
}

// Does nothing when no rate item is checked.
void VideoPanel::ApplyPlaybackRate() {
  QAction* checked = rates_->checkedAction();
  if (!checked) return;
  player_->SetRate(checked->data().toDouble());
}

// Keeps the menu's check mark in step with aspect_, then relays out the picture.
void VideoPanel::SetAspectMode(int mode) {
  aspect_ = mode;
  for (QAction* a : aspects_->actions())
    if (a->data().toInt() == mode) a->setChecked(true);
  LayoutPicture();
}

// In full screen the TFilmFull window fits the picture itself. Otherwise the automatic mode
// stretches the view over the area above the strip, one pixel taller, any other mode fits by
// ratio, and the strip sits at the bottom of Panel3.
void VideoPanel::LayoutPicture() {
  if (player_->flags.FullScreen && full_) {
    full_->FitPicture();
    return;
  }
  const int strip = PfeliratAlatt->isVisible() ? PfeliratAlatt->height() : 0;
  if (aspect_ == kAspectAuto) Panel1->setGeometry(0, 0, Panel3->width(), Panel3->height() - strip + 1);
  else VideoPozEsMeretBeallitas();
  if (PfeliratAlatt->isVisible())
    PfeliratAlatt->setGeometry(0, Panel3->height() - strip, Panel3->width(), strip);
  overlay_->setGeometry(Panel3->rect());
  // Lines already on screen (a still picture) are centred again in the new width.
  overlay_->SetCentreWidth(Panel3->width());
  overlay_->raise();
}

// FitPicture gets the container size minus the strip plus the video's own size, and returns the
// view geometry for aspect_.
void VideoPanel::VideoPozEsMeretBeallitas() {
  if (player_->flags.FullScreen && full_) {
    full_->FitPicture();
    return;
  }
  const int strip = PfeliratAlatt->isVisible() ? PfeliratAlatt->height() : 0;
  const QSize v = player_->VideoSize();
  Panel1->setGeometry(FitPicture(aspect_, Panel3->width(), Panel3->height() - strip, 0, v.width(), v.height()));
}

// Sets both bars' maximum to the container height and keeps the first bar at TBfilmOffset_ from
// the bottom, clamped at 0; signals are blocked meanwhile, so the overlay gets the final tops
// once. Example: height 300 and offset 35 give 265; height 20 gives 0.
void VideoPanel::PlaceSubtitleBars() {
  const int h = Panel3->height();
  TBfilm->blockSignals(true);
  TBfilm->setMaximum(h);
  TBfilm2->setMaximum(h);
  if (h - TBfilm->value() != TBfilmOffset_) TBfilm->setValue(qMax(0, h - TBfilmOffset_));
  TBfilm->blockSignals(false);
  overlay_->SetFirstTop(TBfilm->value());
  overlay_->SetSecondTop(TBfilm2->value());
}

// The menu check alone is not enough: the panel must also be visible.
bool VideoPanel::videoAreaShown() const { return MIFshow->isChecked() && isVisible(); }

// Full screen is left first. Hiding pauses a loaded video and switches the subtitle item off;
// showing re-enables the timing items when there are rows, and turns the subtitle display on when
// a video is loaded as well.
void VideoPanel::ToggleVideoArea() {
  if (player_->flags.FullScreen) MIFilmTeljesKClick();
  // The area's visibility decides, not the item's check: chosen from the menu, the item has
  // already flipped its check when this runs.
  if (isVisibleTo(parentWidget())) {
    MIFshow->setChecked(false);
    if (player_->flags.Loaded) PauseVideo(true);
    MIFeliratshow->setChecked(false);
    HideCueTexts();
    hide();
    Q_EMIT videoAreaToggled(false);
  } else {
    MIFshow->setChecked(true);
    show();
    if (doc_->rowCount() > 0) {
      MIBeKezdoEr->setEnabled(true);
      MIBeBefejezoEr->setEnabled(true);
    }
    if (player_->flags.Loaded && doc_->rowCount() > 0) {
      SBSub->show();
      SBNonSub->hide();
      MIFeliratshow->setChecked(true);
    }
    Q_EMIT videoAreaToggled(true);
  }
}

// Does nothing without a player; otherwise stops the poll and, for a loaded video, stops and
// rewinds it.
void VideoPanel::ReleaseGraph() {
  if (!player_) return;
  Timer2.stop();
  if (player_->flags.Loaded) player_->StopAndRewind();
}

// Bar positions are frames; MsForBarPosition turns them into milliseconds from the duration and
// frame count before seeking. A paused picture also gets the cue at the target drawn at once.
void VideoPanel::Bar1Clicked(qint64 position) {
  if (!player_->flags.Loaded) return;
  Bar1->setValue(int(position));
  const qint64 target = MsForBarPosition(position, player_->DurationMs(), player_->FrameCount());
  SeekToMs(target);
  if (player_->flags.Paused) ShowCueUnderStillPicture(target);
}

// Hides what was shown, lets the tracker locate the cue for ms (without rows the tracked cue
// stays), then draws it if the player's position lies inside it.
void VideoPanel::ShowCueUnderStillPicture(qint64 ms) {
  HideCueTexts();
  HideFullCueTexts();
  if (doc_->rowCount() > 0) {
    cueTimes_.Sync(doc_->showHide, doc_->timingMode());
    tracker_.LocateCue(cueTimes_, CompareValue(ms));
  }
  ShowCueIfInside();
}

// The arrow keys move by 3 seconds in the given direction.
void VideoPanel::ArrowSeek(int direction) {
  SeekRelative(direction, 3);
  // A still picture shows the cue of the place it moved to, as after a click on the bar: the
  // polling tick that follows the seek only moves the label and the bar.
  if (player_->flags.Paused) ShowCueUnderStillPicture(PlayerPositionMs());
}

// Shows the time under the mouse as a tooltip at once and keeps it as the bar's tooltip.
void VideoPanel::Bar1Hover(qint64 position, const QPoint& globalPos) {
  if (!player_->flags.Loaded) return;
  const QString hint = MsToTimeText(MsForBarPosition(position, player_->DurationMs(), player_->FrameCount()));
  Bar1->setToolTip(hint);
  QToolTip::showText(globalPos, hint, Bar1);
}

// Returns true for a consumed key so the event filter keeps it from the slider; without a loaded
// video every key goes to the slider. Space pauses when the pause button is visible or the player
// runs, and plays otherwise.
bool VideoPanel::HandleBarKey(int key) {
  if (!player_->flags.Loaded) return false;
  switch (key) {
    case Qt::Key_Space:
      if (SzunetGomb->isVisible() || player_->flags.Running) PauseVideo(true);
      else PlayVideo();
      return true;
    case Qt::Key_Left:
      ArrowSeek(-1);
      return true;
    case Qt::Key_Right:
      ArrowSeek(+1);
      return true;
    default:
      return false;
  }
}

void VideoPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The panel is put into its window after it is built; the window is known once it shows.
  if (window() != this) window()->installEventFilter(this);
}

// Acts only for a loaded, paused, windowed and visible picture: relays it out and restarts the
// debounce timer, so the frame is drawn again once moves pause.
void VideoPanel::WindowMoved() {
  if (!player_->flags.Loaded || player_->flags.Running || player_->flags.FullScreen || !videoAreaShown()) return;
  LayoutPicture();
  stillRepaint_.start();
}

// Merges requests until the queued call runs: relocation is kept if any request asked for it, and
// only the first request posts RefreshCueAfterChange. Example: a bulk pass of 200 row
// notifications posts one call that relocates once.
void VideoPanel::QueueCueRefresh(bool relocate) {
  if (!player_->flags.Loaded) return;
  relocateQueued_ = relocateQueued_ || relocate;
  if (cueRefreshQueued_) return;
  cueRefreshQueued_ = true;
  QMetaObject::invokeMethod(this, &VideoPanel::RefreshCueAfterChange, Qt::QueuedConnection);
}

// A text edit matters only when its row range includes the tracked cue; that cue is then redrawn
// without a new search.
void VideoPanel::CueRowsEdited(int first, int last) {
  const int c = tracker_.current;
  if (c >= first && c <= last) QueueCueRefresh(false);
}

// prepared is read from the switch pair: either one visible means the display has been set up.
void VideoPanel::FollowRowCount() {
  // The timing buttons and the subtitle display come with the first rows, whichever of the video
  // and the subtitle was opened first, and go when the table is emptied.
  const bool prepared = !SBSub->isHidden() || !SBNonSub->isHidden();
  if (doc_->rowCount() > 0 && !prepared) {
    PrepareCueDisplay();
  } else if (doc_->rowCount() == 0 && prepared) {
    tracker_.Reset();
    HideCueTexts();
    HideFullCueTexts();
    for (QWidget* w : std::initializer_list<QWidget*>{PfilmSB, SBSub, SBNonSub, SBSub2, SBNonSub2}) w->hide();
    MIFeliratshow->setChecked(false);
    MIFeliratshow->setEnabled(false);
  }
}

// The queue flags are cleared first, so requests made during this call queue again. Without
// relocation the shown cue is redrawn in place; with it the tracker searches afresh (hiding both
// overlays) and a paused picture draws the cue found if the position lies inside it.
void VideoPanel::RefreshCueAfterChange() {
  cueRefreshQueued_ = false;
  const bool relocate = relocateQueued_;
  relocateQueued_ = false;
  if (!player_->flags.Loaded) return;
  FollowRowCount();
  if (doc_->rowCount() == 0 || (SBSub->isHidden() && SBNonSub->isHidden())) return;
  if (!relocate) {
    // Only texts changed: the cue on screen is drawn again where it stands; the grid stays.
    const int c = tracker_.current;
    if (tracker_.shown && c >= 1 && c <= doc_->rowCount()) ShowCue(c, true, false);
    return;
  }
  // While playing, the next tick draws what the search found; a still picture gets it now.
  const qint64 v = CompareValue(PlayerPositionMs());
  LocateCue(v);
  const int c = tracker_.current;
  if (player_->flags.Paused && c >= 1 && c <= cueTimes_.Count() && cueTimes_.Start(c) <= v && v < cueTimes_.End(c))
    ShowCue(c, true, false);
}

// One filter serves four objects: window moves redraw a still frame, container resizes relay out
// the picture and height bars, Bar1 key presses go to HandleBarKey, and left presses on the
// picture start the single-click timer, which a double click stops before toggling full screen
// when a file is open.
bool VideoPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window() && watched != this && event->type() == QEvent::Move) {
    WindowMoved();
  } else if (watched == Panel3 && event->type() == QEvent::Resize) {
    LayoutPicture();
    PlaceSubtitleBars();
  } else if (watched == Bar1 && event->type() == QEvent::KeyPress) {
    if (HandleBarKey(static_cast<QKeyEvent*>(event)->key())) return true;
  } else if (watched == Panel1 && event->type() == QEvent::MouseButtonPress &&
             static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (player_->flags.FullScreen && full_) full_->PictureClicked();
    ClickTimer.start();
  } else if (watched == Panel1 && event->type() == QEvent::MouseButtonDblClick) {
    ClickTimer.stop();
    if (!player_->FileName().isEmpty()) MIFilmTeljesKClick();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- subtitles over the picture

bool VideoPanel::subtitleDisplayOn() const { return !SBSub->isHidden(); }

// Rows are 1-based and out-of-range rows do nothing. With the display on, set 0 shows the row's
// text on the overlay in use, or is hidden on both overlays when the text is empty; set 1 follows
// SBSub2. The tracked row becomes row even with the display off, and shown is set only with the
// display on and markShown true.
void VideoPanel::ShowCue(int row, bool markShown, bool moveGrid) {
  if (row < 1 || row > doc_->rowCount()) return;
  const bool fullScreen = player_->flags.FullScreen && full_;
  SubtitleOverlay* target = fullScreen ? full_->overlay() : overlay_;
  if (subtitleDisplayOn()) {
    if (moveGrid) doc_->setCurrentRow(row);
    const QString& text = doc_->cds.Row(row).Szoveg;
    if (text.isEmpty()) {
      overlay_->HideSet(0);
      if (full_) full_->overlay()->HideSet(0);
    } else {
      if (fullScreen) full_->FitPicture();
      target->SetCentreWidth(fullScreen ? -1 : Panel3->width());
      target->ShowLines(0, LayoutCueText(text));
    }
    if (markShown) tracker_.shown = true;
  }
  if (!SBSub2->isHidden()) {
    const QString& second = doc_->cds.Row(row).Szoveg2;
    if (second.isEmpty()) target->HideSet(1);
    else target->ShowLines(1, LayoutCueText(second));
  }
  tracker_.current = row;
}

// Both hide helpers clear tracker_.shown, so either one marks the cue as off screen.
void VideoPanel::HideCueTexts() {
  overlay_->HideAll();
  tracker_.shown = false;
}

void VideoPanel::HideFullCueTexts() {
  if (full_) full_->overlay()->HideAll();
  tracker_.shown = false;
}

void VideoPanel::LocateCue(qint64 v) {
  HideCueTexts();
  HideFullCueTexts();
  cueTimes_.Sync(doc_->showHide, doc_->timingMode());
  tracker_.LocateCue(cueTimes_, v);
}

// Acts only when the grid's current row is the tracked cue.
void VideoPanel::RefreshCueIfPaused() {
  if (doc_->currentRow() != tracker_.current) return;
  RedrawCueAfterMove();
}

// A paused picture redraws the tracked cue (clamped to a valid row) when the position lies in its
// start up to, but not including, its end; while playing, shown is cleared so the tracker treats
// the cue as off screen.
void VideoPanel::RedrawCueAfterMove() {
  if (!subtitleDisplayOn() || doc_->rowCount() == 0) return;
  if (player_->flags.Paused) {
    cueTimes_.Sync(doc_->showHide, doc_->timingMode());
    const int c = qBound(1, tracker_.current, cueTimes_.Count());
    const qint64 v = CompareValue(PlayerPositionMs());
    if (cueTimes_.Start(c) <= v && v < cueTimes_.End(c)) ShowCue(c, true, false);
  } else if (player_->flags.Running) {
    tracker_.shown = false;
  }
}

// The same check as RedrawCueAfterMove, but it also moves the grid to the cue and does not require
// the display to be on.
void VideoPanel::ShowCueIfInside() {
  if (doc_->rowCount() == 0) return;
  if (player_->flags.Paused) {
    cueTimes_.Sync(doc_->showHide, doc_->timingMode());
    const int c = qBound(1, tracker_.current, cueTimes_.Count());
    const qint64 v = CompareValue(PlayerPositionMs());
    if (cueTimes_.Start(c) <= v && v < cueTimes_.End(c)) {
      doc_->setCurrentRow(c);
      ShowCue(c, true, false);
    }
  } else if (player_->flags.Running) {
    tracker_.shown = false;
  }
}

// Switching the first subtitle off also holds back the second when it was available, setting
// secondOffByHide_ so SBNonSubClick can restore it.
void VideoPanel::SBSubClick() {
  HideCueTexts();
  HideFullCueTexts();
  SBSub->hide();
  SBNonSub->show();
  MIFeliratshow->setChecked(false);
  if (MI2feliratmutat->isEnabled()) {
    SBSub2->hide();
    SBNonSub2->hide();
    MI2feliratmutat->setEnabled(false);
    secondOffByHide_ = true;
  }
}

// Switching on draws the cue under a still picture and restores the second subtitle's switches
// according to its menu check.
void VideoPanel::SBNonSubClick() {
  SBNonSub->hide();
  SBSub->show();
  MIFeliratshow->setChecked(true);
  ShowCueIfInside();
  if (secondOffByHide_) {
    MI2feliratmutat->setEnabled(true);
    secondOffByHide_ = false;
    SBSub2->setVisible(MI2feliratmutat->isChecked());
    SBNonSub2->setVisible(!MI2feliratmutat->isChecked());
  }
}

void VideoPanel::MIFeliratshowClick() {
  // The action has already toggled its own mark: it now says what the user asked for.
  if (!MIFeliratshow->isChecked()) SBSubClick();
  else SBNonSubClick();
}

// From the menu item the new check already says what to do; from either button the check is
// flipped. Switching on refreshes a still cue and redraws a shown one so its second line appears,
// then shows the second height bar.
void VideoPanel::MI2feliratmutatClick() {
  const bool turnOn = sender() == MI2feliratmutat ? MI2feliratmutat->isChecked() : !MI2feliratmutat->isChecked();
  MI2feliratmutat->setChecked(turnOn);
  if (!turnOn) {
    Pfilmcsuszka2->hide();
    overlay_->HideSet(1);
    if (full_) full_->overlay()->HideSet(1);
    SBSub2->hide();
    SBNonSub2->show();
  } else {
    RefreshCueIfPaused();
    if (doc_->currentRow() == tracker_.current && tracker_.shown) ShowCue(tracker_.current, true, false);
    Pfilmcsuszka2->show();
    SBSub2->show();
    SBNonSub2->hide();
  }
}

// The strip is three lines of the current font size, each its QFontMetrics height plus 2 pixels.
// Example: a line height of 18 gives 3 × 20 = 60 pixels.
void VideoPanel::MIFelirathelyClick() {
  const bool on = MIFelirathely->isChecked();
  const int lineHeight = QFontMetrics(QFont(QString(), SEf->value())).height() + 2;
  PfeliratAlatt->setFixedHeight(kUnderStripLines * lineHeight);
  PfeliratAlatt->setVisible(on);
  LayoutPicture();
}

// ---------------------------------------------------------------- timing from the video

void VideoPanel::MIBeKezdoErClick() {
  // SetStartFromPosition also gets whether polling is on; when it fails nothing changes. In time
  // mode the tracked cue is redrawn, with shown cleared first when it is the edited row.
  if (!SetStartFromPosition(*doc_, PlayerPositionMs(), player_->flags.Polling)) return;
  const int row = doc_->currentRow();
  cueTimes_.Sync(doc_->showHide, doc_->timingMode());
  if (doc_->timingMode() == TimingMode::Time) {
    if (row == tracker_.current) tracker_.shown = false;
    ShowCue(tracker_.current, true, false);
  }
  Q_EMIT cueTimesWritten();
}

// The row is read before the end is written; after a write the cue texts go and the tracker
// forgets the shown state of that row.
void VideoPanel::MIBeBefejezoErClick() {
  const int row = doc_->currentRow();
  if (SetEndFromPosition(*doc_, PlayerPositionMs())) {
    HideCueTexts();
    if (row == tracker_.current) tracker_.shown = false;
    Q_EMIT cueTimesWritten();
  }
}

// Writes the end of the current cue and the start of the next, seeks to the position the helper
// returns, and clears shown when the next row is the tracked cue.
void VideoPanel::SBbefejezkezdClick() {
  const EndAndNextResult r = SetEndAndNextStart(*doc_, PlayerPositionMs());
  if (!r.done) return;
  SeekToMs(r.seekMs);
  if (r.nextRow == tracker_.current) tracker_.shown = false;
  Q_EMIT cueTimesWritten();
}

// Seeks 5 seconds back. On a still picture the tracker searches again but keeps its shown flag,
// then the found cue is drawn or the texts hidden; here a position equal to the end still counts
// as inside.
void VideoPanel::SBvissza1mpClick() {
  SeekRelative(-1, 5);
  if (player_->flags.Paused && doc_->rowCount() > 0) {
    const qint64 v = CompareValue(PlayerPositionMs());
    cueTimes_.Sync(doc_->showHide, doc_->timingMode());
    const bool shown = tracker_.shown;
    tracker_.LocateCue(cueTimes_, v);  // find without hiding
    tracker_.shown = shown;
    const int c = tracker_.current;
    if (c >= 1 && c <= cueTimes_.Count() && cueTimes_.Start(c) <= v && v <= cueTimes_.End(c)) {
      ShowCueIfInside();
    } else {
      HideCueTexts();
      HideFullCueTexts();
    }
  }
}

// Stops the poll, seeks to the row's target time and, when the display is prepared, makes row the
// tracked cue outside any gap, drawing it if the display is on. When EnsureShowHideEntry returns
// true the row is selected again in the grid.
void VideoPanel::SeekToRow(int row) {
  if (!player_->flags.Loaded || doc_->rowCount() == 0 || row < 1) return;
  const bool wasOn = Timer2.isActive();
  Timer2.stop();
  SeekToMs(RowSeekTargetMs(*doc_, row));
  if (!SBSub->isHidden() || !SBNonSub->isHidden()) {
    tracker_.current = row;
    tracker_.gap = false;
    if (subtitleDisplayOn()) ShowCue(row, true, false);
    if (EnsureShowHideEntry(*doc_, row)) doc_->setCurrentRow(tracker_.current);
  }
  player_->flags.Polling = true;
  Timer2.start();
  if (!wasOn) player_->flags.Polling = false;  // exactly one tick refreshes the display
}

void VideoPanel::racsDblClick() { SeekToRow(doc_->currentRow()); }

// Moves the grid one row up when possible, then seeks to the grid's row; on the first row it seeks
// to that row again.
void VideoPanel::SBvisszaClick() {
  if (doc_->currentRow() > 1) doc_->setCurrentRow(doc_->currentRow() - 1);
  racsDblClick();
}

// Moves the grid one row down when possible, then seeks to the grid's row; on the last row it
// seeks to that row again.
void VideoPanel::SBeloreClick() {
  if (doc_->currentRow() < doc_->rowCount()) doc_->setCurrentRow(doc_->currentRow() + 1);
  racsDblClick();
}

// ---------------------------------------------------------------- full screen and volume

void VideoPanel::MIFilmTeljesKClick() {
  // Entering needs a loaded video; the menu check is then read from the player's flag, so it shows
  // the resulting state rather than the request.
  if (!full_) return;
  if (player_->flags.FullScreen) full_->Leave();
  else if (player_->flags.Loaded) full_->Enter();
  MIFilmTeljesK->setChecked(player_->flags.FullScreen);
}

// Clamped to 0..100; the slider's valueChanged passes it on to the player.
void VideoPanel::ChangeVolume(int delta) { hangosito->setValue(qBound(0, hangosito->value() + delta, 100)); }

// A click at zero or below mutes instead of setting the value.
void VideoPanel::VolumeClicked(qint64 value) {
  if (value <= 0) {
    hangkepLClick();
    return;
  }
  hangosito->setValue(int(value));
}

// The two volume buttons take turns: the visible one offers the opposite of the current mute
// state.
void VideoPanel::hangkepLClick() {
  hangkepN->show();
  hangkepL->hide();
  player_->SetMute(true);
}

void VideoPanel::hangkepNClick() {
  hangkepL->show();
  hangkepN->hide();
  player_->SetMute(false);
}

}  // namespace tivra
