#include "shell/pageregistry.h"

#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "shell/textbinding.h"

namespace tivra {

namespace {
constexpr int kOthersWidth = 388;
}

PageHost HostFor(WindowLayout layout, PageGroup group) {
  switch (layout) {
    case WindowLayout::Basic: return PageHost::Others;
    case WindowLayout::Translator: return group == PageGroup::Tools ? PageHost::Lower : PageHost::Left;
    case WindowLayout::ThirdView: return group == PageGroup::Tools ? PageHost::Others : PageHost::Left;
  }
  return PageHost::Others;
}

TOthers::TOthers(QWidget* mainWindow) : QDialog(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("TOthers"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  PCothers = new QTabWidget;
  PCothers->setObjectName(QStringLiteral("PCothers"));
  PCothers->setUsesScrollButtons(true);
  layout->addWidget(PCothers);
  resize(kOthersWidth, 420);
}

void TOthers::PlaceBeside(QWidget* mainWindow) {
  // The first showing goes beside the main window where the screen has room, so the grid stays in
  // sight; later the window stays where the user put it.
  if (placed_ || !mainWindow || !mainWindow->isVisible()) return;
  placed_ = true;
  QScreen* screen = mainWindow->screen();
  if (!screen) return;
  const QRect avail = screen->availableGeometry();
  const QRect main = mainWindow->frameGeometry();
  const int w = frameGeometry().width();
  const int top = qBound(avail.top(), main.top(), qMax(avail.top(), avail.bottom() - height()));
  if (main.right() + w < avail.right()) move(main.right() + 1, top);
  else if (main.left() - w > avail.left()) move(main.left() - w, top);
  else move(avail.right() + 1 - w, top);  // covers as little of the main window as the screen allows
}

PageRegistry::PageRegistry(QWidget* mainWindow, QTabWidget* lower, QTabWidget* left)
    : QObject(mainWindow), main_(mainWindow), others_(new TOthers(mainWindow)), lower_(lower), left_(left) {
  setObjectName(QStringLiteral("pages"));
}

PageRegistry::Entry* PageRegistry::Find(const QString& name) {
  for (Entry& e : entries_)
    if (e.info.name == name) return &e;
  return nullptr;
}

const PageRegistry::Entry* PageRegistry::Find(const QString& name) const {
  for (const Entry& e : entries_)
    if (e.info.name == name) return &e;
  return nullptr;
}

void PageRegistry::Register(PageInfo info) {
  if (Find(info.name)) return;
  entries_.append({std::move(info), nullptr});
}

void PageRegistry::Adopt(PageInfo info, QWidget* page) {
  Register(std::move(info));
  Entry* e = Find(page->objectName());
  if (!e || e->page) return;
  e->page = page;
  e->bound = true;  // the window bound its caption when it made the page
  TakeOut(page);
  Put(*e);
}

void PageRegistry::TakeOut(QWidget* page) {
  QWidget* stack = page->parentWidget();
  if (auto* old = qobject_cast<QTabWidget*>(stack ? stack->parentWidget() : nullptr)) {
    const int i = old->indexOf(page);
    if (i >= 0) old->removeTab(i);
  }
}

QTabWidget* PageRegistry::HostWidget(PageGroup group) const {
  switch (HostFor(layout_, group)) {
    case PageHost::Lower:
      if (lower_) return lower_;
      break;
    case PageHost::Left:
      if (left_) return left_;
      break;
    case PageHost::Others:
      break;
  }
  return others_->PCothers;
}

QTabWidget* PageRegistry::HostOf(const QString& name) const {
  const Entry* e = Find(name);
  return e ? HostWidget(e->info.group) : nullptr;
}

void PageRegistry::Put(Entry& e) {
  if (e.hidden) return;
  QTabWidget* host = HostWidget(e.info.group);
  if (host->indexOf(e.page) >= 0) return;
  // Keep the registered order among the pages of this registry already in the host; pages the
  // host had before (the main window's own) stay in front.
  int at = host->count();
  for (int i = 0; i < host->count(); ++i) {
    const Entry* other = Find(host->widget(i)->objectName());
    if (other && other->info.order > e.info.order) {
      at = i;
      break;
    }
  }
  host->insertTab(at, e.page, QString());
  // The caption binding follows the page into whichever tab widget holds it.
  if (e.bound) {
    ReapplyText(e.page);
  } else {
    BindTabText(e.page, e.info.caption, e.info.hint);
    e.bound = true;
  }
}

QWidget* PageRegistry::Page(const QString& name) {
  Entry* e = Find(name);
  if (!e) return nullptr;
  if (!e->page) {
    e->page = e->info.build ? e->info.build() : new QWidget;
    e->page->setObjectName(e->info.name);
    Put(*e);
  }
  return e->page;
}

void PageRegistry::SetHidden(const QString& name, bool hidden) {
  Entry* e = Find(name);
  if (!e) return;
  e->hidden = hidden;
  if (hidden) {
    if (e->page) TakeOut(e->page);
    if (others_->PCothers->count() == 0) others_->hide();
  } else if (e->page) {
    Put(*e);
  }
}

bool PageRegistry::IsHidden(const QString& name) const {
  const Entry* e = Find(name);
  return e && e->hidden;
}

QWidget* PageRegistry::Show(const QString& name) {
  Entry* e = Find(name);
  if (e) e->hidden = false;
  QWidget* page = Page(name);
  if (!page) return nullptr;
  Put(*e);
  QTabWidget* host = HostWidget(e->info.group);
  host->setCurrentWidget(page);
  if (host == others_->PCothers) {
    if (!others_->isVisible()) others_->PlaceBeside(main_);
    others_->show();
    others_->raise();
    others_->activateWindow();
  } else {
    for (QWidget* p = host; p && p != main_; p = p->parentWidget()) p->show();
  }
  Q_EMIT pageShown(name);
  return page;
}

void PageRegistry::Select(const QString& name) {
  if (!Find(name)) return;
  QWidget* page = Page(name);
  if (QTabWidget* host = HostOf(name)) host->setCurrentWidget(page);
}

void PageRegistry::Place(WindowLayout layout) {
  layout_ = layout;
  for (Entry& e : entries_) {
    // The main window's lower page control shows every tool page as a tab of its own, not only
    // the ones used so far.
    if (!e.page && !e.hidden && HostFor(layout, e.info.group) == PageHost::Lower && lower_) Page(e.info.name);
    if (!e.page || e.hidden) continue;
    QTabWidget* host = HostWidget(e.info.group);
    if (host->indexOf(e.page) >= 0) continue;
    TakeOut(e.page);
    Put(e);
  }
  if (others_->PCothers->count() == 0) others_->hide();
}

}  // namespace tivra
