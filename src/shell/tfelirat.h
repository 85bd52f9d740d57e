#pragma once
// The main window TFelirat: the grid racs over the table, the current-cue boxes and memos, the
// timing-mode and frame-rate boxes, the threshold, the counters, the gauge and the problem list.
// The window is a view of the SubtitleDocument it owns; features of other areas plug into it
// through the public menus, actions, hooks and signals below (see features.cpp).
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <vector>

#include "model/directoryfile.h"
#include "model/document.h"
#include "model/settingsfile.h"
#include "model/startup.h"

class QAction;
class QActionGroup;
class QComboBox;
class QListView;
class QMenu;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTableView;
class QToolBar;
class QToolButton;

namespace tivra {

class GrowingFileLoad;

class CueMemo;
class GridModel;
class PageRegistry;
class ProblemListModel;
class ProgressGauge;
class TimeLineEdit;
class TKiszoveg;
class VideoPanel;

class TFelirat : public QMainWindow {
  Q_OBJECT
 public:
  explicit TFelirat(const CommandLine& commandLine = CommandLine(), QWidget* parent = nullptr);
  ~TFelirat() override;

  // ---- State the window owns ------------------------------------------------------------
  SubtitleDocument document;
  ConfigPaths paths;
  QString screenClass;
  CommandLine commandLine;
  PersonalSettings settings;     // what Settings.ini said (or the defaults), for later features
  QStringList settingsLines;     // the lines read at start-up, kept for the close-time update
  QChar startupCharset = QLatin1Char(' ');  // the display character set chosen at start-up
  QChar charsetCode = QLatin1Char(' ');     // the current one (position 36)
  QList<OnlineLanguage> startupOnlineLanguages;
  QList<OnlineLanguage> onlineLanguages;
  DirectoryData directory;       // last folder and recent files (Directory.dat)
  bool directoryChanged = false; // the recent files or the last folder changed since start-up
  bool InternalUpdate = false;   // set while the program itself changes the table or the boxes
  bool keepSecondBox = false;    // the layout keeps the second text's box shown without a second subtitle

  Messages& messages() { return *messages_; }
  // Replaces the message interface (a recording fake in tests); null goes back to the dialog.
  void SetMessages(Messages* messages);
  TKiszoveg* Kiszoveg = nullptr;  // the message dialog
  Progress& progress();
  ProgressGauge* Fszazalek = nullptr;

  // ---- Controls (objectName = the name used throughout) ---------------------------------
  QTableView* racs = nullptr;
  GridModel* gridModel = nullptr;
  TimeLineEdit* kezdes = nullptr;
  TimeLineEdit* kulonbseg = nullptr;
  TimeLineEdit* befejezes = nullptr;
  CueMemo* szoveg = nullptr;
  CueMemo* szoveg2 = nullptr;
  QLabel* sordarab = nullptr;
  QLabel* sordarab2 = nullptr;
  QComboBox* beosztas = nullptr;
  QComboBox* cbFps = nullptr;
  QComboBox* CBcharset = nullptr;  // display character set of the grid and the text boxes
  QSpinBox* SEbetu = nullptr;
  QToolButton* SBkuszobszam = nullptr;
  QLabel* Lbetu = nullptr;
  QLabel* Lbetu2 = nullptr;
  QLabel* Lsor = nullptr;
  QLabel* Lsor2 = nullptr;
  QListView* LBhiba = nullptr;
  ProblemListModel* problemModel = nullptr;
  QLabel* LHiba = nullptr;  // heading of the problem list
  QTabWidget* editTabs = nullptr;  // the lower page control Palso: features add their pages
  QWidget* TSlista = nullptr;      // the page of the problem list
  // The tool pages and the windows that host them (the tool window TOthers among them).
  PageRegistry* pages = nullptr;
  QToolBar* toolBar = nullptr;     // threshold, counters, timing mode and frame rate
  QToolBar* fileToolBar = nullptr; // below it: undo, save, the encoding, the video, the character set
  QWidget* timeBoxes = nullptr;    // the row of the three current-cue boxes
  QWidget* lowerPanel = nullptr;   // the lower strip Palul: the text panel's place in every layout
  QWidget* textPanel = nullptr;
  QSplitter* mainSplitter = nullptr;

  // ---- Menus and actions ----------------------------------------------------------------
  // Top-level menus, in menu-bar order. Features add their items from their own files.
  QMenu* menuFile = nullptr;        // "Fájl"
  QMenu* menuNew = nullptr;         // "Új felirat" submenu of the file menu
  QMenu* menuLayout = nullptr;      // "Elrendezés"
  QMenu* menuVideo = nullptr;       // "Videó"
  QMenu* MIMuveletek = nullptr;     // "Műveletek"
  QMenu* MITevekenysegek = nullptr; // "Tevékenységek"
  QMenu* menuLists = nullptr;       // "Lista"
  QMenu* MIBeallitasok = nullptr;   // "Beállítások"
  QMenu* MInyelvval = nullptr;      // "Nyelvválasztás", in the settings menu
  QMenu* menuView = nullptr;        // "Nézet"
  QMenu* menuHelp = nullptr;        // "Súgó"
  // Menus stay out of the menu bar while empty; call after adding items to a menu later on.
  void UpdateMenuVisibility();
  QAction* MIMegnyit = nullptr;      // open a subtitle: disabled until opening is wired
  QAction* newTimeBased = nullptr;   // "Idő alapú (.srt)"
  QAction* newFrameBased = nullptr;  // "Képkocka alapú (.sub)"
  QAction* MIkilep = nullptr;        // quit
  QAction* MINyMagyar = nullptr;
  QAction* MINyEnglish = nullptr;
  // Where the file menu's own commands end: items added before it stay above Quit.
  QAction* fileMenuQuitSeparator = nullptr;
  QAction* AddFileMenuAction(QAction* action);  // inserts above the Quit separator

  // ---- Hooks for the features of other areas --------------------------------------------
  // Asked before the open subtitle is replaced or the window closes; false keeps everything.
  std::function<bool()> confirmReplaceSubtitle;
  std::function<bool()> closingQuestions;
  // Extra steps at close (Directory.dat, timers, the player), run after the settings update.
  std::vector<std::function<void()>> closeSteps;
  // Saves the main subtitle as the save commands do (`ask` "igen" asks for a name first, `report`
  // shows where it went); true when the file was written. Set where saving lives.
  std::function<bool(const QString& ask, bool report)> saveMainSubtitle;

  // Opens a subtitle as the command line, a drop or the open command would.
  // Defined where reading lives. `codePage`: read an 8-bit file in this page (reopen), no guess.
  // `along`: the file's rows already read while it was written (an extracted track), taken over
  // instead of reading the file again.
  void OpenSubtitleFile(const QString& path, const QString& codePage = QString(), GrowingFileLoad* along = nullptr);
  void OpenVideoFile(const QString& path);          // defined where the player lives
  void RegisterAssociation(int which);              // "56#&1".."56#&4"
  // Routes a file by its extension: subtitle, video or nothing (command line and drops).
  void RouteStartupFile(const QString& path);

  // The window caption: the start-up caption ("Tivra" and the version) until a subtitle is open,
  // then its file name. The title bar adds the product name and the unsaved-changes mark.
  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  bool HasStartupCaption() const;
  // Puts a subtitle file on top of the recent files (after every open and every save).
  void AddRecentFile(const QString& path);

  // ---- Operations -----------------------------------------------------------------------
  void NewSubtitle(TimingMode mode);                // the two new-subtitle commands
  void SetupTimeEdits(TimingMode mode);
  void ShowCurrentCue();                            // fills the boxes from the current row
  void ShowCurrentTimes();                          // only the start, duration and end boxes
  void SetCurrentRow(int row);                      // moves the grid and the boxes
  void ApplyLanguage(int code);                     // 1 Hungarian, 2 English (and Qt's own texts)
  void ApplyCharset(QChar code);                    // CBcharset: the code of an item
  bool ApplyFpsValue(const QString& measured);      // a rate measured from a video
  void ShowSecondText(bool shown);                  // Szoveg2 column and memo
  void ShareTextColumns();                          // the two text columns halve the free width
  // The video gives up height, never below what its controls need, until the window's minimum
  // height fits into `room`.
  void YieldVideoHeight(int room);
  // The heading LHiba of the problem list, as a text number (0 leaves it empty) and a text that
  // follows it in either language (the threshold list names the threshold: " /37/").
  void SetProblemHeading(int textNumber, const QString& suffix = QString());
  void SaveGridPosition();
  void RestoreGridPosition();

  // Start-up steps after the windows exist (Directory.dat, then Settings.ini), and the
  // close-time update of both.
  void ReadPersonalSettings();
  void ApplyPersonalSettings(const PersonalSettings& s);
  void UpdateSettingsAtClose();
  // The check marks of the option switches, from the document's options.
  void ShowOptionChecks();
  // Binds the captions that name the unit of the timing mode on controls built since the last
  // call (pages build their controls on first use).
  void BindModeCaptions();

 Q_SIGNALS:
  // Before a mode switch converts the table, and before a subtitle file is read into it (the
  // player pauses a playing video and stops following its position here).
  void timingModeSwitching();
  void subtitleOpening();
  // After a time box stored a new start or end into the row (the overlay refreshes its cue).
  void cueTimesEdited(int row);
  void cueTextEdited(int row);
  void languageApplied();
  void firstActivation();
  // A subtitle file was read and the window shows it (its name is the document's now).
  void subtitleOpened();
  // A file could not be read: the table is as it was before subtitleOpening.
  void subtitleOpenAbandoned();
  // The personal settings were applied (start-up): features take what they keep from them.
  void personalSettingsApplied(const PersonalSettings& s);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  int problemHeading_ = 0;
  QString problemHeadingSuffix_;
  QString caption_;
  void BuildMenus();
  void BuildCentral();
  void ConnectDocument();
  void PlaceWindow();
  void FirstActivate();
  void OnTimeBoxChanged(TimeLineEdit* box);
  void OnTimeBoxLeft(TimeLineEdit* box);
  void UpdateDurationBox();
  void OnMemoChanged(CueMemo* memo);
  void OnGridCurrentChanged();
  void OnModeChosen(int index);
  void OnFpsChosen(int index);
  void OnThresholdChanged(int value);
  void UpdateCounters();
  void UpdateProblemList();
  void ApplyColours(quint32 background, quint32 letter);
  void UpdateCountLabels();

  Messages* messages_ = nullptr;
  QActionGroup* languageGroup_ = nullptr;
  bool activated_ = false;
  int savedTop_ = 1, savedRow_ = 0;
};

// Installs the features of the other areas into a freshly built window (features.cpp).
void InstallFeatures(TFelirat& window);
// The window's video panel Pfilm (tfelirat_video.cpp).
VideoPanel* VideoPanelOf(TFelirat& window);

}  // namespace tivra
