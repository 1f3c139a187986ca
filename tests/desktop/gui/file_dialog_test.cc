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
  std::string offered;    // the file the dialog would give if accepted at once
  std::string nameField;  // the text of its file-name field
};

// The answer that accepts the file the dialog offers, as Return on the
// suggested name does.
const char kAcceptOffered[] = "<accept the offered file>";

// Answers the next file dialog once it is up: notes where it opened, goes to
// the folder `wanderTo` when one is given, then accepts `answer` (a path, or
// kAcceptOffered) or, when `answer` is empty, cancels.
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
    if (QLineEdit* name = dialog->findChild<QLineEdit*>("fileNameEdit")) seen->nameField = name->text().toStdString();
    if (!wanderTo.empty()) dialog->setDirectory(QString::fromStdString(wanderTo));
    if (answer.empty()) {
      dialog->reject();
      return;
    }
    if (answer != kAcceptOffered) dialog->selectFile(QString::fromStdString(answer));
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
  void dialogsOpenAboveTheirDeletedFolder();
  void qtChooserOpensInTheGivenFolder();
  void qtDialogsOpenWhereTheLastFileWasChosen();
  void qtDialogsOpenAboveTheirDeletedFolder();
};

namespace {

enum class Button { Browse, Append, SaveCurtain, SaveProfile };

// Clicks the button of a file dialog; whether it asked the chooser (one
// dialog more of its kind).
bool clickForADialog(Skelda& app, Button button) {
  FakeChooser& chooser = app.chooser;
  bool opens = button == Button::Browse || button == Button::Append;
  size_t before = opens ? chooser.openFolders.size() : chooser.saveFolders.size();
  switch (button) {
    case Button::Browse: app.form->OpenFile->click(); break;
    case Button::Append: app.plot->btnAddFile->click(); break;
    case Button::SaveCurtain: app.plot->btnSaveCurt->click(); break;
    case Button::SaveProfile: app.plot->btnSaveProf->click(); break;
  }
  return (opens ? chooser.openFolders.size() : chooser.saveFolders.size()) == before + 1;
}

}  // namespace

void FileDialogTest::dialogsOpenWhereTheLastFileWasChosen() {
  Skelda app;
  FakeChooser& chooser = app.chooser;
  app.state.DataFileName = profileFileName();
  app.boxes.answer = platform::BoxAnswer::Yes;  // Append's confirmation
  const std::string base = profileFileName().substr(0, profileFileName().rfind('.'));
  testing_support::TempDir elsewhere;
  for (const char* folder : {"a/b", "c", "e"}) std::filesystem::create_directories(elsewhere.file(folder));
  // The curtain image can be saved, the profile image cannot: there is none.
  writeFile(startDirFile(app.state.StartDir, kCurtainImageName), "curtain image");
  const std::string start = app.state.StartDir;
  using enum Button;
  struct Step {
    const char* what;
    Button button;
    std::string answer;   // "": cancelled
    std::string offered;  // the folder the dialog opens in
  };
  const Step steps[] = {
      {"Browse at first", Browse, elsewhere.file("a/b/f.dat"), start},
      // Two saves that fail: the profile image is missing, the folder is gone.
      {"Save profile, no image", SaveProfile, elsewhere.file("c/img.jpg"), elsewhere.file("a/b")},
      {"Save curtain, no folder", SaveCurtain, elsewhere.file("gone/img.jpg"), elsewhere.file("a/b")},
      // A failed save chose no folder.
      {"Append, cancelled", Append, "", elsewhere.file("a/b")},
      {"Save curtain", SaveCurtain, elsewhere.file("c/img.jpg"), elsewhere.file("a/b")},
      {"Browse, cancelled", Browse, "", elsewhere.file("c")},
      {"Append from a folder written with '\\'", Append, "C:\\lidar\\DATAID_SITE_20180316_R0.dat",
       elsewhere.file("c")},
      // No folder here: the start folder.
      {"Save profile, cancelled", SaveProfile, "", start},
      {"Browse", Browse, elsewhere.file("e/DATAID_SITE_20180317_R0.dat"), start},
      {"Save curtain again", SaveCurtain, "", elsewhere.file("e")},
  };
  for (const Step& step : steps) {
    bool opens = step.button == Browse || step.button == Append;
    (opens ? chooser.openAnswer : chooser.saveAnswer) = step.answer;
    QVERIFY2(clickForADialog(app, step.button), step.what);
    const std::vector<std::string>& folders = opens ? chooser.openFolders : chooser.saveFolders;
    QVERIFY2(folders.back() == step.offered, (std::string(step.what) + ": offered " + folders.back()).c_str());
    if (!opens) {
      std::string suggested = base + (step.button == SaveCurtain ? "_curtain.jpg" : "_profile.jpg");
      QVERIFY2(chooser.saveSuggestions.back() == suggested, step.what);
    }
  }
  QCOMPARE(testing_support::readFile(elsewhere.file("c/img.jpg")), std::string("curtain image"));
  std::vector<std::string> saveBoxes;
  for (const auto& box : app.boxes.boxes)
    if (box.caption.rfind("Saving", 0) == 0) saveBoxes.push_back(box.caption);
  QCOMPARE(saveBoxes, (std::vector<std::string>{"Saving Profile Plot Failed??", "Saving Curtain Plot Failed??"}));
  QCOMPARE(app.state.DialogFolder, elsewhere.file("e"));
  QCOMPARE(app.form->fileNameValue->text().toStdString(), elsewhere.file("e/DATAID_SITE_20180317_R0.dat"));
}

// Every dialog whose folder was deleted after a file was chosen there opens in
// the nearest folder above it that is left, Save with its suggested name alone.
void FileDialogTest::dialogsOpenAboveTheirDeletedFolder() {
  using enum Button;
  for (Button button : {Browse, Append, SaveCurtain, SaveProfile}) {
    Skelda app;
    app.state.DataFileName = profileFileName();
    app.boxes.answer = platform::BoxAnswer::Yes;  // Append's confirmation
    testing_support::TempDir elsewhere;
    std::filesystem::create_directories(elsewhere.file("stick/data/2018"));
    app.chooser.openAnswer = elsewhere.file("stick/data/2018/f.dat");
    QVERIFY(clickForADialog(app, Browse));
    std::filesystem::remove_all(elsewhere.file("stick"));
    app.chooser.openAnswer.clear();
    QVERIFY(clickForADialog(app, button));
    bool opens = button == Browse || button == Append;
    QCOMPARE((opens ? app.chooser.openFolders : app.chooser.saveFolders).back(), elsewhere.path());
    if (!opens) {
      std::string base = profileFileName().substr(0, profileFileName().rfind('.'));
      QCOMPARE(app.chooser.saveSuggestions.back(), base + (button == SaveCurtain ? "_curtain.jpg" : "_profile.jpg"));
    }
  }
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

// The save of the suggested name after its folder was deleted, through Qt's
// own dialogs: the dialog opens in the folder above with the bare name, and
// Return saves the image there; then Browse and Append open above that folder
// once it is deleted too.
void FileDialogTest::qtDialogsOpenAboveTheirDeletedFolder() {
  Skelda app;
  QtDialogsInUse qtDialogs(app);
  testing_support::TempDir elsewhere;
  std::filesystem::create_directories(elsewhere.file("stick/images"));
  const std::string chosen = elsewhere.file("stick/images/" + profileFileName());
  writeFile(chosen, "chosen\n");
  writeFile(startDirFile(app.state.StartDir, kProfileImageName), "profile image");
  app.state.DataFileName = profileFileName();
  const std::string suggested = profileFileName().substr(0, profileFileName().rfind('.')) + "_profile.jpg";

  SeenDialog browse;
  answerTheNextDialog(&browse, chosen);
  app.form->OpenFile->click();
  QCOMPARE(app.form->fileNameValue->text().toStdString(), chosen);
  std::filesystem::remove_all(elsewhere.file("stick/images"));

  // Save Profile Plot As..., and Return on the suggested name.
  SeenDialog save;
  answerTheNextDialog(&save, kAcceptOffered);
  app.plot->btnSaveProf->click();
  QCOMPARE(save.folder, elsewhere.file("stick"));
  QVERIFY2(save.nameField == suggested, ("name field: " + save.nameField).c_str());
  QCOMPARE(save.offered, elsewhere.file("stick/" + suggested));
  QVERIFY2(app.boxes.boxes.empty(), app.boxList().c_str());
  QCOMPARE(testing_support::readFile(elsewhere.file("stick/" + suggested)), std::string("profile image"));

  // The folder of the saved image goes too.
  std::filesystem::remove_all(elsewhere.file("stick"));
  SeenDialog again;
  answerTheNextDialog(&again, "");
  app.form->OpenFile->click();
  QCOMPARE(again.folder, elsewhere.path());
  app.boxes.answer = platform::BoxAnswer::Yes;  // Append's confirmation
  SeenDialog append;
  answerTheNextDialog(&append, "");
  app.plot->btnAddFile->click();
  QCOMPARE(append.folder, elsewhere.path());
  QCOMPARE(app.form->fileNameValue->text().toStdString(), chosen);
}

int main(int argc, char** argv) {
  SkeldaApplication app(argc, argv);
  FileDialogTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "file_dialog_test.moc"
