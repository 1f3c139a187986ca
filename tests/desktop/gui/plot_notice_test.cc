// The wait notice of a plot run and the run's boxes, and the scan's
// "Working -- please wait ..." and the scanner's boxes: the screen never shows
// a notice and a box at once. A box that ends the run leaves the notice
// hidden; a box after which the run goes on (the information box of Replot,
// the verifier's start failure) brings it back.
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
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
// notice, and the scan's label, were on the screen while it was open.
struct SeenBox {
  std::string caption;
  bool mainNotice = false;
  bool plotNotice = false;
  bool scanLabel = false;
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
             (box.plotNotice ? "shown" : "hidden") + ", scan label " + (box.scanLabel ? "shown" : "hidden") + "\n";
    return all;
  }

  std::vector<SeenBox> seen;

 private:
  void look() {
    QMessageBox* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    seen.push_back({box->windowTitle().toStdString(), app_.form->pMsg->isVisible(), app_.plot->pMsg->isVisible(),
                    app_.form->msgBusy->isVisible()});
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

// The hourglass, noting at each of its ends whether the scan's label is shown.
class LabelAtHourglassEnds : public QtBusyCursor {
 public:
  explicit LabelAtHourglassEnds(Skelda& app) : app_(app) { platform::setBusyCursor(this); }
  ~LabelAtHourglassEnds() override { platform::setBusyCursor(&app_.cursor); }
  void end() override {
    labelShown.push_back(app_.form->msgBusy->isVisible());
    QtBusyCursor::end();
  }

  std::vector<bool> labelShown;

 private:
  Skelda& app_;
};

}  // namespace

class PlotNoticeTest : public QObject {
  Q_OBJECT

 private slots:
  void plotButtonBoxesHideTheNotice();
  void replotBoxesHideTheNotice();
  void noticeComesBackAfterTheInformationBox();
  void scanBoxesHideTheScanLabel();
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

void PlotNoticeTest::scanBoxesHideTheScanLabel() {
  struct ScanCase {
    const char* what;
    std::function<std::string(FakeLauncher&, Skelda&)> path;  // arranges the scan, gives the path to type
    const char* caption;
    bool goesOn;  // the scan goes on after the box
  };
  const ScanCase cases[] = {
      {"path without a file name",
       [](FakeLauncher&, Skelda& app) { return app.start.file("samples/"); },
       "PathName / Filename Error...", false},
      {"name of 135 characters",
       [](FakeLauncher&, Skelda& app) { return app.start.file(std::string(131, 'n') + ".dat"); },
       "Filename is too long -- must be < 128 characters in length.", false},
      {"report not creatable",
       [](FakeLauncher&, Skelda& app) { return app.start.file("missing/" + profileFileName()); },
       "File Create Error...", false},
      // The verifier's hourglass ends once its box is answered; the scan goes
      // on and writes the report.
      {"verifier not started",
       [](FakeLauncher& launcher, Skelda& app) {
         launcher.startError = EACCES;
         return app.writeSample("groundbased_lidar.o3_inst_one_site_20180315T061500Z_20180315T235900Z_002.hdf", "x");
       },
       "Error Running Quessel Function??", true},
  };
  for (const ScanCase& c : cases) {
    Skelda app;
    FakeLauncher launcher;
    std::string path = c.path(launcher, app);
    LabelAtHourglassEnds hourglass(app);
    {
      BoxWatch watch(app);
      app.scan(path);
      const std::string seen = std::string(c.what) + ":\n" + watch.list();
      QVERIFY2(watch.seen.size() == 1, seen.c_str());
      QVERIFY2(watch.seen[0].caption == c.caption, seen.c_str());
      QVERIFY2(!watch.seen[0].scanLabel, seen.c_str());
    }
    // The verifier's hourglass, then the scan's.
    if (c.goesOn) QVERIFY2(hourglass.labelShown.size() == 2 && hourglass.labelShown[0], c.what);
    QVERIFY2(!app.form->msgBusy->isVisible(), c.what);
    QVERIFY2(app.form->cbRptDisp->isVisible(), c.what);
    QVERIFY2(!app.form->CurPlotting->isEnabled(), c.what);
  }
}

int main(int argc, char** argv) {
  SkeldaApplication app(argc, argv);
  PlotNoticeTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "plot_notice_test.moc"
