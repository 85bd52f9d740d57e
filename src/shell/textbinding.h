#pragma once
// Binding of widgets to numbered interface texts. Each call sets the texts at once and again on
// every language switch (ApplyLanguage), whether or not the window is shown.
//
//   BindText(MIMegnyit, 24);                 // QAction: "Felirat megnyitása"
//   BindText(Bmentes, 281);                  // buttons, labels, group boxes, menus, windows
//   BindText(MISzinezes38, 148, 148, [this](const QString& t) { return FillNumber(t, threshold); });
//   BindTabText(TSsor, 438);                 // the tab of a page, wherever the page sits
//   BindItems(beosztas, {556, 557});         // combo-box items, current index kept
//   ApplyLanguage(kEnglish);
#include <QList>
#include <QObject>
#include <functional>

#include "model/languagebinding.h"

class QAction;
class QComboBox;
class QWidget;

namespace tivra {

enum class TextFlag { None, LeadingSpace };  // a few captions leave room for a glyph

// Sets the caption (text number `captionNumber`, 0 = leave the caption alone) and the hint
// (`hintNumber`, 0 = none) on the object by its type:
//   QAction: text;  QMenu: title;  QAbstractButton, QLabel: text;  QGroupBox: title;
//   a top-level QWidget: windowTitle;  any other QWidget: no caption.
// The hint becomes the tool tip and the status-bar tip.
void BindText(QObject* target, int captionNumber, int hintNumber = 0, TextFormatter format = {},
              TextFlag flag = TextFlag::None);

// Names a new control (the name tests and layouts find it by) and binds its texts.
template <typename W>
W* Named(W* widget, const char* name, int caption = 0, int hint = 0) {
  widget->setObjectName(QLatin1String(name));
  if (caption || hint) BindText(widget, caption, hint);
  return widget;
}

// The tab caption and tab tool tip of a page of a QTabWidget; the page may move between tab
// widgets (window layouts) and keeps its text.
void BindTabText(QWidget* page, int captionNumber, int hintNumber = 0);

// Items of a combo box, one text number each; the current index is kept across a switch.
void BindItems(QComboBox* combo, const QList<int>& numbers);

// Anything else that must be rebuilt from the table on a switch (grid headers, menus that
// derive captions from other captions): `apply` runs now and after every switch.
void BindAction(QObject* owner, std::function<void()> apply);

// A caption whose number depends on state, such as the captions that name the time unit of the
// timing mode: `captionNumber` is asked at every apply; call ReapplyText(target) when the state
// changes.
void BindSwitchingText(QObject* target, std::function<int()> captionNumber, int hintNumber = 0);

// The two language items of the settings menu: choosing one switches the language, and the item of
// the current language is the checked one.
void BindLanguageItems(QAction* hungarian, QAction* english);

// Switches the interface language (1 Hungarian, 2 English), re-applies every binding and switches
// Qt's own texts (context menus, standard dialogs) to the same language.
void ApplyLanguage(int code);
// Re-applies the bindings of one object, e.g. after the number a formatter fills in changed.
void ReapplyText(QObject* owner);

}  // namespace tivra
