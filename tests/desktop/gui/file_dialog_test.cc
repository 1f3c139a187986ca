// The file dialogs of both windows open in the folder of the file last chosen
// in one of them (the start folder at first); the Save dialogs keep their
// suggested names, and a cancelled dialog changes nothing.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "desktop/core/plot_files.h"
#include "desktop/core/shared_state.h"
#include "desktop/gui/skelda_application.h"
#include "tests/desktop/gui/gui_fixture.h"
#include "tests/support/text_samples.h"

using testing_support::profileFileName;
using testing_support::writeFile;

namespace {

// One dialog as it opened: its folder and the file it offered.
struct SeenDialog {
  std::string folder;
  std::string offered;  // the file the dialog would give if accepted at once
};

// Answers the next file dialog once it is up: notes where it opened, goes to
// the folder `wanderTo` when one is given, then accepts `answer` (a path) or,
// when `answer` is empty, cancels.
void answerTheNextDialog(SeenDialog* seen, const std::string& answer, const std::string& wanderTo = "",
                         int tries = 100) {
  QTimer::singleShot(0, [seen, answer, wanderTo, tries] {
    QFileDialog* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      if (tries > 1) answerTheNextDialog(seen, answer, wanderTo, tries - 1);
      return;
    }
    seen->folder = dialog->directory().absolutePath().toStdString();
    QStringList files = dialog->selectedFiles();
    if (!files.isEmpty()) seen->offered = files.front().toStdString();
    if (!wanderTo.empty()) dialog->setDirectory(QString::fromStdString(wanderTo));
    if (answer.empty()) {
      dialog->reject();
      return;
    }
    dialog->selectFile(QString::fromStdString(answer));
    static_cast<QDialog*>(dialog)->accept();  // as the dialog's Open or Save button does
    if (dialog->isVisible()) dialog->reject();  // not taken: the test fails on what it saw
  });
}

// Qt's own dialogs instead of the test's chooser while the object lives.
struct QtDialogsInUse {
  explicit QtDialogsInUse(Skelda& app) : app_(app) { setFileChooser(nullptr); }
  ~QtDialogsInUse() { setFileChooser(&app_.chooser); }
  Skelda& app_;
};

}  // namespace

class FileDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void dialogsOpenWhereTheLastFileWasChosen();
  void qtChooserOpensInTheGivenFolder();
  void qtDialogsOpenWhereTheLastFileWasChosen();
};

void FileDialogTest::dialogsOpenWhereTheLastFileWasChosen() {
  Skelda app;
  FakeChooser& chooser = app.chooser;
  app.state.DataFileName = profileFileName();
  app.boxes.answer = platform::BoxAnswer::Yes;  // Append's confirmation
  const std::string base = profileFileName().substr(0, profileFileName().rfind('.'));
  enum Button { Browse, Append, SaveCurtain, SaveProfile };
  struct Step {
    const char* what;
    Button button;
    std::string answer;   // "": cancelled
    std::string offered;  // the folder the dialog opens in
  };
  const Step steps[] = {
      {"Browse at first", Browse, "/a/b/f.dat", app.state.StartDir},
      // The copy fails (there is no such folder); the folder was chosen all the same.
      {"Save curtain", SaveCurtain, "/c/img.jpg", "/a/b"},
      {"Append, cancelled", Append, "", "/c"},
      {"Browse, cancelled", Browse, "", "/c"},
      {"Append from a folder written with '\\'", Append, "C:\\lidar\\DATAID_SITE_20180316_R0.dat", "/c"},
      {"Save profile, cancelled", SaveProfile, "", "C:\\lidar"},
      {"Browse", Browse, "/e/DATAID_SITE_20180317_R0.dat", "C:\\lidar"},
      {"Save curtain again", SaveCurtain, "", "/e"},
  };
  for (const Step& step : steps) {
    bool opens = step.button == Browse || step.button == Append;
    (opens ? chooser.openAnswer : chooser.saveAnswer) = step.answer;
    size_t before = opens ? chooser.openFolders.size() : chooser.saveFolders.size();
    switch (step.button) {
      case Browse: app.form->OpenFile->click(); break;
      case Append: app.plot->btnAddFile->click(); break;
      case SaveCurtain: app.plot->btnSaveCurt->click(); break;
      case SaveProfile: app.plot->btnSaveProf->click(); break;
    }
    const std::vector<std::string>& folders = opens ? chooser.openFolders : chooser.saveFolders;
    QVERIFY2(folders.size() == before + 1, step.what);
    QVERIFY2(folders.back() == step.offered, (std::string(step.what) + ": offered " + folders.back()).c_str());
    if (!opens) {
      std::string suggested = base + (step.button == SaveCurtain ? "_curtain.jpg" : "_profile.jpg");
      QVERIFY2(chooser.saveSuggestions.back() == suggested, step.what);
    }
  }
  QCOMPARE(app.state.DialogFolder, std::string("/e"));
  QCOMPARE(app.form->fileNameValue->text().toStdString(), std::string("/e/DATAID_SITE_20180317_R0.dat"));
}

void FileDialogTest::qtChooserOpensInTheGivenFolder() {
  Skelda app;
  QtDialogsInUse qtDialogs(app);
  testing_support::TempDir folder;
  SeenDialog open;
  answerTheNextDialog(&open, "");
  std::string opened = fileChooser().openFileName(app.form.get(), folder.path(), "All files ( *.* )|*.*", 1);
  QCOMPARE(open.folder, folder.path());
  QCOMPARE(opened, std::string());
  SeenDialog save;
  answerTheNextDialog(&save, "");
  std::string saved = fileChooser().saveFileName(app.plot.get(), folder.path(), "Saving image to file ... ",
                                                 "x_profile.jpg", "JPEG File (*.jpg)|*.jpg");
  QCOMPARE(save.folder, folder.path());
  QCOMPARE(save.offered, folder.file("x_profile.jpg"));
  QCOMPARE(saved, std::string());
}

void FileDialogTest::qtDialogsOpenWhereTheLastFileWasChosen() {
  Skelda app;
  QtDialogsInUse qtDialogs(app);
  testing_support::TempDir elsewhere;
  std::filesystem::create_directories(elsewhere.file("a/b"));
  std::filesystem::create_directories(elsewhere.file("c"));
  std::filesystem::create_directories(elsewhere.file("d"));
  const std::string chosen = elsewhere.file("a/b/" + profileFileName());
  writeFile(chosen, "chosen\n");
  writeFile(startDirFile(app.state.StartDir, kCurtainImageName), "curtain image");
  const std::string savedTo = elsewhere.file("c/img.jpg");
  const std::string suggested = profileFileName().substr(0, profileFileName().rfind('.')) + "_curtain.jpg";

  // Browse: the start folder at first.
  SeenDialog browse;
  answerTheNextDialog(&browse, chosen);
  app.form->OpenFile->click();
  QCOMPARE(browse.folder, app.state.StartDir);
  QCOMPARE(app.form->fileNameValue->text().toStdString(), chosen);

  // Save Curtain Plot As...: where the data file was chosen, under its
  // suggested name.
  app.state.DataFileName = profileFileName();
  SeenDialog save;
  answerTheNextDialog(&save, savedTo);
  app.plot->btnSaveCurt->click();
  QCOMPARE(save.folder, elsewhere.file("a/b"));
  QCOMPARE(save.offered, elsewhere.file("a/b/" + suggested));
  QCOMPARE(testing_support::readFile(savedTo), std::string("curtain image"));

  // Append Another File...: where the image was saved; the user goes to
  // another folder and cancels.
  app.boxes.answer = platform::BoxAnswer::Yes;
  SeenDialog append;
  answerTheNextDialog(&append, "", elsewhere.file("d"));
  app.plot->btnAddFile->click();
  QCOMPARE(append.folder, elsewhere.file("c"));

  // Browse again: the cancelled dialog changed nothing.
  SeenDialog again;
  answerTheNextDialog(&again, "");
  app.form->OpenFile->click();
  QCOMPARE(again.folder, elsewhere.file("c"));
  QCOMPARE(app.form->fileNameValue->text().toStdString(), chosen);
}

int main(int argc, char** argv) {
  SkeldaApplication app(argc, argv);
  FileDialogTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "file_dialog_test.moc"
