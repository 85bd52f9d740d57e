/*
 * Binds widgets to numbered interface texts. Each Bind* call builds a function that writes a
 * caption and a hint onto its target, or a free action, and registers it with the LanguageBinding
 * singleton; the singleton runs it now and again on every switch. SetterFor picks how the text is
 * written from the target's Qt type. ApplyLanguage first re-applies the bound texts and then swaps
 * Qt's own translations, kept in one static translator.
 */
#include "shell/textbinding.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTranslator>
#include <algorithm>

#include "model/texts.h"

namespace tivra {

namespace {

// The tab widget a page sits in: pages live in the tab widget's internal stack.
QTabWidget* TabWidgetOf(QWidget* page) {
  QWidget* p = page->parentWidget();
  // A page is a child of the tab widget's internal QStackedWidget, so one level is skipped; a page
  // outside any tab widget gives null.
  if (qobject_cast<QStackedWidget*>(p)) p = p->parentWidget();
  return qobject_cast<QTabWidget*>(p);
}

// The setter is empty for a target of none of these types, and BindText then binds nothing. With
// `leadingSpace` one space is put before the caption.
LanguageBinding::Setter SetterFor(QObject* target, bool hasCaption, bool leadingSpace) {
  auto cap = [leadingSpace](const QString& c) { return leadingSpace ? QLatin1Char(' ') + c : c; };
  if (auto* a = qobject_cast<QAction*>(target)) {
    return [a, hasCaption, cap](const QString& c, const QString& h) {
      if (hasCaption) a->setText(cap(c));
      a->setToolTip(h);  // empty: Qt shows the text
      a->setStatusTip(h);
    };
  }
  if (auto* m = qobject_cast<QMenu*>(target)) {
    return [m, hasCaption, cap](const QString& c, const QString& h) {
      if (hasCaption) m->setTitle(cap(c));
      m->setToolTip(h);
      m->setStatusTip(h);
      m->menuAction()->setStatusTip(h);
    };
  }
  if (auto* b = qobject_cast<QAbstractButton*>(target)) {
    return [b, hasCaption, cap](const QString& c, const QString& h) {
      if (hasCaption) b->setText(cap(c));
      b->setToolTip(h);
      b->setStatusTip(h);
    };
  }
  if (auto* l = qobject_cast<QLabel*>(target)) {
    return [l, hasCaption, cap](const QString& c, const QString& h) {
      if (hasCaption) l->setText(cap(c));
      l->setToolTip(h);
      l->setStatusTip(h);
    };
  }
  if (auto* g = qobject_cast<QGroupBox*>(target)) {
    return [g, hasCaption, cap](const QString& c, const QString& h) {
      if (hasCaption) g->setTitle(cap(c));
      g->setToolTip(h);
      g->setStatusTip(h);
    };
  }
  // The earlier widget types are QWidgets too, so this general case must stay last; the caption
  // reaches only a top-level window's title.
  if (auto* w = qobject_cast<QWidget*>(target)) {
    return [w, hasCaption, cap](const QString& c, const QString& h) {
      if (hasCaption && w->isWindow()) w->setWindowTitle(cap(c));
      w->setToolTip(h);
      w->setStatusTip(h);
    };
  }
  return {};
}

// Qt's own texts (the context menus of the text boxes, the standard dialogs) follow the interface
// language through the translations that the system's Qt ships. English is Qt's own language.
void SwitchQtTranslations(int code) {
  // A QPointer, so a translator deleted together with the application reads as null rather than
  // dangling.
  static QPointer<QTranslator> installed;
  static int installedFor = 0;
  QCoreApplication* app = QCoreApplication::instance();
  // Re-applying the language that is already installed neither reloads nor replaces the
  // translator.
  if (!app || (installed && installedFor == code)) return;
  if (installed) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
  }
  // Cleared before any early return, so a failed or English switch leaves nothing marked as
  // installed and a later Hungarian switch loads again.
  installedFor = 0;
  if (code != kHungarian) return;
  auto* translator = new QTranslator(app);
  // Looks for the qtbase translation file of the Hungarian locale in Qt's translations folder.
  if (!translator->load(QLocale(QLocale::Hungarian, QLocale::Hungary), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;  // without the translations Qt's texts stay English
    return;
  }
  QCoreApplication::installTranslator(translator);
  installed = translator;
  installedFor = code;
}

}  // namespace

void BindText(QObject* target, int captionNumber, int hintNumber, TextFormatter format, TextFlag flag) {
  // A caption number of 0 or less leaves the caption alone; only the hint is then set.
  LanguageBinding::Setter setter = SetterFor(target, captionNumber > 0, flag == TextFlag::LeadingSpace);
  if (!setter) return;
  LanguageBinding::Instance().Bind(target, captionNumber, hintNumber, std::move(setter), std::move(format));
}

void BindTabText(QWidget* page, int captionNumber, int hintNumber) {
  // The tab index is looked up at every apply, so a page that moved to another tab widget gets its
  // text there.
  LanguageBinding::Instance().Bind(page, captionNumber, hintNumber, [page](const QString& c, const QString& h) {
    if (QTabWidget* tabs = TabWidgetOf(page)) {
      const int i = tabs->indexOf(page);
      tabs->setTabText(i, c);
      tabs->setTabToolTip(i, h);
    }
    // A page that is not in a tab widget yet keeps its title for when it is added.
    page->setWindowTitle(c);
  });
}

void BindItems(QComboBox* combo, const QList<int>& numbers) {
  LanguageBinding::Instance().BindAction(combo, [combo, numbers] {
    const int current = combo->currentIndex();
    const QSignalBlocker quiet(combo);  // a relabelling is not a choice of the user
    combo->clear();
    for (int n : numbers) combo->addItem(Tx(n));
    // Clamped to the new item count. For example, index 3 with two numbers becomes 1; -1 stays -1,
    // and with no numbers the result is -1.
    combo->setCurrentIndex(current < 0 ? -1 : std::min(current, int(numbers.size()) - 1));
  });
}

void BindAction(QObject* owner, std::function<void()> apply) {
  LanguageBinding::Instance().BindAction(owner, std::move(apply));
}

void BindSwitchingText(QObject* target, std::function<int()> captionNumber, int hintNumber) {
  LanguageBinding::Setter setter = SetterFor(target, true, false);
  if (!setter || !captionNumber) return;
  // The caption number is asked at each run, not once; a hint number of 0 gives an empty hint.
  LanguageBinding::Instance().BindAction(target, [setter, captionNumber, hintNumber] {
    setter(Tx(captionNumber()), hintNumber > 0 ? TxHint(hintNumber) : QString());
  });
}

void BindLanguageItems(QAction* hungarian, QAction* english) {
  hungarian->setCheckable(true);
  english->setCheckable(true);
  // The connections live as long as the actions, since each action is also the context.
  QObject::connect(hungarian, &QAction::triggered, hungarian, [] { ApplyLanguage(kHungarian); });
  QObject::connect(english, &QAction::triggered, english, [] { ApplyLanguage(kEnglish); });
  LanguageBinding::Instance().BindAction(hungarian, [hungarian, english] {
    hungarian->setChecked(Language() == kHungarian);
    english->setChecked(Language() == kEnglish);
  });
}

void ApplyLanguage(int code) {
  LanguageBinding::Instance().ApplyLanguage(code);
  // Passes the language the binding ended up with, read back through Language(), rather than the
  // raw code.
  SwitchQtTranslations(Language());
}

void ReapplyText(QObject* owner) { LanguageBinding::Instance().Reapply(owner); }

}  // namespace tivra
