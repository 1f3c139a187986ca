/*
 * The plot window of Skelda: two image panes above and a strip of plot controls below, all sharing
 * one SharedState with the main window. The constructor builds the strip's three groups and
 * buttons, lays them out, and only then wires the signals, so every control exists before any slot
 * can read it. Replot reads the controls into PlotChoices for checking and into ReplotArguments
 * for the command line, then hands the run to plot_run (prepareReplot before the check, runReplot
 * after it). The append and save buttons go through the file chooser and record the chosen folder
 * in the state.
 */
#include "desktop/gui/curview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "desktop/core/dialog_folder.h"
#include "desktop/core/file_names.h"
#include "desktop/core/plot_append.h"
#include "desktop/core/plot_control_defaults.h"
#include "desktop/core/plot_files.h"
#include "desktop/core/plot_run.h"
#include "desktop/core/save_image.h"
#include "desktop/core/shared_state.h"
#include "desktop/gui/file_chooser.h"
#include "desktop/gui/image_view.h"
#include "desktop/gui/local_text.h"
#include "desktop/gui/parvixfscan.h"
#include "desktop/gui/qt_platform.h"
#include "desktop/gui/widget_look.h"
#include "desktop/gui/window_placement.h"
#include "platform/message_box.h"
#include "platform/text.h"

namespace {

// The title and filter of the save dialog; the filter's description|pattern pairs are passed to
// saveFileName as they stand.
const char kSaveTitle[] = "Saving image to file ... ";
const char kSaveFilter[] = "JPEG File (*.jpg)|*.jpg|JPEG File (*.jpeg)|*.jpeg|All Files (*.*)|*.*";
// Shown before Append Another File; any answer but Yes stops the append.
const char kAppendWarning[] =
    "WARNING PLEASE READ:\n====================\n\nBefore you add another file, PLEASE make sure that the file has "
    "been scanned for Parvix Format compliance; otherwise poorly formatted files could crash this application.\n\n"
    "Are you sure the file you're adding is formatted correctly?";

// The checked radio button's look; aqua and lime match the backgrounds of pnlByNum and pnlByTimes,
// so each button has the colour of the panel it shows.
const char kNumberStyleSelected[] = "font-size: 10pt; background-color: aqua;";
const char kTimeStyleSelected[] = "font-size: 10pt; background-color: lime;";
// kSelectedRadioSize only sizes both buttons at build time; kPlainRadioStyle is the look of the
// button that is not checked.
const char kSelectedRadioSize[] = "font-size: 10pt;";
const char kPlainRadioStyle[] = "font-size: 8pt;";

// The headings of the date-time fields.
const char kStartHeading[] = "YYYY MM DD   hh   mm  ";
// splitSkippingEmpty drops the empty pieces between the runs of blanks, so each heading yields the
// five words YYYY, MM, DD, hh and mm, one for each date field.
const char kEndHeading[] = "YYYY MM DD   hh   mm";

// The bottom strip that holds the controls.
const int kStripHeight = 145;

// The number-density exponents offered: "e+0" to "e+25".
const int kLastExponent = 25;

// A text field holding at most `maxLength` characters and fixed at `width` pixels; a year field,
// for example, takes 4 characters in 40 px.
QLineEdit* field(const char* text, int maxLength, int width, QWidget* parent) {
  QLineEdit* edit = new QLineEdit(QString::fromLatin1(text), parent);
  edit->setMaxLength(maxLength);
  edit->setFixedWidth(width);
  return edit;
}

// One word of a field heading, centred over a field `width` pixels wide.
QLabel* heading(const std::string& word, int width, QWidget* parent) {
  QLabel* label = new QLabel(QString::fromLatin1(word), parent);
  label->setFixedWidth(width);
  // Bottom alignment keeps the word right on top of its field.
  label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  return label;
}

// A section title in the strip; the font is changed on a copy and set back, since a widget's font
// only changes through setFont.
void setBlueUnderlined(QLabel* label) {
  setTextColour(label, Qt::blue);
  QFont font = label->font();
  font.setUnderline(true);
  label->setFont(font);
}

// One framed group of the strip; its layout is added by the group's builder.
QFrame* group(QWidget* parent) {
  QFrame* frame = new QFrame(parent);
  frame->setFrameShape(QFrame::StyledPanel);
  return frame;
}

}  // namespace

// The steps must keep this order: buildStrip parents every control to Panel1, layOutWindow moves
// Panel1 into the scroll area, and connectControls connects controls that must already exist.
TCurForm::TCurForm(SharedState& state, QWidget* owner) : QWidget(owner), state_(state) {
  setWindowTitle("CurView");
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setAttribute(Qt::WA_QuitOnClose, false);  // closing it only hides it

  // The curtain pane takes the spare width; the profile pane stays 400 px wide, and its vertical
  // policy is Ignored, so its image does not set the window's height.
  cIMG = new ImageView(this);
  pIMG = new ImageView(this);
  pIMG->setFixedWidth(400);
  pIMG->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
  // A 5 px navy bar between the two panes.
  Panel3 = new QFrame(this);
  Panel3->setFixedWidth(5);
  Panel3->setStyleSheet("background-color: navy;");

  buildStrip();
  layOutWindow();
  // The wait notice (pMsg with its memo) is shown during Replot and centred over the images by
  // placeOverlays.
  WaitNotice notice = makeWaitNotice(this);
  pMsg = notice.panel;
  Memo1 = notice.memo;
  connectControls();
  placeOnScreen(this, plotWindowGeometry);
}

// Panel1 must exist before the group builders, which make their frames its children; buildButtons
// comes last because it lays out the three groups and the buttons in one row.
void TCurForm::buildStrip() {
  Panel1 = new QFrame(this);
  Panel1->setFixedHeight(kStripHeight);
  Panel1->setFrameShape(QFrame::StyledPanel);
  // The design's 8 pt: at the design size every control of the strip fits.
  QFont stripFont = Panel1->font();
  stripFont.setPointSize(8);
  Panel1->setFont(stripFont);

  buildSelectionGroup();
  buildAltitudeGroup();
  buildXAxisGroup();
  buildButtons();
}

// Profile selection: the choices in a column, the index or time fields beside
// them in one place that keeps its size whichever is shown.
void TCurForm::buildSelectionGroup() {
  // The profile choices start from kPlotControlDefaults; the two radio buttons and their label
  // start disabled, and chBoxClick enables them only when ALL Profiles is unchecked.
  const PlotControlDefaults& d = kPlotControlDefaults;
  Panel7 = group(Panel1);
  Label6 = new QLabel(" Profiles To Plot :", Panel7);
  setBlueUnderlined(Label6);
  cbPrfs2Plot = new QCheckBox("ALL Profiles", Panel7);
  cbPrfs2Plot->setChecked(d.allProfiles);
  prfLabSelect = new QLabel("OR Select By: ", Panel7);
  setTextColour(prfLabSelect, Qt::darkCyan);  // teal
  QFont selectFont = prfLabSelect->font();
  selectFont.setBold(true);
  selectFont.setItalic(true);
  prfLabSelect->setFont(selectFont);
  prfLabSelect->setEnabled(false);
  rbPrfByNum = new QRadioButton(" Profiles::Num", Panel7);
  rbPrfByNum->setChecked(d.byNumber);
  rbPrfByNum->setEnabled(false);
  rbPrfByTime = new QRadioButton("Times::UTC", Panel7);
  rbPrfByTime->setChecked(d.byTime);
  rbPrfByTime->setEnabled(false);
  // The chosen button is drawn larger; both keep the size of their larger
  // look so that nothing moves when the choice changes.
  for (QRadioButton* radio : {rbPrfByNum, rbPrfByTime}) {
    radio->setStyleSheet(kSelectedRadioSize);
    radio->setFixedSize(radio->sizeHint());
  }
  // The first looks before any toggle; once a button is checked, chBoxClick replaces both with
  // kNumberStyleSelected, kTimeStyleSelected or kPlainRadioStyle.
  rbPrfByNum->setStyleSheet("font-size: 13px;");
  rbPrfByTime->setStyleSheet("background-color: lime;");

  buildIndexPanel();
  buildTimePanel();
  // Both panels share one grid cell and keep their size when hidden, so showing one in place of
  // the other moves nothing; both start hidden until chBoxClick shows the checked one.
  for (QFrame* panel : {pnlByNum, pnlByTimes}) {
    QSizePolicy policy = panel->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    panel->setSizePolicy(policy);
    panel->hide();
  }

  QGridLayout* selection = new QGridLayout(Panel7);
  selection->setContentsMargins(4, 2, 4, 2);
  selection->setVerticalSpacing(1);
  selection->addWidget(Label6, 0, 0);
  selection->addWidget(cbPrfs2Plot, 1, 0);
  selection->addWidget(prfLabSelect, 2, 0);
  selection->addWidget(rbPrfByNum, 3, 0);
  selection->addWidget(rbPrfByTime, 4, 0);
  selection->addWidget(pnlByNum, 0, 1, 5, 1);
  selection->addWidget(pnlByTimes, 0, 1, 5, 1);
  // Row 5 takes the spare height, so the five rows stay packed at the top.
  selection->setRowStretch(5, 1);
}

// The profile index window.
void TCurForm::buildIndexPanel() {
  // Start and end profile indices, counted from 0; btnReplotClick writes back into them the values
  // that checkPlotChoices returns.
  const PlotControlDefaults& d = kPlotControlDefaults;
  pnlByNum = new QFrame(Panel7);
  pnlByNum->setObjectName("pnlByNum");
  pnlByNum->setStyleSheet("QFrame#pnlByNum { background-color: aqua; }");
  labPrfTxt = new QLabel(" Profiles are 0-index based", pnlByNum);
  setTextColour(labPrfTxt, Qt::red);
  setBoldText(labPrfTxt);
  prfLabMin = new QLabel("Start: ", pnlByNum);
  prfLabMax = new QLabel("End:", pnlByNum);
  prfMin = field(d.prfMin, 5, 52, pnlByNum);
  prfMax = field(d.prfMax, 5, 52, pnlByNum);
  QGridLayout* byNum = new QGridLayout(pnlByNum);
  byNum->setContentsMargins(4, 2, 4, 2);
  byNum->addWidget(labPrfTxt, 0, 0, 1, 4);
  byNum->addWidget(prfLabMin, 1, 0);
  byNum->addWidget(prfMin, 1, 1);
  byNum->addWidget(prfLabMax, 1, 2);
  byNum->addWidget(prfMax, 1, 3);
  byNum->setRowStretch(2, 1);
  // Column 4 takes the spare width, so the fields stay at the left.
  byNum->setColumnStretch(4, 1);
}

// The UTC date-time window: year, month, day, hour, minute of its start and end.
void TCurForm::buildTimePanel() {
  // Grid rows: 0 the start headings, 1 the start fields, 2 the end headings, 3 the end fields;
  // column 0 holds the Start and End labels. The year fields take 4 characters in 40 px, the
  // others 2 in 26 px.
  const PlotControlDefaults& d = kPlotControlDefaults;
  pnlByTimes = new QFrame(Panel7);
  pnlByTimes->setObjectName("pnlByTimes");
  pnlByTimes->setStyleSheet("QFrame#pnlByTimes { background-color: lime; }");
  Label9 = new QLabel("Start: ", pnlByTimes);
  setBoldText(Label9);
  Label11 = new QLabel("End:", pnlByTimes);
  setBoldText(Label11);
  YYStart = field(d.start[0], 4, 40, pnlByTimes);
  MMStart = field(d.start[1], 2, 26, pnlByTimes);
  DDStart = field(d.start[2], 2, 26, pnlByTimes);
  hhStart = field(d.start[3], 2, 26, pnlByTimes);
  mnStart = field(d.start[4], 2, 26, pnlByTimes);
  YYEnd = field(d.end[0], 4, 40, pnlByTimes);
  MMEnd = field(d.end[1], 2, 26, pnlByTimes);
  DDEnd = field(d.end[2], 2, 26, pnlByTimes);
  hhEnd = field(d.end[3], 2, 26, pnlByTimes);
  mnEnd = field(d.end[4], 2, 26, pnlByTimes);
  QLineEdit* startFields[] = {YYStart, MMStart, DDStart, hhStart, mnStart};
  QLineEdit* endFields[] = {YYEnd, MMEnd, DDEnd, hhEnd, mnEnd};
  // Each heading word stands over its own field: a label per word, as wide
  // as the field under it.
  std::vector<std::string> startWords = platform::splitSkippingEmpty(kStartHeading, " ");
  std::vector<std::string> endWords = platform::splitSkippingEmpty(kEndHeading, " ");
  QGridLayout* byTimes = new QGridLayout(pnlByTimes);
  byTimes->setContentsMargins(4, 1, 4, 1);
  byTimes->setHorizontalSpacing(3);
  byTimes->setVerticalSpacing(0);
  byTimes->addWidget(Label9, 1, 0);
  byTimes->addWidget(Label11, 3, 0);
  for (int i = 0; i < 5; ++i) {
    // width() already gives the fixed width that field set, so each heading is exactly as wide as
    // its field; at() throws if a heading split into fewer than five words.
    labStart[i] = heading(startWords.at(i), startFields[i]->width(), pnlByTimes);
    labEnd[i] = heading(endWords.at(i), endFields[i]->width(), pnlByTimes);
    byTimes->addWidget(labStart[i], 0, i + 1);
    byTimes->addWidget(startFields[i], 1, i + 1);
    byTimes->addWidget(labEnd[i], 2, i + 1);
    byTimes->addWidget(endFields[i], 3, i + 1);
  }
  // Column 6 takes the spare width, so the fields stay at the left.
  byTimes->setColumnStretch(6, 1);
}

// The altitude axis of both plots, the number density and the curtain's grid.
void TCurForm::buildAltitudeGroup() {
  // yMin and yMax go into both PlotChoices and ReplotArguments; the grid box goes into
  // ReplotArguments only.
  const PlotControlDefaults& d = kPlotControlDefaults;
  Panel4 = group(Panel1);
  Label1 = new QLabel("Curtain & Profile Altitude Y-Axis Values:", Panel4);
  setBlueUnderlined(Label1);
  Label1->setWordWrap(true);
  Label4 = new QLabel("Y-Min:", Panel4);
  Label3 = new QLabel("Y-Max:", Panel4);
  yMin = field(d.yMin, 5, 52, Panel4);
  yMax = field(d.yMax, 5, 52, Panel4);
  cbNumberDensity = new QCheckBox("Plot Ozone Number Density", Panel4);
  cbNumberDensity->setChecked(d.numberDensity);
  setBoldText(cbNumberDensity);
  cbCurGridLinesHide = new QCheckBox("Hide Grid Lines - Curtain Plot", Panel4);
  cbCurGridLinesHide->setChecked(d.hideCurtainGrid);
  QGridLayout* altitude = new QGridLayout(Panel4);
  altitude->setContentsMargins(4, 2, 4, 2);
  altitude->setVerticalSpacing(2);
  // The long title spans all five columns and wraps.
  altitude->addWidget(Label1, 0, 0, 1, 5);
  altitude->addWidget(Label4, 1, 0);
  altitude->addWidget(yMin, 1, 1);
  altitude->addWidget(Label3, 1, 2);
  altitude->addWidget(yMax, 1, 3);
  altitude->addWidget(cbNumberDensity, 2, 0, 1, 5);
  altitude->addWidget(cbCurGridLinesHide, 3, 0, 1, 5);
  altitude->setColumnStretch(4, 1);
  altitude->setRowStretch(4, 1);
}

// The profile's x axis, its percentile lines and its grid.
void TCurForm::buildXAxisGroup() {
  // xMaxEnum offers the exponent that goes into ReplotArguments; it is editable, so any typed text
  // is taken too, and it stays hidden until Plot Ozone Number Density is checked.
  const PlotControlDefaults& d = kPlotControlDefaults;
  Panel5 = group(Panel1);
  Label2 = new QLabel("Profile X-Axis Values:", Panel5);
  setBlueUnderlined(Label2);
  Label7 = new QLabel("X-Min:", Panel5);
  Label8 = new QLabel("X-Max:", Panel5);
  xMin = field(d.xMin, 5, 52, Panel5);
  xMax = field(d.xMax, 5, 52, Panel5);
  xMaxEnum = new QComboBox(Panel5);
  xMaxEnum->setEditable(true);
  // 0 to kLastExponent inclusive: 26 items, from e+0 to e+25.
  for (int i = 0; i <= kLastExponent; ++i) xMaxEnum->addItem(QString("e+%1").arg(i));
  xMaxEnum->setCurrentIndex(d.exponentIndex);
  xMaxEnum->setStyleSheet("background-color: yellow;");
  QSizePolicy exponentPolicy = xMaxEnum->sizePolicy();
  exponentPolicy.setRetainSizeWhenHidden(true);  // its place stays when it is hidden
  xMaxEnum->setSizePolicy(exponentPolicy);
  xMaxEnum->hide();
  Label5 = new QLabel("Draw Percentiles:", Panel5);
  setBlueUnderlined(Label5);
  cbMedian = new QCheckBox("Median", Panel5);
  cbMedian->setChecked(d.median);
  // In a button's text "&&" shows one "&", since a single "&" marks a shortcut letter.
  cbQuartile = new QCheckBox("25th && 75th", Panel5);
  cbQuartile->setChecked(d.quartiles);
  cbEdge = new QCheckBox("5th && 95th", Panel5);
  cbEdge->setChecked(d.percentiles);
  for (QCheckBox* box : {cbMedian, cbQuartile, cbEdge}) setBoldText(box);
  cbPrfGridLinesHide = new QCheckBox("Hide Grid Lines - Profile Plot", Panel5);
  cbPrfGridLinesHide->setChecked(d.hideProfileGrid);
  QGridLayout* xAxis = new QGridLayout(Panel5);
  xAxis->setContentsMargins(4, 2, 4, 2);
  xAxis->setVerticalSpacing(2);
  // Columns 0 to 2 hold the axis fields, column 3 the percentile boxes.
  xAxis->addWidget(Label2, 0, 0, 1, 3);
  xAxis->addWidget(Label7, 1, 0);
  xAxis->addWidget(xMin, 1, 1);
  xAxis->addWidget(Label8, 2, 0);
  xAxis->addWidget(xMax, 2, 1);
  xAxis->addWidget(xMaxEnum, 2, 2);
  xAxis->addWidget(cbPrfGridLinesHide, 3, 0, 1, 3);
  xAxis->addWidget(Label5, 0, 3);
  xAxis->addWidget(cbMedian, 1, 3);
  xAxis->addWidget(cbQuartile, 2, 3);
  xAxis->addWidget(cbEdge, 3, 3);
  xAxis->setRowStretch(4, 1);
}

// The run and file buttons, and the strip's row: the three groups, then the
// buttons in two columns.
void TCurForm::buildButtons() {
  // Two button columns: Replot and Append, which start a run or change the list, and the two saves
  // and Close; each ends in a stretch so the buttons stay at the top.
  btnReplot = new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload), "Replot", Panel1);
  setBlueText(btnReplot, true);
  btnAddFile = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogNewFolder), "Append Another File...", Panel1);
  setBlueText(btnAddFile, true);
  btnSaveCurt = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), "Save Curtain Plot As...", Panel1);
  setBlueText(btnSaveCurt, false);
  btnSaveProf = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), "Save Profile Plot As...", Panel1);
  setBlueText(btnSaveProf, false);
  btnClose = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), "Close", Panel1);
  setBoldText(btnClose);

  QVBoxLayout* runButtons = new QVBoxLayout;
  runButtons->setSpacing(3);
  runButtons->addWidget(btnReplot);
  runButtons->addWidget(btnAddFile);
  runButtons->addStretch(1);
  QVBoxLayout* fileButtons = new QVBoxLayout;
  fileButtons->setSpacing(3);
  fileButtons->addWidget(btnSaveCurt);
  fileButtons->addWidget(btnSaveProf);
  fileButtons->addWidget(btnClose);
  fileButtons->addStretch(1);
  // The strip's one row; the trailing stretch keeps everything at the left when the window is
  // wider than the strip.
  QHBoxLayout* bottom = new QHBoxLayout(Panel1);
  bottom->setContentsMargins(2, 2, 2, 2);
  bottom->setSpacing(4);
  bottom->addWidget(Panel7);
  bottom->addWidget(Panel4);
  bottom->addWidget(Panel5);
  bottom->addLayout(runButtons);
  bottom->addLayout(fileButtons);
  bottom->addStretch(1);
}

// The images above, the control strip below.
void TCurForm::layOutWindow() {
  // The image row has stretch 1 and the strip a fixed height, so any change of the window's height
  // goes to the images.
  QHBoxLayout* images = new QHBoxLayout;
  images->setSpacing(0);
  images->addWidget(cIMG, 1);
  images->addWidget(Panel3);
  images->addWidget(pIMG);
  QVBoxLayout* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(images, 1);
  // A window narrower than the controls (a small screen) lets the strip
  // scroll sideways, so every control stays reachable and the images keep
  // their place.
  strip_ = new QScrollArea(this);
  strip_->setWidget(Panel1);
  // A resizable widget lets Panel1 grow to the window's width when the window is wider than the
  // strip's minimum.
  strip_->setWidgetResizable(true);
  strip_->setFrameShape(QFrame::NoFrame);
  strip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  strip_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  strip_->setFixedHeight(kStripHeight);
  layout->addWidget(strip_);
}

// Every check box and radio button calls chBoxClick with itself as the sender; the two grid boxes
// are connected too, although chBoxClick does nothing for them.
void TCurForm::connectControls() {
  for (QCheckBox* box : {cbNumberDensity, cbCurGridLinesHide, cbPrfGridLinesHide, cbPrfs2Plot})
    connect(box, &QCheckBox::toggled, this, [this, box] { chBoxClick(box); });
  for (QRadioButton* radio : {rbPrfByNum, rbPrfByTime})
    connect(radio, &QRadioButton::toggled, this, [this, radio] { chBoxClick(radio); });
  takeDoubleClickAsOneClick(btnReplot);
  connect(btnClose, &QPushButton::clicked, this, &TCurForm::btnCloseClick);
  connect(btnReplot, &QPushButton::clicked, this, &TCurForm::btnReplotClick);
  connect(btnAddFile, &QPushButton::clicked, this, &TCurForm::btnAddFileClick);
  connect(btnSaveCurt, &QPushButton::clicked, this, [this] { btnSaveClick(btnSaveCurt); });
  connect(btnSaveProf, &QPushButton::clicked, this, [this] { btnSaveClick(btnSaveProf); });
  pressFocusedButtonsWithEnter(this);
}

// fitStrip runs before the base handler so the strip's height matches the new width; the overlays
// are placed afterwards on the current sizes.
void TCurForm::resizeEvent(QResizeEvent* event) {
  fitStrip();
  QWidget::resizeEvent(event);
  placeOverlays();
}

void TCurForm::showEvent(QShowEvent* event) {
  fitStrip();
  QWidget::showEvent(event);
  placeOverlays();
}

void TCurForm::keyPressEvent(QKeyEvent* event) {
  // Close is the window's cancel button: Escape presses it.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    btnClose->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Adds room for the horizontal scroll bar only when the strip is wider than the window. With a
// window 900 px wide and a strip that needs 1100 px, the height becomes 145 plus the bar's height,
// so the bar does not cover the controls; otherwise it stays 145. The height is set only when it
// changes.
void TCurForm::fitStrip() {
  bool scrolls = Panel1->minimumSizeHint().width() > width();
  int height = kStripHeight + (scrolls ? strip_->horizontalScrollBar()->sizeHint().height() : 0);
  if (strip_->height() != height) strip_->setFixedHeight(height);
}

// Centres the wait notice across the window's width and the image area's height (cIMG's height),
// and raises it above the panes.
void TCurForm::placeOverlays() {
  int imagesHeight = cIMG->height();
  pMsg->move((width() - pMsg->width()) / 2, (imagesHeight - pMsg->height()) / 2);
  pMsg->raise();
}

// If either conversion or display throws a std::exception, the box shows its text and show() is
// skipped; PlotsReady is not touched here.
void TCurForm::presentPlots(const PlotImages& images) {
  try {
    QImage curtain = toQImage(images.curtain);
    QImage profile = toQImage(images.profile);
    cIMG->setImage(curtain);
    pIMG->setImage(profile);
    show();
    raise();
  } catch (const std::exception& e) {
    platform::showMessageBox("Exception Raised???", e.what());
  }
}

// Marks the plots as the current scan's and puts the controls back to their defaults; PlotsReady
// is set even when presentPlots caught an exception.
void TCurForm::showNewPlots(const PlotImages& images) {
  presentPlots(images);
  state_.PlotsReady = true;
  resetPlotControls(this);
}

void TCurForm::btnCloseClick() { close(); }

void TCurForm::chBoxClick(QObject* sender) {
  if (sender == cbNumberDensity) {
    // While number density is on, xMax shows 3 and its earlier text is kept in SavedXMax;
    // unchecking puts the kept text back. For example, "20" becomes "3", then "20" again.
    bool shown = cbNumberDensity->isChecked();
    xMaxEnum->setVisible(shown);
    if (shown) {
      SavedXMax = localBytes(xMax->text());
      xMax->setText("3");
    } else {
      xMax->setText(fromLocalBytes(SavedXMax));
    }
  } else if (sender == cbPrfs2Plot) {
    // Unchecking ALL Profiles shows the panel of the checked radio button and fills any unfilled
    // date fields; "I", one character, means the end date copies the start date.
    bool all = cbPrfs2Plot->isChecked();
    rbPrfByNum->setEnabled(!all);
    rbPrfByTime->setEnabled(!all);
    prfLabSelect->setEnabled(rbPrfByNum->isEnabled() || rbPrfByTime->isEnabled());
    if (all) {
      pnlByNum->hide();
      pnlByTimes->hide();
    } else {
      pnlByNum->setVisible(rbPrfByNum->isChecked());
      pnlByTimes->setVisible(rbPrfByTime->isChecked());
      setDateFieldsFromFileName(this, "I");
    }
  } else if (sender == rbPrfByNum || sender == rbPrfByTime) {
    // The two buttons are exclusive; the one now checked settles the look.
    QRadioButton* radio = static_cast<QRadioButton*>(sender);
    // A change of choice fires toggled on both buttons, once for the one losing its check; only
    // the newly checked one sets the looks.
    if (!radio->isChecked()) return;
    bool byNumber = radio == rbPrfByNum;
    rbPrfByNum->setStyleSheet(byNumber ? kNumberStyleSelected : kPlainRadioStyle);
    rbPrfByTime->setStyleSheet(byNumber ? kPlainRadioStyle : kTimeStyleSelected);
    pnlByNum->setVisible(byNumber);
    pnlByTimes->setVisible(!byNumber);
  }
  // The two grid boxes: their state is read when the command line is built.
}

// The raw texts in local bytes for checkPlotChoices; the exponent, number density, percentile and
// grid choices are read later by replotArguments.
PlotChoices TCurForm::currentChoices() const {
  PlotChoices c;
  c.yMin = localBytes(yMin->text());
  c.yMax = localBytes(yMax->text());
  c.xMin = localBytes(xMin->text());
  c.xMax = localBytes(xMax->text());
  c.allProfiles = cbPrfs2Plot->isChecked();
  c.byNumber = rbPrfByNum->isChecked();
  c.byTime = rbPrfByTime->isChecked();
  c.prfMin = localBytes(prfMin->text());
  c.prfMax = localBytes(prfMax->text());
  const QLineEdit* startFields[] = {YYStart, MMStart, DDStart, hhStart, mnStart};
  const QLineEdit* endFields[] = {YYEnd, MMEnd, DDEnd, hhEnd, mnEnd};
  for (int i = 0; i < 5; ++i) {
    c.start[i] = localBytes(startFields[i]->text());
    c.end[i] = localBytes(endFields[i]->text());
  }
  return c;
}

// The file type, file count and time window come from the state, not from the fields, so
// btnReplotClick must store the verdict's stamps before it calls this.
ReplotArguments TCurForm::replotArguments(int startProfile, int endProfile) const {
  ReplotArguments a;
  a.isHdf = plotFilesAreHdf(state_);
  a.plotFileCount = state_.PlotFileCount;
  a.startProfile = startProfile;
  a.endProfile = endProfile;
  a.startTime = state_.PlotStartStamp;
  a.endTime = state_.PlotEndStamp;
  a.numberDensity = cbNumberDensity->isChecked();
  a.xMin = localBytes(xMin->text());
  a.xMax = localBytes(xMax->text());
  a.yMin = localBytes(yMin->text());
  a.yMax = localBytes(yMax->text());
  a.exponent = localBytes(xMaxEnum->currentText());
  a.median = cbMedian->isChecked();
  a.quartiles = cbQuartile->isChecked();
  a.percentiles = cbEdge->isChecked();
  a.hideCurtainGrid = cbCurGridLinesHide->isChecked();
  a.hideProfileGrid = cbPrfGridLinesHide->isChecked();
  return a;
}

void TCurForm::btnReplotClick() {
  // Both guards live until the method returns, so they cover every early return below.
  WindowInputBlock noInput;
  WaitNoticeScope noticeEnds(pMsg);
  computePlotTimeSpan(state_);
  pMsg->show();
  pMsg->raise();
  // Takes the backup of the list file, images and plot list and deletes the log; when nothing
  // comes back, prepareReplot has already shown its box and put back what it kept.
  std::optional<PlotFilesBackup> kept = prepareReplot(state_);
  if (!kept) return;
  PlotChoices choices = currentChoices();
  ChoiceVerdict verdict = checkPlotChoices(choices);
  prfMin->setText(fromLocalBytes(choices.prfMin));
  prfMax->setText(fromLocalBytes(choices.prfMax));
  if (!verdict.accepted) {
    pMsg->hide();
    return;
  }
  // Only a verdict with a time window replaces the stamps; otherwise the stamps already in the
  // state are passed on.
  if (verdict.hasTimeWindow) {
    state_.PlotStartStamp = verdict.startStamp;
    state_.PlotEndStamp = verdict.endStamp;
  }
  std::string commandLine = replotCommandLine(replotArguments(verdict.startProfile, verdict.endProfile));
  PlotImages images;
  // On failure runReplot has already put back what it kept and shown one box. On success, unlike
  // showNewPlots, the controls keep the values the user set.
  if (runReplot(state_, commandLine, *kept, &images)) {
    presentPlots(images);
    state_.PlotsReady = true;
  }
}

// An empty name means the dialog was cancelled. The folder is recorded before the append, so the
// next dialog opens there even if the append fails; a successful append writes its date text into
// the end fields.
void TCurForm::btnAddFileClick() {
  if (platform::showMessageBox(kAppendWarning, "Confirm File Foramt Compliance ...", platform::BoxIcon::Warning,
                               platform::BoxButtons::YesNoCancel) != platform::BoxAnswer::Yes)
    return;
  std::string chosen = fileChooser().openFileName(this, dialogFolder(state_), "", 0);
  if (chosen.empty()) return;
  rememberChosenFile(state_, chosen);
  AppendOutcome outcome = appendPlotFile(state_, chosen);
  if (outcome.appended) setDateFieldsFromFileName(this, outcome.newDateText);
}

// The sender picks the image; the suggested name comes from the plotted file, not from the last
// scanned one.
void TCurForm::btnSaveClick(QObject* sender) {
  PlotImage image;
  if (sender == btnSaveCurt)
    image = PlotImage::Curtain;
  else if (sender == btnSaveProf)
    image = PlotImage::Profile;
  else
    return;
  std::string chosen = fileChooser().saveFileName(this, dialogFolder(state_), kSaveTitle,
                                                  suggestedImageName(plottedFileName(state_), image), kSaveFilter);
  if (chosen.empty()) return;
  // A save that failed (a folder that is gone, a stick that is full) leaves
  // the dialogs where they were.
  if (saveImage(state_.StartDir, image, chosen)) rememberChosenFile(state_, chosen);
}

// Only the year fields are reset, not month, day, hour or minute. Each setChecked that changes a
// box fires chBoxClick, and number density is set before xMax, so the default xMax wins over any
// text that chBoxClick put back.
void resetPlotControls(TCurForm* form) {
  const PlotControlDefaults& d = kPlotControlDefaults;
  form->YYStart->setText(d.start[0]);
  form->YYEnd->setText(d.end[0]);
  form->cbPrfs2Plot->setChecked(d.allProfiles);
  form->cbCurGridLinesHide->setChecked(d.hideCurtainGrid);
  form->cbNumberDensity->setChecked(d.numberDensity);
  form->yMin->setText(d.yMin);
  form->yMax->setText(d.yMax);
  form->cbPrfGridLinesHide->setChecked(d.hideProfileGrid);
  form->xMin->setText(d.xMin);
  form->xMax->setText(d.xMax);
  form->xMaxEnum->setCurrentIndex(d.exponentIndex);
  form->cbMedian->setChecked(d.median);
  form->cbQuartile->setChecked(d.quartiles);
  form->cbEdge->setChecked(d.percentiles);
  // For an HDF file the ALL Profiles box stays in whatever state the default gives it and cannot
  // be changed; otherwise any unfilled date fields are filled from the file name.
  if (form->sharedState().DataFileIsHdf) {
    form->cbPrfs2Plot->setEnabled(false);  // an HDF plot always plots all profiles
  } else {
    form->cbPrfs2Plot->setEnabled(true);
    setDateFieldsFromFileName(form, "I");
  }
}

// The start date (characters 0–3, 4–5 and 6–7 of the text from the file name) is filled only while
// the start year reads kUnfilledYear. A one-character endDate copies the start date into the end
// fields, and only while the end year is unfilled. A longer endDate is written into the end fields
// as YYYYMMDD pieces in any case. The hour and minute fields are never touched.
void setDateFieldsFromFileName(TCurForm* form, const std::string& endDate) {
  if (platform::leadingLong(localBytes(form->YYStart->text())) == kUnfilledYear) {
    const SharedState& state = form->sharedState();
    std::string start = fileStartDateText(state.DataFileName, state.DataFileIsHdf);
    form->YYStart->setText(fromLocalBytes(clampedPiece(start, 0, 4)));
    form->MMStart->setText(fromLocalBytes(clampedPiece(start, 4, 2)));
    form->DDStart->setText(fromLocalBytes(clampedPiece(start, 6, 2)));
  }
  if (endDate.size() == 1) {
    if (platform::leadingLong(localBytes(form->YYEnd->text())) == kUnfilledYear) {
      form->YYEnd->setText(form->YYStart->text());
      form->MMEnd->setText(form->MMStart->text());
      form->DDEnd->setText(form->DDStart->text());
    }
  } else {
    form->YYEnd->setText(fromLocalBytes(clampedPiece(endDate, 0, 4)));
    form->MMEnd->setText(fromLocalBytes(clampedPiece(endDate, 4, 2)));
    form->DDEnd->setText(fromLocalBytes(clampedPiece(endDate, 6, 2)));
  }
}
