#include "desktop/gui/qt_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "desktop/gui/curview.h"
#include "desktop/gui/local_text.h"
#include "desktop/gui/parvixfscan.h"

namespace {

bool isUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
      return true;
    default:
      return false;
  }
}

// Drops the input meant for the windows that were shown when blocking began.
// The application owns it (it is the application's child), and with it the
// depth of the blocks.
class InputBlock : public QObject {
 public:
  explicit InputBlock(QObject* application) : QObject(application) {}

  // The application's input block, made at its first use.
  static InputBlock& of(QCoreApplication* application) {
    for (QObject* child : application->children())
      if (InputBlock* block = dynamic_cast<InputBlock*>(child)) return *block;
    return *new InputBlock(application);
  }

  void block() {
    if (depth_++ == 0) start();
  }

  void unblock() {
    if (depth_ == 0) return;
    if (depth_ == 1) {
      // What the user did during the run is still queued: let it arrive while
      // it is dropped.
      QApplication::processEvents();
    }
    if (--depth_ == 0) stop();
  }

  bool blocked() const { return depth_ > 0; }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (!isUserInput(event->type()) || !receiver->isWidgetType()) return false;
    QWidget* window = static_cast<QWidget*>(receiver)->window();
    return std::find(windows_.begin(), windows_.end(), window) != windows_.end();
  }

 private:
  void start() {
    windows_.clear();
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->isVisible()) windows_.emplace_back(widget);
    parent()->installEventFilter(this);
  }
  void stop() {
    parent()->removeEventFilter(this);
    windows_.clear();
  }

  int depth_ = 0;
  std::vector<QPointer<QWidget>> windows_;
};

// Drops the second press of a double click (and so its click); owned by the
// button it filters.
class DoubleClickFilter : public QObject {
 public:
  explicit DoubleClickFilter(QObject* button) : QObject(button) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::MouseButtonDblClick; }
};

// A text as a clipboard gets it when Qt's text control copies it: paragraph
// and line separators as line ends, no-break spaces as blanks.
QString asCopied(QString text) {
  text.replace(QChar::ParagraphSeparator, '\n');
  text.replace(QChar::LineSeparator, '\n');
  text.replace(QChar::Nbsp, ' ');
  return text;
}

// What is copied from a box, owned by the box. Ctrl+C copies the label's
// selection as given when the label has the focus and a selection, otherwise
// the whole box. Qt's own copying of the label's selection (its context menu,
// the primary selection a mouse selection sets) puts the shown characters on
// the clipboard: while the box is open, such a clipboard text is put back as
// the text as given.
class BoxCopying : public QObject {
 public:
  BoxCopying(QMessageBox* box, QLabel* label, ShownBoxText shown, QString wholeBox)
      : QObject(box), label_(label), shown_(std::move(shown)), wholeBox_(std::move(wholeBox)) {
    box->installEventFilter(this);
    if (label_) label_->installEventFilter(this);
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, &BoxCopying::clipboardChanged);
  }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    // Keys the focused label or button leaves reach the box.
    if (event->type() != QEvent::KeyPress || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
      return false;
    bool selection = receiver == label_ && label_->hasSelectedText();
    QGuiApplication::clipboard()->setText(selection ? givenSelection() : wholeBox_);
    return true;
  }

 private:
  size_t selectionStart() const { return static_cast<size_t>(std::max(0, label_->selectionStart())); }
  size_t selectionLength() const { return static_cast<size_t>(label_->selectedText().size()); }

  QString givenSelection() const {
    return QString::fromStdU16String(givenPiece(shown_, selectionStart(), selectionLength()));
  }

  void clipboardChanged(QClipboard::Mode mode) {
    if (mode != QClipboard::Clipboard && mode != QClipboard::Selection) return;
    if (!label_ || !label_->hasSelectedText()) return;
    size_t start = selectionStart();
    size_t length = selectionLength();
    if (!holdsInsertedBreak(shown_, start, length)) return;
    // Only the label's selection as Qt copies it, the inserted characters at
    // the places this box put them, is this box's own copy; any other text
    // stays. The text decides, not QClipboard's ownership: platforms that keep
    // the clipboard inside the program (the offscreen one) never report
    // owning it.
    QClipboard* clipboard = QGuiApplication::clipboard();
    QString shownPiece = QString::fromStdU16String(shown_.shown.substr(start, length));
    if (asCopied(clipboard->text(mode)) != asCopied(shownPiece)) return;
    clipboard->setText(givenSelection(), mode);  // no longer the shown piece: no second change
  }

  QPointer<QLabel> label_;
  ShownBoxText shown_;
  QString wholeBox_;
};

// The notices registered with giveWayToBoxes.
std::vector<QPointer<QWidget>>& noticesGivingWay() {
  static std::vector<QPointer<QWidget>> notices;
  return notices;
}

bool givesWay(QWidget* notice) {
  const std::vector<QPointer<QWidget>>& notices = noticesGivingWay();
  return std::find(notices.begin(), notices.end(), notice) != notices.end();
}

// Hides the shown notices that give way to boxes while it lives; those still
// registered at its end are shown again.
class NoticesGiveWay {
 public:
  NoticesGiveWay() {
    for (const QPointer<QWidget>& notice : noticesGivingWay())
      if (notice && !notice->isHidden()) {
        notice->hide();
        hidden_.push_back(notice);
      }
  }
  ~NoticesGiveWay() {
    for (const QPointer<QWidget>& notice : hidden_)
      if (notice && givesWay(notice)) {
        notice->show();
        notice->raise();
      }
  }
  NoticesGiveWay(const NoticesGiveWay&) = delete;
  NoticesGiveWay& operator=(const NoticesGiveWay&) = delete;

 private:
  std::vector<QPointer<QWidget>> hidden_;
};

// The room a box's frame and layout margins take beside the widest spacer.
const int kBoxScreenMargin = 64;
// The room the icon, the margins and the spacing take beside a box's text.
const int kBoxTextChrome = 120;
// A piece of text no narrower than this may stand on a line of its own,
// however small the screen.
const int kNarrowestTextPiece = 100;
// The screen width taken when Qt knows no screen.
const int kUnknownScreenWidth = 1024;
// Where a line of a box's text may break: a zero-width space.
const QChar kLineBreakHere(0x200B);

}  // namespace

int boxTextPieceWidth(int screenWidth) {
  // Qt gives a box's text half the screen, at most 500 px, with the icon and
  // the margins, before it makes the box wider.
  return std::max(kNarrowestTextPiece, std::min(screenWidth / 2, 500) - kBoxTextChrome);
}

ShownBoxText breakableBoxText(const QString& text, const QFontMetrics& metrics, int pieceWidth) {
  ShownBoxText shown;
  shown.shown.reserve(text.size() + text.size() / 8);
  QString run;  // the text since the last place a line may break
  for (QChar c : text) {
    if (c.isSpace()) {
      appendGiven(shown, c.unicode());
      run.clear();
      continue;
    }
    // A character's second half or an accent stays with the character before it.
    bool startsCharacter = !c.isLowSurrogate() && !c.isMark();
    if (startsCharacter && !run.isEmpty() && metrics.horizontalAdvance(run + c) > pieceWidth) {
      appendInsertedBreak(shown, kLineBreakHere.unicode());
      run.clear();
    }
    appendGiven(shown, c.unicode());
    run += c;
    if (c == '/') {
      appendInsertedBreak(shown, kLineBreakHere.unicode());
      run.clear();
    }
  }
  return shown;
}

QString breakableText(const QString& text, const QFontMetrics& metrics, int pieceWidth) {
  return QString::fromStdU16String(breakableBoxText(text, metrics, pieceWidth).shown);
}

void blockWindowInput() { InputBlock::of(qApp).block(); }

void unblockWindowInput() { InputBlock::of(qApp).unblock(); }

bool windowInputBlocked() { return InputBlock::of(qApp).blocked(); }

void giveWayToBoxes(QWidget* notice) { noticesGivingWay().emplace_back(notice); }

void stopGivingWayToBoxes(QWidget* notice) {
  std::vector<QPointer<QWidget>>& notices = noticesGivingWay();
  auto found = std::find(notices.begin(), notices.end(), notice);
  if (found != notices.end()) notices.erase(found);
  // Notices deleted meanwhile leave nothing behind.
  notices.erase(std::remove(notices.begin(), notices.end(), nullptr), notices.end());
}

void takeDoubleClickAsOneClick(QWidget* button) { button->installEventFilter(new DoubleClickFilter(button)); }

void pressFocusedButtonsWithEnter(QWidget* window) {
  // A button that is its own default on Enter clicks itself when it has the
  // focus; outside a dialog there is no other default button to take Enter.
  for (QPushButton* button : window->findChildren<QPushButton*>()) button->setAutoDefault(true);
}

QWidget* boxParentWindow() {
  // The plot window stays on top of the others: a box under it could not be
  // seen or answered. Of several shown windows of a kind, the active one.
  QWidget* active = QApplication::activeWindow();
  QWidget* plotWindow = nullptr;
  QWidget* mainWindow = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    QWidget** kind = nullptr;
    if (qobject_cast<TCurForm*>(window))
      kind = &plotWindow;
    else if (qobject_cast<TForm1*>(window))
      kind = &mainWindow;
    if (kind && (!*kind || window == active)) *kind = window;
  }
  if (plotWindow) return plotWindow;
  if (mainWindow) return mainWindow;
  return active && active->isVisible() ? active : nullptr;
}

void keepOnTheParentsLevel(QWidget* dialog) {
  QWidget* parent = dialog->parentWidget();
  // A dialog without a window of ours to stand on (a second Skelda's refusal
  // to start) stands on top: otherwise another Skelda's always-on-top plot
  // window would hide the only window this process shows.
  if (!parent || parent->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

int captionFittingWidth(const QString& caption) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  QFontMetrics metrics(font);
  // Title bar buttons are squares about as high as the bar: the text's height
  // and a margin.
  const int kTitleBarButtons = 4;  // icon, iconify, maximise, close
  const int kButtonMargin = 8;
  const int kFrameEdges = 32;
  return metrics.horizontalAdvance(caption) + kTitleBarButtons * (metrics.height() + kButtonMargin) + kFrameEdges;
}

platform::BoxAnswer QtMessageBoxes::show(const std::string& text, const std::string& caption, platform::BoxIcon icon,
                                         platform::BoxButtons buttons) {
  NoticesGiveWay noticesHidden;
  QMessageBox::Icon qtIcon = QMessageBox::Critical;
  if (icon == platform::BoxIcon::Warning) qtIcon = QMessageBox::Warning;
  if (icon == platform::BoxIcon::Information) qtIcon = QMessageBox::Information;
  QMessageBox::StandardButtons qtButtons =
      buttons == platform::BoxButtons::YesNoCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                                   : QMessageBox::StandardButtons(QMessageBox::Ok);
  QWidget* parent = boxParentWindow();
  QMessageBox box(qtIcon, fromLocalBytes(caption), QString(), qtButtons, parent);
  box.setTextFormat(Qt::PlainText);  // paths and log lines show as they are
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  int screenWidth = screen ? screen->availableGeometry().width() : kUnknownScreenWidth;
  // Qt wraps the text at word boundaries only: long paths get places to break.
  QLabel* label = box.findChild<QLabel*>("qt_msgbox_label");
  if (label) label->ensurePolished();
  QFontMetrics textMetrics(label ? label->font() : box.font());
  ShownBoxText shown = breakableBoxText(fromLocalBytes(text), textMetrics, boxTextPieceWidth(screenWidth));
  box.setText(QString::fromStdU16String(shown.shown));
  new BoxCopying(&box, label, std::move(shown), fromLocalBytes(boxCopyText(caption, text, buttons)));
  // Qt fixes the box's size from its layout when it is shown: a spacer across
  // the layout makes room for the caption, as far as the screen allows.
  if (QGridLayout* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(std::min(captionFittingWidth(box.windowTitle()), screenWidth - kBoxScreenMargin), 0,
                                  QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  box.setWindowModality(Qt::ApplicationModal);  // (this resets the window flags)
  keepOnTheParentsLevel(&box);
  switch (box.exec()) {
    case QMessageBox::Yes: return platform::BoxAnswer::Yes;
    case QMessageBox::No: return platform::BoxAnswer::No;
    case QMessageBox::Cancel: return platform::BoxAnswer::Cancel;
    default: return buttons == platform::BoxButtons::YesNoCancel ? platform::BoxAnswer::Cancel : platform::BoxAnswer::Ok;
  }
}

void QtBusyCursor::begin() {
  blockWindowInput();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QApplication::processEvents();
}

void QtBusyCursor::end() {
  QApplication::restoreOverrideCursor();
  unblockWindowInput();
}
