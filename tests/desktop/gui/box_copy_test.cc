// Copying from the Qt message boxes: a selection of the box's text gives the
// text as given, without the characters that only let a long path wrap, and
// Ctrl+C without a selection gives the whole box as a text.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "desktop/core/plot_run.h"
#include "desktop/gui/qt_platform.h"
#include "platform/message_box.h"
#include "platform/support_address.h"
#include "tests/support/text_samples.h"

namespace {

const QChar kBreak(0x200B);

// The Qt boxes are the boxes in use while the object lives.
struct QtBoxesInUse {
  QtBoxesInUse() { platform::setMessageBoxes(&boxes); }
  ~QtBoxesInUse() { platform::setMessageBoxes(nullptr); }
  QtMessageBoxes boxes;
};

// A path of 300 characters whose folders and file name are longer than a line
// of a box: the box shows it with break characters.
std::string longPath() {
  std::string path = "/home/provider";
  for (const char* folder : {"2018_ozone_lidar_measurements_of_the_high_altitude_observatory",
                             "0412_profiles_prepared_for_the_network_data_archive_after_calibration",
                             "2_revision_with_the_corrected_altitude_grid_and_new_uncertainties"})
    path += std::string("/") + folder;
  std::string name = testing_support::profileFileName();
  path += "/" + std::string(300 - path.size() - 2 - name.size(), '9') + "/" + name;
  return path;
}

// Gives the widget's window the keyboard and the widget the focus, as Tab does.
void focusOn(QWidget* widget) {
  QApplication::setActiveWindow(widget->window());
  widget->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
}

// Ctrl+C on the keyboard: the window system hands it to the focused widget.
void pressCtrlC(QWidget* window) {
  QTest::keyClick(window->windowHandle(), Qt::Key_C, Qt::ControlModifier);
  QApplication::processEvents();
}

QString clipboardText(QClipboard::Mode mode = QClipboard::Clipboard) {
  return QGuiApplication::clipboard()->text(mode);
}

// Runs `look` on the next box once it is up, then answers it with Ok (or the
// box's escape button).
void whenTheBoxIsUp(std::function<void(QMessageBox*)> look, int tries = 100) {
  QTimer::singleShot(0, [look, tries] {
    QMessageBox* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      if (tries > 1) whenTheBoxIsUp(look, tries - 1);
      return;
    }
    look(box);
    box->done(QMessageBox::Ok);
  });
}

// What Qt's text control puts on a clipboard when it copies the label's
// selection: the selected characters, a line end for each paragraph end.
QString selectionAsCopied(QLabel* label) {
  QString text = label->selectedText();
  text.replace(QChar::ParagraphSeparator, '\n');
  return text;
}

}  // namespace

class BoxCopyTest : public QObject {
  Q_OBJECT

 private slots:
  void copiedSelectionIsTheTextAsGiven();
  void ctrlCWithoutASelectionCopiesTheWholeBox();
};

void BoxCopyTest::copiedSelectionIsTheTextAsGiven() {
  QtBoxesInUse inUse;
  const std::string path = longPath();
  QCOMPARE(path.size(), size_t(300));
  const QString given = QString::fromStdString(path);
  struct Seen {
    int breaks = 0;
    QString allByCtrlC, pieceByCtrlC, expectedPiece, byMenu, bySelection;
    bool menuDriven = false;
  } seen;
  QGuiApplication::clipboard()->setText("before");
  whenTheBoxIsUp([&](QMessageBox* box) {
    QLabel* label = box->findChild<QLabel*>("qt_msgbox_label");
    if (!label) return;
    const QString shown = label->text();
    seen.breaks = shown.count(kBreak);

    // Everything selected in the focused label, Ctrl+C.
    focusOn(label);
    label->setSelection(0, shown.size());
    pressCtrlC(box);
    seen.allByCtrlC = clipboardText();

    // A piece from inside the first folder name to inside the file name.
    int from = shown.indexOf("ozone"), to = shown.lastIndexOf("_R");
    label->setSelection(from, to - from);
    seen.expectedPiece = shown.mid(from, to - from).remove(kBreak);
    pressCtrlC(box);
    seen.pieceByCtrlC = clipboardText();

    // The context menu's Copy. Qt 6.4 gives a plain-text label no menu; then
    // the selection is put on the clipboard as that Copy puts it.
    label->setSelection(0, shown.size());
    QGuiApplication::clipboard()->setText("before the menu");
    QPoint inside = label->rect().center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, inside, label->mapToGlobal(inside));
    QApplication::sendEvent(label, &menuEvent);
    QMenu* menu = label->findChild<QMenu*>();
    QAction* copy = menu ? menu->findChild<QAction*>("edit-copy") : nullptr;
    if (!copy && menu)
      for (QAction* action : menu->actions())
        if (action->text().contains("Copy") && !action->text().contains("Link")) copy = action;
    seen.menuDriven = copy != nullptr;
    if (copy) {
      copy->trigger();
      menu->close();
    } else {
      QGuiApplication::clipboard()->setText(selectionAsCopied(label));
    }
    seen.byMenu = clipboardText();

    // The primary selection, as a mouse selection sets it.
    if (QGuiApplication::clipboard()->supportsSelection()) {
      QGuiApplication::clipboard()->setText(selectionAsCopied(label), QClipboard::Selection);
      seen.bySelection = clipboardText(QClipboard::Selection);
    }
  });
  platform::showMessageBox(path, "Error Running Curtain Plot Routine...");

  QVERIFY2(seen.breaks >= 2, "the box shows the path with break characters");
  QCOMPARE(seen.allByCtrlC, given);
  QVERIFY(seen.expectedPiece.startsWith("ozone"));
  QVERIFY(given.contains(seen.expectedPiece));
  QCOMPARE(seen.pieceByCtrlC, seen.expectedPiece);
  if (!seen.menuDriven) qInfo("the label has no context menu: its Copy stood in for");
  QCOMPARE(seen.byMenu, given);
  if (QGuiApplication::clipboard()->supportsSelection())
    QCOMPARE(seen.bySelection, given);
  else
    qInfo("no primary selection on this platform: not checked");
}

void BoxCopyTest::ctrlCWithoutASelectionCopiesTheWholeBox() {
  QtBoxesInUse inUse;
  const std::string rule = "---------------------------\n";
  const std::string path = longPath();
  const std::string imagesMissing = firstPlotTexts(path).imagesMissing;
  const std::string appendWarning =
      "WARNING PLEASE READ:\n====================\n\nBefore you add another file, PLEASE make sure that the file has "
      "been scanned for Parvix Format compliance; otherwise poorly formatted files could crash this application.\n\n"
      "Are you sure the file you're adding is formatted correctly?";
  struct Case {
    const char* what;
    std::string text, caption;
    platform::BoxButtons buttons;
    QMessageBox::StandardButton focused;  // NoButton: the label, without a selection
    std::string copied;
  };
  const Case cases[] = {
      {"Error(0x3) with OK focused", imagesMissing, "Error Running Curtain Plot Routine...", platform::BoxButtons::Ok,
       QMessageBox::Ok,
       rule + "Error Running Curtain Plot Routine...\n" + rule + imagesMissing + "\n" + rule + "OK   \n" + rule},
      {"append warning with No focused", appendWarning, "Confirm File Foramt Compliance ...",
       platform::BoxButtons::YesNoCancel, QMessageBox::No,
       rule + "Confirm File Foramt Compliance ...\n" + rule + appendWarning + "\n" + rule + "Yes   No   Cancel   \n" +
           rule},
      {"a long path with the label focused", path, "Error Running Curtain Plotting Function??",
       platform::BoxButtons::Ok, QMessageBox::NoButton,
       rule + "Error Running Curtain Plotting Function??\n" + rule + path + "\n" + rule + "OK   \n" + rule},
  };
  for (const Case& c : cases) {
    QString copied;
    bool focused = false;
    QGuiApplication::clipboard()->setText("before");
    whenTheBoxIsUp([&](QMessageBox* box) {
      QWidget* target = box->button(c.focused);
      if (c.focused == QMessageBox::NoButton) target = box->findChild<QLabel*>("qt_msgbox_label");
      if (!target) return;
      focusOn(target);
      focused = target->hasFocus();
      pressCtrlC(box);
      copied = clipboardText();
    });
    platform::showMessageBox(c.text, c.caption, platform::BoxIcon::Warning, c.buttons);
    QVERIFY2(focused, c.what);
    QVERIFY2(copied == QString::fromStdString(c.copied),
             qPrintable(QString("%1: copied \"%2\"").arg(c.what, copied)));
  }
}

QTEST_MAIN(BoxCopyTest)
#include "box_copy_test.moc"
