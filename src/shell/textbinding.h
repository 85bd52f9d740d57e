#pragma once
// Binding of widgets to numbered interface texts. Each call sets the texts at once and again on
// every language switch (ApplyLanguage), whether or not the window is shown.
//
//   BindText(MIMegnyit, 24);                 // QAction: text, tool tip and status tip
//   BindText(Bmentes, 0, 0, ...);            // buttons, labels, group boxes, menus, windows
//   BindText(MISzinezes38, 138, 138, [this](const QString& t) { return FillNumber(t, threshold); });
//   BindTabText(TSsor, 475);                 // the tab of a page, wherever the page sits
//   BindItems(beosztas, {556, 557});         // combo-box items, current index kept
//   ApplyLanguage(kEnglish);
#include <QList>
#include <QObject>
#include <functional>

#include "model/languagebinding.h"

class QComboBox;
class QWidget;

namespace tivra {

enum class TextFlag { None, LeadingSpace };  // a few captions leave room for a glyph

// Sets the caption (text number `captionNumber`, 0 = leave the caption alone) and the hint
// (`hintNumber`, 0 = none) on the object by its type:
//   QAction: text, toolTip, statusTip;  QMenu: title, toolTip;
//   QAbstractButton, QLabel: text, toolTip;  QGroupBox: title, toolTip;
//   a top-level QWidget: windowTitle, toolTip;  any other QWidget: toolTip only.
void BindText(QObject* target, int captionNumber, int hintNumber = 0, TextFormatter format = {},
              TextFlag flag = TextFlag::None);

// The tab caption and tab tool tip of a page of a QTabWidget; the page may move between tab
// widgets (window layouts) and keeps its text.
void BindTabText(QWidget* page, int captionNumber, int hintNumber = 0);

// Items of a combo box, one text number each; the current index is kept across a switch.
void BindItems(QComboBox* combo, const QList<int>& numbers);

// Anything else that must be rebuilt from the table on a switch (grid headers, menus that
// derive captions from other captions): `apply` runs now and after every switch.
void BindAction(QObject* owner, std::function<void()> apply);

// Switches the interface language (1 Hungarian, 2 English) and re-applies every binding.
void ApplyLanguage(int code);
// Re-applies the bindings of one object, e.g. after the number a formatter fills in changed.
void ReapplyText(QObject* owner);

}  // namespace tivra
