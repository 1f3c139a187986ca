// The wait notice of a plot run and the run's boxes: the screen never shows
// the notice and a box at once. A box that ends the run leaves the notice
// hidden; the information box of Replot, after which the run goes on, brings
// it back.
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "desktop/core/plot_files.h"
#include "desktop/gui/skelda_application.h"
#include "platform/message_box.h"
#include "tests/desktop/core/desktop_fixture.h"
#include "tests/desktop/core/jpeg_writer.h"
#include "tests/desktop/gui/gui_fixture.h"
#include "tests/support/text_samples.h"

using testing_support::profileFileName;
using testing_support::validProfileText;
using testing_support::writeFile;

namespace {

// One box as the user saw it: its caption and whether each window's wait
// notice was on the screen while it was open.
struct SeenBox {
  std::string caption;
  bool mainNotice = false;
  bool plotNotice = false;
};

// Answers every Qt box that opens while it lives, noting what was on the
// screen with it.
class BoxWatch {
 public:
  explicit BoxWatch(Skelda& app) : app_(app) {
    platform::setMessageBoxes(&qtBoxes_);
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
    timer_.start();
  }
  ~BoxWatch() {
    timer_.stop();
    platform::setMessageBoxes(&app_.boxes);
  }

  std::string list() const {
    std::string all;
    for (const SeenBox& box : seen)
      all += "[" + box.caption + "] main notice " + (box.mainNotice ? "shown" : "hidden") + ", plot notice " +
             (box.plotNotice ? "shown" : "hidden") + "\n";
    return all;
  }

  std::vector<SeenBox> seen;

 private:
  void look() {
    QMessageBox* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    seen.push_back({box->windowTitle().toStdString(), app_.form->pMsg->isVisible(), app_.plot->pMsg->isVisible()});
    box->done(QMessageBox::Ok);
  }

  Skelda& app_;
  QtMessageBoxes qtBoxes_;
  QTimer timer_;
};

// The stand-in plot program of a run that passes: a log and two images.
void drawImages(const std::string& dir) {
  writeFile(startDirFile(dir, kPlotLogName), "OK. Starting: \nOk. End:   \n");
  writeSolidJpeg(startDirFile(dir, kCurtainImageName), 80, 70, 10, 20, 200);
  writeSolidJpeg(startDirFile(dir, kProfileImageName), 40, 70, 200, 20, 10);
}

// One way a plot run ends in a box: what the test arranges first and the
// caption of the one box that follows.
struct EndingCase {
  const char* what;
  std::function<void(FakeLauncher&, Skelda&)> arrange;
  const char* caption;
};

// The arrangement of a plot program that only writes this log.
std::function<void(FakeLauncher&, Skelda&)> writesLog(const std::string& log) {
  return [log](FakeLauncher& launcher, Skelda& app) {
    launcher.childRun = [&app, log] { writeFile(startDirFile(app.state.StartDir, kPlotLogName), log); };
  };
}

// Clicks `button` and checks that exactly the case's box was shown, with
// neither window's notice on the screen beside it, and that the notice is
// gone afterwards.
void expectOneBoxWithoutNotice(Skelda& app, QPushButton* button, QFrame* notice, const EndingCase& c) {
  {
    BoxWatch watch(app);
    button->click();
    const std::string seen = std::string(c.what) + ":\n" + watch.list();
    QVERIFY2(watch.seen.size() == 1, seen.c_str());
    QVERIFY2(watch.seen[0].caption == c.caption, seen.c_str());
    QVERIFY2(!watch.seen[0].plotNotice && !watch.seen[0].mainNotice, seen.c_str());
  }
  QVERIFY2(!notice->isVisible(), c.what);
}

}  // namespace

class PlotNoticeTest : public QObject {
  Q_OBJECT

 private slots:
  void plotButtonBoxesHideTheNotice();
  void replotBoxesHideTheNotice();
  void noticeComesBackAfterTheInformationBox();
};

void PlotNoticeTest::plotButtonBoxesHideTheNotice() {
  const EndingCase cases[] = {
      {"program not found",
       [](FakeLauncher& launcher, Skelda&) { launcher.missingPrograms = {"Vantor.exe"}; },
       "Error Running Curtain Plotting Function??"},
      {"program not started", [](FakeLauncher& launcher, Skelda&) { launcher.startError = EACCES; },
       "Error Running Curtain Plotting Function??"},
      {"empty log (Error(0x1))", writesLog(""), "Error Running Curtain Plot Routine..."},
      {"errors logged (Error(0x2))", writesLog("OK. Starting: \nERROR: gnuplot failed\n"),
       "Error Running Curtain Plot Routine..."},
      {"no images (Error(0x3))", [](FakeLauncher&, Skelda&) {}, "Error Running Curtain Plot Routine..."},
      {"undecodable images",
       [](FakeLauncher& launcher, Skelda& app) {
         launcher.childRun = [&app] {
           writeFile(startDirFile(app.state.StartDir, kPlotLogName), "OK. Starting: \nOk. End:   \n");
           app.writeUndecodableImages();
         };
       },
       kApplicationTitle},
  };
  for (const EndingCase& c : cases) {
    Skelda app;
    FakeLauncher launcher;
    app.scan(app.writeSample(profileFileName(), validProfileText()));
    QVERIFY2(app.form->CurPlotting->isEnabled(), c.what);
    c.arrange(launcher, app);
    expectOneBoxWithoutNotice(app, app.form->CurPlotting, app.form->pMsg, c);
    if (QTest::currentTestFailed()) return;
    QVERIFY2(!app.state.PlotsReady, c.what);
  }
}

void PlotNoticeTest::replotBoxesHideTheNotice() {
  const EndingCase cases[] = {
      {"axis value not an integer", [](FakeLauncher&, Skelda& app) { app.plot->xMin->setText("1.5"); },
       "Integer values expected ..."},
      {"profile index not an integer",
       [](FakeLauncher&, Skelda& app) {
         app.plot->cbPrfs2Plot->setChecked(false);
         app.plot->rbPrfByNum->setChecked(true);
         app.plot->prfMin->setText("1.5");
       },
       "Integer values expected ..."},
      {"profile window empty",
       [](FakeLauncher&, Skelda& app) {
         app.plot->cbPrfs2Plot->setChecked(false);
         app.plot->rbPrfByNum->setChecked(true);
         app.plot->prfMin->setText("500");
         app.plot->prfMax->setText("500");
       },
       "Out of Range Value ..."},
      {"start month out of range",
       [](FakeLauncher&, Skelda& app) {
         app.plot->cbPrfs2Plot->setChecked(false);
         app.plot->rbPrfByTime->setChecked(true);
         app.plot->MMStart->setText("13");
       },
       "Start/End UTC Values Out of Range ..."},
      {"empty log", writesLog(""), "Error Running Curtain Plot Routine..."},
      {"errors logged", writesLog("OK. Starting: \nERROR: bad\n"), "Error Running Curtain Plot Routine..."},
      {"program not started", [](FakeLauncher& launcher, Skelda&) { launcher.startError = EACCES; },
       "Error Running Curtain Plotting Function??"},
  };
  for (const EndingCase& c : cases) {
    Skelda app;
    FakeLauncher launcher;
    app.scan(app.writeSample(profileFileName(), validProfileText()));
    launcher.childRun = [&app] { drawImages(app.state.StartDir); };
    app.form->CurPlotting->click();
    QVERIFY2(app.boxes.boxes.empty(), app.boxList().c_str());
    QVERIFY(app.plot->isVisible());
    launcher.childRun = nullptr;
    c.arrange(launcher, app);
    expectOneBoxWithoutNotice(app, app.plot->btnReplot, app.plot->pMsg, c);
    if (QTest::currentTestFailed()) return;
  }
}

void PlotNoticeTest::noticeComesBackAfterTheInformationBox() {
  Skelda app;
  FakeLauncher launcher;
  app.scan(app.writeSample(profileFileName(), validProfileText()));
  launcher.childRun = [&app] { drawImages(app.state.StartDir); };
  app.form->CurPlotting->click();
  QVERIFY2(app.boxes.boxes.empty(), app.boxList().c_str());
  app.plot->cbPrfs2Plot->setChecked(false);
  app.plot->rbPrfByNum->setChecked(true);
  app.plot->prfMax->setText("20000");
  // Then the plot program runs: its run is watched from inside; it fails, so
  // a second box ends the run.
  bool noticeWhileRunning = false;
  launcher.childRun = [&] {
    noticeWhileRunning = app.plot->pMsg->isVisible();
    writeFile(startDirFile(app.state.StartDir, kPlotLogName), "");
  };
  {
    BoxWatch watch(app);
    app.plot->btnReplot->click();
    QVERIFY2(watch.seen.size() == 2, watch.list().c_str());
    QCOMPARE(watch.seen[0].caption, std::string(kApplicationTitle));  // the information box
    QCOMPARE(watch.seen[1].caption, std::string("Error Running Curtain Plot Routine..."));
    for (const SeenBox& box : watch.seen) QVERIFY2(!box.plotNotice && !box.mainNotice, watch.list().c_str());
  }
  QVERIFY(noticeWhileRunning);
  QCOMPARE(launcher.started.size(), size_t(2));
  QCOMPARE(app.plot->prfMax->text(), QString("10000"));
  QVERIFY(!app.plot->pMsg->isVisible());
}

int main(int argc, char** argv) {
  SkeldaApplication app(argc, argv);
  PlotNoticeTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "plot_notice_test.moc"
